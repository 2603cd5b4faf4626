#include "toolkit/gui/vgm_app.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <unistd.h>
#include <csignal>
#include <memory>

namespace {

std::unique_ptr<QApplication> application;
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t terminationRequested = 0;
bool loopRunning = false;
int screenScale = 100;

// A termination request (logout, kill) closes the windows the normal way,
// so that the close protocol still runs; the handler only notes it and
// wakes the loop.
void on_terminate_signal(int) {
  terminationRequested = 1;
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
  if (application || QApplication::instance()) return;
  application = std::make_unique<QApplication>(argc, argv);
  // The program ends its loop itself when its main window is gone; a start
  // screen or a message box that closes last must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  install_terminate_handler();
}

int Vgm_Started() { return QApplication::instance() ? 1 : 0; }

int Vgm_EventLoop() {
  if (!QApplication::instance()) return 1;
  loopRunning = true;
  int status = QApplication::exec();
  loopRunning = false;
  return status;
}

int Vgm_EventLoopRunning() { return loopRunning ? 1 : 0; }

void Vgm_ProcessPendingEvents() {
  if (QApplication::instance()) QApplication::processEvents();
}

void Vgm_Quit(int status) {
  if (loopRunning) QApplication::exit(status);
}

void Vgm_Stop() {
  if (application) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
  }
  application.reset();
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

int Vgm_TerminationRequested() { return terminationRequested ? 1 : 0; }

void Vgm_ClearTerminationRequest() { terminationRequested = 0; }

int Vgm_ScreenDensity() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  int density = static_cast<int>(screen->logicalDotsPerInchX() + 0.5);
  return density > 0 ? density : 96;
}

void Vgm_SetScreenScale(int /*first*/, int scale) { screenScale = scale; }

int Vgm_ScreenScale() { return screenScale; }
