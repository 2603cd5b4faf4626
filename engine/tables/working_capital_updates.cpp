/*
 * Recomputes the two stock rows of one stored table from cost cells times quantity ratios and
 * carries the result into the total, change and share rows. update_working_capital_table sets up
 * an UpdateFrame that recompute_row and Recompute share; product_row builds the row of one
 * product, and recompute_row adds these up and writes them back. The top rows are searched along
 * one sibling chain, 363, 367, 364, 362, 366 and 300, so they must be stored in that order. The
 * total table takes its sales row and its shares from the local and foreign tables, which
 * therefore have to be updated before it.
 */
#include "engine/tables/working_capital_updates.h"

#include <algorithm>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/sales_item.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/working_capital_rows.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

using Row = std::vector<double>;

// A top-level row of another table, as wide as that table's rows (empty
// when missing).
Row whole_row(int table, std::int32_t key) {
  // A failed fetch gives an empty row, which cell_of reads as zeros, so product_row needs no check
  // of its own.
  const std::int32_t keys[1] = {key};
  const std::int16_t subKeys[1] = {3};
  RowNode node{};
  Row row;
  std::int16_t width = 0;
  if (!fetch_table_row(table, keys, subKeys, 0, &node, &row, &width)) row.clear();
  return row;
}

double cell_of(const Row& row, int i) {
  return i >= 0 && i < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(i)] : 0.0;
}

// A row of `width` cells from a table (zeros when missing).
Row fixed_row(int table, int width, std::int32_t key) {
  // A negative width becomes 0, and an empty vector is not passed on for reading because it has no
  // cell to point to.
  Row row(static_cast<std::size_t>(std::max(width, 0)), 0.0);
  if (!row.empty()) read_table_row(row.data(), table, width, key);
  return row;
}

// A walk along a chain of sibling rows of one table.
class RowWalk {
 public:
  explicit RowWalk(const TableRecord& record) : record_(record) {}

  // From node `from` on, the row with the key: 1 with its node, number and
  // values; 0 when a node cannot be read or the chain ends first.
  int find(std::int32_t from, std::int32_t key, RowNode* node, std::int32_t* number, Row* values) {
    // The step limit is the number of stored nodes, so a chain that loops back on itself still
    // ends.
    std::uint32_t stepsLeft = count_row_nodes();
    for (std::int32_t n = from; n > 0 && stepsLeft-- > 0; n = node->nextSibling) {
      // The start number is passed by value, so a caller may pass node.nextSibling as the start
      // and the same node as the output.
      if (!read_row_node(static_cast<std::uint32_t>(n), node)) return 0;
      if (node->key == key) {
        *number = n;
        return read_node_values(record_, n, node, values);
      }
    }
    return 0;
  }

 private:
  const TableRecord& record_;
};

// Describes the table being rewritten, for recompute_row and product_row. The width is n + 4: with
// a row width of 14, n is 10, cells 0 to 11 take part in the sums, cell 12 takes the turnover and
// cell 13 is the last.
struct UpdateFrame {
  int n = 0;
  int width = 0;
  int span = perPeriod;
  int column = columnTotal;
  std::int16_t fileType = 0;
  // The column of each period, indexed by period; a negative entry means that the period has no
  // column.
  std::vector<int> cells;
  std::int32_t* rowCounter = nullptr;
  // The frame does not own dlt and base, so the rows must outlive it. Being pointers, they also
  // let the caller change base between two recomputations. A set dlt also tells cost_table that
  // shared costs are being spread.
  const Row* dlt = nullptr;
  const Row* base = nullptr;
};

// Builds the row of one product as cost per column times the part of the quantity that is held in
// stock. Mode 2 gives the cells of row 151 and mode 3 those of row 367. It keeps references to the
// frame and the project data, so it must not outlive either.
class Recompute {
 public:
  Recompute(const UpdateFrame& f, int slot) : f_(f), slot_(slot), data_(slots[slot].data) {}

  // Steps for product p into R (n + 4 cells).
  void product_row(int p, int mode, Row& r) {
    // The row must come in zeroed, because the costs are added to it before its columns are
    // multiplied.
    const ProjectSlot& s = slots[slot_];
    const int c = data_.productCount();
    const int q = data_.productionPeriods();
    // m is the first production period, so m + q is the period after the last one. If m has no
    // column the row stays zero.
    const int m = data_.constructionPeriods() + 1;
    const int c0 = cell(m);
    if (c0 < 0) return;
    const int lastColumn = cell(m + q);
    // k counts the production columns. In a yearly table with the first in column 2 and the last
    // period in column 6, k is 5.
    const int k = f_.span == perYear ? cell(data_.periodCount()) - c0 + 1 : q;

    // The cost row, with the product's part of the shared costs.
    const int table = cost_table(p);
    const int qw = q + 4;
    Row costs = fixed_row(table, qw, 349);
    // Mode 3 also takes in what row 353 holds beyond row 352: with 100 in row 349, 120 in row 352
    // and 135 in row 353, the cost is 115.
    if (mode == 3) {
      const Row before = fixed_row(table, qw, 352);
      const Row total = fixed_row(table, qw, 353);
      for (int i = 0; i < qw; ++i)
        costs[static_cast<std::size_t>(i)] += total[static_cast<std::size_t>(i)] - before[static_cast<std::size_t>(i)];
    }
    // The product's part of the shared costs follows its own costs in row 353. Own costs of 30 out
    // of 120 give a weight of 0.25, so 20 of a shared 80. Where the divisor is zero the products
    // take equal parts, which avoids the division and still spreads the whole amount.
    if (f_.base != nullptr && f_.dlt != nullptr && c > 1) {
      const Row own = fixed_row(s.tableMarkA + p, qw, 353);
      for (int i = 0; i < q + 2; ++i) {
        const double d = cell_of(*f_.dlt, i);
        const double w = d != 0.0 ? cell_of(own, i) / d : 1.0 / c;
        costs[static_cast<std::size_t>(i)] += w * cell_of(*f_.base, i);
      }
    }

    // The quantity ratio, one cell per production column and the column
    // after the horizon.
    const int ratioCells = std::max(k + 1, q + 4);
    Row ratio(static_cast<std::size_t>(ratioCells), 0.0);
    // With two products, product 1 reads table 101 per period and table 107 per year.
    const int productTable = f_.span == perYear ? 100 + 3 * c + p : 100 + p;
    const Row stock = whole_row(productTable, 336);
    const Row sold = whole_row(productTable, 337);
    const SalesColumns columns = sales_columns(p, c0, ratio.size());
    if (mode == 2) {
      const ProductRecord* record = product(p);
      const double days = record != nullptr ? record->image.coverageDaysB : 0.0;
      // Just the k production columns get a ratio here. The cells after them stay zero, so a cost
      // that lands in the column after the horizon is multiplied away.
      for (int j = 0; j < k; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const double d = cell_of(sold, j);
        ratio[at] = d != 0.0 ? cell_of(stock, j) / d : amount_only_ratio(columns, at, days);
      }
    } else {
      for (std::size_t j = 0; j < ratio.size(); ++j) {
        // The sums are weighted by months, so dividing by the months gives the mean stock. Two
        // half-years with stocks of 10 and 20 give (60 + 120) / 12 = 15, and 300 sold in that year
        // make the ratio 0.05.
        const double mean = columns.months[j] != 0.0 ? columns.stock[j] / columns.months[j] : 0.0;
        const double covered = columns.months[j] != 0.0 ? columns.covered[j] / columns.months[j] : 0.0;
        // Without a quantity sold, covered revenue over revenue takes its place. With neither, the
        // ratio stays 0 and clears the column.
        if (columns.sold[j] != 0.0) {
          ratio[j] = mean / columns.sold[j];
        } else if (columns.revenue[j] != 0.0) {
          ratio[j] = covered / columns.revenue[j];
        }
      }
    }

    // Cell t + 1 of a cost row belongs to production period t. In a yearly table several periods
    // add into one column, so the ratio waits for the next loop; applied here, it would scale the
    // earlier periods of the year again.
    for (int t = 0; t <= q; ++t) {
      const int col = cell(m + t);
      if (col >= 0) r[static_cast<std::size_t>(col)] += cell_of(costs, t + 1);
    }
    // The limit n + 1 keeps the two cells behind the sums out of the multiplication.
    for (int col = c0; col <= lastColumn && col <= f_.n + 1; ++col) {
      r[static_cast<std::size_t>(col)] *= cell_of(ratio, col - c0);
    }
    if (mode != 2) return;

    const ProductRecord* record = product(p);
    // The columns before production show the opening stock value, escalated to their year. The
    // foreign table gets zeros there, while the local and the total table get the full value.
    if (data_.image.stbEnabled == 1) {
      const double opening = f_.column == columnForeign || record == nullptr || record->parameters == nullptr
                                 ? 0.0
                                 : record->parameters->stockValue;
      for (int col = 0; col < c0 && col <= f_.n + 1; ++col)
        r[static_cast<std::size_t>(col)] = escalation(col) * opening;
    }
    // A column without sales but with stock carries the previous column on.
    for (int col = std::max(c0, 1); col <= f_.n; ++col) {
      // The carried value moves with the escalation: 100 at a factor of 1.00 becomes 105 at 1.05.
      // Going from left to right lets a value pass through several such columns, and the first
      // production column can take up the opening value. Starting at column 1 or later keeps the
      // column before inside the row.
      if (cell_of(sold, col - c0) == 0.0 && cell_of(stock, col - c0) != 0.0) {
        const double before = escalation(col - 1);
        r[static_cast<std::size_t>(col)] =
            before != 0.0 ? escalation(col) * r[static_cast<std::size_t>(col) - 1] / before : 0.0;
      }
    }
    // The turnover per year of 360 days: 45 days of coverage give 8. Zero days leave the cell at
    // 0.
    if (record != nullptr && record->image.coverageDaysB != 0.0f) {
      r[static_cast<std::size_t>(f_.n) + 2] = 360.0 / record->image.coverageDaysB;
    }
  }

 private:
  int cell(int period) const {
    return period >= 0 && period < static_cast<int>(f_.cells.size()) ? f_.cells[static_cast<std::size_t>(period)] : -1;
  }

  // Products are numbered from 1, while the vector counts from 0; a number outside it gives null.
  const ProductRecord* product(int p) const {
    return p >= 1 && p <= static_cast<int>(data_.products.size()) ? &data_.products[static_cast<std::size_t>(p) - 1]
                                                                  : nullptr;
  }

  int cost_table(int p) const {
    if (data_.productCount() <= 1) return cost_table_of(f_.column);
    return product_cost_table(p, f_.column, f_.dlt != nullptr, slot_);
  }

  // The escalation of currency 0 in the year of a column.
  double escalation(int col) const {
    // In a yearly table the column number is itself the year; in a per-period table it is looked
    // up in periodYear.
    const int year = f_.span == perYear ? col : year_of_period_cell(col);
    return escalated_currency_factor(0, 0.0, static_cast<std::int16_t>(year), slot_);
  }
  int year_of_period_cell(int col) const {
    const std::vector<std::int16_t>& years = slots[slot_].periodYear;
    return col >= 0 && col < static_cast<int>(years.size()) ? years[static_cast<std::size_t>(col)] : col;
  }

  // The product's sales array summed per column of the table: quantity
  // sold, revenue, and the month-weighted stock and covered revenue.
  struct SalesColumns {
    // Stock and covered are sums of value times months and mean nothing until divided by months.
    Row sold, stock, revenue, covered, months;
  };
  SalesColumns sales_columns(int p, int c0, std::size_t size) const {
    SalesColumns out{Row(size, 0.0), Row(size, 0.0), Row(size, 0.0), Row(size, 0.0), Row(size, 0.0)};
    const ProductRecord* record = product(p);
    const InputItem* sales = record != nullptr ? record->salesItem : nullptr;
    if (sales == nullptr || sales->calcArray.empty()) return out;
    const CalcDims dims = sales_dims(slot_);
    const int m = data_.constructionPeriods() + 1;
    // The sales array counts from the first production period, but the column map and the period
    // list count from the project's start, hence t beside m + t. With two construction periods, t
    // = 0 is period 3.
    for (int t = 0; t <= data_.productionPeriods(); ++t) {
      const int col = cell(m + t);
      const int j = col - c0;
      if (col < 0 || j < 0 || j >= static_cast<int>(size)) continue;
      const auto at = static_cast<std::size_t>(j);
      const int period = m + t;
      // A period beyond the list counts as zero months, so its stock adds nothing, though its
      // quantity sold does.
      const double mo =
          period < static_cast<int>(data_.periods.size()) ? data_.periods[static_cast<std::size_t>(period)].months : 0;
      // The total column is read whatever the table's currency column is, so local and foreign
      // costs are multiplied by the same ratios.
      out.sold[at] += calc_cell(sales, dims, t, salesQuantity, columnTotal);
      out.stock[at] += calc_cell(sales, dims, t, salesStockQuantity, columnTotal) * mo;
      out.revenue[at] += calc_cell(sales, dims, t, salesRevenue, columnTotal);
      out.covered[at] += calc_cell(sales, dims, t, salesCoveredRevenue, columnTotal) * mo;
      out.months[at] += mo;
    }
    return out;
  }

  // A column that sold no quantity but an amount holds the coverage days'
  // part of its months, as held / sold gives an entry sold by quantity.
  static double amount_only_ratio(const SalesColumns& columns, std::size_t j, double days) {
    if (columns.revenue[j] == 0.0 || columns.months[j] == 0.0) return 0.0;
    // A month counts as 30 days: 30 days of coverage in a column of 12 months give 30 / 360, about
    // 0.083.
    return days / (30.0 * columns.months[j]);
  }

  const UpdateFrame& f_;
  int slot_;
  const ProjectData& data_;
};

// Adds cells 0 to last, last included, and stops at the end of the shorter row.
void add_range(Row& to, const Row& from, int last) {
  for (int i = 0; i <= last && i < static_cast<int>(to.size()) && i < static_cast<int>(from.size()); ++i) {
    to[static_cast<std::size_t>(i)] += from[static_cast<std::size_t>(i)];
  }
}

// Computes one sum row into out and stores it together with its product rows. The children are
// matched to the products by position, so they must be chained in product order. If the node
// cannot be read, out is left zeroed and nothing is written.
void recompute_row(std::int32_t node, const UpdateFrame& f, Row& out, int mode, int slot) {
  const ProjectData& data = slots[slot].data;
  std::fill(out.begin(), out.end(), 0.0);
  RowNode r{};
  if (!read_row_node(static_cast<std::uint32_t>(node), &r)) return;
  Recompute recompute(f, slot);
  const int c = data.productCount();
  const bool opening = data.image.stbEnabled == 1;
  // With the opening option on, row 367 has children even for a single product, so the short way
  // without children does not apply.
  if (c <= 1 && !(mode == 3 && opening)) {
    recompute.product_row(1, mode, out);
  } else {
    std::int32_t child = r.firstChild;
    const int products = std::max(c, 1);
    for (int p = 1; p <= products; ++p) {
      Row row(out.size(), 0.0);
      recompute.product_row(p, mode, row);
      // A turnover is a figure of one product and cannot be added up, so it is kept in the
      // product's row and stays 0 in the sum row.
      const double turnover = row[static_cast<std::size_t>(f.n) + 2];
      row[static_cast<std::size_t>(f.n) + 2] = 0.0;
      add_range(out, row, f.n + 1);
      RowNode childNode{};
      // If the chain ends before the products do, the sum row is not stored, and out holds the
      // sums up to and including this product.
      if (child <= 0 || !read_row_node(static_cast<std::uint32_t>(child), &childNode)) return;
      row[static_cast<std::size_t>(f.n) + 2] = turnover;
      write_row_back(child, childNode, row.data(), f.width, f.fileType, f.rowCounter);
      child = childNode.nextSibling;
    }
    // The child after the last product is not recomputed; its stored values are added as they are.
    if (mode == 3 && opening) {
      RowNode openingNode{};
      TableRecord record{};
      record.rowWidth = static_cast<std::int16_t>(f.width);
      record.valueFileType = f.fileType;
      Row values;
      if (child > 0 && read_node_values(record, child, &openingNode, &values)) add_range(out, values, f.width - 1);
    }
  }
  write_row_back(node, r, out.data(), f.width, f.fileType, f.rowCounter);
}

}  // namespace

void recompute_working_capital_row(std::int32_t node, std::int32_t* rowCounter, int n, int yearly,
                                   const std::vector<int>& cells, std::int16_t fileType, double* out, int column,
                                   const std::vector<double>* dlt, const std::vector<double>* base, int mode,
                                   int slot) {
  UpdateFrame f;
  f.n = n;
  f.width = n + 4;
  f.span = yearly != 0 ? perYear : perPeriod;
  f.column = column;
  f.fileType = fileType;
  f.cells = cells;
  f.rowCounter = rowCounter;
  f.dlt = dlt;
  f.base = base;
  Row row(static_cast<std::size_t>(f.width), 0.0);
  recompute_row(node, f, row, mode, slot);
  std::copy(row.begin(), row.end(), out);
}

void update_working_capital_table(int table, std::int32_t* rowCounter, int slot) {
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  TableRecord record{};
  // A width of at least 4 keeps n from going negative.
  if (table <= 0 || !read_table_record(static_cast<std::uint32_t>(table), &record) || record.rowWidth < 4) return;
  UpdateFrame f;
  f.span = record.valueFileType == valuesPerYear ? perYear : perPeriod;
  f.column = record.currencyColumn;
  f.n = record.rowWidth - 4;
  f.width = record.rowWidth;
  f.fileType = record.valueFileType;
  f.cells = time_cell_map(f.span == perYear ? s.periodYear : s.periodColumn, f.n, slot);
  f.rowCounter = rowCounter;
  const int n = f.n;
  const int width = f.width;
  RowWalk walk(record);

  RowNode node{};
  std::int32_t number = 0;
  Row h, j;
  if (!walk.find(record.rootNode, 363, &node, &number, &h)) return;
  // Copied because later searches overwrite node, while the child and sibling links of row 363 are
  // still needed.
  const RowNode assets = node;
  const std::int32_t assetsNumber = number;
  Row assetValues = h;
  std::int32_t finished = 0;
  // Nothing has been written up to this point, so a table without row 363 or row 151 stays as it
  // was.
  if (!walk.find(assets.childCount > 0 ? assets.firstChild : 0, 151, &node, &finished, &j)) return;

  // Shared costs of several products costed without allocation keys.
  const int c = data.productCount();
  // Here q is the full width of a cost row, with its four extra cells, unlike the plain period
  // count in product_row.
  const int q = data.productionPeriods() + 4;
  Row base, dlt;
  const bool shared = c > 1 && data.image.allocationKeysEnabled == 0;
  // The tables lie in blocks of c + 1, the total block first, then local, then foreign. With three
  // products the blocks start at tableMarkA, + 4 and + 8.
  const int block = f.column == columnLocal ? 1 : f.column == columnForeign ? 2 : 0;
  const int allTable = s.tableMarkA + block * (c + 1);
  if (shared) {
    base = fixed_row(allTable, q, 349);
    dlt = fixed_row(23, q, 353);
    const Row all = fixed_row(s.tableMarkA, q, 353);
    // Taking the shared costs out of all costs leaves the divisor for the products' weights. Both
    // rows come from total-column tables, so a product has the same weight in each currency
    // column.
    for (int i = 0; i < q; ++i) dlt[static_cast<std::size_t>(i)] -= all[static_cast<std::size_t>(i)];
    f.base = &base;
    f.dlt = &dlt;
  }

  Row g(static_cast<std::size_t>(width), 0.0);
  recompute_row(finished, f, g, 2, slot);
  // The whole new row 151 is added, not a difference, so row 363 must come in without it; a second
  // pass over the same table would count it twice.
  add_range(assetValues, g, n + 1);
  RowNode assetsNode = assets;
  write_row_back(assetsNumber, assetsNode, assetValues.data(), width, f.fileType, rowCounter);

  // Raises the shared costs to the basis that mode 3 uses for the products' own. This has to
  // follow row 151, which needs the lower basis, and precede row 367.
  if (shared) {
    const Row before = fixed_row(allTable, q, 352);
    const Row total = fixed_row(allTable, q, 353);
    for (int i = 0; i < q; ++i)
      base[static_cast<std::size_t>(i)] += total[static_cast<std::size_t>(i)] - before[static_cast<std::size_t>(i)];
  }

  std::int32_t salesNumber = 0;
  if (!walk.find(assets.nextSibling, 367, &node, &salesNumber, &h)) return;
  RowNode sales = node;
  j.assign(static_cast<std::size_t>(width), 0.0);
  if (f.column == columnTotal) {
    TableRecord localRecord{}, foreignRecord{};
    const int localTable = working_capital_table_of(f.span, columnLocal);
    const int foreignTable = working_capital_table_of(f.span, columnForeign);
    read_table_record(static_cast<std::uint32_t>(localTable), &localRecord);
    read_table_record(static_cast<std::uint32_t>(foreignTable), &foreignRecord);
    Row local = fixed_row(localTable, width, 367);
    const Row foreign = fixed_row(foreignTable, width, 367);
    j = local;
    add_range(j, foreign, n);
    Row stored = j;
    write_row_back(salesNumber, sales, stored.data(), width, f.fileType, rowCounter);
    // g becomes the change for the total rows: the new row 151 plus the rise of row 367 over its
    // old values in h. With 50 in row 151 and a row 367 going from 80 to 95, g is 65.
    for (int i = 0; i <= n + 1; ++i)
      g[static_cast<std::size_t>(i)] += j[static_cast<std::size_t>(i)] - h[static_cast<std::size_t>(i)];
    // The children side by side.
    RowNode ln{}, fn{};
    std::uint32_t ln0 = 0, fn0 = 0;
    std::int32_t tc = sales.childCount > 0 ? sales.firstChild : 0;
    std::int32_t lc = find_table_row(localTable, &ln, &ln0, 367) && ln.childCount > 0 ? ln.firstChild : 0;
    std::int32_t fc = find_table_row(foreignTable, &fn, &fn0, 367) && fn.childCount > 0 ? fn.firstChild : 0;
    std::uint32_t stepsLeft = count_row_nodes();
    // The three chains are matched by position, not by key, so the children must stand in the same
    // order in all three tables. The shortest chain ends the loop.
    while (tc > 0 && lc > 0 && fc > 0 && stepsLeft-- > 0) {
      RowNode tn{}, lcn{}, fcn{};
      Row tv, lv, fv;
      if (!read_node_values(record, tc, &tn, &tv) || !read_node_values(localRecord, lc, &lcn, &lv) ||
          !read_node_values(foreignRecord, fc, &fcn, &fv)) {
        break;
      }
      lv.resize(static_cast<std::size_t>(width), 0.0);
      add_range(lv, fv, n);
      write_row_back(tc, tn, lv.data(), width, f.fileType, rowCounter);
      tc = tn.nextSibling;
      lc = lcn.nextSibling;
      fc = fcn.nextSibling;
    }
  } else {
    recompute_row(salesNumber, f, j, 3, slot);
    for (int i = 0; i <= n + 1; ++i)
      g[static_cast<std::size_t>(i)] += j[static_cast<std::size_t>(i)] - h[static_cast<std::size_t>(i)];
  }

  std::int32_t at = 0;
  if (!walk.find(sales.nextSibling, 364, &node, &at, &h)) return;
  add_range(h, g, n + 1);
  write_row_back(at, node, h.data(), width, f.fileType, rowCounter);
  if (!walk.find(node.nextSibling, 362, &node, &at, &h)) return;
  add_range(h, g, n + 1);
  write_row_back(at, node, h.data(), width, f.fileType, rowCounter);
  const Row net = h;

  Row unused;
  if (!walk.find(node.nextSibling, 366, &node, &at, &unused)) return;
  j.assign(static_cast<std::size_t>(width), 0.0);
  // The first column has no column before it and takes the whole amount: totals of 100, 130 and
  // 120 give 100, 30 and -10.
  j[0] = net[0];
  for (int i = 1; i <= n + 1; ++i)
    j[static_cast<std::size_t>(i)] = net[static_cast<std::size_t>(i)] - net[static_cast<std::size_t>(i) - 1];
  write_row_back(at, node, j.data(), width, f.fileType, rowCounter);

  if (f.column != columnTotal) return;
  if (!walk.find(node.nextSibling, 300, &node, &at, &unused)) return;
  const int localTable = working_capital_table_of(f.span, columnLocal);
  const int foreignTable = working_capital_table_of(f.span, columnForeign);
  const Row foreignNet = fixed_row(foreignTable, width, 362);
  row_operate(foreignNet.data(), net.data(), j.data(), width, '%');
  store_node_row(&node, j.data(), width, rowCounter, f.fileType);
  write_row_node(static_cast<std::uint32_t>(at), node);
  RowNode share{};
  std::uint32_t shareNumber = 0;
  // The foreign table's row 301 shows the same percentages as row 300 here, so its node is pointed
  // at the value row just stored. That row must exist first, hence the order.
  if (node.valueRow != 0 && find_table_row(foreignTable, &share, &shareNumber, 301)) {
    share.status = 'd';
    share.valueRow = node.valueRow;
    write_row_node(shareNumber, share);
  }
  const Row localNet = fixed_row(localTable, width, 362);
  row_operate(localNet.data(), net.data(), j.data(), width, '%');
  if (find_table_row(localTable, &share, &shareNumber, 301)) {
    store_node_row(&share, j.data(), width, rowCounter, f.fileType);
    write_row_node(shareNumber, share);
  }
}
