// The production-cost item: costs by period in share and unit form, stock
// and payables, the product's share, the cost buffers and damaged input.
#include "engine/items/cost_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/calc_run.h"
#include "engine/items/allocation_keys.h"
#include "engine/items/calc_array.h"
#include "engine/tables/table_89.h"
#include "invest_fixture.h"
#include "model/data_blocks/cost_data.h"
#include "model/records.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 3;

struct CostSpec {
  int cls = 42;
  int product = 1;
  int form = 0;
  double quantity = 100;
  double amount = 1200;
  double variablePercent = 50;
  double fixedAmount = 0;
  float stockDays = 0;
  float paymentDays = 30;
};

class CostItemTest : public testing::Test {
 protected:
  explicit CostItemTest(HorizonShape shape = HorizonShape{1, 2001, 12, 1, 2, 12}) : project(kSlot, shape) {
    set_products(kSlot, 1, 0);
    slots[kSlot].data.products[0].image.capacity = 1000;
    create_work_files(kSlot);
    root = project.add_root(kindProductionCosts, 3, 1);
  }
  ~CostItemTest() override { close_work_files(); }

  // Product table 101 with its production (335) and sales (337) rows.
  void product_rows(const std::vector<double>& production, const std::vector<double>& sold) {
    const int width = slots[kSlot].data.productionPeriods() + 4;
    write_test_table(101, valuesPerProductionPeriod, static_cast<std::int16_t>(width),
                     {{335, 3, 'd', production, {}}, {337, 3, 'd', sold, {}}}, &nodes, &rows);
  }

  InputItem* add_cost(const CostSpec& cost) {
    auto block = std::make_unique<CostData>();
    block->image.header.currency = 0;
    block->image.header.currencyColumn = 0;
    block->image.header.escalationRate = 0;
    block->image.header.allocationKeyNumber = 6;
    block->image.productNumber = static_cast<std::int8_t>(cost.product);
    block->image.quantity = cost.quantity;
    block->image.unitPrice = 12;
    block->image.amount = cost.amount;
    block->image.variablePercent = cost.variablePercent;
    block->image.fixedPercent = 100 - cost.variablePercent;
    block->image.fixedAmount = cost.fixedAmount;
    block->image.form = static_cast<std::int16_t>(cost.form);
    block->image.stockCoverage = cost.stockDays;
    block->image.paymentCoverage = cost.paymentDays;
    block->entries.assign(static_cast<std::size_t>(project.periodCount()) + 1, CostEntry{0, 0, 0, 0, 100});
    InputItem* item = project.add_item(root, kindProductionCosts, 50);
    item->classCode = static_cast<std::int16_t>(cost.cls);
    item->data = std::move(block);
    return item;
  }
  CostData& block_of(InputItem* item) { return static_cast<CostData&>(*item->data); }

  double at(const InputItem* item, int row, int q, int column = 2) const {
    return cell_of(item, project.periodCount() + 2, costQuantityCount, row, q, column);
  }

  StoreFolder store;
  TestProject project;
  InputItem* root = nullptr;
  std::int32_t nodes = 1;
  std::int32_t rows = 1;
};

TEST_F(CostItemTest, ShareFormFollowsProduction) {
  product_rows({500, 500}, {0, 0});
  InputItem* item = add_cost({});
  ASSERT_NE(compute_cost_item(item, 0, 0, 0, kSlot), nullptr);
  EXPECT_DOUBLE_EQ(at(item, 1, costTotal), 0.0);  // construction
  for (int j = 2; j <= 3; ++j) {
    EXPECT_DOUBLE_EQ(at(item, j, costTotal), 900.0);
    EXPECT_DOUBLE_EQ(at(item, j, costVariable), 300.0);
    EXPECT_DOUBLE_EQ(at(item, j, costFixed), 600.0);
    EXPECT_DOUBLE_EQ(at(item, j, costStock), 0.0);
    EXPECT_DOUBLE_EQ(at(item, j, costPayables), 75.0);
    EXPECT_DOUBLE_EQ(at(item, j, costPayables, 0), 75.0);
    EXPECT_DOUBLE_EQ(at(item, j, costPayables, 1), 0.0);
    EXPECT_DOUBLE_EQ(at(item, j, costYearEndStock), 0.0);
  }
  EXPECT_DOUBLE_EQ(at(item, 4, costPayables), 12.0);
}

TEST_F(CostItemTest, StockClassKeepsStockAndYearEnd) {
  product_rows({500, 500}, {0, 0});
  InputItem* item = add_cost({48, 1, 0, 100, 1200, 50, 0, 60, 30});
  compute_cost_item(item, 0, 0, 0, kSlot);
  EXPECT_DOUBLE_EQ(at(item, 2, costTotal), 900.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costStock), 150.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costPayables), 87.5);
  EXPECT_DOUBLE_EQ(at(item, 3, costPayables), 75.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costYearEndStock), 150.0);
  EXPECT_DOUBLE_EQ(at(item, 3, costYearEndStock), 150.0);
  EXPECT_DOUBLE_EQ(at(item, 4, costStock), 6.0);
}

// An item typed by amounts alone (no quantity, no unit price) holds the
// same stock, payables and year-end stock whether the stocks are kept in
// quantities (costOptionC) or in amounts: with no quantity to keep, its
// coverage days give them, as they give an item with quantities. Hand
// computation as above: 900 a year, 60 stock days 150, 30 payment days
// 87.5 and then 75.
TEST_F(CostItemTest, AnAmountOnlyItemHoldsItsStockAndPayablesWithStocksInQuantities) {
  struct Case {
    const char* what;
    CostSpec cost;
    std::vector<double> stock, payables, yearEnd;  // planning periods 1 .. 3
  };
  const Case cases[] = {
      {"a stock item", {48, 1, 0, 0, 1200, 50, 0, 60, 30}, {0, 150, 150}, {0, 87.5, 75}, {0, 150, 150}},
      {"an item without stock", {42, 1, 0, 0, 1200, 50, 0, 0, 30}, {0, 0, 0}, {0, 75, 75}, {0, 0, 0}},
  };
  product_rows({500, 500}, {0, 0});
  for (const Case& c : cases) {
    for (int option : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (option != 0 ? ", stocks in quantities" : ", stocks in amounts"));
      slots[kSlot].data.image.costOptionC = static_cast<std::int16_t>(option);
      InputItem* item = add_cost(c.cost);
      block_of(item).image.unitPrice = 0;
      compute_cost_item(item, 0, 0, 0, kSlot);
      for (int j = 1; j <= 3; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        EXPECT_DOUBLE_EQ(at(item, j, costStock), c.stock[k]) << "period " << j;
        EXPECT_DOUBLE_EQ(at(item, j, costPayables), c.payables[k]) << "period " << j;
        EXPECT_DOUBLE_EQ(at(item, j, costYearEndStock), c.yearEnd[k]) << "period " << j;
      }
    }
  }
}

TEST_F(CostItemTest, ProductShareScalesCostsOnly) {
  product_rows({500, 500}, {0, 0});
  ProjectData& data = slots[kSlot].data;
  set_products(kSlot, 2, 0);
  data.products[0].image.capacity = 1000;
  data.image.allocationKeysEnabled = 1;
  data.allocationKeys.assign(50, AllocationKey{});
  data.allocationKeys[6].shares = {75, 25};
  InputItem* item = add_cost({48, 1, 0, 100, 1200, 50, 0, 60, 30});
  compute_cost_item(item, 1, 0, 0, kSlot);
  EXPECT_DOUBLE_EQ(at(item, 2, costTotal), 675.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costVariable), 225.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costFixed), 450.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costStock), 150.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costPayables), 87.5);
  EXPECT_DOUBLE_EQ(at(item, 3, costPayables), 75.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costYearEndStock), 150.0);
}

TEST_F(CostItemTest, GeneralItemTakesOnlyItsEntriesInProduction) {
  InputItem* item = add_cost({42, -1});
  for (CostEntry& e : block_of(item).entries) e = CostEntry{0, 0, 400, 25, 75};
  compute_cost_item(item, 0, 0, 0, kSlot);
  EXPECT_DOUBLE_EQ(at(item, 0, costTotal), 0.0);
  EXPECT_DOUBLE_EQ(at(item, 1, costTotal), 0.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costTotal), 400.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costVariable), 100.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costFixed), 300.0);
  EXPECT_NEAR(at(item, 2, costPayables), 33.333333, 1e-5);
}

TEST_F(CostItemTest, BuffersFedOnlyWithSalesFlagForWholeItem) {
  product_rows({500, 500}, {500, 500});
  ProjectSlot& s = slots[kSlot];
  for (auto& b : s.calcBuffers) b.assign(static_cast<std::size_t>(project.periodCount()) + 2, 0.0);
  InputItem* item = add_cost({});
  InputItem* other = add_cost({45});
  compute_cost_item(root, 0, 0, 0, kSlot);
  for (auto& b : s.calcBuffers) EXPECT_EQ(b, std::vector<double>(5, 0.0));
  compute_cost_item(root, 0, 0, 1, kSlot);
  EXPECT_DOUBLE_EQ(s.calcBuffers[1][2], 300.0);
  EXPECT_DOUBLE_EQ(s.calcBuffers[4][2], 600.0);
  EXPECT_DOUBLE_EQ(s.calcBuffers[0][2] + s.calcBuffers[2][2] + s.calcBuffers[3][2] + s.calcBuffers[5][2], 0.0);
  // The parent sums, but not the turnover numbers.
  EXPECT_DOUBLE_EQ(at(root, 2, costTotal), 1800.0);
  EXPECT_DOUBLE_EQ(at(root, 4, costPayables), 0.0);
  EXPECT_DOUBLE_EQ(at(item, 4, costPayables), 12.0);
  EXPECT_DOUBLE_EQ(at(other, 4, costPayables), 12.0);
  s.calcBuffers = {};
}

// A cost common to all products typed as amounts alone (no quantity, no
// unit price) has no financial unit value to convert: its counterpart
// values the costs at the factor it keeps, 1 as the counterpart is added,
// the factor the valuation stored once one is typed, also after the item
// is stored anew (which refreshes the record).
TEST_F(CostItemTest, AnAmountOnlyItemIsValuedAtTheFactorItKeeps) {
  enable_economic_analysis(kSlot);
  InputItem* item = add_cost({40, -1});
  CostDataImage& block = block_of(item).image;
  block.quantity = 0;
  block.unitPrice = 0;
  block.amount = 0;
  for (CostEntry& e : block_of(item).entries) e = CostEntry{0, 0, 500, 0, 100};
  for (const AmountOnlyValuation& v : amount_only_valuations()) {
    SCOPED_TRACE(v.what);
    value_amount_only(item, v, kSlot);
    compute_cost_item(root, 0, 0, 1, kSlot);
    for (int t = 0; t < 2; ++t) {
      EXPECT_DOUBLE_EQ(at(item, t, costTotal), 0.0) << "row " << t << " is before the production";
      EXPECT_DOUBLE_EQ(at(item, t + 2, costTotal), 500.0) << "period " << t + 2;
      EXPECT_DOUBLE_EQ(at(item, t, costEconomic, 0), 500 * v.factor) << "production period " << t;
      EXPECT_DOUBLE_EQ(at(item, t, costEconomic, 1), 500 * v.factor) << "the premium, production period " << t;
    }
  }
  slots[kSlot].data.economicSettings.reset();
}

// A mode that multiplies a price per unit by the quantity, stored on a
// cost of amounts alone: the quantity is 0, so its unit-value terms are 0,
// and the costs count at the factor as in the factor mode, not twice.
TEST_F(CostItemTest, AStoredUnitValueModeOnAnAmountOnlyItemCountsAsTheFactorMode) {
  enable_economic_analysis(kSlot);
  InputItem* item = add_cost({40, -1});
  CostDataImage& block = block_of(item).image;
  block.quantity = 0;
  block.unitPrice = 0;
  block.amount = 0;
  for (CostEntry& e : block_of(item).entries) e = CostEntry{0, 0, 500, 0, 100};
  value_amount_only(item, amount_only_valuations()[1], kSlot);
  const auto run = [&] {
    clear_economic_arrays(kSlot);
    compute_cost_item(root, 0, 0, 1, kSlot);
    return std::make_pair(slots[kSlot].data.economicArrays, item->calcArray);
  };
  const auto factorMode = run();
  EXPECT_DOUBLE_EQ(at(item, 0, costEconomic, 0), 500 * 0.7) << "the factor values the costs";
  for (const StoredUnitValueMode& stored : stored_unit_value_modes()) {
    SCOPED_TRACE(stored.what);
    store_unit_value_mode(item, stored);
    const auto unitMode = run();
    EXPECT_EQ(unitMode.first, factorMode.first) << "the economic arrays";
    EXPECT_EQ(unitMode.second, factorMode.second) << "the item's economic value and premium";
  }
  slots[kSlot].data.economicArrays.clear();
  slots[kSlot].data.economicSettings.reset();
}

class CostItemHalfYearTest : public CostItemTest {
 protected:
  CostItemHalfYearTest() : CostItemTest(HorizonShape{1, 2001, 6, 1, 2, 12}) {}
};

TEST_F(CostItemHalfYearTest, UnitFormPerUnitAndFixedPerYear) {
  product_rows({500, 300}, {0, 0});
  InputItem* item = add_cost({42, 1, 1, 100, 2, 0, 1200, 0, 30});
  compute_cost_item(item, 0, 0, 0, kSlot);
  EXPECT_DOUBLE_EQ(at(item, 2, costTotal), 1600.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costVariable), 1000.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costFixed), 600.0);
  EXPECT_NEAR(at(item, 2, costPayables), 266.666667, 1e-5);
  EXPECT_DOUBLE_EQ(at(item, 3, costTotal), 1200.0);
  EXPECT_DOUBLE_EQ(at(item, 3, costVariable), 600.0);
  EXPECT_DOUBLE_EQ(at(item, 3, costPayables), 200.0);
  EXPECT_DOUBLE_EQ(at(item, 2, costStock), 0.0);
}

// Damaged input costs what it can and never reads outside its data.
struct DamagedCase {
  const char* name;
  int cls;
  int product;
  int key;
  int productionCells;
  double expectedTotal;  // period 2
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class CostItemDamagedTest : public CostItemTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(CostItemDamagedTest, CostsWithoutCrash) {
  const DamagedCase& c = GetParam();
  std::vector<double> production(static_cast<std::size_t>(c.productionCells), 500.0);
  product_rows(production, production);
  ProjectData& data = slots[kSlot].data;
  data.image.allocationKeysEnabled = 1;
  set_products(kSlot, 2, 0);
  data.products[0].image.capacity = 1000;
  data.allocationKeys.assign(7, AllocationKey{});
  InputItem* item = add_cost({c.cls, c.product});
  block_of(item).image.header.allocationKeyNumber = static_cast<std::uint8_t>(c.key);
  for (CostEntry& e : block_of(item).entries) e.extraAmount = 100;
  compute_cost_item(root, 0, 1, 1, kSlot);
  compute_cost_item(root, 2, 1, 1, kSlot);
  compute_cost_item(root, 0, 1, 0, kSlot);
  EXPECT_DOUBLE_EQ(at(item, 2, costTotal), c.expectedTotal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CostItemDamagedTest,
                         testing::Values(DamagedCase{"product beyond the products", 42, 9, 6, 2, 100},
                                         DamagedCase{"key beyond the keys", 42, 1, 49, 2, 1000},
                                         DamagedCase{"class outside 40..54", 77, 1, 6, 2, 1000},
                                         DamagedCase{"short production row", 48, 1, 6, 0, 700}),
                         [](const testing::TestParamInfo<DamagedCase>& param) { return std::to_string(param.index); });

}  // namespace

namespace {

// Class 54 is in the labour-and-services group of a product's own rows.
TEST_F(CostItemTest, Class54CountsInRow393OfAProductsResultTable) {
  product_rows({500, 500}, {500, 500});
  InputItem* item = add_cost({54});
  slots[kSlot].data.products[0].costBranch = item;
  slots[kSlot].data.horizon().yearlyTables = 0;
  productSummary.assign(2 * 20, 0.0);
  std::int32_t productionRows = rows;
  write_product_tables_89(400, 0, 1, &nodes, &productionRows, kSlot);
  const ReadTable t = read_table(400);
  ASSERT_TRUE(t.found);
  const ReadRow* variable = t.top(371);
  const ReadRow* fixed = t.top(391);
  ASSERT_TRUE(variable && fixed);
  EXPECT_DOUBLE_EQ(variable->child(393)->cells[0], 300.0);
  EXPECT_DOUBLE_EQ(fixed->child(393)->cells[0], 600.0);
  EXPECT_EQ(variable->child(392)->node.status, 'z');
  EXPECT_EQ(variable->child(394)->node.status, 'z');
  EXPECT_DOUBLE_EQ(productSummary[20 + 3], 300.0);  // figure 3 of product 1
  EXPECT_DOUBLE_EQ(productSummary[3], 300.0);       // and of all products
  productSummary = {};
  slots[kSlot].calcBuffers = {};
}

}  // namespace

namespace {

// One map of the cost classes to their groups serves the cost buffers and
// table 89. The cases sit on both sides of where the two uses part: class
// 54 (group G2 for the buffers, the rest of table 89's common costs) and
// the classes of no group (no buffer, the rest of table 89), beside
// classes that every use puts in the same group.
struct ClassCase {
  int cls;
  int buffer;  // the variable-cost buffer, -1 for none
};
const ClassCase classCases[] = {
    {39, -1}, {40, 0}, {44, 1}, {45, -1}, {46, 0}, {47, 1}, {48, 0}, {49, -1},
    {50, -1}, {52, -1}, {53, 2}, {54, 1}, {55, -1}, {77, -1},
};

TEST_F(CostItemTest, EachClassFeedsTheBuffersOfItsGroupOnly) {
  product_rows({500, 500}, {500, 500});
  ProjectSlot& s = slots[kSlot];
  InputItem* item = add_cost({});
  for (const ClassCase& c : classCases) {
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(cost_class_group(c.cls), c.buffer);
    for (auto& b : s.calcBuffers) b.assign(static_cast<std::size_t>(project.periodCount()) + 2, 0.0);
    item->classCode = static_cast<std::int16_t>(c.cls);
    compute_cost_item(root, 0, 0, 1, kSlot);
    // Hand computation: 100 units at 12 make 1200 a year, half variable;
    // period 2 produces 500 of the capacity 1000.
    for (int b = 0; b < 3; ++b) {
      EXPECT_DOUBLE_EQ(s.calcBuffers[static_cast<std::size_t>(b)][2], b == c.buffer ? 300.0 : 0.0) << "buffer " << b;
      EXPECT_DOUBLE_EQ(s.calcBuffers[static_cast<std::size_t>(b + 3)][2], b == c.buffer ? 600.0 : 0.0)
          << "buffer " << b + 3;
    }
  }
  s.calcBuffers = {};
}

}  // namespace

namespace {

// Within a run, computations that repeat an earlier one (or change only the
// product's shares) reuse what the item holds; everything they leave, the
// arrays and the stores they feed, must be what computing afresh leaves.
class CostItemReuseTest : public CostItemTest {
 protected:
  struct Call {
    int product;
    int collect;
    int sales;
    bool feedOnly = false;
  };
  // What a sequence of computations leaves after each call: every item's
  // array (empty when it has none), the cost buffers and the key bases.
  using Snapshot = std::vector<std::vector<double>>;

  void SetUp() override {
    ProjectData& data = slots[kSlot].data;
    set_products(kSlot, 2, 0);
    data.products[0].image.capacity = 1000;
    data.products[1].image.capacity = 800;
    data.image.allocationKeysEnabled = 1;
    product_rows({500, 400}, {300, 450});
    items = {add_cost({48, 1, 0, 100, 1200, 50, 0, 60, 30}), add_cost({42, 0}), add_cost({44, 2})};
    for (CostEntry& e : block_of(items[1]).entries) e = CostEntry{0, 0, 400, 25, 75};
  }

  Snapshot run(const std::vector<Call>& calls, bool reuse) {
    ProjectData& data = slots[kSlot].data;
    prepare_allocation_keys(kSlot);
    data.allocationKeys.resize(7);
    data.allocationKeys[6].shares = {70, 30};
    free_arrays();
    for (auto& b : slots[kSlot].calcBuffers) b.assign(static_cast<std::size_t>(project.periodCount()) + 2, 0.0);
    if (reuse) begin_cost_item_reuse();
    Snapshot all;
    for (const Call& c : calls) {
      if (c.feedOnly) {
        feed_cost_item_stores(root, c.product, c.collect, c.sales, kSlot);
      } else {
        compute_cost_item(root, c.product, c.collect, c.sales, kSlot);
      }
      // A feeding pass leaves the arrays to the next computation.
      if (!c.feedOnly) {
        for (const InputItem* item : {root, items[0], items[1], items[2]}) all.push_back(item->calcArray);
      }
      for (const auto& b : slots[kSlot].calcBuffers) all.push_back(b);
      for (int k = 0; k < 4; ++k) all.push_back(data.allocationKeys[static_cast<std::size_t>(k)].shares);
    }
    if (reuse) end_cost_item_reuse();
    free_arrays();
    slots[kSlot].calcBuffers = {};
    return all;
  }

  void free_arrays() {
    for (InputItem* item : {root, items[0], items[1], items[2]}) release_calc_arrays(*item);
  }

  static bool same_bits(const Snapshot& a, const Snapshot& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].size() != b[i].size()) return false;
      if (!a[i].empty() && std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0) return false;
    }
    return true;
  }

  std::vector<InputItem*> items;
};

TEST_F(CostItemReuseTest, RepeatedAndResharedComputationsLeaveWhatFreshOnesLeave) {
  // The order of a costing: whole items with and without sales, each
  // product's shares, the whole items again, a feeding pass between.
  const std::vector<Call> calls = {{0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0},       {0, 1, 1},
                                   {1, 0, 1}, {2, 0, 1}, {0, 0, 1}, {0, 1, 0, true}, {0, 1, 1},
                                   {0, 0, 1}, {0, 0, 1}, {2, 1, 1}, {2, 1, 1}};
  const Snapshot fresh = run(calls, false);
  const Snapshot reused = run(calls, true);
  EXPECT_TRUE(same_bits(fresh, reused));
}

TEST_F(CostItemReuseTest, ChangedQuantitiesAreComputedAgain) {
  begin_cost_item_reuse();
  compute_cost_item(root, 0, 0, 1, kSlot);
  const double before = at(items[0], 2, costTotal);
  product_rows({500, 400}, {600, 450});
  compute_cost_item(root, 0, 0, 1, kSlot);
  const double after = at(items[0], 2, costTotal);
  end_cost_item_reuse();
  EXPECT_NE(before, after);
  // What a computation without reuse gives for the new quantities.
  compute_cost_item(root, 0, 0, 1, kSlot);
  EXPECT_EQ(after, at(items[0], 2, costTotal));
}

}  // namespace
