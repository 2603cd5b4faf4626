/*
 * Builds one cash-flow table from top to bottom: inflows, outflows, net flow, running balance and
 * the balance of the financing flows. CashTable::write drives everything; each row is filled by a
 * function from another module, stored, and added to the running inflow, outflow or financing
 * sums. The rows are numbered in the order they are written, so moving a step moves its row. The
 * total table also updates the slot's distribution records and starts the financing of deficits,
 * while the local and foreign tables end by linking their results into the total table.
 */
#include "engine/tables/tables_51_56.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/tables/cash_deficits.h"
#include "engine/tables/distribution_rows.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

// These numbers are stored in the tables and serve as search keys: link_to_total_table looks for
// 409 to 412, and tables 57 and 58 look for 399, 402, 349, 405 and 385. A number changed here must
// be changed there too.
enum CashRowKey : std::int32_t {
  keyInflows = 396,
  keyFinancing = 398,
  keyEquityIn = 401,
  keyLoansIn = 331,
  keySecondLoansIn = 580,
  keyOperating = 399,
  keySales = 345,
  keyYearlySource = 369,
  keyTerminal = 400,
  keyOutflows = 397,
  keyInvestment = 402,
  keyFixedInvestment = 403,
  keyPreProduction = 307,
  keyWorkingCapitalChange = 404,
  keyCosts = 349,
  keyCostDifference = 405,
  keyTax = 385,
  keyLoanCharges = 351,
  keyRepayments = 406,
  keyDistribution = 386,
  keyEquityOut = 415,
  keyNetFlow = 407,
  keyBalance = 408,
  keyForeignFlow = 409,
  keyLocalFlow = 410,
  keyForeignBalance = 411,
  keyLocalBalance = 412,
  keyFinancingBalance = 547,
};
constexpr std::int32_t cashTitle = 395;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Without a stored column map, each period is its own column: 4 periods give the map 0 to 5. The
// year map has no such substitute and is used as it is.
PeriodMap map_of(const TimeTable& t, int slot) {
  const ProjectSlot& s = slots[slot];
  if (t.span == perYear) return s.periodYear;
  if (!s.periodColumn.empty()) return s.periodColumn;
  PeriodMap own(at(s.data.periodCount() + 2));
  for (std::size_t i = 0; i < own.size(); ++i) own[i] = static_cast<std::int16_t>(i);
  return own;
}

// Works in place, and the length comes from `to`, so `row` must be at least as long.
void add(std::vector<double>& to, const std::vector<double>& row) {
  row_operate(to.data(), row.data(), to.data(), static_cast<int>(to.size()), '+');
}
void subtract(std::vector<double>& to, const std::vector<double>& row) {
  row_operate(to.data(), row.data(), to.data(), static_cast<int>(to.size()), '-');
}

class CashTable {
 public:
  CashTable(TimeTable& t, int slot) : t_(t), slot_(slot), map_(map_of(t, slot)) {}

  // The buffer `row` is passed from step to step: each step leaves its figures there, and they
  // must be added to the sums before the next step overwrites them.
  void write() {
    const bool total = t_.column == columnTotal;
    std::vector<double> inflow = t_.zero_row();
    std::vector<double> outflow = t_.zero_row();
    std::vector<double> financing = t_.zero_row();
    std::vector<double> row = t_.zero_row();
    int top = 0;

    // The heading takes its number and is written before its total is known; store_heading_total
    // supplies the values once the rows under it have been added up.
    RowNode inflowHead = start_row_node(t_, keyInflows, 0, 0);
    inflowHead.style = 4;
    inflowHead.blockEnd = 1;
    const std::int32_t inflowNumber = t_.top(top++);
    write_heading_row(inflowNumber, inflowHead, inflowNumber + 1);

    block(t_.top(top++), keyFinancing, 0,
          {{keyEquityIn, [&](double* v) { fill_equity_in_row(v, map_, t_.n, t_.span, t_.column, slot_); }},
           {keyLoansIn, [&](double* v) { fill_loan_in_row(v, map_, t_.n, t_.span, t_.column, slot_); }},
           {keySecondLoansIn, [&](double* v) { fill_second_loan_in_row(v, map_, t_.n, t_.span, t_.column, slot_); }}},
          row);
    inflow = row;
    // Financing starts with the equity and loans coming in; repayments, row 386 and the equity
    // going out are subtracted further down, as each is written.
    financing = row;
    block(t_.top(top++), keyOperating, 0,
          {{keySales, [&](double* v) { fill_product_sum_row(v, map_, t_.n, t_.span, t_.column, slot_); }},
           {keyYearlySource, [&](double* v) { fill_yearly_source_row(v, map_, t_.n, t_.span, t_.column, 0, slot_); }}},
          row);
    add(inflow, row);
    single(t_.top(top++), keyTerminal, 1, row,
           [&](double* v) { fill_terminal_inflow_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(inflow, row);
    std::vector<double> net = inflow;
    store_heading_total(t_, inflowNumber, inflow.data());

    RowNode outflowHead = start_row_node(t_, keyOutflows, 0, 0);
    outflowHead.style = 4;
    outflowHead.blockEnd = 1;
    const std::int32_t outflowNumber = t_.top(top++);
    write_heading_row(outflowNumber, outflowHead, outflowNumber + 1);

    block(t_.top(top++), keyInvestment, 0,
          {{keyFixedInvestment, [&](double* v) { fill_investment_row(v, map_, t_.n, t_.span, t_.column, 0, slot_); }},
           {keyPreProduction, [&](double* v) { fill_investment_row(v, map_, t_.n, t_.span, t_.column, 1, slot_); }}},
          row);
    outflow = row;
    single(t_.top(top++), keyWorkingCapitalChange, 0, row,
           [&](double* v) { fill_working_capital_change_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(outflow, row);
    single(t_.top(top++), keyCosts, 0, row,
           [&](double* v) { fill_cost_table_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(outflow, row);
    single(t_.top(top++), keyCostDifference, 0, row,
           [&](double* v) { fill_cost_difference_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(outflow, row);
    single(t_.top(top++), keyTax, 0, row,
           [&](double* v) { fill_yearly_source_row(v, map_, t_.n, t_.span, t_.column, 1, slot_); });
    add(outflow, row);
    // The financing row is handed over as it stands at this point, with the inflows only and
    // before repayments or distributions are subtracted. Moving this step would change what the
    // function sees.
    single(t_.top(top++), keyLoanCharges, 0, row,
           [&](double* v) { fill_loan_charge_row(v, map_, t_.n, t_.span, t_.column, financing.data(), slot_); });
    add(outflow, row);
    single(t_.top(top++), keyRepayments, 0, row,
           [&](double* v) { fill_loan_out_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(outflow, row);
    subtract(financing, row);

    // Row 386: its children first, then the row with their sum.
    {
      const std::int32_t number = t_.top(top++);
      // The children's first number is read before they are written, and set on the parent again
      // below, so that the parent points at the very block passed to fill_distribution_rows.
      const std::int32_t firstChild = *t_.nodeCounter;
      fill_distribution_rows(row.data(), t_, firstChild, slot_);
      add(outflow, row);
      sum386_ = t_.zero_row();
      // A running sum that leaves cell 0 at zero: row values 5, 0, 7 in cells 1 to 3 give 5, 5,
      // 12. The deficit financing needs it later.
      for (int i = 1; i <= t_.n + 1; ++i) sum386_[at(i)] = sum386_[at(i - 1)] + row[at(i)];
      RowNode node = start_row_node(t_, keyDistribution, 0, distribution_child_count(slot_));
      node.firstChild = firstChild;
      write_row(t_, number, node, row.data(), number + 1);
      subtract(financing, row);
    }
    single(t_.top(top++), keyEquityOut, 1, row,
           [&](double* v) { fill_equity_out_row(v, map_, t_.n, t_.span, t_.column, slot_); });
    add(outflow, row);
    subtract(financing, row);
    // Net still holds the complete inflows here, so the outflows must be complete as well before
    // they are subtracted.
    subtract(net, outflow);
    store_heading_total(t_, outflowNumber, outflow.data());

    // Cell 0 is replaced by the opening cash, from which the balance then starts: opening cash 10
    // and flows -4, 3, 2 give the balances 10, 6, 9, 11.
    net[0] = opening_cash();
    const std::int32_t netNumber = t_.top(top++);
    RowNode netNode = start_row_node(t_, keyNetFlow, 0, 0);
    netNode.style = 4;
    write_row(t_, netNumber, netNode, net.data(), netNumber + 1);

    std::vector<double> balance = t_.zero_row();
    balance[0] = net[0];
    for (int i = 1; i <= t_.n + 1; ++i) balance[at(i)] = balance[at(i - 1)] + net[at(i)];
    // A second balance with cell 0 left at zero; the deficit financing receives both.
    std::vector<double> balanceCopy = t_.zero_row();
    for (int i = 1; i <= t_.n + 1; ++i) balanceCopy[at(i)] = balance[at(i)];
    const std::int32_t balanceNumber = t_.top(top++);
    RowNode balanceNode = start_row_node(t_, keyBalance, 0, 0);
    balanceNode.style = 4;
    balanceNode.blockEnd = 1;
    write_row(t_, balanceNumber, balanceNode, balance.data(), balanceNumber + 1);

    // Runs after the balance row is stored, and the records get their balances before the deficits
    // are financed. The four rows are written without values, as places that the local and foreign
    // tables fill later.
    if (total) {
      fill_balance_records(balance);
      finance_cash_deficits(t_, balance, balanceCopy, sum386_, slot_);
      for (std::int32_t key : {keyForeignFlow, keyLocalFlow, keyForeignBalance, keyLocalBalance}) {
        RowNode node = start_row_node(t_, key, 0, 0);
        if (key == keyLocalBalance) node.blockEnd = 1;
        const std::int32_t number = t_.top(top++);
        write_heading_row(number, node, number + 1);
      }
    }
    RowNode last = start_row_node(t_, keyFinancingBalance, 0, 0);
    last.blockEnd = 1;
    write_row(t_, t_.top(top++), last, financing.data(), 0);
    // Comes after both rows are written, because it passes on the numbers of their value rows.
    if (!total) link_to_total_table(netNode, balanceNode);
    finish_time_table(t_);
  }

 private:
  using Fill = std::function<void(double*)>;

  // The buffer is not cleared before `fill` runs and may still hold the previous row, so a fill
  // function must set its cells and not add to them. The figures stay in `row` for the caller.
  void single(std::int32_t number, std::int32_t key, int ruleLines, std::vector<double>& row, const Fill& fill) {
    RowNode node = start_row_node(t_, key, 0, 0);
    node.blockEnd = static_cast<std::int16_t>(ruleLines);
    fill(row.data());
    write_row(t_, number, node, row.data(), number + 1);
  }

  // A row with its children; leaves their sum in `sum`.
  void block(std::int32_t number, std::int32_t key, int ruleLines,
             const std::vector<std::pair<std::int32_t, Fill>>& children, std::vector<double>& sum) {
    RowNode node = start_row_node(t_, key, 0, static_cast<int>(children.size()));
    node.blockEnd = static_cast<std::int16_t>(ruleLines);
    std::fill(sum.begin(), sum.end(), 0.0);
    std::vector<double> row = t_.zero_row();
    for (std::size_t i = 0; i < children.size(); ++i) {
      // The children occupy consecutive numbers from node.firstChild, which start_row_node has set
      // for the number of children given.
      const std::int32_t child = node.firstChild + static_cast<std::int32_t>(i);
      RowNode c = start_row_node(t_, children[i].first, 1, 0);
      children[i].second(row.data());
      // Flushed before it is added, so that the parent's sum is made of the child's cells in their
      // flushed form.
      flush_zero_row(row.data(), t_.width);
      add(sum, row);
      write_row(t_, child, c, row.data(), i + 1 < children.size() ? child + 1 : 0);
    }
    write_row(t_, number, node, sum.data(), number + 1);
  }

  // The total column takes both parts, the others one each, so local and foreign add up to the
  // total. With factor 2, local 100 and foreign 50 the columns get 300, 200 and 100. Without the
  // opening data the result is 0.
  double opening_cash() const {
    const ProjectData& d = slots[slot_].data;
    const StbData* stb = d.stbData.get();
    if (stb == nullptr) return 0.0;
    const double g = inflated_currency_factor(0, 0, slot_);
    double cash = 0.0;
    if (t_.column != columnForeign) cash += g * stb->otherOpenLocal;
    if (t_.column != columnLocal) cash += g * stb->otherOpenForeign;
    return cash;
  }

  // The balance cells of the distribution records, from the run whose
  // span the slot's yearly tables choose.
  void fill_balance_records(const std::vector<double>& c) {
    ProjectSlot& s = slots[slot_];
    const ProjectData& d = s.data;
    if (s.distributionResults.empty()) return;
    // Just one of the two total tables passes: the yearly one if yearlyTables is set, otherwise
    // the per-period one. The other would overwrite the records with balances of the wrong span.
    if ((d.horizon().yearlyTables != 0) != (t_.span == perYear)) return;
    const int m = d.constructionPeriods();
    // The cell of the first period after construction. If that period has no cell, the records are
    // left untouched.
    const int f = at(m + 1) < t_.cells.size() ? t_.cells[at(m + 1)] : -1;
    if (f < 0) return;
    const int records = static_cast<int>(s.distributionResults.size() / distCellCount);
    int lastRecord = -1;
    for (int q = 0; q < records && f - 1 + q <= t_.n + 1; ++q) {
      // Record 0 takes the balance of the cell just before production. With f = 4 and n = 6,
      // records 0 to 4 take cells 3 to 7. Only f = 0 makes w negative, and that record is skipped.
      const int w = f - 1 + q;
      if (w < 0) continue;
      double* rec = &s.distributionResults[at(q) * distCellCount];
      rec[distFinalBalance] = c[at(w)];
      rec[distBalance] = c[at(w)];
      lastRecord = q;
    }
    if (lastRecord < 0) return;
    // The last record pays out the closing balance: distBalance drops to zero, while
    // distFinalBalance keeps the amount.
    double* rec = &s.distributionResults[at(lastRecord) * distCellCount];
    const double final = rec[distFinalBalance];
    rec[distBalance] = 0.0;
    for (int cell : {distRemainingPaid, distPaidTotal, distRemainingShare, distResidual, distAvailable})
      rec[cell] = final;
    // The stored partner count is limited to the partners present, so the index below stays in
    // range.
    const int partners = std::min<int>(d.image.partnerCount, static_cast<int>(d.partners.size()));
    for (int j = 0; j < partners; ++j) {
      const std::vector<float>& shares = d.partners[at(j)].distShares;
      if (shares.empty()) continue;
      const int k = d.productionYears();
      // The share is the entry at index productionYears, or 0 if the list is shorter. With a final
      // balance of 200 and shares of 30 and 50, the partners get 60 and 100, and 40 remains in
      // both remaining cells.
      const double share = k < static_cast<int>(shares.size()) ? static_cast<double>(shares[at(k)]) : 0.0;
      rec[distPartnerPaid + j] = share * final / 100.0;
      rec[distPartnerShare + j] = rec[distPartnerPaid + j];
      rec[distRemainingShare] -= rec[distPartnerShare + j];
      rec[distRemainingPaid] -= rec[distPartnerShare + j];
    }
  }

  // Rows 409 to 412 of the total table of the same span show this table's
  // rows 407 and 408.
  void link_to_total_table(const RowNode& net, const RowNode& balance) {
    const int totalTable = t_.span == perYear ? 54 : 51;
    const bool foreign = t_.column == columnForeign;
    const std::pair<std::int32_t, const RowNode*> links[2] = {
        {foreign ? keyForeignFlow : keyLocalFlow, &net},
        {foreign ? keyForeignBalance : keyLocalBalance, &balance},
    };
    for (const auto& [key, own] : links) {
      // Value row 0 means there is nothing to show, so the total table's row keeps its empty
      // state.
      if (own->valueRow == 0) continue;
      RowNode node{};
      std::uint32_t number = 0;
      if (!find_table_row(totalTable, &node, &number, key)) continue;
      node.status = 'd';
      // The total table shares the value row instead of copying it, so both tables show the same
      // stored figures.
      node.valueRow = own->valueRow;
      write_row_node(number, node);
    }
  }

  TimeTable& t_;
  int slot_;
  PeriodMap map_;
  std::vector<double> sum386_;
};

}  // namespace

void write_tables_51_56(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                        int slot) {
  const int span = yearly != 0 ? perYear : perPeriod;
  // Must equal the number of t_.top calls in write(): 17 rows in each table, and the four linked
  // rows 409 to 412 in the total table only.
  const int rows = column == columnTotal ? 21 : 17;
  TimeTable t = begin_time_table(table, cashTitle, rows, span, column, false, nodeCounter, rowCounter, slot);
  CashTable(t, slot).write();
}
