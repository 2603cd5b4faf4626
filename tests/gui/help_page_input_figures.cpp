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

// The brick plant's site preparation: 20 years on the straight line.
constexpr int sitePreparation = 2;
constexpr double usefulLife = 20.0;
constexpr double boughtMore = 40000.0;

constexpr double daysPerYear = 360.0;

// The planning period of a year of the brick plant's yearly periods.
int period_of_year(const ProjectData& d, int year) {
  for (int p = 1; p <= d.periodCount(); ++p)
    if (d.periods[static_cast<std::size_t>(p)].end.year == year) return p;
  ADD_FAILURE() << "no period ends in " << year;
  return 0;
}

double cell(const ReadRow* row, int i) {
  EXPECT_NE(row, nullptr);
  return row && i >= 0 && i < static_cast<int>(row->cells.size()) ? row->cells[static_cast<std::size_t>(i)] : 0.0;
}

}  // namespace

using help_figures::printed_table;
using help_figures::stored_table;

void HelpPageTexts::investment_depreciated_after_its_purchase() {
  // 40,000 more for the site preparation, depreciated from 2029 (the
  // first production year): bought before 2029 it is depreciated from
  // 2029 on, bought in 2029 or later from the year after its purchase.
  // Each year depreciates a twentieth of the amount as the investment
  // tables value it (inflated and escalated to the year of purchase).
  struct Case {
    int bought;
    int firstDepreciated;
  };
  const Case cases[] = {{2028, 2029}, {2029, 2030}, {2030, 2031}};
  load_project(brickPlant, slot);
  const ProjectData& d = slots[slot].data;
  InputItem* item = samples::input(kindInvestment, {sitePreparation}, slot);
  ASSERT_TRUE(item && item->data && item->data->type() == ItemDataType::Investment);
  // Copied out of the packed block, whose fields need not be aligned.
  const DepreciationParams depreciation = static_cast<const InvestmentData&>(*item->data).image.depreciation;
  const int method = depreciation.method;
  const double life = depreciation.life;
  const int startYear = depreciation.start.year;
  ASSERT_EQ(method, methodStraightOnCost);
  ASSERT_EQ(life, usefulLife);
  ASSERT_EQ(startYear, 2029) << "the field's period";
  const int nameNumber = item->nameNumber;
  const int constructionPeriods = d.constructionPeriods();
  calculate(slot);
  const ReadTable investedBefore = stored_table(investmentTable, slot);
  const ReadTable costsBefore = stored_table(costTable, slot);
  release_slots();
  for (const Case& c : cases) {
    SCOPED_TRACE("bought in " + std::to_string(c.bought));
    load_project(brickPlant, slot);
    const ProjectData& data = slots[slot].data;
    InputItem* site = samples::input(kindInvestment, {sitePreparation}, slot);
    ASSERT_TRUE(site && site->data);
    const int bought = period_of_year(data, c.bought);
    static_cast<InvestmentData&>(*site->data).entries.at(static_cast<std::size_t>(bought)).amount += boughtMore;
    calculate(slot);
    const ReadTable invested = stored_table(investmentTable, slot);
    const double amount = cell(invested.top(nameNumber), bought) - cell(investedBefore.top(nameNumber), bought);
    EXPECT_GT(amount, boughtMore) << "raised by inflation and escalation";
    const ReadTable costs = stored_table(costTable, slot);
    for (int p = constructionPeriods + 1; p <= data.periodCount(); ++p) {
      const int year = data.periods[static_cast<std::size_t>(p)].end.year;
      const int j = p - constructionPeriods;  // the production period's cell
      const double more = cell(costs.top(depreciationRow), j) - cell(costsBefore.top(depreciationRow), j);
      EXPECT_NEAR(more, year >= c.firstDepreciated ? amount / usefulLife : 0.0, 1e-6) << year;
    }
    release_slots();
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
