// The program's plain global state is owned by one record per layer, and
// one reset puts every record back as the program starts; the top-level
// fixture of the tests runs it before each test.
#include <gtest/gtest.h>

#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "engine/calc_state.h"
#include "framework/close_protocol.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/window_registry.h"
#include "framework/window_state.h"
#include "model/program_state.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"
#include "model/tree/result_tree.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/shell_state.h"

namespace {

int open_nothing(const WindowRequest&) { return 1; }
int answer_yes(int, const char*) { return 2; }
int editor_always_open(const InputItem*, int) { return 1; }

TEST(ProgramState, OneResetPutsEveryLayersRecordBack) {
  // Each layer's state as a run of the program leaves it.
  currentSlot = 3;
  compareSelected[1] = 1;
  resultsRefreshed[4] = 1;
  outlineRebuilding = 1;
  chartRefreshPending = 1;
  workFileError = 7;
  MessageBoxHooks hooks{};
  hooks.askYesNo = answer_yes;
  set_message_box_hooks(hooks);
  calcMode = 4;
  calcCancelled = 1;
  unitFactorSubstituted = 1;
  productSummary = {1.0, 2.0};
  closeReason = closeNext;
  batchMode = 1;
  deleteAnswer = 4;
  toggle41 = 1;
  register_window(WindowKind::about, {.open = open_nothing});
  MenuHooks menus = menu_hooks();
  menus.isTableEditorOpen = editor_always_open;
  set_menu_hooks(menus);
  newProjectCounter = 5;
  renamedUnsaved[2] = 1;
  calculationRunning = 1;

  reset_program_state();

  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(compareSelected[1], 0);
  EXPECT_EQ(resultsRefreshed[4], 0);
  EXPECT_EQ(outlineRebuilding, 0);
  EXPECT_EQ(chartRefreshPending, 0);
  EXPECT_EQ(workFileError, 0);
  EXPECT_EQ(ask_yes_no(1, nullptr), 3);  // the boxes' default answers No
  EXPECT_EQ(calcMode, 0);
  EXPECT_EQ(calcCancelled, 0);
  EXPECT_EQ(unitFactorSubstituted, 0);
  EXPECT_TRUE(productSummary.empty());
  EXPECT_EQ(closeReason, closeIdle);
  EXPECT_EQ(batchMode, 0);
  EXPECT_EQ(deleteAnswer, 2);
  EXPECT_EQ(toggle41, 0);
  EXPECT_EQ(registered_window(WindowKind::about), nullptr);
  // The shell's hook, installed as the program starts, told the menu rules
  // of the next test that a table editor was open.
  EXPECT_EQ(menu_hooks().isTableEditorOpen(nullptr, 0), 0);
  EXPECT_EQ(newProjectCounter, 0);
  EXPECT_EQ(renamedUnsaved[2], 0);
  EXPECT_EQ(calculationRunning, 0);
}

// The names the code uses are the records' fields.
TEST(ProgramState, TheGlobalsAreTheRecordsFields) {
  EXPECT_EQ(&currentSlot, &modelState.currentSlot);
  EXPECT_EQ(&calcMode, &calcState.calcMode);
  EXPECT_EQ(&closeReason, &windowState.closeReason);
  EXPECT_EQ(&newProjectCounter, &shellState.newProjectCounter);
}

// A test that changes the state, and one after it that sees the state as the
// program starts: in one process the fixture resets between them.
TEST(ProgramState, ATestThatLeavesStateBehind) {
  currentSlot = 4;
  closeReason = closeVetoed;
  calcMode = 2;
  SUCCEED();
}

TEST(ProgramState, TheNextTestStartsFromTheProgramsState) {
  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(closeReason, closeIdle);
  EXPECT_EQ(calcMode, 0);
}

}  // namespace
