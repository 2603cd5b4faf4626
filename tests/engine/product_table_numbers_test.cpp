// Where a full calculation puts the per-product tables and their totals,
// and the bookmark that follows them.
#include <gtest/gtest.h>

#include "engine/calc_run.h"
#include "invest_fixture.h"
#include "model/store/work_files.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 1;

// The expected numbers follow from the case: three tables a product from 101 on, and twice as many
// with yearlyTables at 1. Three products end at 100 + 9 = 109, one product with yearly tables at
// 100 + 6 = 106. tableMarkA is the number after the last one.
struct NumberCase {
  const char* what;
  int products;
  int yearlyTables;
  int lastProductTable;
  bool totals;
  int tableMarkA;
};

TEST(ProductTableNumbers, DriverNumbersPerProductTablesAndTotals) {
  const NumberCase cases[] = {
      {"one product: 101 to 103, no totals", 1, 0, 103, false, 104},
      {"one product with yearly tables: 101 to 106", 1, 1, 106, false, 107},
      {"two products: 101 to 106 and totals 33 to 35", 2, 0, 106, true, 107},
      {"three products: 101 to 109 and totals 33 to 35", 3, 0, 109, true, 110},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFolder store;
    TestProject project(kSlot, HorizonShape{1, 2001, 12, 1, 3, 12});
    slots[kSlot].data.horizon().yearlyTables = static_cast<std::int16_t>(c.yearlyTables);
    set_products(kSlot, c.products, 30);
    InputItem* investment = project.add_root(kindInvestment, rootInvestment, 100);
    auto block = make_investment(kSlot, 3);
    // The amount in entry 1 comes back below as cell 1 of the totals row 299 in table 1.
    block->entries[1].amount = 900;
    add_investment(project, investment, 101, std::move(block));
    InputItem* sales = project.add_root(kindSales, rootSales, 300);
    for (int p = 1; p <= c.products; ++p) {
      auto s = make_sales(kSlot, p, 30);
      for (SalesEntry& e : s->entries) {
        e.quantity = 100;
        e.amount = 1000;
      }
      add_sales(project, sales, p, std::move(s));
    }

    calcMode = calcSilent;
    run_project_calculation(kSlot);
    calcMode = 0;

    EXPECT_EQ(slots[kSlot].tableMarkA, c.tableMarkA);
    // The tables are read back from the store, so the run has to come first and the work files
    // stay open until the last read.
    open_work_files(kSlot);
    TableRecord r{};
    for (int t = 101; t <= c.lastProductTable; ++t) {
      ASSERT_EQ(read_table_record(static_cast<std::uint32_t>(t), &r), 1) << t;
      EXPECT_EQ(+r.titleKey, 333) << t;
    }
    for (int t = 33; t <= 35; ++t) {
      // r still holds key 333 from the product tables, so the key may count only after a
      // successful read; the && keeps a totals table that was not written from passing as written.
      const bool written = read_table_record(static_cast<std::uint32_t>(t), &r) == 1 && r.titleKey == 333;
      EXPECT_EQ(written, c.totals) << t;
    }
    // The investment tables come first, table 1 with the item and the totals.
    const std::vector<StoredRow> t1 = read_stored_table(1);
    ASSERT_EQ(t1.size(), 3u);
    EXPECT_EQ(t1[0].key, 101);
    EXPECT_EQ(t1[1].key, 299);
    EXPECT_DOUBLE_EQ(t1[1].cells[1], 900);
    close_work_files();
  }
}

}  // namespace
