/*
 * Serves a Unix domain socket from Qt's event loop and passes each complete message to one
 * receiver function. Vgm_ListenInstanceChannel opens the socket and watches it with a notifier;
 * accept_connections checks each peer and gives its descriptor to a Connection, which collects,
 * answers and delivers the text. The variables below describe a single channel and are used
 * without locks, so the functions belong in the event loop's thread.
 */
#include "toolkit/gui/vgm_instance.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Counts the closing zero byte, so a text has at most 1023 bytes.
constexpr std::size_t messageLimit = 1024;
constexpr int slowSenderMilliseconds = 3000;

int listener = -1;
std::string listenerPath;
QPointer<QSocketNotifier> listenerNotifier;
VgmInstanceReceiver instanceReceiver = nullptr;
int refused = 0;

// Asks the kernel who is at the other end. A failed query counts as another user.
bool same_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
  return peer.uid == getuid();
}

// One connection: its bytes up to the zero byte, never more than the
// limit; then the one-byte answer.
class Connection : public QObject {
 public:
  Connection(int fd, QObject* parent) : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
    // Limits the whole connection, not each read. With this object as context, the timer is
    // dropped when the object goes first.
    QTimer::singleShot(slowSenderMilliseconds, this, [this] { finish(false); });
  }
  ~Connection() override {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  // A message may arrive in pieces. Bytes left unread after 256 make the notifier fire again.
  void readSome() {
    char buffer[256];
    ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Zero means that the sender closed before its zero byte; the partial text is dropped.
    if (got <= 0) {
      finish(false);
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] == '\0') {
        finish(true);
        return;
      }
      if (text_.size() >= messageLimit - 1) {
        finish(false);
        return;
      }
      text_.push_back(buffer[i]);
    }
  }

  // Runs its body once, though the timer may still fire before the deferred deletion. Deletion has
  // to wait because the notifier, a member, may be the one calling.
  void finish(bool complete) {
    if (done_) return;
    done_ = true;
    notifier_.setEnabled(false);
    if (complete) {
      const char answer = 1;
      // MSG_NOSIGNAL keeps a sender that has already gone from ending this program with SIGPIPE.
      [[maybe_unused]] ssize_t sent = ::send(fd_, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      // The receiver may run a modal dialog; it gets the text once this
      // handler has returned.
      std::string received = text_;
      // The text is captured by copy because the connection may be gone by then.
      QTimer::singleShot(0, [received] {
        if (instanceReceiver) instanceReceiver(received.c_str());
      });
    }
    deleteLater();
  }

  int fd_;
  QSocketNotifier notifier_;
  std::string text_;
  bool done_ = false;
};

void accept_connections() {
  // One activation may stand for several waiting clients; the non-blocking listener fails once
  // none is left.
  while (true) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (!same_user(fd)) {
      ++refused;
      ::close(fd);
      continue;
    }
    // Owned by the listener: closing the channel ends its connections.
    new Connection(fd, listenerNotifier.data());
  }
}

}  // namespace

int Vgm_ListenInstanceChannel(const char* socketPath, VgmInstanceReceiver receiver) {
  Vgm_CloseInstanceChannel();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (!socketPath || !*socketPath || std::strlen(socketPath) >= sizeof address.sun_path) return 0;
  std::memcpy(address.sun_path, socketPath, std::strlen(socketPath) + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return 0;
  // Whoever holds the instance lock owns the name: a socket file left by a
  // program that ended without removing it goes.
  ::unlink(socketPath);
  // The file is private from the moment bind creates it. The mask is process-wide, so it is put
  // back at once.
  const mode_t oldMask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(oldMask);
  if (!bound || ::chmod(socketPath, 0600) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return 0;
  }
  listener = fd;
  listenerPath = socketPath;
  instanceReceiver = receiver;
  listenerNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(listenerNotifier.data(), &QSocketNotifier::activated, [] { accept_connections(); });
  return 1;
}

void Vgm_CloseInstanceChannel() {
  // The notifier goes first: its child connections go with it, and nothing watches the descriptor
  // when it is closed.
  delete listenerNotifier.data();
  if (listener >= 0) {
    ::close(listener);
    ::unlink(listenerPath.c_str());
  }
  listener = -1;
  listenerPath.clear();
  instanceReceiver = nullptr;
}

int Vgm_RefusedInstanceConnections() { return refused; }
