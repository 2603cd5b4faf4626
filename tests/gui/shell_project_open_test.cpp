// Opening a project file inside the running program: its project window
// with the input outline, the silent calculation, the results outline,
// saving and closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>

#include "engine/calc_run.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Runs the whole program inside the test process and drives one example project from within it.
// The steps sit in whileRunning, which is called while the main window is up: the project is
// opened into slot 0, and that slot's record, project window and outline are then followed through
// redraws, the switch to the results, saving and closing. Message boxes are replaced by recorders,
// so an unexpected one appears in a list. Closing the main window at the end lets runProgram
// return.
std::string example(const char* name) { return tables_tool::data_folder() + "/" + name; }

// Saves a picture of the window; with VARNOK_TEST_PICTURES set it is kept there.
void picture(VgmWidget* window, const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  std::string path =
      (folder && *folder ? std::string(folder) : std::filesystem::temp_directory_path().string()) + "/" + name + ".png";
  if (folder && *folder) QDir().mkpath(folder);
  // Lets queued redraws happen before the grab, since the callers change the window just before
  // they ask for a picture.
  Vgm_ProcessEvents();
  EXPECT_TRUE(grab_to_png(window, path)) << path;
  // Without the variable only the success of the grab matters, so the picture is removed from the
  // temporary folder.
  if (!(folder && *folder)) QFile::remove(QString::fromStdString(path));
}

// Counts the lines on all levels below the given one, without that line itself. Two children, one
// of them with three leaves, give 2 + 3 + 0 = 5; a line without children gives 0.
int line_count_below(VgmWidget* outline, VgmLine* line) {
  int n = Tkit_TreeChildCount(outline, line);
  for (int i = 0; i < Tkit_TreeChildCount(outline, line); ++i)
    n += line_count_below(outline, Tkit_TreeChildLine(outline, line, i));
  return n;
}

// The recorder is static so that it can serve as a hook without an object. Its list is therefore
// static too and outlives a single test, which is why SetUp empties it.
struct Messages {
  static std::vector<std::pair<int, std::string>> shown;
  static int record(int n, const char* argument) {
    // A std::string must not be built from a null pointer, so a message without an argument is
    // kept with an empty text.
    shown.emplace_back(n, argument ? argument : "");
    return 0;
  }
};
std::vector<std::pair<int, std::string>> Messages::shown;

class ProjectOpening : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    Messages::shown.clear();
  }
  void installRecorders() {
    MessageBoxHooks hooks{};
    hooks.showErrorBox = Messages::record;
    hooks.showNoticeBox = Messages::record;
    set_message_box_hooks(hooks);
  }
};

TEST_F(ProjectOpening, ExampleProjectOpensCalculatesShowsBothOutlinesSavesAndCloses) {
  // A failed ASSERT leaves just the lambda, not the test. The flag then stays false and is checked
  // after runProgram returns.
  bool checked = false;
  const std::string saved = folder->workFolder() + "/copy.Q30";
  whileRunning = [&] {
    installRecorders();
    const int slot = open_project_file(example("example_loans_project.Q30").c_str(), 0);
    ASSERT_EQ(slot, 0);
    ProjectSlot& s = slots[slot];
    EXPECT_TRUE(Messages::shown.empty());
    EXPECT_EQ(s.resultsValid, 1);
    EXPECT_EQ(calcMode, 0);
    EXPECT_NE(s.data.resultRoot, nullptr);
    EXPECT_EQ(s.isNew, 0);
    EXPECT_EQ(s.modified, 0);
    VgmWidget* window = projectViews[slot].projectWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Vgm_IsMaximized(window), 1);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Input items - example_loans_project.Q30", 0), 0u)
        << Vgm_WindowTitle(window);
    EXPECT_EQ(read_recent_file(0), example("example_loans_project.Q30"));
    VgmWidget* outline = projectViews[slot].outline;
    ASSERT_NE(projectViews[slot].outlineRoot, nullptr);
    EXPECT_GT(Tkit_TreeChildCount(outline, projectViews[slot].outlineRoot), 3);
    // Opening the same file again only activates its window.
    EXPECT_EQ(open_project_file(example("example_loans_project.Q30").c_str(), 0), -1);
    EXPECT_FALSE(slots[1].inUse());

    // A branch opened whole with the right button on its icon.
    VgmLine* root = projectViews[slot].outlineRoot;
    VgmLine* branch = nullptr;
    for (int i = 0; i < Tkit_TreeChildCount(outline, root) && !branch; ++i) {
      VgmLine* l = Tkit_TreeChildLine(outline, root, i);
      auto* item = static_cast<InputItem*>(Tkit_TreeLineData(l));
      // The branch needs a grandchild: opening it whole must then add lines below its children,
      // which the strict comparison of the two counts further down relies on.
      if (item->firstChild && item->firstChild->firstChild) branch = l;
    }
    ASSERT_NE(branch, nullptr);
    user::right_click_line(outline, branch, user::OnLine::endIcon);
    auto* item = static_cast<InputItem*>(Tkit_TreeLineData(branch));
    EXPECT_EQ(item->stateIcon, 1);
    EXPECT_GT(line_count_below(outline, branch), Tkit_TreeChildCount(outline, branch));
    // With the economic analysis on, the lines with economic items show their marker.
    s.data.image.economicEnabled = 1;
    Tkit_TreeRedraw(outline);
    picture(Vgm_MainWindow(), "project-window-inputs");

    // Mirrored for a right-to-left interface language.
    interfaceRtl = 1;
    // The interface flag and the tree's own direction are set separately, and both are put back
    // before the results picture.
    Tkit_TreeSetDirection(outline, 0);
    Tkit_TreeRedraw(outline);
    picture(Vgm_MainWindow(), "project-window-mirrored");
    interfaceRtl = 0;
    Tkit_TreeSetDirection(outline, 1);

    ASSERT_TRUE(user::choose_command(window, commandViewResults));
    EXPECT_EQ(s.viewMode, 4);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Results of the calculation - ", 0), 0u);
    EXPECT_EQ(s.resultOutlineFilled, 1);
    picture(Vgm_MainWindow(), "project-window-results");
    ASSERT_TRUE(user::choose_command(window, commandViewInputs));

    // Save as under a name without extension, then close.
    s.modified = 1;
    ASSERT_EQ(write_project_file(saved.c_str(), slot), 1);
    EXPECT_EQ(close_projects(0, 0, 1, slot), 1);
    EXPECT_FALSE(slots[slot].inUse());
    EXPECT_FALSE(Vgm_WindowExists(window));
    checked = true;
    system_close(Vgm_MainWindow());
  };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_TRUE(checked);
  // Read after the program has ended, so the copy must have outlived the closing of its project.
  EXPECT_EQ(tables_tool::file_contents(saved).empty(), false);
}

}  // namespace
