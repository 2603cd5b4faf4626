// Sales, working-capital days and taxes of an imported project.
#include <algorithm>
#include <cmath>
#include <memory>

#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

namespace {

// The sales of one row of a product, per production year (index y).
struct SalesRow {
  double quantity[productionYears + 1] = {};
  double netPrice[productionYears + 1] = {};
  // Net of deductions, unlike the gross price times quantity it is computed from.
  double revenue[productionYears + 1] = {};
  double deductionShare[productionYears + 1] = {};
  double escalation = 0.0;
};

// A product column owns six consecutive record numbers per row, of which the first three are read:
// quantity, price and deduction. Row 1, column 2 starts at 146 + 6 = 152. Value 0 of the price
// record is the escalation rate, so the years sit at indices 1 to 15.
SalesRow load_sales_row(const ImportContext& c, int row, int column) {
  const int group = (row == 0 ? 110 : 146) + 6 * (column - 1);
  const PredecessorRecord q = c.record(group);
  const PredecessorRecord p = c.record(group + 1);
  const PredecessorRecord x = c.record(group + 2);
  SalesRow s;
  s.escalation = p[0];
  for (int y = 1; y <= productionYears; ++y) {
    const auto i = static_cast<std::size_t>(y);
    s.quantity[y] = q[i];
    s.revenue[y] = q[i] * p[i] - x[i];
  }
  // Tiny revenues become exact zeros before the divisions below; otherwise rounding residue would
  // produce meaningless prices and shares, and is_empty_row could not compare with 0.0.
  flush_empty(s.revenue + 1, productionYears);
  for (int y = 1; y <= productionYears; ++y) {
    const auto i = static_cast<std::size_t>(y);
    s.netPrice[y] = s.quantity[y] != 0.0 ? s.revenue[y] / s.quantity[y] : 0.0;
    // The share is a percentage of the net revenue: 100 units at 5 less a deduction of 50 give a
    // revenue of 450, a net price of 4.5 and a share of about 11.1.
    s.deductionShare[y] = s.revenue[y] != 0.0 ? x[i] / s.revenue[y] * 100.0 : 0.0;
  }
  return s;
}

// Revenue alone decides, so a row with quantities but no net revenue counts as empty and stays
// unmarked.
bool is_empty_row(const SalesRow& s) {
  return std::all_of(s.revenue + 1, s.revenue + 1 + productionYears, [](double v) { return v == 0.0; });
}

void fill_sales_items(InputItem* first, const CellFlags& flags, const SalesRow (&rows)[2], int product,
                      const ImportContext& c) {
  const PredecessorRecord coverage = c.record(182);
  fill_marked_cells(first, flags, 2, 1, [&](InputItem* item, int r, int) {
    const SalesRow& s = rows[r];
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, product, c.slot);
    block->image.header.escalationRate = s.escalation;
    set_row_currency(block->image.header, r);
    // The row arrays count years from 1, the block's entries from 0.
    for (int y = 1; y <= productionYears && static_cast<std::size_t>(y) <= block->entries.size(); ++y) {
      SalesEntry& e = block->entries[static_cast<std::size_t>(y - 1)];
      e.quantity = s.quantity[y];
      e.unitPrice = s.netPrice[y];
      e.amount = s.revenue[y];
      e.revenuePercentA = s.deductionShare[y];
    }
    // Values 0 and 1 of record 182 belong to rows 0 and 1; import_working_capital takes values 2
    // and 3 of the same record.
    block->image.stockCoverage = static_cast<float>(coverage[static_cast<std::size_t>(r)]);
    item->data = std::move(block);
    item->dataState = itemComplete;
  });
}

// The values of production years 1..15 at v[0..14] of a record.
std::vector<double> yearly_values(const PredecessorRecord& record) {
  return std::vector<double>(record.begin(), record.begin() + productionYears);
}

// The record is changed in place, so a later yearly_values copies the flushed zeros.
bool yearly_empty(PredecessorRecord& record) { return flush_empty(record.data(), productionYears); }

// A count the tax block keeps in a byte.
std::uint8_t byte_count(double value) { return static_cast<std::uint8_t>(std::clamp(std::trunc(value), 0.0, 255.0)); }

}  // namespace

// Products are numbered from 1 without regard to their place in the file; productColumns gives the
// file's column for each. The column selects the records, while the product number selects the
// input item and initialises its block.
void import_sales(ImportContext& c) {
  for (int k = 1; k <= c.productCount; ++k) {
    const int column = c.productColumns[static_cast<std::size_t>(k)];
    CellFlags flags{};
    SalesRow rows[2] = {load_sales_row(c, 0, column), load_sales_row(c, 1, column)};
    for (int r = 0; r < 2; ++r) flags[static_cast<std::size_t>(r)][0] = is_empty_row(rows[r]) ? 0 : 1;
    InputItem* item = find_item(treeInput, kindSales, ItemKey{k}, c.slot);
    if (!item) continue;
    fill_sales_items(add_import_subitems(item, flags, 2, 1, 2, c.slot), flags, rows, k, c);
  }
}

void import_working_capital(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  const PredecessorRecord days = c.record(182);
  d.image.nwcDaysA = static_cast<float>(days[3]);
  d.image.nwcDaysB = static_cast<float>(days[2]);
}

// A nonzero parameters[0] selects the yearly rates of record 209; otherwise parameters[1] applies
// to every year, so a value of 25 fills the whole first line with 25. The block is built apart and
// handed to the item at the end.
void import_taxes(ImportContext& c) {
  const PredecessorRecord parameters = c.record(205);
  PredecessorRecord yearly = c.record(209);
  PredecessorRecord extra = c.record(208);
  const bool fromYearly = parameters[0] != 0.0;
  // Both records are flushed here, outside the condition below, because its short-circuit
  // evaluation could skip one of them.
  const bool extraEmpty = yearly_empty(extra);
  const bool yearlyEmpty = yearly_empty(yearly);
  // The item keeps its template data when the extra values are empty and the selected source of
  // rates is empty as well. Rates in the source not selected do not count.
  if (extraEmpty && ((!fromYearly && parameters[1] == 0.0) || (fromYearly && yearlyEmpty))) return;
  InputItem* item = slots[c.slot].data.itemRoot(6);
  if (!item) return;
  auto block = std::make_unique<TaxData>();
  init_tax_data(*block, c.slot);
  for (int line = 0; line < 10; ++line) init_year_values(*block, line, c.slot);
  // Only the first line carries values.
  for (int line = 1; line < 10; ++line) block->lineValues[static_cast<std::size_t>(line)].clear();
  TaxDataImage& r = block->image;
  r.header.currency = 0;
  r.header.currencyColumn = 0;
  r.flagA = byte_count(parameters[2]);
  r.flagC = byte_count(parameters[3]);
  r.taxPercent = parameters[6];
  r.valueD = parameters[5];
  std::vector<double>& rates = block->lineValues[0];
  // Positions 0 to 14 hold production years 1 to 15 in both the line and the record, so no index
  // shift is needed, unlike in load_sales_row.
  for (std::size_t y = 0; y < rates.size() && y < static_cast<std::size_t>(productionYears); ++y) {
    rates[y] = fromYearly ? yearly[y] : parameters[1];
  }
  block->yearValues = yearly_values(extra);
  item->data = std::move(block);
  item->dataState = itemComplete;
}

// One row with values is enough to replace the item's data; the other is then stored as zeros.
// With both empty, the item is left alone.
void import_tax_table(ImportContext& c) {
  PredecessorRecord first = c.record(206);
  PredecessorRecord second = c.record(207);
  const bool firstEmpty = yearly_empty(first);
  const bool secondEmpty = yearly_empty(second);
  if (firstEmpty && secondEmpty) return;
  InputItem* item = slots[c.slot].data.itemRoot(7);
  if (!item) return;
  auto block = std::make_unique<YearPairData>();
  init_allo_data(*block, c.slot);
  block->image.header.currency = 0;
  block->image.header.currencyColumn = 0;
  block->firstRow = yearly_values(first);
  block->secondRow = yearly_values(second);
  item->data = std::move(block);
  item->dataState = itemComplete;
}

}  // namespace predecessor_import
