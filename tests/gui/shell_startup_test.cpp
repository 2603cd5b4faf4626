// The program's start-up and shutdown run inside the test process: the
// start screen, the marker "-ZRBQY", the working files, the recovery of
// backups and the main window.
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/store/work_files.h"
#include "shell/look.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "startup_fixture.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// Runs the program from start to shutdown with different arguments, files and ways of ending, and
// checks what each run leaves behind. The fixture plants files in a work folder, supplies answers
// to the backup questions and calls back at two moments: atStartScreen during start-up and
// whileRunning while the main window is up. These must be set before runProgram, and the results
// are read from its counters, its lists and the folder after it returns. A run with the marker
// ends by itself; one that reaches the event loop has to be closed from whileRunning.
const char* const workFileBases[] = {"cper",  "cprper", "cyear",  "cpryear", "cprod",
                                     "ccost", "cempl",  "csched", "cmast"};

// Nine bases with the numbers 1 to 5 give 45 names, from cper1.out to cmast5.out.
std::vector<std::string> all_working_files() {
  std::vector<std::string> names;
  for (const char* base : workFileBases) {
    for (int n = 1; n <= 5; ++n) names.push_back(std::string(base) + std::to_string(n) + ".out");
  }
  return names;
}

// Files beside the working files that only look like them.
const std::vector<std::string> otherFiles = {"cper6.out", "CPER1.OUT",   "cper1.out.bak", "cfoo.out",
                                             "notes.txt", "BACKUP1.Q30", "Q3_LOOK.DAT"};

}  // namespace

using ProgramStartup = StartupTest;

TEST_F(ProgramStartup, MarkerShowsTheStartScreenAndEndsWithoutEventLoop) {
  // The counter keeps running across the tests of the process, so only the difference to the value
  // before the run says anything.
  const int loops = event_loop_runs();
  EXPECT_EQ(runProgram({"-ZRBQY"}), 0);
  EXPECT_EQ(startScreens, 1);
  EXPECT_EQ(event_loop_runs(), loops);
  EXPECT_TRUE(openedFiles.empty());
  EXPECT_EQ(Vgm_MainWindow(), nullptr);
  EXPECT_EQ(mainWindow, nullptr);
}

TEST_F(ProgramStartup, ClosingTheStartScreenBeforeItIsReadyEndsTheProgram) {
  closeStartScreenAtOnce = true;
  // A planted backup serves as a probe: had the recovery run, it would have asked a question or
  // taken the file away.
  writeWorkFile("Q_IX_1.BAK", "backup");
  const int loops = event_loop_runs();
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_EQ(startScreens, 1);
  EXPECT_EQ(event_loop_runs(), loops);
  // No main window was opened: its backup recovery did not run.
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(workFileExists("Q_IX_1.BAK"));
}

TEST_F(ProgramStartup, StartAndShutdownRemoveTheWorkingFilesAndNothingElse) {
  for (const std::string& name : all_working_files()) writeWorkFile(name);
  // Each name misses the pattern in one way, such as the number 6, capital letters, a further
  // ending or an unknown base. The content lets the last check notice a file that was rewritten as
  // well as one that was removed.
  for (const std::string& name : otherFiles) writeWorkFile(name, "keep");
  bool checkedAtStart = false;
  // Runs between the two clean-ups, so each can be checked alone: the first must be done by now,
  // and the files written again here are left for the shutdown to remove.
  atStartScreen = [&] {
    for (const std::string& name : all_working_files()) EXPECT_FALSE(workFileExists(name)) << name;
    for (const std::string& name : otherFiles) EXPECT_TRUE(workFileExists(name)) << name;
    checkedAtStart = true;
    // The working files of this run, as a calculation would leave them.
    for (const std::string& name : all_working_files()) writeWorkFile(name);
  };
  EXPECT_EQ(runProgram({"-ZRBQY"}), 0);
  EXPECT_TRUE(checkedAtStart);
  for (const std::string& name : all_working_files()) EXPECT_FALSE(workFileExists(name)) << name;
  for (const std::string& name : otherFiles) EXPECT_EQ(readWorkFile(name), "keep") << name;
}

// Backups of slots 2 and 4 left by an earlier run; the expected names follow
// the rule: the lowest number above those given in this run that no file
// has, offered again when the user declines.
struct BackupCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores
  // and wants no duplicates; what holds the free wording.
  const char* name;
  const char* what;
  // One answer for each question in the order asked, true to keep the backup as a project file.
  std::vector<bool> answers;
  bool backup1Exists;
  std::vector<std::string> askedFor;                       // numbered file named in each question
  std::vector<std::pair<std::string, std::string>> files;  // numbered file and the backup it holds
};

// Test output names the case instead of printing its bytes.
void PrintTo(const BackupCase& c, std::ostream* out) { *out << c.what; }

class BackupAtStartup : public StartupTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupAtStartup, BackupsBecomeNumberedProjectFiles) {
  const BackupCase& c = GetParam();
  // Slots 2 and 4 leave gaps, which shows that the new files are numbered by their own count and
  // not by slot.
  writeWorkFile("Q_IX_2.BAK", "slot 2");
  writeWorkFile("Q_IX_4.BAK", "slot 4");
  if (c.backup1Exists) writeWorkFile("BACKUP1.Q30", "older");
  backupAnswers.assign(c.answers.begin(), c.answers.end());
  EXPECT_EQ(runProgram({"-ZRBQY"}), 0);
  // Has to stop the test on a mismatch, because the loop uses the index of a question for askedFor
  // too.
  ASSERT_EQ(questions.size(), c.askedFor.size()) << c.what;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    EXPECT_NE(questions[i].find(folder->workFolder() + "/" + c.askedFor[i]), std::string::npos)
        << c.what << ": " << questions[i];
  }
  for (const auto& [name, content] : c.files) EXPECT_EQ(readWorkFile(name), content) << c.what << ": " << name;
  // Declined backups are gone as well: after two refusals neither the .BAK files nor any new
  // project file is expected.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(workFileExists("Q_IX_" + std::to_string(n) + ".BAK")) << c.what;
  }
  if (c.backup1Exists) {
    EXPECT_EQ(readWorkFile("BACKUP1.Q30"), "older");
  }
}

// With "no, yes" the number 1 is offered for slot 2, stays free after the refusal, is offered
// again for slot 4 and then holds that content. With BACKUP1.Q30 already there, the offers start
// at 2 and go on to 3.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackupAtStartup,
    ::testing::Values(
        BackupCase{"YesYes",
                   "yes, yes",
                   {true, true},
                   false,
                   {"BACKUP1.Q30", "BACKUP2.Q30"},
                   {{"BACKUP1.Q30", "slot 2"}, {"BACKUP2.Q30", "slot 4"}}},
        BackupCase{"Backup1Exists",
                   "BACKUP1.Q30 exists",
                   {true, true},
                   true,
                   {"BACKUP2.Q30", "BACKUP3.Q30"},
                   {{"BACKUP2.Q30", "slot 2"}, {"BACKUP3.Q30", "slot 4"}}},
        BackupCase{
            "NoYes", "no, yes", {false, true}, false, {"BACKUP1.Q30", "BACKUP1.Q30"}, {{"BACKUP1.Q30", "slot 4"}}},
        BackupCase{"NoNo", "no, no", {false, false}, false, {"BACKUP1.Q30", "BACKUP1.Q30"}, {}}),
    [](const ::testing::TestParamInfo<BackupCase>& param) { return std::string(param.param.name); });

TEST_F(ProgramStartup, MainWindowRunsTheEventLoopUntilItCloses) {
  const int loops = event_loop_runs();
  bool checked = false;
  whileRunning = [&] {
    VgmWidget* main = Vgm_MainWindow();
    ASSERT_NE(main, nullptr);
    // The toolkit and the program each keep a pointer to the main window, and both must name the
    // same one.
    EXPECT_EQ(main, mainWindow);
    EXPECT_EQ(Vgm_WindowTitle(main), "Varnok");
    EXPECT_EQ(mainWindowMaximized, 1);
    const WindowContext* ctx = context_of_window(main);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->kind, WindowKind::main);
    EXPECT_EQ(ctx->slot, 0);
    VgmMenuBar* bar = Vgm_WindowMenuBar(main);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ctx->menuBar, bar);
    // The menus the program finds by their numbers, with the language's texts.
    for (int id : {9, 17, 26, 58}) EXPECT_NE(Vgm_MenuBarFindMenu(bar, id), nullptr) << id;
    VgmMenu* file = Vgm_MenuBarFindMenu(bar, 9);
    EXPECT_EQ(Vgm_MenuTitle(file), "&File");
    EXPECT_EQ(Vgm_MenuItemCount(file), 9);  // no recent files yet
    // Positions count from 0, so 8 is the last of the nine items. Its number 16 is the one the
    // exit test chooses.
    EXPECT_EQ(Vgm_MenuItemId(file, 8), 16);
    EXPECT_EQ(Vgm_MenuItemCount(Vgm_MenuBarFindMenu(bar, 58)), 4);
    MainWindowRecord* record = main_window_record(main);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->mainToolBar, nullptr);
    EXPECT_EQ(Tkit_ToolBarHasButton(record->mainToolBar, 11), 1);
    EXPECT_EQ(Tkit_ToolBarHint(record->mainToolBar, 11), "Open project...");
    // Without a project, saving is off and opening is on.
    EXPECT_EQ(Tkit_ToolBarIsEnabled(record->mainToolBar, 13), 0);
    EXPECT_EQ(Tkit_ToolBarIsEnabled(record->mainToolBar, 11), 1);
    checked = true;
    system_close(main);
  };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(event_loop_runs(), loops + 1);
  // The program's own pointer must be cleared on closing, or it would still point to a window that
  // is gone.
  EXPECT_EQ(mainWindow, nullptr);
}

TEST_F(ProgramStartup, AFileNamedOnTheCommandLineIsOpenedByItsFullPath) {
  whileRunning = [] { system_close(Vgm_MainWindow()); };
  char folderNow[4096];
  // The argument is relative, so the expected path is built from the folder the process is in
  // before the program runs.
  ASSERT_NE(getcwd(folderNow, sizeof folderNow), nullptr);
  EXPECT_EQ(runProgram({"projects/plant.Q30"}), 0);
  ASSERT_EQ(openedFiles.size(), 1u);
  EXPECT_EQ(openedFiles[0], std::string(folderNow) + "/projects/plant.Q30");
}

TEST_F(ProgramStartup, TwoArgumentsOpenNothing) {
  whileRunning = [] { system_close(Vgm_MainWindow()); };
  // Both paths are absolute and could be opened as they stand; it is their number that keeps even
  // the first from being opened.
  EXPECT_EQ(runProgram({"/a.Q30", "/b.Q30"}), 0);
  EXPECT_TRUE(openedFiles.empty());
}

TEST_F(ProgramStartup, ExitCommandClosesTheMainWindow) {
  whileRunning = [] {
    VgmMenu* file = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(Vgm_MainWindow()), 9);
    // Nothing else in this test closes the window, so the return of runProgram already shows that
    // the menu item works.
    Vgm_MenuChoose(file, Vgm_MenuFindItem(file, 16));
  };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_EQ(mainWindow, nullptr);
}

TEST_F(ProgramStartup, LookFileIsAppliedAtStart) {
  // The length is given because the text contains zero bytes; without it the string would end
  // after the first byte.
  writeWorkFile("Q3_LOOK.DAT", std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(runProgram({"-ZRBQY"}), 0);
  EXPECT_EQ(currentLook, 1);
  EXPECT_EQ(Vgm_GetLook(), 1);
  // The toolkit's look belongs to the whole process, so it is set back for the tests that follow.
  Vgm_SetLook(7);
}

TEST_F(ProgramStartup, EndingTheSessionDuringABackupQuestionKeepsTheBackups) {
  writeWorkFile("Q_IX_2.BAK", "slot 2");
  writeWorkFile("Q_IX_4.BAK", "slot 4");
  // No answer comes: the session ends while the first question is shown.
  backupAnswers.clear();
  terminateAtQuestion = true;
  const int loops = event_loop_runs();
  EXPECT_EQ(runProgram({}), 0);
  // One question for two backups: the end of the session also stops the recovery from going on to
  // slot 4. The unanswered question must not count as a refusal, which would remove the backup.
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(readWorkFile("Q_IX_2.BAK"), "slot 2");
  EXPECT_EQ(readWorkFile("Q_IX_4.BAK"), "slot 4");
  EXPECT_FALSE(workFileExists("BACKUP1.Q30"));
  EXPECT_EQ(event_loop_runs(), loops);
  EXPECT_EQ(mainWindow, nullptr);
}

TEST_F(ProgramStartup, ATerminationSignalClosesTheMainWindowAndEndsTheLoop) {
  const int loops = event_loop_runs();
  // Raised from inside the running loop. By default SIGTERM would end the whole test process, so
  // getting past runProgram shows that the program handles it and shuts down in order.
  whileRunning = [] { std::raise(SIGTERM); };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_EQ(event_loop_runs(), loops + 1);
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(Vgm_MainWindow(), nullptr);
}
