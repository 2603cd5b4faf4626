// The sample projects of examples/: each is what the generator writes, reads
// and calculates in every calculation mode, its tables equal the golden dump
// under tests/data/samples/ and keep every whole-project identity. After a
// deliberate change of a sample or of results, rewrite the examples and the
// dumps with VARNOK_UPDATE_TEST_DATA=1 and this test, and say in the commit
// why the results changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "engine/indicators/discounting.h"
#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "engine/table_reader.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/settings_record.h"
#include "model/store/table_dump.h"
#include "model/store/work_files.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"
#include "table_identities.h"
#include "tools/samples/sample_projects.h"

namespace {

// A wrong cent on an amount of up to a hundred million.
constexpr double goldenTolerance = 1e-10;

std::string example_path(const char* name) {
  return (std::filesystem::path(VARNOK_SOURCE_DIR) / "examples" / name).string();
}

std::string golden_path(const char* name) {
  return tables_tool::data_folder() + "/samples/" + std::filesystem::path(name).stem().string() + ".tables";
}

// All tables of a project file as varnok-tables prints them.
std::string dump_of(const std::string& path) {
  int status = 0;
  const std::string out = tables_tool::run_tool(path, "1-99999", &status);
  EXPECT_EQ(status, 0) << path;
  return out;
}

std::string faults_text(const std::vector<IdentityFault>& faults) {
  std::string text;
  for (std::size_t i = 0; i < faults.size() && i < 40; ++i) text += faults[i].text() + "\n";
  if (faults.size() > 40) text += "... " + std::to_string(faults.size() - 40) + " more\n";
  return text;
}

// The calculations here run as the program's and varnok-tables' do: with a
// derived product's share tree recomputed.
class ShareTreeInstalled : public testing::Environment {
 public:
  void SetUp() override { set_share_tree_recompute(recompute_share_tree); }
};
testing::Environment* const shareTreeInstalled = testing::AddGlobalTestEnvironment(new ShareTreeInstalled);

class SampleTest : public testing::TestWithParam<samples::SampleFile> {};

TEST_P(SampleTest, IsWhatTheGeneratorWrites) {
  const samples::SampleFile& f = GetParam();
  const std::string bytes = samples::sample_bytes(f.build, VARNOK_TEST_SERVER_DIR, 1);
  ASSERT_FALSE(bytes.empty()) << "the template cannot be loaded";
  ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(example_path(f.fileName), bytes));
}

TEST_P(SampleTest, TablesEqualTheGoldenDump) {
  const samples::SampleFile& f = GetParam();
  const std::string dump = dump_of(example_path(f.fileName));
  ASSERT_FALSE(dump.empty());
  const std::string path = golden_path(f.fileName);
  if (std::getenv("VARNOK_UPDATE_TEST_DATA")) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << dump;
  }
  const std::string golden = tables_tool::file_contents(path);
  ASSERT_FALSE(golden.empty()) << path << " is missing";
  std::string report;
  const int differences = compare_table_dumps(golden, dump, goldenTolerance, true, &report);
  EXPECT_EQ(differences, 0) << report;
}

// Faults of the calculation that the identities found and that are open:
// each is reported, and must still occur (remove it here once mended).
struct KnownFault {
  const char* sample;
  const char* fault;  // the fault's text up to its numbers
};
// None is open now; an entry reads {"dairy", "the balance sheet balances: table 69, row 427 (Total liabilities), after"}.
const std::vector<KnownFault> knownFaults = {};

TEST_P(SampleTest, KeepsEveryIdentityInEveryPeriod) {
  const samples::SampleFile& f = GetParam();
  const std::string sample = std::filesystem::path(f.fileName).stem().string();
  const auto tables = parse_table_dump(dump_of(example_path(f.fileName)));
  ASSERT_FALSE(tables.empty());
  EXPECT_FALSE(applied_identities(tables).empty());
  std::vector<IdentityFault> faults;
  std::vector<std::string> known;
  for (const IdentityFault& fault : check_table_identities(tables)) {
    const std::string text = fault.text();
    bool isKnown = false;
    for (const KnownFault& k : knownFaults) {
      if (sample == k.sample && text.rfind(std::string(k.fault) + ":", 0) == 0) isKnown = true;
    }
    if (isKnown) {
      known.push_back(text);
    } else {
      faults.push_back(fault);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults_text(faults);
  for (const KnownFault& k : knownFaults) {
    if (sample != k.sample) continue;
    const bool seen = std::any_of(known.begin(), known.end(),
                                  [&](const std::string& t) { return t.rfind(std::string(k.fault) + ":", 0) == 0; });
    EXPECT_TRUE(seen) << "mended, remove it from the known faults: " << k.fault;
  }
  for (const std::string& t : known) std::cout << "known fault: " << t << "\n";
}

// The net present value of table 57 recomputed from its net flows with the
// project's periods and discount date, and the net present value at the
// internal rate of return found: within the search's reach of 0. Applies
// once the calculation writes table 57.
TEST_P(SampleTest, NetPresentValueAgreesWithItsFlows) {
  const samples::SampleFile& f = GetParam();
  const auto tables = parse_table_dump(dump_of(example_path(f.fileName)));
  const auto it = tables.find(57);
  if (it == tables.end()) return;
  const DumpTable& t = it->second;
  const DumpRow* flows = t.row("438");
  const DumpRow* value = t.row("440", 'n');
  const DumpRow* rate = t.row("441", 'i');
  ASSERT_TRUE(flows && value && rate);
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  std::string templateName;
  ASSERT_EQ(read_project_file(example_path(f.fileName).c_str(), &templateName, 0), 0);
  const ProjectData& d = slots[0].data;
  const auto count = static_cast<std::int16_t>(d.periodCount() + 2);
  std::vector<double> n(flows->cells.begin(), flows->cells.begin() + count);
  double scale = 0.0;
  for (double v : n) scale += std::fabs(v);
  const PackedDate base = d.discount().discountDate;
  // The year after the horizon, which a run sets before it discounts.
  discountBaseDate = d.horizon().horizonEnd;
  discountBaseDate.year = static_cast<std::int16_t>(discountBaseDate.year + 1);
  EXPECT_NEAR(present_value(base, value->cell(0), count, d.periods.data(), n.data(), nullptr), value->cell(1),
              std::max(1e-6, 1e-9 * scale))
      << "table 57, row 440, net present value at " << value->cell(0) << " %";
  if (rate->cell(0) != -100.0) {
    EXPECT_NEAR(present_value(base, rate->cell(0), count, d.periods.data(), n.data(), nullptr), 0.0, 1e-4 * scale)
        << "table 57, row 441, net present value at the internal rate of return " << rate->cell(0) << " %";
  }
}

// The fish cannery earns what a lender would believe of a cannery, and its
// reinvestment (6 %) and finance (8 %) rates give a modified rate of return
// of its own, between those rates and the internal rate.
TEST(SampleReturns, TheFishCanneryIsAPlausiblePlantWithItsOwnModifiedRate) {
  const auto tables = parse_table_dump(dump_of(example_path("fish_cannery.Q30")));
  ASSERT_TRUE(tables.count(57) && tables.count(67));
  const DumpRow* irr = tables.at(57).row("441", 'i');
  const DumpRow* mirr = tables.at(57).row("443", 'i');
  const DumpRow* equity = tables.at(67).row("441", 'i');
  ASSERT_TRUE(irr && mirr && equity);
  EXPECT_GT(irr->cell(0), 9.0) << "above the discount rate";
  EXPECT_LT(irr->cell(0), 25.0);
  EXPECT_LT(equity->cell(0), 40.0) << "return on equity";
  EXPECT_GT(irr->cell(0) - mirr->cell(0), 1.0) << "the modified rate reinvests at 6 %, not at the internal rate";
  EXPECT_GT(mirr->cell(0), 6.0);
}

// Every mode of the run, silent or not, on the file read back.
TEST_P(SampleTest, CalculatesInEveryMode) {
  const samples::SampleFile& f = GetParam();
  TempFolder folder;
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  const std::string work = folder.workFolder() + "/";
  std::memset(paths.workFolder, 0, sizeof paths.workFolder);
  std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
  rebuild_settings_record(settings, paths.workFolder);
  for (std::int16_t mode : {calcWithProgress, calcSilent, calcSwitchingStep, calcDeriveProduct, calcProductionRows}) {
    free_slot_data(0, 0);
    reset_slot(0);
    std::string templateName;
    ASSERT_EQ(read_project_file(example_path(f.fileName).c_str(), &templateName, 0), 0);
    slots[0].templateName = "Q3_IND";
    build_result_tree(20, 3, 0);
    calcMode = mode;
    const bool whole = run_project_calculation(0);
    calcMode = calcWithProgress;
    EXPECT_TRUE(whole) << f.fileName << " in mode " << mode;
    EXPECT_EQ(slots[0].calcWarnings[warningWriteFailed], 0) << "mode " << mode;
    EXPECT_EQ(slots[0].calcWarnings[warningInputsRefused], 0) << "mode " << mode;
    delete_work_files();
  }
}

// The partial runs before some input windows (the derived product's
// programme; the production-cost window and the sensitivity while the
// results are out of date) are made for the figures they leave in the
// project: the store keeps what the full run before them wrote, which the
// results windows go on showing.
TEST_P(SampleTest, APartialRunLeavesTheStoreOfTheFullRun) {
  const samples::SampleFile& f = GetParam();
  TempFolder folder;
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  const std::string work = folder.workFolder() + "/";
  std::memset(paths.workFolder, 0, sizeof paths.workFolder);
  std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
  rebuild_settings_record(settings, paths.workFolder);
  free_slot_data(0, 0);
  reset_slot(0);
  std::string templateName;
  ASSERT_EQ(read_project_file(example_path(f.fileName).c_str(), &templateName, 0), 0);
  slots[0].templateName = "Q3_IND";
  build_result_tree(20, 3, 0);
  calcMode = calcSilent;
  ASSERT_TRUE(run_project_calculation(0));
  const std::string full = dump_table_store(0);
  ASSERT_NE(full.find("table 23 "), std::string::npos);
  for (std::int16_t mode : {calcDeriveProduct, calcProductionRows}) {
    calcMode = mode;
    const bool whole = run_project_calculation(0);
    calcMode = calcWithProgress;
    EXPECT_TRUE(whole) << "mode " << mode;
    EXPECT_EQ(dump_table_store(0), full) << "mode " << mode;
  }
  // The production rows the production-cost window reads are there.
  EXPECT_FALSE(slots[0].productRows[1].empty());
  delete_work_files();
}

// The rows of tables 57 and 58 of the open store by their key paths, each
// with its cells as stored.
std::map<std::string, std::vector<double>> indicator_rows() {
  std::map<std::string, std::vector<double>> rows;
  open_work_files(0);
  for (int table : {57, 58}) {
    const ReadTable t = read_table(table);
    std::function<void(const std::vector<ReadRow>&, const std::string&)> add = [&](const std::vector<ReadRow>& level,
                                                                                  const std::string& path) {
      for (const ReadRow& r : level) {
        std::string key = path + ">" + std::to_string(r.node.key);
        while (rows.count(key)) key += "'";  // a repeated key keeps its order
        rows[key] = r.cells;
        add(r.children, key);
      }
    };
    if (t.found) add(t.rows, std::to_string(table));
  }
  close_work_files();
  return rows;
}

// A step of the switching-value search builds only what its indicators read,
// yet tables 57 and 58 come out as a full run leaves them, bit for bit (the
// full run adds the economic summary's rows to them, which a step has no
// use for). Also with the options each sample leaves off switched on.
TEST_P(SampleTest, ASwitchingStepLeavesTheIndicatorTablesOfAFullRun) {
  const samples::SampleFile& f = GetParam();
  TempFolder folder;
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  const std::string work = folder.workFolder() + "/";
  std::memset(paths.workFolder, 0, sizeof paths.workFolder);
  std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
  rebuild_settings_record(settings, paths.workFolder);
  struct Variant {
    const char* what;
    void (*change)(ProjectData&);
  } variants[] = {
      {"as it is", [](ProjectData&) {}},
      {"allocation keys without cost centres",
       [](ProjectData& d) {
         d.image.allocationKeysEnabled = 1;
         d.image.costCentresEnabled = 0;
       }},
      {"cost option C and inflation option B",
       [](ProjectData& d) {
         d.image.costOptionC = 1;
         d.image.inflationOptionB = 1;
         d.image.inflationEnabled = 1;
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    std::map<std::string, std::vector<double>> rows[2];
    for (std::int16_t mode : {calcSilent, calcSwitchingStep}) {
      free_slot_data(0, 0);
      reset_slot(0);
      std::string templateName;
      ASSERT_EQ(read_project_file(example_path(f.fileName).c_str(), &templateName, 0), 0);
      slots[0].templateName = "Q3_IND";
      v.change(slots[0].data);
      build_result_tree(20, 3, 0);
      calcMode = mode;
      const bool whole = run_project_calculation(0);
      calcMode = calcWithProgress;
      ASSERT_TRUE(whole) << "mode " << mode;
      rows[mode == calcSwitchingStep ? 1 : 0] = indicator_rows();
    }
    const auto& full = rows[0];
    const auto& step = rows[1];
    ASSERT_FALSE(step.empty());
    EXPECT_TRUE(step.count("57>441") && step.count("57>442"));
    for (const auto& [path, cells] : step) {
      const auto it = full.find(path);
      ASSERT_NE(it, full.end()) << path;
      ASSERT_EQ(cells.size(), it->second.size()) << path;
      EXPECT_EQ(std::memcmp(cells.data(), it->second.data(), cells.size() * sizeof(double)), 0) << path;
    }
    delete_work_files();
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SampleTest, testing::ValuesIn(samples::sample_files()),
                         [](const testing::TestParamInfo<samples::SampleFile>& param) {
                           return std::filesystem::path(param.param.fileName).stem().string();
                         });

// A golden value changed on purpose: the checker names the identity, the
// table, the row and the period that no longer hold.
TEST(IdentityChecker, NamesTableRowAndPeriodOfABrokenIdentity) {
  const std::string golden = tables_tool::file_contents(golden_path("brick_plant.Q30"));
  ASSERT_FALSE(golden.empty());
  auto tables = parse_table_dump(golden);
  const std::string before = faults_text(check_table_identities(tables));
  // The local repayment of the bank loan in 2030 one cent higher.
  DumpTable& local = tables.at(12);
  std::size_t row = 0;
  while (row < local.rows.size() && local.rows[row].path != "331>313") ++row;
  ASSERT_LT(row, local.rows.size());
  local.rows[row].cells.at(4) += 0.01;
  const std::string text = faults_text(check_table_identities(tables));
  ASSERT_NE(text, before);
  EXPECT_NE(text.find("total column = local + foreign: table 11, row 331>313 (Repayment), 2030"), std::string::npos)
      << text;
  EXPECT_NE(
      text.find("loan balance moves by drawings and repayments: table 12, row 331>314 (Outstanding balance), 2030"),
      std::string::npos)
      << text;
}

TEST(IdentityChecker, ReadsCellsAndLabelsOfADump) {
  const auto tables = parse_table_dump(
      "table 1 title 556 file 0 width 6 rows 1  # Investment\n"
      "table 1 title 556 file 0 width 6 rows 1  # Investment\n"
      "  #      before  03/2027  2027  after  Construction total  Production total\n"
      "  1121 d      0      5.5     2      0                 7.5                 0  # Land\n"
      "  1122 z  # Site\n");
  const DumpTable& t = tables.at(1);
  EXPECT_EQ(t.width, 6);
  EXPECT_EQ(t.timeCells(), 4u);
  EXPECT_EQ(t.label(1), "03/2027");
  EXPECT_EQ(t.label(4), "Construction total");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cell(1), 5.5);
  EXPECT_EQ(t.rows[0].title, "Land");
  EXPECT_EQ(t.rows[1].status, 'z');
  EXPECT_TRUE(t.rows[1].cells.empty());
}

}  // namespace
