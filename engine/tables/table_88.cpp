/*
 * Sets a product's sales against four cost subtotals as amount, margin, margin percentage and
 * sales-to-cost ratio, and keeps the reference cell of each row as a summary figure. The closing
 * table reads these figures back, so the product tables have to be written first. Figure 16 holds
 * the sales; subtotal c owns figures 4c to 4c + 3.
 */
#include "engine/tables/table_88.h"

#include "engine/tables/product_figures.h"
#include "engine/tables/summary_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"

namespace {

constexpr std::int32_t title = 562;
constexpr int figures = 17;
constexpr int salesFigure = 16;
constexpr std::int32_t subtotals[4] = {348, 349, 352, 353};

double quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

void write_product_tables_88(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.productCount();
  const int o = production_span_width(yearly, slot);
  const int width = o + 4;
  SummaryTable t =
      begin_summary_table(table, title, figures, o, width, yearly ? valuesPerProductionYear : valuesPerProductionPeriod,
                          305, 1, yearly ? 6 : 5, nodeCounter, rowCounter);
  // Yearly tables are numbered after the periodic ones: with n = 4, product 2 reads table 102 by
  // period and 114 by year. The cost tables count from tableMarkB with product 1 at offset 0,
  // hence the - 1.
  const int productTable = yearly ? 100 + 3 * n + product : 100 + product;
  const int costTable = s.tableMarkB + (yearly ? 5 * n : 0) + product - 1;
  const bool gather = collects_product_figures(yearly, slot);
  // A negative cell means there is no reference cell; the figures are then stored as 0.0.
  const int h = reference_cell(1, o, slot);
  auto figure = [&](int k, const Cells& row, bool summed) {
    if (gather) set_product_figure(product, k, figures, h >= 0 ? cell_at(row, h) : 0.0, summed);
  };

  // The sales row in the cost tables' layout (period j in cell j).
  Cells source;
  fetch_path(productTable, {345}, &source);
  // Cell 0 stays zero and source cell i moves to i + 1, so that sales and costs can be combined
  // cell by cell below.
  Cells sales(static_cast<std::size_t>(width), 0.0);
  for (int i = 0; i + 1 < width; ++i) sales[static_cast<std::size_t>(i) + 1] = cell_at(source, i);
  figure(salesFigure, sales, true);
  put_row(t, 345, sales, 4, 1);

  for (int c = 0; c < 4; ++c) {
    const int k = 4 * c;
    Cells cost;
    RowNode node{};
    const bool found = fetch_path(costTable, {subtotals[c]}, &cost, &node);
    // A subtotal that is not found counts as a row of zeros, which makes the margin equal to the
    // sales.
    cost.resize(static_cast<std::size_t>(width), 0.0);
    put_shared_row(t, subtotals[c], found ? &node : nullptr, 4, 0);
    figure(k, cost, true);
    const Cells margin = combine(sales, cost, '-');
    figure(k + 1, margin, true);
    put_row(t, 478, margin);
    const Cells share = combine(margin, sales, '%');
    figure(k + 2, share, false);
    put_row(t, 374, share);
    const Cells ratio = combine(sales, cost, '/');
    figure(k + 3, ratio, false);
    put_row(t, 479, ratio, 0, 1);
  }
  finish_summary_table(t);
}

void write_table_88(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const int n = slots[slot].data.productCount();
  const double sales = product_figure(0, salesFigure, figures);
  // Percentages and ratios cannot be added over products, so column 0 derives them from its
  // amounts: sales 200, cost 150 and margin 50 give 1.33 and 25 percent. A zero divisor gives 0.
  for (int k = 0; k < 16; k += 4) {
    product_figure(0, k + 3, figures) = quotient(sales, product_figure(0, k, figures));
    product_figure(0, k + 2, figures) = sales != 0.0 ? product_figure(0, k + 1, figures) / sales * 100.0 : 0.0;
  }
  SummaryTable t =
      begin_summary_table(table, title, figures, n + 1, n + 1, valuesPerProduct, 305, 0, 5, nodeCounter, rowCounter);
  auto row_of = [&](int k) {
    Cells row(static_cast<std::size_t>(n) + 1, 0.0);
    for (int j = 0; j <= n; ++j) row[static_cast<std::size_t>(j)] = product_figure(j, k, figures);
    return row;
  };
  put_row(t, 345, row_of(salesFigure), 4, 1);
  for (int c = 0; c < 4; ++c) {
    const int k = 4 * c;
    put_row(t, subtotals[c], row_of(k), 4, 0);
    put_row(t, 478, row_of(k + 1));
    put_row(t, 374, row_of(k + 2));
    put_row(t, 479, row_of(k + 3), 0, 1);
  }
  finish_summary_table(t);
}
