/*
 * Runs the program's start-up in the test process and plays the user for the windows it opens.
 * SetUp saves the environment, points it at a temporary folder and installs a modal hook, which
 * presses buttons or closes windows according to the fixture's fields. runProgram then enters
 * start_program, with timers that run the test's steps once the event loop is up and end a run
 * that hangs. The hook reaches the current test through a file-level pointer, so one fixture at a
 * time can be active; TearDown undoes the setup.
 */
#include "startup_fixture.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/project_files.h"
#include "shell/shell_hooks.h"
#include "shell/startup.h"
#include "support/state/test_patience.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

std::vector<std::string> openedFiles;

namespace {

// EnvironmentGuard restores just these names, so a variable that a test changes must be listed
// here or the change outlives the test.
const char* const guardedVariables[] = {"VARNOK_CONFIG_DIR", "VARNOK_WORK_DIR",      "VARNOK_SERVER_DIR", "HOME",
                                        "XDG_RUNTIME_DIR",   "VARNOK_SCREENSHOT_DIR"};

// The modal hook captures nothing and finds the test here; null between tests makes the hook do
// nothing.
StartupTest* running = nullptr;

int record_open(const char* path, int) {
  openedFiles.emplace_back(path ? path : "");
  return 1;
}

// The click waits 20 ms instead of happening inside the hook, and is dropped if the box has gone
// by then.
void answer_box(VgmWidget* box, bool yes) {
  VgmWidget* button = Vgm_ChildByName(box, yes ? "YesBut" : "NoBut");
  QTimer::singleShot(20, [box, button] {
    if (Vgm_WindowExists(box)) user::click(button);
  });
}

}  // namespace

// Unset variables are kept apart from those set to an empty text, so that the destructor removes
// the former and puts the latter back as empty.
EnvironmentGuard::EnvironmentGuard() {
  for (const char* name : guardedVariables) {
    if (const char* value = std::getenv(name))
      saved_[name] = value;
    else
      unset_.emplace_back(name);
  }
}

EnvironmentGuard::~EnvironmentGuard() {
  for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : unset_) unsetenv(name.c_str());
}

void StartupTest::SetUp() {
  // Start-up makes the server folder the current one.
  startFolder = std::filesystem::current_path();
  // Must come before exportEnvironment and the unsetenv below, or the guard would save the test's
  // values as the old ones.
  environment = std::make_unique<EnvironmentGuard>();
  folder = std::make_unique<TempFolder>();
  folder->exportEnvironment();
  unsetenv("VARNOK_SCREENSHOT_DIR");
  openedFiles.clear();
  ShellHooks hooks{};
  hooks.openProjectFile = record_open;
  set_shell_hooks(hooks);
  Vgm_ClearTerminationRequest();
  running = this;
  Vgm_SetModalHook([](VgmWidget* window) {
    StartupTest* t = running;
    if (!t) return;
    const WindowContext* ctx = context_of_window(window);
    if (ctx && ctx->kind == WindowKind::about) {
      ++t->startScreens;
      if (t->atStartScreen) t->atStartScreen();
      if (t->closeStartScreenAtOnce) {
        // Closed before it is usable, however slowly the machine gets to
        // the close: its timer does not run out first.
        Vgm_KillTimer(window, aboutReadyTimer);
        QTimer::singleShot(0, [window] { system_close(window); });
      } else if (t->confirmStartScreen) {
        // Pressed as a user would once the button can be used: its timer
        // runs out first, whatever the time the machine takes.
        QTimer::singleShot(0, [window] {
          if (!Vgm_WindowExists(window)) return;
          Vgm_FireTimer(window, aboutReadyTimer);
          user::click(Vgm_Child(window, 8));
        });
      }
      return;
    }
    if (VgmWidget* text = Vgm_ChildByName(window, "MessageTEd")) t->questions.push_back(Tkit_EditText(text));
    if (t->terminateAtQuestion) {
      std::raise(SIGTERM);
      return;
    }
    if (std::string(Vgm_WidgetName(window)) == "Win_ew6") {
      // Answers are used up front to back, one per box; once the queue is empty the answer is No.
      bool yes = !t->backupAnswers.empty() && t->backupAnswers.front();
      if (!t->backupAnswers.empty()) t->backupAnswers.pop_front();
      answer_box(window, yes);
    } else if (VgmWidget* ok = Vgm_ChildByName(window, "OkBut")) {
      QTimer::singleShot(20, [window, ok] {
        if (Vgm_WindowExists(window)) user::click(ok);
      });
    }
  });
}

void StartupTest::TearDown() {
  Vgm_SetModalHook(nullptr);
  running = nullptr;
  reset_shell_hooks();
  reset_message_box_hooks();
  Vgm_ClearTerminationRequest();
  std::filesystem::current_path(startFolder);
  folder.reset();
  environment.reset();
}

int StartupTest::runProgram(const std::vector<std::string>& arguments) {
  // Static, so the pointers in argv stay valid until the next call. The strings are all in place
  // before their addresses are taken, as growing the vector could move them.
  static std::vector<std::string> storage;
  static std::vector<char*> argv;
  storage = {"varnok"};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  argv.clear();
  for (std::string& s : storage) argv.push_back(s.data());
  // The closing null is not counted: one argument gives argc 2 and three entries in argv.
  argv.push_back(nullptr);
  int argc = static_cast<int>(storage.size());

  // Once the loop runs: the test's own steps; a watchdog ends a run that
  // hangs.
  bool loopSeen = false;
  QTimer loopStart;
  loopStart.setSingleShot(true);
  QObject::connect(&loopStart, &QTimer::timeout, [this, &loopSeen] {
    if (!Vgm_EventLoopRunning()) return;
    loopSeen = true;
    if (whileRunning) whileRunning();
  });
  QTimer poll;
  // Looks every 20 ms until the loop is seen running; loopSeen then keeps the steps from running a
  // second time.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!loopSeen && Vgm_EventLoopRunning()) loopStart.start(0);
  });
  poll.start(20);
  // A run that has not ended when the test's patience is spent hangs: the
  // test says so itself, before its watchdog stops it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the program did not end while the test could wait";
    QApplication::closeAllWindows();
  });
  watchdog.start(static_cast<int>(patience_left().count()));
  return start_program(argc, argv.data());
}

void StartupTest::runWithSteps(const std::function<void()>& steps) {
  bool ran = false;
  whileRunning = [&] {
    steps();
    // A fatal assertion inside the steps returns from them but not from here, so the closing below
    // still happens and the run can end.
    ran = !::testing::Test::HasFatalFailure();
    for (ProjectSlot& s : slots) s.modified = 0;
    close_projects(0, 1, 1, 0);
    system_close(Vgm_MainWindow());
  };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_TRUE(ran);
}

void StartupTest::writeWorkFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(folder->workFolder() + "/" + name, std::ios::binary);
  out << bytes;
}

bool StartupTest::workFileExists(const std::string& name) const {
  return std::filesystem::exists(folder->workFolder() + "/" + name);
}

std::string StartupTest::readWorkFile(const std::string& name) const {
  std::ifstream in(folder->workFolder() + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
