/*
 * Builds an income statement per production year, or per production period without yearly tables:
 * sales less successive cost blocks, then gains, losses, allowances, tax, distribution and yields
 * on capital. The constructor sizes the rows and reserves the top-level numbers. write() then goes
 * down the statement once, carrying a running result from subtotal to subtotal, so the order of
 * its steps is the arithmetic. Amounts from other tables, buffers and items are first moved to one
 * layout with cell 0 as the first production year. Table 69 reads rows 384 and 387 and rewrites
 * row 554, so it has to come later.
 */
#include "engine/tables/table_65.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/tables/income_tax.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

using Row = std::vector<double>;

constexpr std::int32_t resultTitle = 370;
// Top-level numbers taken in advance, for the indices 0 to 26 used in write(). When row 533 is
// dropped the last number stays unused and rowCount falls to 26.
constexpr int reservedRows = 27;

// Reads outside the row give 0, so rows of different widths, or empty ones from path_row, can be
// combined without a length check.
double at(const Row& row, int i) {
  return i >= 0 && i < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(i)] : 0.0;
}

double series_at(const std::vector<double>& series, int k) {
  return k >= 0 && k < static_cast<int>(series.size()) ? series[static_cast<std::size_t>(k)] : 0.0;
}

double series_at(const std::vector<float>& series, int k) {
  return k >= 0 && k < static_cast<int>(series.size()) ? static_cast<double>(series[static_cast<std::size_t>(k)]) : 0.0;
}

// A row of a table found by its key path (full width; empty when missing).
Row path_row(int table, std::initializer_list<std::int32_t> keys) {
  std::vector<std::int32_t> k(keys);
  // Sub-key 3 is asked for on every level of the path, and the lookup takes the index of the last
  // key, hence size - 1.
  std::vector<std::int16_t> sub(k.size(), 3);
  RowNode node{};
  Row row;
  std::int16_t width = 0;
  if (!fetch_table_row(table, k.data(), sub.data(), static_cast<int>(k.size()) - 1, &node, &row, &width)) row.clear();
  return row;
}

// Holds the state of one run over one project slot. Rows are years_ + 4 cells wide: cells 0 to
// years_ - 1 are the production years, cell years_ takes what falls after the horizon, and the
// rest stay 0.
class Table65 {
 public:
  Table65(std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot)
      : slot_(slot), s_(slots[slot]), data_(s_.data) {
    const int m = data_.constructionPeriods();
    const int periods = data_.periodCount();
    first_ = year(m + 1);
    // Both ends count, so first year 3 and last year 12 give 10 years. The clamp keeps an empty or
    // reversed span from producing a negative row width.
    years_ = std::max(year(periods) - first_ + 1, 0);
    yearly_ = data_.horizon().yearlyTables != 0;
    t_.table = 65;
    t_.n = years_;
    t_.width = years_ + 4;
    t_.fileType = yearly_ ? valuesPerProductionYear : valuesPerProductionPeriod;
    t_.nodeCounter = nodeCounter;
    t_.rowCounter = rowCounter;
    t_.record = make_table_record();
    t_.record.titleKey = resultTitle;
    t_.record.rootNode = *nodeCounter;
    t_.record.rowCount = reservedRows;
    *nodeCounter += reservedRows;
    // The shown columns cover the production years alone. Cell years_ is stored in the row, where
    // table 69 can read it, but belongs to no column.
    t_.record.columnCount = static_cast<std::int16_t>(years_);
    t_.record.rowWidth = static_cast<std::int16_t>(t_.width);
    std::memset(static_cast<void*>(t_.record.columnGroups), 0, sizeof t_.record.columnGroups);
    set_column_group(t_.record.columnGroups[0], 1, years_, 305, 0, 6);
    t_.record.currencyColumn = columnTotal;
    t_.record.valueFileType = t_.fileType;
  }

  void write();

 private:
  int year(int period) const {
    return period >= 0 && period < static_cast<int>(s_.periodYear.size())
               ? s_.periodYear[static_cast<std::size_t>(period)]
               : 0;
  }
  // The cell of planning period i: its year counted from the first
  // production year; the period after the horizon in cell Y.
  int cell(int i) const {
    // A period before the first production year gives a negative difference and so -1, which the
    // callers skip.
    const int c = i > data_.periodCount() ? years_ : year(i) - first_;
    return c >= 0 && c <= years_ ? c : -1;
  }
  Row zero() const { return Row(static_cast<std::size_t>(t_.width), 0.0); }
  // Cells 1 .. Y + 1 of a cost-table row as cells 0 .. Y.
  Row shifted(const Row& source) const {
    // The cost tables hold the first production year in cell 1, this table in cell 0. Source cell
    // 1 thus goes to cell 0 and source cell years_ + 1 to cell years_.
    Row row = zero();
    for (int k = 0; k <= years_; ++k) row[static_cast<std::size_t>(k)] = at(source, k + 1);
    return row;
  }
  Row buffer_by_year(int b) const {
    Row row = zero();
    const std::vector<double>& buffer = s_.calcBuffers[static_cast<std::size_t>(b)];
    // Periods that share a year add up in one cell. The loop ends with the horizon, so the buffers
    // put nothing in through the period after it.
    for (int i = data_.constructionPeriods() + 1; i <= data_.periodCount(); ++i) {
      const int c = cell(i);
      if (c >= 0) row[static_cast<std::size_t>(c)] += at(buffer, i);
    }
    return row;
  }
  Row investment_by_year(int quantity) const {
    Row row = zero();
    const CalcDims dims = investment_dims(slot_);
    for (int type : {rootInvestment, rootPreProduction}) {
      const InputItem* root = data_.itemRoot(type);
      if (root == nullptr || root->calcArray.empty()) continue;
      // Runs one period further than buffer_by_year, so that amounts booked after the horizon land
      // in cell years_.
      for (int i = data_.constructionPeriods() + 1; i <= data_.periodCount() + 1; ++i) {
        const int c = cell(i);
        if (c >= 0) row[static_cast<std::size_t>(c)] += calc_cell(root, dims, i, quantity, columnTotal);
      }
    }
    return row;
  }
  // A row of the yearly tax table (root type 7) in the accounting currency.
  Row tax_table_row(bool second) const {
    Row row = zero();
    const InputItem* item = data_.itemRoot(rootTaxAllowances);
    const auto* block = item != nullptr ? dynamic_cast<const YearPairData*>(item->data.get()) : nullptr;
    if (block == nullptr) return row;
    const std::vector<double>& series = second ? block->secondRow : block->firstRow;
    for (int k = 0; k < years_; ++k) {
      // Each year is converted with the factor of its own year, first_ + k. Years past the end of
      // the series count as 0, as does the whole row when the item or its data block is absent.
      row[static_cast<std::size_t>(k)] = factor(block->image.header.currency, k) * series_at(series, k);
    }
    return row;
  }
  double factor(int currency, int k) const {
    return inflated_currency_factor(currency, static_cast<std::int16_t>(first_ + k), slot_);
  }
  // Cumulative amounts of rows from another table: cells 0 .. f summed
  // into the first year, then each further year added.
  Row cumulative(const std::vector<Row>& rows) const {
    Row e = zero();
    for (const Row& r : rows) {
      // The source rows count years from the start of the project. With first_ = 2, their cells 0,
      // 1 and 2 go into cell 0 here, and cell 3 is added on top for cell 1.
      for (int i = 0; i <= first_; ++i) e[0] += at(r, i);
    }
    for (int k = 1; k < years_; ++k) {
      e[static_cast<std::size_t>(k)] = e[static_cast<std::size_t>(k) - 1];
      for (const Row& r : rows) e[static_cast<std::size_t>(k)] += at(r, first_ + k);
    }
    return e;
  }
  Row percent_of_years(const Row& a, const Row& b) const {
    Row row = zero();
    for (int k = 0; k < years_; ++k) {
      const double d = b[static_cast<std::size_t>(k)];
      // A year with a zero base shows 0 instead of a division by zero. Cell years_ is left at 0,
      // since the yields are for production years.
      row[static_cast<std::size_t>(k)] = d != 0.0 ? a[static_cast<std::size_t>(k)] / d * 100.0 : 0.0;
    }
    return row;
  }
  double opening_loss() const;

  // Writes top-level row `index` (after the rows left out) with values.
  // The row is stored as it is: later rows go on with its flushed cells.
  void put(int index, std::int32_t key, Row&& values, std::uint8_t style, std::int16_t rules, int children = 0,
           RowNode* kept = nullptr) {
    // Inside this function values is an lvalue, so the call reaches the overload below. This one
    // lets temporaries be passed.
    put(index, key, values, style, rules, children, kept);
  }
  void put(int index, std::int32_t key, Row& values, std::uint8_t style, std::int16_t rules, int children = 0,
           RowNode* kept = nullptr) {
    RowNode node = start_row_node(t_, key, 0, children);
    node.style = style;
    node.blockEnd = rules;
    // index is the position in the full layout. Once row 533 has been dropped, skipped_ is 1 and
    // index 17 is written under number 16, which leaves no hole in the numbering.
    const std::int32_t number = t_.top(index - skipped_);
    // Key 390 closes the table and ends the sibling chain with 0. A row added after it would need
    // this test changed.
    write_row(t_, number, node, values.data(), key == 390 ? 0 : number + 1);
    if (kept != nullptr) *kept = node;
  }
  // Takes its values by copy, so the flush on writing does not reach the caller's row.
  void put_child(std::int32_t number, std::int32_t key, Row values, bool last) {
    RowNode node = start_row_node(t_, key, 1, 0);
    write_row(t_, number, node, values.data(), last ? 0 : number + 1);
  }

  int slot_;
  const ProjectSlot& s_;
  const ProjectData& data_;
  TimeTable t_;
  int first_ = 0;
  int years_ = 0;
  bool yearly_ = false;
  int skipped_ = 0;
};

// The opening amount handed to the tax calculation: cell 0 of row 325 less the opening items on
// the other side. With 325 at 120, rows 309 and 330 at 100 and 20 and converted openings of 10 and
// 5, it returns -15. Rows 309 and 330 count only when stbEnabled is 1.
double Table65::opening_loss() const {
  const int width = data_.periodCount() + 4;
  Row cell0(static_cast<std::size_t>(width), 0.0);
  double o = 0.0;
  if (data_.image.stbEnabled == 1) {
    read_table_row(cell0.data(), 59, width, 309);
    o -= cell0[0];
    read_table_row(cell0.data(), 45, width, 330);
    o -= cell0[0];
  }
  if (const StbData* stb = data_.stbData.get()) {
    const double g = inflated_currency_factor(0, 0, slot_);
    o -= g * stb->otherOpenLocal;
    o -= g * stb->otherOpenForeign;
  }
  read_table_row(cell0.data(), 39, width, 325);
  return o + cell0[0];
}

void Table65::write() {
  const int all = t_.width;
  Row sales = zero();
  Row result = zero();
  Row profit = zero();
  Row last = zero();

  // Row 345: the sales row of the product table, shared.
  {
    // The single-product and multi-product cases take sales from different tables, each with a
    // yearly and a per-period variant.
    const int table = data_.productCount() < 2 ? (yearly_ ? 104 : 101) : (yearly_ ? 36 : 33);
    RowNode node = start_row_node(t_, 345, 0, 0);
    RowNode source{};
    std::uint32_t number = 0;
    if (find_table_row(table, &source, &number, 345)) {
      node.status = source.status;
      // The node points at the value row of the source instead of storing a second copy. The cells
      // are still read into sales, because the first result and the ratio rows need them.
      node.valueRow = source.valueRow;
      if (source.valueRow != 0 &&
          !read_value_row(t_.fileType, static_cast<std::int16_t>(all), sales.data(), source.valueRow)) {
        std::fill(sales.begin(), sales.end(), 0.0);
      }
    }
    node.nextSibling = t_.top(1);
    write_row_node(static_cast<std::uint32_t>(t_.top(0)), node);
  }

  const int costA = yearly_ ? 31 : 26;
  const int costB = yearly_ ? 32 : 27;
  // Row 371 and its four children.
  {
    RowNode node = start_row_node(t_, 371, 0, 4);
    node.blockEnd = 1;
    Row value = shifted(path_row(costA, {353}));
    // rest starts as the whole block and loses each part in turn, so the four children add up to
    // row 371. With a block of 100 and parts of 30, 20 and 10, row 372 gets 40.
    Row rest = value;
    for (int b = 0; b < 3; ++b) {
      Row part = buffer_by_year(b);
      for (int k = 0; k <= years_; ++k) rest[static_cast<std::size_t>(k)] -= part[static_cast<std::size_t>(k)];
      put_child(node.firstChild + b, 392 + b, part, false);
    }
    for (int k = years_ + 1; k < all; ++k) rest[static_cast<std::size_t>(k)] = 0.0;
    put_child(node.firstChild + 3, 372, rest, true);
    // write_row works on this copy in place, and the subtraction below uses the same cells, so the
    // result agrees with what was stored.
    Row stored = value;
    write_row(t_, t_.top(1), node, stored.data(), t_.top(2));
    row_operate(sales.data(), stored.data(), result.data(), all, '-');
  }
  // result is passed as an lvalue and comes back flushed, and the next block is subtracted from
  // those cells. The ratio after it relates the subtotal to sales; the same pair recurs at each
  // later subtotal.
  put(2, 373, result, 4, 0);
  Row ratio = zero();
  row_operate(result.data(), sales.data(), ratio.data(), all, '%');
  put(3, 374, ratio, 0, 1);

  // Row 391 and its five children.
  const Row charges = shifted(path_row(costB, {351, 308}));
  {
    RowNode node = start_row_node(t_, 391, 0, 5);
    node.blockEnd = 1;
    Row value = shifted(path_row(costB, {353}));
    for (int k = 0; k <= years_; ++k) value[static_cast<std::size_t>(k)] -= charges[static_cast<std::size_t>(k)];
    Row rest = value;
    for (int b = 0; b < 4; ++b) {
      // The first three parts come from buffers 3 to 5 under the same keys 392 to 394 as before;
      // the fourth is row 350 of the cost table.
      Row part = b < 3 ? buffer_by_year(b + 3) : shifted(path_row(costB, {350}));
      for (int k = 0; k <= years_; ++k) rest[static_cast<std::size_t>(k)] -= part[static_cast<std::size_t>(k)];
      put_child(node.firstChild + b, b < 3 ? 392 + b : 350, part, false);
    }
    put_child(node.firstChild + 4, 379, rest, true);
    Row stored = value;
    write_row(t_, t_.top(4), node, stored.data(), t_.top(5));
    row_operate(result.data(), stored.data(), result.data(), all, '-');
  }
  put(5, 378, result, 4, 0);
  row_operate(result.data(), sales.data(), ratio.data(), all, '%');
  put(6, 374, ratio, 0, 1);

  // Row 369: the yield on part of the coverage requirement.
  {
    Row yield = zero();
    RowNode source{};
    std::uint32_t number = 0;
    const int wcTable = yearly_ ? 48 : 45;
    if (find_table_row(wcTable, &source, &number, 152)) {
      const int width = (yearly_ ? std::max(time_table_width(perYear, slot_), 0) : data_.periodCount()) + 4;
      Row cover(static_cast<std::size_t>(width), 0.0);
      read_table_row(cover.data(), wcTable, width, 152);
      const double c = data_.image.nwcDaysC;
      const double d = data_.image.nwcDaysD;
      for (int k = 0; k + first_ <= year(data_.periodCount()) && k < all; ++k) {
        // nwcDaysC and nwcDaysD both act as percentages, hence the 10000. With 50 and 4 on a
        // requirement of 1000 the yield is 20.
        yield[static_cast<std::size_t>(k)] = c * at(cover, first_ + k) * d / 10000.0;
      }
      row_operate(result.data(), yield.data(), result.data(), all, '+');
      put(7, 369, yield, 0, 0);
    } else {
      // Without the source row a heading still takes index 7, so the later indices and the sibling
      // links hold.
      RowNode node = start_row_node(t_, 369, 0, 0);
      write_heading_row(t_.top(7), node, t_.top(8));
    }
  }
  {
    Row row = charges;
    row_operate(result.data(), row.data(), result.data(), all, '-');
    // Kept for row 390, where the charges are added back to the result after tax.
    last = row;
    put(8, 351, row, 0, 1);
  }
  put(9, 375, result, 4, 0);
  row_operate(result.data(), sales.data(), ratio.data(), all, '%');
  put(10, 374, ratio, 0, 1);

  Row gains = investment_by_year(investGain);
  // The amounts enter the result before put() flushes their row, here and for the losses and
  // allowances below.
  for (int k = 0; k <= years_; ++k) result[static_cast<std::size_t>(k)] += gains[static_cast<std::size_t>(k)];
  put(11, 380, gains, 0, 0);
  Row losses = investment_by_year(investLoss);
  for (int k = 0; k <= years_; ++k) result[static_cast<std::size_t>(k)] -= losses[static_cast<std::size_t>(k)];
  put(12, 381, losses, 0, 0);
  Row second = tax_table_row(true);
  for (int k = 0; k <= years_; ++k) result[static_cast<std::size_t>(k)] -= second[static_cast<std::size_t>(k)];
  put(13, 384, second, 0, 1);
  put(14, 532, result, 4, 1);
  // profit branches off before the first allowance row is deducted. result goes on as the base for
  // the tax, while profit becomes the result after tax further down.
  for (int k = 0; k <= years_; ++k) profit[static_cast<std::size_t>(k)] = result[static_cast<std::size_t>(k)];
  Row first = tax_table_row(false);
  for (int k = 0; k <= years_; ++k) result[static_cast<std::size_t>(k)] -= first[static_cast<std::size_t>(k)];
  RowNode allowance{};
  // The node is kept as written, because its rule lines may have to change once it is known
  // whether row 533 follows.
  put(15, 383, first, 0, 0, 0, &allowance);

  // The income tax on the taxable result.
  Row offset = zero();
  Row tax = zero();
  const InputItem* taxItem = data_.itemRoot(rootIncomeTax);
  const auto* taxData = taxItem != nullptr ? dynamic_cast<const TaxData*>(taxItem->data.get()) : nullptr;
  if (taxData != nullptr) {
    IncomeTaxRows rows{result, profit, offset, tax};
    compute_income_tax(*taxData, opening_loss(), years_, first_, rows, slot_);
  }
  bool anyOffset = false;
  // One cell above the threshold is enough to keep the row. Without tax data offset stays all
  // zero, so the row is dropped then too.
  for (double v : offset) anyOffset = anyOffset || std::abs(v) > zeroRowThreshold;
  if (anyOffset) {
    put(16, 533, offset, 0, 1);
  } else {
    // Without losses offset the row is left out and its node stays free.
    allowance.blockEnd = 1;
    write_row_node(static_cast<std::uint32_t>(t_.top(15)), allowance);
    skipped_ = 1;
    t_.record.rowCount = reservedRows - 1;
  }
  put(17, 377, result, 4, 1);
  put(18, 385, tax, 0, 1);
  // From here on result is the result after tax, and last becomes that result plus the charges
  // saved above.
  result = profit;
  row_operate(last.data(), result.data(), last.data(), all, '+');
  put(19, 376, result, 4, 0);
  row_operate(result.data(), sales.data(), ratio.data(), all, '%');
  put(20, 374, ratio, 0, 1);

  Row distributed = zero();
  for (int k = 0; k < all; ++k)
    distributed[static_cast<std::size_t>(k)] = std::max(result[static_cast<std::size_t>(k)], 0.0);
  for (int k = 0; k < years_; ++k) {
    // distShareA is the percentage held back. A result of 200 with a share of 40 gives 120 here
    // and leaves 80 for row 387, while a loss of 50 gives 0 and goes there whole. With an empty
    // series nothing is distributed in the production years.
    distributed[static_cast<std::size_t>(k)] *=
        data_.distShareA.empty() ? 0.0 : (100.0 - series_at(data_.distShareA, k)) / 100.0;
  }
  put(21, 386, distributed, 0, 1);
  Row kept = zero();
  row_operate(result.data(), distributed.data(), kept.data(), all, '-');
  put(22, 387, kept, 4, 1);
  {
    RowNode heading = start_row_node(t_, 388, 0, 0);
    heading.style = 4;
    heading.status = 'h';
    const std::int32_t number = t_.top(23 - skipped_);
    heading.nextSibling = number + 1;
    write_row_node(static_cast<std::uint32_t>(number), heading);
  }
  const int equityTable = yearly_ ? 42 : 39;
  const Row capital = cumulative({path_row(equityTable, {326, 327}), path_row(equityTable, {326, 328})});
  put(24, 389, percent_of_years(result, capital), 0, 0);
  // Stored as plain amounts for now. Table 69 replaces them with percentages of the net worth,
  // which is not known until the balance sheet exists.
  put(25, 554, result, 0, 0);
  const Row invested = cumulative({path_row(yearly_ ? 62 : 59, {309})});
  // last holds result plus charges, so this yield is on all invested funds, whereas row 389
  // relates the result alone to the paid-in capital.
  put(26, 390, percent_of_years(last, invested), 0, 1);
  finish_time_table(t_);
}

}  // namespace

// The table number is fixed in the constructor, so the first argument goes unnamed. Both counters
// move on for the tables written afterwards.
void write_table_65(int, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  Table65(nodeCounter, rowCounter, slot).write();
}
