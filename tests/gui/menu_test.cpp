// Menus: the enable rules of the commands, the menus rebuilt at run time,
// texts by number, and the recent-file list in the settings file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame_layouts.h"
#include "framework/menus.h"
#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "gui_fixture.h"
#include "model/data_blocks/investment_data.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "support/temp_folder.h"
#include "test_project.h"
#include "toolkit/core/profile.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

class MenuTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    folder.exportEnvironment();
    modules = std::make_unique<MemoryModules>(frameLayouts);
    main = Vgm_LoadWindow("test_frame", "Main");
    ASSERT_NE(main, nullptr);
    Vgm_SetMainWindow(main);
    ctx = make_window_context(nullptr, WindowKind::project, main, 0);
    ctx->menuBar = Vgm_WindowMenuBar(main);
  }
  void TearDown() override {
    free_window_context(main);
    tear_down_window(main);
    Vgm_SetMainWindow(nullptr);
    modules.reset();
    FrameworkTest::TearDown();
  }
  int enabled(int command, WindowKind kind) {
    ctx->kind = kind;
    return menu_command_enabled(command, ctx, 0);
  }
  // Tables of cases give the kind by its number.
  int enabled(int command, int kind) { return enabled(command, static_cast<WindowKind>(kind)); }
  VgmMenu* menu(int id) { return Vgm_MenuBarFindMenu(ctx->menuBar, id); }
  VgmWidget* toolBar() { return Vgm_ChildByName(main, "TBar"); }

  TempFolder folder;
  std::unique_ptr<MemoryModules> modules;
  VgmWidget* main = nullptr;
  WindowContext* ctx = nullptr;
};

TEST_F(MenuTest, CalculateStaysOnWhileTheProjectIsModified) {
  TestProject project(0);
  project.add_item(nullptr, kindInvestment);
  slots[0].modified = 0;
  EXPECT_EQ(enabled(20, WindowKind::project), 1);
  EXPECT_EQ(enabled(22, WindowKind::project), 1);
  // A project changed (by the sensitivity analysis, say) is calculated as
  // it stands.
  slots[0].modified = 1;
  EXPECT_EQ(enabled(20, WindowKind::project), 1);
  EXPECT_EQ(enabled(22, WindowKind::project), 1);
  // An open input window also holds the calculation back.
  slots[0].modified = 0;
  InputItem* item = project.add_item(nullptr, kindSales);
  int window = 0;
  item->window = &window;
  EXPECT_EQ(enabled(20, WindowKind::project), 0);
  item->window = nullptr;
  // Without the investment branch there is nothing to calculate.
  TestProject empty(1);
  ctx->slot = 1;
  EXPECT_EQ(enabled(20, WindowKind::project), 0);
  EXPECT_EQ(enabled(12, WindowKind::project), 1);
  ctx->slot = 0;
}

// Save needs a changed project, or a new one never saved (it then asks
// where, as Save as does), and the project window.
TEST_F(MenuTest, SaveNeedsAChangedOrANewProject) {
  TestProject project(0);
  struct Case {
    int modified, isNew, kind;
    int expected;
  } cases[] = {{1, 0, 1, 1}, {0, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 1, 1}, {1, 0, 29, 0}, {1, 1, 29, 0}};
  for (const Case& c : cases) {
    slots[0].modified = static_cast<std::int16_t>(c.modified);
    slots[0].isNew = static_cast<std::int16_t>(c.isNew);
    EXPECT_EQ(enabled(13, c.kind), c.expected) << c.modified << c.isNew << c.kind;
  }
}

TEST_F(MenuTest, FontsOnlyInTheMainAndTheProjectWindow) {
  for (int kind : {0, 1}) EXPECT_EQ(enabled(43, kind), 1) << kind;
  for (int kind : {2, 29, 55, 90}) EXPECT_EQ(enabled(43, kind), 0) << kind;
}

TEST_F(MenuTest, ComparisonCommandsNeedTwoProjects) {
  TestProject first(0);
  slots[0].resultsValid = 1;
  EXPECT_EQ(enabled(1175, WindowKind::project), 0);
  rebuild_menus(main);
  EXPECT_EQ(Tkit_ToolBarIsEnabled(toolBar(), 1157), 0);
  TestProject second(3);
  slots[3].resultsValid = 0;
  EXPECT_EQ(enabled(1175, WindowKind::project), 0);  // loaded, but without valid results
  rebuild_menus(main);
  EXPECT_EQ(Tkit_ToolBarIsEnabled(toolBar(), 1157), 1);
  EXPECT_EQ(Tkit_ToolBarIsEnabled(toolBar(), 1158), 1);
  slots[3].resultsValid = 1;
  EXPECT_EQ(enabled(1175, WindowKind::project), 1);
}

// View > Next and Previous project follow their tool-bar buttons: no walk
// without another project to go to.
TEST_F(MenuTest, TheProjectWalkNeedsAnotherProject) {
  for (int command : {1157, 1158}) {
    EXPECT_EQ(enabled(command, WindowKind::main), 0) << command << ", no project";
  }
  TestProject first(0);
  for (int command : {1157, 1158}) EXPECT_EQ(enabled(command, WindowKind::project), 0) << command << ", one project";
  TestProject second(3);
  for (int command : {1157, 1158}) EXPECT_EQ(enabled(command, WindowKind::project), 1) << command << ", two projects";
}

// The Comparison project item of a results window's menu follows the rule
// of its tool-bar button: a table without a difference table offers no
// comparison project (a choice there would change nothing).
TEST_F(MenuTest, TheComparisonProjectItemOnlyForTablesWithADifferenceTable) {
  TestProject first(0);
  TestProject second(3);
  slots[0].resultsValid = slots[3].resultsValid = 1;
  ResultNode node;
  node.nodeKind = nodeKindTable;
  node.showsYearTable = 1;
  ctx->object = &node;
  struct Case {
    int table, expected;
  } cases[] = {{58, 1}, {68, 1}, {1, 0}, {39, 0}};
  for (const Case& c : cases) {
    node.yearTable = static_cast<std::uint8_t>(c.table);
    EXPECT_EQ(enabled(1107, WindowKind::results), c.expected) << c.table;
  }
  slots[3].resultsValid = 0;  // no other project to compare with
  node.yearTable = 58;
  EXPECT_EQ(enabled(1107, WindowKind::results), 0);
  ctx->object = nullptr;
}

TEST_F(MenuTest, NeverEnabledCommands) {
  TestProject project(0);
  for (int command : {23, 24, 25, 49, 1151}) EXPECT_EQ(enabled(command, WindowKind::project), 0) << command;
  for (int command : {10, 11, 16, 9999}) EXPECT_EQ(enabled(command, WindowKind::project), 1) << command;
}

TEST_F(MenuTest, WarningsListOnlyAfterACalculationWithWarnings) {
  TestProject project(0);
  for (auto& w : slots[0].calcWarnings) w = 0;
  EXPECT_EQ(enabled(937, WindowKind::project), 0);
  slots[0].calcWarnings[1] = 1;
  EXPECT_EQ(enabled(937, WindowKind::project), 1);
  slots[0].calcWarnings[1] = 0;
}

TEST_F(MenuTest, RebuildEnablesEveryFixedItemAndItsButton) {
  TestProject project(0);
  // Without the investment branch there is nothing to calculate: item and
  // button are off.
  rebuild_menus(main);
  VgmMenu* view = menu(menuView);
  EXPECT_EQ(Vgm_MenuItemEnabled(view, Vgm_MenuFindItem(view, 20)), 0);
  EXPECT_EQ(Tkit_ToolBarIsEnabled(toolBar(), 20), 0);
  project.add_item(nullptr, kindInvestment);
  slots[0].modified = 1;
  rebuild_menus(main);
  EXPECT_EQ(Vgm_MenuItemEnabled(view, Vgm_MenuFindItem(view, 20)), 1);
  EXPECT_EQ(Tkit_ToolBarIsEnabled(toolBar(), 20), 1);
  // Option 41 shows its check mark.
  toggle41 = 1;
  rebuild_menus(main);
  EXPECT_EQ(Vgm_MenuItemChecked(view, Vgm_MenuFindItem(view, 41)), 1);
  toggle41 = 0;
}

TEST_F(MenuTest, RecentFilesHaveNoDuplicatesAtMostFiveAndMnemonics) {
  // The list after each added path, most recent first.
  struct Step {
    const char* added;
    std::vector<std::string> expected;
  } steps[] = {
      {"/p/a.q30", {"/p/a.q30"}},
      {"/p/b.q30", {"/p/b.q30", "/p/a.q30"}},
      {"/P/A.Q30", {"/P/A.Q30", "/p/b.q30"}},  // the same file in other letter case moves up
      {"/p/c.q30", {"/p/c.q30", "/P/A.Q30", "/p/b.q30"}},
      {"/p/d.q30", {"/p/d.q30", "/p/c.q30", "/P/A.Q30", "/p/b.q30"}},
      {"/p/e.q30", {"/p/e.q30", "/p/d.q30", "/p/c.q30", "/P/A.Q30", "/p/b.q30"}},
      {"/p/f.q30", {"/p/f.q30", "/p/e.q30", "/p/d.q30", "/p/c.q30", "/P/A.Q30"}},  // the oldest drops out
  };
  for (const Step& step : steps) {
    add_recent_file(step.added);
    std::vector<std::string> list;
    for (int n = 0; n < recentFileCount; ++n) {
      std::string entry = read_recent_file(n);
      if (!entry.empty()) list.push_back(entry);
    }
    EXPECT_EQ(list, step.expected) << "after " << step.added;
  }
  // Kept in the settings file, where a person can read them.
  EXPECT_EQ(read_profile_string(settings_file_path(), "VARNOK IX Files", "File0", ""), "/p/f.q30");
  EXPECT_EQ(read_profile_string(settings_file_path(), "varnok ix files", "file4", ""), "/P/A.Q30");
}

// Paths the settings file's lines would change: a line break cannot be
// kept there, and blanks or quotes at the ends would be lost on reading.
TEST_F(MenuTest, RecentFilesKeepOddPathsAsTheyAreOrLeaveThemOut) {
  struct Step {
    const char* added;
    std::vector<std::string> expected;
  } steps[] = {
      {"/p/a.q30", {"/p/a.q30"}},
      {"/p/two\nlines.q30", {"/p/a.q30"}},
      {"/p/two\r\nlines.q30", {"/p/a.q30"}},
      {"/p/trailing blank.q30 ", {"/p/trailing blank.q30 ", "/p/a.q30"}},
      {" leading blank.q30", {" leading blank.q30", "/p/trailing blank.q30 ", "/p/a.q30"}},
      {"'quoted.q30'", {"'quoted.q30'", " leading blank.q30", "/p/trailing blank.q30 ", "/p/a.q30"}},
      {"/p/trailing blank.q30 ", {"/p/trailing blank.q30 ", "'quoted.q30'", " leading blank.q30", "/p/a.q30"}},
      {"/p/two\nlines.q30", {"/p/trailing blank.q30 ", "'quoted.q30'", " leading blank.q30", "/p/a.q30"}},
  };
  for (const Step& step : steps) {
    add_recent_file(step.added);
    std::vector<std::string> list;
    for (int n = 0; n < recentFileCount; ++n) {
      std::string entry = read_recent_file(n);
      if (!entry.empty()) list.push_back(entry);
    }
    EXPECT_EQ(list, step.expected) << "after " << step.added;
  }
}

// Opening the most recent file again changes nothing, so the settings file
// is not written at all; a new file writes the list in one replacement.
TEST_F(MenuTest, TheMostRecentFileAgainLeavesTheSettingsFileAlone) {
  add_recent_file("/p/a.q30");
  add_recent_file("/p/b.q30");
  struct stat before {};
  ASSERT_EQ(::stat(settings_file_path().c_str(), &before), 0);
  add_recent_file("/p/b.q30");
  struct stat after {};
  ASSERT_EQ(::stat(settings_file_path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  add_recent_file("/p/a.q30");
  EXPECT_EQ(read_recent_file(0), "/p/a.q30");
  EXPECT_EQ(read_recent_file(1), "/p/b.q30");
  EXPECT_EQ(read_recent_file(2), "");
}

TEST_F(MenuTest, FileMenuNumbersTheRecentFilesWithoutGaps) {
  TestProject project(0);
  write_recent_file(0, "/p/a.q30");
  write_recent_file(1, "");
  write_recent_file(2, "/p/b & c.q30");
  write_recent_file(3, "/p/d.q30");
  write_recent_file(4, "/p/e.q30");
  rebuild_menus(main);
  VgmMenu* file = menu(menuFile);
  ASSERT_EQ(Vgm_MenuItemCount(file), 9 + 1 + 4);
  EXPECT_TRUE(Vgm_MenuItemIsSeparator(file, 9));
  const char* texts[4] = {"&1  /p/a.q30", "&2  /p/b && c.q30", "&3  /p/d.q30", "&4  /p/e.q30"};
  const long values[4] = {0, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Vgm_MenuItemText(file, 10 + i), texts[i]);
    EXPECT_EQ(Vgm_MenuItemId(file, 10 + i), commandRecentFile);
    EXPECT_EQ(Vgm_MenuItemValue(file, 10 + i), values[i]);
  }
  // Rebuilding replaces the list instead of adding to it.
  rebuild_menus(main);
  EXPECT_EQ(Vgm_MenuItemCount(file), 14);
  // Choosing an entry tells the window which one.
  static long chosen = -1;
  Res_SetCallback(main, [](VgmWidget* w, int event, void* data) -> long {
    if (event == Ev_MenuCommand) chosen = Vgm_MenuChosenValue(w);
    return Vgm_DefaultHandler(w, event, data);
  });
  Vgm_MenuChoose(file, 11);
  EXPECT_EQ(chosen, 2);
}

TEST_F(MenuTest, WindowMenuListsTheOpenProjects) {
  TestProject a(0), b(2);
  slots[0].fileName = "ALPHA.Q30";
  slots[2].fileName = "BETA.Q30";
  rebuild_menus(main);
  VgmMenu* windows = menu(menuWindow);
  ASSERT_EQ(Vgm_MenuItemCount(windows), 4 + 2);
  EXPECT_EQ(Vgm_MenuItemText(windows, 4), "&1  ALPHA.Q30 (Standard)");
  EXPECT_EQ(Vgm_MenuItemText(windows, 5), "&2  BETA.Q30 (Standard)");
  EXPECT_EQ(Vgm_MenuItemValue(windows, 5), 2);
}

TEST_F(MenuTest, TextsByNumberAndHintsWithoutMnemonics) {
  TestTexts menuTexts({{9, "&File"}, {10, "&New project"}, {13, "Save (&S)"}, {26, "&Edit"}});
  set_menu_texts(main);
  EXPECT_EQ(Vgm_MenuTitle(menu(menuFile)), "&File");
  EXPECT_EQ(Vgm_MenuItemText(menu(menuFile), 0), "&New project");
  EXPECT_EQ(Tkit_ToolBarHint(toolBar(), 10), "New project");
  EXPECT_EQ(Tkit_ToolBarHint(toolBar(), 13), "Save ");
}

TEST_F(MenuTest, StripMnemonic) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {{"&Open", "Open"}, {"Save (&S)", "Save "}, {"A&&B", "A&B"}, {"(&X)y&z", "yz"}, {"none", "none"}};
  for (const Case& c : cases) EXPECT_EQ(strip_mnemonic(c.text), c.expected) << c.text;
}

TEST_F(MenuTest, ViewModeMarks) {
  check_view_mode_menu(ctx->menuBar, 4, WindowKind::project);
  VgmMenu* view = menu(menuView);
  EXPECT_EQ(Vgm_MenuItemChecked(view, Vgm_MenuFindItem(view, 21)), 1);
  EXPECT_EQ(Vgm_MenuItemChecked(view, Vgm_MenuFindItem(view, 18)), 0);
  EXPECT_EQ(Tkit_ToolBarIsPressed(toolBar(), 21), 1);
  EXPECT_EQ(Tkit_ToolBarIsPressed(toolBar(), 18), 0);
  // Outside the project window the buttons are all raised.
  check_view_mode_menu(ctx->menuBar, 4, WindowKind::results);
  EXPECT_EQ(Tkit_ToolBarIsPressed(toolBar(), 21), 0);
}

TEST_F(MenuTest, FindMenuCommandSkipsSeparators) {
  MenuPosition at = find_menu_command(ctx->menuBar, 43);
  ASSERT_NE(at.menu, nullptr);
  EXPECT_EQ(Vgm_MenuId(at.menu), menuFile);
  EXPECT_EQ(at.index, 7);
  EXPECT_EQ(find_menu_command(ctx->menuBar, 0).menu, nullptr);
  EXPECT_EQ(find_menu_command(ctx->menuBar, 777).menu, nullptr);
}

TEST_F(MenuTest, DeletableLeavesAndFlaggedItems) {
  TestProject project(0);
  InputItem* branch = project.add_item(nullptr, kindInvestment);
  InputItem* leaf = project.add_item(branch, kindInvestment, 1);  // a template item: not deletable
  EXPECT_EQ(any_deletable_leaf(project.root(), 1, 0), 0);
  InputItem* own = project.add_item(branch, kindInvestment, 0);
  EXPECT_EQ(any_deletable_leaf(project.root(), 1, 0), 1);
  int window = 0;
  own->window = &window;  // an open window holds it
  EXPECT_EQ(any_deletable_leaf(project.root(), 1, 0), 0);
  own->window = nullptr;
  EXPECT_EQ(any_flagged_item(branch), 0);
  leaf->data = std::make_unique<InvestmentData>();
  leaf->economicLinkable = 1;
  EXPECT_EQ(any_flagged_item(branch), 1);
  EXPECT_EQ(any_flagged_unlinked_item(branch), 1);
  EXPECT_EQ(any_flagged_linked_item(branch), 0);
}

}  // namespace
