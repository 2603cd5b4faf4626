/*
 * Writes the tables of cost centres and of other item trees from the calcArray of the items,
 * either with a column per period or year, or with five columns for one accounting year. A
 * CentreFrame fixes the width and the mapping from periods to cells, a Variant chooses the
 * quantities, and a RowWriter numbers and stores the rows. The public functions share one order:
 * reserve a block of node numbers for the top rows, write exactly that many, then write the table
 * record. The reserved count must match the rows written, because the record derives its first
 * node from it. Child rows take their numbers behind the block.
 */
#include "engine/tables/cost_centre_tables.h"

#include <vector>

#include "engine/items/cost_centres.h"
#include "engine/tables/cost_tables.h"
#include "engine/tables/product_tables.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

using Row = std::vector<double>;

namespace {

constexpr std::int32_t titleCostCentres = 560;
constexpr std::int32_t rowDirectPart = 458;
constexpr int yearColumns = 5;

// What a table of the section reads from the cost-centre arrays.
struct CentreFrame {
  int n = 0;      // cells shown (periods or years); 5 for the year tables
  int count = 0;  // cells per row
  std::int16_t type = 0;
  const std::vector<std::int16_t>* map = nullptr;  // null for the year tables
  int construction = 0;
  int periods = 0;
  int referenceYear = 0;  // year tables: the accounting year shown
};

// An index outside the map gives 0, not an error.
int map_at(const std::vector<std::int16_t>& map, int i) {
  return i >= 0 && i < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(i)] : 0;
}

CentreFrame period_frame(int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  CentreFrame f;
  f.n = product_table_width(yearly, slot);
  // Rows are four cells longer than the columns shown.
  f.count = f.n + 4;
  f.type = yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod;
  // Points into the slot's own vector, so the frame is valid only while that vector stays in
  // place.
  f.map = yearly != 0 ? &s.periodYear : &s.periodColumn;
  f.construction = s.data.constructionPeriods();
  f.periods = s.data.productionPeriods();
  return f;
}

CentreFrame year_frame(int slot) {
  const ProjectSlot& s = slots[slot];
  CentreFrame f;
  f.n = yearColumns;
  f.count = yearColumns;
  f.type = valuesCostCentreYears;
  f.construction = s.data.constructionPeriods();
  f.periods = s.data.productionPeriods();
  // The year of the first production period plus the reference index: with first year 3 and index
  // 2, periods of year 5 are summed.
  f.referenceYear = map_at(s.periodYear, f.construction + 1) + s.data.horizon().referenceYearIndex;
  return f;
}

double centre_cell(const InputItem* item, int t, int q, int column) {
  if (item == nullptr) return 0.0;
  const std::size_t at = cost_centre_index(t, q, column);
  // An item whose array is too short for the index, such as an empty one, counts as 0.
  return at < item->calcArray.size() ? item->calcArray[at] : 0.0;
}

// One quantity in one column per period or year of the production phase.
Row period_row(const InputItem* item, int q, int column, const CentreFrame& f) {
  Row row(static_cast<std::size_t>(f.count), 0.0);
  // Cells are counted from the first production period. If the production periods map to 3, 3, 4,
  // their cells are 0, 0, 1, and the first two periods add up in cell 0.
  const int base = map_at(*f.map, f.construction + 1);
  for (int t = 0; t < f.periods; ++t) {
    const int cell = map_at(*f.map, f.construction + 1 + t) - base;
    if (cell >= 0 && cell < f.count) row[static_cast<std::size_t>(cell)] += centre_cell(item, t, q, column);
  }
  return row;
}

// The five columns of the year table, summed over the periods of the year.
Row year_row(const InputItem* item, const int (&quantities)[yearColumns], const CentreFrame& f, int slot) {
  // The first three columns split one quantity into total, foreign and local; the last two show
  // further quantities in total.
  constexpr int columns[yearColumns] = {columnTotal, columnForeign, columnLocal, columnTotal, columnTotal};
  const ProjectSlot& s = slots[slot];
  Row row(yearColumns, 0.0);
  for (int t = 0; t < f.periods; ++t) {
    // Periods outside the reference year are skipped; if none falls in it, the row stays zero.
    if (map_at(s.periodYear, f.construction + 1 + t) != f.referenceYear) continue;
    for (int c = 0; c < yearColumns; ++c)
      row[static_cast<std::size_t>(c)] += centre_cell(item, t, quantities[c], columns[c]);
  }
  return row;
}

// Which quantities a period table shows: M in column c, and the comparison
// rows V and W.
struct Variant {
  int column;
  int variantA;
  int variantB;
  int shown() const {
    // variantA takes precedence when both flags are set.
    return variantA != 0 ? costCentreTreeVariable : variantB != 0 ? costCentreTreeFixed : costCentreTreeTotal;
  }
  bool flagged() const { return variantA != 0 || variantB != 0; }
  Row v(const InputItem* item, const CentreFrame& f) const {
    // V is what the first share row compares with: the foreign part for the plain total table,
    // otherwise the full total that this table is a part of.
    const int col = flagged() || column != columnTotal ? columnTotal : columnForeign;
    return period_row(item, costCentreTreeTotal, col, f);
  }
  Row w(const InputItem* item, const CentreFrame& f) const {
    // W is the numerator of the second share: the foreign part of the shown quantity for flagged
    // tables, otherwise the variable quantity in the table's own column.
    if (flagged()) return period_row(item, shown(), columnForeign, f);
    return period_row(item, costCentreTreeVariable, column, f);
  }
};

// Writes rows one node each, in the order they come.
struct RowWriter {
  const CentreFrame& frame;
  std::int32_t* nodes;
  std::int32_t* rows;
  std::int32_t next;

  void put(RowNode& node, std::int32_t number, Row values) {
    store_node_row(&node, values.data(), frame.count, rows, frame.type);
    // Saved after the values are stored, so that what store_node_row has set in the node is kept.
    save_row_node_as_base(static_cast<std::uint32_t>(number), &node);
  }
  RowNode node(std::int32_t key, std::int16_t subKey, int depth, int style, int blockEnd) const {
    RowNode n{};
    std::int32_t none = 0;
    init_row_node(&n, &none, 0, subKey, key);
    n.depth = static_cast<std::uint8_t>(depth);
    n.style = static_cast<std::uint8_t>(style);
    n.blockEnd = static_cast<std::int16_t>(blockEnd);
    return n;
  }
  void top(std::int32_t key, std::int16_t subKey, int style, int blockEnd, Row values, bool last = false) {
    RowNode n = node(key, subKey, 0, style, blockEnd);
    // Once the number is taken, next is already that of the following top row, so it serves as the
    // sibling link; last ends the chain with 0.
    const std::int32_t number = next++;
    n.nextSibling = last ? 0 : next;
    put(n, number, std::move(values));
  }
};

// The total and the two share rows of a period table.
void write_closing_rows(RowWriter& w, const Variant& v, const Row& total, const Row& vRow, const Row& wRow) {
  const int count = w.frame.count;
  w.top(costRowTotal, 3, 4, 1, total);
  Row share(static_cast<std::size_t>(count), 0.0);
  // Decides which way the first percentage runs. A part table with total 40 against V 160 shows 25
  // as its table share; a plain table with foreign part 40 in a total of 160 shows 25 as its
  // foreign share.
  const bool firstIsTableShare = v.column != columnTotal || v.flagged();
  if (firstIsTableShare) {
    row_operate(total.data(), vRow.data(), share.data(), count, '%');
  } else {
    row_operate(vRow.data(), total.data(), share.data(), count, '%');
  }
  w.top(firstIsTableShare ? costRowTableShare : costRowForeignShare, 3, 0, 0, share);
  // Computed against this table's total in both cases; only the title depends on the variant.
  row_operate(wRow.data(), total.data(), share.data(), count, '%');
  w.top(v.flagged() ? costRowForeignShare : costRowVariableShare, 3, 0, 1, share, true);
}

void write_record(int table, std::int32_t first, std::int32_t nodeCounter, int rows, const CentreFrame& f, int yearly,
                  const Variant& v) {
  CostRecordShape shape;
  shape.titleKey = titleCostCentres;
  shape.n = f.n;
  shape.width = f.count;
  shape.columnKind = yearly != 0 ? 6 : 5;
  shape.type = f.type;
  shape.column = v.column;
  shape.variantA = v.variantA;
  shape.variantB = v.variantB;
  write_cost_table_record(table, shape, first, nodeCounter, rows);
}

// Counts direct children only, not deeper levels; a null item has none.
int child_count(const InputItem* item) {
  int n = 0;
  for (const InputItem* c = item != nullptr ? item->firstChild : nullptr; c != nullptr; c = c->nextSibling) ++n;
  return n;
}

// The rows of an item and, below it, of its children and its direct part.
// values(item, direct) gives an item's row (direct: the part booked on it).
template <class Values>
void write_item_tree_rows(RowWriter& w, const InputItem* item, std::int32_t number, int depth, int blockEnd,
                          int closingStyle, const Values& values) {
  const int children = child_count(item);
  RowNode node = w.node(item->nameNumber, item->listKind, depth, 0, blockEnd);
  // The link is set without a check, so another row must follow at the next number: a further
  // item, or the direct part that closes the level.
  node.nextSibling = number + 1;
  if (children > 0) {
    // The whole level is reserved before the recursion, so siblings stay next to each other and
    // deeper levels come after them. With two children and the counter at 50, the children get 50
    // and 51, the direct part 52, and the counter moves to 53.
    node.firstChild = *w.nodes;
    node.childCount = static_cast<std::int16_t>(children + 1);
    *w.nodes += children + 1;
  }
  w.put(node, number, values(item, false));
  // An item without children gets no direct row, since its own row already shows the full amount.
  if (children == 0) return;
  std::int32_t at = node.firstChild;
  for (const InputItem* c = item->firstChild; c != nullptr; c = c->nextSibling, ++at) {
    write_item_tree_rows(w, c, at, depth + 1, 0, closingStyle, values);
  }
  RowNode direct = w.node(rowDirectPart, 3, depth + 1, closingStyle, 0);
  direct.nextSibling = 0;
  // After the loop, at is the number reserved behind the last child.
  w.put(direct, at, values(item, true));
}

}  // namespace

void write_cost_centre_table(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int variantA, int variantB, int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootCostCentres);
  if (root == nullptr) return;
  const CentreFrame f = period_frame(yearly, slot);
  const Variant v{column, variantA, variantB};
  // One node per row written, however many cost centres there are.
  const int rows = child_count(root) + 3;
  // Takes its first number from the counter before the block is added to it, so this has to come
  // before the reservation.
  RowWriter w{f, nodeCounter, rowCounter, *nodeCounter};
  *nodeCounter += rows;
  const auto count = static_cast<std::size_t>(f.count);
  Row total(count, 0.0);
  Row vRow(count, 0.0);
  Row wRow(count, 0.0);
  for (const InputItem* c = root->firstChild; c != nullptr; c = c->nextSibling) {
    // The total and both comparison rows are summed over the centres, so the shares further down
    // rest on sums and not on averaged percentages.
    const Row values = period_row(c, v.shown(), column, f);
    add_cost_row(total, values);
    add_cost_row(vRow, v.v(c, f));
    add_cost_row(wRow, v.w(c, f));
    w.top(c->nameNumber, c->listKind, 0, c->nextSibling == nullptr ? 1 : 0, values);
  }
  write_closing_rows(w, v, total, vRow, wRow);
  // next has moved past the block by now, so subtracting rows gives back the first number.
  write_record(table, w.next - rows, *nodeCounter, rows, f, yearly, v);
}

void write_cost_centre_year_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootCostCentres);
  if (root == nullptr) return;
  const CentreFrame f = year_frame(slot);
  // The centres plus the total; a year table has no share rows.
  const int rows = child_count(root) + 1;
  RowWriter w{f, nodeCounter, rowCounter, *nodeCounter};
  *nodeCounter += rows;
  constexpr int tree[yearColumns] = {3, 3, 3, 4, 5};
  Row total(yearColumns, 0.0);
  for (const InputItem* c = root->firstChild; c != nullptr; c = c->nextSibling) {
    const Row values = year_row(c, tree, f, slot);
    add_cost_row(total, values);
    w.top(c->nameNumber, c->listKind, 0, c->nextSibling == nullptr ? 1 : 0, values);
  }
  w.top(costRowTotal, 3, 4, 1, total, true);
  write_record(table, w.next - rows, *nodeCounter, rows, f, 0, Variant{columnTotal, 0, 0});
}

void write_item_tree_table(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                           int variantA, int variantB, InputItem* tree, int slot) {
  if (tree == nullptr) return;
  const CentreFrame f = period_frame(yearly, slot);
  const Variant v{column, variantA, variantB};
  // The children plus the direct part, the total and the two share rows; nodes below the first
  // level are not counted here.
  const int rows = child_count(tree) + 4;
  RowWriter w{f, nodeCounter, rowCounter, *nodeCounter};
  *nodeCounter += rows;
  auto values = [&](const InputItem* item, bool direct) {
    // The quantity booked directly on an item lies three below the one for its whole tree, as 0 to
    // 2 do against 3 to 5 in the year table.
    return period_row(item, direct ? v.shown() - 3 : v.shown(), column, f);
  };
  for (const InputItem* c = tree->firstChild; c != nullptr; c = c->nextSibling) {
    // The recursion links each item to the next number, so the direct row of the root has to
    // follow right after this loop.
    write_item_tree_rows(w, c, w.next++, 0, 0, 0, values);
  }
  w.top(rowDirectPart, 3, 0, 1, values(tree, true));
  // The total is the root's own tree quantity and not a sum of the rows above.
  write_closing_rows(w, v, values(tree, false), v.v(tree, f), v.w(tree, f));
  write_record(table, w.next - rows, *nodeCounter, rows, f, yearly, v);
}

void write_item_tree_year_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, InputItem* tree,
                                int slot) {
  if (tree == nullptr) return;
  const CentreFrame f = year_frame(slot);
  const int rows = child_count(tree) + 2;
  RowWriter w{f, nodeCounter, rowCounter, *nodeCounter};
  *nodeCounter += rows;
  constexpr int treeQ[yearColumns] = {3, 3, 3, 4, 5};
  constexpr int directQ[yearColumns] = {0, 0, 0, 1, 2};
  // Both quantity lists match the columns of year_row: one quantity for the first three, then two
  // others.
  auto values = [&](const InputItem* item, bool direct) { return year_row(item, direct ? directQ : treeQ, f, slot); };
  for (const InputItem* c = tree->firstChild; c != nullptr; c = c->nextSibling) {
    // Uses closing style 4 for the direct rows inside the tree, where the period tables use 0.
    write_item_tree_rows(w, c, w.next++, 0, 0, 4, values);
  }
  w.top(rowDirectPart, 3, 0, 1, values(tree, true));
  w.top(costRowTotal, 3, 4, 1, values(tree, false), true);
  write_record(table, w.next - rows, *nodeCounter, rows, f, 0, Variant{columnTotal, 0, 0});
}
