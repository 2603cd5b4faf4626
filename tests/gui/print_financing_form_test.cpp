// The equity and subsidy forms on paper: the brick plant's founder and the
// dairy's subsidies print their committed values on one page.
#include <gtest/gtest.h>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/tree/input_item.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/finance/finance_windows.h"

namespace {

using PrintFinancingForm = PrintResultsTest;

TEST_F(PrintFinancingForm, TheBrickPlantsFounderPrintsHisContributions) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::equity, equityWindow);
  InputItem* founder = samples::input(kindFinancing, {1, 21, 21}, 0);
  ASSERT_NE(founder, nullptr);
  ASSERT_NE(founder->data, nullptr);
  add_print_list_entry(entryInputItem, founder, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_equ_printed"));
  // The foreign part of the returns is labelled as the window labels it
  // (the form said "Rate"); the page is a picture in the PDF, so its label
  // is read on the form, in the report language as a print run reads it.
  load_output_language(1, 0);
  PrintPageRequest request;
  request.object = founder;
  PrintPage page;
  const int built = make_win_equ_print_page(request, &page);
  VgmWidget* rate = built ? Vgm_ChildByName(page.document, "RateTEd") : nullptr;
  EXPECT_NE(rate, nullptr);
  if (rate) {
    EXPECT_EQ(Tkit_EditLabel(rate), "Foreign part of the returns (%):");
  }
  if (page.release) page.release();
  if (built) tear_down_window(page.ownWindow);
  unload_output_language(1, 0);
  clear_window_registry();
}

TEST_F(PrintFinancingForm, TheFishCannerysPartnersPrintAsAList) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/fish_cannery.Q30", 0));
  register_window(WindowKind::partners, partnersWindow);
  InputItem* partners = samples::input(kindPartners, {}, 0);
  ASSERT_NE(partners, nullptr);
  add_print_list_entry(entryInputItem, partners, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_jv_printed"));
  clear_window_registry();
}

TEST_F(PrintFinancingForm, AnItemWithoutDataPrintsNothing) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::subsidies, subsidiesWindow);
  InputItem* subsidy = samples::input(kindFinancing, {1, 22}, 0);
  ASSERT_NE(subsidy, nullptr);
  ASSERT_EQ(subsidy->data, nullptr);
  PrintPageRequest request;
  request.object = subsidy;
  request.slot = 0;
  PrintPage page;
  EXPECT_EQ(make_win_subs_print_page(request, &page), 0);
  clear_window_registry();
}

// A printed grid is drawn whole: neither scroll bar may cover its rows, not
// even once the page's width has narrowed it (the allowances' grid kept the
// bars it had at the layout's first size; the founder's grid, five columns
// wide, is narrowed to the page).
TEST_F(PrintFinancingForm, PrintedGridsShowNoScrollBars) {
  struct Case {
    const char* sample;
    InputItem* (*item)(int slot);
    int (*build)(const PrintPageRequest&, PrintPage*);
    const char* grid;
    int narrowBy;
  };
  const Case cases[] = {
      {"examples/dairy.Q30", [](int s) { return samples::input(kindTaxes, {2}, s); }, make_win_allo_print_page,
       "YearLBox", 0},
      {"examples/brick_plant.Q30", [](int s) { return samples::input(kindFinancing, {1, 21, 21}, s); },
       make_win_equ_print_page, "EquLBox", 40},
  };
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    ASSERT_NO_FATAL_FAILURE(load_project(c.sample, slot));
    PrintPageRequest request;
    request.object = c.item(slot);
    request.slot = slot++;
    PrintPage page;
    ASSERT_EQ(c.build(request, &page), 1);
    VgmWidget* grid = Vgm_ChildByName(page.document, c.grid);
    ASSERT_NE(grid, nullptr);
    VgmRect r;
    Vgm_GetRect(grid, &r);
    Vgm_MoveWidget(grid, r.x, r.y, r.width - c.narrowBy, r.height);
    Vgm_ProcessEvents();
    EXPECT_EQ(Tkit_ListScrollBarsVisible(grid), 0);
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
    Vgm_ProcessEvents();
  }
}

}  // namespace
