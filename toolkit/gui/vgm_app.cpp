#include "toolkit/gui/vgm_app.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/gui/vgm_start_marks.h"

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

// An environment variable set for the start of the toolkit only and put
// back afterwards, so that programs started from here see the caller's.
class StartVariable {
 public:
  StartVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~StartVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  StartVariable(const StartVariable&) = delete;
  StartVariable& operator=(const StartVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a session bus to reach (no address given, no socket in the
// runtime folder, where libdbus would look), the accessibility bridge has
// libdbus start "dbus-launch" at the first window shown and waits for it to
// fail; the address "disabled:" tells it at once that there is none.
bool session_bus_missing() {
  if (is_set("DBUS_SESSION_BUS_ADDRESS")) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return !(runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
}

}  // namespace

void Vgm_Start(int& argc, char** argv) {
  if (application || QApplication::instance()) return;
  {
    std::optional<StartVariable> bus;
    if (session_bus_missing()) bus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    application = std::make_unique<QApplication>(argc, argv);
    // The accessibility bridge looks for the bus now, while the address
    // still says there is none.
    QAccessible::isActive();
  }
  Vgm_WatchStartMarks(application.get());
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
