// Input items on paper: every registered form prints for the full example
// project (an item without data prints none), the brick plant's working
// capital and inflation print as listings, and the warnings list prints
// itself from its print button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print_results_fixture.h"
#include "results/calc_warnings_window.h"
#include "shell/window_table.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

using PrintInputPages = PrintResultsTest;

template <class Visit>
void each_item(InputItem* item, Visit visit) {
  for (; item; item = item->nextSibling) {
    visit(item);
    each_item(item->firstChild, visit);
  }
}

int occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// The full project's forms print in two runs, the items taken in turn, so
// that each keeps well inside a test's timeout on a busy machine.
constexpr int formRuns = 2;

class EveryRegisteredForm : public PrintInputPages, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRegisteredForm, PrintsForTheFullProject) {
  const int run = GetParam();
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  register_program_windows();
  std::vector<PrintListEntry*> withData, others;
  int place = 0;
  each_item(slots[0].data.inputRoot->firstChild, [&](InputItem* item) {
    const auto window = print_form_window(item, 0);
    if (!window || !print_form_builder(*window)) return;
    if (place++ % formRuns != run) return;
    // An item with a data block prints its form; one without may print a
    // form that needs none, or nothing, and the run goes on either way.
    (item->data ? withData : others).push_back(add_print_list_entry(entryInputItem, item, 0, 0));
  });
  ASSERT_GE(withData.size(), 4u);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  for (PrintListEntry* entry : withData) EXPECT_EQ(entry->status, 1) << "kind " << entry->nodeKind;
  for (PrintListEntry* entry : others) EXPECT_TRUE(entry->status == 1 || entry->status == 2) << entry->status;
  EXPECT_GE(pdf_pages(), static_cast<int>(withData.size()));
  if (run == 0) {
    EXPECT_TRUE(keep_page_picture(1, "form_identification_laid_out"));
  }
  clear_window_registry();
}

INSTANTIATE_TEST_SUITE_P(PrintInputPages, EveryRegisteredForm, ::testing::Range(0, formRuns));

TEST_F(PrintInputPages, TheBrickPlantsWorkingCapitalAndInflationPrintAsListings) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  InputItem* workingCapital = samples::input(kindWorkingCapital, {}, 0);
  InputItem* inflation = samples::input(kindInflation, {}, 0);
  ASSERT_NE(workingCapital, nullptr);
  ASSERT_NE(inflation, nullptr);
  add_print_list_entry(entryInputItem, workingCapital, 0, 0);
  add_print_list_entry(entryInputItem, inflation, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 2);
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  // The products' stock days with their turnover, and the project's four
  // fixed values: two of days, two percentages without a turnover (as the
  // window shows them).
  for (const char* row : {"30.00", "12.00", "15.00", "24.00", "45.00", "8.00", "10.00", "100.00"})
    EXPECT_NE(text.find(row), std::string::npos) << row;
  for (const char* turnover : {"36.00", "3.60"}) EXPECT_EQ(text.find(turnover), std::string::npos) << turnover;
  // Twelve years of the two currencies' rates.
  EXPECT_GE(occurrences(text, "4.00 %"), 12);
  EXPECT_GE(occurrences(text, "2.00 %"), 12);
  EXPECT_TRUE(keep_page_picture(1, "listing_working_capital"));
  EXPECT_TRUE(keep_page_picture(pdf_pages(), "listing_inflation"));
}

// The warnings list prints the warnings of the last calculation through
// its print button; OK ends it afterwards.
VgmWidget* warningsWindow = nullptr;
void press_print_then_ok(VgmWidget* window) {
  if (Vgm_ChildByName(window, "PrintBut") == nullptr) return;  // the progress box
  warningsWindow = window;
  user::click(Vgm_ChildByName(window, "PrintBut"));
  user::ok(window);
}

TEST_F(PrintInputPages, TheWarningsListPrintsItself) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_program_windows();
  slots[0].calcWarnings[1] = 1;
  slots[0].calcWarnings[4] = 1;
  Vgm_SetModalHook(press_print_then_ok);
  open_win_cal_win2(0, count_calc_warnings(0));
  Vgm_SetModalHook(nullptr);
  EXPECT_NE(warningsWindow, nullptr);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(pdf_pages(), 1);
  const std::string text = pdf_text(1);
  EXPECT_NE(text.find(text_by_number(1261, 0)), std::string::npos);
  EXPECT_NE(text.find(text_by_number(1264, 0)), std::string::npos);
  EXPECT_EQ(text.find(text_by_number(1262, 0)), std::string::npos);
  EXPECT_TRUE(keep_page_picture(1, "listing_warnings"));
  slots[0].calcWarnings = {};
}

}  // namespace
