// Every rate of return a project shows is the exact rate of its flow, so
// that its shown digits are those of the exact rate: the flow discounted at
// the rate, as the program discounts it for its net present value, is zero
// to within a cent. So for the internal rates of the return tables of the
// total investment and of the equity (per period and per year), of the
// partners' tables, of the difference tables against a second project and
// of the economic return (table 90, whose flows are rows 564 to 567 of the
// return table), on the samples and the test projects. Where neither a
// finance nor a reinvestment rate is set, the modified rate is the
// internal rate. The search stopped once a net value was within
// 1/100000 of its positive part: a hotel's economic rate showed 20.65
// where the exact rate is 20.6449 %, its present value -51.11.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "engine/indicators/discounting.h"
#include "engine/indicators/economic_rows.h"
#include "engine/period_maps.h"
#include "engine/table_reader.h"
#include "engine/tables/difference_tables.h"
#include "engine/tables/flow_indicators.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/table_records.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/root_types.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"

namespace {

constexpr double cent = 0.01;
constexpr int flowRow = 438, equityFlowRow = 449, rateRow = 441, modifiedRateRow = 443;
constexpr int economicTable = 90;
constexpr double notSet = -1.0;

struct Project {
  const char* path;  // below the source folder
};

// The samples of examples/ and the projects of the tests' data: one
// product and several, a joint venture with partners and the economic
// analysis, per-period and per-year tables.
const Project projects[] = {
    {"examples/brick_plant.Q30"},
    {"examples/dairy.Q30"},
    {"examples/fish_cannery.Q30"},
    {"tests/data/example_project.Q30"},
    {"tests/data/example_loans_project.Q30"},
    {"tests/data/example_full_project.Q30"},
};

std::string source_path(const char* path) { return (std::filesystem::path(VARNOK_SOURCE_DIR) / path).string(); }

// The project read into the slot and calculated as opening calculates it.
bool calculate_file(const char* path, int slot) {
  free_slot_data(0, slot);
  reset_slot(slot);
  std::string templateName;
  if (read_project_file(source_path(path).c_str(), &templateName, slot) != 0) return false;
  slots[slot].templateName = "Q3_IND";
  build_result_tree(20, 3, slot);
  calcMode = calcSilent;
  const bool whole = run_project_calculation(slot);
  calcMode = calcWithProgress;
  return whole;
}

// The present value of cells 0 .. count - 1 of a flow at the rate, as the
// return tables discount their net flows.
double present_value_at(const std::vector<double>& flow, double rate, const std::vector<PeriodEntry>& dates, int slot) {
  const auto count = static_cast<std::int16_t>(std::min(flow.size(), dates.size()));
  return present_value(calculation_discount_date(slots[slot].data), rate, count, dates.data(), flow.data(), nullptr);
}

// The rates a sibling list of rows holds (a table's top level, or a
// heading's copy in a difference table) held against their flow.
struct Checked {
  int rates = 0;  // internal rates found and held against their flow
};

void check_rates(const std::vector<ReadRow>& rows, const TableRecord& record, const std::string& where, int slot,
                 Checked* checked, bool modifiedIsInternal) {
  const ReadRow* rate = nullptr;
  const ReadRow* modified = nullptr;
  const ReadRow* flow = nullptr;
  for (const ReadRow& r : rows) {
    if (r.node.key == rateRow && r.node.status == 'i') rate = &r;
    if (r.node.key == modifiedRateRow && r.node.status == 'i') modified = &r;
    if ((r.node.key == flowRow || r.node.key == equityFlowRow) && flow == nullptr) flow = &r;
  }
  if (rate == nullptr) return;
  ASSERT_NE(flow, nullptr) << where << ": a rate without its flow";
  const int span = record.valueFileType == valuesPerYear ? perYear : perPeriod;
  const int n = record.rowWidth - 4;
  const double irr = rate->cells[0];
  if (irr != noRateOfReturn) {
    ++checked->rates;
    EXPECT_NEAR(present_value_at(flow->cells, irr, dating_table(span, n, slot), slot), 0.0, cent)
        << where << ": the net present value at the internal rate of return " << irr << " %";
  }
  if (modified != nullptr && modifiedIsInternal) {
    EXPECT_EQ(modified->cells[0], irr) << where << ": neither a finance nor a reinvestment rate is set";
  }
}

bool rates_unset(double reinvest, double finance) { return reinvest == notSet && finance == notSet; }

// Whether the modified rate of a table takes the internal rate for both
// its rates: the total investment's and the equity's from the discounting
// data, a partner's from the partner.
bool modified_is_internal(int table, int slot) {
  const ProjectSlot& s = slots[slot];
  const DiscountBlock& disc = s.data.discount();
  if (table == 57 || table == 58 || table == 98 || table == 99) {
    return rates_unset(disc.discountRate3, disc.discountRate4);
  }
  if (table == 67 || table == 68 || table == 94 || table == 95) {
    return rates_unset(disc.discountRate5, disc.discountRate6);
  }
  const int partners = std::min<int>(s.data.image.partnerCount, static_cast<int>(s.data.partners.size()));
  for (int base : {static_cast<int>(s.tableMarkC), partner_difference_base(slot)}) {
    if (partners <= 0 || table <= base || table > base + 2 * partners) continue;
    const PartnerRecord& partner = s.data.partners[static_cast<std::size_t>((table - base - 1) % partners)];
    return rates_unset(partner.image.reinvestRate, partner.image.financeRate);
  }
  return false;
}

// The economic rates of table 90 (at market prices, at economic prices,
// with the premium, with the user's items) against their net flows.
// Cells of a one-key row of a table of the open store, found by its key:
// the net flows of the economic return follow the return table's rows
// past the count its record keeps.
std::vector<double> row_by_key(int table, std::int32_t key) {
  std::int32_t keys[1] = {key};
  std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  EXPECT_EQ(fetch_table_row(table, keys, subKeys, 0, &node, &row, &width), 1) << "table " << table << ", row " << key;
  return row;
}

void check_economic_rates(int slot, Checked* checked) {
  if (slots[slot].data.image.economicEnabled == 0) return;
  const ReadTable rates = read_table(economicTable);
  ASSERT_TRUE(rates.found);
  const ReadRow* row = rates.top(rateRow);
  ASSERT_NE(row, nullptr) << "table 90 has no rates";
  const int source = slots[slot].data.horizon().yearlyTables != 0 ? 58 : 57;
  const std::vector<PeriodEntry> years = accounting_year_list(economic_year_count(slot), slot);
  struct Pair {
    int cell;
    int flow;
  };
  for (const Pair& p : {Pair{0, 564}, Pair{2, 565}, Pair{5, 566}, Pair{7, 567}}) {
    const double rate = row->cells[static_cast<std::size_t>(p.cell)];
    if (rate == noRateOfReturn) continue;
    ++checked->rates;
    std::vector<double> cells = row_by_key(source, p.flow);
    cells.resize(years.size(), 0.0);
    EXPECT_NEAR(present_value_at(cells, rate, years, slot), 0.0, cent)
        << "table 90, cell " << p.cell << ": the net present value of row " << p.flow << " at " << rate << " %";
  }
}

// Every table of the open store with a rate at its top level (the
// difference tables hold theirs below their headings, filled only against
// a compared project), and table 90.
void check_store(int slot, Checked* checked) {
  for (int table = 1; table < 1000; ++table) {
    const ReadTable t = read_table(table);
    if (!t.found || t.record.rowWidth <= 4) continue;
    check_rates(t.rows, t.record, "table " + std::to_string(table), slot, checked, modified_is_internal(table, slot));
  }
  check_economic_rates(slot, checked);
}

class RatesOfReturn : public testing::Test {
 protected:
  void SetUp() override {
    const std::string work = folder.workFolder() + "/";
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
    rebuild_settings_record(settings, paths.workFolder);
  }
  void TearDown() override {
    free_period_maps(0);
    delete_work_files();
  }
  // The slot's period maps and the year after the horizon, which a run
  // sets up before it discounts and drops when it ends.
  static void prepare_discounting(int slot) {
    build_period_maps(slot);
    discountBaseDate = slots[slot].data.horizon().horizonEnd;
    discountBaseDate.year = static_cast<std::int16_t>(discountBaseDate.year + 1);
  }

  TempFolder folder;
};

TEST_F(RatesOfReturn, EveryRateIsTheExactRateOfItsFlow) {
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  for (const Project& p : projects) {
    SCOPED_TRACE(p.path);
    ASSERT_TRUE(calculate_file(p.path, 0));
    prepare_discounting(0);
    Checked checked;
    open_work_files(0);
    check_store(0, &checked);
    close_work_files();
    EXPECT_GE(checked.rates, 2) << "the total investment's and the equity's rates at least";
    free_period_maps(0);
  }
}

// The difference tables' rates are found on the difference of two
// projects' flows: the brick plant against the dairy and the dairy
// against the brick plant.
TEST_F(RatesOfReturn, TheDifferenceTablesRatesAreTheExactRatesOfTheDifference) {
  TemplateSlot first(0);
  TemplateSlot second(1);
  ASSERT_TRUE(first.loaded() && second.loaded());
  const char* const names[2] = {"examples/brick_plant.Q30", "examples/dairy.Q30"};
  for (int s = 0; s < 2; ++s) ASSERT_TRUE(calculate_file(names[s], s)) << names[s];
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(names[s]);
    const int other = 1 - s;
    // The total investment's and the equity's differences per period (the
    // brick plant has no per-year tables).
    struct Difference {
      int table;
      int source;
    };
    const Difference differences[] = {{98, 57}, {94, 67}};
    for (const Difference& d : differences) compute_difference_table(d.table, d.source, 0, 0, s, other);
    prepare_discounting(s);
    Checked checked;
    open_work_files(s);
    for (const Difference& d : differences) {
      // The copy of the difference, below the last heading.
      const ReadTable t = read_table(d.table);
      ASSERT_TRUE(t.found && !t.rows.empty()) << "table " << d.table;
      check_rates(t.rows.back().children, t.record, "table " + std::to_string(d.table), s, &checked,
                  modified_is_internal(d.table, s));
    }
    close_work_files();
    free_period_maps(s);
    EXPECT_EQ(checked.rates, 2) << "both differences have a rate";
  }
  delete_work_files();
  free_slot_data(0, 1);
}

}  // namespace
