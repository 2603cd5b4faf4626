// The refit of item data to a changed planning horizon: values carried by
// date, merged periods and their messages, series of years, loans, and
// items left without data.
#include "model/horizon/horizon_refit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/data_blocks/data_blocks.h"
#include "model/horizon/horizon_change_log.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_table.h"
#include "model/records/currency_record.h"
#include "model/records/product_record.h"
#include "model/text/languages.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "tools/samples/sample_setup.h"

namespace {

// The template, the item branches, the block initialisers and d() have to use the same slot, or a
// test would prepare one project and refit another.
constexpr int slot = 3;
// For sums and averages worked out by hand. Values that are merely carried over are compared
// exactly in several places.
constexpr double tolerance = 1e-9;

// The arguments of apply_period_division. Columns count months from 1 at the start of the horizon
// and the length is in months: with a start in January 2001, {1, 6, -1} makes two half-years of
// 2001 and {13, 6, -1} two of 2002.
struct Division {
  int column, length, count;
};

// Two horizons stand side by side: the committed one in d(), by which the blocks are sized, and
// the working copy in work, which a test edits. plan() makes them equal, the test then changes
// work and fills the items, and refit() carries the items from the first to the second.
class HorizonRefitTest : public testing::Test {
 protected:
  FixedLocale locale{FixedLocale::dates(1, 1, 1, "/")};
  TemplateSlot t{slot};
  HorizonWorkRecord work;
  // Points to items of the project's tree and owns none of them.
  std::vector<InputItem*> leftWithoutData;

  ProjectData& d() { return slots[slot].data; }

  void SetUp() override {
    ASSERT_TRUE(t.loaded());
    load_interface_language(1, 0);
    // The expected messages are built with the same text lookup, so without loaded texts both
    // sides could lack the wording and still agree.
    ASSERT_FALSE(std::string(text_by_number(470, 0)).empty()) << "the change texts are loaded";
  }
  void TearDown() override { unload_interface_language(); }

  // Commits a horizon with a December close from January 2001 and makes the
  // project's branches on it, so that every block has its periods.
  void plan(const char* constructionYears, const char* productionYears, const char* detailMonths,
            const std::vector<Division>& divisions, int products = 1, bool derived = false) {
    // The horizon is built in a record of its own and committed before the products, currencies
    // and branches are made, because their blocks take their number of periods from the committed
    // horizon. The divisions follow the detail months, since a division of production months needs
    // them.
    HorizonWorkRecord old;
    init_horizon_header(old.horizon);
    enter_construction_start(old, "01/2001");
    enter_construction_years(old, constructionYears);
    enter_production_years(old, productionYears);
    enter_detail_months(old, detailMonths);
    for (const Division& v : divisions) apply_period_division(old, v.column, v.length, v.count);
    normalise_horizon_start(old);
    build_period_table(old);
    commit_horizon(old, d());
    t.setProducts(products, derived);
    d().image.inflationEnabled = 1;
    make_currency_table(d());
    create_item_branch(kindIdentification, 0, slot);
    for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindInflation, kindDiscounting, kindInvestment}) {
      create_item_branch(kind, 0, slot);
    }
    // Done last, so that work starts as a copy of what was committed and a test's later entries
    // are the only differences.
    fill_horizon_work(work, slot);
  }

  // The old horizon of the cases: 2001 as two half-years, then
  // production from 2002 to 2004.
  void plan_half_years() { plan("1", "3", "0", {{1, 6, -1}}); }

  std::vector<std::string> refit() {
    // The working table is rebuilt first because the refit reads the new periods from it. The
    // refit context ends with this function, so its list of items is copied out; the messages are
    // collected in work.
    HorizonRefit r{d(), work, slot, {}};
    build_period_table(work);
    refit_item_tree(d().inputRoot, r);
    leftWithoutData = r.leftWithoutData;
    return work.changeMessages;
  }

  InputItem* item(int kind, std::initializer_list<int> key) {
    InputItem* i = samples::input(kind, key, slot);
    // ASSERT_NE cannot be used here, as it returns without a value from a function that has to
    // return one.
    EXPECT_NE(i, nullptr);
    return i;
  }
  std::string name_of(const InputItem* i) { return item_name(i->nameNumber, i->listKind, 0, slot); }

  InvestmentData& give_investment(InputItem* i) {
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    // The reference is taken before the pointer is moved away. The block itself stays where it is,
    // so the reference holds for as long as the item keeps this block; a test that expects the
    // block to go has to look at the item instead.
    InvestmentData& b = *block;
    samples::give(i, std::move(block));
    return b;
  }
  CostData& give_cost(InputItem* i) {
    auto block = std::make_unique<CostData>();
    init_cost_data(*block, 1, slot);
    CostData& b = *block;
    samples::give(i, std::move(block));
    return b;
  }
  // Sales entries start at the first production period, with index 0, while investment and cost
  // entries are indexed by the period number of the whole horizon.
  SalesData& give_sales(InputItem* i) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, 1, slot);
    SalesData& b = *block;
    samples::give(i, std::move(block));
    return b;
  }
};

// Keeps the amount equal to quantity times price, as the joined entries are checked for all three.
void set_entry(InvestmentEntry& e, double quantity, double price) {
  e.quantity = quantity;
  e.unitPrice = price;
  e.amount = quantity * price;
}

TEST_F(HorizonRefitTest, JoinedHalfYearsAddTheirInvestmentAndKeepTheFirstDisposal) {
  plan_half_years();
  InputItem* land = item(kindInvestment, {1});
  InvestmentData& block = give_investment(land);
  set_entry(block.entries[1], 2.0, 100.0);
  set_entry(block.entries[2], 3.0, 200.0);
  // Only the second half-year gets a residual value; the first keeps the default -1. Two disposal
  // settings cannot be added up, so the first one stays and the loss is reported with text 470.
  block.entries[2].residualValue = 50.0;
  reset_period_division(work);
  const std::vector<std::string> messages = refit();

  // 2001 in one piece and the three production years make 4 periods. The entries number one more,
  // because index 0 stands for the day before the start.
  ASSERT_EQ(work.periodCount(), 4);
  const auto& e = static_cast<InvestmentData&>(*land->data).entries;
  ASSERT_EQ(e.size(), 5u);
  // Hand computation: 2 x 100 + 3 x 200 = 800 for 5 units, 160 each.
  EXPECT_NEAR(e[1].quantity, 5.0, tolerance);
  EXPECT_NEAR(e[1].amount, 800.0, tolerance);
  EXPECT_NEAR(e[1].unitPrice, 160.0, tolerance);
  EXPECT_EQ(e[1].residualValue, -1.0) << "the first entry's disposal settings";
  EXPECT_EQ(e[1].disposalPeriod, 5) << "after the old horizon (6) stays after the new one (5)";
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], name_of(land) + " - 01/2001 - " + text_by_number(470, 0));
}

TEST_F(HorizonRefitTest, ADisposalKeepsItsDate) {
  // Old period 4 is 2003. Joining the construction half-years makes 2003
  // period 3: the disposal stays at the end of 2003, not of 2004.
  plan_half_years();
  InputItem* buildings = item(kindInvestment, {3});
  InvestmentData& block = give_investment(buildings);
  // The old periods are 1 and 2 for the half-years, then 3 for 2002, 4 for 2003 and 5 for 2004.
  // After the join each production year has a number one lower, and so have both the entry and the
  // disposal period stored in it.
  set_entry(block.entries[3], 1.0, 1000.0);
  block.entries[3].disposalPeriod = 4;
  reset_period_division(work);
  refit();
  const auto& e = static_cast<InvestmentData&>(*buildings->data).entries;
  EXPECT_NEAR(e[2].amount, 1000.0, tolerance) << "2002 is period 2 now";
  EXPECT_EQ(e[2].disposalPeriod, 3);
}

// The endings 1 and 2 stand for the first and second half-year: quantity, amount and variable
// share in percent. The variable field holds the share expected after the join, and message tells
// whether text 471 has to be reported.
struct CostCase {
  const char* why;
  int option;  // costOptionC
  double q1, a1, v1, q2, a2, v2;
  double variable;
  bool message;
};

// Hand computation of the weighted shares: (300 x 60 + 100 x 20) / 400 = 50;
// by quantity (20 x 60 + 10 x 20) / 30 = 46.667; amounts that cancel leave
// no weight: 0 % in a construction period. An amount typed alone has no
// quantity to weigh, so under the quantity option it and its neighbour
// weigh by amount (50 again), where the amounts alone used to take the
// later share (60) and a quantity beside one its own (20).
const CostCase costCases[] = {
    {"weighted by amount", 0, 1.0, 100.0, 20.0, 2.0, 300.0, 60.0, 50.0, false},
    {"weighted by quantity", 1, 10.0, 100.0, 20.0, 20.0, 300.0, 60.0, 46.666666666666667, false},
    {"amounts alone under the quantity option", 1, 0.0, 100.0, 20.0, 0.0, 300.0, 60.0, 50.0, false},
    {"a quantity beside an amount alone", 1, 10.0, 100.0, 20.0, 0.0, 300.0, 60.0, 50.0, false},
    {"amounts that cancel", 0, 0.0, 100.0, 20.0, 0.0, -100.0, 60.0, 0.0, true},
};

TEST_F(HorizonRefitTest, JoinedCostPeriodsAverageTheirShares) {
  for (const CostCase& c : costCases) {
    // Each case commits the old horizon and makes the branches again, because the previous round
    // left the project refitted. The item is looked up anew for the same reason.
    plan_half_years();
    d().image.costOptionC = static_cast<std::int16_t>(c.option);
    InputItem* materials = item(kindProductionCosts, {1, 1});
    CostData& block = give_cost(materials);
    // The fixed share is filled in as the rest to 100, the rule that the joined entry is checked
    // against too.
    block.entries[1] = {c.q1, 0.0, c.a1, c.v1, 100.0 - c.v1};
    block.entries[2] = {c.q2, 0.0, c.a2, c.v2, 100.0 - c.v2};
    block.entries[4] = {0.0, 0.0, 50.0, 100.0, 0.0};  // beside them, so that the item keeps data
    reset_period_division(work);
    const std::vector<std::string> messages = refit();
    const CostEntry& e = static_cast<CostData&>(*materials->data).entries[1];
    // In the last case the amounts add up to 100 - 100 = 0, so there is nothing to divide by: the
    // variable share becomes 0, the fixed share 100, and this is the one case with a message.
    EXPECT_NEAR(e.variablePercent, c.variable, 1e-9) << c.why;
    EXPECT_NEAR(e.fixedPercent, 100.0 - c.variable, 1e-9) << c.why;
    EXPECT_NEAR(e.extraAmount, c.a1 + c.a2, tolerance) << c.why;
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.why;
    if (c.message) {
      const std::string expected =
          name_of(materials->parent) + " - " + name_of(materials) + " - 01/2001 - " + text_by_number(471, 0);
      EXPECT_EQ(messages[0], expected) << "production-cost items name their product's branch";
    }
  }
}

TEST_F(HorizonRefitTest, AStartAYearLaterKeepsThePeriodsAndShiftsTheInflation) {
  plan_half_years();
  CurrencyRecord& local = d().currencies[0];
  local.image.constantInflation = 0;
  // One rate for each year from 2001 to 2004. The rates belong to calendar years: with a start in
  // 2002 the 2 for 2001 drops out, and the new year 2005 repeats the last rate, 5.
  local.inflationRates = {2.0, 3.0, 4.0, 5.0};
  InputItem* land = item(kindInvestment, {1});
  InvestmentData& block = give_investment(land);
  set_entry(block.entries[1], 1.0, 10.0);
  set_entry(block.entries[2], 1.0, 20.0);
  set_entry(block.entries[5], 1.0, 50.0);
  // Moving the start moves the division along with it. The investments keep their period numbers,
  // so the amount of the first half of 2001 is now that of the first half of 2002, unlike the
  // inflation rates.
  enter_construction_start(work, "01/2002");
  EXPECT_EQ(work.periodCount(), 5) << "the half-years stay";
  const std::vector<std::string> messages = refit();
  EXPECT_TRUE(messages.empty());
  const auto& e = static_cast<InvestmentData&>(*land->data).entries;
  EXPECT_NEAR(e[1].amount, 10.0, tolerance);
  EXPECT_NEAR(e[2].amount, 20.0, tolerance);
  EXPECT_NEAR(e[5].amount, 50.0, tolerance);
  EXPECT_EQ(local.inflationRates, (std::vector<double>{3.0, 4.0, 5.0, 5.0}));
  EXPECT_EQ(local.image.constantInflation, 0);
}

TEST_F(HorizonRefitTest, ADrawingAfterTheNewHorizonGoes) {
  plan_half_years();
  InputItem* loanItem = samples::add_user_item(kindFinancing, {2, 21}, "Bank loan", slot);
  ASSERT_NE(loanItem, nullptr);
  auto block = std::make_unique<LoanData>();
  init_loan_data(*block, 0, slot);
  block->drawings = {{100.0, PackedDate::make(1, 3, 2001)}, {50.0, PackedDate::make(1, 6, 2004)}};
  // The totals per period are filled from the drawings on the old horizon first, so that the loan
  // is consistent before the refit.
  samples::sum_period_drawings(*block, d());
  LoanData& loan = *block;
  samples::give(loanItem, std::move(block));
  // Two production years end the horizon in December 2003. The drawing of June 2004 lies behind
  // it, while the one of March 2001 stays in period 1, the first half-year.
  enter_production_years(work, "2");
  refit();
  // The loan is changed in place. This check has to stop the test on failure, since the lines
  // below read through the reference to the old block.
  ASSERT_EQ(loanItem->data.get(), &loan) << "the loan keeps data";
  ASSERT_EQ(loan.drawings.size(), 1u);
  EXPECT_EQ(loan.image.drawingCount, 1);
  ASSERT_EQ(loan.periodDrawings.size(), 5u) << "one total per period 0..4";
  double total = 0.0;
  for (double v : loan.periodDrawings) total += v;
  // The sum over all periods shows that the dropped drawing was not added to another period.
  EXPECT_NEAR(total, 100.0, tolerance);
  EXPECT_NEAR(loan.periodDrawings[1], 100.0, tolerance);
}

TEST_F(HorizonRefitTest, AnInvestmentLeftAtItsDefaultsBecomesNew) {
  plan_half_years();
  InputItem* land = item(kindInvestment, {1});
  InvestmentData& block = give_investment(land);
  set_entry(block.entries[5], 1.0, 100.0);  // 2004 only
  // A plain local object outside the tree is enough here: the refit reports the linked item that
  // lost its data, and the test does not expect the counterpart itself to be removed.
  InputItem counterpart;
  land->linkedItem = &counterpart;
  enter_production_years(work, "2");
  refit();
  // With period 5 gone the remaining entries hold nothing but defaults, so the block is released
  // and the item gets state 1, that of an item without entered data.
  EXPECT_EQ(land->data, nullptr);
  EXPECT_EQ(land->dataState, 1);
  ASSERT_EQ(leftWithoutData.size(), 1u) << "its counterpart goes";
  EXPECT_EQ(leftWithoutData[0], land);
  // The tree outlives this test's local counterpart, so the link is cut before it goes out of
  // scope.
  land->linkedItem = nullptr;
}

TEST_F(HorizonRefitTest, ALongerConstructionKeepsTheLastProductionValues) {
  // Construction 1 -> 2 years with 10 production years: old 2011 reaches
  // entry 12, which must keep it rather than a copy of entry 11.
  plan("1", "10", "0", {});
  InputItem* materials = item(kindProductionCosts, {1, 1});
  CostData& block = give_cost(materials);
  // The last digits name the old period, so a wrong entry shows at once where its value came from.
  for (int p = 1; p <= 11; ++p) block.entries[static_cast<std::size_t>(p)].extraAmount = 1000.0 + p;
  enter_construction_years(work, "2");
  refit();
  // Production values keep their place in the phase rather than their calendar year: old period p
  // moves to p + 1 from p = 2 on. Entry 12 is the year 2012 and takes the value of old 2011, the
  // tenth production year in both horizons.
  const auto& e = static_cast<CostData&>(*materials->data).entries;
  ASSERT_EQ(e.size(), 13u);
  EXPECT_NEAR(e[12].extraAmount, 1011.0, tolerance) << "old 2011";
  EXPECT_NEAR(e[11].extraAmount, 1010.0, tolerance) << "old 2010";
  EXPECT_NEAR(e[3].extraAmount, 1002.0, tolerance) << "the first production year";
  EXPECT_NEAR(e[2].extraAmount, 0.0, tolerance) << "the new construction year is empty";
}

TEST_F(HorizonRefitTest, DividingTheFirstProductionYearKeepsTheLaterYears) {
  plan("1", "10", "0", {});
  InputItem* materials = item(kindProductionCosts, {1, 1});
  CostData& block = give_cost(materials);
  for (int p = 1; p <= 11; ++p) block.entries[static_cast<std::size_t>(p)].extraAmount = 1000.0 + p;
  // The detail months come first; the division then cuts month columns 13 to 24, the year 2002,
  // into single months.
  enter_detail_months(work, "12");
  apply_period_division(work, 13, 1, -1);
  refit();
  // One construction year, twelve months and nine whole years: 1 + 12 + 9 = 22 periods. The months
  // are periods 2 to 13, so old period 3, the year 2003, is now 14, which gives the shift of 11 in
  // the loop below.
  ASSERT_EQ(work.periodCount(), 22);
  const auto& e = static_cast<CostData&>(*materials->data).entries;
  // A divided year is not spread over its parts: the whole amount goes to the first month and the
  // others stay at 0.
  EXPECT_NEAR(e[2].extraAmount, 1002.0, tolerance) << "2002 goes to January 2002";
  EXPECT_NEAR(e[3].extraAmount, 0.0, tolerance) << "February 2002";
  for (int p = 14; p <= 22; ++p) {
    EXPECT_NEAR(e[static_cast<std::size_t>(p)].extraAmount, 1000.0 + p - 11, tolerance) << "period " << p;
  }
}

TEST_F(HorizonRefitTest, ALongerProductionPhaseContinuesTheLastPeriod) {
  plan("1", "3", "0", {});
  InputItem* materials = item(kindProductionCosts, {1, 1});
  CostData& cost = give_cost(materials);
  // The last cost value is 40 in period 4, and it is this value that the two added years repeat.
  for (int p = 2; p <= 4; ++p) cost.entries[static_cast<std::size_t>(p)].extraAmount = 10.0 * p;
  InputItem* sales = item(kindSales, {1});
  SalesData& sold = give_sales(sales);
  for (int i = 0; i < 3; ++i) {
    // Quantities 10, 20 and 30 at a price of 2, with the amount filled in to match.
    sold.entries[static_cast<std::size_t>(i)] = {10.0 * (i + 1), 2.0, 20.0 * (i + 1), 0.0, 0.0, 0.0};
  }
  enter_production_years(work, "5");
  refit();
  const auto& e = static_cast<CostData&>(*materials->data).entries;
  // Periods 0 to 6 for the costs against five sales entries: both blocks grow by two years but
  // count from different starts.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_NEAR(e[5].extraAmount, 40.0, tolerance);
  EXPECT_NEAR(e[6].extraAmount, 40.0, tolerance);
  const auto& s = static_cast<SalesData&>(*sales->data).entries;
  ASSERT_EQ(s.size(), 5u);
  const double quantities[] = {10.0, 20.0, 30.0, 30.0, 30.0};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(s[i].quantity, quantities[i], tolerance) << "production period " << i + 1;
}

TEST_F(HorizonRefitTest, SalesPeriodsWithDifferentPercentagesAreReported) {
  plan("1", "1", "12", {{13, 6, -1}});  // 2002 as two half-years
  InputItem* sales = item(kindSales, {1});
  SalesData& sold = give_sales(sales);
  // The two half-years differ in the fourth value, 2 against 3, and agree in the fifth. Quantities
  // and amounts can be added, 10 + 30 and 50 + 150, but two percentages cannot, so the first stays
  // and text 472 reports it.
  sold.entries[0] = {10.0, 5.0, 50.0, 2.0, 1.0, 7.0};
  sold.entries[1] = {30.0, 5.0, 150.0, 3.0, 1.0, 0.0};
  reset_period_division(work);
  const std::vector<std::string> messages = refit();
  const SalesEntry& e = static_cast<SalesData&>(*sales->data).entries[0];
  EXPECT_NEAR(e.quantity, 40.0, tolerance);
  EXPECT_NEAR(e.amount, 200.0, tolerance);
  EXPECT_NEAR(e.furtherAmount, 7.0, tolerance);
  EXPECT_EQ(e.revenuePercentA, 2.0) << "the first period's supplement";
  ASSERT_EQ(messages.size(), 1u) << "a different supplement; the other revenue % is the same";
  EXPECT_EQ(messages[0], name_of(sales) + " - 01/2002 - " + text_by_number(472, 0));
}

TEST_F(HorizonRefitTest, MessagesStopAt199Bytes) {
  plan_half_years();
  InputItem* materials = item(kindProductionCosts, {1, 1});
  for (InputItem* i : {materials, materials->parent}) {
    i->listKind = 0;
    // The kind of list and the number are set together because the name is looked up by both.
    // Names of 60 characters for the item and its parent make the message long enough to be cut.
    i->nameNumber = store_item_name(0, std::string(60, i == materials ? 'm' : 'p').c_str(), slot);
  }
  reset_period_division(work);
  // The message names the period by its start, so the table is built before the change is logged
  // directly, without a walk through the tree.
  build_period_table(work);
  HorizonRefit r{d(), work, slot, {}};
  log_horizon_change(r, materials, changeDisposalSettings, 1);
  const std::string full =
      std::string(60, 'p') + " - " + std::string(60, 'm') + " - 01/2001 - " + text_by_number(470, 0);
  // Makes sure that the text really passes the limit; otherwise the comparison with its first 199
  // bytes would hold without any cut.
  ASSERT_GT(full.size(), 199u);
  ASSERT_EQ(work.changeMessages.size(), 1u);
  EXPECT_EQ(work.changeMessages[0], full.substr(0, 199));
}

TEST_F(HorizonRefitTest, YearlySeriesFollowTheProductionYears) {
  plan("1", "3", "0", {});
  t.setPartners(1);
  // Three production years and one more value at the end, 99 and 9, which belongs to no single
  // year. New years have to go in before it, and it must not serve as the value they repeat.
  d().distShareA = {10.0f, 20.0f, 30.0f, 99.0f};
  d().partners[0].distShares = {1.0f, 2.0f, 3.0f, 9.0f};
  InputItem* distribution = samples::input(kindFinancing, {4}, slot);
  // The shares are kept in the project data, not in this item; it is fetched, or added when
  // missing, so that the tree contains it during the refit.
  if (!distribution) distribution = samples::add_user_item(kindFinancing, {4}, "Distribution", slot);
  InputItem* tax = item(kindTaxes, {1});
  auto block = std::make_unique<TaxData>();
  init_tax_data(*block, slot);
  init_year_values(*block, 0, slot);
  block->image.lineCount = 1;
  block->lineValues[0] = {25.0, 26.0, 27.0};
  block->yearValues = {1.0, 2.0, 3.0};
  block->image.flagC = 3;
  TaxData& taxes = *block;
  samples::give(tax, std::move(block));
  enter_production_years(work, "5");
  refit();
  EXPECT_EQ(d().distShareA, (std::vector<float>{10.0f, 20.0f, 30.0f, 30.0f, 30.0f, 99.0f}))
      << "new years take the last year's share; the value after the years stays last";
  EXPECT_EQ(d().partners[0].distShares, (std::vector<float>{1.0f, 2.0f, 3.0f, 3.0f, 3.0f, 9.0f}));
  // The tax series have no extra value at the end, so growing from three to five years simply
  // repeats the last one.
  EXPECT_EQ(taxes.lineValues[0], (std::vector<double>{25.0, 26.0, 27.0, 27.0, 27.0}));
  EXPECT_EQ(taxes.yearValues, (std::vector<double>{1.0, 2.0, 3.0, 3.0, 3.0}));
}

TEST_F(HorizonRefitTest, FewerProductionYearsCutTheYearlySeries) {
  plan("1", "3", "0", {});
  InputItem* tax = item(kindTaxes, {1});
  auto block = std::make_unique<TaxData>();
  init_tax_data(*block, slot);
  block->yearValues = {1.0, 2.0, 3.0};
  block->image.lineCount = 0;
  block->image.flagA = 1;
  block->image.flagC = 3;
  TaxData& taxes = *block;
  // The test reads the tax block through its reference after the refit, which relies on the item
  // keeping the same block. The remaining year values 1 and 2 are data enough for that.
  samples::give(tax, std::move(block));
  InputItem* allowances = item(kindTaxes, {2});
  auto pair = std::make_unique<YearPairData>();
  init_allo_data(*pair, slot);
  pair->firstRow.assign(3, 0.0);
  // The third row value is the only one that is not 0. Cutting to two years leaves zeros only, so
  // the item loses its block, whereas the tax item above keeps its own.
  pair->firstRow[2] = 5.0;  // only in 2004, after the new horizon
  samples::give(allowances, std::move(pair));
  enter_production_years(work, "2");
  refit();
  EXPECT_EQ(taxes.yearValues, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(taxes.image.flagA, 1);
  EXPECT_EQ(taxes.image.flagC, 2) << "a year number beyond the horizon is held to its last year";
  EXPECT_EQ(allowances->data, nullptr) << "nothing left of the allowances";
  EXPECT_EQ(allowances->dataState, 1);
}

TEST_F(HorizonRefitTest, TheDerivedProductsProgrammeSharesWhatWasAvailable) {
  plan("1", "2", "12", {{13, 6, -1}}, 2, true);  // 2002 as two half-years, then 2003
  InputItem* whey = item(kindSales, {2});
  ASSERT_NE(whey->data, nullptr);
  // The cast below is only valid for this type of block, so the type is checked with a stop on
  // failure. The block comes from the branches made in plan(), not from the test.
  ASSERT_EQ(whey->data->type(), ItemDataType::SalesProgramme);
  auto& programme = static_cast<SalesProgrammeData&>(*whey->data);
  // Two half-years of 2002 and the year 2003, counted from the first production period.
  ASSERT_EQ(programme.entries.size(), 3u);
  programme.entries[0].quantity = 8.0;
  programme.entries[1].quantity = 9.0;
  programme.entries[2].quantity = 4.0;
  programme.shareEntries[0].available = 10.0;
  programme.shareEntries[1].available = 10.0;
  programme.shareEntries[2].available = 5.0;
  reset_period_division(work);
  refit();
  ASSERT_EQ(programme.entries.size(), 2u);
  ASSERT_EQ(programme.shareEntries.size(), 2u);
  // Hand computation: 2002 sells 17 of the 20 made (85 %); 2003 sells 4 of
  // the 5 made plus the 3 left over (50 %).
  EXPECT_DOUBLE_EQ(programme.entries[0].quantity, 17.0);
  EXPECT_DOUBLE_EQ(programme.shareEntries[0].available, 20.0);
  EXPECT_DOUBLE_EQ(programme.shareEntries[0].share, 85.0);
  EXPECT_DOUBLE_EQ(programme.shareEntries[1].share, 50.0);
}

TEST_F(HorizonRefitTest, ProductsDiscountingAndEquityFollowTheirDates) {
  plan_half_years();
  // One product selling until the end of 2003 only.
  d().products[0].image.endDate = PackedDate::make(31, 12, 2003);
  // Product periods count from the start of production: 2002 is 1 and 2003 is 2, while the horizon
  // also has 2004 as a third.
  d().products[0].image.lastPeriod = 2;
  d().discount().discountDateBase = 1;
  // This is the end of the second half-year and so of construction. After the change 2002 is a
  // single first period, and the date moves to its end.
  d().discount().discountDate = PackedDate::make(31, 12, 2001);
  d().discount().discountYears = 4;
  InputItem* equity = item(kindFinancing, {1, 21});
  auto block = std::make_unique<FinancingData>();
  init_financing_data(*block, slot);
  block->entries[1].paidIn = 100.0;
  // 100 and 50 are paid in during the two half-years that are joined below, which gives the 150 in
  // entry 1.
  block->entries[2].paidIn = 50.0;
  block->entries[3].fixedReturn = 7.0;  // at the end of the first production year, 2002
  FinancingData& paid = *block;
  samples::give(equity, std::move(block));
  // A year later and 2001 in one piece.
  enter_construction_start(work, "01/2002");
  // Both changes are refitted in one step: each year moves from 2001 to 2002 and so on, and at the
  // same time the production periods get a number one lower.
  reset_period_division(work);
  refit();
  const ProductRecordImage& product = d().products[0].image;
  EXPECT_EQ(product.startDate, PackedDate::make(1, 1, 2003)) << "the production start moves with the horizon";
  EXPECT_EQ(product.firstPeriod, 1);
  EXPECT_EQ(product.endDate, PackedDate::make(31, 12, 2004)) << "a year before the end, as before";
  EXPECT_EQ(product.lastPeriod, 2);
  EXPECT_EQ(d().discount().discountDate, PackedDate::make(31, 12, 2002)) << "the end of the first period";
  EXPECT_EQ(d().discount().discountYears, 4) << "all years before, all years now";
  // Four periods and entry 0. The return moves from entry 3 to entry 2 and must not remain in the
  // old place as well.
  ASSERT_EQ(paid.entries.size(), 5u);
  EXPECT_DOUBLE_EQ(paid.entries[1].paidIn, 150.0);
  EXPECT_DOUBLE_EQ(paid.entries[2].fixedReturn, 7.0) << "the first production year ends period 2 now";
  EXPECT_DOUBLE_EQ(paid.entries[3].fixedReturn, 0.0);
}

}  // namespace
