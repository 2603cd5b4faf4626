// The two yearly tables of the tax group as the user works with them: a
// block of zeros removed on store, a zero row stored without array, a
// renamed allowances item keeping the results while the adjustments window
// clears them, the adjustments' link button by the project's settings, and
// the printed forms of the dairy's allowances and adjustments.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"

namespace {

constexpr int slot = 1;
// The length of the horizon the fixture sets: the grid's rows 1 to 5 are the years, and a stored
// row has five amounts.
constexpr int productionYears = 5;

// Sets up a project of five production years and drives one window at a time. open() must come
// first: it sets item, window and grid, which type(), ok() and stored() then work on. These three
// are plain pointers that own nothing; the items belong to the project and the window to the
// toolkit.
class YearPairWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    MessageBoxHooks boxes{};
    // Both hooks answer 3 at once, the No that TearDown counts on, so no question waits for a
    // user.
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    // Without these entries open_window would find no module for the two kinds, and open() would
    // fail on its result.
    register_window(WindowKind::taxAllowances, taxAllowancesWindow);
    register_window(WindowKind::depreciationAdditions, depreciationAdditionsWindow);
    project->setHorizon(1, productionYears);
    samples::set_currencies(slots[slot].data, "Local currency", "LC", "Euro", "EUR", 4.0);
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies, kindInvestment})
      create_item_branch(kind, 0, slot);
  }
  // The pointer stays set after OK has closed the window, so its existence is asked for before
  // leaving it. The window goes before the project, whose item it was opened on, and the base
  // class comes last.
  void TearDown() override {
    // What was typed and not taken by OK is dropped: the boxes answer No.
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  // Gives an item a block as if the user had stored it. The rows are set after init_allo_data, so
  // that its defaults do not replace them; an empty vector stands for a row of zeros. The state 0
  // is the one an item has after a store with amounts, against 1 once its block is removed.
  void give_block(InputItem* item, std::vector<double> first, std::vector<double> second) {
    auto block = std::make_unique<YearPairData>();
    init_allo_data(*block, slot);
    block->firstRow = std::move(first);
    block->secondRow = std::move(second);
    item->data = std::move(block);
    item->dataState = 0;
  }
  // Takes the widget from item->window, where the opener left it. A test may call this again for
  // another item once the earlier window is closed; the helpers then follow the new one.
  void open(WindowKind kind, InputItem* of) {
    item = of;
    ASSERT_EQ(open_window(kind, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    grid = Vgm_ChildByName(window, "YearLBox");
  }
  // The block selected (a click on its first cell, Shift and a click on its
  // last), the text typed over it and Return.
  void type(int c0, int r0, int c1, int r1, const std::string& text) {
    user::select_cells(grid, c0, r0, c1, r1);
    user::type(text);
    user::press(keys::Return);
  }
  // The events still waiting are handled before the test looks at the item.
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
  }
  // Null both when the item has no data and when its data is of another type.
  YearPairData* stored() { return dynamic_cast<YearPairData*>(item->data.get()); }
  InputItem* allowances() { return samples::input(kindTaxes, {2}, slot); }
  InputItem* adjustments() { return samples::input(kindTaxes, {3}, slot); }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
};

TEST_F(YearPairWindowTest, ZerosEverywhereRemoveTheBlock) {
  ASSERT_NE(allowances(), nullptr);
  give_block(allowances(), {100, 0, 0, 0, 0}, {});
  open(WindowKind::taxAllowances, allowances());
  // Columns 1 and 2 are the block's two rows, and grid rows 1 to 5 are the years. The zeros cover
  // the whole block, the 100 of year 1 included, so nothing is left to store.
  type(1, 1, 2, productionYears, "0");
  ok();
  EXPECT_EQ(stored(), nullptr);
  EXPECT_EQ(item->dataState, 1);
  PrintPageRequest request;
  request.object = item;
  request.slot = slot;
  PrintPage page;
  // An item without a block gives no page, which the form reports as 0.
  EXPECT_EQ(make_win_allo_print_page(request, &page), 0);
}

TEST_F(YearPairWindowTest, AZeroRowIsStoredWithoutArrayAndNegativesAreTaken) {
  open(WindowKind::depreciationAdditions, adjustments());
  // Fills column 2 for years 1 to 4 only. Year 5 keeps its 0 at the end of the second row, and the
  // untouched column 1 is all zeros, so the first row is stored as an empty vector.
  type(2, 1, 2, 4, "-250");
  render_test_picture(window, "win_dadj_amounts");
  ok();
  ASSERT_NE(stored(), nullptr);
  EXPECT_TRUE(stored()->firstRow.empty());
  EXPECT_EQ(stored()->secondRow, (std::vector<double>{-250, -250, -250, -250, 0}));
  EXPECT_EQ(item->dataState, 0);
}

TEST_F(YearPairWindowTest, ARenameKeepsResultsInTheAllowancesOnly) {
  InputItem* own = samples::add_user_item(kindTaxes, {2}, "Research allowance", slot);
  ASSERT_NE(own, nullptr);
  give_block(own, {10, 10, 10, 10, 10}, {});
  // Set right before the window opens, so that adding the item and giving it a block cannot decide
  // the outcome; what the flag holds after OK is the window's doing.
  slots[slot].resultsValid = 1;
  open(WindowKind::taxAllowances, own);
  user::enter(Vgm_ChildByName(window, "NameTEd"), "Export allowance");
  ok();
  // The item holds only a number into a list of names, so the new name is looked up through that
  // number.
  EXPECT_EQ(std::string(item_name(own->nameNumber, own->listKind, 0, slot)), "Export allowance");
  EXPECT_EQ(slots[slot].resultsValid, 1);

  InputItem* adjustment = samples::add_user_item(kindTaxes, {3}, "Plant", slot);
  ASSERT_NE(adjustment, nullptr);
  give_block(adjustment, {5, 5, 5, 5, 5}, {});
  // Set again, because the second half expects the opposite: the same kind of rename, with the
  // amounts untouched, must clear the flag here.
  slots[slot].resultsValid = 1;
  open(WindowKind::depreciationAdditions, adjustment);
  user::enter(Vgm_ChildByName(window, "NameTEd"), "Kiln");
  ok();
  EXPECT_EQ(std::string(item_name(adjustment->nameNumber, adjustment->listKind, 0, slot)), "Kiln");
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

TEST_F(YearPairWindowTest, TheLinkButtonFollowsTheProjectsSettings) {
  project->setProducts(1);
  // These two settings stay the same through the test; only the number of products changes, from 1
  // with the button disabled to 2 with it enabled.
  slots[slot].data.image.costCentresEnabled = 0;
  slots[slot].data.image.allocationKeysEnabled = 1;
  open(WindowKind::depreciationAdditions, adjustments());
  EXPECT_FALSE(Vgm_IsEnabled(Vgm_ChildByName(window, "LinkBut")));
  render_test_picture(window, "win_dadj_one_product");
  {
    // Collects the boxes shown during this one leave. Nothing was typed, so the window must close
    // without asking, which also frees the item for the second opening.
    user::Messages messages;
    EXPECT_TRUE(user::leave(window));
    EXPECT_TRUE(messages.shown.empty()) << "the window was not changed";
  }
  project->setProducts(2);
  open(WindowKind::depreciationAdditions, adjustments());
  EXPECT_TRUE(Vgm_IsEnabled(Vgm_ChildByName(window, "LinkBut")));
}

using PrintYearPairForms = PrintResultsTest;

TEST_F(PrintYearPairForms, TheDairysAllowancesAndAdjustmentsPrint) {
  // The macro ends this test if an assertion inside load_project fails; without it the test would
  // go on without a project.
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
  register_window(WindowKind::taxAllowances, taxAllowancesWindow);
  register_window(WindowKind::depreciationAdditions, depreciationAdditionsWindow);
  // This test takes the way through the print list, one entry for each table, while the two tests
  // below call the page builders directly.
  add_print_list_entry(entryInputItem, samples::input(kindTaxes, {2}, 0), 0, 0);
  add_print_list_entry(entryInputItem, samples::input(kindTaxes, {3}, 0), 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  // One page for each of the two entries, in the order they were added: the allowances first, then
  // the adjustments.
  EXPECT_EQ(pdf_pages(), 2);
  EXPECT_TRUE(keep_page_picture(1, "win_allo_printed"));
  EXPECT_TRUE(keep_page_picture(2, "win_dadj_printed"));
  clear_window_registry();
}

// The form's first child is its title: the item's name without a label,
// with the fields in the rows under it (the name used to stand in the
// title's place behind a label, the title left empty).
TEST_F(PrintYearPairForms, TheItemsNameIsTheTitle) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
  struct Case {
    int (*build)(const PrintPageRequest&, PrintPage*);
    int key;
  };
  // The key picks the item under the taxes branch that belongs to the builder: 2 for the
  // allowances, 3 for the adjustments.
  for (const Case& c : {Case{make_win_allo_print_page, 2}, Case{make_win_dadj_print_page, 3}}) {
    SCOPED_TRACE(c.key);
    InputItem* item = samples::input(kindTaxes, {c.key}, 0);
    PrintPageRequest request;
    request.object = item;
    request.slot = 0;
    PrintPage page;
    ASSERT_EQ(c.build(request, &page), 1);
    VgmWidget* title = Vgm_Child(page.document, 0);
    EXPECT_EQ(std::string(Tkit_EditLabel(title)), "");
    EXPECT_EQ(std::string(Tkit_EditText(title)), item_name(item->nameNumber, item->listKind, 1, 0));
    VgmRect currency;
    Vgm_GetRect(Vgm_ChildByName(page.document, "CurrencyTEd"), &currency);
    EXPECT_GE(currency.y, 55);
    // The release hook is optional, so it is tested before the call. The title and the rectangle
    // are read before this point, because the page's widgets are not to be used once it is
    // released and torn down.
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
    Vgm_ProcessEvents();
  }
}

TEST_F(PrintYearPairForms, TheYearsRunToTheLastNonZeroAmount) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
  InputItem* item = samples::input(kindTaxes, {2}, 0);
  auto* block = dynamic_cast<YearPairData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  // Works on the item's own data, not a copy, so the page builder sees the change.
  std::fill(block->firstRow.begin(), block->firstRow.end(), 0.0);
  // Index 3 is year 4, as the years count from 1; the row must have at least four entries. With
  // every other amount of this row at zero, the form is expected to stop after 4 rows and leave
  // out the later years.
  block->firstRow[3] = 700.0;  // year 4
  PrintPageRequest request;
  request.object = item;
  request.slot = 0;
  PrintPage page;
  ASSERT_EQ(make_win_allo_print_page(request, &page), 1);
  EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(page.document, "YearLBox")), 4);
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  Vgm_ProcessEvents();
}

}  // namespace
