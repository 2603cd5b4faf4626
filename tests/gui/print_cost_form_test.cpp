// The production-cost item's printed form: no page without data, the rows
// of its grid up to the last period with a value, the lines an item without
// product leaves out, and the brick plant's costs on paper.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/win_print.h"
#include "print_results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/cost_windows.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr int slot = 1;
// Items with this class code show the construction periods in their grid, ahead of the production
// periods; the other class code used here, 0, shows production periods only.
constexpr int classCodeWithConstruction = 48;

// Builds the form directly, without a print run. A test calls make_project, then give_record on an
// item, then build, and reads the widgets from page until close_page.
class CostForm : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    // The form's texts are in the output language. Nothing here starts a print run before build is
    // called, so the language is loaded by hand once the slot has its project.
    load_output_language(1, slot);
  }
  void TearDown() override {
    // The page goes first, while the project and the language it was built from still exist. This
    // also closes a page left open by a failed ASSERT.
    close_page();
    unload_output_language(1, slot);
    project.reset();
    ResultsTest::TearDown();
  }
  // Two construction and six production periods.
  void make_project(int products) {
    // Entry 0 of a cost record is the leading one, entries 1 and 2 are the construction periods,
    // and production period n is entry 2 + n.
    project->setHorizon(2, 6);
    project->setProducts(products);
    ProjectData& d = slots[slot].data;
    for (int i = 0; i < products; ++i) d.products[static_cast<std::size_t>(i)].image.capacity = 500.0;
    samples::set_currencies(d, "Dinar", "DIN", "Euro", "EUR", 2.0);
    create_item_branch(kindIdentification, 0, slot);
    for (int kind : {kindCurrencies, kindInvestment, kindProductionCosts, kindSales}) create_item_branch(kind, 0, slot);
  }
  // Follows first children only. A branch without children is its own leaf, and a null branch
  // gives null.
  static InputItem* leaf_below(InputItem* branch) {
    InputItem* p = branch;
    while (p && p->firstChild) p = p->firstChild;
    return p;
  }
  // The item takes over the record. The returned pointer is taken before the move and only borrows
  // it, so it holds as long as the item keeps this record.
  static CostData* give_record(InputItem* leaf, int product) {
    auto block = std::make_unique<CostData>();
    init_cost_data(*block, product, slot);
    CostData* raw = block.get();
    samples::give(leaf, std::move(block));
    return raw;
  }
  int build(InputItem* item) {
    PrintPageRequest request;
    request.object = item;
    request.slot = slot;
    // Forgets the previous page without releasing it, so close_page has to come before a second
    // build in the same test.
    page = PrintPage{};
    return make_win_pcost_print_page(request, &page);
  }
  // May be called again at no cost: the release hook and the window pointer are cleared once used,
  // so TearDown can follow a test that has closed its page.
  void close_page() {
    if (page.release) page.release();
    page.release = nullptr;
    if (page.ownWindow && Vgm_WindowExists(page.ownWindow)) tear_down_window(page.ownWindow);
    page.ownWindow = nullptr;
    Vgm_ProcessEvents();
  }
  int top_of(const char* name) {
    VgmRect r;
    Vgm_GetRect(Vgm_ChildByName(page.document, name), &r);
    return r.y;
  }
  // The heading is not counted: it is row 0 of the cell texts, and the periods start at row 1.
  int grid_rows() { return Tkit_ListRowCount(Vgm_ChildByName(page.document, "CostLBox")); }

  std::unique_ptr<TemplateSlot> project;
  PrintPage page;
};

TEST_F(CostForm, AnItemWithoutDataPrintsNothing) {
  make_project(1);
  InputItem* leaf = leaf_below(slots[slot].data.products[0].costBranch);
  ASSERT_NE(leaf, nullptr);
  ASSERT_EQ(leaf->data, nullptr);
  EXPECT_EQ(build(leaf), 0);
}

// Without construction periods the rows are lastEntry - 2, with them lastEntry, and with the
// leading row lastEntry + 1. Entry 6 thus gives 4, 6 or 7 rows; a record of zeros still gives one.
struct RowCase {
  int lastEntry;  // the last entry with a value, -1 none
  int classCode;
  int stb;
  int rows;
};

// Each case checks the counting function and the grid of the built form, so the two cannot drift
// apart.
TEST_F(CostForm, TheGridEndsWithTheLastPeriodThatHasAValue) {
  make_project(1);
  InputItem* leaf = leaf_below(slots[slot].data.products[0].costBranch);
  CostData* record = give_record(leaf, 1);
  const RowCase cases[] = {
      {-1, 0, 0, 1},                         // all zero: one row
      {2 + 4, 0, 0, 4},                      // production period 4 of 6
      {2 + 6, 0, 0, 6},                      // the last one
      {2 + 4, classCodeWithConstruction, 0, 6},  // the construction periods come first
      {2 + 4, classCodeWithConstruction, 1, 7},  // and the leading row
  };
  for (const RowCase& c : cases) {
    // The cases share one record, so the previous case's value must go first; otherwise entry 8 of
    // the third case would still set the row count of the fourth.
    for (CostEntry& e : record->entries) e.extraQuantity = e.unitPrice = e.extraAmount = 0.0;
    if (c.lastEntry >= 0) record->entries[static_cast<std::size_t>(c.lastEntry)].extraAmount = 10.0;
    slots[slot].data.image.stbEnabled = static_cast<std::int16_t>(c.stb);
    EXPECT_EQ(cost_print_row_count(*record, c.classCode, slot), c.rows) << c.lastEntry << " " << c.classCode;
    // The counting function gets the class code as an argument, but the form is given only the
    // item and the slot, so the code must be on the item before build.
    leaf->classCode = static_cast<std::int16_t>(c.classCode);
    ASSERT_EQ(build(leaf), 1);
    EXPECT_EQ(grid_rows(), c.rows);
    close_page();
  }
}

TEST_F(CostForm, CellsShowTheEntriesAndNoSharesInTheConstructionPeriods) {
  make_project(1);
  InputItem* leaf = leaf_below(slots[slot].data.products[0].costBranch);
  CostData* record = give_record(leaf, 1);
  // All five values are set by hand, the amount to 4 × 2.5 = 10 and the shares to 100 % together;
  // the expected texts are these values with two decimals.
  CostEntry& first = record->entries[3];  // production period 1
  first.extraQuantity = 4.0;
  first.unitPrice = 2.5;
  first.extraAmount = 10.0;
  first.variablePercent = 40.0;
  first.fixedPercent = 60.0;
  // A production item: row 1 is production period 1.
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 0, 2, slot), "Quantity");
  // In both groups of calls the entry read is the row plus the third argument minus the second:
  // here 1 + 2 - 0 = 3, below 1 + 0 - 1 = 0 for row 1 and 4 + 0 - 1 = 3 for row 4.
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 1, 2, slot), "4.00");
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 1, 3, slot), "2.50");
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 1, 4, slot), "10.00");
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 1, 5, slot), "40.00");
  EXPECT_EQ(cost_print_cell_text(*record, 0, 2, 1, 6, slot), "60.00");
  // A construction item with the leading row: row 1 is entry 0, rows 2
  // and 3 the construction periods without shares.
  EXPECT_EQ(cost_print_cell_text(*record, 1, 0, 1, 1, slot), "Before the start");
  EXPECT_EQ(cost_print_cell_text(*record, 1, 0, 3, 5, slot), "---");
  EXPECT_EQ(cost_print_cell_text(*record, 1, 0, 4, 5, slot), "40.00");
  EXPECT_EQ(cost_print_cell_text(*record, 1, 0, 4, 2, slot), "4.00");
}

// Lines left out move everything below them up by 20 pixels each. The test measures the untouched
// layout first and compares the built forms with it.
TEST_F(CostForm, AnItemWithoutProductLeavesElevenLinesOut) {
  make_project(2);
  ProjectData& d = slots[slot].data;
  // Both switches are off before either form is built, since the expected line counts include the
  // cost centre's and the key's lines.
  d.image.costCentresEnabled = 0;
  d.image.allocationKeysEnabled = 0;
  // Where the layout puts the grid and the product line.
  VgmWidget* layout = Vgm_LoadWindow("win_pcost", "WinPrint");
  ASSERT_NE(layout, nullptr);
  VgmWidget* form = Vgm_ChildByName(layout, "PrintPanel");
  VgmRect grid, product;
  // The rectangles are copied out here because the layout window is gone before the first form is
  // built.
  Vgm_GetRect(Vgm_ChildByName(form, "CostLBox"), &grid);
  Vgm_GetRect(Vgm_ChildByName(form, "ProductTEd"), &product);
  tear_down_window(layout);
  Vgm_ProcessEvents();

  // The common costs hang in the input tree itself, not under a product's costBranch, and their
  // record gets -1 for the product.
  InputItem* common = find_item(treeInput, kindProductionCosts, ItemKey{1}, slot);
  ASSERT_NE(common, nullptr);
  InputItem* leaf = leaf_below(common);
  ASSERT_LE(leaf->level, 3);
  give_record(leaf, -1);
  ASSERT_EQ(build(leaf), 1);
  // The grid stands 220 pixels higher than in the layout.
  EXPECT_EQ(grid.y - top_of("CostLBox"), 11 * 20);
  EXPECT_EQ(Tkit_EditText(Vgm_ChildByName(page.document, "ProductTEd")), "All products");
  EXPECT_EQ(Tkit_EditText(Vgm_ChildByName(page.document, "QuantityTEd")), "");
  render_test_picture(page.ownWindow, "win_pcost_print_common");
  close_page();
  // A product's item prints its cost line; only the ancestors, the cost
  // centre and the key (never printed with a product) are left out.
  InputItem* own = leaf_below(d.products[0].costBranch);
  give_record(own, 1);
  ASSERT_EQ(build(own), 1);
  // Four lines are missing above the grid, 80 pixels, and two of them, 40 pixels, already above
  // the product line; the other two lie between the product line and the grid.
  EXPECT_EQ(grid.y - top_of("CostLBox"), 4 * 20);
  EXPECT_EQ(product.y - top_of("ProductTEd"), 2 * 20);
  // The 500 is the capacity make_project gives each product.
  EXPECT_EQ(Tkit_EditText(Vgm_ChildByName(page.document, "FormTEd")), "500.00 Per year at capacity");
  EXPECT_EQ(Tkit_EditText(Vgm_ChildByName(page.document, "ProductTEd")), "Product 1");
  render_test_picture(page.ownWindow, "win_pcost_print");
}

using CostFormOnPaper = PrintResultsTest;

// Unlike the tests above, this one goes the whole way from the print list through a run to the
// PDF.
TEST_F(CostFormOnPaper, TheBrickPlantsMaterialsPrintTheirCostLine) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::productionCost, productionCostWindow);
  InputItem* materials = samples::input(kindProductionCosts, {1, 1}, 0);
  ASSERT_NE(materials, nullptr);
  ASSERT_NE(materials->data, nullptr);
  add_print_list_entry(entryInputItem, materials, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  // The form prints as a picture of itself, on one page.
  EXPECT_EQ(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_pcost_printed"));
  // The registry outlasts the test body, so the window registered above is taken out again.
  clear_window_registry();
}

// The dairy's whey drinks are derived from milk and cheese: six columns.
TEST_F(CostFormOnPaper, TheDairysProductsPrintOnOnePage) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
  register_window(WindowKind::productList, productListWindow);
  InputItem* products = samples::input(kindProducts, {}, 0);
  ASSERT_NE(products, nullptr);
  // The empty key picks the product list's own item rather than one below it, so a single entry
  // prints all products.
  add_print_list_entry(entryInputItem, products, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_prod_printed"));
  clear_window_registry();
}

}  // namespace
