// The printed table of a table editor whose periods run onto further pages:
// every page labels its rows.
#include <gtest/gtest.h>

#include <string>
#include <set>

#include "table_editor_fixture.h"

namespace table_editor_tests {
namespace {

// The row labels stood in one column after the names and parameters, on
// the first page only: the periods on the pages after it printed in rows
// without a label.
TEST_F(EquityEditorTest, EveryPageOfThePrintedTableLabelsItsRows) {
  // "Paid in", "Paid back", "Yearly amount", "Yearly percentage": the
  // row labels of the period page (the report prints in the interface's
  // language here).
  std::set<std::string> labels;
  ASSERT_NO_FATAL_FAILURE(show_page(s, firstPeriodPage));
  VgmWidget* periods = grid(s, firstPeriodPage);
  for (int r = 1; r < Tkit_ListRowCount(periods); ++r) {
    const std::string label = user::cell(periods, 0, r);
    if (!label.empty()) labels.insert(label);
  }
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(run_print_list(w, 0), 1);
  EXPECT_TRUE(errors.empty());
  // The periods run onto a second page.
  ASSERT_GE(pdf_pages(), 2);
  for (int page = 1; page <= pdf_pages(); ++page) {
    const std::string text = pdf_text(page);
    for (const std::string& label : labels) {
      EXPECT_NE(text.find(label), std::string::npos) << "page " << page << " lacks " << label << ":\n" << text;
    }
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-equity-table-1"));
  EXPECT_TRUE(keep_page_picture(2, "printed-equity-table-2"));
}

}  // namespace
}  // namespace table_editor_tests
