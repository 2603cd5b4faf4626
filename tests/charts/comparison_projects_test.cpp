// The projects a chart is drawn across, without the dialog's window: the
// calendar span of the chosen projects, whether one calendar range can hold
// them all, the projects' own ranges and the common lists, and what OK
// stores in the comparison matrix.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/comparison_matrix.h"
#include "model/dates/date_text.h"
#include "model/text/languages.h"
#include "model/tree/result_tree.h"
#include "results/comparison_projects_state.h"
#include "support/slot_fixture.h"
#include "support/template_slot.h"

namespace {

struct Project {
  int constructionYears, productionYears, firstYear;
  bool selected;
};

struct SpanCase {
  const char* name;
  std::vector<Project> projects;  // slot 0 is the current project
  int firstYear, lastYear;
  int possible;
};

class ComparisonSpanTest : public SlotFixture, public ::testing::WithParamInterface<SpanCase> {
 protected:
  ComparisonProjectsState state_for(const std::vector<Project>& projects, int kind) {
    ComparisonProjectsState s;
    std::memset(static_cast<void*>(&g_), 0, sizeof g_);
    g_.rangeColumnKind = static_cast<std::int16_t>(kind);
    s.definition = &g_;
    s.kind = kind;
    for (int k = 0; k < static_cast<int>(projects.size()); ++k) {
      const Project& p = projects[static_cast<std::size_t>(k)];
      set_yearly_horizon(k, p.constructionYears, p.productionYears, p.firstYear);
      ComparisonProjectRow row;
      row.slot = k;
      row.rowNumber = k + 1;
      row.selected = p.selected ? 1 : 0;
      s.rows.push_back(row);
    }
    s.rowCount = static_cast<int>(s.rows.size());
    return s;
  }
  GraphDefinition g_;
};

TEST_P(ComparisonSpanTest, SpanAndWhetherOneCalendarRangeHoldsThemAll) {
  const SpanCase& c = GetParam();
  ComparisonProjectsState s = state_for(c.projects, 0);
  common_year_span(s);
  EXPECT_EQ(s.firstYear, c.firstYear);
  EXPECT_EQ(s.lastYear, c.lastYear);
  EXPECT_EQ(common_range_possible(s), c.possible);
  s.commonMode = 1;
  EXPECT_EQ(common_range_list(s).size(), static_cast<std::size_t>(c.lastYear - c.firstYear + 1));
  // A percentage range is the same list for every project.
  s.kind = 8;
  EXPECT_EQ(common_range_possible(s), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Horizons, ComparisonSpanTest,
    ::testing::Values(
        SpanCase{"Alone", {{1, 5, 2004, true}}, 2004, 2009, 1},
        SpanCase{"Overlapping", {{1, 5, 2004, true}, {1, 5, 2006, true}}, 2004, 2011, 1},
        SpanCase{"LaterCurrentProject", {{1, 5, 2006, true}, {1, 5, 2004, true}}, 2004, 2011, 1},
        SpanCase{"OneAfterTheOther", {{1, 5, 2004, true}, {1, 5, 2010, true}}, 2004, 2015, 0},
        // The third joins first and widens the span so that the second joins.
        SpanCase{"JoinedThroughAThird", {{1, 5, 2004, true}, {1, 5, 2012, true}, {1, 5, 2008, true}}, 2004, 2017, 1},
        SpanCase{"ApartButNotChosen", {{1, 5, 2004, true}, {1, 5, 2030, false}}, 2004, 2009, 1},
        SpanCase{"ApartAndChosen", {{1, 5, 2004, true}, {1, 5, 2030, true}}, 2004, 2035, 0},
        SpanCase{"Inside", {{2, 10, 2000, true}, {1, 2, 2004, true}}, 2000, 2011, 1}),
    [](const ::testing::TestParamInfo<SpanCase>& param_info) { return std::string(param_info.param.name); });

// Production years count from the production start.
TEST_F(ComparisonSpanTest, ProductionYearsStartTheSpanLater) {
  ComparisonProjectsState s = state_for({{2, 5, 2004, true}, {1, 5, 2005, true}}, 4);
  common_year_span(s);
  EXPECT_EQ(s.firstYear, 2006);
  EXPECT_EQ(s.lastYear, 2010);
}

std::string month_year(int day, int month, int year) {
  std::string s;
  format_month_year(PackedDate::make(day, month, year), s);
  return s;
}

// Two projects from 2004 and 2006 in the results of the template, one with
// the leading column.
class ComparisonProjectsTest : public ::testing::Test {
 protected:
  struct Horizon : SlotFixture {
    static void set(int s, int year) { set_yearly_horizon(s, 1, 5, year); }
  };
  void SetUp() override {
    ASSERT_TRUE(a_.loaded() && b_.loaded());
    ASSERT_EQ(load_interface_language(1, 1), 1);
    for (int s : {0, 1}) {
      slots[s].data.image.productCount = 1;
      Horizon::set(s, s == 0 ? 2004 : 2006);
      ASSERT_EQ(build_result_tree(20, 0, s), 1);
      slots[s].resultsValid = 1;
      compareSelected[s] = 0;
    }
    compareMatrix.reset();
    node_ = find_result_node(resultTreeResults, 21, ResultKey({5}), 0);
    ASSERT_NE(node_, nullptr);
    g_ = &load_cached_graph(node_, 2)->definition;
    ASSERT_EQ(g_->rangeColumnKind, 0);
  }
  void TearDown() override {
    for (int s : {0, 1}) {
      compareSelected[s] = 0;
      slots[s].resultsValid = 0;
    }
    compareMatrix.reset();
    unload_interface_language();
  }
  TemplateSlot a_{0};
  TemplateSlot b_{1};
  ResultNode* node_ = nullptr;
  GraphDefinition* g_ = nullptr;
};

TEST_F(ComparisonProjectsTest, OpensWithEveryProjectsWholeYearsAndTheCommonCalendarYears) {
  slots[1].data.image.stbEnabled = 1;
  g_->leadColumn = 1;
  ComparisonProjectsState s = open_comparison_projects(node_, 0);
  ASSERT_EQ(s.rowCount, 2);
  EXPECT_EQ(s.rows[0].selected, 1);
  EXPECT_EQ(s.rows[1].selected, 0);
  EXPECT_EQ(s.rows[0].from, 0);
  EXPECT_EQ(s.rows[0].to, 5);
  EXPECT_EQ(s.rows[0].fromText, month_year(1, 1, 2004));
  EXPECT_EQ(s.rows[0].toText, month_year(31, 12, 2009));
  // The leading column comes first in the second project's lists.
  EXPECT_EQ(s.rows[1].to, 6);
  EXPECT_EQ(s.rows[1].fromText, "Opening balance");
  EXPECT_EQ(s.rows[1].toText, month_year(31, 12, 2011));
  const std::vector<std::string> ends = row_range_list(s, s.rows[1], true);
  ASSERT_EQ(ends.size(), 7u);
  EXPECT_EQ(ends[1], month_year(31, 12, 2006));
  EXPECT_EQ(row_range_list(s, s.rows[1], false)[2], month_year(1, 1, 2007));
  // Only the current project is chosen: its calendar years.
  EXPECT_EQ(s.commonMode, 1);
  EXPECT_EQ(s.firstYear, 2004);
  EXPECT_EQ(s.lastYear, 2009);
  EXPECT_EQ(s.commonTo, 5);
  // Choosing the second widens the span by its years and its leading year.
  EXPECT_EQ(toggle_comparison_row(s, 0, 0), 0) << "the current project stays chosen";
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(toggle_comparison_row(s, 1, 0), 1);
  EXPECT_EQ(s.changed, 1);
  EXPECT_EQ(s.firstYear, 2004);
  EXPECT_EQ(s.lastYear, 2011);
  EXPECT_EQ(s.commonFrom, 0);
  EXPECT_EQ(s.commonTo, 7);
  const std::vector<std::string> years = common_range_list(s);
  EXPECT_EQ(years.front(), "2004");
  EXPECT_EQ(years.back(), "2011");
  // Own ranges: relative years, led by the leading column.
  choose_common_mode(s, 0);
  const std::vector<std::string> relative = common_range_list(s);
  ASSERT_EQ(relative.size(), 7u);
  EXPECT_EQ(relative[0], "Opening balance");
  EXPECT_EQ(relative[1], "Year 1");
  EXPECT_EQ(relative[6], "Year 6");
  EXPECT_EQ(s.commonTo, 6);
}

TEST_F(ComparisonProjectsTest, OkStoresTheChoiceAndEveryRowsRangeInTheMatrix) {
  ComparisonProjectsState s = open_comparison_projects(node_, 0);
  toggle_comparison_row(s, 1, 0);
  choose_common_mode(s, 0);
  choose_common_range(s, 1, 4);
  choose_row_range(s, 0, 1, 3);
  EXPECT_EQ(s.rows[0].fromText, month_year(1, 1, 2005));
  EXPECT_EQ(s.rows[0].toText, month_year(31, 12, 2007));
  store_comparison_projects(s);
  EXPECT_EQ(compareSelected[1], 1);
  ASSERT_TRUE(compareMatrix);
  const ComparisonEntry& e = (*compareMatrix)[static_cast<std::size_t>(s.entry)];
  EXPECT_EQ(e.valid, 1);
  EXPECT_EQ(e.calendarAligned, 0);
  EXPECT_DOUBLE_EQ(e.firstColumn, 1.0);
  EXPECT_DOUBLE_EQ(e.lastColumn, 4.0);
  EXPECT_EQ(e.cells[0].valid, 1);
  EXPECT_DOUBLE_EQ(e.cells[0].firstColumn, 1.0);
  EXPECT_DOUBLE_EQ(e.cells[0].lastColumn, 3.0);
  EXPECT_EQ(e.cells[1].valid, 1);
  EXPECT_DOUBLE_EQ(e.cells[1].lastColumn, 5.0);
  EXPECT_EQ(e.cells[2].valid, 0);
  // Opened again, the dialog shows what was stored.
  ComparisonProjectsState again = open_comparison_projects(node_, 0);
  EXPECT_EQ(again.commonMode, 0);
  EXPECT_EQ(again.commonFrom, 1);
  EXPECT_EQ(again.commonTo, 4);
  EXPECT_EQ(again.rows[0].from, 1);
  EXPECT_EQ(again.rows[0].to, 3);
  EXPECT_EQ(again.rows[1].selected, 1);
}

// A project whose horizon lies apart makes one calendar range impossible;
// leaving it out again makes it choosable.
TEST_F(ComparisonProjectsTest, AProjectApartSwitchesTheCommonRangeOff) {
  Horizon::set(1, 2030);
  ComparisonProjectsState s = open_comparison_projects(node_, 0);
  EXPECT_EQ(s.commonMode, 1);
  toggle_comparison_row(s, 1, 0);
  EXPECT_EQ(common_range_possible(s), 0);
  EXPECT_EQ(s.commonMode, 0);
  EXPECT_EQ(common_range_list(s).size(), 6u) << "relative years 1 to 6";
  toggle_comparison_row(s, 1, 0);
  EXPECT_EQ(common_range_possible(s), 1);
  EXPECT_EQ(s.commonMode, 0) << "the mode stays as chosen";
}

// A chart over percentages: one list for all, from the chart's own range
// until a range is stored; no project has a range of its own.
TEST_F(ComparisonProjectsTest, APercentageChartSharesTheZeroToTwoHundredList) {
  g_->rangeColumnKind = 8;
  g_->rangeFrom = 2.0;
  g_->rangeTo = 15.0;
  Horizon::set(1, 2030);
  ComparisonProjectsState s = open_comparison_projects(node_, 0);
  EXPECT_EQ(s.commonFrom, 2);
  EXPECT_EQ(s.commonTo, 15);
  const std::vector<std::string> list = common_range_list(s);
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(list.front(), "0.0 %");
  EXPECT_EQ(list.back(), "200.0 %");
  EXPECT_TRUE(row_range_list(s, s.rows[0], false).empty());
  toggle_comparison_row(s, 1, 0);
  EXPECT_EQ(s.commonMode, 1) << "projects apart share the percentages";
  EXPECT_EQ(s.commonFrom, 2);
  EXPECT_EQ(s.commonTo, 15);
}

}  // namespace
