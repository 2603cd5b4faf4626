// The three sample projects give the same tables whichever road calculates
// them: varnok-tables (whose printout the golden dumps are), the
// calculation window after Start, and the closing calculation of a
// switching-values search, which puts back the prices its step moved and
// calculates the project as it was (the base of the sensitivity run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/store/table_dump.h"
#include "model/tree/input_item.h"
#include "results/calc_window.h"
#include "results/switching.h"
#include "results_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

// Every road runs the same code on the same file: the printed numbers agree
// to the last digit.
constexpr double sameTables = 0.0;

// The user clicks Start in the calculation window and OK in a
// warnings list.
void press_start(VgmWidget* window) {
  if (VgmWidget* start = Vgm_ChildByName(window, "StartBut")) {
    user::click(start);
  } else if (Vgm_ChildByName(window, "OkBut")) {
    user::ok(window);
  }
}

// The first sales item with data, depth first: its prices move one step.
InputItem* first_priced_sales_item(InputItem* item) {
  for (InputItem* i = item; i; i = i->nextSibling) {
    if (i->kind == kindSales && i->data && !i->firstChild) return i;
    if (InputItem* found = first_priced_sales_item(i->firstChild)) return found;
  }
  return nullptr;
}

std::string differences(const std::string& expected, const std::string& actual) {
  std::string report;
  const int n = compare_table_dumps(expected, actual, sameTables, true, &report);
  return n == 0 ? std::string() : std::to_string(n) + " differences:\n" + report.substr(0, 4000);
}

class SampleRoadsTest : public ResultsTest, public ::testing::WithParamInterface<samples::SampleFile> {
 protected:
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    free_switching_list(slot);
    ResultsTest::TearDown();
  }
};

TEST_P(SampleRoadsTest, EveryRoadGivesTheSameTables) {
  const std::string relative = std::string("examples/") + GetParam().fileName;
  int status = 0;
  const std::string byTool =
      tables_tool::run_tool((std::filesystem::path(VARNOK_SOURCE_DIR) / relative).string(), "1-99999", &status);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(byTool.empty());

  load_project(relative, slot);
  Vgm_SetModalHook(press_start);
  ASSERT_EQ(run_calculation_window(slot), 1);
  const std::string byWindow = dump_table_store(slot);
  ASSERT_FALSE(byWindow.empty());
  EXPECT_EQ(differences(byTool, byWindow), "") << "the calculation window";

  InputItem* sales = first_priced_sales_item(slots[slot].data.inputRoot);
  ASSERT_NE(sales, nullptr);
  std::vector<SwitchingEntry> entries;
  insert_switching_entry(&entries, 0, sales);
  ASSERT_TRUE(apply_typed_steps(&entries, {true}, 0, -1));
  SwitchingSearch search;
  search.targetKind = targetB;
  search.baseValue = fetch_npv_indicator(slot);
  // Out of reach: the one step runs, then the closing calculation.
  search.targetValue = search.baseValue - 1e15;
  search.entries = &entries;
  SwitchingServices services = default_switching_services();
  services.askOkCancel = [](int, const char*) { return 0; };
  ASSERT_TRUE(run_switching_search(&search, slot, services));
  EXPECT_EQ(search.stepRuns, 1);
  EXPECT_EQ(search.closingRuns, 1);
  EXPECT_EQ(differences(byTool, dump_table_store(slot)), "") << "the base of the switching search";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoadsTest, ::testing::ValuesIn(samples::sample_files()),
                         [](const ::testing::TestParamInfo<samples::SampleFile>& param) {
                           return std::filesystem::path(param.param.fileName).stem().string();
                         });

}  // namespace
