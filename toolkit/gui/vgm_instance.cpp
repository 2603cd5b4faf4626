#include "toolkit/gui/vgm_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int messageLimit = 1024;
constexpr int slowSenderMilliseconds = 3000;

QPointer<QLocalServer> server;
VgmInstanceReceiver instanceReceiver = nullptr;
int refused = 0;

bool same_user(const QLocalSocket* socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  const int fd = static_cast<int>(socket->socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
  return peer.uid == getuid();
}

// Reads one message from a connection: up to the zero byte, never more
// than the limit.
void serve(QLocalSocket* socket) {
  auto text = std::make_shared<std::string>();
  auto done = std::make_shared<bool>(false);
  auto finish = [socket, text, done](bool complete) {
    if (*done) return;
    *done = true;
    if (complete) {
      socket->write("\1", 1);
      socket->flush();
      // The receiver may run a modal dialog; it gets the text once the
      // sender was answered and this handler has returned.
      std::string received = *text;
      QTimer::singleShot(0, [received] {
        if (instanceReceiver) instanceReceiver(received.c_str());
      });
    }
    socket->disconnectFromServer();
  };
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, text, finish] {
    QByteArray bytes = socket->readAll();
    for (char c : bytes) {
      if (c == '\0') {
        finish(true);
        return;
      }
      if (static_cast<int>(text->size()) >= messageLimit - 1) {
        finish(false);
        return;
      }
      text->push_back(c);
    }
  });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, finish] {
    finish(false);
    socket->deleteLater();
  });
  QTimer::singleShot(slowSenderMilliseconds, socket, [finish] { finish(false); });
}

}  // namespace

int Vgm_ListenInstanceChannel(const char* socketPath, VgmInstanceReceiver receiver) {
  Vgm_CloseInstanceChannel();
  if (!socketPath || !*socketPath) return 0;
  instanceReceiver = receiver;
  const QString path = QString::fromLocal8Bit(socketPath);
  QLocalServer::removeServer(path);
  server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    delete server.data();
    return 0;
  }
  QObject::connect(server.data(), &QLocalServer::newConnection, server.data(), [] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      if (!same_user(socket)) {
        ++refused;
        socket->abort();
        socket->deleteLater();
        continue;
      }
      serve(socket);
    }
  });
  return 1;
}

void Vgm_CloseInstanceChannel() {
  if (server) {
    server->close();
    delete server.data();
  }
  instanceReceiver = nullptr;
}

int Vgm_RefusedInstanceConnections() {
  return refused;
}
