/*
 * Builds the sales table of one product and the totals table over all products, for one currency
 * column and one time span. A product table takes its rows from the product's sales array; a
 * totals table reads the finished product tables back and adds them up. Both reserve a block of
 * node numbers first, write the rows through TopRows, then the share row, and finally the table
 * record. The total-column table has to exist before the local and foreign ones, because their
 * share rows read its total revenue, and the foreign one also rewrites one of its nodes.
 */
#include "engine/tables/product_tables.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/production_per_product.h"
#include "engine/items/sales_item.h"
#include "engine/tables/row_lookup.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

using Row = std::vector<double>;

constexpr std::int32_t titleProductTable = 333;
constexpr std::int32_t rowOpeningStock = 334;
constexpr std::int32_t rowProduction = 335;
constexpr std::int32_t rowClosingStock = 336;
constexpr std::int32_t rowQuantitySold = 337;
constexpr std::int32_t rowUnitPrice = 338;
constexpr std::int32_t rowUnitRevenue = 339;
constexpr std::int32_t rowUnitRevenueA = 340;
constexpr std::int32_t rowSalesRevenue = 341;
constexpr std::int32_t rowRevenueA = 342;
constexpr std::int32_t rowRevenue = 343;
constexpr std::int32_t rowOtherRevenue = 344;
constexpr std::int32_t rowTotalRevenue = 345;
constexpr std::int32_t rowForeignShare = 300;
constexpr std::int32_t rowColumnShare = 301;

// Counts top-level rows only: three stock rows, quantity, unit price, five revenue rows and the
// share row make 11. The two children of the unit price row are numbered separately from the node
// counter.
constexpr int nodesPerProductTable = 11;
constexpr int nodesPerTotalsTable = 6;

// Writes the top-level rows of a table one after the other in the block of
// node numbers reserved for them.
class TopRows {
 public:
  TopRows(std::int32_t first, std::int32_t* nodeCounter, std::int32_t* rowCounter, int count, std::int16_t type)
      : next_(first), nodes_(nodeCounter), rows_(rowCounter), count_(count), type_(type) {}

  // A node for a row with the given key (and children reserved).
  RowNode start(std::int32_t key, int children = 0) {
    RowNode node{};
    // Child nodes take their numbers from the shared counter, so the block of top-level numbers
    // must be reserved before the first call.
    init_row_node(&node, nodes_, children, 3, key);
    return node;
  }
  // Stores the row (zero test) and writes the node.
  void put(RowNode node, Row& row, int blockEnd, int style = 0) {
    store_node_row(&node, row.data(), count_, rows_, type_);
    write(node, blockEnd, style);
  }
  // Writes the node as it is (its status and value row already set).
  void write(RowNode node, int blockEnd, int style = 0, bool last = false) {
    node.blockEnd = static_cast<std::int16_t>(blockEnd);
    node.style = static_cast<std::uint8_t>(style);
    // The rows have consecutive numbers, so the successor is simply the next one. The last row
    // needs 0 here, since readers follow this chain until they meet 0.
    node.nextSibling = last ? 0 : next_ + 1;
    write_row_node(static_cast<std::uint32_t>(next_), node);
    ++next_;
  }
  // The last row stored with the zero test.
  void put_last(RowNode node, Row& row, int blockEnd) {
    store_node_row(&node, row.data(), count_, rows_, type_);
    write(node, blockEnd, 0, true);
  }

 private:
  std::int32_t next_;
  std::int32_t* nodes_;
  std::int32_t* rows_;
  int count_;
  std::int16_t type_;
};

// Stores a row without a node of its own; its value-row number, 0 for a zero row.
std::int32_t store_detached(Row& row, std::int32_t* rowCounter, std::int16_t type) {
  // The node only carries the result of the store call and is then dropped. The caller puts the
  // returned number into a node later, which lets a row be stored earlier than its place in the
  // table.
  RowNode scratch{};
  store_node_row(&scratch, row.data(), static_cast<int>(row.size()), rowCounter, type);
  return scratch.valueRow;
}

// One quantity (or the sum of two) of the product's sales array in one
// column, by production period or summed per production year.
Row sales_row(const InputItem* item, std::initializer_list<int> quantities, int column, int n, int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const int pp = s.data.productionPeriods();
  const int c = s.data.constructionPeriods();
  const CalcDims dims = sales_dims(slot);
  Row row(static_cast<std::size_t>(n) + 4, 0.0);
  // A missing item or an array smaller than its dimensions gives a full-width row of zeros, so
  // callers can calculate with it without a special case.
  if (item == nullptr || item->calcArray.size() < dims.size()) return row;
  const int base = c + 1 < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(c + 1)] : 0;
  // The sales array counts production periods from 0, whereas periodYear counts from the start of
  // the horizon, hence the offset c + 1. With c = 2 and years 2026, 2026, 2027 at entries 3 to 5,
  // sales periods 0, 1 and 2 go to cells 0, 0 and 1.
  for (int i = 0; i < pp; ++i) {
    int cell = i;
    if (yearly != 0) {
      const int j = c + 1 + i;
      cell = j < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(j)] - base : -1;
    }
    if (cell < 0 || cell > n + 3) continue;
    for (int q : quantities) row[static_cast<std::size_t>(cell)] += calc_cell(item, dims, i, q, column);
  }
  return row;
}

void set_record(TableRecord& record, std::int32_t first, std::int32_t nodeCounter, int rows, int n, int column,
                int yearly) {
  record.titleKey = titleProductTable;
  record.rootNode = first;
  // The count covers child nodes as well, so the record can be filled in only after the last row
  // has reserved its children.
  record.nodeCount = static_cast<std::int16_t>(nodeCounter - first);
  record.rowCount = static_cast<std::int16_t>(rows);
  record.columnCount = static_cast<std::int16_t>(n);
  record.rowWidth = static_cast<std::int16_t>(n + 4);
  ColumnGroup& g = record.columnGroups[0];
  g.groupMark = 3;
  g.firstColumn = 1;
  g.lastColumn = static_cast<std::int16_t>(n);
  g.headingKey = 305;
  g.groupStyle = 3;
  g.numberOffset = 0;
  g.columnKind = static_cast<std::int16_t>(yearly != 0 ? 6 : 5);
  record.currencyColumn = static_cast<std::int16_t>(column);
  record.valueFileType = static_cast<std::int16_t>(yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod);
}

// The share row of a local or foreign table: its revenue in % of the
// revenue of the total-column table. The foreign table also makes row 300
// of the total-column table show its share.
void write_share_rows(TopRows& rows, Row& revenue, int comparisonTable, int column, int n, std::int32_t* rowCounter,
                      std::int16_t type) {
  const int count = n + 4;
  // The total-column table gets row 300 without values. It serves as a place that the foreign
  // table fills in later through find_table_row.
  if (column == columnTotal) {
    RowNode node = rows.start(rowForeignShare);
    rows.write(node, 1, 0, true);
    return;
  }
  Row total(static_cast<std::size_t>(count), 0.0);
  // The comparison table must have the same width n + 4, since its value row is addressed with
  // this count.
  read_table_row(total.data(), comparisonTable, count, rowTotalRevenue);
  Row share(static_cast<std::size_t>(count), 0.0);
  row_operate(revenue.data(), total.data(), share.data(), count, '%');
  RowNode node = rows.start(rowColumnShare);
  store_node_row(&node, share.data(), count, rowCounter, type);
  rows.write(node, 1, 0, true);
  // The total-column node is pointed at the value row just stored here, so both tables show the
  // same numbers without a second copy. A share row that is not stored as data leaves that node as
  // it was.
  if (column == columnForeign && node.status == 'd') {
    RowNode target{};
    std::uint32_t number = 0;
    if (find_table_row(comparisonTable, &target, &number, rowForeignShare) == 1) {
      target.status = 'd';
      target.valueRow = node.valueRow;
      write_row_node(number, target);
    }
  }
}

}  // namespace

// Per year the width is the span from the first to the last production year, both included: 2026
// to 2030 gives 5. When the period map is too short or there is no production period, it falls
// back to the number of production periods.
int product_table_width(int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const int pp = s.data.productionPeriods();
  if (yearly == 0) return pp;
  const int n = s.data.periodCount();
  const int c = s.data.constructionPeriods();
  if (n >= static_cast<int>(s.periodYear.size()) || c + 1 > n) return pp;
  return s.periodYear[static_cast<std::size_t>(n)] - s.periodYear[static_cast<std::size_t>(c + 1)] + 1;
}

void write_product_tables(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                          int product, int slot) {
  const ProjectData& data = slots[slot].data;
  const int n = product_table_width(yearly, slot);
  const int count = n + 4;
  const auto type = static_cast<std::int16_t>(yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod);
  InputItem* sales = product_sales_item(product, slot);

  // The first number is kept before the counter moves on, because it becomes the table's root node
  // and the base of the node count.
  const std::int32_t first = *nodeCounter;
  *nodeCounter += nodesPerProductTable;  // the local and foreign tables use 8 of them
  TopRows rows(first, nodeCounter, rowCounter, count, type);

  if (column == columnTotal) {
    Row opening(static_cast<std::size_t>(count), 0.0);
    Row production(static_cast<std::size_t>(count), 0.0);
    Row closing(static_cast<std::size_t>(count), 0.0);
    // This call changes the sales array, so it must come before the sales rows below are read. It
    // runs for the total column only, so that table has to be written first for the local and
    // foreign tables to see the adjusted sales.
    compute_stock_rows(opening.data(), production.data(), closing.data(), n, yearly, columnTotal, sales, product, slot);
    rows.put(rows.start(rowOpeningStock), opening, 0);
    rows.put(rows.start(rowProduction), production, 0);
    rows.put(rows.start(rowClosingStock), closing, 1);
  }

  Row quantity = sales_row(sales, {salesQuantity}, column, n, yearly, slot);
  Row revenue = sales_row(sales, {salesRevenue}, column, n, yearly, slot);
  Row revenueA = sales_row(sales, {salesRevenueA}, column, n, yearly, slot);
  rows.put(rows.start(rowQuantitySold), quantity, 0);
  // These two rows are stored ahead of their nodes, because the number of the second decides below
  // whether the unit price gets children. Rows 342 and 343 take up the numbers further down.
  const std::int32_t revenueRow = store_detached(revenue, rowCounter, type);
  const std::int32_t revenueARow = store_detached(revenueA, rowCounter, type);

  // Gross sales count every entry, the amount-only ones too; the unit
  // prices take only the revenue of the entries sold by quantity, so that an
  // amount-only entry does not raise the price of the priced ones. A period
  // without quantity has no price.
  Row salesRevenue(static_cast<std::size_t>(count), 0.0);
  // Gross sales are rebuilt from their two parts: a revenue of 90 and a revenueA of 10 give 100 in
  // row 341, 10 in row 342 and 90 in row 343.
  row_operate(revenue.data(), revenueA.data(), salesRevenue.data(), count, '+');
  Row unitRevenue = sales_row(sales, {salesPricedRevenue}, column, n, yearly, slot);
  row_operate(unitRevenue.data(), quantity.data(), unitRevenue.data(), count, '/');
  // The price is split into two child rows only when the product has a revenueA; otherwise the
  // single row says everything and no child numbers are used up.
  RowNode price = rows.start(rowUnitPrice, revenueARow != 0 ? 2 : 0);
  if (revenueARow != 0) {
    Row unitRevenueA = sales_row(sales, {salesPricedRevenueA}, column, n, yearly, slot);
    row_operate(unitRevenueA.data(), quantity.data(), unitRevenueA.data(), count, '/');
    RowNode perUnit{};
    // The children have no children of their own, so a local counter is passed and the shared one
    // stays untouched.
    std::int32_t none = 0;
    init_row_node(&perUnit, &none, 0, 3, rowUnitRevenue);
    perUnit.level = 3;
    perUnit.depth = 1;
    store_node_row(&perUnit, unitRevenue.data(), count, rowCounter, type);
    perUnit.nextSibling = price.firstChild + 1;
    write_row_node(static_cast<std::uint32_t>(price.firstChild), perUnit);
    RowNode perUnitA{};
    init_row_node(&perUnitA, &none, 0, 3, rowUnitRevenueA);
    perUnitA.level = 3;
    perUnitA.depth = 1;
    store_node_row(&perUnitA, unitRevenueA.data(), count, rowCounter, type);
    write_row_node(static_cast<std::uint32_t>(price.firstChild + 1), perUnitA);
    // The sum must follow the storing of the first child, because it overwrites that child's
    // values with the parent's. A priced revenue of 90 and a priced revenueA of 10 on a quantity
    // of 20 give children of 4.5 and 0.5 and a parent of 5.
    row_operate(unitRevenue.data(), unitRevenueA.data(), unitRevenue.data(), count, '+');
  }
  rows.put(price, unitRevenue, 1);

  rows.put(rows.start(rowSalesRevenue), salesRevenue, 0);
  RowNode nodeA = rows.start(rowRevenueA);
  // The values are already stored, so status and value row are set by hand and the node is written
  // without another store. A number of 0 stands for a zero row.
  nodeA.status = revenueARow != 0 ? 'd' : 'z';
  nodeA.valueRow = revenueARow;
  rows.write(nodeA, 1);
  RowNode node1 = rows.start(rowRevenue);
  node1.status = revenueRow != 0 ? 'd' : 'z';
  node1.valueRow = revenueRow;
  rows.write(node1, 0);
  Row total(static_cast<std::size_t>(count), 0.0);
  // The total starts from the revenue as stored. If it cannot be read, the total starts from zeros
  // and then holds the other revenue alone.
  if (read_value_row(type, static_cast<std::int16_t>(count), total.data(), revenueRow) != 1) {
    std::fill(total.begin(), total.end(), 0.0);
  }

  Row other = sales_row(sales, {salesRevenueB, salesFurtherAmount}, column, n, yearly, slot);
  rows.put(rows.start(rowOtherRevenue), other, 1);
  row_operate(total.data(), other.data(), total.data(), count, '+');
  rows.put(rows.start(rowTotalRevenue), total, 1, 4);

  const int products = data.productCount();
  // The per-year tables are numbered after three blocks of per-period tables, one block of
  // productCount each. With 4 products, product 2 compares with table 102 per period and with
  // table 114 per year.
  const int comparison = yearly != 0 ? 100 + 3 * products + product : 100 + product;
  write_share_rows(rows, total, comparison, column, n, rowCounter, type);

  TableRecord record = make_table_record();
  // The row count differs by 3 because only the total column has the stock rows.
  set_record(record, first, *nodeCounter, column == columnTotal ? 11 : 8, n, column, yearly);
  write_table_record(static_cast<std::uint32_t>(table), record);
}

// The product tables from baseTable + 1 on must already be written for the same column and span,
// as the sums come from them and not from the sales arrays.
void write_product_total_tables(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                                int baseTable, int slot) {
  const ProjectData& data = slots[slot].data;
  const int n = product_table_width(yearly, slot);
  const int count = n + 4;
  const auto type = static_cast<std::int16_t>(yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod);
  const std::int32_t first = *nodeCounter;
  *nodeCounter += nodesPerTotalsTable;
  TopRows rows(first, nodeCounter, rowCounter, count, type);

  Row salesRevenue(static_cast<std::size_t>(count), 0.0);
  Row revenueA(static_cast<std::size_t>(count), 0.0);
  Row other(static_cast<std::size_t>(count), 0.0);
  Row revenue(static_cast<std::size_t>(count), 0.0);
  Row a(static_cast<std::size_t>(count), 0.0);
  Row b(static_cast<std::size_t>(count), 0.0);
  Row c(static_cast<std::size_t>(count), 0.0);
  Row d(static_cast<std::size_t>(count), 0.0);
  // Every row is the sum of the products' rows; as in each product's table,
  // 343 = 341 - 342.
  for (int p = 1; p <= data.productCount(); ++p) {
    // The four rows are cleared on each call, so a product table that cannot be read adds zeros
    // and not the previous product's values.
    read_product_rows(a.data(), b.data(), c.data(), d.data(), baseTable + p, n);
    row_operate(salesRevenue.data(), a.data(), salesRevenue.data(), count, '+');
    row_operate(revenueA.data(), b.data(), revenueA.data(), count, '+');
    row_operate(revenue.data(), c.data(), revenue.data(), count, '+');
    row_operate(other.data(), d.data(), other.data(), count, '+');
  }
  Row total(static_cast<std::size_t>(count), 0.0);
  row_operate(revenue.data(), other.data(), total.data(), count, '+');

  rows.put(rows.start(rowSalesRevenue), salesRevenue, 0);
  rows.put(rows.start(rowRevenueA), revenueA, 1);
  rows.put(rows.start(rowRevenue), revenue, 0);
  rows.put(rows.start(rowOtherRevenue), other, 1);
  rows.put(rows.start(rowTotalRevenue), total, 1, 4);
  // Tables 33 and 36 are the total-column tables per period and per year. The local and foreign
  // totals are compared with them, so they have to be written earlier.
  write_share_rows(rows, total, yearly != 0 ? 36 : 33, column, n, rowCounter, type);

  TableRecord record = make_table_record();
  set_record(record, first, *nodeCounter, 6, n, column, yearly);
  write_table_record(static_cast<std::uint32_t>(table), record);
}

void read_product_rows(double* row341, double* row342, double* row343, double* row344, int table, int n) {
  const std::size_t count = static_cast<std::size_t>(n) + 4;
  constexpr int wantedCount = 4;
  // The keys must stand in the order in which the rows follow each other in the table. The walk
  // looks for one key at a time, so a missing row would also leave all later ones at zero.
  const std::int32_t wanted[wantedCount] = {rowSalesRevenue, rowRevenueA, rowRevenue, rowOtherRevenue};
  double* outputs[wantedCount] = {row341, row342, row343, row344};
  for (double* out : outputs) std::fill(out, out + count, 0.0);
  TableRecord record{};
  if (read_table_record(static_cast<std::uint32_t>(table), &record) != 1 || record.rowWidth <= 0) return;
  // The values are read with the table's own row width, which may differ from the caller's; the
  // copy below then takes the shorter of the two lengths.
  Row cells(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), 0.0);
  int found = 0;
  std::int32_t number = record.rootNode;
  // A damaged store cannot make the walk go round for ever.
  for (int steps = 0; number != 0 && found < wantedCount && steps < 100000; ++steps) {
    RowNode node{};
    if (read_row_node(static_cast<std::uint32_t>(number), &node) != 1) return;
    if (node.subKey == 3 && node.key == wanted[found]) {
      if (read_value_row(record.valueFileType, record.rowWidth, cells.data(), node.valueRow) == 1) {
        std::copy_n(cells.begin(), std::min(cells.size(), count), outputs[found]);
      }
      // The search moves on even when the values could not be read, so that output keeps its zeros
      // and the following rows are still found.
      ++found;
    }
    number = node.nextSibling;
  }
}
