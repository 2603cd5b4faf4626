// The costing passes of the driver: table numbering with several products,
// the allocated tables' sources, and the section-5 tables of the cost centres.
#include <gtest/gtest.h>

#include <memory>

#include "cost_fixture.h"
#include "engine/calc_steps.h"
#include "engine/items/allocation_keys.h"
#include "engine/items/cost_centres.h"
#include "engine/tables/cost_centre_tables.h"
#include "model/data_blocks/tax_data.h"
#include "model/tree/result_node.h"

namespace {

// Runs the first costing pass and the cost centre pass on small projects and checks which table
// numbers they fill and with what amounts. For the products, costs are booked on the trees, the
// pass numbers its tables upward from the table marks, and the tests read the results back by
// number. The cost centre tests put amounts straight into calcArray, then call a table writer or
// run the pass. Settings such as yearly tables or allocation keys are made before the pass, which
// moves the marks in the slot.
bool table_written(int table) {
  TableRecord record{};
  return read_table_record(static_cast<std::uint32_t>(table), &record) == 1 && record.tableMark == 1;
}

// The own part (key 355) of an allocated table's first item row, in cell 1.
double own_part(int table) {
  const ReadTable t = read_table(table);
  for (const ReadRow& r : t.rows) {
    if (r.children.size() == 2 && r.children[0].node.key == costRowOwnPart) return r.children[0].cells[1];
  }
  // No amount booked here is negative, so a table without such a row fails the comparison and
  // cannot pass for a zero.
  return -1.0;
}

class CostingPassTest : public CostTableFixture {
 protected:
  CostingPassTest() : CostTableFixture(2) {
    ProjectData& data = slots[kSlot].data;
    // The trees share their structure, as the template makes them.
    InputItem* common = add_cost(root, 10);
    add_cost(common, 11, 40);
    add_tail(common);
    InputItem* first = add_cost(root, 20);
    add_cost(first, 21, 40);
    add_tail(first);
    InputItem* second = add_cost(root, 30);
    add_cost(second, 31, 40);
    add_tail(second);
    data.products[0].costBranch = first;
    data.products[1].costBranch = second;
    production(1, {600, 600}, {1200});
    production(2, {600, 600}, {1200});
  }
  // Product 1 costs 500 in each period, product 2 700.
  void book_costs() {
    const auto& products = slots[kSlot].data.products;
    for (int j = 2; j <= 3; ++j) {
      book(products[0].costBranch->firstChild, j, columnLocal, 0, 500);
      book(products[1].costBranch->firstChild, j, columnLocal, 0, 700);
    }
  }
  // Call this before run_first_pass: without keys the pass writes no allocated tables. The list is
  // emptied first so that the preparation starts from none.
  void use_keys() {
    ProjectData& data = slots[kSlot].data;
    data.image.allocationKeysEnabled = 1;
    data.allocationKeys.clear();
    prepare_allocation_keys(kSlot);
  }
  void run_first_pass(int tableMarkA) {
    CalcRun r(kSlot);
    r.prodPerPeriod = rows;
    // Numbering starts at 1, since a link of 0 means that no node follows.
    r.prodPerYear = yearRows;
    r.nodes = 1;
    r.s.tableMarkA = static_cast<std::int16_t>(tableMarkA);
    // The four marks start at the same number, so where B and D stand afterwards shows how many
    // tables the pass has numbered.
    r.s.tableMarkB = r.s.tableMarkC = r.s.tableMarkD = r.s.tableMarkA;
    book_costs();
    run_first_costing_pass(r);
  }
};

TEST_F(CostingPassTest, TwoProductsPerPeriodNumbering) {
  use_keys();
  run_first_pass(107);
  const ProjectSlot& s = slots[kSlot];
  // Five variants take three numbers each, one for the common costs and one per product: 107 to
  // 109 for the total, 110 to 112 for the local one, and so on up to 121.
  for (int t = 107; t <= 121; ++t) EXPECT_TRUE(table_written(t)) << t;
  EXPECT_EQ(s.tableMarkB, 122);
  EXPECT_EQ(s.tableMarkD, 132);
  EXPECT_DOUBLE_EQ(cell(24, costRowTotal, 1), 1200.0);  // from tables 110 to 112
  EXPECT_DOUBLE_EQ(cell(111, costRowTotal, 1), 500.0);
  // Allocated tables exist per product only, so five variants of two products take 122 to 131 and
  // D ends at 132.
  for (int t = 122; t <= 131; ++t) EXPECT_TRUE(table_written(t)) << t;
  EXPECT_DOUBLE_EQ(own_part(122), 500.0);  // from 108
  EXPECT_DOUBLE_EQ(own_part(123), 700.0);  // from 109
  EXPECT_DOUBLE_EQ(own_part(124), 500.0);  // from 111, the local table
  TableRecord record{};
  ASSERT_EQ(read_table_record(124, &record), 1);
  EXPECT_EQ(+record.currencyColumn, columnLocal);
}

TEST_F(CostingPassTest, WithoutKeysNoAllocatedTables) {
  run_first_pass(107);
  const ProjectSlot& s = slots[kSlot];
  EXPECT_EQ(s.tableMarkB, 122);
  // D still moves on to B's end although nothing is written between them, so numbering after the
  // pass can continue from D in both cases.
  EXPECT_EQ(s.tableMarkD, s.tableMarkB);
  EXPECT_FALSE(table_written(122));
}

TEST_F(CostingPassTest, YearlyAllocatedTablesFollowTheirProducts) {
  slots[kSlot].data.horizon().yearlyTables = 1;
  use_keys();
  run_first_pass(113);
  // 15 per-period tables from 113 and 15 yearly ones from 128 bring B to 143. The ten allocated
  // per-period tables then take 143 to 152, so the yearly ones begin at 153.
  EXPECT_EQ(slots[kSlot].tableMarkB, 143);
  for (int t : {153, 154}) {
    TableRecord record{};
    ASSERT_EQ(read_table_record(static_cast<std::uint32_t>(t), &record), 1);
    EXPECT_EQ(+record.valueFileType, valuesPerProductionYear) << t;
  }
  // One production year of two periods.
  EXPECT_DOUBLE_EQ(own_part(153), 1000.0);  // from 129, product 1
  EXPECT_DOUBLE_EQ(own_part(154), 1400.0);  // from 130, product 2
  EXPECT_DOUBLE_EQ(cell(28, costRowTotal, 1), 2400.0);
}

// Section 5: cost centres in their own fixture.
class CostCentreTablesTest : public CostTableFixture {
 protected:
  CostCentreTablesTest() : CostTableFixture(1) {
    slots[kSlot].data.image.costCentresEnabled = 1;
    centres = project.add_root(kindCostCentres, rootCostCentres, 500);
  }
  InputItem* add_centre(int nameNumber, double total) {
    InputItem* c = project.add_item(centres, kindCostCentres, nameNumber);
    // Room for two periods, each with three currency columns per quantity. Only total and local
    // are filled below, so the foreign column stays zero. The total column is stored and not
    // derived, so both need the amount.
    c->calcArray.assign(static_cast<std::size_t>(2 * costCentreQuantityCount * 3), 0.0);
    for (int t = 0; t < 2; ++t) {
      c->calcArray[cost_centre_index(t, costCentreTreeTotal, columnTotal)] = total;
      c->calcArray[cost_centre_index(t, costCentreTreeTotal, columnLocal)] = total;
    }
    return c;
  }
  InputItem* centres = nullptr;
};

TEST_F(CostCentreTablesTest, SevenCentresSevenRowsAndTheNextTableIntact) {
  for (int k = 0; k < 7; ++k) add_centre(600 + k, 10.0 * (k + 1));
  write_cost_centre_table(200, 0, columnTotal, &nodes, &rows, 0, 0, kSlot);
  write_cost_centre_table(201, 0, columnLocal, &nodes, &rows, 0, 0, kSlot);
  const ReadTable t = read_table(200);
  // Seven centres and three closing rows. Nothing is nested, so the node count is 10 as well.
  ASSERT_EQ(t.rows.size(), 10u);
  EXPECT_EQ(+t.record.rowCount, 10);
  EXPECT_EQ(+t.record.nodeCount, 10);
  for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(t.rows[static_cast<std::size_t>(k)].cells[0], 10.0 * (k + 1));
  // 10 + 20 + ... + 70. Table 201 holds the same 280 in local currency, hence its share of 100
  // below.
  EXPECT_DOUBLE_EQ(cell(200, costRowTotal, 0), 280.0);
  EXPECT_DOUBLE_EQ(cell(200, costRowForeignShare, 0), 0.0);
  EXPECT_DOUBLE_EQ(cell(201, costRowTableShare, 0), 100.0);
  EXPECT_EQ(read_table(201).rows.size(), 10u);
}

TEST_F(CostCentreTablesTest, YearTableOfAYearPastTheEndIsZero) {
  add_centre(600, 10.0);
  write_cost_centre_year_table(200, &nodes, &rows, kSlot);
  // The year adds up its two periods of 10 each.
  EXPECT_DOUBLE_EQ(cell(200, costRowTotal, 0), 20.0);
  // The project has a single production year, so this index lies past the end and the rows must be
  // marked zero without a read beyond the data.
  slots[kSlot].data.horizon().referenceYearIndex = 3;
  write_cost_centre_year_table(201, &nodes, &rows, kSlot);
  const ReadTable t = read_table(201);
  ASSERT_TRUE(t.found);
  for (const ReadRow& r : t.rows) EXPECT_EQ(+r.node.status, 'z');
}

TEST_F(CostCentreTablesTest, OnlyCreatedNodesGetTables) {
  add_centre(600, 10.0);
  // A results tree with the one node 22: 5,1,2.
  std::vector<std::unique_ptr<ResultNode>> owned;
  auto make = [&](ResultNode* parent, std::initializer_list<int> key, int level) {
    // The nodes link to each other by plain pointers. Each is allocated on its own, so these stay
    // valid when the vector grows.
    owned.push_back(std::make_unique<ResultNode>());
    ResultNode* n = owned.back().get();
    n->group = 22;
    int i = 0;
    for (int b : key) n->key[i++] = static_cast<std::uint8_t>(b);
    n->level = static_cast<std::uint8_t>(level);
    n->nodeState = nodeStateCreated;
    n->parent = parent;
    if (parent != nullptr) {
      // A new node goes in front of its siblings.
      n->nextSibling = parent->firstChild;
      parent->firstChild = n;
      ++parent->childCount;
    }
    return n;
  };
  ResultNode* top = make(nullptr, {}, 0);
  top->group = 19;
  ResultNode* group = make(top, {}, 1);
  ResultNode* section = make(group, {5}, 2);
  ResultNode* centresNode = make(section, {5, 1}, 3);
  make(centresNode, {5, 1, 2}, 4);
  ProjectData& data = slots[kSlot].data;
  data.resultRoot = top;
  CalcRun r(kSlot);
  r.prodPerPeriod = rows;
  r.s.tableMarkD = 300;
  run_cost_centre_pass(r);
  // The nodes die with this test, so the slot must not keep a pointer to them.
  data.resultRoot = nullptr;
  // Of the 84 numbers from the mark on, only the one for node 5,1,2 is filled. The others stay
  // reserved but unwritten, so table numbers do not depend on which nodes exist.
  for (int t = 300; t < 384; ++t) EXPECT_EQ(table_written(t), t == 301) << t;
}

}  // namespace

namespace {

// The root-8 item: yearly amounts of other depreciation with a cost centre.
InputItem* add_other_depreciation(TestProject& project, InputItem* centre, std::vector<double> first,
                                  std::vector<double> second) {
  InputItem* item = project.add_root(kindTaxes, rootOtherDepreciation, 80);
  auto pair = std::make_unique<YearPairData>();
  pair->image.header.currency = 0;
  pair->image.header.allocationKeyNumber = 6;
  // The first row holds local amounts and the second foreign ones, one entry per production year.
  pair->firstRow = std::move(first);
  pair->secondRow = std::move(second);
  pair->costCentreItem = centre;
  item->data = std::move(pair);
  return item;
}

TEST_F(CostCentreTablesTest, OtherDepreciationGoesToThePeriodClosingTheYear) {
  InputItem* centre = add_centre(600, 0.0);
  add_other_depreciation(project, centre, {100}, {40});
  CalcRun r(kSlot);
  r.s.tableMarkD = 300;
  run_cost_centre_pass(r);
  // Two 6-month periods make the year: the amounts go to the second.
  EXPECT_DOUBLE_EQ(centre->calcArray[cost_centre_index(0, costCentreTotal, columnTotal)], 0.0);
  // 100 local + 40 foreign. Both are booked as fixed costs, as the next two checks show.
  EXPECT_DOUBLE_EQ(centre->calcArray[cost_centre_index(1, costCentreTotal, columnTotal)], 140.0);
  EXPECT_DOUBLE_EQ(centre->calcArray[cost_centre_index(1, costCentreFixed, columnLocal)], 100.0);
  EXPECT_DOUBLE_EQ(centre->calcArray[cost_centre_index(1, costCentreFixed, columnForeign)], 40.0);
}

// Yearly rows shorter than the production years count as zeros.
TEST_F(CostCentreTablesTest, ShortOtherDepreciationRows) {
  InputItem* centre = add_centre(600, 0.0);
  add_other_depreciation(project, centre, {}, {});
  CalcRun r(kSlot);
  r.s.tableMarkD = 300;
  run_cost_centre_pass(r);
  EXPECT_DOUBLE_EQ(centre->calcArray[cost_centre_index(1, costCentreTotal, columnTotal)], 0.0);
  const CostFrame frame = cost_frame(0, kSlot);
  // Filled with ones so that the zeros below prove that the call overwrites the whole row.
  std::vector<double> row(static_cast<std::size_t>(frame.count()), 1.0);
  sum_depreciation_row(row.data(), frame, columnTotal, 1, kSlot);
  for (double v : row) EXPECT_DOUBLE_EQ(v, 0.0);
}

}  // namespace

namespace {

// An item tree: each item with children gets them and its direct part (row
// 458) below it; the total is the root's own tree total.
TEST_F(CostCentreTablesTest, ItemTreeRowsWithDirectParts) {
  InputItem* tree = add_centre(700, 0.0);
  InputItem* parent = project.add_item(tree, kindCostCentres, 701);
  InputItem* leaf = project.add_item(parent, kindCostCentres, 702);
  // Sets an item's own amount and its total with all items below it, for period 0 only. No pass
  // runs here, so the totals must agree by hand: 20, then 10 + 20 = 30, then 1 + 30 = 31.
  auto give = [](InputItem* item, double direct, double all) {
    item->calcArray.assign(static_cast<std::size_t>(2 * costCentreQuantityCount * 3), 0.0);
    item->calcArray[cost_centre_index(0, costCentreTotal, columnTotal)] = direct;
    item->calcArray[cost_centre_index(0, costCentreTreeTotal, columnTotal)] = all;
  };
  give(tree, 1, 31);
  give(parent, 10, 30);
  give(leaf, 20, 20);
  write_item_tree_table(200, 0, columnTotal, &nodes, &rows, 0, 0, tree, kSlot);
  const ReadTable t = read_table(200);
  ASSERT_TRUE(t.found);
  ASSERT_EQ(t.rows.size(), 5u);  // the parent, 458, 353, 300, 354
  EXPECT_EQ(+t.record.rowCount, 5);
  const ReadRow& p = t.rows[0];
  EXPECT_EQ(+p.node.key, 701);
  EXPECT_DOUBLE_EQ(p.cells[0], 30.0);
  ASSERT_EQ(p.children.size(), 2u);
  EXPECT_DOUBLE_EQ(p.children[0].cells[0], 20.0);
  EXPECT_EQ(+p.children[1].node.key, 458);
  EXPECT_DOUBLE_EQ(p.children[1].cells[0], 10.0);
  EXPECT_DOUBLE_EQ(t.rows[1].cells[0], 1.0);  // the root's direct part
  EXPECT_DOUBLE_EQ(cell(200, costRowTotal, 0), 31.0);
  // The five top rows and the two children of the parent. The leaf has no children and so gets no
  // row 458 of its own.
  EXPECT_EQ(+t.record.nodeCount, 7);
}

}  // namespace
