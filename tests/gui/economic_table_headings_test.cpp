// The economic return and the employment table of the fish cannery, on the
// screen and on paper: every column is headed with what it holds, and the
// figures under the headings stand in the relations the headings name (a
// ratio is its two amounts divided, a total the sum of its parts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "results/results_window.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;
constexpr int economicReturn = 90;
constexpr int employment = 74;

class EconomicHeadingsTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_project("examples/fish_cannery.Q30", slot));
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
  }
  static ResultNode* node_showing(int table) {
    for (ResultNode* n : table_nodes(slot)) {
      if (n->periodTable == table || n->yearTable == table) return n;
    }
    return nullptr;
  }
  // The number a cell shows (0 when it shows none).
  static double shown(VgmWidget* grid, int column, int row) {
    double v = 0.0;
    user::shown_number(user::cell(grid, column, row), &v);
    return v;
  }
};

struct Table {
  int number;
  std::vector<std::string> headings;  // columns 1 on
};

TEST_F(EconomicHeadingsTest, EveryColumnIsHeadedWithWhatItHolds) {
  const Table tables[] = {
      {economicReturn,
       {"At market prices", "Conversion ratio", "At economic prices", "Foreign exchange (%)", "Conversion premium",
        "Economic value", "User items", "Economic total"}},
      {employment,
       {"Skilled jobs", "Other jobs", "All jobs", "Investment", "Skilled jobs\nper unit invested",
        "Other jobs\nper unit invested", "All jobs\nper unit invested", "Investment per unit\nof skilled labour costs",
        "Investment per unit\nof other labour costs", "Investment per unit\nof all labour costs"}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.number);
    ResultNode* node = node_showing(t.number);
    ASSERT_NE(node, nullptr);
    VgmWidget* window = open_win_res(node, slot);
    ASSERT_NE(window, nullptr);
    VgmWidget* grid = Vgm_ChildByName(window, "ScheduleLBox");
    ASSERT_EQ(Tkit_ListColumnCount(grid), static_cast<int>(t.headings.size()));
    EXPECT_EQ(user::cell(grid, 0, 0), "Local currency");
    for (std::size_t c = 0; c < t.headings.size(); ++c) {
      EXPECT_EQ(user::cell(grid, static_cast<int>(c) + 1, 0), t.headings[c]) << "column " << c + 1;
    }
    // The figures of every row that has them, read as the headings say.
    for (int r = 1; r <= Tkit_ListRowCount(grid); ++r) {
      const auto v = [&](int c) { return shown(grid, c, r); };
      // Each figure is shown rounded to 2 decimals.
      const double tolerance = 0.02;
      if (t.number == economicReturn) {
        if (v(1) == 0.0 || user::cell(grid, 2, r) == "---") continue;
        EXPECT_NEAR(v(2), v(3) / v(1), tolerance) << "row " << r;
        EXPECT_NEAR(v(6), v(3) + v(5), tolerance) << "row " << r;
        EXPECT_NEAR(v(8), v(6) + v(7), tolerance) << "row " << r;
      } else {
        EXPECT_NEAR(v(3), v(1) + v(2), tolerance) << "row " << r;
        if (v(4) == 0.0) continue;
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(v(4 + k), v(k) / v(4), tolerance) << "row " << r;
      }
    }
    keep_picture(window, "economic_headings_" + std::to_string(t.number));
    // On paper: the same headings.
    ASSERT_NE(add_print_list_entry(entryResultNode, node, 0, 0), nullptr);
    EXPECT_EQ(run_print_list(nullptr, 0), 1);
    std::string text;
    for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
    // A heading of two lines prints as two.
    for (const std::string& h : {t.headings.front(), t.headings.back()}) {
      for (const std::string& line : {h.substr(0, h.find('\n')), h.substr(h.find('\n') + 1)}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
      }
    }
    keep_page_picture(1, "economic_headings_printed_" + std::to_string(t.number));
    free_print_list(slot);
    user::leave(window);
  }
}

}  // namespace
