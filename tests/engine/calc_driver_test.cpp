// The calculation run and its driver: the order of the progress marks, the
// calculation modes, cancel, write errors and the table bookmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/calc_driver.h"
#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "model/store/table_dump.h"
#include "model/store/table_records.h"
#include "model/store/work_files.h"
#include "support/calc_project.h"

namespace {

using Strings = std::vector<std::string>;

// Marks a table as running and then as done.
Strings step(const std::string& node) { return {node + " r", node + " d"}; }
Strings join(std::initializer_list<Strings> parts) {
  Strings all;
  for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// A short write during the step, as a builder that hits a full disk.
void write_short_record() {
  set_work_file_write_hook([](int, std::size_t size) { return size / 2; });
  write_table_record(60, make_table_record());
  set_work_file_write_hook(nullptr);
}

using CalcDriverTest = CalcProjectTest;

TEST_F(CalcDriverTest, ProgressBracketsEveryTableInTheOrder) {
  // One product, no options: the result nodes of the main order, each
  // marked running before and done after its table. The first costing pass
  // marks its tables running only; the second pass marks them done.
  add_plain_project_nodes();
  run(calcWithProgress);
  const Strings expected = join({
      step("21:1,1"),
      step("21:1,3"),
      step("21:1,2"),                                                            // tables 1 to 3
      {"24:3,1 r", "24:3,2 r", "24:3,1 d", "24:3,2 d"},                          // 7 to 10, two nodes
      {"24:2,1 r", "24:2,2 r", "24:2,3 r", "24:2,1 d", "24:2,2 d", "24:2,3 d"},  // 11 to 16
      step("21:2,1"),
      step("21:2,3"),
      step("21:2,2"),  // 17 to 19
      step("23:1,1"),
      step("23:1,3"),
      step("23:1,2"),                                                // 101 to 103
      {"22:1,1 r", "22:1,3 r", "22:1,2 r", "22:1,4 r", "22:1,5 r"},  // first costing pass
      {"22:1,1 d", "22:1,3 d", "22:1,2 d", "22:1,4 d", "22:1,5 d"},  // second costing pass
      step("21:3,3"),
      step("21:3,2"),
      step("21:3,1"),  // working capital again
      step("21:4,1"),
      step("21:4,3"),
      step("21:4,2"),  // 59 to 61
      step("24:1,1"),
      step("24:1,3"),
      step("24:1,2"),  // 39 to 41
      step("25:3,1"),  // 65
      step("25:1,1"),
      step("25:1,3"),
      step("25:1,2"),  // 51 to 53
      step("25:7,1"),
      step("25:2,1"),
      step("25:2,6"),
      step("25:6,1,1"),  // 69, 57, 67, 70
      step("26:1,1"),
      step("26:2,1"),  // 86, 87
      step("20:"),     // group 20
  });
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 0);
}

TEST_F(CalcDriverTest, ANodeMissingFromTheResultsTreeStillRunsItsTable) {
  run(calcWithProgress);  // no results tree at all
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), "- r");
  EXPECT_TRUE(contains(steps, 66));
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 0);
}

TEST_F(CalcDriverTest, SilentModesReportNoProgress) {
  add_plain_project_nodes();
  for (int mode : {calcSilent, calcSwitchingStep, calcDeriveProduct, calcProductionRows}) {
    progress.clear();
    run(mode);
    EXPECT_TRUE(progress.empty()) << "mode " << mode;
  }
  calcMode = calcSilent;
  calcCancelled = 1;
  workFileError = 1;
  EXPECT_EQ(report_calc_progress(nullptr, 1, slot), 1);
  calcMode = calcWithProgress;
  EXPECT_EQ(report_calc_progress(nullptr, 1, slot), 0);
  workFileError = 0;
  EXPECT_EQ(report_calc_progress(nullptr, 1, slot), 0);
  calcCancelled = 0;
  EXPECT_EQ(report_calc_progress(nullptr, 1, slot), 1);
}

TEST_F(CalcDriverTest, ACancelDuringTheSecondTableEndsTheRunAndFreesItsArrays) {
  add_plain_project_nodes();
  InputItem* item = add_item_with_array();
  onProgress = [](ResultNode* node, int phase) {
    if (phase == 1 && result_node_name(node) == "21:1,3") calcCancelled = 1;  // the user clicks Cancel
  };
  run(calcWithProgress);
  EXPECT_EQ(progress, join({step("21:1,1"), {"21:1,3 r"}}));
  EXPECT_TRUE(item->calcArray.empty());
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 0);

  // Table 1 was written before the cancel; table 2 never started.
  open_work_files(slot);
  TableRecord record;
  ASSERT_EQ(read_table_record(1, &record), 1);
  EXPECT_EQ(+record.tableMark, 1);
  EXPECT_EQ(read_table_record(2, &record), 0);
  close_work_files();
}

TEST_F(CalcDriverTest, ACancelSeenAfterTheSecondTableKeepsItWhole) {
  // The click arrives while table 2 is built; the events run at its done
  // mark, so table 2 is complete and table 3 never starts.
  add_plain_project_nodes();
  InputItem* item = add_item_with_array();
  onProgress = [](ResultNode* node, int phase) {
    if (phase == 0 && result_node_name(node) == "21:1,3") calcCancelled = 1;
  };
  run(calcWithProgress);
  EXPECT_EQ(progress, join({step("21:1,1"), step("21:1,3")}));
  EXPECT_TRUE(item->calcArray.empty());
  open_work_files(slot);
  TableRecord record;
  EXPECT_EQ(read_table_record(1, &record), 1);
  ASSERT_EQ(read_table_record(2, &record), 1);
  EXPECT_EQ(+record.tableMark, 1);
  EXPECT_EQ(read_table_record(3, &record), 0);
  close_work_files();
}

TEST_F(CalcDriverTest, ACancelLaterInTheRunReleasesBuffersAndEconomicArrays) {
  add_plain_project_nodes();
  enable_economic_analysis();
  data().economicSettings->currencyFactors[0].factor = 1.0;
  InputItem* item = add_item_with_array();
  bool sawRunState = false;
  onProgress = [&](ResultNode* node, int phase) {
    if (phase == 1 && result_node_name(node) == "21:3,3") {
      // Inside the run: buffers and arrays held, the factor replaced.
      sawRunState = s().calcBuffers[0].size() == 6 && data().economicArrays.size() == 20 &&
                    data().economicSettings->currencyFactors[0].factor == 2.0 && unitFactorSubstituted == 1;
      calcCancelled = 1;
    }
  };
  run(calcWithProgress);
  EXPECT_TRUE(sawRunState);
  EXPECT_EQ(progress.back(), "21:3,3 r");
  EXPECT_TRUE(item->calcArray.empty());
  for (const auto& buffer : s().calcBuffers) EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(data().economicArrays.empty());
  EXPECT_TRUE(productSummary.empty());
  EXPECT_EQ(+data().economicSettings->currencyFactors[0].factor, 1.0);  // put back
}

TEST_F(CalcDriverTest, AWriteErrorStopsARunWithProgressAtTheNextTable) {
  add_plain_project_nodes();
  s().resultsValid = 1;
  onStep = [](int step, int) {
    if (step == 3) write_short_record();  // before the first table
  };
  run(calcWithProgress);
  EXPECT_EQ(progress, Strings{"21:1,1 r"});
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 1);
  EXPECT_EQ(s().resultsValid, 0);
  EXPECT_FALSE(contains(steps, 5));
}

TEST_F(CalcDriverTest, AWriteErrorInASilentRunIsReportedToo) {
  for (int mode : {calcSilent, calcSwitchingStep, calcDeriveProduct, calcProductionRows}) {
    steps.clear();
    s().calcWarnings.fill(0);
    s().calcWarnings[warningCancelled] = 1;  // a warning of an earlier run
    s().resultsValid = 1;
    onStep = [](int step, int) {
      if (step == 3) write_short_record();
    };
    run(mode);
    // The silent run goes on with an inert store, to its normal end.
    const int lastStep = mode == calcProductionRows ? 18 : mode == calcSwitchingStep ? 53 : 66;
    EXPECT_TRUE(contains(steps, lastStep)) << "mode " << mode;
    EXPECT_EQ(s().calcWarnings[warningWriteFailed], 1) << "mode " << mode;
    // The silent full run raises the warnings afresh; a partial run keeps
    // those of the run before it.
    EXPECT_EQ(s().calcWarnings[warningCancelled], mode == calcSilent ? 0 : 1) << "mode " << mode;
    EXPECT_EQ(s().resultsValid, 0) << "mode " << mode;
  }
}

// The warnings are those of the last full calculation of the project as it
// stands. A full run raises them afresh, silent or not; a partial run
// leaves them as they were, though its own tables may warn (a switching
// step's indicators are those of moved prices).
TEST_F(CalcDriverTest, OnlyAFullRunChangesTheWarnings) {
  add_plain_project_nodes();
  run(calcWithProgress);
  const auto full = s().calcWarnings;
  // What a switching step's indicator tables raise (no rate of return for a
  // project with no flows).
  ASSERT_TRUE(full[1] || full[2] || full[3]) << "the project raises no warning of the indicator tables";
  auto earlier = full;
  earlier.fill(0);
  earlier[warningCancelled] = 1;  // left by a run the user cancelled
  struct Case {
    int mode;
    const char* what;
    bool full;
  };
  const Case cases[] = {{calcSilent, "the silent full run", true},
                        {calcSwitchingStep, "a switching step", false},
                        {calcDeriveProduct, "the derived product's run", false},
                        {calcProductionRows, "the production rows' run", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s().calcWarnings = earlier;
    run(c.mode);
    EXPECT_EQ(s().calcWarnings, c.full ? full : earlier);
  }
}

TEST_F(CalcDriverTest, ARunWithProgressClearsTheWarningsFirst) {
  s().calcWarnings.fill(1);
  run(calcWithProgress);
  for (int i = 0; i < 20; ++i) {
    if (i >= 1 && i <= 11) continue;  // the builders' own warnings may be raised again
    EXPECT_EQ(s().calcWarnings[static_cast<std::size_t>(i)], 0) << i;
  }
}

TEST_F(CalcDriverTest, AStoreThatCannotBeCreatedEndsARunWithProgressAtOnce) {
  std::filesystem::create_directories(store().workFile(workFileNodes, slot));
  run(calcWithProgress);
  EXPECT_EQ(progress, Strings{"- r"});
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 1);
}

TEST_F(CalcDriverTest, TheNextRunClearsTheWriteError) {
  workFileError = 1;
  run(calcSilent);
  EXPECT_EQ(workFileError, 0);
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 0);
}

TEST_F(CalcDriverTest, TheModesStopWhereTheyShould) {
  struct Case {
    int mode;
    int derived;  // lastProductDerived
    int lastStep;
    const char* why;
  } cases[] = {
      {calcSilent, 0, 66, "a full run"},
      {calcProductionRows, 0, 18, "stops after the production rows"},
      {calcDeriveProduct, 1, 17, "stops once the last product is derived"},
      {calcDeriveProduct, 0, 66, "without a derived product the whole order runs"},
      {calcSwitchingStep, 0, 53, "stops once its indicator tables are written"},
  };
  for (const Case& c : cases) {
    steps.clear();
    data().image.lastProductDerived = static_cast<std::int16_t>(c.derived);
    run(c.mode);
    ASSERT_FALSE(steps.empty()) << c.why;
    EXPECT_EQ(steps.back(), c.lastStep) << c.why;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), 1) << c.why;  // the driver ran once
  }
}

// A switching step builds only what its indicators (tables 57 and 58) read:
// not the balance sheet, the economic tables, the tables after 57 and 58 or
// the difference tables; the search's closing full run builds them.
TEST_F(CalcDriverTest, ASwitchingStepSkipsTheTablesItsIndicatorsDoNotRead) {
  data().image.economicEnabled = 1;
  enable_economic_analysis();
  data().image.jvEnabled = 1;
  data().image.costCentresEnabled = 1;
  data().horizon().yearlyTables = 1;
  run(calcSwitchingStep);
  for (int skipped = 47; skipped <= 66; ++skipped) {
    if (skipped == 51 || skipped == 52 || skipped == 53) continue;
    EXPECT_FALSE(contains(steps, skipped)) << skipped;
  }
  EXPECT_TRUE(contains(steps, 51));
  EXPECT_TRUE(contains(steps, 52));
  EXPECT_TRUE(contains(steps, 53));
}

TEST_F(CalcDriverTest, ADerivedLastProductRunsTheDriverTwice) {
  data().image.lastProductDerived = 1;
  run(calcWithProgress);
  // Step 3 is the first step that every run takes.
  ASSERT_EQ(std::count(steps.begin(), steps.end(), 3), 2);
  auto second = std::find(std::find(steps.begin(), steps.end(), 3) + 1, steps.end(), 3);
  // First a pre-pass in mode 3 that ends with the derivation (step 17)...
  EXPECT_EQ(*(second - 1), 17);
  EXPECT_EQ(modes.front(), calcDeriveProduct);
  // ...then the run in the caller's mode, to the end.
  EXPECT_EQ(modes.back(), calcWithProgress);
  EXPECT_EQ(steps.back(), 66);
  EXPECT_FALSE(contains(std::vector<int>(second, steps.end()), 17));
}

TEST_F(CalcDriverTest, AWriteErrorInThePrePassIsReportedAfterTheRun) {
  data().image.lastProductDerived = 1;
  onStep = [](int step, int) {
    if (step == 3 && calcMode == calcDeriveProduct) write_short_record();
  };
  run(calcSilent);
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 1);
}

TEST_F(CalcDriverTest, ConditionalStepsFollowTheProjectOptions) {
  struct Case {
    const char* option;
    std::vector<int> stepsThatRun;
    std::vector<int> stepsThatDoNot;
  } cases[] = {
      {"none", {3, 4, 22, 66}, {1, 2, 5, 11, 16, 20, 21, 26, 28, 29, 32, 48, 49, 50, 54, 55, 58, 61, 63, 65}},
      {"yearly", {5, 11, 16, 26, 35, 38, 41, 46, 52, 57, 60}, {21}},
      {"economic", {32, 48, 49, 50, 54, 55}, {}},
      {"cost centres", {1, 28, 63}, {2, 29}},
      {"joint venture", {58}, {}},
  };
  for (const Case& c : cases) {
    steps.clear();
    ProjectData& d = data();
    d.horizon().yearlyTables = std::string(c.option) == "yearly";
    d.image.economicEnabled = 0;
    d.economicSettings.reset();
    if (std::string(c.option) == "economic") enable_economic_analysis();
    d.image.costCentresEnabled = std::string(c.option) == "cost centres";
    d.image.jvEnabled = std::string(c.option) == "joint venture";
    run(calcSilent);
    for (int n : c.stepsThatRun) EXPECT_TRUE(contains(steps, n)) << c.option << ": step " << n;
    for (int n : c.stepsThatDoNot) EXPECT_FALSE(contains(steps, n)) << c.option << ": step " << n;
  }
}

// The bookmarks after a full silent run (hand count from the numbering:
// 3 product tables per product and period set, 5 blocks of P + 1 cost
// tables, P x 5 allocated tables, 2 per-product tables 70/71 per product).
TEST_F(CalcDriverTest, TableBookmarksFollowTheNumbering) {
  struct Case {
    const char* what;
    int products, yearly, keys, partners;
    int markA, markB, markC, markD;
  } cases[] = {
      {"one product", 1, 0, 0, 0, 104, 104, 104, 104},
      {"one product, yearly", 1, 1, 0, 0, 107, 107, 107, 107},
      {"three products", 3, 0, 0, 0, 110, 130, 130, 130},
      {"two products with keys", 2, 0, 1, 0, 107, 122, 132, 136},
      {"two products with keys and two partners", 2, 0, 1, 2, 107, 122, 132, 139},
      {"two products with keys, yearly", 2, 1, 1, 0, 113, 143, 163, 167},
  };
  for (const Case& c : cases) {
    ProjectData& d = data();
    d.image.productCount = static_cast<std::uint8_t>(c.products);
    d.horizon().yearlyTables = static_cast<std::int16_t>(c.yearly);
    d.image.allocationKeysEnabled = static_cast<std::int16_t>(c.keys);
    d.image.jvEnabled = c.partners > 0 ? 1 : 0;
    d.image.partnerCount = static_cast<std::uint8_t>(c.partners);
    run(calcSilent);
    EXPECT_EQ(s().tableMarkA, c.markA) << c.what;
    EXPECT_EQ(s().tableMarkB, c.markB) << c.what;
    EXPECT_EQ(s().tableMarkC, c.markC) << c.what;
    EXPECT_EQ(s().tableMarkD, c.markD) << c.what;
  }
}

TEST_F(CalcDriverTest, ASwitchingStepKeepsTheBookmarkOfTheCostingPass) {
  ProjectData& d = data();
  d.image.productCount = 2;
  d.image.allocationKeysEnabled = 1;
  d.image.jvEnabled = 1;
  d.image.partnerCount = 2;
  run(calcSwitchingStep);
  EXPECT_EQ(s().tableMarkD, 132);
}

TEST_F(CalcDriverTest, TheCostingPassesMarkTheCostTablesOfSeveralProducts) {
  // Two products, no allocation keys: per variant the all-products table
  // (a full step) and the two product tables (running only) in the first
  // pass, then the consolidated tables; the second pass marks the product
  // tables and the consolidated tables done.
  data().image.productCount = 2;
  add_result_nodes({{22, 2, 1},    {22, 2, 3},    {22, 2, 2},    {22, 2, 4},    {22, 2, 5},
                    {22, 3, 1, 1}, {22, 3, 2, 1}, {22, 3, 1, 3}, {22, 3, 2, 3}, {22, 3, 1, 2},
                    {22, 3, 2, 2}, {22, 3, 1, 4}, {22, 3, 2, 4}, {22, 3, 1, 5}, {22, 3, 2, 5},
                    {22, 1, 1},    {22, 1, 3},    {22, 1, 2},    {22, 1, 4},    {22, 1, 5}});
  run(calcWithProgress);
  Strings group22;
  for (const std::string& p : progress) {
    if (p.rfind("22:", 0) == 0) group22.push_back(p);
  }
  Strings expected;
  for (const char* x : {"1", "3", "2", "4", "5"}) {
    for (const std::string& p : step(std::string("22:2,") + x)) expected.push_back(p);
    expected.push_back(std::string("22:3,1,") + x + " r");
    expected.push_back(std::string("22:3,2,") + x + " r");
  }
  for (const char* x : {"1", "3", "2", "4", "5"}) expected.push_back(std::string("22:1,") + x + " r");
  for (const char* x : {"1", "3", "2", "4", "5"}) {
    expected.push_back(std::string("22:3,1,") + x + " d");
    expected.push_back(std::string("22:3,2,") + x + " d");
  }
  for (const char* x : {"1", "3", "2", "4", "5"}) expected.push_back(std::string("22:1,") + x + " d");
  EXPECT_EQ(group22, expected);
}

}  // namespace

namespace {

TEST_F(CalcDriverTest, TheStoreOfACalculatedSlotCanBeDumped) {
  run(calcSilent);
  const std::string dump = dump_table_store(slot);
  // The investment tables 1 to 3 come first in every run.
  std::string report;
  EXPECT_EQ(compare_table_dumps("table 1 file 0 width 8\ntable 2 file 0 width 8\ntable 3 file 0 width 8\n", dump, 1e-9,
                                false, &report),
            0)
      << report << dump;
}

}  // namespace
