/*
 * Fills a table in which each row is ten cells: four amounts and six ratios taken from them. The
 * amounts come from economic arrays, a fetched investment row and the entered settings, and rows
 * are added on the amounts alone. compute_ratios must therefore run again after sum_of, because
 * the ratios of a sum are not the sum of the ratios.
 */
#include "engine/indicators/employment_table.h"

#include <array>

#include "engine/indicators/economic_rows.h"
#include "engine/tables/summary_table.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/work_files.h"

namespace {

using Row = std::array<double, 10>;

double quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// Cells 4 to 9 from the amounts in cells 0 to 3 and the three divisors.
void compute_ratios(Row& r, double d7, double d8, double d9) {
  const double j = r[3];
  // Cells 4 to 6 divide by cell 3, while cells 7 to 9 divide cell 3 itself: amounts 20, 30, 50 and
  // 200 with a first divisor of 40 give 0.1, 0.15, 0.25 and then 5.
  for (int k = 0; k < 3; ++k) r[static_cast<std::size_t>(4 + k)] = quotient(r[static_cast<std::size_t>(k)], j);
  r[7] = quotient(j, d7);
  r[8] = quotient(j, d8);
  r[9] = quotient(j, d9);
}

Row amounts(double a0, double a1, double j) { return Row{a0, a1, a0 + a1, j, 0, 0, 0, 0, 0, 0}; }

Row sum_of(const Row& a, const Row& b) {
  Row r{};
  for (int k = 0; k < 4; ++k)
    r[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k)];
  return r;
}

}  // namespace

void write_table_74(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const ProjectSlot& s = slots[slot];
  // The reference year as an accounting year; an index that leaves the
  // arrays reads 0.
  const long y = static_cast<long>(first_production_year(slot)) + s.data.horizon().referenceYearIndex;
  auto a = [&](int k) { return economic_cell(k, y, slot); };

  SummaryTable t = begin_summary_table(table, 537, 3, 10, 10, valuesFixedColumns, 543, 0, 6, nodeCounter, rowCounter);
  set_column_group(t.record.columnGroups[0], 1, 3, 543, 0, 6);
  set_column_group(t.record.columnGroups[1], 4, 4, 544, 3, 6);
  set_column_group(t.record.columnGroups[2], 5, 7, 545, 4, 6);
  set_column_group(t.record.columnGroups[3], 8, 10, 546, 7, 6);

  Cells investment;
  fetch_path(59, {309}, &investment);
  const int w = static_cast<int>(investment.size());
  const double total = cell_at(investment, w - 2) + cell_at(investment, w - 1);

  // The second amount is what array 18 holds beyond array 19, so the third cell comes back to
  // array 18: 50 and 20 give 20, 30 and 50.
  Row own = amounts(a(19), a(18) - a(19), total);
  compute_ratios(own, a(15), a(14) - a(15), a(14));
  put_row(t, 538, Cells(own.begin(), own.end()), 0, 1);

  const EconomicSettings* settings = economic_settings(slot);
  Row e{};
  if (settings) {
    for (int k = 0; k < 10; ++k) e[static_cast<std::size_t>(k)] = settings->employmentAmounts[k];
  }
  // A group takes five entered values: two amounts, two divisors, then the amount for cell 3.
  // Without settings they are zero and the rows are still written.
  Row first = amounts(e[0], e[1], e[4]);
  compute_ratios(first, e[2], e[3], e[2] + e[3]);
  Row second = amounts(e[5], e[6], e[9]);
  compute_ratios(second, e[7], e[8], e[7] + e[8]);
  RowNode entered = summary_node(t, 539, 0, 1, 2);
  put_child_row(t, entered, 0, 540, first.data());
  put_child_row(t, entered, 1, 541, second.data());
  Row group = sum_of(first, second);
  compute_ratios(group, e[2] + e[7], e[3] + e[8], e[2] + e[3] + e[7] + e[8]);
  put_row(t, entered, group.data());

  Row all = sum_of(own, group);
  // Without the settings the divisors of the summed rows are not taken.
  if (settings) {
    compute_ratios(all, a(15) + e[2] + e[7], a(14) - a(15) + e[3] + e[8], a(14) + e[2] + e[3] + e[7] + e[8]);
  } else {
    // Zero divisors turn cells 7 to 9 into 0, while cells 4 to 6 are still computed.
    compute_ratios(all, 0.0, 0.0, 0.0);
  }
  put_row(t, 542, Cells(all.begin(), all.end()), 0, 1);
  finish_summary_table(t);
}
