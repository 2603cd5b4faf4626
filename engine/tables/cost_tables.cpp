/*
 * Builds the cost tables row by row in the node and value files, and supplies the row arithmetic
 * behind them. write_cost_table takes a CostFrame, splits the cost tree with split_cost_tree and
 * writes the rows from top to bottom while CostTableWriter keeps a running total, so a subtotal
 * covers the costs above it. Node numbers of the top-level rows are reserved in one run at the
 * start; nested rows take theirs from the shared counter afterwards. Tables for one currency
 * column or variant read the total row of the all-costs table, so that table has to be written
 * before them.
 */
#include "engine/tables/cost_tables.h"

#include <algorithm>

#include "engine/items/allocation_keys.h"
#include "engine/items/cost_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/product_tables.h"
#include "engine/tables/row_lookup.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

using Row = std::vector<double>;

namespace {

constexpr std::int32_t rowProduction = 335;

// An index outside the map gives 0. With map[first] = 4, such a period yields 1 + 0 - 4 = -3,
// which CostFrame::cell turns into -1.
int map_at(const std::vector<std::int16_t>& map, int i) {
  return i >= 0 && i < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(i)] : 0;
}

bool all_zero(const Row& r) {
  return std::all_of(r.begin(), r.end(), [](double v) { return v == 0.0; });
}

}  // namespace

// The values are stored first so that the node saved afterwards refers to them. The link to the
// next row is simply the next number, which holds only while top-level rows are written without
// gaps.
void CostRowWriter::titled(std::int32_t key, Row values, int style, int blockEnd, bool last) {
  RowNode node = cost_row_node(key, style, blockEnd, last ? 0 : next + 1);
  store_node_row(&node, values.data(), static_cast<int>(values.size()), rows, frame.type);
  save_row_node_as_base(static_cast<std::uint32_t>(next++), &node);
}

void CostRowWriter::empty(std::int32_t key, int blockEnd, bool last) {
  RowNode node = cost_row_node(key, 0, blockEnd, last ? 0 : next + 1);
  save_row_node_as_base(static_cast<std::uint32_t>(next++), &node);
}

// The span from first to nodeCounter includes nested nodes, while rowCount counts top-level rows
// alone, so the counter must be passed after the last nested row is written.
void write_cost_table_record(int table, const CostRecordShape& shape, std::int32_t first, std::int32_t nodeCounter,
                             int rowCount) {
  TableRecord record = make_table_record();
  record.titleKey = shape.titleKey;
  record.rootNode = first;
  record.nodeCount = static_cast<std::int16_t>(nodeCounter - first);
  record.rowCount = static_cast<std::int16_t>(rowCount);
  record.columnCount = static_cast<std::int16_t>(shape.n);
  record.rowWidth = static_cast<std::int16_t>(shape.width);
  ColumnGroup& g = record.columnGroups[0];
  g.groupMark = 3;
  g.firstColumn = 1;
  g.lastColumn = static_cast<std::int16_t>(shape.n);
  g.headingKey = 305;
  g.groupStyle = 3;
  g.numberOffset = static_cast<std::int16_t>(shape.numberOffset);
  g.columnKind = static_cast<std::int16_t>(shape.columnKind);
  record.currencyColumn = static_cast<std::int16_t>(shape.column);
  record.variantA = static_cast<std::int16_t>(shape.variantA);
  record.variantB = static_cast<std::int16_t>(shape.variantB);
  record.valueFileType = shape.type;
  write_table_record(static_cast<std::uint32_t>(table), record);
}

// The results stay in the slot's own items, where cost_item_row picks them up, so a later call for
// another product replaces them. The returned tree is null when the production-cost root is
// missing or has no child.
InputItem* compute_product_share_arrays(int product, int sales, int slot) {
  const ProjectData& data = slots[slot].data;
  compute_investment_item(data.itemRoot(rootInvestment), product, slot);
  compute_investment_item(data.itemRoot(rootPreProduction), product, slot);
  compute_loan_item(data.itemRoot(rootLoansA), product, slot);
  compute_loan_item(data.itemRoot(rootLoansB), product, slot);
  InputItem* common = cost_tree(allProductsTable, slot);
  compute_cost_item(common, product, 0, sales, slot);
  return common;
}

void add_cost_row(Row& a, const Row& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double* to = a.data();
  const double* from = b.data();
  for (std::size_t i = 0; i < n; ++i) to[i] += from[i];
}

// With map[first] = 4, a period mapped to 4 gets cell 1 and one mapped to 6 gets cell 3. In a
// yearly frame several periods share a cell, so callers add to it rather than assign.
int CostFrame::cell(int i) const {
  if (map == nullptr) return -1;
  const int c = 1 + map_at(*map, i) - map_at(*map, first);
  return c >= 0 && c < count() ? c : -1;
}

CostFrame cost_frame(int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  CostFrame f;
  f.n = product_table_width(yearly, slot);
  f.type = yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod;
  // The frame only points at the slot's map, so rebuilding the map changes what cell() returns.
  f.map = yearly != 0 ? &s.periodYear : &s.periodColumn;
  f.first = s.data.constructionPeriods() + 1;
  return f;
}

InputItem* cost_tree(int product, int slot) {
  const ProjectData& data = slots[slot].data;
  if (product == allProductsTable) {
    InputItem* root = data.itemRoot(rootProductionCosts);
    return root != nullptr ? root->firstChild : nullptr;
  }
  const int p = std::max(product, 1);
  if (p > static_cast<int>(data.products.size())) return nullptr;
  return data.products[static_cast<std::size_t>(p - 1)].costBranch;
}

int cost_comparison_table(int product, int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  if (product <= 0) return yearly != 0 ? 28 : 23;
  const int offset = product == allProductsTable ? 0 : product;
  // The yearly tables start five blocks of productCount + 1 numbers after the per-period ones.
  // With 3 products, the yearly table for product 2 is tableMarkA + 5 * 4 + 2 = tableMarkA + 22.
  return s.tableMarkA + (yearly != 0 ? 5 * (s.data.productCount() + 1) : 0) + offset;
}

Row cost_item_row(const InputItem* item, int quantity, int column, const CostFrame& frame) {
  Row row(static_cast<std::size_t>(frame.count()), 0.0);
  // A missing item, an empty array or a frame without a map gives a row of zeros, so callers can
  // add the result without testing it.
  if (item == nullptr || item->calcArray.empty() || frame.map == nullptr) return row;
  if (quantity < 0 || quantity >= costQuantityCount || column < 0 || column >= calcColumnCount) return row;
  const int rows = static_cast<int>(item->calcArray.size() / (costQuantityCount * 3));
  const CalcDims dims{rows, costQuantityCount};
  // Every row below `rows` lies inside the array: read without a check per
  // cell. The cells are frame.cell(i), with the map read once per row.
  const double* cells = item->calcArray.data();
  const std::vector<std::int16_t>& map = *frame.map;
  const int mapped = static_cast<int>(map.size());
  const int base = map_at(map, frame.first);
  const int count = frame.count();
  // Construction periods are skipped, and the array's last row stays out of the sum. In a yearly
  // frame the periods of one year add up in one cell: 40 and 60 in two half-years give 100.
  for (int i = std::max(frame.first, 0); i < rows - 1; ++i) {
    const int c = 1 + (i < mapped ? map[static_cast<std::size_t>(i)] : 0) - base;
    if (c >= 0 && c < count) row[static_cast<std::size_t>(c)] += cells[dims.index(i, quantity, column)];
  }
  return row;
}

int cost_variant_quantity(int variantA, int variantB) {
  if (variantA != 0) return costVariable;
  return variantB != 0 ? costFixed : costTotal;
}

Row cost_ratio_part(const InputItem* item, int column, int variantA, int variantB, const CostFrame& frame) {
  if (variantA == 0 && variantB == 0) return cost_item_row(item, costVariable, column, frame);
  return cost_item_row(item, cost_variant_quantity(variantA, variantB), columnForeign, frame);
}

// Walks the children of tree once, in stored order, with x carried from loop to loop. A loop stops
// on the opening item of a later block without taking it, so that item becomes the first of its
// own block. Without a financial-charges item everything lands in the blocks, and financial and
// last stay null.
CostTreeParts split_cost_tree(InputItem* tree) {
  CostTreeParts parts;
  InputItem* x = tree != nullptr ? tree->firstChild : nullptr;
  // Block 1 also ends at a later block's opening item, so a tree without
  // the class-49 item does not show its financial charges in block 1.
  for (; x != nullptr && x->classCode != costClassBlock2 && x->classCode != costClassBlock3 &&
         x->classCode != costClassFinancial;
       x = x->nextSibling) {
    parts.blocks[0].push_back(x);
  }
  for (; x != nullptr && x->classCode != costClassFinancial && x->classCode != costClassBlock3; x = x->nextSibling) {
    parts.blocks[1].push_back(x);
  }
  for (; x != nullptr && x->classCode != costClassFinancial; x = x->nextSibling) parts.blocks[2].push_back(x);
  if (x != nullptr) {
    parts.financial = x;
    parts.last = x->nextSibling;
  }
  return parts;
}

void put_cost_row(RowNode& node, std::int32_t number, Row& row, std::int32_t* rowCounter, const CostFrame& frame) {
  // Storing fills in the node's value row and status, so it has to come before the node is saved;
  // callers read the status afterwards.
  store_node_row(&node, row.data(), frame.count(), rowCounter, frame.type);
  save_row_node_as_base(static_cast<std::uint32_t>(number), &node);
}

RowNode cost_row_node(std::int32_t key, int style, int blockEnd, std::int32_t next) {
  RowNode node{};
  std::int32_t none = 0;
  // The local counter with a child count of 0 keeps these rows from taking numbers from the
  // table's shared node counter.
  init_row_node(&node, &none, 0, 3, key);
  node.style = static_cast<std::uint8_t>(style);
  node.blockEnd = static_cast<std::int16_t>(blockEnd);
  node.nextSibling = next;
  return node;
}

void point_cost_row(int table, std::int32_t key, const RowNode& source, bool asBase) {
  RowNode target{};
  std::uint32_t number = 0;
  // If the row is not found, nothing is written. Otherwise the target shares the source's value
  // row instead of getting a copy, so the same stored values show in both tables.
  if (find_table_row(table, &target, &number, key) != 1) return;
  target.status = 'd';
  target.valueRow = source.valueRow;
  if (asBase) {
    save_row_node_as_base(number, &target);
  } else {
    write_row_node(number, target);
  }
}

RowNode write_cost_item_rows(InputItem* item, std::int32_t number, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int depth, int column, int level, const CostFrame& frame, Row& w, int variantA,
                             int variantB, int readBack, int write, int closing) {
  w = cost_item_row(item, cost_variant_quantity(variantA, variantB), column, frame);
  RowNode node{};
  if (write == 0 || item == nullptr) return node;
  int children = 0;
  for (InputItem* c = item->firstChild; c != nullptr; c = c->nextSibling) ++children;
  // Reserves one run of numbers for the direct children. Each child reserves its own run when the
  // recursion reaches it, so siblings stay consecutive.
  init_row_node(&node, nodeCounter, children, item->listKind, item->nameNumber);
  node.level = static_cast<std::uint8_t>(level);
  node.depth = static_cast<std::uint8_t>(depth);
  node.blockEnd = static_cast<std::int16_t>(closing);
  // The last item of a block may have no sibling in the tree, yet a titled row with the next
  // number follows it; closing supplies that link.
  node.nextSibling = item->nextSibling != nullptr || closing != 0 ? number + 1 : 0;
  Row stored = w;
  put_cost_row(node, number, stored, rowCounter, frame);
  std::int32_t child = node.firstChild;
  Row scratch;
  // The children's values go to scratch and into no total, because the parent's row comes from its
  // own array.
  for (InputItem* c = item->firstChild; c != nullptr; c = c->nextSibling) {
    write_cost_item_rows(c, child++, nodeCounter, rowCounter, depth + 1, column, 3, frame, scratch, variantA, variantB,
                         0, 1, 0);
  }
  // Reloading makes the running totals add up from the values as stored. Status 'z' or a failed
  // read counts as zero.
  if (readBack != 0) {
    if (node.status == 'z' ||
        read_value_row(frame.type, static_cast<std::int16_t>(frame.count()), w.data(), node.valueRow) != 1) {
      std::fill(w.begin(), w.end(), 0.0);
    }
  }
  return node;
}

// Scales output to a full year: at a capacity of 1200, 300 units in a 6-month period give 300 /
// 1200 * 12 / 6 * 100 = 50 %. All n + 4 cells are cleared first, and an unknown product or a
// capacity of 0 leaves them at zero.
void fill_capacity_use_row(int product, double* row, int n, int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  const int periods = data.productionPeriods();
  const int c = data.constructionPeriods();
  std::fill(row, row + n + 4, 0.0);
  if (product < 1 || product > static_cast<int>(data.products.size())) return;
  const double capacity = data.products[static_cast<std::size_t>(product - 1)].image.capacity;
  if (capacity == 0.0) return;
  Row production(static_cast<std::size_t>(periods) + 4, 0.0);
  read_table_row(production.data(), 100 + product, periods + 4, rowProduction);
  // Production period i, counted from 0, is planning period c + 1 + i. A period past the end has 0
  // months, which leaves its cell at zero instead of dividing by zero.
  auto months_of = [&](int i) {
    const int j = c + 1 + i;
    return j < static_cast<int>(data.periods.size()) ? data.periods[static_cast<std::size_t>(j)].months : 0;
  };
  if (yearly == 0) {
    for (int i = 0; i < periods && i + 1 < n + 4; ++i) {
      const int m = months_of(i);
      if (m != 0) row[1 + i] = production[static_cast<std::size_t>(i)] / capacity * 12.0 / m * 100.0;
    }
    return;
  }
  const int firstYear = map_at(s.periodYear, c + 1);
  // Amounts and months of a year are added before dividing: half-years with 300 and 450 units at a
  // capacity of 1200 give 750 / 1200 * 12 / 12 * 100 = 62.5 %. The inner loop moves i on and runs
  // at least once, since year was read from the same i.
  for (int i = 0; i < periods;) {
    const int year = map_at(s.periodYear, c + 1 + i);
    double amount = 0.0;
    int months = 0;
    for (; i < periods && map_at(s.periodYear, c + 1 + i) == year; ++i) {
      amount += production[static_cast<std::size_t>(i)];
      months += months_of(i);
    }
    const int cell = 1 + year - firstYear;
    if (months != 0 && cell >= 1 && cell < n + 4) row[cell] = amount / capacity * 12.0 / months * 100.0;
  }
}

// Takes the investment and loan arrays as last computed and adds the yearly amounts of the
// other-depreciation item. product matters only for that item: above 0 its allocation shares
// apply, otherwise the whole amount counts.
void sum_depreciation_row(double* row, const CostFrame& frame, int column, int product, int slot) {
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  const int n = data.periodCount();
  std::fill(row, row + frame.count(), 0.0);
  const CalcDims investDims = investment_dims(slot);
  const CalcDims loanDims = loan_dims(slot);
  const InputItem* investments[2] = {data.itemRoot(rootInvestment), data.itemRoot(rootPreProduction)};
  const InputItem* loans[2] = {data.itemRoot(rootLoansA), data.itemRoot(rootLoansB)};
  const InputItem* other = data.itemRoot(rootOtherDepreciation);
  const auto* pair = other != nullptr && other->data && other->data->type() == ItemDataType::YearPair
                         ? static_cast<const YearPairData*>(other->data.get())
                         : nullptr;
  std::vector<double> shares(static_cast<std::size_t>(std::max(data.productionPeriods(), 0)), 100.0);
  if (pair != nullptr && product > 0) shares = item_allocation_shares(*other, product, slot);
  const int closingMonth = data.horizon().horizonStart.month;
  const int y0 = map_at(s.periodYear, frame.first);
  for (int i = frame.first; i <= n; ++i) {
    const int x = frame.cell(i);
    if (x < 0) continue;
    for (const InputItem* item : investments) row[x] += calc_cell(item, investDims, i, investDepreciation, column);
    for (const InputItem* item : loans) row[x] += calc_cell(item, loanDims, i, loanDepreciation, column);
    // The item's amounts are per year, so they go only into a period that ends in closingMonth;
    // with half-year periods the other half gets none.
    const bool closes = i < static_cast<int>(data.periods.size()) &&
                        data.periods[static_cast<std::size_t>(i)].end.month == closingMonth;
    if (pair == nullptr || !closes) continue;
    const int y = map_at(s.periodYear, i);
    const double factor = inflated_currency_factor(pair->image.header.currency, static_cast<std::int16_t>(y), slot);
    const int t = i - frame.first;
    const double share = t >= 0 && t < static_cast<int>(shares.size()) ? shares[static_cast<std::size_t>(t)] : 100.0;
    const auto k = static_cast<std::size_t>(y - y0);
    // k is unsigned, so years before the first production year have to be left out before it
    // serves as an index.
    if (y < y0) continue;
    // secondRow goes to the foreign column, firstRow to the local one, and the total takes both.
    // An amount of 200 with factor 1.5 and share 40 adds 1.5 * 200 * 40 / 100 = 120.
    if (column != columnLocal && k < pair->secondRow.size()) row[x] += factor * pair->secondRow[k] * share / 100.0;
    if (column != columnForeign && k < pair->firstRow.size()) row[x] += factor * pair->firstRow[k] * share / 100.0;
  }
}

void sum_loan_charges_row(double* row, const CostFrame& frame, int column, int slot) {
  const ProjectData& data = slots[slot].data;
  std::fill(row, row + frame.count(), 0.0);
  const CalcDims dims = loan_dims(slot);
  for (int root : {rootLoansA, rootLoansB}) {
    const InputItem* item = data.itemRoot(root);
    if (item == nullptr || item->calcArray.empty()) continue;
    for (int i = frame.first; i <= data.periodCount(); ++i) {
      const int x = frame.cell(i);
      if (x < 0) continue;
      // Adds the whole range of quantities from loanInterestCharged to loanGuaranteeFee, so an
      // enumerator placed between the two joins the sum.
      for (int q = loanInterestCharged; q <= loanGuaranteeFee; ++q) row[x] += calc_cell(item, dims, i, q, column);
    }
  }
}

namespace {

// A product has unit costs only where it is produced: one sold by amounts
// alone has no quantity to divide its costs by.
bool has_unit_costs(const Row& production) { return !all_zero(production); }

}  // namespace

bool product_has_unit_costs(int product, int slot) {
  // The per-period table: it needs no period maps, which a calculation
  // drops when it ends, and holds what the yearly one sums.
  constexpr int perPeriod = 0;
  return has_unit_costs(shifted_production_row(product, perPeriod, cost_frame(perPeriod, slot), slot));
}

// production goes in as amounts and comes out as unit costs, so amount and cost are summed before
// a cell is overwritten. Costs of 100 and 300 for 10 and 50 units give 10 and 6, and cell 0 gets
// 400 / 60 = 6.67, not the mean of the two. A cell without production shows 0, but its cost still
// counts in the average. On false, production is unchanged.
bool unit_cost_row(const Row& total, Row& production, int n) {
  if (!has_unit_costs(production)) return false;
  double amount = 0.0;
  double cost = 0.0;
  for (int k = 1; k <= n && k < static_cast<int>(production.size()); ++k) {
    const auto i = static_cast<std::size_t>(k);
    amount += production[i];
    cost += total[i];
    production[i] = production[i] != 0.0 ? total[i] / production[i] : 0.0;
  }
  production[0] = amount != 0.0 ? cost / amount : 0.0;
  for (std::size_t i = static_cast<std::size_t>(n) + 1; i < production.size(); ++i) production[i] = 0.0;
  return true;
}

Row shifted_production_row(int product, int yearly, const CostFrame& frame, int slot) {
  const int products = slots[slot].data.productCount();
  const int p = std::max(product, 1);
  // With 4 products, product 2 reads table 102 per period and table 100 + 12 + 2 = 114 per year.
  const int table = yearly != 0 ? 100 + 3 * products + p : 100 + p;
  Row r(static_cast<std::size_t>(frame.count()), 0.0);
  read_table_row(r.data(), table, frame.count(), rowProduction);
  Row shifted(r.size(), 0.0);
  // The production tables keep the first period in cell 0, the cost rows in cell 1. The shift
  // lines them up for the division in unit_cost_row; cell 0 stays 0 and the last cell read drops
  // out.
  for (std::size_t k = 1; k < r.size(); ++k) shifted[k] = r[k - 1];
  return shifted;
}

namespace {

// The running state of one cost table while its rows are written.
struct CostTableWriter : CostRowWriter {
  std::int32_t* nodes;
  int column;
  int variantA;
  int variantB;
  // Not reset between blocks, so a subtotal includes the blocks before it.
  Row sum;
  Row ratio;  // F; empty when the table has no ratio rows

  bool hasRatio() const { return !ratio.empty(); }
  // An item row at the top level; its values go into the running total.
  void item(InputItem* x, int closing) {
    Row w;
    write_cost_item_rows(x, next++, nodes, rows, 0, column, 2, frame, w, variantA, variantB, 1, 1, closing);
    add_cost_row(sum, w);
    if (hasRatio()) add_cost_row(ratio, cost_ratio_part(x, column, variantA, variantB, frame));
  }
  void block(const std::vector<InputItem*>& items, bool closesAtEnd) {
    for (std::size_t i = 0; i < items.size(); ++i) item(items[i], i + 1 == items.size() && closesAtEnd ? 1 : 0);
  }
};

}  // namespace

void write_cost_table(int table, int yearly, int column, int product, std::int32_t* nodeCounter,
                      std::int32_t* rowCounter, int variantA, int variantB, int slot) {
  const CostFrame frame = cost_frame(yearly, slot);
  const int count = frame.count();
  const bool productTable = product != allProductsTable;
  const bool whole = product <= 0 || product == allProductsTable;  // depreciation and loan charges shown
  InputItem* tree = cost_tree(product, slot);
  const CostTreeParts parts = split_cost_tree(tree);

  // One node per top-level row written.
  int top = 8;                 // 348, 349, 350, 351, 352, 353 and the two last rows
  if (productTable) top += 2;  // 347 and 582
  for (const auto& b : parts.blocks) top += static_cast<int>(b.size());
  if (parts.last != nullptr) ++top;
  // The top-level numbers are set aside before a nested row takes one, so top has to equal the
  // number of rows written below. A product table with blocks of 3, 2 and 1 items and a last item
  // needs 8 + 2 + 6 + 1 = 17; with too small a count, top-level rows would overwrite nested ones.
  const std::int32_t first = *nodeCounter;
  *nodeCounter += top;

  CostTableWriter wr{{frame, rowCounter, first}, nodeCounter, column, variantA, variantB, Row(count, 0.0), {}};
  if (column != columnTotal || variantA != 0 || variantB != 0) wr.ratio.assign(static_cast<std::size_t>(count), 0.0);

  Row production;
  if (productTable) {
    Row capacity(static_cast<std::size_t>(count), 0.0);
    fill_capacity_use_row(std::max(product, 1), capacity.data(), frame.n, yearly, slot);
    wr.titled(costRowCapacityUse, capacity, 0, 1);
    production = shifted_production_row(product, yearly, frame, slot);
  }
  // Every block closes on its last item, block 3 too: without the
  // financial-charges item nothing else would lead on to the rows after it.
  wr.block(parts.blocks[0], true);
  wr.titled(costRowBlock1, wr.sum, 4, 1);
  wr.block(parts.blocks[1], true);
  wr.titled(costRowBlock2, wr.sum, 4, 1);
  wr.block(parts.blocks[2], true);

  // Tables of one product among several and tables of variable costs show neither charge. Their
  // rows are still written, without values, because the node counts include them.
  const bool charges = whole && variantA == 0;
  if (charges) {
    Row w(static_cast<std::size_t>(count), 0.0);
    sum_depreciation_row(w.data(), frame, column, 0, slot);
    add_cost_row(wr.sum, w);
    wr.titled(costRowDepreciation, w, 0, 0);
    if (wr.hasRatio() && variantB != 0) {
      // In a fixed-cost table the ratio is the foreign part of the costs shown, so foreign
      // depreciation belongs in it. w can be reused because titled took a copy and this call
      // clears it first.
      sum_depreciation_row(w.data(), frame, columnForeign, 0, slot);
      add_cost_row(wr.ratio, w);
    }
  } else {
    wr.empty(costRowDepreciation, 0);
  }

  // Row 351 with its children: 308 and the financial-charges item.
  const int children = parts.financial != nullptr ? 2 : 1;
  // The node is built here but written only after its children are summed. The link wr.next + 1
  // stays right because no top-level row is written in between.
  RowNode financial = cost_row_node(costRowFinancialCharges, 0, 1, wr.next + 1);
  financial.firstChild = *nodeCounter;
  financial.childCount = static_cast<std::int16_t>(children);
  *nodeCounter += children;
  Row charged(static_cast<std::size_t>(count), 0.0);
  RowNode loans = cost_row_node(costRowLoanCharges, 0, 0, children > 1 ? financial.firstChild + 1 : 0);
  loans.level = 3;
  loans.depth = 1;
  if (charges) {
    Row w(static_cast<std::size_t>(count), 0.0);
    sum_loan_charges_row(w.data(), frame, column, slot);
    add_cost_row(charged, w);
    put_cost_row(loans, financial.firstChild, w, rowCounter, frame);
    if (wr.hasRatio() && variantB != 0) {
      sum_loan_charges_row(w.data(), frame, columnForeign, slot);
      add_cost_row(wr.ratio, w);
    }
  } else {
    save_row_node_as_base(static_cast<std::uint32_t>(financial.firstChild), &loans);
  }
  if (parts.financial != nullptr) {
    Row w;
    const std::int32_t at = financial.firstChild + 1;
    RowNode node = write_cost_item_rows(parts.financial, at, nodeCounter, rowCounter, 1, column, 3, frame, w, variantA,
                                        variantB, 1, 1, 1);
    // closing gave the item a link to the following number, which may belong to its own first
    // sub-item. As the last child of row 351 it must end the chain, so the link is cut and the
    // node saved again.
    node.nextSibling = 0;
    save_row_node_as_base(static_cast<std::uint32_t>(at), &node);
    add_cost_row(charged, w);
    if (wr.hasRatio()) add_cost_row(wr.ratio, cost_ratio_part(parts.financial, column, variantA, variantB, frame));
  }
  put_cost_row(financial, wr.next++, charged, rowCounter, frame);
  add_cost_row(wr.sum, charged);

  wr.titled(costRowBlock3, wr.sum, 4, 1);
  if (parts.last != nullptr) wr.item(parts.last, 1);
  wr.titled(costRowTotal, wr.sum, 4, 1);

  if (productTable) {
    if (unit_cost_row(wr.sum, production, frame.n)) {
      wr.titled(costRowUnitCosts, production, 0, 1);
    } else {
      wr.empty(costRowUnitCosts, 1);
    }
  }

  if (!wr.hasRatio()) {
    // These two rows can gain values later, when the foreign and variable tables point them at
    // their own value rows through point_cost_row.
    wr.empty(costRowForeignShare, 0);
    wr.empty(costRowVariableShare, 1, true);
  } else {
    const int comparison = cost_comparison_table(product, yearly, slot);
    Row total(static_cast<std::size_t>(count), 0.0);
    read_table_row(total.data(), comparison, count, costRowTotal);
    Row share(static_cast<std::size_t>(count), 0.0);
    row_operate(wr.sum.data(), total.data(), share.data(), count, '%');
    RowNode node = cost_row_node(costRowTableShare, 0, 0, wr.next + 1);
    put_cost_row(node, wr.next++, share, rowCounter, frame);
    // Status 'd' means the share has stored values. A variable-cost table then lends them to row
    // 354 of the all-costs table, a foreign-column table to row 300; other tables keep the share
    // to themselves.
    if (node.status == 'd' && (column == columnForeign || variantA != 0)) {
      point_cost_row(comparison, variantA != 0 ? costRowVariableShare : costRowForeignShare, node, true);
    }
    // Measured against this table's own total, whereas the share above is measured against the
    // all-costs total.
    row_operate(wr.ratio.data(), wr.sum.data(), wr.ratio.data(), count, '%');
    wr.titled(variantA == 0 && variantB == 0 ? costRowVariableShare : costRowForeignShare, wr.ratio, 0, 1, true);
  }

  CostRecordShape shape;
  shape.titleKey = costTableTitle;
  shape.n = frame.n;
  shape.width = count;
  shape.numberOffset = 1;
  shape.columnKind = yearly != 0 ? 6 : 5;
  shape.type = frame.type;
  shape.column = column;
  shape.variantA = variantA;
  shape.variantB = variantB;
  write_cost_table_record(table, shape, first, *nodeCounter, top);
}
