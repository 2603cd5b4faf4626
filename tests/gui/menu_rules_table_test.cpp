// Which menu commands are enabled, as one table: every command of the
// enable rules against a set of program states, from no project at all to
// an input window's edit context and two calculated projects. The menu's
// other tests show single rules with their reasons; this table keeps the
// whole of them as they stand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame_layouts.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_fixture.h"
#include "model/data_blocks/investment_data.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "support/temp_folder.h"
#include "test_project.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int ownSlot = 0;
constexpr int secondSlot = 3;

// The program's state while one column of the table is read.
struct World {
  std::unique_ptr<TestProject> project;
  std::unique_ptr<TestProject> second;
  InputItem* leaf = nullptr;       // an investment item the user made, current in the outline
  InputItem* otherItem = nullptr;  // a sales item
  ResultNode* table = nullptr;     // a table of the results tree
  int standIn = 0;                 // an open window or an outline line: only its presence counts
};

// A project in the outline's input view: the investment branch with one
// item of the user's own, current; a sales item; a result table.
void loaded_project(World& w, WindowContext& ctx) {
  w.project = std::make_unique<TestProject>(ownSlot);
  InputItem* branch = w.project->add_item(nullptr, kindInvestment);
  w.leaf = w.project->add_item(branch, kindInvestment);
  w.leaf->structureAllowed = 1;
  w.otherItem = w.project->add_item(nullptr, kindSales);
  w.table = w.project->add_result(nullptr, 24, {1}, nodeKindTable);
  ProjectSlot& s = slots[ownSlot];
  s.viewMode = 1;
  s.currentInputItem = w.leaf;
  projectViews[ownSlot].currentInputLine = reinterpret_cast<VgmLine*>(&w.standIn);
  ctx.kind = WindowKind::project;
  ctx.slot = ownSlot;
}

struct State {
  const char* name;
  std::function<void(World&, WindowContext&)> make;
};

// The states, one a column of the table.
const State states[] = {
    {"no project", [](World&, WindowContext& ctx) { ctx.kind = WindowKind::main; }},
    {"a project as opened", loaded_project},
    {"a changed project",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].modified = 1;
     }},
    {"a new project never saved",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].isNew = 1;
     }},
    {"an input window open",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       w.otherItem->window = &w.standIn;
     }},
    {"a table editor open",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       group_window(slots[ownSlot].data, groupInvestment) = std::make_unique<GroupWindowRecord>();
       group_window(slots[ownSlot].data, groupInvestment)->window = &w.standIn;
     }},
    {"the results view",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].viewMode = 4;
       slots[ownSlot].resultsValid = 1;
       projectViews[ownSlot].currentResultLine = reinterpret_cast<VgmLine*>(&w.standIn);
     }},
    {"an input window with a copyable grid",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].data.image.economicEnabled = 1;
       w.leaf->data = std::make_unique<InvestmentData>();
       w.leaf->economicLinkable = 1;
       EditContext& ec = slots[ownSlot].editContext;
       ec.fieldKind = 2;
       ec.allowCopy = ec.allowCut = ec.allowCopyShare = ec.allowPaste = 1;
       Vgm_ClipboardSetText("1");
       ctx.kind = WindowKind::investment;
       ctx.object = w.leaf;
     }},
    {"a results window on a table",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].resultsValid = 1;
       ctx.kind = WindowKind::results;
       ctx.object = w.table;
     }},
    {"two calculated projects, with warnings",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       w.second = std::make_unique<TestProject>(secondSlot);
       w.second->add_item(nullptr, kindInvestment);
       slots[ownSlot].resultsValid = slots[secondSlot].resultsValid = 1;
       slots[ownSlot].calcWarnings[1] = 1;
     }},
    {"economic analysis on, an item without counterparts current",
     [](World& w, WindowContext& ctx) {
       loaded_project(w, ctx);
       slots[ownSlot].data.image.economicEnabled = 1;
       w.leaf->data = std::make_unique<InvestmentData>();
       w.leaf->economicLinkable = 1;
     }},
};
constexpr std::size_t stateCount = std::size(states);

struct CommandRow {
  int command;
  const char* enabled;  // one digit a state, in the order of the states
};

// Obtained from the rules as they stood before they became a table.
//                                      states: 0 1 2 3 4 5 6 7 8 9 10
const CommandRow commandRows[] = {
    {commandNewProject, "11111111111"},
    {commandOpenProjectFile, "11111111111"},
    {commandExit, "11111111111"},
    {commandCloseProject, "01111111111"},
    {commandSave, "00110000000"},
    {commandSaveAs, "01110010011"},
    {commandSaveAsTemplate, "01111110011"},
    {commandViewInputs, "01111111111"},
    {commandViewResultsTree, "01110010011"},
    {commandCalculate, "01110010011"},
    {commandViewResults, "00000010110"},
    {commandSensitivity, "01111110011"},
    {commandNeverEnabledA, "00000000000"},
    {commandNeverEnabledB, "00000000000"},
    {commandNeverEnabledC, "00000000000"},
    {menuCalculation, "00000000000"},
    {commandNeverEnabledD, "00000000000"},
    {commandDefaults, "11111111111"},
    {commandLanguage, "11111111111"},
    {commandRemarks, "01111111111"},
    {commandRename, "01111100011"},
    {commandStructure, "01111100011"},
    {commandDelete, "01111110011"},
    {commandCopy, "00000001000"},
    {commandCut, "00000001000"},
    {commandCopyShare, "00000001000"},
    {commandPaste, "00000001000"},
    {commandEconomicCounterparts, "00000001001"},
    {commandClassicWindows, "01111000011"},
    {commandTableEditors, "01111100011"},
    {commandExpandBranches, "01111110011"},
    {commandColours, "11111110011"},
    {commandPrint, "01111111111"},
    {commandAddToPrintList, "01111111111"},
    {commandPrintSelection, "01111111111"},
    {commandChartGridLines, "00000000000"},
    {commandChartLegend, "00000000000"},
    {commandReadoutPanel, "00000000000"},
    {commandFurtherSeries, "00000000000"},
    {commandChartPeriods, "00000000000"},
    {commandChartProjects, "00000000000"},
    {commandChartSeries, "00000000000"},
    {commandWarnings, "00000000010"},
    {commandCascade, "00000000000"},
    {commandTileHorizontally, "00000000000"},
    {commandTileVertically, "00000000000"},
    {commandNextProject, "00000000010"},
    {commandPreviousProject, "00000000010"},
    {commandCompareProjects, "00000000010"},
    {commandSingleNotice, "11111111111"},
    {commandComparisonProject, "00000000000"},
    {commandCalculator, "11111111111"},
    {commandPrintOptions, "11111111111"},
    {commandHelpContents, "11111111111"},
    {commandShowHelpViewer, "11111111111"},
    {commandNextItem, "11111111111"},
};

class MenuRulesTable : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    folder.exportEnvironment();
    modules = std::make_unique<MemoryModules>(frameLayouts);
    main = Vgm_LoadWindow("test_frame", "Main");
    ASSERT_NE(main, nullptr);
    Vgm_SetMainWindow(main);
    ctx = make_window_context(nullptr, WindowKind::project, main, ownSlot);
    ctx->menuBar = Vgm_WindowMenuBar(main);
  }
  void TearDown() override {
    Vgm_ClipboardSetText("");
    free_window_context(main);
    tear_down_window(main);
    Vgm_SetMainWindow(nullptr);
    modules.reset();
    FrameworkTest::TearDown();
  }
  // Every command's digit in the state, in the order of the rows.
  std::string column(const State& state) {
    World world;
    ctx->kind = WindowKind::project;
    ctx->object = nullptr;
    ctx->slot = ownSlot;
    state.make(world, *ctx);
    std::string digits;
    for (const CommandRow& row : commandRows) digits += menu_command_enabled(row.command, ctx, 0) ? '1' : '0';
    // Nothing of the state stays open for the next one.
    if (world.otherItem) world.otherItem->window = nullptr;
    if (world.project) group_window(slots[ownSlot].data, groupInvestment).reset();
    projectViews[ownSlot] = ProjectView{};
    Vgm_ClipboardSetText("");
    return digits;
  }

  TempFolder folder;
  std::unique_ptr<MemoryModules> modules;
  VgmWidget* main = nullptr;
  WindowContext* ctx = nullptr;
};

TEST_F(MenuRulesTable, EveryCommandInEveryStateAsTheTableSays) {
  std::string columns[stateCount];
  for (std::size_t s = 0; s < stateCount; ++s) columns[s] = column(states[s]);
  for (std::size_t r = 0; r < std::size(commandRows); ++r) {
    std::string got;
    for (std::size_t s = 0; s < stateCount; ++s) got += columns[s][r];
    EXPECT_EQ(got, commandRows[r].enabled) << "command " << commandRows[r].command;
  }
}

}  // namespace
