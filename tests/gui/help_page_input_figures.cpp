// The sentences of the input windows' pages on what the calculation makes
// of their figures, held against the sample brick_plant.Q30: when an
// investment is depreciated, how inflation and escalation raise the
// amounts, and what the receivables are valued at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "help_page_figures.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 0;
constexpr const char* brickPlant = "examples/brick_plant.Q30";

// Tables and rows by the keys the calculation gives them.
constexpr int investmentTable = 1;  // per period, total column
constexpr int costTable = 23;       // per production period, total column
constexpr int depreciationRow = 350;
constexpr int workingCapitalTable = 45;
constexpr int productTable = 101;

// The brick plant's site preparation.
constexpr int sitePreparation = 2;
constexpr double boughtMore = 40000.0;

constexpr double daysPerYear = 360.0;

double cell(const ReadRow* row, int i) {
  EXPECT_NE(row, nullptr);
  return row && i >= 0 && i < static_cast<int>(row->cells.size()) ? row->cells[static_cast<std::size_t>(i)] : 0.0;
}

}  // namespace

using help_figures::printed_table;
using help_figures::stored_table;

HelpPageTexts::AddedInvestment HelpPageTexts::added_investment(const char* sample, int item, int period,
                                                               double amount) {
  AddedInvestment added;
  ReadTable invested[2], costs[2];
  int productionPeriods = 0;
  for (int run = 0; run < 2; ++run) {
    load_project(sample, slot);
    InputItem* bought = samples::input(kindInvestment, {item}, slot);
    EXPECT_TRUE(bought && bought->data && bought->data->type() == ItemDataType::Investment);
    if (!bought || !bought->data) return added;
    auto& block = static_cast<InvestmentData&>(*bought->data);
    // Copied out of the packed block, whose fields need not be aligned.
    const DepreciationParams depreciation = block.image.depreciation;
    added.method = depreciation.method;
    added.life = depreciation.life;
    added.start = depreciation.start;
    added.nameNumber = bought->nameNumber;
    if (run == 1) block.entries.at(static_cast<std::size_t>(period)).amount += amount;
    calculate(slot);
    invested[run] = stored_table(investmentTable, slot);
    costs[run] = stored_table(costTable, slot);
    productionPeriods = slots[slot].data.productionPeriods();
    release_slots();
  }
  added.invested = cell(invested[1].top(added.nameNumber), period) - cell(invested[0].top(added.nameNumber), period);
  // Production period j stands in cell j + 1 of the cost table.
  for (int j = 0; j < productionPeriods; ++j)
    added.depreciation.push_back(cell(costs[1].top(depreciationRow), j + 1) -
                                 cell(costs[0].top(depreciationRow), j + 1));
  return added;
}

void HelpPageTexts::investment_depreciated_after_its_purchase() {
  // An amount bought before the period depreciation starts is depreciated
  // from that period on, one bought in that period or later from the
  // period after its purchase, on the straight line: each year's posting
  // counts the months since then. The brick plant's site preparation
  // (yearly periods, 20 years from 2029) and the dairy's auxiliary
  // equipment (half-years from July 2028, then years; 8 years from July
  // 2028, no inflation): bought in the half-year to June 2029, its first
  // posting, at the end of 2029, counts half a year.
  struct Case {
    const char* what;
    const char* sample;
    int item;
    int bought;                 // the planning period
    PackedDate start;           // the field's period: its first month
    std::vector<double> years;  // per production period, the years its posting counts
  };
  const std::vector<double> from2029 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<double> from2030 = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<double> from2031 = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<double> fromJuly2029 = {0, 0, 0.5, 1, 1, 1, 1, 1, 1, 1};
  constexpr int brickSite = sitePreparation, dairyEquipment = 7;
  const Case cases[] = {
      {"bought in 2028", brickPlant, brickSite, 2, PackedDate::make(1, 1, 2029), from2029},
      {"bought in 2029", brickPlant, brickSite, 3, PackedDate::make(1, 1, 2029), from2030},
      {"bought in 2030", brickPlant, brickSite, 4, PackedDate::make(1, 1, 2029), from2031},
      {"bought from January to June 2029", "examples/dairy.Q30", dairyEquipment, 8, PackedDate::make(1, 7, 2028),
       fromJuly2029},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + ", " + c.what);
    const AddedInvestment added = added_investment(c.sample, c.item, c.bought, boughtMore);
    ASSERT_EQ(added.method, methodStraightOnCost);
    ASSERT_GT(added.life, 0.0);
    EXPECT_EQ(added.start, c.start) << "the field's period";
    EXPECT_GE(added.invested, boughtMore) << "raised by any inflation and escalation";
    ASSERT_EQ(added.depreciation.size(), c.years.size());
    for (std::size_t j = 0; j < c.years.size(); ++j)
      EXPECT_NEAR(added.depreciation[j], c.years[j] * added.invested / added.life, 1e-6) << "production period " << j;
  }
}

void HelpPageTexts::inflation_raises_the_first_year_already() {
  // The brick plant: the local currency inflates by 4 % a year from the
  // start of 2027; its items escalate by 4 %, with no years of
  // escalation before the start.
  load_project(brickPlant, slot);
  const ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.image.escalationLeadYears, 0);
  const CurrencyRecord& local = d.currencies.at(0);
  ASSERT_NE(local.image.constantInflation, 0);
  ASSERT_EQ(local.inflationRates.at(0), 4.0);
  const InputItem* insurance = samples::input(kindProductionCosts, {1, 9, 3}, slot);
  ASSERT_TRUE(insurance && insurance->data && insurance->data->type() == ItemDataType::Cost);
  const double fixedPerYear = static_cast<const CostData&>(*insurance->data).image.fixedAmount;
  EXPECT_EQ(fixedPerYear, 15000.0);
  struct Entered {
    int item;
    int period;
    double amount;
  };
  for (const Entered& e : {Entered{1, 1, 150000.0}, Entered{3, 2, 450000.0}}) {
    const InputItem* item = samples::input(kindInvestment, {e.item}, slot);
    ASSERT_TRUE(item && item->data && item->data->type() == ItemDataType::Investment);
    const auto& investment = static_cast<const InvestmentData&>(*item->data);
    const double amount = investment.entries.at(static_cast<std::size_t>(e.period)).amount;
    const double escalation = investment.image.header.escalationRate;
    EXPECT_EQ(amount, e.amount) << e.item;
    EXPECT_EQ(escalation, 4.0) << e.item;
  }
  release_slots();

  // 2029, the third accounting year, carries three years' inflation; the
  // land of 2027, the first, one year's and no escalation; the buildings
  // of 2028 one year's inflation, then inflation and escalation added.
  const tables_tool::PrintedTable costs = printed_table(brickPlant, costTable);
  constexpr std::size_t firstProductionYear = 1;  // 2029
  EXPECT_NEAR(tables_tool::row_cells(costs, "Administrative overheads > Insurance", 2)[firstProductionYear],
              15000.0 * 1.04 * 1.04 * 1.04, 0.005);
  EXPECT_NEAR(tables_tool::row_cells(costs, "Administrative overheads > Insurance", 2)[firstProductionYear], 16872.96,
              0.005);
  const tables_tool::PrintedTable investment = printed_table(brickPlant, investmentTable);
  constexpr std::size_t firstYear = 1, secondYear = 2;  // 2027, 2028
  EXPECT_NEAR(tables_tool::row_cells(investment, "Land", 2)[firstYear], 156000.0, 1e-6);
  EXPECT_NEAR(tables_tool::row_cells(investment, "Buildings and civil works", 3)[secondYear], 450000.0 * 1.04 * 1.08,
              1e-6);
  EXPECT_NEAR(tables_tool::row_cells(investment, "Buildings and civil works", 3)[secondYear], 505440.0, 1e-6);
}

void HelpPageTexts::receivables_at_the_costs_of_the_quantity_sold() {
  // The brick plant's 2029: 22,800 thousand bricks sold of 23,750 made,
  // 15 days of receivables. The fixed costs and the variable costs of the
  // bricks sold over the days give the receivables; the year's operating
  // costs as the cost tables show them, those of the bricks made, would
  // give more.
  load_project(brickPlant, slot);
  const InputItem* sales = samples::input(kindSales, {1}, slot);
  ASSERT_TRUE(sales && sales->data && sales->data->type() == ItemDataType::Sales);
  const double days = static_cast<const SalesData&>(*sales->data).image.stockCoverage;
  ASSERT_EQ(days, 15.0);
  calculate(slot);
  constexpr int variableCosts = 26, fixedCosts = 27;  // per production period, total column
  ASSERT_NE(stored_table(variableCosts, slot).record.variantA, 0);
  ASSERT_NE(stored_table(fixedCosts, slot).record.variantB, 0);
  release_slots();

  // The tables as the results windows show them: 2029 is the product's
  // first cell, the cost tables' second and the working capital's fourth.
  constexpr std::size_t inProduct = 0, inCosts = 1, inCapital = 3;
  const auto shown = [](int table, const char* row, std::size_t at) {
    return tables_tool::row_cells(printed_table(brickPlant, table), row, at + 1)[at];
  };
  const double produced = shown(productTable, "Production", inProduct);
  const double sold = shown(productTable, "Quantity sold", inProduct);
  EXPECT_EQ(produced, 23750.0);
  EXPECT_EQ(sold, 22800.0);
  const double fixedPart = shown(fixedCosts, "Operating costs", inCosts);
  const double variableOfSold = shown(variableCosts, "Operating costs", inCosts) * sold / produced;
  const double yearsCosts = shown(costTable, "Operating costs", inCosts);
  const double receivables = shown(workingCapitalTable, "Accounts receivable", inCapital);
  // The printout gives some ten digits.
  EXPECT_NEAR(receivables, (fixedPart + variableOfSold) * days / daysPerYear, 1e-3);
  EXPECT_NEAR(fixedPart, 751409.0, 0.5);
  EXPECT_NEAR(variableOfSold, 936112.0, 0.5);
  EXPECT_NEAR(receivables, 70313.0, 0.5);
  EXPECT_NEAR(yearsCosts, 1726526.0, 0.5);
  EXPECT_NEAR(yearsCosts * days / daysPerYear, 71939.0, 0.5);
}
