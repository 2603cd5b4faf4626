/*
 * Derives ratios purely from rows that other tables have stored, so those tables have to be
 * written first. Both routines choose yearly or per-period source tables by the yearlyTables
 * setting, fetch the rows, combine them cell by cell and put one row per ratio. The first keeps
 * the cells of the whole horizon, while the second starts at the first production year and has to
 * move horizon rows into that layout.
 */
#include "engine/tables/tables_86_87.h"

#include "engine/tables/summary_table.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"

namespace {

Cells sum(const Cells& a, const Cells& b) { return combine(a, b, '+'); }

std::int32_t put_shared(SummaryTable& t, int table, std::int32_t key) {
  RowNode source{};
  const bool found = fetch_path(table, {key}, nullptr, &source);
  return put_shared_row(t, key, found ? &source : nullptr);
}

// Cells y0 + i of a source row into cells i = 0 .. n (zeros past its end).
Cells from_year(const Cells& source, int y0, int n, int width) {
  Cells row(static_cast<std::size_t>(width), 0.0);
  for (int i = 0; i <= n && i < width; ++i) row[static_cast<std::size_t>(i)] = cell_at(source, y0 + i);
  return row;
}

}  // namespace

void write_table_86(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const bool yearly = slots[slot].data.horizon().yearlyTables != 0;
  const int n = time_table_width(yearly ? perYear : perPeriod, slot);
  const int width = n + 4;
  SummaryTable t = begin_summary_table(table, 470, 5, n, width, yearly ? valuesPerYear : valuesPerPeriod, 298, 1, 4,
                                       nodeCounter, rowCounter);
  const int loans = yearly ? 14 : 11;
  const int cashFlow = yearly ? 54 : 51;
  const int capital = yearly ? 48 : 45;

  const Cells debtService = sum(sum(fetch_cells(loans, {331, 313}, width), fetch_cells(loans, {331, 316}, width)),
                                fetch_cells(loans, {331, 317}, width));
  // The debt service is added back to the net cash before the two are compared: net cash 50 and
  // debt service 100 give 150, and row 473 then divides 150 by 100, which is 1.5.
  const Cells flow = sum(fetch_cells(cashFlow, {407}, width), debtService);
  const Cells balance = fetch_cells(loans, {331, 314}, width);

  put_shared(t, 69, 436);
  put_shared(t, 69, 437);
  put_row(t, 471, combine(flow, balance, '<'));
  put_row(t, 472, combine(fetch_cells(capital, {367}, width), fetch_cells(capital, {330}, width), '/'));
  put_row(t, 473, combine(flow, debtService, '/'), 0, 1);
  finish_summary_table(t);
}

void write_table_87(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const bool yearly = slots[slot].data.horizon().yearlyTables != 0;
  const int n = production_span_width(yearly, slot);
  const int width = n + 4;
  const int y0 = first_production_year(slot);
  SummaryTable t =
      begin_summary_table(table, 474, 4, n, width, yearly ? valuesPerProductionYear : valuesPerProductionPeriod, 305, 0,
                          6, nodeCounter, rowCounter);
  const int summary = yearly ? 62 : 59;
  const int capital = yearly ? 48 : 45;
  const int indicators = yearly ? 58 : 57;
  // Sales are used cell for cell as table 65 holds them; the rows from the capital and indicator
  // tables count from the start of the horizon and go through from_year first.
  const Cells sales = fetch_cells(65, {345}, width);

  // The investment cumulated up to each production year.
  Cells cumulative(static_cast<std::size_t>(width), 0.0);
  Cells investment;
  if (fetch_path(summary, {309}, &investment)) {
    // Cell 0 takes everything up to and including source cell y0. With y0 = 2 and investments of
    // 100, 50, 30, 20 and 10 from cell 0 on, the cumulated cells are 180, 200 and 210.
    for (int i = 0; i <= y0; ++i) cumulative[0] += cell_at(investment, i);
    for (int i = 1; i <= n; ++i) {
      cumulative[static_cast<std::size_t>(i)] =
          cumulative[static_cast<std::size_t>(i) - 1] + cell_at(investment, y0 + i);
    }
    put_row(t, 475, combine(sales, cumulative, '/'));
  } else {
    // A row is put in either case, so the table keeps the four rows it was begun with. The
    // cumulated investment stays zero and enters row 476 that way.
    put_empty_row(t, 475, 'z');
  }

  const Cells group = sum(fetch_cells(65, {371, 393}, width), fetch_cells(65, {391, 393}, width));
  put_row(t, 476, combine(cumulative, group, '/'));

  Cells source;
  if (fetch_path(capital, {363}, &source)) {
    put_row(t, 477, combine(from_year(source, y0, n, width), sales, '/'));
  } else {
    put_empty_row(t, 477, 'z');
  }
  if (fetch_path(indicators, {438}, &source)) {
    put_row(t, 551, combine(from_year(source, y0, n, width), sales, '/'), 0, 1);
  } else {
    put_empty_row(t, 551, 'z', 0, 1);
  }
  finish_summary_table(t);
}
