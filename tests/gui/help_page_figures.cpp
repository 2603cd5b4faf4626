#include "help_page_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/table_reader.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/tree/graph_cache.h"
#include "model/tree/input_item.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "shell/file_dialogs.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;
constexpr int otherSlot = 1;

// Tables and their rows by the keys the calculation gives them.
constexpr int workingCapitalTable = 45;
constexpr int receivablesRow = 367;
constexpr int incomeStatementTable = 65;
constexpr int cashFlowTable = 51;
constexpr int distributionRow = 386;
constexpr int claimsPaidRow = 328;
constexpr int sharesPaidRow = 327;
constexpr int returnsPerPeriodTable = 57;
constexpr int returnsPerYearTable = 58;
constexpr int investmentRow = 402;
constexpr int workingCapitalIncreaseRow = 366;
constexpr int netFlowRow = 438;
constexpr int cumulativeFlowRow = 439;
constexpr int presentValueRow = 440;
constexpr int paybackRow = 445;
constexpr int ratioRow = 444;
constexpr int equityReturnsTable = 67;
constexpr int equityNetFlowRow = 449;
constexpr int equityPaidInRow = 448;
constexpr int yearsPresentValueRow = 451;
constexpr int valueAddedTable = 73;
constexpr int outputRow = 507;
constexpr int investedRow = 509;
constexpr int productTotalsTable = 33;
constexpr int grossSalesRow = 341;
constexpr int indirectTaxesRow = 342;
constexpr int stocksRow = 363;
constexpr int finishedProductsRow = 151;
// An indicator row's cells: the value, then what it is counted in.
constexpr int indicatorValue = 0;
constexpr int paybackYears = 1;

constexpr double daysPerYear = 360.0;
constexpr double notSet = -1.0;

// The charts of a net present value against the rate and of the internal
// rate of return against a change, and what their Values pages list.
constexpr int presentValueCurves = 2;
constexpr int rateCurves = 3;
constexpr int chartPoints = 41;
constexpr int listedPoints = 11;
constexpr int valuesPage = 1;

// A user template's records.
constexpr std::size_t templateRecord = 86;
constexpr std::size_t recordKey = 2;
constexpr std::size_t recordName = 24;

// The cost data of a product's branch taken away, as if never entered.
void clear_cost_branch(int branch, int s) {
  samples::for_each_item(samples::input(kindProductionCosts, {branch}, s), [](InputItem* i) {
    if (i->data && i->data->type() == ItemDataType::Cost) i->data.reset();
  });
}

// The service project with every cost common to both products: the
// storage's handling and the delivery's drivers left without cost data,
// as a user who entered only the rent has it.
void service_with_common_costs_only(int s) {
  samples::build_service_project(s);
  for (int branch : {2, 3}) clear_cost_branch(branch, s);
}

// Cells first .. last of a row.
std::vector<double> cells_of(const ReadRow* row, int first, int last) {
  std::vector<double> cells;
  for (int i = first; i <= last; ++i)
    cells.push_back(row && i < static_cast<int>(row->cells.size()) ? row->cells[static_cast<std::size_t>(i)] : 0.0);
  return cells;
}

// The present value of a row of a return table, each cell discounted as
// the table's net flow is: by the factor its present value row gives.
double present_value_of(const ReadRow& row, const ReadRow& net, const ReadRow& present) {
  double sum = 0.0;
  // Cells 0 to the one after the horizon; the last two are not shown.
  for (std::size_t i = 0; i + 2 < row.cells.size(); ++i) {
    if (row.cells[i] == 0.0) continue;
    EXPECT_NE(net.cells[i], 0.0) << "no discount factor in cell " << i;
    if (net.cells[i] != 0.0) sum += row.cells[i] * present.cells[i] / net.cells[i];
  }
  return sum;
}

std::string percent_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", value);
  return text;
}

}  // namespace

namespace help_figures {

ReadTable stored_table(int table, int s) {
  open_work_files(s);
  ReadTable t = read_table(table);
  close_work_files();
  EXPECT_TRUE(t.found) << "table " << table;
  return t;
}

tables_tool::PrintedTable printed_table(const std::string& sample, int table) {
  int status = -1;
  const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/" + sample,
                                                std::to_string(table) + "-" + std::to_string(table), &status);
  EXPECT_EQ(status, 0) << out.substr(0, 500);
  const std::map<int, tables_tool::PrintedTable> printed = tables_tool::read_printout(out);
  const auto found = printed.find(table);
  EXPECT_NE(found, printed.end()) << sample << " prints no table " << table;
  return found != printed.end() ? found->second : tables_tool::PrintedTable{};
}

}  // namespace help_figures

using help_figures::printed_table;
using help_figures::stored_table;

void HelpPageTexts::common_costs_reach_products_without_costs() {
  // The service project's rent, 120,000 a year, is its only cost: without
  // allocation keys and without costs of their own its two products take
  // half each, and 45 days of receivables give each 7,500.
  load_built_project(service_with_common_costs_only, "common_costs.Q30", slot);
  calculate(slot);
  const ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.image.allocationKeysEnabled, 0);
  const ReadTable t = stored_table(workingCapitalTable, slot);
  const ReadRow* receivables = t.top(receivablesRow);
  ASSERT_NE(receivables, nullptr);
  ASSERT_EQ(receivables->children.size(), 2u);
  const double half = samples::serviceCommonCosts / 2.0 * samples::serviceReceivableDays / daysPerYear;
  for (const ReadRow& product : receivables->children) {
    for (double v : cells_of(&product, d.constructionPeriods() + 1, d.periodCount()))
      EXPECT_NEAR(v, half, 1e-6) << "a product without costs of its own takes half the common costs";
  }

  // The fish cannery's fish meal without its cost items beside the tuna
  // with its own: the common costs go by the products' own costs, all to
  // the tuna, and the fish meal's days give nothing.
  load_project("examples/fish_cannery.Q30", otherSlot);
  constexpr int fishMealBranch = 3;
  clear_cost_branch(fishMealBranch, otherSlot);
  calculate(otherSlot);
  const ProjectData& f = slots[otherSlot].data;
  ASSERT_EQ(f.image.allocationKeysEnabled, 0);
  const ReadTable fish = stored_table(workingCapitalTable, otherSlot);
  const ReadRow* fishReceivables = fish.top(receivablesRow);
  ASSERT_NE(fishReceivables, nullptr);
  ASSERT_EQ(fishReceivables->children.size(), 2u);
  const int first = f.constructionPeriods() + 1, last = f.periodCount();
  for (double v : cells_of(&fishReceivables->children[1], first, last)) EXPECT_EQ(v, 0.0);
  for (double v : cells_of(&fishReceivables->children[0], first, last)) EXPECT_GT(v, 0.0);
}

void HelpPageTexts::holiday_years_take_carried_losses() {
  // The fish cannery: two holiday years (2028, 2029), three years of loss
  // carry-forward.
  load_project("examples/fish_cannery.Q30", slot);
  const InputItem* taxItem = slots[slot].data.itemRoot(rootIncomeTax);
  const auto* tax = taxItem ? dynamic_cast<const TaxData*>(taxItem->data.get()) : nullptr;
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->image.flagA, 2);
  EXPECT_EQ(tax->image.flagC, 3);
  const tables_tool::PrintedTable t = printed_table("examples/fish_cannery.Q30", incomeStatementTable);
  constexpr std::size_t years = 3;  // 2028 to 2030
  const std::vector<double> profit = tables_tool::row_cells(t, "Profit before tax", years);
  const std::vector<double> offset = tables_tool::row_cells(t, "Losses offset", years);
  const std::vector<double> taxable = tables_tool::row_cells(t, "Taxable profit", years);
  const std::vector<double> incomeTax = tables_tool::row_cells(t, "Income tax", years);
  // 2028's loss of 377,908 is used up against 2029's profit, a holiday
  // year that pays no tax whatever its taxable profit.
  EXPECT_NEAR(profit[0], -377907.73, 0.01);
  EXPECT_NEAR(offset[1], -profit[0], 1e-6);
  EXPECT_GT(taxable[1], 0.0);
  EXPECT_EQ(incomeTax[1], 0.0);
  // Nothing of it is left for 2030, taxed on its whole profit.
  EXPECT_EQ(offset[2], 0.0);
  EXPECT_NEAR(taxable[2], profit[2], 1e-6);
  EXPECT_NEAR(profit[2], 3659304.40, 0.01);
  EXPECT_GT(incomeTax[2], 0.0);
}

void HelpPageTexts::user_template_keeps_the_structure() {
  // The dairy (three products, the last one derived, cost centres) with
  // an item of the user's own in each area the page names, and in some it
  // does not.
  load_project("examples/dairy.Q30", slot);
  struct Added {
    int kind;
    std::vector<int> key;
    const char* name;
    bool kept;
  };
  const std::vector<Added> added = {
      {kindInvestment, {4, 21}, "Crane", true},
      {kindProductionCosts, {1, 4, 21}, "Steam", true},          // common to all products
      {kindProductionCosts, {2, 4, 21}, "Milk cooling", true},   // the first product's
      {kindProductionCosts, {3, 4, 21}, "Cheese brine", false},  // the second product's
      {kindFinancing, {1, 22, 21}, "Regional grant", true},
      {kindCostCentres, {1, 21}, "Workshop", false},
  };
  for (const Added& a : added) {
    ASSERT_TRUE(a.key.size() == 2 || a.key.size() == 3) << a.name;
    InputItem* item = a.key.size() == 2 ? samples::add_user_item(a.kind, {a.key[0], a.key[1]}, a.name, slot)
                                        : samples::add_user_item(a.kind, {a.key[0], a.key[1], a.key[2]}, a.name, slot);
    ASSERT_NE(item, nullptr) << a.name;
  }
  const std::string path = store->path("dairy.Q3N");
  ASSERT_EQ(write_user_template(path.c_str(), "Q3_IND", 1, slot), 0);
  const std::string bytes = tables_tool::file_contents(path);
  ASSERT_GE(bytes.size(), 2 * templateRecord);
  std::int16_t count = 0;
  std::memcpy(&count, bytes.data() + 2, sizeof count);
  // A head, an empty record and one record per item: names and places,
  // no figures.
  EXPECT_EQ(bytes.size(), (static_cast<std::size_t>(count) + 2) * templateRecord);
  std::map<std::string, int> firstKeys;
  for (int r = 0; r < count; ++r) {
    const std::size_t at = static_cast<std::size_t>(r + 2) * templateRecord;
    firstKeys[std::string(bytes.c_str() + at + recordName)] = static_cast<std::uint8_t>(bytes[at + recordKey]);
  }
  for (const Added& a : added) EXPECT_EQ(firstKeys.count(a.name), a.kept ? 1u : 0u) << a.name;
  // The dairy's own loan stays; the first product's cost item is the
  // one a new project gives every product.
  EXPECT_EQ(firstKeys.count("Development bank loan"), 1u);
  EXPECT_EQ(firstKeys["Milk cooling"], 2);
}

void HelpPageTexts::payback_counts_years_or_months() {
  // The service project from July 2027: its first accounting year has
  // six months, its running sum is negative from 2027 and turns in 2029.
  load_built_project(samples::build_mid_year_service_project, "mid_year.Q30", slot);
  calculate(slot);
  const ReadTable perPeriod = stored_table(returnsPerPeriodTable, slot);
  const ReadTable perYear = stored_table(returnsPerYearTable, slot);
  ASSERT_NE(perPeriod.top(paybackRow), nullptr);
  ASSERT_NE(perYear.top(paybackRow), nullptr);
  const double byPeriod = perPeriod.top(paybackRow)->cells[paybackYears];
  const double byYear = perYear.top(paybackRow)->cells[paybackYears];
  // By year: 2027 and 2028 whole, and the part of 2029 its flow needed.
  const ReadRow* net = perYear.top(netFlowRow);
  const ReadRow* cumulative = perYear.top(cumulativeFlowRow);
  ASSERT_TRUE(net && cumulative);
  constexpr int firstNegative = 1, turning = 3;  // the year cells of 2027 and 2029
  EXPECT_LT(cumulative->cells[firstNegative], 0.0);
  EXPECT_LT(cumulative->cells[turning - 1], 0.0);
  EXPECT_GE(cumulative->cells[turning], 0.0);
  const double part = (net->cells[turning] - cumulative->cells[turning]) / net->cells[turning];
  EXPECT_NEAR(byYear, turning - firstNegative + part, 1e-9);
  // By period the six months of 2027 count as half a year.
  EXPECT_NEAR(byYear - byPeriod, 0.5, 1e-9);
}

void HelpPageTexts::modified_rate_without_rates_is_the_internal_rate() {
  struct Case {
    const char* sample;
    bool ratesSet;
  };
  for (const Case& c : {Case{"examples/brick_plant.Q30", false}, Case{"examples/fish_cannery.Q30", true}}) {
    SCOPED_TRACE(c.sample);
    load_project(c.sample, slot);
    const DiscountBlock& disc = slots[slot].data.discount();
    EXPECT_EQ(disc.discountRate3 != notSet && disc.discountRate4 != notSet, c.ratesSet);
    const tables_tool::PrintedTable t = printed_table(c.sample, returnsPerPeriodTable);
    const double rate = tables_tool::row_cells(t, "Internal rate of return", 1)[0];
    const double modified = tables_tool::row_cells(t, "Modified internal rate of return", 1)[0];
    // Without a finance or a reinvestment rate the modified rate is the
    // internal rate, to its last digit.
    if (c.ratesSet)
      EXPECT_GT(std::fabs(modified - rate), 1.0);
    else
      EXPECT_EQ(modified, rate);
    release_slots();
  }
}

void HelpPageTexts::ratio_counts_the_working_capital() {
  // The brick plant: 2,439,039 over the present value of the investment
  // and the increase in net working capital gives 0.434; over the
  // investment alone it would give 0.474. The return on equity divides by
  // the present value of the equity paid in.
  load_project("examples/brick_plant.Q30", slot);
  calculate(slot);
  struct Case {
    int table;
    int netRow;
    std::vector<int> divisorRows;
  };
  for (const Case& c : {Case{returnsPerPeriodTable, netFlowRow, {investmentRow, workingCapitalIncreaseRow}},
                        Case{equityReturnsTable, equityNetFlowRow, {equityPaidInRow}}}) {
    SCOPED_TRACE(c.table);
    const ReadTable t = stored_table(c.table, slot);
    const ReadRow* net = t.top(c.netRow);
    const ReadRow* present = t.top(presentValueRow);
    ASSERT_TRUE(net && present && t.top(ratioRow));
    std::vector<double> divisors;
    for (int key : c.divisorRows) {
      ASSERT_NE(t.top(key), nullptr) << key;
      divisors.push_back(present_value_of(*t.top(key), *net, *present));
    }
    const double npv = present_value_of(*net, *net, *present);
    double divisor = 0.0;
    for (double v : divisors) divisor += v;
    const double ratio = t.top(ratioRow)->cells[indicatorValue];
    EXPECT_NEAR(ratio, npv / divisor, 1e-9);
    if (c.table == returnsPerPeriodTable) {
      EXPECT_NEAR(ratio, 0.434, 0.0005);
      EXPECT_GT(npv / divisors[0] - ratio, 0.01);
    }
  }
}

void HelpPageTexts::returns_of_a_year_without_dividends_are_lost() {
  // The brick plant's first founder is owed 150,000 for 2029, its year
  // with a loss, 150,000 for 2030 and 600,000 for 2031. With half the
  // profit paid out, 2029 pays nothing; 2030 pays its own 150,000 out of
  // dividends of 203,698, not 2029's as well; 2031 pays what its dividends
  // of 344,664 allow. While the whole profit is retained, nothing is paid.
  load_project("examples/brick_plant.Q30", slot);
  ProjectData& d = slots[slot].data;
  InputItem* founder = samples::input(kindFinancing, {1, 21, 21}, slot);
  ASSERT_TRUE(founder && founder->data && founder->data->type() == ItemDataType::Financing);
  auto& entries = static_cast<FinancingData&>(*founder->data).entries;
  const int lossYear = d.constructionPeriods() + 1;
  const std::vector<double> owed = {150000.0, 150000.0, 600000.0};
  ASSERT_GT(entries.size(), static_cast<std::size_t>(lossYear) + owed.size());
  for (std::size_t k = 0; k < owed.size(); ++k) entries[static_cast<std::size_t>(lossYear) + k].fixedReturn = owed[k];
  const int lastYear = lossYear + static_cast<int>(owed.size()) - 1;
  struct Case {
    const char* what;
    std::vector<float> retained;  // per production year; empty: no distribution
    std::vector<double> paid;     // -1: every dividend of the year
  };
  constexpr double allDividends = -1.0;
  const std::vector<Case> cases = {
      {"half the profit paid out",
       std::vector<float>(static_cast<std::size_t>(d.productionYears()) + 2, 50.0f),
       {0.0, 150000.0, allDividends}},
      {"the whole profit retained", {}, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.distShareA = c.retained;
    calculate(slot);
    const ReadTable t = stored_table(cashFlowTable, slot);
    const ReadRow* distributed = t.top(distributionRow);
    ASSERT_NE(distributed, nullptr);
    const std::vector<double> dividends = cells_of(distributed, lossYear, lastYear);
    const std::vector<double> paid = cells_of(distributed->child(claimsPaidRow), lossYear, lastYear);
    for (std::size_t k = 0; k < owed.size(); ++k) {
      if (c.paid[k] == allDividends) {
        EXPECT_GT(dividends[k], 0.0);
        EXPECT_LT(dividends[k], owed[k]);
        EXPECT_NEAR(paid[k], dividends[k], 1e-6) << "year " << k;
      } else {
        EXPECT_NEAR(paid[k], c.paid[k], 1e-6) << "year " << k;
      }
    }
  }
}

void HelpPageTexts::partners_share_what_the_returns_leave() {
  // The fish cannery's partners take 45, 40 and 15 % of what is left; the
  // local company is owed a return of 300,000 for 2030.
  load_project("examples/fish_cannery.Q30", slot);
  ProjectData& d = slots[slot].data;
  InputItem* company = samples::input(kindFinancing, {1, 1}, slot);
  ASSERT_TRUE(company && company->data && company->data->type() == ItemDataType::Financing);
  constexpr int yearsIn = 2;  // 2030, the third production year
  const int year = d.constructionPeriods() + 1 + yearsIn;
  constexpr double owed = 300000.0;
  static_cast<FinancingData&>(*company->data).entries.at(static_cast<std::size_t>(year)).fixedReturn = owed;
  calculate(slot);
  const ReadTable t = stored_table(cashFlowTable, slot);
  const ReadRow* distributed = t.top(distributionRow);
  ASSERT_NE(distributed, nullptr);
  const double dividends = distributed->cells.at(static_cast<std::size_t>(year));
  ASSERT_GT(dividends, owed);
  const std::vector<double> shares = {45.0, 40.0, 15.0};
  ASSERT_GE(distributed->children.size(), shares.size());
  for (std::size_t p = 0; p < shares.size(); ++p) {
    SCOPED_TRACE(p);
    const ReadRow& partner = distributed->children[p];
    const double claim = cells_of(partner.child(claimsPaidRow), year, year)[0];
    const double share = cells_of(partner.child(sharesPaidRow), year, year)[0];
    EXPECT_NEAR(claim, p == 0 ? owed : 0.0, 1e-6);
    EXPECT_NEAR(share, shares[p] * (dividends - owed) / 100.0, 1e-6);
  }
}

void HelpPageTexts::present_value_over_years_in_equity_tables() {
  load_project("examples/brick_plant.Q30", slot);
  calculate(slot);
  EXPECT_EQ(stored_table(returnsPerPeriodTable, slot).top(yearsPresentValueRow), nullptr);
  const ReadTable equity = stored_table(equityReturnsTable, slot);
  const ReadRow* overYears = equity.top(yearsPresentValueRow);
  ASSERT_NE(overYears, nullptr);
  constexpr int yearsCell = 2;
  EXPECT_EQ(overYears->cells[yearsCell], slots[slot].data.discount().discountYears);
}

void HelpPageTexts::rate_charts_list_every_fourth_point(const char* sample) {
  load_project(sample, slot);
  calculate(slot);
  std::set<int> kinds;
  for (ResultNode* node : chart_nodes(slot)) {
    const int kind = load_cached_graph(node, shown_variant(node))->definition.chartKind;
    if (kind != presentValueCurves && kind != rateCurves) continue;
    kinds.insert(kind);
    VgmWidget* window = open_results_window(node, slot);
    ASSERT_NE(window, nullptr);
    user::click_tab(Vgm_ChildByName(window, "ResNBook"), valuesPage);
    VgmWidget* chart = Vgm_ChildByName(window, "Chart");
    VgmWidget* list = Vgm_ChildByName(window, "ValueLBox");
    const std::string title = Tkit_ChartTitle(chart);
    EXPECT_EQ(Tkit_ChartCategoryCount(chart), chartPoints) << title;
    EXPECT_EQ(Tkit_ListRowCount(list), listedPoints) << title;
    // From 0 % to 200 % of the rate in steps of 20 %, or from -20 % to
    // +20 % of the change in steps of 4 %.
    const double from = kind == presentValueCurves ? 0.0 : -20.0;
    const double step = kind == presentValueCurves ? 20.0 : 4.0;
    for (int r = 1; r <= listedPoints; ++r)
      EXPECT_EQ(user::cell(list, 0, r), percent_text(from + (r - 1) * step)) << title << ", row " << r;
    user::leave(window);
  }
  EXPECT_EQ(kinds.size(), 2u) << sample << " lacks a chart of a rate";
}

void HelpPageTexts::brick_plant_rate_charts_list_every_fourth_point() {
  rate_charts_list_every_fourth_point("examples/brick_plant.Q30");
}

void HelpPageTexts::fish_cannery_rate_charts_list_every_fourth_point() {
  rate_charts_list_every_fourth_point("examples/fish_cannery.Q30");
}

void HelpPageTexts::value_added_counts_gross_sales_and_stocks() {
  // The fish cannery, yearly periods from 2027, production from 2028; the
  // economic tables in the accounting currency and unit.
  load_project("examples/fish_cannery.Q30", slot);
  calculate(slot);
  const ProjectData& d = slots[slot].data;
  const int n = d.yearCount();
  const ReadTable added = stored_table(valueAddedTable, slot);
  const ReadTable sales = stored_table(productTotalsTable, slot);
  const ReadTable capital = stored_table(workingCapitalTable, slot);
  const ReadRow* output = added.top(outputRow);
  const ReadRow* invested = added.top(investedRow);
  const ReadRow* stocks = capital.top(stocksRow);
  ASSERT_TRUE(output && invested && stocks && stocks->child(finishedProductsRow));
  const ReadRow& finished = *stocks->child(finishedProductsRow);
  const std::vector<double> gross = cells_of(sales.top(grossSalesRow), 0, n);
  const std::vector<double> taxes = cells_of(sales.top(indirectTaxesRow), 0, n);
  const std::vector<double> netIncrease = cells_of(capital.top(workingCapitalIncreaseRow), 0, n);
  // Cell k of a yearly row is year k (1 = 2027); production year j
  // (0 = 2028) stands in year j + 2.
  constexpr int first = 2, fourth = 5;  // 2028, 2031
  const auto year = [](const ReadRow& row, int k) { return row.cells.at(static_cast<std::size_t>(k)); };
  // 2028: the gross sales with the fish meal's indirect taxes; the growth
  // of the stocks, not of the net working capital.
  EXPECT_NEAR(year(*output, first), gross[0], 1e-6);
  EXPECT_NEAR(gross[0], 22170750.0, 0.5);
  EXPECT_NEAR(taxes[0], 15750.0, 0.5);
  EXPECT_NEAR(year(*invested, first), year(*stocks, first) - year(*stocks, first - 1), 1e-6);
  EXPECT_NEAR(year(*invested, first), 728324.0, 0.5);
  EXPECT_NEAR(netIncrease[static_cast<std::size_t>(first)], 1363492.0, 0.5);
  // 2031: the stocks fall, the finished products' stays.
  const double fall = year(*stocks, fourth - 1) - year(*stocks, fourth);
  EXPECT_NEAR(fall, 460.0, 0.5);
  EXPECT_EQ(year(finished, fourth), year(finished, fourth - 1));
  EXPECT_NEAR(year(*output, fourth), gross[static_cast<std::size_t>(fourth - first)] + fall, 1e-6);
  EXPECT_NEAR(year(*output, fourth), 36951710.0, 0.5);
  // After the horizon the stocks are set free: the finished products'
  // below zero under the investment, the rest with the output.
  EXPECT_NEAR(year(*stocks, n), 1197917.0, 0.5);
  EXPECT_NEAR(year(finished, n), 83681.0, 0.5);
  EXPECT_NEAR(year(*invested, n + 1), -year(finished, n), 1e-6);
}

void HelpPageTexts::release_slots() {
  for (int n = 0; n < slotCount; ++n) {
    if (slots[n].data.resultRoot) close_result_windows(slots[n].data.resultRoot);
    free_slot_data(0, n);
    reset_slot(n);
  }
}
