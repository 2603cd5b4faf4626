// The standard OK and Cancel of the program's windows: the framework takes
// a window's children named OkBut and CancelBut unless its recipe says
// otherwise. The windows without one are named here, so that no window
// starts or stops treating a button of its layout as OK or Cancel
// unnoticed (a view whose own OK only closes it would store; a Cancel that
// stops a calculation would ask about changes).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "shell/window_table.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

class StandardButtons : public FrameworkTest {
 protected:
  void TearDown() override {
    clear_window_registry();
    FrameworkTest::TearDown();
  }
};

using enum WindowKind;

// The table editors' frame handles its OK and Cancel itself.
const std::set<WindowKind> tableEditors = {costCentreEditor, investmentEditor, productionCostEditor, salesEditor,
                                           equityEditor,     loanEditor,       economicItemEditor};

// Windows with no standard OK: none in the layout, or the module's own
// (the template chooser opens the template, the chart defaults keep the
// dialog open on a failed write, the user item's view only closes).
const std::set<WindowKind> withoutOk = {calculation, chartDefaults, printProgress, templateChooser,
                                        economicOverview, economicUserItemView, salesView};

// Windows with no standard Cancel: those with only an OK, and those whose
// Cancel is their own (the calculation stops, the printing stops) or hidden.
const std::set<WindowKind> withoutCancel = {calculation,   printProgress,     economicOverview, economicUserItemView,
                                            salesView,     about,             warnings,         comparison,
                                            singleNotice,  linkedLoans,       remarks,          investmentView,
                                            horizonChanges, productionCostView};

TEST_F(StandardButtons, EveryWindowOfTheTableHasTheLayoutsButtonsButWhereItsModuleHandlesThem) {
  register_program_windows();
  constexpr int lastKind = 200;
  int windows = 0;
  for (int k = 0; k <= lastKind; ++k) {
    const auto kind = static_cast<WindowKind>(k);
    const WindowModule* module = registered_window(kind);
    if (!module || !module->recipe) continue;
    const WindowRecipe& recipe = *module->recipe;
    const std::string what = std::string(recipe.module) + " " + recipe.window + " (kind " + std::to_string(k) + ")";
    VgmWidget* window = Vgm_LoadWindow(recipe.module, recipe.window);
    ASSERT_NE(window, nullptr) << what;
    const bool editor = tableEditors.count(kind) > 0;
    EXPECT_EQ(recipe_ok_button(window, recipe) != nullptr, !editor && !withoutOk.count(kind)) << what;
    EXPECT_EQ(recipe_cancel_button(window, recipe) != nullptr, !editor && !withoutCancel.count(kind)) << what;
    // A table editor's frame has both buttons, its own.
    if (editor) {
      EXPECT_NE(Vgm_ChildByName(window, "OkBut"), nullptr) << what;
      EXPECT_NE(Vgm_ChildByName(window, "CancelBut"), nullptr) << what;
    }
    tear_down_window(window);
    ++windows;
  }
  // Every window of the table but the results window (its module opens it
  // on a recipe of its own making).
  constexpr int windowsWithRecipe = 78;
  EXPECT_EQ(windows, windowsWithRecipe);
}

}  // namespace
