// The printed form of a sales item: no page without data, the grids up to
// the last period with a value, the ancestor and product lines closed up,
// and the brick plant's programme on paper.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <cstdio>
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/form_layout.h"
#include "print/print_forms.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/win_print.h"
#include "print_results_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/invest_windows.h"

namespace {

constexpr int slot = 1;

// Ten production years after one construction year.
class SalesPrint : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
    project->setHorizon(1, 10);
    item = samples::input(kindSales, {1}, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(slots[slot].data.productionPeriods(), 10);
    // The form prints in the report language: here the interface's.
    savedOutput = outputStrings;
    outputStrings = interfaceStrings;
  }
  void TearDown() override {
    outputStrings = savedOutput;
    project.reset();
    SettingsDialogTest::TearDown();
  }
  // A block of zeros with the amounts of the given periods.
  void give(InputItem* to, std::initializer_list<int> periods) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, 1, slot);
    for (SalesEntry& e : block->entries) e = SalesEntry{};
    for (int p : periods) block->entries[static_cast<std::size_t>(p) - 1].amount = 10.0 * p;
    samples::give(to, std::move(block));
  }
  bool build(InputItem* of, PrintPage& page) {
    PrintPageRequest request;
    request.pageKind = pageForm;
    request.object = of;
    request.slot = slot;
    return make_win_sales_print_page(request, &page) == 1;
  }
  static int rows(const PrintPage& page, const char* grid) {
    return Tkit_ListRowCount(Vgm_ChildByName(page.document, grid));
  }
  static int top(const PrintPage& page, const char* name) {
    VgmRect r;
    Vgm_GetRect(Vgm_ChildByName(page.document, name), &r);
    return r.y;
  }
  static void done(PrintPage& page) {
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
  }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  ResHandle* savedOutput = nullptr;
};

TEST_F(SalesPrint, NoPageWithoutData) {
  item->data.reset();
  PrintPage page;
  EXPECT_FALSE(build(item, page));
}

TEST_F(SalesPrint, TheGridsEndAtTheirLastValue) {
  give(item, {2, 4});
  PrintPage page;
  ASSERT_TRUE(build(item, page));
  EXPECT_EQ(rows(page, "SalesLBox"), 4);
  EXPECT_EQ(rows(page, "RevenueLBox"), 1) << "no further revenue: one row";
  keep_picture(page.ownWindow, "win_sales_print");
  done(page);

  give(item, {});
  ASSERT_TRUE(build(item, page));
  EXPECT_EQ(rows(page, "SalesLBox"), 1);
  done(page);
}

// The product's own item prints neither ancestors nor a product line; a
// sub-item two levels below prints its parent and the product right under it.
TEST_F(SalesPrint, AncestorAndProductLinesCloseUp) {
  give(item, {1});
  PrintPage page;
  ASSERT_TRUE(build(item, page));
  EXPECT_EQ(top(page, "CurrencyTEd"), 135 - 60);
  EXPECT_EQ(top(page, "AmountsStatic"), 200 - 60);
  done(page);

  InputItem* child = samples::add_user_item(kindSales, {1, 21}, "Export", slot);
  ASSERT_NE(child, nullptr);
  InputItem* grandChild = samples::add_user_item(kindSales, {1, 21, 21}, "Export north", slot);
  ASSERT_NE(grandChild, nullptr);
  ASSERT_EQ(grandChild->level, 4);
  give(grandChild, {1});
  ASSERT_TRUE(build(grandChild, page));
  EXPECT_EQ(top(page, "Parent1TEd"), 75);
  EXPECT_EQ(top(page, "ProductTEd"), 95);
  EXPECT_EQ(top(page, "CurrencyTEd"), 135 - 20);
  keep_picture(page.ownWindow, "win_sales_print_sub_item");
  done(page);
}

// The printed form puts a field on line (y - 55) / 20 of its design,
// truncated: fields designed at 50 and 70 shared a line and printed over
// each other ("Product:" over "Currency:"). Every labelled field of these
// forms has a line of its own.
TEST_F(SalesPrint, EveryFieldOfTheFormsHasALineOfItsOwn) {
  const struct {
    const char* module;
    const char* window;
  } forms[] = {{"win_sales", "WinPrint"}, {"win_cdm", "WinPrint2"}, {"win_pcost", "WinPrint"},
               {"win_inv", "WinPrint"},   {"win_pid", "WinPrint"},  {"win_disc", "WinPrint"},
               {"win_phor", "WinPrint"}};
  for (const auto& f : forms) {
    VgmWidget* window = Vgm_LoadWindow(f.module, f.window);
    ASSERT_NE(window, nullptr) << f.module;
    VgmWidget* panel = Vgm_Child(window, 0);
    std::map<int, std::string> lines;
    for (int i = 1; i < Vgm_ChildCount(panel); ++i) {
      VgmWidget* child = Vgm_Child(panel, i);
      VgmRect r;
      Vgm_GetRect(child, &r);
      if (Vgm_WidgetClass(child) != VgmClass_Edit || r.x >= formValueColumnX) continue;
      const int line = (r.y - formFirstRowY) / designUnitsPerLine;
      const std::string name = Vgm_WidgetName(child);
      EXPECT_TRUE(lines.emplace(line, name).second) << f.module << ": " << name << " on the line of " << lines[line];
    }
    tear_down_window(window);
  }
}

using SalesPaper = PrintResultsTest;

TEST_F(SalesPaper, TheBrickPlantsSalesPrintTheirQuantitiesAndPrices) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::sales, salesWindow);
  InputItem* bricks = samples::input(kindSales, {1}, 0);
  ASSERT_NE(bricks, nullptr);
  ASSERT_NE(bricks->data, nullptr);
  add_print_list_entry(entryInputItem, bricks, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  // A form prints as a picture of its page (nothing to read back); the
  // programme's twenty years run over more than one.
  EXPECT_GE(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_sales_printed"));
  clear_window_registry();
}

}  // namespace
