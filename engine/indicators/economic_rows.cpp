/*
 * Turns amounts held by planning period into rows by accounting year and finishes those rows for
 * the economic tables. A row has n + 4 cells: 0 to n + 1 are yearly amounts, n + 2 is their sum
 * and n + 3 their present value. Amounts are first gathered through add_by_year, then converted,
 * and only then totalled and discounted. The functions work on the slot's shared data and recover
 * n from the row's size, so a row of another length would shift the meaning of its cells.
 */
#include "engine/indicators/economic_rows.h"

#include <algorithm>

#include "engine/indicators/discounting.h"
#include "engine/items/calc_array.h"
#include "engine/items/econ_user_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_conversion.h"
#include "engine/items/loan_item.h"
#include "engine/tables/flow_indicators.h"
#include "engine/tables/phase_tables.h"
#include "engine/tables/summary_table.h"
#include "engine/tables/time_table.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

double economic_cell(int array, long index, int slot) {
  const auto& arrays = slots[slot].data.economicArrays;
  if (array < 0 || array >= static_cast<int>(arrays.size())) return 0.0;
  const auto& a = arrays[static_cast<std::size_t>(array)];
  return index >= 0 && index < static_cast<long>(a.size()) ? a[static_cast<std::size_t>(index)] : 0.0;
}

std::vector<double> economic_row(int array, int count, int slot) {
  std::vector<double> row(static_cast<std::size_t>(std::max(count, 0)), 0.0);
  for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = economic_cell(array, i, slot);
  return row;
}

const EconomicSettings* economic_settings(int slot) { return slots[slot].data.economicSettings.get(); }

double economic_rate(int slot) {
  const EconomicSettings* settings = economic_settings(slot);
  return settings ? settings->economicRate : 0.0;
}

int economic_year_count(int slot) { return phase_table_width(slots[slot], 1); }

std::vector<PeriodEntry> accounting_year_list(int n, int slot) { return dating_table(perYear, n, slot); }

void add_by_year(std::vector<double>& row, int period, double amount, int slot) {
  const ProjectSlot& s = slots[slot];
  // Periods without an entry in the year map are dropped silently. Periods of the same year add up
  // in one cell. A row of 14 cells has n = 10 and accepts cells 0 to 11, which protects the sum
  // and present value in 12 and 13.
  if (period < 0 || period >= s.periodYearCount()) return;
  const int cell = s.periodYear[static_cast<std::size_t>(period)];
  const int n = static_cast<int>(row.size()) - 4;
  if (cell >= 0 && cell <= n + 1) row[static_cast<std::size_t>(cell)] += amount;
}

double economic_present_value(const std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  // The shorter of the two lists decides. Passing a finished row with a long enough date list
  // would discount its sum and present value as if they were yearly amounts.
  const int count = std::min(static_cast<int>(years.size()), static_cast<int>(row.size()));
  if (count <= 0) return 0.0;
  return present_value(calculation_discount_date(slots[slot].data), economic_rate(slot),
                       static_cast<std::int16_t>(count), years.data(), row.data(), nullptr);
}

void total_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  const int n = static_cast<int>(row.size()) - 4;
  if (n < 0) return;
  double sum = 0.0;
  // Reads only the yearly cells and overwrites the last two, so it can be repeated after a change
  // to the row.
  for (int i = 0; i <= n + 1; ++i) sum += row[static_cast<std::size_t>(i)];
  row[static_cast<std::size_t>(n) + 2] = sum;
  // Passes a copy of the first n + 2 cells, so that the sum just stored is not discounted with
  // them.
  row[static_cast<std::size_t>(n) + 3] =
      economic_present_value(std::vector<double>(row.begin(), row.begin() + n + 2), years, slot);
}

void finish_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  const int n = static_cast<int>(row.size()) - 4;
  if (n < 0) return;
  // The conversion comes first so that both totals are in the reporting currency. It works in
  // place: finishing a row twice would convert it twice.
  rescale_to_report_currency(row.data(), n + 2, slot);
  total_economic_row(row, years, slot);
}

bool economic_tax_rate(int which, double* rate, int slot) {
  const InputItem* item = slots[slot].data.itemRoot(rootIncomeTax);
  const auto* block = item ? dynamic_cast<const TaxData*>(item->data.get()) : nullptr;
  // On failure *rate keeps its former value, so the caller must test the result before using it.
  if (block == nullptr) return false;
  *rate = which == 0 ? block->image.taxPercent : block->image.valueD;
  return true;
}

void add_to_economic_array(int array, int cell, double amount, int slot) {
  auto& arrays = slots[slot].data.economicArrays;
  if (array < 0 || array >= static_cast<int>(arrays.size())) return;
  auto& a = arrays[static_cast<std::size_t>(array)];
  if (cell >= 0 && cell < static_cast<int>(a.size())) a[static_cast<std::size_t>(cell)] += amount;
}

void sum_loan_charges_by_year(std::vector<double>& row, int column, int slot) {
  // Earlier contents are lost here, unlike in add_user_items_by_year, which adds to what the row
  // holds.
  std::fill(row.begin(), row.end(), 0.0);
  const ProjectData& data = slots[slot].data;
  const CalcDims dims = loan_dims(slot);
  for (int type : {rootLoansA, rootLoansB}) {
    const InputItem* root = data.itemRoot(type);
    if (root == nullptr || root->calcArray.empty()) continue;
    for (int i = 0; i <= data.periodCount() + 1; ++i) {
      double sum = 0.0;
      // Relies on the enum values between the two bounds being consecutive; a quantity inserted
      // between them would join the sum.
      for (int q = loanCapitalisedInterest; q <= loanGuaranteeFee; ++q) sum += calc_cell(root, dims, i, q, column);
      add_by_year(row, i, sum, slot);
    }
  }
}

namespace {

void add_linked_construction_charges(const InputItem* item, std::vector<double>& row, int column, int slot) {
  // Walks down to the leaves. An item with children contributes nothing itself, so amounts in its
  // own array are not added on top of those of its children.
  for (const InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    add_linked_construction_charges(child, row, column, slot);
  }
  if (item->firstChild != nullptr || item->calcArray.empty() || !loan_in_economic_analysis(*item)) return;
  const ProjectData& data = slots[slot].data;
  const CalcDims dims = loan_dims(slot);
  const int cp = data.constructionPeriods();
  for (int i = 0; i <= data.periodCount() + 1; ++i) {
    // As row 308 takes them: the capitalised interest of every period, the
    // interest and fees paid in the construction phase.
    double sum = calc_cell(item, dims, i, loanCapitalisedInterest, column);
    // With 2 construction periods, capitalised interest of 10, interest of 40 and fees of 5 add 55
    // in period 2 but only 10 in period 3.
    if (i <= cp) {
      for (int q = loanInterestCharged; q <= loanGuaranteeFee; ++q) sum += calc_cell(item, dims, i, q, column);
    }
    add_by_year(row, i, sum, slot);
  }
}

}  // namespace

void sum_linked_loan_construction_charges_by_year(std::vector<double>& row, int column, int slot) {
  std::fill(row.begin(), row.end(), 0.0);
  const ProjectData& data = slots[slot].data;
  // From the root itself: a loan typed on the root's own line (a root
  // without sub-items) is a loan as much as one below it.
  for (int type : {rootLoansA, rootLoansB}) {
    if (const InputItem* root = data.itemRoot(type)) add_linked_construction_charges(root, row, column, slot);
  }
}

void add_user_items_by_year(std::vector<double>& row, std::initializer_list<int> rootTypes, int column, int slot) {
  const ProjectData& data = slots[slot].data;
  const CalcDims dims = econ_user_dims(slot);
  for (int type : rootTypes) {
    const InputItem* root = data.itemRoot(type);
    if (root == nullptr || root->calcArray.empty()) continue;
    // These arrays have no row for period 0: with 5 periods, rows 0 to 4 go to periods 1 to 5, and
    // periods 0 and 6 receive nothing.
    for (int i = 0; i < data.periodCount(); ++i) add_by_year(row, i + 1, calc_cell(root, dims, i, 0, column), slot);
  }
}

SummaryTable begin_economic_year_table(int table, std::int32_t titleKey, int rowCount, int n, std::int32_t* nodeCounter,
                                       std::int32_t* rowCounter, int slot) {
  // s is 1 when an extra column for cell 0 is shown, which moves the years one column to the
  // right. For n = 10 the years take columns 3 to 12 without it and 4 to 13 with it, and cell n +
  // 1 follows in column 13 or 14.
  const int s = slots[slot].data.image.stbEnabled == 1 ? 1 : 0;
  SummaryTable t = begin_summary_table(table, titleKey, rowCount, n + s + 3, n + 4, valuesPerYear, 298, 1, 4,
                                       nodeCounter, rowCounter);
  ColumnGroup* g = t.record.columnGroups;
  set_column_group(g[0], s + 3, n + s + 2, 298, 1, 4);
  // Column 1 shows the present value from cell n + 3 and column 2 the sum from cell n + 2, the
  // reverse of their order in the row.
  set_column_group(g[1], 1, 1, 504, n + 3, 0);
  set_column_group(g[2], 2, 2, 505, n + 2, 0);
  set_column_group(g[3], n + s + 3, n + s + 3, 324, n + 1, 1);
  set_column_group(g[4], s ? 3 : 0, s ? 3 : 0, 555, 0, 0);
  return t;
}

// n must stay declared before years, because the date list is built from it during initialisation.
EconomicYears::EconomicYears(int s) : slot(s), n(economic_year_count(s)), years(accounting_year_list(n, s)) {}

std::vector<double> EconomicYears::zero() const { return std::vector<double>(static_cast<std::size_t>(n) + 4, 0.0); }

std::vector<double> EconomicYears::array(int k) const {
  // Only the yearly cells are read; the resize then adds two zero cells for the totals, whatever
  // the array holds further on.
  std::vector<double> row = economic_row(k, n + 2, slot);
  row.resize(static_cast<std::size_t>(n) + 4, 0.0);
  return row;
}

// Works on its own copy, so the caller's row stays unconverted and can still be used in further
// sums.
std::vector<double> EconomicYears::finished(std::vector<double> row) const {
  finish_economic_row(row, years, slot);
  return row;
}
