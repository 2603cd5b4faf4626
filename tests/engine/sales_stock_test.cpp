// The tables of cases and inputs here keep their hand layout, one case or entry per line.
// clang-format off
// The sales item and the stock rule of production per product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/items/production_per_product.h"
#include "engine/items/sales_item.h"
#include "model/tree/root_types.h"
#include "invest_fixture.h"

namespace {

constexpr int kSlot = 2;

// The stock rule alone, on 12-month periods with 30 days of coverage and no
// opening stock unless a case says otherwise.
struct StockCase {
  std::string what;
  std::vector<double> sold;
  double opening;
  int first, last;
  std::vector<double> expectOpening, expectProduction, expectClosing, expectScale;
};

TEST(StockRule, PeriodsOfOneProduct) {
  const std::vector<StockCase> cases = {
      {"hand computation: stock = 30 days of 12-month sales: 10, 20, 20; production = sales + stock change",
       {120, 240, 240}, 0, 1, 3, {0, 10, 20, 20}, {130, 250, 240, 0}, {10, 20, 20, 0}, {1, 1, 1}},
      {"sales 120, 0, 0: the stock is run down after the last sale", {120, 0, 0}, 0, 1, 3, {0, 0, 0, 0},
       {120, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1}},
      {"opening stock 50 larger than needed: no production until it is used", {120, 240, 240}, 50, 1, 3,
       {50, 10, 20, 20}, {80, 250, 240, 0}, {10, 20, 20, 0}, {1, 1, 1}},
      {"hand computation: an opening stock of 10 covers the first period's 30 days, so production meets the sales",
       {120, 240, 240}, 10, 1, 3, {10, 10, 20, 20}, {120, 250, 240, 0}, {10, 20, 20, 0}, {1, 1, 1}},
      {"no sales in the first period: the opening stock carries over", {0, 120, 120}, 5, 1, 3, {5, 5, 10, 10},
       {0, 125, 120, 0}, {5, 10, 10, 0}, {1, 1, 1}},
      // The product produces from period 2 only: the 10 built up for period 2
      // move to period 2, and the 120 sold in period 1 cannot be produced.
      {"hand computation: production before the first period moves on; sales it cannot meet are cut", {120, 240, 240},
       0, 2, 3, {0, 0, 20, 20}, {0, 260, 240, 0}, {0, 20, 20, 0}, {0, 1, 1}},
  };
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.what);
    StockInput in;
    in.sold = c.sold;
    in.months.assign(c.sold.size(), 12);
    in.openingStock = c.opening;
    in.coverageDays = 30;
    in.hasSales = true;
    in.firstPeriod = c.first;
    in.lastPeriod = c.last;
    const StockResult r = compute_stock_periods(in);
    for (std::size_t i = 0; i < c.expectOpening.size(); ++i) {
      EXPECT_NEAR(r.opening[i], c.expectOpening[i], 1e-9) << "opening " << i;
      EXPECT_NEAR(r.production[i], c.expectProduction[i], 1e-9) << "production " << i;
      EXPECT_NEAR(r.closing[i], c.expectClosing[i], 1e-9) << "closing " << i;
    }
    for (std::size_t i = 0; i < c.expectScale.size(); ++i) EXPECT_NEAR(r.salesScale[i], c.expectScale[i], 1e-12);
  }
}

TEST(StockRule, DerivedLastProductFollowsItsProgramme) {
  // 30 days of coverage on 12-month periods. The stock of a derived product
  // is opening + production - sales, never below zero: a programme equal to
  // the sales (120, 240, 240) leaves no stock (not -10, -20, -20).
  struct Case {
    std::string what;
    std::vector<double> programme;
    double opening;
    std::vector<double> expectOpening, expectProduction, expectClosing;
  };
  const std::vector<Case> cases = {
      {"programme equal to the sales", {120, 240, 240}, 0, {0, 0, 0, 0}, {120, 240, 240, 0}, {0, 0, 0, 0}},
      {"hand computation: 150, 250, 230 build a stock of 30, then 40, then 30", {150, 250, 230}, 0,
       {0, 30, 40, 30}, {150, 250, 230, 0}, {30, 40, 30, 0}},
      {"hand computation: the opening stock of 50 counts in the first period's programme", {150, 240, 240}, 50,
       {50, 30, 30, 30}, {100, 240, 240, 0}, {30, 30, 30, 0}},
      {"a programme below the sales gives no negative stock", {100, 240, 240}, 0, {0, 0, 0, 0},
       {100, 240, 240, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StockInput in;
    in.sold = {120, 240, 240};
    in.months.assign(3, 12);
    in.openingStock = c.opening;
    in.coverageDays = 30;
    in.hasSales = true;
    in.lastPeriod = 3;
    in.programme = &c.programme;
    const StockResult r = compute_stock_periods(in);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(r.opening[i], c.expectOpening[i], 1e-9) << "opening " << i;
      EXPECT_NEAR(r.production[i], c.expectProduction[i], 1e-9) << "production " << i;
      EXPECT_NEAR(r.closing[i], c.expectClosing[i], 1e-9) << "closing " << i;
    }
  }
}

TEST(StockRule, WithoutSalesTheOpeningStockStays) {
  StockInput in;
  in.sold = {0, 0};
  in.months = {12, 12};
  in.openingStock = 7;
  const StockResult r = compute_stock_periods(in);
  EXPECT_EQ(r.opening, (std::vector<double>{7, 7, 7}));
  EXPECT_EQ(r.closing, (std::vector<double>{7, 7, 0}));
  EXPECT_EQ(r.production, (std::vector<double>{0, 0, 0}));
}

TEST(StockRule, ProductionAfterTheLastPeriodIsCut) {
  // The product's last period is 2: what period 3 would produce moves past
  // the horizon and its sales are cut to what the stock holds (20 of 240).
  StockInput in;
  in.sold = {120, 240, 240};
  in.months = {12, 12, 12};
  in.coverageDays = 30;
  in.hasSales = true;
  in.firstPeriod = 1;
  in.lastPeriod = 2;
  const StockResult r = compute_stock_periods(in);
  EXPECT_NEAR(r.production[2], 0, 1e-9);
  EXPECT_NEAR(r.salesScale[2], 20.0 / 240.0, 1e-12);
  EXPECT_NEAR(r.closing[2], 0, 1e-9);
}

class SalesItemTest : public testing::Test {
 protected:
  SalesItemTest() : project(kSlot, HorizonShape{1, 2001, 12, 1, 3, 12}) {
    set_products(kSlot, 1, 30);
    salesRoot = project.add_root(kindSales, rootSales, 300);
  }
  double q(const InputItem* item, int row, int quantity, int column = 2) const {
    return cell_of(item, 4, salesQuantityCount, row, quantity, column);
  }
  InputItem* add_product_sales(const std::vector<double>& quantities, double price) {
    auto block = make_sales(kSlot, 1, 30);
    for (std::size_t t = 0; t < quantities.size(); ++t) {
      block->entries[t].quantity = quantities[t];
      block->entries[t].unitPrice = price;
      block->entries[t].amount = quantities[t] * price;
      block->entries[t].revenuePercentA = 10;
      block->entries[t].revenuePercentB = 5;
      block->entries[t].furtherAmount = 7;
    }
    return add_sales(project, salesRoot, 1, std::move(block));
  }

  TestProject project;
  InputItem* salesRoot = nullptr;
};

TEST_F(SalesItemTest, QuantitiesRevenueAndStock) {
  InputItem* item = add_product_sales({120, 240, 240}, 10);
  ASSERT_NE(compute_sales_item(item, kSlot), nullptr);
  // Hand computation: revenue 1200 = 120 x 10; A 10 % = 120; B 5 % = 60;
  // stock 120 x 30 / (12 x 30) = 10.
  EXPECT_DOUBLE_EQ(q(item, 0, salesQuantity), 120);
  EXPECT_DOUBLE_EQ(q(item, 0, salesQuantity, 0), 120);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenue), 1200);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenueA), 120);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenueB), 60);
  EXPECT_DOUBLE_EQ(q(item, 0, salesFurtherAmount), 7);
  EXPECT_DOUBLE_EQ(q(item, 0, salesStockQuantity), 10);
  EXPECT_DOUBLE_EQ(q(item, 1, salesStockQuantity), 20);
  // The last row stays 0.
  for (int quantity = 0; quantity < salesQuantityCount; ++quantity) EXPECT_EQ(q(item, 3, quantity), 0.0);
  // The parent sums quantities and values.
  ASSERT_NE(compute_sales_item(salesRoot, kSlot), nullptr);
  EXPECT_DOUBLE_EQ(q(salesRoot, 2, salesQuantity), 240);
  EXPECT_DOUBLE_EQ(q(salesRoot, 2, salesRevenue), 2400);
}

TEST_F(SalesItemTest, QuantityWithoutAmountAndUnknownCurrency) {
  InputItem* item = add_product_sales({100, 0, 0}, 0);
  compute_sales_item(item, kSlot);
  EXPECT_DOUBLE_EQ(q(item, 0, salesQuantity), 100);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenue), 0);
  // A currency outside the table converts to 0, the quantities stay.
  static_cast<SalesData&>(*item->data).image.header.currency = 9;
  static_cast<SalesData&>(*item->data).entries[0].amount = 500;
  compute_sales_item(item, kSlot);
  EXPECT_DOUBLE_EQ(q(item, 0, salesQuantity), 100);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenue), 0);
}

TEST_F(SalesItemTest, StockRowsPerPeriodAndPerYear) {
  InputItem* item = add_product_sales({120, 240, 240}, 10);
  compute_sales_item(item, kSlot);
  const int n = 3;
  std::vector<double> o(n + 4, 0.0), d(n + 4, 0.0), c(n + 4, 0.0);
  compute_stock_rows(o.data(), d.data(), c.data(), n, 0, 2, item, 1, kSlot);
  EXPECT_EQ(o, (std::vector<double>{0, 10, 20, 20, 0, 0, 0}));
  EXPECT_EQ(d, (std::vector<double>{130, 250, 240, 0, 0, 0, 0}));
  EXPECT_EQ(c, (std::vector<double>{10, 20, 20, 0, 0, 0, 0}));
  // Yearly periods: the years are the periods; the entry after the horizon
  // closes a year of its own and lands in cell n.
  std::fill(o.begin(), o.end(), 0.0);
  std::fill(d.begin(), d.end(), 0.0);
  std::fill(c.begin(), c.end(), 0.0);
  compute_stock_rows(o.data(), d.data(), c.data(), n, 1, 2, item, 1, kSlot);
  EXPECT_EQ(d, (std::vector<double>{130, 250, 240, 0, 0, 0, 0}));
  EXPECT_EQ(c, (std::vector<double>{10, 20, 20, 0, 0, 0, 0}));
}

TEST_F(SalesItemTest, StockRuleCutsTheSalesArray) {
  slots[kSlot].data.products[0].image.firstPeriod = 2;
  InputItem* item = add_product_sales({120, 240, 240}, 10);
  compute_sales_item(item, kSlot);
  std::vector<double> o(7, 0.0), d(7, 0.0), c(7, 0.0);
  compute_stock_rows(o.data(), d.data(), c.data(), 3, 0, 2, item, 1, kSlot);
  // Nothing can be produced in period 1 and no stock is open: its sales go.
  EXPECT_DOUBLE_EQ(q(item, 0, salesQuantity), 0);
  EXPECT_DOUBLE_EQ(q(item, 0, salesRevenue), 0);
  EXPECT_DOUBLE_EQ(q(item, 0, salesFurtherAmount), 7);  // not a sales value the cut scales
  EXPECT_DOUBLE_EQ(q(item, 1, salesQuantity), 240);
  EXPECT_DOUBLE_EQ(d[1], 260);
}

TEST(StockRows, YearsShowFirstOpeningAndLastClosing) {
  // Production quarters from January 2002, closing in December; 30 sold a
  // quarter with 30 days of coverage: stock 30 x 30 / 30 / 3 = 10.
  struct Case {
    std::string what;
    int quarters;
    std::vector<double> opening, production, closing;
  };
  const std::vector<Case> cases = {
      // The entry after the horizon falls into cell n = 2 because the last
      // quarter closes a year.
      {"eight quarters: two whole years", 8, {0, 10, 10, 0, 0, 0}, {130, 120, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}},
      // 2003 ends with the horizon in June: its closing stock is that of its
      // last quarter, and the entry after the horizon still keeps to cell n.
      {"six quarters: a partial last year", 6, {0, 10, 10, 0, 0, 0}, {130, 60, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int slot = 3;
    TestProject project(slot, HorizonShape{1, 2002, 3, 0, k.quarters, 12});
    set_products(slot, 1, 30);
    InputItem* root = project.add_root(kindSales, rootSales, 300);
    auto block = make_sales(slot, 1, 30);
    for (SalesEntry& e : block->entries) {
      e.quantity = 30;
      e.amount = 300;
    }
    InputItem* item = add_sales(project, root, 1, std::move(block));
    compute_sales_item(item, slot);
    const int n = 2;
    std::vector<double> o(n + 4, 0.0), d(n + 4, 0.0), c(n + 4, 0.0);
    compute_stock_rows(o.data(), d.data(), c.data(), n, 1, 2, item, 1, slot);
    EXPECT_EQ(o, k.opening);
    EXPECT_EQ(d, k.production);
    EXPECT_EQ(c, k.closing);
  }
}

}  // namespace
