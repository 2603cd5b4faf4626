/*
 * Derives a net value by subtracting one row after another from the sales and the working capital
 * inflows, then splits that value into parts, shares and present value ratios. Table73::write()
 * carries the running value in e and the undistributed remainder in h, and keeps some present
 * values for the ratio rows at the end. It reads rows of table 72 and economic array 7, to which
 * table 72 adds, so table 72 must be written before it. The working capital and loan helpers at
 * the top supply yearly rows that are added before finished() runs.
 */
#include "engine/indicators/net_value_table.h"

#include <algorithm>

#include "engine/indicators/economic_rows.h"
#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/summary_table.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

void sum_local_loan_charges_by_year(std::vector<double>& row, int slot) {
  sum_loan_charges_by_year(row, columnLocal, slot);
}

void working_capital_change_row(std::vector<double>& row, int form, int slot) {
  const ProjectData& data = slots[slot].data;
  // The number of years comes from the length of the row, so the caller must pass n + 4 cells; a
  // shorter row than four cells is cleared and left.
  const int n = static_cast<int>(row.size()) - 4;
  std::fill(row.begin(), row.end(), 0.0);
  if (n < 0) return;
  const int table = data.horizon().yearlyTables != 0 ? 48 : 45;
  const Cells w = fetch_cells(table, {363}, n + 4);
  const Cells v = fetch_cells(table, {363, 151}, n + 4);
  auto at = [](const Cells& c, int k) { return c[static_cast<std::size_t>(k)]; };
  if (form == workingCapitalInflow) {
    // Year 0 has no year before it, so its balance counts as the change: a negative one is an
    // inflow here, a positive one an outflow in the other form.
    if (at(w, 0) < 0) row[0] = -at(w, 0);
    for (int k = 1; k <= n + 1; ++k) {
      // A fall of row 363 counts less the fall of its child 151, and not below zero: 100 to 70
      // with the child going from 40 to 30 gives 30 - 10 = 20.
      double cell = at(w, k) < at(w, k - 1) ? at(w, k - 1) - at(w, k) : 0.0;
      if (at(v, k) < at(v, k - 1)) cell += at(v, k) - at(v, k - 1);
      row[static_cast<std::size_t>(k)] = std::max(cell, 0.0);
    }
    const CalcDims investment = investment_dims(slot);
    for (int type : {rootInvestment, rootPreProduction}) {
      const InputItem* root = data.itemRoot(type);
      // A missing root ends this loop at once, so its residual values simply add nothing.
      for (int i = 0; root && i <= data.periodCount() + 1; ++i) {
        add_by_year(row, i, calc_cell(root, investment, i, investResidualValue, columnTotal), slot);
      }
    }
    const CalcDims loans = loan_dims(slot);
    // The loans add one value per root, from the period after the last one: period 13 when
    // periodCount is 12.
    const int last = data.periodCount() + 1;
    for (int type : {rootLoansA, rootLoansB}) {
      const InputItem* root = data.itemRoot(type);
      if (root) add_by_year(row, last, calc_cell(root, loans, last, loanDepreciation, columnTotal), slot);
    }
    return;
  }
  if (at(w, 0) > 0) row[0] = at(w, 0);
  for (int k = 1; k <= n + 1; ++k) {
    const double dw = at(w, k) - at(w, k - 1);
    const double dv = at(v, k) - at(v, k - 1);
    if (dw > 0) {
      row[static_cast<std::size_t>(k)] = dw;
    } else if (dv < 0) {
      // Both changes are zero or negative here, so the outflow is reduced by the smaller fall.
      // With -30 and -10 the cell is -10, and less the inflow of 20 it gives back the change of
      // -30. This balance holds for each year from 1 before the residual and loan values are
      // added.
      row[static_cast<std::size_t>(k)] = std::max(dw, dv);
    }
  }
}

namespace {

double quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

class Table73 {
 public:
  Table73(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot)
      : slot_(slot), e_(slot), n_(e_.n), y0_(first_production_year(slot)), years_(e_.years) {
    const ProjectData& data = slots[slot].data;
    yearly_ = data.horizon().yearlyTables != 0;
    production_ = data.productCount() > 1 ? (yearly_ ? 36 : 33) : (yearly_ ? 104 : 101);
    t_ = begin_economic_year_table(table, 506, 19, n_, nodeCounter, rowCounter, slot);
  }
  void write();

 private:
  int pv() const { return n_ + 3; }
  Cells zero() const { return e_.zero(); }
  Cells array(int k) const { return e_.array(k); }
  Cells finished(Cells row) const { return e_.finished(std::move(row)); }
  static Cells op(const Cells& a, const Cells& b, char how) { return combine(a, b, how); }
  // A row of the production-and-sales table placed by accounting year.
  Cells production_row(std::int32_t key) const {
    Cells source;
    fetch_path(production_, {key}, &source);
    Cells row = zero();
    // The source starts at the first production year, so with y0_ = 3 accounting year 5 takes cell
    // 2. Years before production stay zero.
    for (int k = std::max(y0_, 0); k <= n_ + 1; ++k) row[static_cast<std::size_t>(k)] = cell_at(source, k - y0_);
    return row;
  }
  std::int32_t put(std::int32_t key, Cells row, std::uint8_t style, std::int16_t blockEnd) {
    return put_row(t_, key, std::move(row), style, blockEnd);
  }
  // A child that shows a row of table 72 through its value row.
  Cells put_shared_child(const RowNode& parent, int i, std::int32_t key, std::initializer_list<std::int32_t> path) {
    Cells row;
    RowNode source{};
    const bool found = fetch_path(72, path, &row, &source);
    RowNode node{};
    init_row_node(&node, t_.nodeCounter, 0, 3, key);
    node.level = 3;
    node.depth = 1;
    if (found) {
      // The new node points at the value row table 72 has already stored, so the amounts are not
      // written again. Both tables then depend on that one row.
      node.status = source.status;
      node.valueRow = source.valueRow;
    }
    const std::int32_t number = parent.firstChild + i;
    // With firstChild 200 and four children, child 0 is node 200 and links to 201, and a last
    // child would link to 0.
    node.nextSibling = i + 1 < parent.childCount ? number + 1 : 0;
    write_row_node(static_cast<std::uint32_t>(number), node);
    // The row is brought to n + 4 cells even when nothing was found, so that the caller can
    // combine it with the other rows.
    row.resize(static_cast<std::size_t>(n_) + 4, 0.0);
    return row;
  }
  void put_ratio(std::int32_t key, double value, std::int16_t blockEnd) {
    RowNode node = summary_node(t_, key, 0, blockEnd);
    put_indicator_row(t_, node, value);
  }
  void put_heading(std::int32_t key, std::uint8_t rowMark) {
    RowNode node = summary_node(t_, key, 0, 0);
    node.status = 'h';
    node.rowMark = rowMark;
    // A heading has no values and bypasses put_row, so it takes its node number and advances the
    // written count itself. It links to number + 1, so another top-level row must follow.
    const std::int32_t number = t_.top(t_.written++);
    node.nextSibling = number + 1;
    write_row_node(static_cast<std::uint32_t>(number), node);
  }

  int slot_;
  EconomicYears e_;
  int n_;
  int y0_;
  std::vector<PeriodEntry> years_;
  bool yearly_ = false;
  int production_ = 101;
  SummaryTable t_;
};

void Table73::write() {
  const int y = n_ + 2;
  Cells wc = zero();
  working_capital_change_row(wc, workingCapitalInflow, slot_);
  Cells e = production_row(341);
  for (int i = 0; i < y; ++i) e[static_cast<std::size_t>(i)] += wc[static_cast<std::size_t>(i)];
  e = finished(e);
  put(507, e, 0, 0);
  Cells f = finished(array(8));
  put(493, f, 0, 1);
  e = op(e, f, '-');
  put(508, e, 4, 1);
  f = array(2);
  working_capital_change_row(wc, workingCapitalOutflow, slot_);
  for (int i = 0; i < y; ++i) f[static_cast<std::size_t>(i)] += wc[static_cast<std::size_t>(i)];
  f = finished(f);
  // The inverse present value of row 509 is kept now because f is reused below. Row 526 multiplies
  // it by the present value of the net value: 300 and 1200 give 0.25.
  const double q = quotient(1.0, f[static_cast<std::size_t>(pv())]);
  put(509, f, 0, 1);
  e = op(e, f, '-');
  put(510, e, 4, 1);

  // Payments: rows of table 72 and the foreign production costs.
  RowNode payments = summary_node(t_, 511, 0, 1, 4);
  f = put_shared_child(payments, 0, 494, {494});
  const double p494 = f[static_cast<std::size_t>(pv())];
  // The child is labelled 513 but shows row 495 of table 72, which is already reduced by the tax
  // share.
  f = op(f, put_shared_child(payments, 1, 513, {495}), '+');
  const Cells h308 = put_shared_child(payments, 2, 308, {311, 308});
  f = op(f, h308, '+');
  Cells g = zero();
  {
    Cells costs;
    Cells depreciation;
    const int costTable = yearly_ ? 30 : 25;
    fetch_path(costTable, {353}, &costs);
    fetch_path(costTable, {350}, &depreciation);
    for (int k = std::max(y0_, 0); k <= n_; ++k) {
      // In the cost tables the first production year is cell 1, so with y0_ = 3 year 5 takes cell
      // 3.
      g[static_cast<std::size_t>(k)] = cell_at(costs, k - y0_ + 1) - cell_at(depreciation, k - y0_ + 1);
    }
    const Cells a13 = array(13);
    const Cells a10 = array(10);
    for (int i = 0; i < y; ++i)
      g[static_cast<std::size_t>(i)] -= a13[static_cast<std::size_t>(i)] + a10[static_cast<std::size_t>(i)];
    // Arrays 13 and 10 are taken off before the conversion, while h308 comes from a finished row
    // of table 72 and is taken off after it.
    rescale_to_report_currency(g.data(), y, slot_);
    for (int i = 0; i < y; ++i) {
      g[static_cast<std::size_t>(i)] -= h308[static_cast<std::size_t>(i)];
      // h308 can hold loan charges from years before production; without this reset they would
      // remain as negative costs.
      if (i < y0_) g[static_cast<std::size_t>(i)] = 0.0;
    }
    total_economic_row(g, years_, slot_);
  }
  Cells stored = g;
  put_child_row(t_, payments, 3, 413, stored.data());
  f = op(f, g, '+');
  stored = f;
  put_row(t_, payments, stored.data());

  // The net value and its parts.
  e = op(e, f, '-');
  RowNode net = summary_node(t_, 512, 4, 1, 4);
  stored = e;
  put_row(t_, net, stored.data());
  const double ev = e[static_cast<std::size_t>(pv())];
  f = finished(array(11));
  // With a present value of 300, 100 for array 11 and 50 for row 494, r1 is 3 and r5 is 300 / 150
  // = 2. They go to rows 525 and 529.
  const double r1 = quotient(ev, f[static_cast<std::size_t>(pv())]);
  const double r5 = quotient(ev, p494 + f[static_cast<std::size_t>(pv())]);
  stored = f;
  const RowNode first = put_child_row(t_, net, 0, 494, stored.data(), 1, 2);
  // h starts as the net value less its first part and loses each further part below, so the last
  // child takes the remainder and the four children add up to the net value: 300 - 100 - 60 - 90 =
  // 50.
  Cells h = op(e, f, '-');
  g = finished(array(16));
  Cells part = op(f, g, '-');
  // The present value is read before the cells are handed to the row call, because r4 needs it a
  // few lines below.
  const double part514 = part[static_cast<std::size_t>(pv())];
  put_child_row(t_, first, 0, 514, part.data(), 2);
  stored = g;
  put_child_row(t_, first, 1, 515, stored.data(), 2);
  const Cells a17 = finished(array(17));
  const double r4 = quotient(ev, p494 + part514 - a17[static_cast<std::size_t>(pv())]);
  const Cells share = f;

  Cells local = zero();
  sum_local_loan_charges_by_year(local, slot_);
  g = fetch_cells(yearly_ ? 55 : 52, {386}, n_ + 4);
  g[static_cast<std::size_t>(n_) + 2] = g[static_cast<std::size_t>(n_) + 3] = 0.0;
  double rate = 0.0;
  if (economic_tax_rate(0, &rate, slot_)) {
    const double p = rate / 100.0;
    for (int k = 0; k < y; ++k) {
      // The tax share moves from this row to array 7: 200 at a rate of 25 leaves 150 and adds 50.
      // It must happen before array 7 is read for row 517.
      add_to_economic_array(7, k, p * g[static_cast<std::size_t>(k)], slot_);
      g[static_cast<std::size_t>(k)] *= 1.0 - p;
    }
  }
  for (int k = 0; k < y; ++k) g[static_cast<std::size_t>(k)] += local[static_cast<std::size_t>(k)];
  g = finished(g);
  stored = g;
  put_child_row(t_, net, 1, 516, stored.data());
  h = op(h, g, '-');

  Cells income = fetch_cells(yearly_ ? 54 : 51, {385}, n_ + 4);
  const Cells row342 = production_row(342);
  const Cells row344 = production_row(344);
  for (int k = std::max(y0_, 0); k <= n_ + 1; ++k) {
    const auto i = static_cast<std::size_t>(k);
    income[i] = row342[i] + income[i];
    // The two steps give row 344 less rows 342 and 385: 100 - (60 + 10) = 30. Years before
    // production keep row 385 as fetched.
    income[i] = row344[i] - income[i];
  }
  Cells financing = zero();
  if (const InputItem* root = slots[slot_].data.itemRoot(rootSubsidies)) {
    Cells found;
    fetch_path_keyed(yearly_ ? 43 : 40, {326, root->nameNumber}, {3, root->listKind}, &found);
    for (int k = 0; k < y; ++k) financing[static_cast<std::size_t>(k)] = cell_at(found, k);
  }
  const Cells a7 = array(7);
  for (int k = 0; k < y; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The sign turns here: financing 0, income 30 and an array 7 cell of 50 give 0 - 30 + 50 = 20.
    income[i] = financing[i] - income[i] + a7[i];
  }
  income[static_cast<std::size_t>(n_) + 2] = income[static_cast<std::size_t>(n_) + 3] = 0.0;
  income = finished(income);
  stored = income;
  put_child_row(t_, net, 2, 517, stored.data());
  h = op(h, income, '-');
  stored = h;
  put_child_row(t_, net, 3, 413, stored.data());

  put_heading(518, 0);
  put(519, op(share, e, '%'), 0, 0);
  put(520, op(g, e, '%'), 0, 0);
  put(521, op(income, e, '%'), 0, 0);
  put(522, op(h, e, '%'), 0, 1);
  put_heading(523, 1);
  put_ratio(525, r1, 0);
  put_heading(524, 1);
  put_ratio(526, ev * q, 0);
  Cells flow;
  double r3 = 0.0;
  // The ratio exists only when row 496 of table 72 has a negative present value, a net outflow:
  // -150 against 300 gives 2. Zero, a surplus or a missing row leaves 0.
  if (fetch_path(72, {496}, &flow) && cell_at(flow, pv()) < 0) r3 = quotient(ev, -cell_at(flow, pv()));
  put_ratio(527, r3, 0);
  put_ratio(528, r4, 0);
  put_ratio(529, r5, 1);
  finish_summary_table(t_);
}

}  // namespace

void write_table_73(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  if (economic_settings(slot) == nullptr) return;
  Table73(table, nodeCounter, rowCounter, slot).write();
}
