// A small project for the cost-table tests: cost items whose arrays are set
// by hand, product tables with production rows, and lookups of the rows the
// builders wrote.
#pragma once

#include <gtest/gtest.h>

#include "engine/items/cost_item.h"
#include "engine/tables/cost_tables.h"
#include "invest_fixture.h"
#include "model/data_blocks/cost_data.h"
#include "model/records.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

class CostTableFixture : public testing::Test {
 protected:
  static constexpr int kSlot = 3;
  // Construction July to December 2000, then two 6-month production periods
  // that make the production year 2001.
  explicit CostTableFixture(int products = 1, int productionPeriods = 2)
      : project(kSlot, HorizonShape{7, 2000, 6, 1, productionPeriods, 12}) {
    set_products(kSlot, products, 0);
    for (ProductRecord& p : slots[kSlot].data.products) p.image.capacity = 1200;
    slots[kSlot].data.horizon().yearlyTables = 0;
    create_work_files(kSlot);
    root = project.add_root(kindProductionCosts, 3, 1);
  }
  ~CostTableFixture() override { close_work_files(); }

  int periods() const { return project.periodCount(); }
  // A cost item below parent with a class code and no data.
  InputItem* add_cost(InputItem* parent, int nameNumber, int cls = 40) {
    InputItem* item = project.add_item(parent, kindProductionCosts, nameNumber);
    item->classCode = static_cast<std::int16_t>(cls);
    item->calcArray.assign(static_cast<std::size_t>(periods() + 2) * costQuantityCount * 3, 0.0);
    return item;
  }
  // Books total, variable and fixed cost of planning period j in the total
  // column and the item's column, and into its ancestors up to the root.
  static void book(InputItem* item, int j, int column, double variable, double fixed, int periodCount) {
    for (InputItem* x = item; x != nullptr; x = x->parent) {
      if (x->calcArray.empty())
        x->calcArray.assign(static_cast<std::size_t>(periodCount + 2) * costQuantityCount * 3, 0.0);
      CalcArrayRef a(x->calcArray, CalcDims{periodCount + 2, costQuantityCount});
      a.book(j, costTotal, column, variable + fixed);
      a.book(j, costVariable, column, variable);
      a.book(j, costFixed, column, fixed);
    }
  }
  void book(InputItem* item, int j, int column, double variable, double fixed) {
    book(item, j, column, variable, fixed, periods());
  }
  // A general cost item with real data: the same entry in every period,
  // all fixed, under allocation key `key`.
  InputItem* add_general_cost(InputItem* parent, int nameNumber, int cls, double amount, int column, int key = 6) {
    InputItem* item = add_cost(parent, nameNumber, cls);
    auto block = std::make_unique<CostData>();
    block->image.header.currency = 0;
    block->image.header.currencyColumn = static_cast<std::int16_t>(column);
    block->image.header.escalationRate = 0;
    block->image.header.allocationKeyNumber = static_cast<std::uint8_t>(key);
    block->image.productNumber = -1;
    block->image.amount = 0;
    block->image.form = 0;
    block->image.stockCoverage = 0;
    block->image.paymentCoverage = 0;
    block->entries.assign(static_cast<std::size_t>(periods()) + 1, CostEntry{0, 0, amount, 0, 100});
    item->data = std::move(block);
    return item;
  }
  // The usual template tail of a cost tree: the financial charges and one item after them.
  void add_tail(InputItem* tree) {
    add_cost(tree, 90, costClassFinancial);
    add_cost(tree, 91, 52);
  }
  // The production rows (key 335) of product p, per period and per year.
  void production(int product, const std::vector<double>& perPeriod, const std::vector<double>& perYear) {
    const int n = slots[kSlot].data.productCount();
    write_test_table(100 + product, valuesPerProductionPeriod, static_cast<std::int16_t>(perPeriod.size() + 4),
                     {{335, 3, 'd', perPeriod, {}}}, &testNodes, &rows);
    write_test_table(100 + 3 * n + product, valuesPerProductionYear, static_cast<std::int16_t>(perYear.size() + 4),
                     {{335, 3, 'd', perYear, {}}}, &testNodes, &yearRows);
  }

  static const ReadRow* top(const ReadTable& t, std::int32_t key) {
    for (const ReadRow& r : t.rows) {
      if (r.node.key == key && r.node.subKey == 3) return &r;
    }
    return nullptr;
  }
  static double cell(int table, std::int32_t key, int c) {
    const ReadTable t = read_table(table);
    const ReadRow* r = top(t, key);
    return r != nullptr && c < static_cast<int>(r->cells.size()) ? r->cells[static_cast<std::size_t>(c)] : -999.0;
  }

  StoreFolder store;
  TestProject project;
  InputItem* root = nullptr;
  // Node numbers of the tables a test writes by hand lie apart from the
  // builders'; value rows share the builders' counters (one per file).
  std::int32_t testNodes = 5000;
  std::int32_t nodes = 1;
  std::int32_t rows = 1;
  std::int32_t yearRows = 1;
};
