// The command dispatch in the running program: which window each command
// opens, the numbers that do nothing, the tool bar's commands, the window
// modes, the calculation and sensitivity commands, colours, the walks over
// projects and windows, and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "outline_driver.h"
#include "print/print_list.h"
#include "results/chart_definition.h"
#include "shell/command_actions.h"
#include "shell/help_commands.h"
#include "shell/item_structure.h"
#include "shell/main_window.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/web_pages.h"
#include "startup_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

struct Opened {
  int kind;
  void* object;
  int slot;
  VgmWidget* from;
  int value;
  int fromKind;
  int calcMode;
};
std::vector<Opened> opened;
std::map<int, int> openAnswers;  // what a stand-in returns (1 unless set)
std::function<void(const WindowRequest&)> whileOpen;
std::vector<int> notices;
std::vector<std::string> pages;

int record_open(const WindowRequest& r) {
  opened.push_back({kind_number(r.kind), r.object, r.slot, r.from, r.values[0], kind_number(r.fromKind), calcMode});
  if (whileOpen) whileOpen(r);
  auto it = openAnswers.find(kind_number(r.kind));
  return it == openAnswers.end() ? 1 : it->second;
}

int record_notice(int n, const char*) {
  notices.push_back(n);
  return 0;
}

// The windows this version does not have, and those the tests stand in for.
constexpr WindowKind standInKinds[] = {
    WindowKind::investment,   WindowKind::remarks,        WindowKind::structureEditor, WindowKind::language,
    WindowKind::colours,      WindowKind::printSelection, WindowKind::printOptions,    WindowKind::printProgress,
    WindowKind::chartPeriods, WindowKind::chartProjects,  WindowKind::chartSeries,     WindowKind::about,
    WindowKind::renameItem,   WindowKind::calculation,    WindowKind::calculator,      WindowKind::defaults,
    WindowKind::sensitivity,  WindowKind::singleNotice,   WindowKind::warnings,        WindowKind::comparisonProject,
    WindowKind::comparison,   WindowKind::results,        WindowKind::identification,  WindowKind::productList,
    WindowKind::currencies,   WindowKind::currencyNotes,  WindowKind::planningHorizon, WindowKind::loan,
};

void choose(VgmWidget* window, int command, long value = 0) { Vgm_ChooseCommand(window, command, value); }

class Commands : public StartupTest {
 protected:
  int slot = -1;
  VgmWidget* window = nullptr;

  void SetUp() override {
    StartupTest::SetUp();
    opened.clear();
    openAnswers.clear();
    whileOpen = nullptr;
    notices.clear();
    pages.clear();
    Vgm_SetWebPageHook([](const char* address) {
      pages.emplace_back(address);
      return 1;
    });
  }
  void TearDown() override {
    Vgm_SetWebPageHook(nullptr);
    whileOpen = nullptr;
    clear_window_registry();
    StartupTest::TearDown();
  }
  // Runs the program with the stand-ins registered, opening the projects
  // named (the first becomes slot/window); ends it afterwards.
  void run(const std::function<void()>& steps, std::vector<std::string> files = {"example_loans_project.Q30"}) {
    runWithSteps([&] {
      MessageBoxHooks hooks{};
      hooks.showErrorBox = record_notice;
      hooks.showNoticeBox = record_notice;
      hooks.askYesAllNoCancel = [](int n, const char*, int) {
        notices.push_back(n);
        return 2;
      };
      set_message_box_hooks(hooks);
      for (WindowKind kind : standInKinds) register_window(kind, {.open = record_open});
      for (std::size_t i = 0; i < files.size(); ++i) {
        const int s = open_project_file((tables_tool::data_folder() + "/" + files[i]).c_str(), 0);
        ASSERT_GE(s, 0);
        if (i == 0) slot = s;
      }
      if (slot >= 0) window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      // Opening may show the list of the calculation's warnings.
      opened.clear();
      steps();
    });
  }
  VgmWidget* tool_bar() const { return Vgm_ChildByName(Vgm_MainWindow(), "TBar"); }
};

// Every item of the menus keeps its key letter once a window has been
// activated, which writes the menus' texts in the interface language: the
// numbered texts of the commands had none, so that a letter typed in an
// open menu (Alt+C, then S for the sensitivity analysis) chose nothing.
TEST_F(Commands, EveryMenuItemKeepsItsKeyLetter) {
  run([&] {
    for (VgmWidget* w : {Vgm_MainWindow(), window}) {
      const WindowContext* ctx = context_of_window(w);
      ASSERT_NE(ctx, nullptr);
      ASSERT_NE(ctx->menuBar, nullptr);
      user::activate(w);
      // The items of the bar's menus (a submenu of the Window menu lists a
      // project's windows by their names).
      std::vector<std::string> without;
      for (int m = 0; m < Vgm_MenuBarCount(ctx->menuBar); ++m) {
        VgmMenu* menu = Vgm_MenuBarMenu(ctx->menuBar, m);
        for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
          if (Vgm_MenuItemIsSeparator(menu, i)) continue;
          const std::string text = Vgm_MenuItemText(menu, i);
          const std::size_t at = text.find('&');
          if (at == std::string::npos || at + 1 >= text.size())
            without.push_back(std::to_string(Vgm_MenuItemId(menu, i)) + " " + text);
        }
      }
      EXPECT_EQ(without, std::vector<std::string>{}) << (w == window ? "the project window" : "the main window");
    }
  });
}

struct Route {
  int command;
  int kind;
  int value;
  const char* what;
  int fromKind = 0;  // the kind of the window the command came from
};

TEST_F(Commands, EveryWindowCommandReachesItsWindow) {
  run([&] {
    slots[slot].calcWarnings = {};
    slots[slot].calcWarnings[3] = 1;
    slots[slot].calcWarnings[7] = 1;
    const Route routes[] = {
        {27, 71, 0, "program defaults"},
        {28, 70, 0, "pocket calculator"},
        {29, 28, 0, "remarks, with the window's kind", 1},
        {42, 41, 0, "language and screen font"},
        {43, 42, 0, "colours and look"},
        {45, 46, 0, "print"},
        {47, 44, 0, "print selection, with the window's kind", 1},
        {48, 45, 0, "print options"},
        {63, 54, 0, "about box"},
        {937, 82, 2, "warnings, with their count"},
        {1153, 81, 0, "the box of text 1142"},
        {1175, 85, 0, "project comparison"},
        {22, 74, 0, "sensitivity"},
        {20, 64, 0, "calculation"},
    };
    for (const Route& r : routes) {
      opened.clear();
      choose(window, r.command);
      ASSERT_EQ(opened.size(), 1u) << r.command << " " << r.what;
      EXPECT_EQ(opened[0].kind, r.kind) << r.what;
      EXPECT_EQ(opened[0].slot, slot) << r.what;
      EXPECT_EQ(opened[0].value, r.value) << r.what;
      EXPECT_EQ(opened[0].fromKind, r.fromKind) << r.what;
    }
    // The web pages and help.
    choose(window, 1176);
    choose(window, 1177);
    EXPECT_EQ(pages, (std::vector<std::string>{productWebAddress, makerWebAddress}));
    // Help contents and Using help open the help file of the built server
    // folder in the viewer, at their pages.
    choose(window, 60);
    EXPECT_EQ(notices, std::vector<int>{});
    EXPECT_EQ(Vgm_HelpPageTitle(), "Contents");
    choose(window, 62);
    EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
    EXPECT_NE(help_file_path().find("Q3_HELP.H1"), std::string::npos);
  });
}

TEST_F(Commands, ThePrintListTakesTheOutlinesItemButNothingInTheResultsViewBeforeACalculation) {
  run([&] {
    VgmWidget* outline = static_cast<VgmWidget*>(projectViews[slot].outline);
    auto* line = static_cast<VgmLine*>(projectViews[slot].outlineRoot);
    user::click_line(outline, line);
    choose(window, 46);
    ASSERT_EQ(print_list_length(slot), 1);
    EXPECT_EQ(print_list_entry_at(slot, 1)->object, slots[slot].data.inputRoot);
    choose(window, commandViewResultsTree);
    choose(window, 46);
    EXPECT_EQ(print_list_length(slot), 1);
  });
}

TEST_F(Commands, DeleteTakesTheOutlinesItemWithItsLineAndItsParentBecomesCurrent) {
  run([&] {
    VgmWidget* outline = static_cast<VgmWidget*>(projectViews[slot].outline);
    InputItem* investment = slots[slot].data.itemRoot(1);
    ASSERT_NE(investment, nullptr);
    TemplateRecord r{};
    r.kind = kindInvestment;
    r.key[0] = 21;
    r.structureAllowed = 1;
    InputItem* item = insert_item(treeInput, r, nullptr, "Spare pump", slot);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(outline_driver::click_item(item, slot));
    InputItem* parent = item->parent;
    ASSERT_EQ(slots[slot].currentInputItem, item);
    const int linesBefore = Tkit_TreeChildCount(outline, static_cast<VgmLine*>(parent->outlineLine));
    choose(window, 32);
    EXPECT_EQ(notices, std::vector<int>{messageDeleteItem});
    EXPECT_EQ(find_item(treeInput, kindInvestment, r.key, slot), nullptr);
    EXPECT_EQ(Tkit_TreeChildCount(outline, static_cast<VgmLine*>(parent->outlineLine)), linesBefore - 1);
    EXPECT_EQ(slots[slot].currentInputItem, parent);
    EXPECT_EQ(Vgm_UserData(outline), parent->outlineLine);
    EXPECT_EQ(slots[slot].modified, 1);
    EXPECT_TRUE(render_test_picture(Vgm_MainWindow(), "commands-after-delete"));
  });
}

TEST_F(Commands, EconomicCounterpartsOfTheOutlinesItemAppearInTheOutline) {
  run([&] {
    ProjectData& d = slots[slot].data;
    d.image.economicEnabled = 1;
    if (!d.itemRoot(11)) create_item_branch(kindEconomic, 0, slot);
    ASSERT_NE(d.itemRoot(11), nullptr);
    // The investment area and its economic group are linked, as in a
    // project made with the economic analysis.
    InputItem* group = find_item(treeInput, kindEconomic, ItemKey{3, 1}, slot);
    ASSERT_NE(group, nullptr);
    d.itemRoot(1)->linkedItem = group;
    group->linkedItem = d.itemRoot(1);
    InputItem* leaf = nullptr;
    for (InputItem* c = d.itemRoot(1)->firstChild; c && !leaf; c = c->nextSibling) {
      if (!c->firstChild && c->data && c->economicLinkable && !c->linkedItem) leaf = c;
    }
    ASSERT_NE(leaf, nullptr);
    // The outline opened whole again shows the economic groups.
    ASSERT_TRUE(outline_driver::open_branch(d.inputRoot, slot, true));
    ASSERT_TRUE(outline_driver::click_item(leaf, slot));
    ASSERT_EQ(slots[slot].currentInputItem, leaf);
    ASSERT_EQ(group->childCount, 0);
    choose(window, 37);
    ASSERT_NE(leaf->linkedItem, nullptr);
    EXPECT_EQ(leaf->linkedItem->linkedItem, leaf);
    EXPECT_EQ(leaf->linkedItem->parent, group);
    // The group that was empty can be opened now and shows the counterpart.
    ASSERT_TRUE(outline_driver::open_branch(group, slot, true));
    ASSERT_TRUE(outline_driver::click_item(leaf->linkedItem, slot));
    EXPECT_EQ(slots[slot].modified, 1);
    EXPECT_EQ(slots[slot].resultsValid, 0);
    EXPECT_TRUE(render_test_picture(Vgm_MainWindow(), "commands-counterparts"));
  });
}

// A stand-in results window: child 7 the value panel, "ScheduleLBox" the
// list that refills itself.
const char* const resultsLayout = R"(
module test_results
window Win1 type=document title="Results" width=300 height=200 {
  Static S0
  Static S1
  Static S2
  Static S3
  Static S4
  Static S5
  Static S6
  Static ReadoutPanel x=10 y=10 width=80 height=20 text="values"
  LBox ScheduleLBox x=10 y=40 width=200 height=100 columns=2 rows=2
}
)";

int refills = 0;

TEST_F(Commands, TilingAndCascadingKeepTheWindowsUsable) {
  MemoryModules modules(resultsLayout);
  ASSERT_TRUE(modules.ok());
  run([&] {
    VgmWidget* w = Vgm_LoadWindow("test_results", "Win1");
    ASSERT_NE(w, nullptr);
    Tkit_MdiAddWindow(w);
    Vgm_ShowWindow(w);
    VgmRect a{}, b{};
    // 1155 tiles horizontally (one window above the other, each as wide as
    // the area), 1156 vertically (side by side, each as high as the area).
    for (int command : {1155, 1156}) {
      choose(window, command);
      Vgm_WindowRect(window, &a);
      Vgm_WindowRect(w, &b);
      const bool rows = command == 1155;
      EXPECT_EQ(rows ? a.width : a.height, rows ? b.width : b.height) << command;
      EXPECT_EQ(rows ? a.x : a.y, rows ? b.x : b.y) << command;
      EXPECT_NE(rows ? a.y : a.x, rows ? b.y : b.x) << command;
    }
    // 1154 cascades: each window keeps a usable size, shifted from the one before.
    choose(window, 1154);
    Vgm_WindowRect(window, &a);
    Vgm_WindowRect(w, &b);
    VgmRect area{};
    ASSERT_TRUE(Tkit_MdiClientRect(&area));
    EXPECT_GT(a.width, area.width / 2);
    EXPECT_GT(b.height, area.height / 2);
    EXPECT_LT(a.x, b.x);
    EXPECT_LT(a.y, b.y);
    tear_down_window(w);
  });
}

TEST_F(Commands, ResultsWindowCommandsActOnItsNode) {
  MemoryModules modules(resultsLayout);
  ASSERT_TRUE(modules.ok());
  run([&] {
    ResultNode* node = slots[slot].data.resultRoot;
    ASSERT_NE(node, nullptr);
    while (node->firstChild) node = node->firstChild;
    VgmWidget* w = Vgm_LoadWindow("test_results", "Win1");
    ASSERT_NE(w, nullptr);
    make_window_context(node, WindowKind::results, w, slot);
    Tkit_MdiAddWindow(w);
    Vgm_ShowWindow(w);
    Res_SetCallback(w, [](VgmWidget* win, int event, void* data) -> long {
      if (event == Ev_MenuCommand) {
        window_framework_hooks().runMenuCommand(win);
        return 0;
      }
      return Vgm_DefaultHandler(win, event, data);
    });
    Res_SetCallback(Vgm_ChildByName(w, "ScheduleLBox"), [](VgmWidget* list, int event, void* data) -> long {
      if (event == Ev_RefillList) ++refills;
      return Vgm_DefaultHandler(list, event, data);
    });
    refills = 0;
    // The switches 51 to 54 flip the charts' view options (what they do to
    // a chart: results_chart_walk_test); 53 also shows or hides the
    // window's read-out panel.
    const ChartViewOptions before = chart_view_options();
    choose(w, 51);
    choose(w, 52);
    choose(w, 53);
    choose(w, 54);
    const ChartViewOptions& after = chart_view_options();
    EXPECT_NE(after.valueGrid, before.valueGrid);
    EXPECT_NE(after.legend, before.legend);
    EXPECT_NE(after.readout, before.readout);
    EXPECT_NE(after.overlay, before.overlay);
    EXPECT_EQ(Vgm_IsVisible(Vgm_ChildByName(w, "ReadoutPanel")) != 0, after.readout != 0);
    for (int command : {55, 56, 57, 1107}) choose(w, command);
    ASSERT_EQ(opened.size(), 4u);
    const int kinds[] = {51, 52, 53, 83};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(opened[static_cast<std::size_t>(i)].kind, kinds[i]);
      EXPECT_EQ(opened[static_cast<std::size_t>(i)].object, node);
    }
    EXPECT_EQ(refills, 1);
    // A view command from the results window switches the project window.
    choose(w, 18);
    EXPECT_EQ(slots[slot].viewMode, 1);
    EXPECT_EQ(Tkit_MdiActiveWindow(), window);
    // The window list activates the window stored with the item.
    choose(window, commandProjectWindow, static_cast<long>(reinterpret_cast<std::intptr_t>(w)));
    EXPECT_EQ(Tkit_MdiActiveWindow(), w);
    free_window_context(w);
    tear_down_window(w);
    // For the switches 51 to 54 the original values come back.
    chart_view_options() = before;
  });
}

TEST_F(Commands, ARecentFileOpensItsProject) {
  run([&] {
    add_recent_file((tables_tool::data_folder() + "/example_project.Q30").c_str());
    choose(window, commandRecentFile, 0);
    int used = 0;
    for (const ProjectSlot& s : slots) used += s.inUse() ? 1 : 0;
    EXPECT_EQ(used, 2);
  });
}

TEST_F(Commands, NumbersOutsideTheTableDoNothing) {
  run([&] {
    const int view = slots[slot].viewMode;
    const int detailed = slots[slot].detailedWindows;
    const ChartViewOptions& charts = chart_view_options();
    const int flags[] = {toggle41, charts.valueGrid, charts.legend, charts.readout, charts.overlay};
    for (int command : {17, 26, 38, 44, 49, 50, 58, 59, 1108, 1120, 1152, 1174, 2000, 23, 24, 25, 5000}) {
      choose(window, command);
      choose(Vgm_MainWindow(), command);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(slots[slot].viewMode, view);
    EXPECT_EQ(slots[slot].detailedWindows, detailed);
    const int after[] = {toggle41, charts.valueGrid, charts.legend, charts.readout, charts.overlay};
    EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(after)));
    EXPECT_TRUE(Vgm_WindowExists(window));
  });
}

TEST_F(Commands, TheToolBarActsOnTheActiveChildOrOnTheMainWindow) {
  run(
      [&] {
        // No child window: the main window's own command, slot 0. The bar
        // dims Remarks without a project, so the command goes to the
        // dispatch as the bar hands it on (the dispatch does not ask
        // whether a command is enabled).
        EXPECT_EQ(Tkit_ToolBarIsEnabled(tool_bar(), 29), 0);
        choose(Vgm_MainWindow(), 29);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].from, Vgm_MainWindow());
        EXPECT_EQ(opened[0].slot, 0);
        EXPECT_EQ(opened[0].fromKind, kind_number(WindowKind::main));
        // Calculating without a project does nothing.
        choose(Vgm_MainWindow(), 20);
        choose(Vgm_MainWindow(), 22);
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(slots[0].data.resultRoot, nullptr);
        // With a project window: its context and slot.
        const int s = open_project_file((tables_tool::data_folder() + "/example_loans_project.Q30").c_str(), 0);
        ASSERT_GE(s, 0);
        opened.resize(1);  // not the warnings list of the opening
        VgmWidget* pw = static_cast<VgmWidget*>(projectViews[s].projectWindow);
        user::activate(pw);
        EXPECT_TRUE(user::click_tool(tool_bar(), 29));
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1].from, pw);
        EXPECT_EQ(opened[1].slot, s);
        EXPECT_EQ(opened[1].fromKind, kind_number(WindowKind::project));
        EXPECT_EQ(main_window_record(Vgm_MainWindow())->commandFromToolbar, 0);
      },
      {});
}

TEST_F(Commands, TableEditorsToggleFromTheToolBarAndAreOnlyChosenFromTheMenu) {
  run([&] {
    Vgm_ActivateWindow(window);
    VgmWidget* bar = tool_bar();
    ASSERT_EQ(slots[slot].detailedWindows, 1);
    EXPECT_TRUE(user::click_tool(bar, 40));
    EXPECT_EQ(slots[slot].detailedWindows, 0);
    EXPECT_EQ(Tkit_ToolBarIsPressed(bar, 40), 1);
    EXPECT_TRUE(user::click_tool(bar, 40));
    EXPECT_EQ(slots[slot].detailedWindows, 1);
    EXPECT_EQ(Tkit_ToolBarIsPressed(bar, 40), 0);
    // From the menu: table editors only, twice.
    choose(window, 40);
    EXPECT_EQ(slots[slot].detailedWindows, 0);
    choose(window, 40);
    EXPECT_EQ(slots[slot].detailedWindows, 0);
    MenuPosition at = find_menu_command(context_of_window(window)->menuBar, 40);
    ASSERT_NE(at.menu, nullptr);
    EXPECT_EQ(Vgm_MenuItemChecked(at.menu, at.index), 1);
    // 39 goes back to the classic windows.
    choose(window, 39);
    EXPECT_EQ(slots[slot].detailedWindows, 1);
    EXPECT_EQ(Vgm_MenuItemChecked(at.menu, at.index), 0);
    // 41 toggles the whole-branch switch with its check mark.
    const int before = toggle41;
    choose(window, 41);
    EXPECT_NE(toggle41, before);
    choose(window, 41);
    EXPECT_EQ(toggle41, before);
  });
}

TEST_F(Commands, CalculateBuildsTheResultsTreeAndShowsTheResultsOrGoesBackToTheInputs) {
  run([&] {
    choose(window, commandViewInputs);
    free_result_tree(1, &slots[slot].data.resultRoot, slot);
    slots[slot].resultsValid = 0;
    resultsRefreshed[slot] = 7;
    openAnswers[64] = 1;
    choose(window, 20);
    EXPECT_NE(slots[slot].data.resultRoot, nullptr);
    EXPECT_EQ(slots[slot].resultsValid, 1);
    EXPECT_EQ(slots[slot].viewMode, 4);
    EXPECT_EQ(resultsRefreshed[slot], 0);
    // A calculation that does not succeed leaves the results view.
    openAnswers[64] = 0;
    choose(window, 20);
    EXPECT_EQ(slots[slot].viewMode, 1);
    render_test_picture(Vgm_MainWindow(), "commands-after-calculation");
  });
}

TEST_F(Commands, SensitivityIsRefusedBesideATableEditorAndCalculatesTheProductRowsFirst) {
  run([&] {
    auto& record = slots[slot].data.groupWindow[1];
    record = std::make_unique<GroupWindowRecord>();
    record->window = Vgm_MainWindow();
    choose(window, 22);
    EXPECT_EQ(notices, std::vector<int>{messageSameDataOpen});
    EXPECT_TRUE(opened.empty());
    record.reset();
    // Without valid results the production rows are calculated silently first.
    choose(window, commandViewInputs);
    slots[slot].resultsValid = 0;
    for (auto& rows : slots[slot].productRows) rows.clear();
    bool rowsWhileOpen = false;
    whileOpen = [&](const WindowRequest&) { rowsWhileOpen = !slots[slot].productRows[1].empty(); };
    choose(window, 22);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, 74);
    EXPECT_EQ(opened[0].calcMode, 0);
    EXPECT_TRUE(rowsWhileOpen);
    EXPECT_EQ(calcMode, 0);
    EXPECT_EQ(closeReason, closeIdle);
  });
}

// Timers held for one test: set and reported, never run out by the clock.
struct HeldTimers {
  HeldTimers() { Vgm_HoldTimers(1); }
  ~HeldTimers() { Vgm_HoldTimers(0); }
};

TEST_F(Commands, DefaultsRestartEveryBackupTimerAtOnce) {
  run(
      [&] {
        // A timer restarted at 100 ms must not run out before it is looked
        // at, however slowly the command runs.
        HeldTimers held;
        settings.backupMinutes = 5;
        VgmWidget* second = static_cast<VgmWidget*>(projectViews[1].projectWindow);
        ASSERT_NE(second, nullptr);
        choose(window, 27);
        EXPECT_EQ(Vgm_TimerInterval(window, backupTimerId), 100);
        EXPECT_EQ(Vgm_TimerInterval(second, backupTimerId), 100);
        settings.backupMinutes = 0;
        choose(window, 27);
        EXPECT_EQ(Vgm_TimerInterval(window, backupTimerId), 0);
      },
      {"example_loans_project.Q30", "example_project.Q30"});
}

TEST_F(Commands, ColoursRecolourTheOutlinesOfEveryProject) {
  run(
      [&] {
        const int before = settings.screenColours[0];
        whileOpen = [&](const WindowRequest& r) {
          if (r.kind == WindowKind::colours) settings.screenColours[0] = static_cast<std::int16_t>(before == 3 ? 4 : 3);
        };
        choose(window, 43);
        const VgmColor wanted = screen_element_colour(0, 0);
        int recoloured = 0;
        for (const ProjectView& v : projectViews) {
          if (!v.outline) continue;
          EXPECT_EQ(Vgm_WidgetBackColor(v.outline), wanted);
          ++recoloured;
        }
        EXPECT_EQ(recoloured, 2);
        settings.screenColours[0] = static_cast<std::int16_t>(before);
        // Cancelled: nothing changes.
        openAnswers[42] = 0;
        choose(window, 43);
        EXPECT_EQ(Vgm_WidgetBackColor(static_cast<VgmWidget*>(projectViews[slot].outline)), wanted);
      },
      {"example_loans_project.Q30", "example_project.Q30"});
}

TEST_F(Commands, NextAndPreviousProjectWrapAroundTheUsedSlots) {
  std::ifstream in(tables_tool::data_folder() + "/example_project.Q30", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  for (int n = 0; n < 5; ++n) writeWorkFile("p" + std::to_string(n) + ".Q30", bytes);
  run(
      [&] {
        // One project: its last active window comes back.
        switch_project(slot, 1);
        EXPECT_EQ(Tkit_MdiActiveWindow(), window);
        std::vector<VgmWidget*> windows(slotCount, nullptr);
        for (int n = 1; n < 5; ++n) {
          const int s = open_project_file((folder->workFolder() + "/p" + std::to_string(n) + ".Q30").c_str(), 0);
          ASSERT_EQ(s, n);
        }
        for (int n : {1, 3}) close_projects(0, 0, 1, n);
        for (int n : {0, 2, 4}) windows[static_cast<std::size_t>(n)] = static_cast<VgmWidget*>(projectViews[n].projectWindow);
        Vgm_ActivateWindow(windows[4]);
        choose(windows[4], 1157);
        EXPECT_EQ(Tkit_MdiActiveWindow(), windows[0]);
        choose(windows[0], 1158);
        EXPECT_EQ(Tkit_MdiActiveWindow(), windows[4]);
        choose(windows[4], 1158);
        EXPECT_EQ(Tkit_MdiActiveWindow(), windows[2]);
      },
      {"example_project.Q30"});
}

// A document window of an input item that answers its closing with "back"
// or lets it close.
bool answerBack = true;
int closings = 0;
long item_window_event(VgmWidget* w, int event, void* data) {
  if (event == Ev_MenuCommand) {
    window_framework_hooks().runMenuCommand(w);
    return 0;
  }
  if (event == Ev_WindowClosing) {
    ++closings;
    auto* item = static_cast<InputItem*>(object_of_context(context_of_window(w)));
    if (answerBack) {
      Vgm_SetCloseReply(w, 2);
      return 0;
    }
    if (item) item->window = nullptr;
    free_window_context(w);
    Vgm_SetCloseReply(w, 0);
  }
  return Vgm_DefaultHandler(w, event, data);
}

TEST_F(Commands, NextItemStopsWhenTheStoreQuestionIsAnsweredBack) {
  MemoryModules modules("module test_item\nwindow Win1 type=document title=\"Item\" width=200 height=100 {\n}\n");
  ASSERT_TRUE(modules.ok());
  run([&] {
    InputItem* item = slots[slot].data.inputRoot->firstChild;  // the identification
    ASSERT_NE(item, nullptr);
    VgmWidget* w = Vgm_LoadWindow("test_item", "Win1");
    ASSERT_NE(w, nullptr);
    make_window_context(item, WindowKind::identification, w, slot);
    Res_SetCallback(w, item_window_event);
    Tkit_MdiAddWindow(w);
    Vgm_ShowWindow(w);
    item->window = w;
    answerBack = true;
    closings = 0;
    choose(w, 1170);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(Vgm_WindowExists(w));
    EXPECT_TRUE(opened.empty());
    // Let go, it closes and the next item's window opens.
    answerBack = false;
    choose(w, 1170);
    EXPECT_FALSE(Vgm_WindowExists(w));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].object, next_input_leaf(item, slot));
    EXPECT_EQ(closeReason, closeNext);
    closeReason = closeIdle;
  });
}

// Rename and Structure act on the outline's current line: the menu offers
// them on some lines and dims them on others, and the command sent without
// the menu (a key, the program itself) runs on the same lines only.
struct LineCase {
  const char* line;
  int kind;
  ItemKey key;
  int command;
  bool offered;
};

// From the sample's outline: the loans the user named, a list's names, and
// the groups whose structure is fixed.
const LineCase lineCases[] = {
    {"a loan the user named", kindFinancing, {2, 21}, commandRename, true},
    {"a loan the user named", kindFinancing, {2, 21}, commandStructure, true},
    {"the long-term loans, a name from the list", kindFinancing, {2}, commandRename, false},
    {"the long-term loans, a name from the list", kindFinancing, {2}, commandStructure, true},
    {"an investment item named from the list", kindInvestment, {1}, commandRename, false},
    {"an investment item named from the list", kindInvestment, {1}, commandStructure, true},
    {"equity and subsidies, a fixed group", kindFinancing, {1}, commandStructure, false},
    {"the income tax, a fixed item", kindTaxes, {1}, commandStructure, false},
    {"the project's root", kindRoot, {}, commandRename, false},
    {"the project's root", kindRoot, {}, commandStructure, false},
};

int window_of_command(int command) {
  return kind_number(command == commandRename ? WindowKind::renameItem : WindowKind::structureEditor);
}

TEST_F(Commands, RenameAndStructureRunOnlyOnTheLinesWhereTheMenuOffersThem) {
  run([&] {
    for (const LineCase& c : lineCases) {
      SCOPED_TRACE(std::string(c.line) + (c.command == commandRename ? ", rename" : ", structure"));
      InputItem* item = c.kind == kindRoot ? slots[slot].data.inputRoot : find_item(treeInput, c.kind, c.key, slot);
      ASSERT_NE(item, nullptr);
      const auto expect_opened = [&](const char* way) {
        if (!c.offered) {
          EXPECT_TRUE(opened.empty()) << way;
          return;
        }
        ASSERT_EQ(opened.size(), 1u) << way;
        EXPECT_EQ(opened[0].kind, window_of_command(c.command)) << way;
        EXPECT_EQ(opened[0].object, item) << way;
      };
      ASSERT_TRUE(outline_driver::click_item(item, slot));
      EXPECT_EQ(user::command_offered(window, c.command), c.offered) << "the menu item";
      opened.clear();
      choose(window, c.command);
      expect_opened("the command sent without the menu");
      // The line's own menu (the right button) offers it on the same lines;
      // a dimmed item cannot be chosen.
      opened.clear();
      const std::vector<user::MenuEntry> menu = outline_driver::item_menu(item, slot);
      const auto entry = std::ranges::find(menu, c.command, &user::MenuEntry::command);
      ASSERT_NE(entry, menu.end()) << "the line's menu";
      EXPECT_EQ(entry->enabled, c.offered) << "the line's menu item";
      EXPECT_TRUE(opened.empty()) << "the line's menu closed unchosen";
      if (c.offered) {
        ASSERT_TRUE(outline_driver::choose_from_item_menu(item, slot, c.command));
        expect_opened("chosen from the line's menu");
      }
    }
    // The results view keeps the input line last chosen; neither command
    // acts on it there.
    InputItem* loan = find_item(treeInput, kindFinancing, ItemKey{2, 21}, slot);
    ASSERT_TRUE(outline_driver::click_item(loan, slot));
    ASSERT_TRUE(user::choose_command(window, commandViewResultsTree));
    for (int command : {commandRename, commandStructure}) {
      EXPECT_FALSE(user::command_offered(window, command)) << command;
      opened.clear();
      choose(window, command);
      EXPECT_TRUE(opened.empty()) << command;
    }
  });
}

}  // namespace

namespace {

// With no project loaded the walk ends after one round (it used to search
// for ever) and activates nothing: no slot becomes current or is loaded, no
// slot's activation time or last window changes.
TEST(ProjectWalk, WithoutAnyProjectNothingHappens) {
  for (int s = 0; s < slotCount; ++s) reset_slot(s);
  currentSlot = 2;
  std::vector<std::uint32_t> activated;
  std::vector<VgmWidget*> lastWindows;
  for (int s = 0; s < slotCount; ++s) {
    activated.push_back(slots[s].lastActivated);
    lastWindows.push_back(projectViews[s].lastActiveWindow);
  }
  for (int from = 0; from < slotCount; ++from) {
    switch_project(from, 1);
    switch_project(from, -1);
  }
  switch_project(-1, 1);
  switch_project(slotCount, -1);
  EXPECT_EQ(currentSlot, 2);
  for (int s = 0; s < slotCount; ++s) {
    EXPECT_FALSE(slots[s].inUse()) << s;
    EXPECT_EQ(slots[s].lastActivated, activated[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(projectViews[s].lastActiveWindow, lastWindows[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(projectViews[s].projectWindow, nullptr) << s;
  }
  EXPECT_EQ(Tkit_MdiWindowCount(), 0);
}

}  // namespace
