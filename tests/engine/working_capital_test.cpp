// The working-capital tables 45 to 50 and their coverage requirements, from
// cost-table rows that the test writes into the store in place of the cost
// tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/sales_item.h"
#include "engine/tables/time_table.h"
#include "engine/tables/working_capital_rows.h"
#include "engine/tables/working_capital_tables.h"
#include "engine/tables/working_capital_updates.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Checks the working-capital tables in two stages. The first writes the period tables 46, 47 and
// 45 from cost rows that the tests put into the store; the second updates them once product tables
// supply stock and sales, which fills the finished-stock row and raises the sums above it. Cost
// rows, payables and product settings must be in place before the tables are written, and the
// tables must exist before they are updated. With n = 4, cells 0 to 4 hold amounts by period and
// cell 6 the yearly turnover.
constexpr int kSlot = 1;

// The result points into the table passed in, so the table has to be kept in a named variable
// while the row is used. It is null when no top-level row has the key.
const ReadRow* top(const ReadTable& t, std::int32_t key) { return t.top(key); }

// One call of the coverage calculation with its result. Cell 0 of costs comes before the first
// production period, and the turnover 360 / days is expected in cell n + 2.
struct CoverageCase {
  const char* name;
  HorizonShape horizon;
  int span;
  double days;
  std::vector<double> costs;     // cell k = production period k
  std::vector<double> expected;  // n + 4 cells
};

// Hand computations: days / 30 x the column's costs / its months.
const CoverageCase coverageCases[] = {
    {"12-month period, 45 days: 45 / 30 x 3600 / 12",
     {1, 2001, 12, 1, 2, 12},
     perPeriod,
     45,
     {0, 3600, 0},
     {0, 0, 450, 0, 0, 8, 0}},
    {"two half years of one year, 30 days: 3600 / 12",
     {1, 2001, 6, 2, 4, 12},
     perYear,
     30,
     {0, 1800, 1800, 0, 0},
     {0, 0, 300, 0, 0, 12, 0}},
    {"half years from July: 1800 over 2002's twelve months, 900 over 2003's six",
     {7, 2001, 6, 1, 3, 12},
     perYear,
     30,
     {0, 900, 900, 900},
     {0, 0, 150, 150, 0, 12, 0}},
    {"0 days: zero row, no turnover", {1, 2001, 12, 1, 2, 12}, perPeriod, 0, {0, 3600, 3600}, {0, 0, 0, 0, 0, 0, 0}},
    {"partial last year: its own six months only",
     {1, 2001, 6, 1, 2, 12},
     perYear,
     30,
     {0, 600, 600, 0},
     {0, 100, 100, 0, 12, 0}},
};

TEST(CoverageRequirement, ColumnsAverageTheirPeriodsByMonths) {
  for (const CoverageCase& c : coverageCases) {
    SCOPED_TRACE(c.name);
    // The project sets the horizon of the slot, which capital_shape and the calculation then read;
    // it has to be built first.
    TestProject project(kSlot, c.horizon);
    const CapitalShape shape = capital_shape(c.span, columnTotal, kSlot);
    ASSERT_EQ(shape.width(), static_cast<int>(c.expected.size()));
    std::vector<double> costs = c.costs;
    // The cases list only the leading cells; the rest of the row, up to production periods + 4, is
    // filled with zeros.
    costs.resize(static_cast<std::size_t>(slots[kSlot].data.productionPeriods()) + 4, 0.0);
    // Starting from -1 shows whether each cell is written, also in the case of 0 days, which must
    // give a row of zeros.
    std::vector<double> out(c.expected.size(), -1.0);
    requirement_from_coverage_days(costs.data(), static_cast<int>(costs.size()), c.days, shape, out.data(), kSlot);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-9) << "cell " << i;
  }
}

// One construction and three production years (n = 4, cells 0 .. 7), one
// product, costs in the cost tables 23 (total), 24 (local) and 25 (foreign).
class WorkingCapital : public testing::Test {
 protected:
  void SetUp() override {
    create_work_files(kSlot);
    ProjectData& d = slots[kSlot].data;
    d.products.resize(1);
    init_product_record(d.products[0], 0, 0, 0, kSlot);
    // With 45 days row 150 turns over 360 / 45 = 8 times a year, and with the 30 days below row
    // 152 turns over 12 times. The different figures show which setting a row has used.
    d.products[0].image.coverageDaysA = 45.0f;
    d.image.nwcDaysA = 30.0f;
    d.image.nwcDaysB = 30.0f;
    InputItem* root = project_.add_root(kindProductionCosts, 3, 900);
    costTree_ = project_.add_item(root, kindProductionCosts, 901);
  }

  void write_costs(int table, double raw, double all) {
    write_test_table(table, valuesPerProductionPeriod, 7,
                     {TestRow{348, 3, 'd', {0, raw, raw, raw}, {}}, TestRow{349, 3, 'd', {0, all, all, all}, {}}},
                     &nodes_, &production_);
  }

  // An item of the cost tree with payables q4 in the production periods.
  InputItem* add_payables(int nameNumber, int column, double amount) {
    InputItem* item = project_.add_item(costTree_, kindProductionCosts, nameNumber);
    const CalcDims dims{6, 8};
    item->calcArray.assign(dims.size(), 0.0);
    CalcArrayRef a(item->calcArray, dims);
    for (int e = 2; e <= 4; ++e) a.book(e, 4, column, amount);
    if (costTree_->calcArray.empty()) costTree_->calcArray.assign(dims.size(), 0.0);
    // The parent's array is kept equal to the sum of its items by hand. Both arrays must have the
    // same dimensions, and amounts booked into the returned item later do not reach the parent.
    add_calc_array(costTree_->calcArray, item->calcArray);
    return item;
  }

  void write_period_tables() {
    // The local and the foreign table go into the store before the total table 45. The next to
    // last argument picks the column: 0 local, 1 foreign, 2 total.
    write_working_capital_table(46, &nodes_, &perPeriod_, 0, 0, kSlot);
    write_working_capital_table(47, &nodes_, &perPeriod_, 0, 1, kSlot);
    write_working_capital_table(45, &nodes_, &perPeriod_, 0, 2, kSlot);
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  InputItem* costTree_ = nullptr;
  std::int32_t nodes_ = 1;
  std::int32_t production_ = 1;
  std::int32_t perPeriod_ = 1;
};

TEST_F(WorkingCapital, OneProductWithoutStockCategoriesHasRows150And151Only) {
  write_costs(24, 3600, 12000);
  write_costs(23, 3600, 12000);
  add_payables(910, 0, 100.0);
  write_period_tables();

  const ReadTable t = read_table(46);
  ASSERT_TRUE(t.found);
  ASSERT_EQ(t.rows.size(), 9u);
  // The order is part of the layout: the assets with their sum in row 364, the liabilities with
  // their sum in row 365, then net capital, its change and the share.
  const std::vector<std::int32_t> keys = {363, 367, 152, 364, 330, 365, 362, 366, 301};
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(int{t.rows[i].node.key}, keys[i]);
  const ReadRow* assets = top(t, 363);
  ASSERT_EQ(assets->children.size(), 2u);
  EXPECT_EQ(int{assets->children[0].node.key}, 150);
  EXPECT_EQ(int{assets->children[1].node.key}, 151);
  // Finished stock needs the product tables, so row 151 is only a placeholder without values until
  // the update.
  EXPECT_EQ(assets->children[1].node.status, 'z');
  // Hand computation: 45 / 30 x 3600 / 12 = 450 and 360 / 45 = 8; row 152
  // 30 / 30 x 12 000 / 12 = 1000 and 360 / 30 = 12.
  EXPECT_EQ(assets->children[0].cells, (std::vector<double>{0, 0, 450, 450, 450, 0, 8, 0}));
  // The heading adds the amounts of its children but not their turnover, so cell 6 is 0 here
  // although row 150 has 8.
  EXPECT_EQ(assets->cells, (std::vector<double>{0, 0, 450, 450, 450, 0, 0, 0}));
  EXPECT_EQ(top(t, 152)->cells, (std::vector<double>{0, 0, 1000, 1000, 1000, 0, 12, 0}));
  EXPECT_EQ(top(t, 364)->cells, (std::vector<double>{0, 0, 1450, 1450, 1450, 0, 0, 0}));
  ASSERT_EQ(top(t, 330)->children.size(), 1u);
  EXPECT_EQ(top(t, 330)->cells, (std::vector<double>{0, 0, 100, 100, 100, 0, 0, 0}));
  EXPECT_EQ(top(t, 365)->cells, top(t, 330)->cells);
  // Current assets less liabilities: 450 + 1000 - 100 = 1350. Row 366 then shows 1350 in the first
  // production year and 0 while the level stays the same.
  EXPECT_EQ(top(t, 362)->cells, (std::vector<double>{0, 0, 1350, 1350, 1350, 0, 0, 0}));
  EXPECT_EQ(top(t, 366)->cells, (std::vector<double>{0, 0, 1350, 0, 0, 0, 0, 0}));
  // The share rows have no values at this stage; the update supplies them.
  EXPECT_EQ(top(t, 301)->node.status, 'z');
  EXPECT_EQ(top(t, 367)->node.status, 'z');

  const ReadTable total = read_table(45);
  EXPECT_EQ(top(total, 300)->node.status, 'z');
  EXPECT_EQ(top(total, 152)->cells, top(t, 152)->cells);
  EXPECT_EQ(top(total, 364)->cells, top(t, 364)->cells);
  EXPECT_EQ(int{total.record.titleKey}, 559);
  EXPECT_EQ(int{total.record.columnCount}, 5);
  // The first column group shows cell 6, the turnover, and not the end of the horizon as in the
  // general time table frame.
  EXPECT_EQ(int{total.record.columnGroups[0].numberOffset}, 6);
}

TEST_F(WorkingCapital, TotalTableAddsTheLocalAndForeignRows) {
  write_costs(24, 0, 6000);
  write_costs(25, 0, 24000);
  write_costs(23, 0, 30000);
  add_payables(910, 0, 100.0);
  add_payables(911, 1, 40.0);
  write_period_tables();
  const ReadTable local = read_table(46);
  const ReadTable foreign = read_table(47);
  const ReadTable total = read_table(45);
  // Row 152 is checked separately below, since its turnover in cell 6 does not add up like the
  // amounts in cells 0 to 4.
  for (std::int32_t key : {363, 367, 364, 330, 362, 366}) {
    SCOPED_TRACE(key);
    for (int i = 0; i <= 4; ++i) {
      EXPECT_NEAR(
          top(total, key)->cells[static_cast<std::size_t>(i)],
          top(local, key)->cells[static_cast<std::size_t>(i)] + top(foreign, key)->cells[static_cast<std::size_t>(i)],
          1e-9);
    }
  }
  // 6000 / 12 + 24 000 / 12 at one month's coverage each: 500 + 2000.
  EXPECT_NEAR(top(total, 152)->cells[2], 2500.0, 1e-9);
  // Both parts turn over 12 times a year, and so does their total; adding the rows cell by cell
  // would give 24.
  EXPECT_EQ(top(total, 152)->cells[6], 12.0);
}

TEST_F(WorkingCapital, StockCategoriesAndOpeningColumnsTakeTheirRows) {
  ProjectData& d = slots[kSlot].data;
  d.image.stbEnabled = 1;
  // The opening column needs both the switch and the data behind it, and the data is initialised
  // before the opening liabilities are set.
  d.stbData = std::make_unique<StbData>();
  init_stb_data(*d.stbData);
  d.stbData->liabilitiesOpenLocal = 70.0;
  d.stbData->liabilitiesOpenDaysLocal = 30.0;
  InputItem* stock = add_payables(920, 0, 0.0);
  // With this class code the cost item gets a row of its own, placed under 363 ahead of rows 150
  // and 151. The row shows quantity 3, the 25 booked below, and not the payables in quantity 4.
  stock->classCode = 48;
  const CalcDims dims{6, 8};
  CalcArrayRef a(stock->calcArray, dims);
  for (int e = 2; e <= 4; ++e) a.book(e, 3, 0, 25.0);
  write_working_capital_table(46, &nodes_, &perPeriod_, 0, 0, kSlot);

  const ReadTable t = read_table(46);
  // The opening column is added to the five columns that the table has without it.
  EXPECT_EQ(int{t.record.columnCount}, 6);
  const ReadRow* assets = top(t, 363);
  ASSERT_EQ(assets->children.size(), 3u);
  EXPECT_EQ(int{assets->children[0].node.key}, 920);
  EXPECT_EQ(assets->children[0].cells[3], 25.0);
  // With the opening column row 367 gets the product row and row 568.
  ASSERT_EQ(top(t, 367)->children.size(), 2u);
  EXPECT_EQ(int{top(t, 367)->children[1].node.key}, 568);
  // The opening payables stand before the period that 30 days do not
  // cover: cell 0 only.
  const ReadRow* liabilities = top(t, 330);
  ASSERT_EQ(liabilities->children.size(), 2u);
  EXPECT_EQ(int{liabilities->children[1].node.key}, 568);
  EXPECT_EQ(liabilities->children[1].cells[0], 70.0);
  EXPECT_EQ(liabilities->cells[0], 70.0);
  std::vector<std::int32_t> numbers;
  for (const ReadRow& r : t.rows) numbers.push_back(r.number);
  // The nine top rows have consecutive numbers, first to last 8 apart, however many child rows are
  // written between them.
  EXPECT_EQ(numbers.back() - numbers.front(), 8);
}

}  // namespace

namespace {

// The update on the tables above: finished stock per unit sold times the
// costs of the product (row 349), product table 101 giving closing stock
// and sales.
class WorkingCapitalUpdate : public WorkingCapital {
 protected:
  // Product tables count the first production period as cell 0, one cell earlier than the cost
  // rows; the update has to match the two numberings.
  void write_product(std::vector<double> stock, std::vector<double> sold) {
    write_test_table(101, valuesPerProductionPeriod, 7,
                     {TestRow{336, 3, 'd', stock, {}}, TestRow{337, 3, 'd', sold, {}}}, &nodes_, &production_);
  }
  // Builds the state before and after the update. The coverage days, the cost and product tables
  // and the payables come first, then the period tables, and the updates last. Product costs are
  // written to the total and the local table alike, so finished stock is wholly local.
  void prepare(std::vector<double> stock, std::vector<double> sold) {
    slots[kSlot].data.products[0].image.coverageDaysB = 30.0f;
    write_test_table(23, valuesPerProductionPeriod, 7, {TestRow{349, 3, 'd', {0, 12000, 24000, 24000}, {}}}, &nodes_,
                     &production_);
    write_test_table(24, valuesPerProductionPeriod, 7, {TestRow{349, 3, 'd', {0, 12000, 24000, 24000}, {}}}, &nodes_,
                     &production_);
    write_product(stock, sold);
    add_payables(910, 0, 100.0);
    add_payables(911, 1, 40.0);
    write_period_tables();
    // This is a copy of the rows as first written. It is read before the updates because they
    // change the stored table in place.
    before_ = read_table(45);
    // The local and foreign tables are updated before the total. The counter is passed on because
    // a row such as 151, until now without values, needs a value row number when it gets its first
    // ones.
    update_working_capital_table(46, &perPeriod_, kSlot);
    update_working_capital_table(47, &perPeriod_, kSlot);
    update_working_capital_table(45, &perPeriod_, kSlot);
  }
  ReadTable before_;
};

TEST_F(WorkingCapitalUpdate, FinishedStockFollowsCostsPerUnitSoldAndTheTotalsRise) {
  // Hand computation: 12 000 x 10 / 120 = 1000, 24 000 x 20 / 240 = 2000.
  prepare({10, 20, 20}, {120, 240, 240});
  const ReadTable t = read_table(45);
  const ReadRow* finished = top(t, 363)->child(151);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->cells, (std::vector<double>{0, 0, 1000, 2000, 2000, 0, 12, 0}));
  for (std::int32_t key : {363, 364, 362}) {
    SCOPED_TRACE(key);
    // Cells 0 to 5 are amounts and rise by the finished stock; the turnover in cell 6 is left out
    // because the sums do not carry it.
    for (int i = 0; i <= 5; ++i) {
      EXPECT_NEAR(top(t, key)->cells[static_cast<std::size_t>(i)],
                  top(before_, key)->cells[static_cast<std::size_t>(i)] + finished->cells[static_cast<std::size_t>(i)],
                  1e-9);
    }
  }
  const std::vector<double>& net = top(t, 362)->cells;
  const std::vector<double>& change = top(t, 366)->cells;
  EXPECT_EQ(change[0], net[0]);
  for (int i = 1; i <= 5; ++i)
    EXPECT_NEAR(change[static_cast<std::size_t>(i)],
                net[static_cast<std::size_t>(i)] - net[static_cast<std::size_t>(i) - 1], 1e-9);
  // After the last year the capital is released in full, so the change in cell 5 is the last level
  // with its sign reversed. Before the update this cell was still 0.
  EXPECT_NEAR(change[5], -net[4], 1e-9);

  const ReadTable foreign = read_table(47);
  const ReadRow* share = top(t, 300);
  ASSERT_EQ(share->node.status, 'd');
  // The foreign table's share row and row 300 of the total table point to the same stored values,
  // so a change to one shows in both.
  EXPECT_EQ(int{top(foreign, 301)->node.valueRow}, int{share->node.valueRow});
  const ReadTable local = read_table(46);
  EXPECT_EQ(top(local, 301)->node.status, 'd');
  EXPECT_NEAR(top(local, 301)->cells[2] + share->cells[2], 100.0, 1e-9);
}

TEST_F(WorkingCapitalUpdate, AColumnWithoutSalesCarriesThePreviousColumnOn) {
  prepare({10, 10, 20}, {120, 0, 240});
  const ReadTable t = read_table(45);
  // The middle year has no units sold to divide by and keeps the 1000 of the year before; the
  // third year is computed again as 24 000 x 20 / 240 = 2000.
  EXPECT_EQ(top(t, 363)->child(151)->cells, (std::vector<double>{0, 0, 1000, 1000, 2000, 0, 12, 0}));
}

// A product sold by amount alone (no quantity sold, no stock) holds its
// coverage days' part of each year's costs, as a product sold by quantity
// does: finished products 30 days and receivables 45 days of a year.
TEST_F(WorkingCapitalUpdate, AProductSoldByAmountAloneHoldsItsCoverageDays) {
  const CalcDims dims = sales_dims(kSlot);
  InputItem* sales = project_.add_item(project_.add_root(kindSales, rootSales, 300), kindSales, 301);
  sales->calcArray.assign(dims.size(), 0.0);
  CalcArrayRef a(sales->calcArray, dims);
  for (int t = 0; t < 3; ++t) {
    a.book(t, salesRevenue, columnLocal, 5000.0);
    // The covered part is 5000 x 45 / 360 = 625, an eighth of the revenue, and the same eighth of
    // the 12 000 costs gives the expected receivables of 1500.
    a.book(t, salesCoveredRevenue, columnLocal, 5000.0 * 45.0 / 360.0);
  }
  // The product has to know its sales item before prepare writes and updates the tables.
  slots[kSlot].data.products[0].salesItem = sales;
  // With no stock and no units sold, costs per unit cannot give the finished stock, so the result
  // has to come from the coverage days.
  prepare({0, 0, 0}, {0, 0, 0});
  const ReadTable t = read_table(45);
  // Hand computation: 12 000 x 30 / 360 = 1000, 24 000 x 30 / 360 = 2000;
  // 12 000 x 45 / 360 = 1500, 24 000 x 45 / 360 = 3000.
  EXPECT_EQ(top(t, 363)->child(151)->cells, (std::vector<double>{0, 0, 1000, 2000, 2000, 0, 12, 0}));
  const std::vector<double>& receivables = top(t, 367)->cells;
  for (auto [cell, expected] : {std::pair{2, 1500.0}, {3, 3000.0}, {4, 3000.0}}) {
    EXPECT_NEAR(receivables[static_cast<std::size_t>(cell)], expected, 1e-9) << "cell " << cell;
  }
}

}  // namespace

namespace {

TEST(WorkingCapitalEdges, ACostTreeWithoutAFirstChildGivesAnEmptyLiabilityRow) {
  StoreFolder folder;
  TestProject project(kSlot);
  create_work_files(kSlot);
  slots[kSlot].data.products.resize(1);
  init_product_record(slots[kSlot].data.products[0], 0, 0, 0, kSlot);
  // The root gets no child, unlike the fixture's cost tree, so there is no item to list under row
  // 330.
  project.add_root(kindProductionCosts, 3, 900);
  std::int32_t nodes = 1;
  std::int32_t rows = 1;
  write_working_capital_table(45, &nodes, &rows, 0, 2, kSlot);
  const ReadTable t = read_table(45);
  ASSERT_EQ(t.rows.size(), 9u);
  EXPECT_EQ(top(t, 330)->node.status, 'z');
  EXPECT_TRUE(top(t, 330)->children.empty());
  // The only table in the store starts at node 1, so its count must equal all the numbers handed
  // out; a node reserved but not counted would show here.
  EXPECT_EQ(int{t.record.nodeCount}, nodes - 1);
}

}  // namespace

namespace {

// Two products costed without allocation keys: the costs common to both
// (all-products table 110, row 349) are shared by the products' parts of
// row 353 beyond the all-products table's own.
TEST_F(WorkingCapital, SharedCostsFollowTheProductsPartsOfTheTotalCosts) {
  ProjectSlot& s = slots[kSlot];
  // The count in the image and the size of the vector are set together, and the second record is
  // initialised before its fields are filled.
  s.data.image.productCount = 2;
  s.data.products.resize(2);
  init_product_record(s.data.products[1], 0, 0, 0, kSlot);
  for (ProductRecord& p : s.data.products) p.image.coverageDaysB = 30.0f;
  s.data.products[0].image.nameNumber = 51;
  s.data.products[1].image.nameNumber = 52;
  // Table 110 holds the costs common to all products; tables 111 and 112 follow it with the first
  // and the second product's own costs.
  s.tableMarkA = 110;
  auto rows = [this](int table, std::vector<TestRow> r) {
    write_test_table(table, valuesPerProductionPeriod, 7, r, &nodes_, &production_);
  };
  rows(23, {TestRow{353, 3, 'd', {0, 3000, 3000, 3000}, {}}});
  rows(110, {TestRow{349, 3, 'd', {0, 600, 600, 600}, {}}, TestRow{353, 3, 'd', {0, 1000, 1000, 1000}, {}}});
  rows(111, {TestRow{349, 3, 'd', {0, 1200, 1200, 1200}, {}}, TestRow{353, 3, 'd', {0, 500, 500, 500}, {}}});
  rows(112, {TestRow{349, 3, 'd', {0, 2400, 2400, 2400}, {}}, TestRow{353, 3, 'd', {0, 1500, 1500, 1500}, {}}});
  // Both products hold 10 units against 120 sold, so each finished stock is a twelfth of the
  // product's costs.
  for (int p : {101, 102}) rows(p, {TestRow{336, 3, 'd', {10, 10, 10}, {}}, TestRow{337, 3, 'd', {120, 120, 120}, {}}});
  write_working_capital_table(45, &nodes_, &perPeriod_, 0, 2, kSlot);
  update_working_capital_table(45, &perPeriod_, kSlot);

  // Hand computation: shares 500 and 1500 of 3000 - 1000; (1200 + 150) / 12
  // and (2400 + 450) / 12.
  const ReadTable t = read_table(45);
  const ReadRow* finished = top(t, 363)->child(151);
  ASSERT_EQ(finished->children.size(), 2u);
  // The common 600 is split by 500 / 2000 and 1500 / 2000 into 150 and 450. That gives 1350 / 12 =
  // 112.5 for the first product and 2850 / 12 = 237.5 for the second.
  EXPECT_NEAR(finished->children[0].cells[2], 112.5, 1e-9);
  EXPECT_NEAR(finished->children[1].cells[4], 237.5, 1e-9);
  EXPECT_EQ(finished->children[1].cells[6], 12.0);
  EXPECT_NEAR(finished->cells[3], 350.0, 1e-9);
  // With two products row 151 is a heading: it adds their amounts, 112.5 + 237.5 = 350, while the
  // turnover of 12 stays with the product rows.
  EXPECT_EQ(finished->cells[6], 0.0);
}

}  // namespace
