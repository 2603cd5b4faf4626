/*
 * Compares what the project pays out to its equity holders with what they pay in, using rows that
 * table 51 or 54 has stored before. Three of those rows are summed into an inflow row, the equity
 * paid in forms a second row, and their difference is evaluated once for present values, rates of
 * return and paybacks. The rows take consecutive numbers from a block reserved at the start and
 * are chained through nextSibling, so the writing steps and the reserved count must agree. The
 * part from the net flow on takes both rows and its settings as arguments, so other tables can use
 * it.
 */
#include "engine/tables/tables_67_68.h"

#include <algorithm>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/table_69.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

enum EquityRowKey : std::int32_t {
  keyInflows = 396,
  keyNetCash = 407,
  keyDistribution = 386,
  keyEquityOut = 415,
  keyOutflows = 397,
  keyPaidIn = 448,
  keyNetFlow = 449,
  keyCumulative = 450,
  keyPresent = 440,
  keyPresentCumulative = 442,
  keyRate = 441,
  keyModifiedRate = 443,
  keyYearsValue = 451,
  keyPayback = 445,
  keyDiscountedPayback = 446,
  keyRatio = 444,
  keyDiscountDate = 584,
};
constexpr std::int32_t equityTitle = 447;
// Six rows up to the equity paid in and twelve from the net flow to the discount date. A row added
// without raising this count would take a node number that the next reservation hands out again.
constexpr int equityRowCount = 18;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The row is taken by value because storing it turns cells near zero into exact zeros, while the
// caller goes on calculating with its own. A shorter row is padded first, since write_row stores
// t.width cells.
void write_plain(TimeTable& t, std::int32_t number, std::int32_t key, int style, int ruleLines, std::vector<double> row,
                 std::int32_t next) {
  RowNode node = start_row_node(t, key, 0, 0);
  node.style = static_cast<std::uint8_t>(style);
  node.blockEnd = static_cast<std::int16_t>(ruleLines);
  row.resize(at(t.width), 0.0);
  write_row(t, number, node, row.data(), next);
}

// A top-level row of table 51 (54) shared by status and value row; its
// values (zeros unless 'd') are added to `inflow` over cells 0 .. n + 1.
void share_cash_row(TimeTable& t, std::int32_t number, std::int32_t key, int ruleLines, std::vector<double>& inflow) {
  const int source = t.span == perYear ? 54 : 51;
  RowNode node = start_row_node(t, key, 0, 0);
  node.blockEnd = static_cast<std::int16_t>(ruleLines);
  RowNode found{};
  std::uint32_t foundNumber = 0;
  TableRecord record{};
  if (read_table_record(static_cast<std::uint32_t>(source), &record) &&
      find_table_row(source, &found, &foundNumber, key)) {
    node.status = found.status;
    // The node refers to the source table's value row instead of storing a copy, so a later
    // overwrite of that value row shows in both tables. Without a source row the node is still
    // written, which keeps the sibling chain whole.
    node.valueRow = found.valueRow;
    std::vector<double> values;
    read_node_values(record, static_cast<std::int32_t>(foundNumber), &found, &values);
    if (found.status == 'd') {
      for (int i = 0; i <= t.n + 1 && at(i) < values.size(); ++i) inflow[at(i)] += values[at(i)];
    }
  }
  node.nextSibling = number + 1;
  write_row_node(static_cast<std::uint32_t>(number), node);
}

}  // namespace

PeriodMap time_table_map(int span, int slot) {
  const ProjectSlot& s = slots[slot];
  if (span == perYear) return s.periodYear;
  if (!s.periodColumn.empty()) return s.periodColumn;
  PeriodMap own(at(s.data.periodCount() + 2));
  for (std::size_t i = 0; i < own.size(); ++i) own[i] = static_cast<std::int16_t>(i);
  return own;
}

// v must hold n + 4 cells; they are cleared first, so without an equity root the row is all zeros.
// Periods mapped to the same cell add up, and the period after the horizon is not read.
void fill_equity_root_in_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  std::fill(v, v + n + 4, 0.0);
  const InputItem* root = slots[slot].data.itemRoot(rootEquity);
  if (root == nullptr || root->calcArray.empty()) return;
  const CalcDims dims = financing_dims(slot);
  const std::vector<int> cells = time_cell_map(map, n, slot);
  for (int i = 0; i <= slots[slot].data.periodCount() && at(i) < cells.size(); ++i) {
    const int c = cells[at(i)];
    if (c < 0) continue;
    v[c] += calc_cell(root, dims, i, financingPaidIn, column) + calc_cell(root, dims, i, financingReturnPaidIn, column);
  }
}

// Uses twelve node numbers from `first` on, which the caller must have reserved. Both rows need at
// least n + 2 cells; inflow 100 against 130 paid in gives a net flow of -30.
void write_equity_return_rows(TimeTable& t, std::int32_t first, const std::vector<double>& inflow,
                              const std::vector<double>& paidIn, const EquityReturnSetting& setting, int slot) {
  const int n = t.n;
  std::vector<double> flow = t.zero_row();
  for (int i = 0; i <= n + 1; ++i) flow[at(i)] = inflow[at(i)] - paidIn[at(i)];
  const std::vector<PeriodEntry> dates = dating_table(t.span, n, slot);
  const FlowIndicators f = evaluate_flow(flow, setting.rates, dates, n, t.span, slot);
  std::int32_t number = first;
  write_plain(t, number, keyNetFlow, 4, 0, flow, number + 1);
  ++number;
  write_plain(t, number, keyCumulative, 4, 1, f.cumulative, number + 1);
  ++number;
  write_plain(t, number, keyPresent, 0, 0, f.present, number + 1);
  ++number;
  write_plain(t, number, keyPresentCumulative, 0, 1, f.presentCumulative, number + 1);
  ++number;

  auto& warnings = slots[slot].calcWarnings;
  auto warn = [&](int which) {
    if (which > 0 && which < static_cast<int>(warnings.size())) warnings[at(which)] = 1;
  };
  if (f.npv < 0.0) warn(setting.warnings[0]);
  if (f.irr == noRateOfReturn) warn(setting.warnings[1]);
  if (f.mirr == noRateOfReturn) warn(setting.warnings[2]);

  const double rate = setting.rates.discount;
  // A setting of 15 years in a horizon of 10 is cut to 10.
  const int years = std::clamp(setting.years, 0, static_cast<int>(slots[slot].data.yearCount()));
  // Writes at the current number and steps on, so the order of the calls below is the order of the
  // rows.
  auto indicator = [&](std::int32_t key, char status, int columns, std::vector<double> cells, int ruleLines = 0) {
    write_indicator_row(t, number, key, 4, ruleLines, status, columns, std::move(cells), number + 1);
    ++number;
  };
  indicator(keyPresent, 'n', 2, {rate, f.npv});
  indicator(keyRate, 'i', 1, {f.irr});
  indicator(keyModifiedRate, 'i', 1, {f.mirr});
  indicator(keyYearsValue, 'x', 3,
            {rate, present_value_over_years(f.presentCumulative, years, t.span, n, slot), static_cast<double>(years)});
  indicator(keyPayback, 't', 3, {0.0, f.plain.years, f.plain.period});
  indicator(keyDiscountedPayback, 't', 3, {rate, f.discounted.years, f.discounted.period});
  // Discounted with the same rate and dates as the flow, so that the two can be compared: 30 over
  // 120 gives 0.25. With a present value of zero the ratio is set to 0 instead of dividing.
  const double invested = present_value_sum(paidIn, rate, dates, n, slot);
  indicator(keyRatio, 'r', 1, {invested != 0.0 ? f.npv / invested : 0.0}, 1);
  write_indicator_row(t, number, keyDiscountDate, 0, 1, 'y', 1, discount_date_row(t.width, slot), 0);
}

void write_tables_67_68(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot) {
  const int span = yearly != 0 ? perYear : perPeriod;
  TimeTable t =
      begin_time_table(table, equityTitle, equityRowCount, span, columnTotal, true, nodeCounter, rowCounter, slot);
  const ProjectData& d = slots[slot].data;
  std::vector<double> inflow = t.zero_row();

  RowNode head = start_row_node(t, keyInflows, 0, 0);
  head.style = 4;
  head.blockEnd = 1;
  // Written without values at first, because the total is complete only after the three rows below
  // it; store_heading_total reads this node back, so it has to exist by then.
  write_heading_row(t.top(0), head, t.top(1));
  {
    const int source = span == perYear ? 54 : 51;
    const std::int32_t keys[1] = {keyNetCash};
    const std::int16_t subKeys[1] = {3};
    RowNode node{};
    std::vector<double> row;
    std::int16_t width = 0;
    if (fetch_table_row(source, keys, subKeys, 0, &node, &row, &width)) {
      for (int i = 0; i < t.width && at(i) < row.size(); ++i) inflow[at(i)] = row[at(i)];
    }
    write_plain(t, t.top(1), keyNetCash, 0, 0, inflow, t.top(2));
  }
  share_cash_row(t, t.top(2), keyDistribution, 0, inflow);
  share_cash_row(t, t.top(3), keyEquityOut, 1, inflow);
  store_heading_total(t, t.top(0), inflow.data());

  std::vector<double> paidIn = t.zero_row();
  fill_equity_root_in_row(paidIn.data(), time_table_map(span, slot), t.n, span, columnTotal, slot);
  paidIn[0] = openingEquity;
  RowNode paidNode = start_row_node(t, keyPaidIn, 0, 0);
  paidNode.blockEnd = 1;
  std::vector<double> stored = paidIn;
  // Written before its heading at top(4), because the heading takes over the status and value row
  // that storing sets here. The zero test changes only the copy `stored`, not the row used for the
  // return.
  write_row(t, t.top(5), paidNode, stored.data(), t.top(6));
  RowNode outHead = start_row_node(t, keyOutflows, 0, 0);
  outHead.style = 4;
  outHead.blockEnd = 1;
  outHead.status = paidNode.status;
  outHead.valueRow = paidNode.valueRow;
  outHead.nextSibling = t.top(5);
  write_row_node(static_cast<std::uint32_t>(t.top(4)), outHead);

  const DiscountBlock& disc = d.discount();
  EquityReturnSetting setting;
  setting.rates = {disc.discountRate2, disc.discountRate5, disc.discountRate6};
  setting.years = disc.discountYears;
  setting.warnings[0] = 4;
  setting.warnings[1] = 5;
  setting.warnings[2] = 6;
  write_equity_return_rows(t, t.top(6), inflow, paidIn, setting, slot);
  finish_time_table(t);
}
