// The comparison's chart and its economic row, with the three samples
// loaded: the chart names only the projects ticked (a project unticked
// leaves no name standing under an empty place), and the economic row is
// named for the benefit-cost ratio it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "results/result_table.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "user_driver.h"

namespace {

constexpr int chartPage = 2;
constexpr int projectPage = 1;
constexpr int chartCategories = 5;
const std::vector<std::string> samples = {"dairy.Q30", "brick_plant.Q30", "fish_cannery.Q30"};

class ComparisonChartLabels : public ComparisonTest {
 protected:
  // The three samples loaded with their results, then the body, which
  // opens the comparison as it needs.
  void with_samples(const std::function<void()>& body) {
    runWithSteps([&] {
      user::Messages messages;
      for (const std::string& name : samples) {
        const std::string path = std::string(VARNOK_SOURCE_DIR) + "/examples/" + name;
        const int slot = open_project_file(path.c_str(), 0);
        ASSERT_GE(slot, 0) << name;
        ASSERT_EQ(slots[slot].resultsValid, 1) << name;
        if (!projectWindow) projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
        slotOf[name] = slot;
      }
      with_comparison_hook(body);
    });
  }
  std::map<std::string, int> slotOf;  // each sample's project slot
};

// The text the economic return's window shows in the benefit-cost ratio's
// row, in the column of the economic total.
std::string benefit_cost_ratio_shown(int slot) {
  constexpr int economicReturn = 90, ratioRow = 583, economicTotal = 8;
  open_work_files(slot);
  ResultWindowData data;
  load_result_table(economicReturn, data, slot);
  close_work_files();
  std::string text;
  for (int r = 1; r <= data.visibleCount && text.empty(); ++r) {
    const ResultRow* row = listed_row(data, r);
    if (row && row->node.key == ratioRow) text = result_table_cell_text(data, r, economicTotal, 0, nullptr);
  }
  free_result_table(data);
  return text;
}

// The chart's category names, first to last.
std::vector<std::string> categories(VgmWidget* chart) {
  std::vector<std::string> names;
  for (int c = 1; c <= chartCategories; ++c) names.push_back(Tkit_ChartCategoryLabel(chart, c));
  return names;
}

TEST_F(ComparisonChartLabels, OnlyTheTickedProjectsAreNamed) {
  struct Case {
    const char* what;
    std::vector<int> unticked;  // project buttons 1..3, in the order clicked
  };
  const Case cases[] = {
      {"all three", {}},
      {"the middle one unticked", {2}},
      {"the first unticked", {1}},
      {"the middle one unticked and ticked again", {2, 2}},
  };
  with_samples([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      compare([&](VgmWidget* w) {
        user::click_tab(Vgm_ChildByName(w, "NBook"), chartPage);
        std::vector<std::string> ticked = samples;
        for (int button : c.unticked) {
          VgmWidget* b = Vgm_ChildByName(w, ("Project" + std::to_string(button) + "CBut").c_str());
          user::click(b);
          const std::string& name = samples[static_cast<std::size_t>(button - 1)];
          const auto at = std::find(ticked.begin(), ticked.end(), name);
          if (user::checked(b)) {
            if (at == ticked.end()) ticked.push_back(name);
          } else if (at != ticked.end()) {
            ticked.erase(at);
          }
        }
        std::vector<std::string> shown = categories(Vgm_ChildByName(w, "Chart"));
        // The ticked projects stand first, in the order of their rank.
        std::vector<std::string> named(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(ticked.size()));
        std::sort(named.begin(), named.end());
        std::sort(ticked.begin(), ticked.end());
        EXPECT_EQ(named, ticked);
        for (std::size_t k = ticked.size(); k < shown.size(); ++k) EXPECT_EQ(shown[k], "") << "category " << k + 1;
        if (c.unticked.size() == 1 && c.unticked[0] == 2) render_test_picture(w, "comparison_chart_one_unticked");
      });
    }
  });
}

// The economic row of the project order holds each project's benefit-cost
// ratio (table 90, row 583) and is named for it.
TEST_F(ComparisonChartLabels, TheEconomicRowIsNamedForTheRatioItHolds) {
  with_samples([&] {
    compare([&](VgmWidget* w) {
      user::click_tab(Vgm_ChildByName(w, "NBook"), projectPage);
      VgmWidget* list = Vgm_ChildByName(w, "OLBox");
      int row = 0;
      for (int r = 1; r <= Tkit_ListRowCount(list) && row == 0; ++r) {
        if (user::cell(list, 0, r).find("Economic") != std::string::npos) row = r;
      }
      ASSERT_GT(row, 0) << "no economic row";
      // The label stands after the room of its mark.
      std::string label = user::cell(list, 0, row);
      label.erase(0, label.find_first_not_of(' '));
      EXPECT_EQ(label, "Economic benefit-cost ratio");
      // Each project's figure is the one its economic return shows.
      for (int c = 1; c <= static_cast<int>(samples.size()); ++c) {
        const std::string project = user::cell(list, c, 0);
        SCOPED_TRACE(project);
        // A project without the economic analysis has no such figure.
        if (user::cell(list, c, row) == "---") {
          EXPECT_EQ(benefit_cost_ratio_shown(slotOf.at(project)), "");
          continue;
        }
        double shown = 0.0, tabled = 0.0;
        ASSERT_TRUE(user::shown_number(user::cell(list, c, row), &shown)) << user::cell(list, c, row);
        ASSERT_TRUE(user::shown_number(benefit_cost_ratio_shown(slotOf.at(project)), &tabled));
        EXPECT_NEAR(shown, tabled, 0.005);
      }
      render_test_picture(w, "comparison_economic_row");
    });
  });
}

}  // namespace
