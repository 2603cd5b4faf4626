#include "toolkit/gui/vgm_app.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<QApplication> application;
int signalPipe[2] = {-1, -1};

// A termination request (logout, kill) closes the windows the normal way,
// so that the close protocol still runs; the handler only wakes the loop.
void on_terminate_signal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

void install_terminate_handler() {
  if (::pipe(signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application.get());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char byte;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    QApplication::closeAllWindows();
  });
  struct sigaction action {};
  action.sa_handler = on_terminate_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

void Vgm_Start(int& argc, char** argv) {
  if (application) return;
  application = std::make_unique<QApplication>(argc, argv);
  install_terminate_handler();
}

int Vgm_EventLoop() {
  return application ? QApplication::exec() : 1;
}

void Vgm_ProcessPendingEvents() {
  if (application) QApplication::processEvents();
}

void Vgm_Quit(int status) {
  QApplication::exit(status);
}

void Vgm_Stop() {
  application.reset();
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}
