/*
 * Works out break-even figures from sales and cost rows that other tables have stored before,
 * either for the whole project or for one product. Both routines fetch the rows, bring the costs
 * into the cell layout of the sales, combine them cell by cell and put the results in display
 * order. The number of put calls has to match the row count given when the table is begun, 15 or
 * 14.
 */
#include "engine/tables/tables_70_71.h"

#include "engine/tables/summary_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"

namespace {

constexpr std::int32_t breakEvenTitle = 459;

struct BreakEvenFrame {
  int o = 0;
  int width = 4;
  std::int16_t fileType = valuesPerProductionPeriod;
  int unit = 5;
};

BreakEvenFrame frame_of(int yearly, int slot) {
  BreakEvenFrame f;
  f.o = production_span_width(yearly, slot);
  f.width = f.o + 4;
  f.fileType = yearly != 0 ? valuesPerProductionYear : valuesPerProductionPeriod;
  f.unit = yearly != 0 ? 6 : 5;
  return f;
}

// A cost row (production period j in cell j) in the cell layout of the
// production tables.
Cells cost_row(int table, std::initializer_list<std::int32_t> keys, const BreakEvenFrame& f) {
  Cells source;
  fetch_path(table, keys, &source);
  return shifted_left(source, f.width, f.o + 2);
}

}  // namespace

void write_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot) {
  const ProjectData& data = slots[slot].data;
  const BreakEvenFrame f = frame_of(yearly, slot);
  SummaryTable t =
      begin_summary_table(table, breakEvenTitle, 15, f.o, f.width, f.fileType, 305, 0, f.unit, nodeCounter, rowCounter);
  // With a single product the sales come from that product's own table: 101 and 104 are the
  // numbers that write_product_tables_70_71 works out for product 1 of 1, 100 + 1 and 100 + 3 + 1.
  const int salesTable = data.productCount() > 1 ? (yearly ? 36 : 33) : (yearly ? 104 : 101);
  const int variableTable = yearly ? 31 : 26;
  const int fixedTable = yearly ? 32 : 27;

  Cells s;
  RowNode salesNode{};
  const bool salesFound = fetch_path(salesTable, {345}, &s, &salesNode);
  s.resize(static_cast<std::size_t>(f.width), 0.0);
  const Cells v = cost_row(variableTable, {353}, f);
  const Cells fixed = cost_row(fixedTable, {353}, f);
  const Cells k = cost_row(fixedTable, {351, 308}, f);
  const Cells c = combine(s, v, '-');
  const Cells lessCharges = combine(fixed, k, '-');

  put_shared_row(t, 345, salesFound ? &salesNode : nullptr);
  put_row(t, 461, v, 0, 1);
  put_row(t, 373, c);
  put_row(t, 535, combine(c, s, '%'), 0, 1);
  put_empty_row(t, 460, 'h');
  put_row(t, 462, lessCharges);
  put_row(t, 351, k);
  // Sales 1000, variable costs 600 and fixed costs 300 leave a contribution of 400 and give 1000 *
  // 300 / 400 = 750. The second block repeats this without the charges k: for k = 100 it gives
  // 1000 * 200 / 400 = 500.
  const Cells breakEven = combine(combine(s, fixed, '*'), c, '/');
  put_row(t, 463, breakEven);
  put_row(t, 464, combine(breakEven, s, '%'));
  put_row(t, 465, combine(c, fixed, '/'), 0, 1);
  put_empty_row(t, 466, 'h');
  put_row(t, 462, lessCharges);
  const Cells cashBreakEven = combine(combine(s, lessCharges, '*'), c, '/');
  put_row(t, 463, cashBreakEven);
  put_row(t, 464, combine(cashBreakEven, s, '%'));
  put_row(t, 465, combine(c, lessCharges, '/'), 0, 1);
  finish_summary_table(t);
}

void write_product_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int product,
                                int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.productCount();
  const int b = s.tableMarkB;
  const BreakEvenFrame f = frame_of(yearly, slot);
  SummaryTable t =
      begin_summary_table(table, breakEvenTitle, 14, f.o, f.width, f.fileType, 305, 0, f.unit, nodeCounter, rowCounter);
  // Products count from 1. For product 2 of 3 the tables are 102, b + 10 and b + 13 per period,
  // and 111, b + 25 and b + 28 per year.
  const int productTable = yearly ? 100 + 3 * n + product : 100 + product;
  const int variableTable = b + (yearly ? 8 : 3) * n + product - 1;
  const int fixedTable = b + (yearly ? 9 : 4) * n + product - 1;

  Cells sales, quantity;
  RowNode salesNode{}, quantityNode{};
  const bool salesFound = fetch_path(productTable, {345}, &sales, &salesNode);
  const bool quantityFound = fetch_path(productTable, {337}, &quantity, &quantityNode);
  sales.resize(static_cast<std::size_t>(f.width), 0.0);
  quantity.resize(static_cast<std::size_t>(f.width), 0.0);
  const Cells price = combine(sales, quantity, '/');
  const Cells v = cost_row(variableTable, {353}, f);
  const Cells fixed = cost_row(fixedTable, {353}, f);
  const Cells c = combine(sales, v, '-');
  const Cells breakEven = combine(combine(fixed, sales, '*'), c, '/');
  const Cells total = combine(v, fixed, '+');

  put_shared_row(t, 345, salesFound ? &salesNode : nullptr);
  put_shared_row(t, 467, quantityFound ? &quantityNode : nullptr);
  put_row(t, 536, price);
  put_row(t, 461, v);
  put_row(t, 462, fixed, 0, 1);
  // Break-even quantity: sales of 1000 for 50 units make a price of 20, so break-even sales of 750
  // mean 37.5 units.
  put_row(t, 468, combine(breakEven, price, '/'));
  put_row(t, 463, breakEven);
  put_row(t, 464, combine(breakEven, sales, '%'), 0, 1);
  // Here the quantity is held and the price gives way: total costs of 900 over 50 units need a
  // price of 18. Keys 463 and 464 therefore appear a second time, now with the total costs as the
  // sales required.
  put_row(t, 469, combine(total, quantity, '/'));
  put_row(t, 463, total);
  put_row(t, 464, combine(total, sales, '%'));
  put_row(t, 373, c);
  put_row(t, 535, combine(c, sales, '%'));
  put_row(t, 465, combine(c, fixed, '/'), 0, 1);
  finish_summary_table(t);
}
