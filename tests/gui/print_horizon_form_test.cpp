// The planning horizon's printed form on paper: the brick plant's horizon
// item on the print list prints on one page.
#include <gtest/gtest.h>

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"

namespace {

using PrintHorizonForm = PrintResultsTest;

TEST_F(PrintHorizonForm, TheBrickPlantsHorizonPrintsItsSettingsAndShortenedPeriods) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::planningHorizon, planningHorizonWindow);
  InputItem* horizon = samples::input(kindHorizon, {}, 0);
  ASSERT_NE(horizon, nullptr);
  add_print_list_entry(entryInputItem, horizon, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  // The form prints as a picture of itself: one page, kept to look at.
  EXPECT_EQ(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_phor_printed"));
  clear_window_registry();
}

}  // namespace
