/*
 * Builds the balance sheet per year or per period: the assets side, the liabilities side, then net
 * worth and ratios. Rows are taken from tables written earlier, table 65 among them, and turned
 * from yearly flows into standing amounts by running sums. The three steps must run in this order,
 * because the first leaves overdrawn cash, the partial net worth and its opening total for the
 * second, and both leave totals for the third. A gap between the opening totals is closed through
 * the accumulated result. The last step also passes the opening net worth to the run state and
 * finishes row 554 of table 65.
 */
#include "engine/tables/table_69.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/calc_state.h"
#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

// An alias for the member of calcState, so the assignment in ratios() reaches the shared state of
// the run.
double& openingEquity = calcState.openingEquity;

namespace {

enum BalanceRowKey : std::int32_t {
  keyAssets = 417,
  keyCurrentAssets = 418,
  keyOtherCurrent = 419,
  keyCurrentA = 150,
  keyCurrentB = 151,
  keyStocks = 367,
  keyCashNeed = 152,
  keyCashReserve = 420,
  keyCash = 421,
  keyFixedAssets = 433,
  keyFixedInvestment = 403,
  keyInvestmentPaid = 422,
  keyPreProduction = 306,
  keyDepreciation = 423,
  keyOtherDepreciation = 424,
  keyLosses = 425,
  keyCurrentLoss = 426,
  keyLoanAsset = 455,
  keyLiabilities = 427,
  keyCurrentLiabilities = 428,
  keyPayables = 330,
  keyShortCredit = 581,
  keyLongLoans = 579,
  keyEquity = 401,
  keyEquityA = 327,
  keyEquityB = 328,
  keyRetained = 430,
  keyYearResult = 387,
  keyRevaluation = 534,
  keyLoanLiability = 454,
  keyNetWorth = 432,
  keyRatios = 388,
  keyEquityShare = 434,
  keyNetWorthShare = 435,
  keyDebtRatio = 436,
  keyCurrentRatio = 437,
};
constexpr std::int32_t balanceTitle = 416;
// The most top-level rows the sheet can have. Rows 455, 534 and 454 appear only when they hold
// amounts, so 17 to 20 are written and write() stores the true count.
constexpr int balanceRowCount = 20;

// A negative index turns into a huge value, so a comparison with a vector's size also rejects it.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct SourceRow {
  bool found = false;
  RowNode node{};
  std::vector<double> cells;  // at least n + 4
};

// A row that is not found comes back as zeros of the asked width, so callers can index it without
// testing found. With width 0 it is empty, and those callers compare with the size instead.
SourceRow fetch(int table, std::initializer_list<std::int32_t> path, int width) {
  SourceRow r;
  std::vector<std::int32_t> keys(path);
  std::vector<std::int16_t> subKeys(keys.size(), 3);
  std::int16_t reported = 0;
  r.found = fetch_table_row(table, keys.data(), subKeys.data(), static_cast<int>(keys.size()) - 1, &r.node, &r.cells,
                            &reported) != 0;
  if (!r.found) r.cells.clear();
  r.cells.resize(std::max(r.cells.size(), at(width)), 0.0);
  return r;
}

// A_ adds up the side being built, and N_ gathers the net worth across both sides. V_ carries
// overdrawn cash from the assets to the liabilities. X_, U_ and Z_ are work rows that successive
// blocks overwrite, so their contents hold only until the next block.
class BalanceSheet {
 public:
  BalanceSheet(TimeTable& t, int slot) : t_(t), slot_(slot), s_(slots[slot]), d_(s_.data) {
    yearly_ = d_.horizon().yearlyTables != 0;
    n_ = t.n;
    const int m = d_.constructionPeriods();
    // The cell of the first production period. Cell 0 of table 65 corresponds to this cell, and a
    // period without a cell counts as 0.
    f_ = at(m + 1) < t.cells.size() ? std::max(t.cells[at(m + 1)], 0) : 0;
    A_ = t.zero_row();
    N_ = t.zero_row();
    V_ = t.zero_row();
    X_ = t.zero_row();
    U_ = t.zero_row();
    Z_ = t.zero_row();
  }

  void write() {
    write_table_record(static_cast<std::uint32_t>(t_.table), t_.record);
    assets();
    liabilities();
    ratios();
    // Set only now, because the optional rows decide the count while the sides are written.
    t_.record.rowCount = static_cast<std::int16_t>(written_);
    finish_time_table(t_);
  }

 private:
  // The source tables come in pairs, the yearly variant first. All of them follow the same switch,
  // so the cells of different sources line up.
  int wc() const { return yearly_ ? 48 : 45; }
  int cash() const { return yearly_ ? 54 : 51; }
  int investment() const { return yearly_ ? 4 : 1; }
  int summary() const { return yearly_ ? 62 : 59; }
  int costs() const { return yearly_ ? 28 : 23; }
  int loans() const { return yearly_ ? 14 : 11; }
  int sources() const { return yearly_ ? 42 : 39; }
  int W() const { return t_.width; }

  // A number is drawn only when a row is really written, so a left-out row leaves no hole in the
  // chain.
  std::int32_t next_number() { return t_.top(written_++); }

  void clear(std::vector<double>& v) { std::fill(v.begin(), v.end(), 0.0); }
  void op(std::vector<double>& to, const std::vector<double>& with, char o, int count) {
    row_operate(to.data(), with.data(), to.data(), count, o);
  }
  // Cells 0 to n_ + 1: the opening cell, the years and the cell after the horizon. The remaining
  // cells up to the full width carry no amounts.
  int span() const { return n_ + 2; }
  // Running sums in place, turning flows into balances: 5, 3, -2 becomes 5, 8, 6.
  void cumulate(std::vector<double>& x) {
    for (int j = 1; j <= n_ + 1; ++j) x[at(j)] += x[at(j - 1)];
  }

  // The year cell of planning period i.
  int year_of(int i) const { return i >= 0 && at(i) < t_.cells.size() ? t_.cells[at(i)] : -1; }

  // Adds sign x quantity q (total column) of the arrays of the roots from
  // the year of period i on, for i = first .. last (nonZero: only where the
  // amount is not 0, which changes nothing but the count of cells touched).
  void from_year_on(std::vector<double>& x, std::initializer_list<int> roots, const CalcDims& dims, int q, int first,
                    int last, double sign) {
    for (int type : roots) {
      const InputItem* root = d_.itemRoot(type);
      if (root == nullptr || root->calcArray.empty()) continue;
      for (int i = first; i <= last; ++i) {
        const double amount = calc_cell(root, dims, i, q, columnTotal);
        const int c = year_of(i);
        if (amount == 0.0 || c < 0) continue;
        // A balance keeps an amount from its year onward. With n_ = 4, an amount of 100 in cell 2
        // is added to cells 2, 3, 4 and 5.
        for (int g = c; g <= n_ + 1; ++g) x[at(g)] += sign * amount;
      }
    }
  }

  // Cells past the span are dropped and short rows are filled with zeros, so stray cells of a
  // source cannot enter the totals.
  std::vector<double> span_copy(const std::vector<double>& row) {
    std::vector<double> v = t_.zero_row();
    for (int j = 0; j <= n_ + 1 && at(j) < row.size(); ++j) v[at(j)] = row[at(j)];
    return v;
  }

  RowNode node(std::int32_t key, int depth, int children = 0, int style = 0, int ruleLines = 0) {
    RowNode r = start_row_node(t_, key, depth, children);
    r.style = static_cast<std::uint8_t>(style);
    r.blockEnd = static_cast<std::int16_t>(ruleLines);
    return r;
  }

  // Writes a child row; returns its (flushed) values.
  std::vector<double> child(std::int32_t number, std::int32_t key, std::vector<double> values, std::int32_t next) {
    RowNode r = node(key, 1);
    write_row(t_, number, r, values.data(), next);
    return values;
  }

  // Stores no values: the row refers to the value row of the source, so a later change there would
  // show here as well. A zero source stays 'z', other sources become plain data rows. Without a
  // source the node keeps the state it was started with.
  void shared_child(std::int32_t number, std::int32_t key, const SourceRow& source, std::int32_t next,
                    std::int16_t subKey = 3) {
    RowNode r = node(key, 1);
    r.subKey = subKey;
    if (source.found && source.node.valueRow != 0) {
      r.status = source.node.status == 'z' ? 'z' : 'd';
      r.valueRow = source.node.valueRow;
    }
    r.nextSibling = next;
    write_row_node(static_cast<std::uint32_t>(number), r);
  }

  // Each row links to number + 1 and so expects another top-level row after it; ratios() writes
  // the final row itself with 0. Children are passed by their first number, because they are
  // reserved and written before their parent.
  std::int32_t top_row(std::int32_t key, std::vector<double> values, int style = 0, int ruleLines = 0, int children = 0,
                       std::int32_t firstChild = 0) {
    const std::int32_t number = next_number();
    RowNode r = node(key, 0, 0, style, ruleLines);
    if (children > 0) {
      r.childCount = static_cast<std::int16_t>(children);
      r.firstChild = firstChild;
    }
    write_row(t_, number, r, values.data(), number + 1);
    // Remembered so that a caller can return to this row, for a rule line or for the opening
    // correction.
    last_ = number;
    return number;
  }

  // Takes a run of consecutive numbers from the counter shared with the other tables, which is why
  // children can be addressed as c, c + 1 and so on.
  std::int32_t reserve(int children) {
    const std::int32_t first = *t_.nodeCounter;
    *t_.nodeCounter += children;
    return first;
  }

  void assets() {
    const std::int32_t assetsNumber = next_number();
    RowNode head = node(keyAssets, 0, 0, 4, 1);
    // The heading is written without a total, which is known only at the end of the side and is
    // filled in there.
    write_heading_row(assetsNumber, head, assetsNumber + 1);
    assetsNumber_ = assetsNumber;

    // Current assets.
    {
      const std::int32_t c = reserve(7);
      const SourceRow wc363 = fetch(wc(), {363}, W());
      const SourceRow a150 = fetch(wc(), {363, keyCurrentA}, W());
      const SourceRow a151 = fetch(wc(), {363, keyCurrentB}, W());
      A_ = span_copy(wc363.cells);
      // Row 419 is what remains of row 363 after its two named parts: 100 less 30 and 20 gives 50.
      // A_ starts from the whole of 363, so the parts are not added again.
      std::vector<double> other = span_copy(wc363.cells);
      op(other, span_copy(a150.cells), '-', span());
      op(other, span_copy(a151.cells), '-', span());
      child(c, keyOtherCurrent, other, c + 1);
      shared_child(c + 1, keyCurrentA, a150, c + 2);
      shared_child(c + 2, keyCurrentB, a151, c + 3);
      const SourceRow stocks = fetch(wc(), {keyStocks}, W());
      shared_child(c + 3, keyStocks, stocks, c + 4);
      if (stocks.found) op(A_, span_copy(stocks.cells), '+', span());
      const SourceRow need = fetch(wc(), {keyCashNeed}, W());
      clear(X_);
      clear(U_);
      if (need.found) {
        const std::vector<double> r = span_copy(need.cells);
        op(A_, r, '+', span());
        if (const StbData* stb = d_.stbData.get()) {
          // The opening cell is split by the entered opening amount, not by percentage. If
          // production starts in cell 0, the loop below replaces this split.
          X_[0] = inflated_currency_factor(0, 0, slot_) * stb->fixedOpenExtraLocal;
          U_[0] = r[0] - X_[0];
        }
        for (int j = f_; j <= n_ + 1; ++j) {
          // nwcDaysC is the percentage of the requirement shown as reserve. With 25, a requirement
          // of 200 gives a reserve of 50 in row 420 and 150 in row 152.
          X_[at(j)] = static_cast<double>(d_.image.nwcDaysC) * r[at(j)] / 100.0;
          U_[at(j)] = r[at(j)] - X_[at(j)];
        }
      }
      child(c + 4, keyCashNeed, U_, c + 5);
      child(c + 5, keyCashReserve, X_, c + 6);
      Z_ = span_copy(fetch(cash(), {408}, W()).cells);
      // Before production a negative balance is set to 0 and its amount is lifted out of all later
      // cells. With f_ = 3, cells 1 to 4 of -10, 5, 20, 30 become 0, 15, 30, 40. Going upward
      // matters, since each cell is tested after the earlier corrections.
      for (int j = 1; j <= f_ - 1; ++j) {
        const double z = Z_[at(j)];
        if (z >= 0.0) continue;
        for (int g = n_ + 1; g >= j + 1; --g) Z_[at(g)] -= z;
        Z_[at(j)] = 0.0;
      }
      for (int j = std::max(f_, 1); j <= n_; ++j) {
        if (Z_[at(j)] >= 0.0) continue;
        // From production on, negative cash is shown as short-term credit instead: -30 leaves cash
        // at 0 and puts 30 in V_, which liabilities() adds to row 581. Later cells are not touched
        // here.
        V_[at(j)] -= Z_[at(j)];
        Z_[at(j)] = 0.0;
      }
      child(c + 6, keyCash, Z_, 0);
      op(A_, Z_, '+', span());
      // Kept for the current ratio, as A_ goes on growing with the other assets.
      currentAssets_ = A_;
      top_row(keyCurrentAssets, A_, 0, 0, 7, c);
      flush_zero_row(currentAssets_.data(), W());
    }

    // Fixed assets.
    {
      const std::int32_t c = reserve(5);
      const CalcDims inv = investment_dims(slot_);
      const CalcDims loan = loan_dims(slot_);
      const int P = d_.periodCount();
      const SourceRow k299 = fetch(investment(), {299}, W());
      std::vector<double> K = span_copy(k299.cells);
      clear(X_);
      if (k299.found) {
        // Row 403 holds the investment of earlier years, row 422 that of the year itself. From
        // 100, 20, 30 they become 100, 100, 120 and 0, 20, 30. X_[0] must be 0 during the loop and
        // is set after it, otherwise the opening amount would count twice from cell 1 on.
        for (int j = 1; j <= n_ + 1; ++j) X_[at(j)] = X_[at(j - 1)] + K[at(j - 1)];
        from_year_on(X_, {rootInvestment}, inv, investRevaluation, 1, P, 1.0);
        X_[0] = K[0];
        K[0] = 0.0;
      }
      // Runs from period 0 to the one after the horizon, so disposals at the end of the project
      // are taken out too.
      from_year_on(X_, {rootInvestment}, inv, investDisposedAmount, 0, P + 1, -1.0);
      child(c, keyFixedInvestment, X_, c + 1);
      child(c + 1, keyInvestmentPaid, K, c + 2);
      // Z_ now collects the fixed assets total: both investment rows and pre-production are added,
      // both depreciation rows subtracted.
      Z_ = X_;
      op(Z_, K, '+', span());
      X_ = span_copy(fetch(summary(), {keyPreProduction}, W()).cells);
      cumulate(X_);
      from_year_on(X_, {rootPreProduction}, inv, investRevaluation, 1, P, 1.0);
      from_year_on(X_, {rootLoansA, rootLoansB}, loan, loanRevaluation, 1, P, 1.0);
      from_year_on(X_, {rootPreProduction}, inv, investDisposedAmount, 0, P + 1, -1.0);
      child(c + 2, keyPreProduction, X_, c + 3);
      op(Z_, X_, '+', span());
      const std::vector<double> r350 = fetch(costs(), {350}, d_.productionPeriods() + 4).cells;
      clear(X_);
      if (f_ <= n_ + 1) {
        // The cost tables hold the first production year in cell 1. So cell f_ takes source cell 1
        // and cell f_ + 2 adds source cell 3 to the sum before it.
        X_[at(f_)] = r350.size() > 1 ? r350[1] : 0.0;
        for (int j = f_ + 1; j <= n_ + 1; ++j) {
          const int k = 1 + j - f_;
          X_[at(j)] = X_[at(j - 1)] + (at(k) < r350.size() ? r350[at(k)] : 0.0);
        }
      }
      // The depreciation already booked on disposed assets leaves with them, matching the disposed
      // amounts taken off the asset rows above.
      from_year_on(X_, {rootInvestment, rootPreProduction}, inv, investDisposedDepreciation, 0, P + 1, -1.0);
      // With the horizon's end the assets leave at their book value, as the
      // cash flow's terminal inflow realises it: the depreciation of other
      // assets, which lowered that value, goes with them, and so does the
      // book value left of the loans' capitalised interest and fees.
      X_[at(n_ + 1)] -= sum_tax_item_in_currency(columnTotal, slot_);
      from_year_on(X_, {rootLoansA, rootLoansB}, loan, loanDepreciation, P + 1, P + 1, 1.0);
      child(c + 3, keyDepreciation, X_, c + 4);
      op(Z_, X_, '-', span());
      const std::vector<double> r384 = fetch(65, {384}, 0).cells;
      clear(X_);
      if (f_ <= n_ + 1) {
        // Table 65 has its first production year in cell 0, so there is no offset of one here,
        // unlike row 350 above.
        X_[at(f_)] = r384.empty() ? 0.0 : r384[0];
        for (int j = f_ + 1; j <= n_ + 1; ++j) {
          const int k = j - f_;
          X_[at(j)] = X_[at(j - 1)] + (at(k) < r384.size() ? r384[at(k)] : 0.0);
        }
      }
      child(c + 4, keyOtherDepreciation, X_, 0);
      op(Z_, X_, '-', span());
      std::vector<double> fixed = Z_;
      top_row(keyFixedAssets, fixed, 0, 0, 5, c);
      op(A_, Z_, '+', W());
    }

    // Accumulated and current losses.
    result_rows(false);
    top_row(keyLosses, U_);
    lossesNumber_ = last_;
    op(N_, U_, '-', W());
    const std::int32_t currentLossNumber = top_row(keyCurrentLoss, X_);
    op(N_, X_, '-', W());

    loan_balance(false);
    if (flush_zero_row(X_.data(), W())) {
      RowNode r{};
      if (read_row_node(static_cast<std::uint32_t>(currentLossNumber), &r)) {
        // Without row 455 the current loss is the last row of this side, so it is read back and
        // given the closing rule line.
        r.blockEnd = 1;
        write_row_node(static_cast<std::uint32_t>(currentLossNumber), r);
      }
    } else {
      top_row(keyLoanAsset, X_, 0, 1);
      op(N_, X_, '-', W());
      op(A_, X_, '+', W());
    }
    store_heading_total(t_, assetsNumber, A_.data());
    // The opening total is kept for the comparison in opening_correction(). A_ and the work rows
    // are then cleared for the other side, while N_ and V_ must survive.
    a_ = A_[0];
    clear(A_);
    clear(X_);
    clear(U_);
    clear(Z_);
  }

  // X (the year's result) and U (the accumulated results before it) from row
  // 387 of table 65, as losses (positive = retained: false) or as profits.
  void result_rows(bool positive) {
    const SourceRow s = fetch(65, {keyYearResult}, 0);
    clear(X_);
    clear(U_);
    if (s.found) {
      for (int j = f_; j <= n_ + 1; ++j) {
        const int k = j - f_;
        // Table 65 starts with production, so its cell k belongs to cell f_ + k here.
        X_[at(j)] = at(k) < s.cells.size() ? s.cells[at(k)] : 0.0;
      }
    }
    const CalcDims inv = investment_dims(slot_);
    for (int type : {rootInvestment, rootPreProduction}) {
      const InputItem* root = d_.itemRoot(type);
      if (root == nullptr || root->calcArray.empty()) continue;
      // Gains and losses on disposals up to the end of construction lie before the first cell of
      // table 65, so they are added from the items.
      for (int i = 0; i <= d_.constructionPeriods(); ++i) {
        const int c = year_of(i);
        if (c < 0) continue;
        X_[at(c)] +=
            calc_cell(root, inv, i, investGain, columnTotal) - calc_cell(root, inv, i, investLoss, columnTotal);
      }
    }
    // Must come before the split by sign, as it needs signed results. Results of 50, -80, 10
    // accumulate to 0, 50, -30; as losses the two rows read 0, 80, 0 and 0, 0, 30, as profits 50,
    // 0, 10 and 0, 50, 0.
    for (int j = 1; j <= n_ + 1; ++j) U_[at(j)] = U_[at(j - 1)] + X_[at(j - 1)];
    for (int j = 0; j <= n_ + 1; ++j) {
      for (std::vector<double>* v : {&X_, &U_}) {
        double& x = (*v)[at(j)];
        if (positive)
          x = x < 0.0 ? 0.0 : x;
        else
          x = x < 0.0 ? -x : 0.0;
      }
    }
    // For profits the year's result is left to the caller, which adds X_ to A_ itself. For losses
    // both rows are added here.
    if (positive) {
      op(A_, U_, '+', span());
    } else {
      op(A_, X_, '+', span());
      op(A_, U_, '+', span());
    }
  }

  // X = the cumulative row 453 below 322 of the loan table: its positive
  // part (asset) or the magnitude of its negative part (liability).
  void loan_balance(bool liability) {
    X_ = span_copy(fetch(loans(), {322, 453}, W()).cells);
    cumulate(X_);
    if (liability) {
      for (int j = 0; j < W(); ++j) X_[at(j)] = -X_[at(j)];
    }
    // One signed balance serves both sides: a cumulated -40 gives 0 as an asset and 40 as a
    // liability, so a cell is filled on one side at most.
    for (int j = 0; j <= n_ + 1; ++j) X_[at(j)] = std::max(X_[at(j)], 0.0);
  }

  // A row below row 326 of the sources of finance, cumulated.
  std::vector<double> source_row(std::int32_t key, bool anySubKey = false, std::int16_t* subKey = nullptr) {
    std::vector<double> row = t_.zero_row();
    TableRecord record{};
    RowNode parent{};
    std::uint32_t parentNumber = 0;
    if (!read_table_record(static_cast<std::uint32_t>(sources()), &record) ||
        !find_table_row(sources(), &parent, &parentNumber, 326) || parent.childCount <= 0) {
      return row;
    }
    std::int32_t number = parent.firstChild;
    // The walk takes at most as many steps as there are row nodes, so a chain that loops back on
    // itself still ends.
    std::uint32_t stepsLeft = count_row_nodes();
    RowNode child{};
    while (number > 0 && stepsLeft-- > 0 && read_row_node(static_cast<std::uint32_t>(number), &child)) {
      if (child.key == key && (anySubKey || child.subKey == 3)) {
        std::vector<double> values;
        read_node_values(record, number, &child, &values);
        if (child.status == 'd') row = span_copy(values);
        if (subKey != nullptr) *subKey = child.subKey;
        break;
      }
      number = child.nextSibling;
    }
    cumulate(row);
    return row;
  }

  void liabilities() {
    const std::int32_t liabilitiesNumber = next_number();
    RowNode head = node(keyLiabilities, 0, 0, 4, 1);
    write_heading_row(liabilitiesNumber, head, liabilitiesNumber + 1);

    {
      const std::int32_t c = reserve(2);
      const SourceRow payables = fetch(wc(), {keyPayables}, W());
      shared_child(c, keyPayables, payables, c + 1);
      A_ = span_copy(payables.cells);
      Z_ = span_copy(fetch(loans(), {332, 314}, W()).cells);
      // Adds the overdrawn cash that assets() removed from row 421, so the move changes both sides
      // by the same amount.
      op(Z_, V_, '+', span());
      child(c + 1, keyShortCredit, Z_, 0);
      op(A_, Z_, '+', span());
      currentLiabilities_ = A_;
      top_row(keyCurrentLiabilities, A_, 0, 0, 2, c);
      flush_zero_row(currentLiabilities_.data(), W());
    }
    {
      const SourceRow longLoans = fetch(loans(), {331, 314}, W());
      const std::int32_t number = next_number();
      RowNode r = node(keyLongLoans, 0);
      if (longLoans.found && longLoans.node.valueRow != 0) {
        r.status = longLoans.node.status == 'z' ? 'z' : 'd';
        r.valueRow = longLoans.node.valueRow;
      }
      r.nextSibling = number + 1;
      write_row_node(static_cast<std::uint32_t>(number), r);
      // Set by hand because this row refers to a value row of the loan table and does not go
      // through top_row().
      last_ = number;
      longLoans_ = span_copy(longLoans.cells);
      flush_zero_row(longLoans_.data(), W());
      op(A_, longLoans_, '+', span());
    }
    {
      const std::int32_t c = reserve(3);
      X_ = source_row(keyEquityA);
      Z_ = X_;
      // Row 456 has no line of its own: it is shown within row 327 and counted once in the equity
      // total.
      U_ = source_row(456);
      op(Z_, U_, '+', span());
      op(X_, U_, '+', span());
      child(c, keyEquityA, X_, c + 1);
      X_ = source_row(keyEquityB);
      op(Z_, X_, '+', span());
      child(c + 1, keyEquityB, X_, c + 2);
      const InputItem* subsidies = d_.itemRoot(rootSubsidies);
      // Subsidies are looked up by the number of their name. Without a subsidy item the third
      // child is still written, with key 0, zeros and sub-key 1, since three numbers were
      // reserved.
      const std::int32_t subsidyKey = subsidies != nullptr ? subsidies->nameNumber : 0;
      std::int16_t subKey = 1;
      X_ = subsidyKey != 0 ? source_row(subsidyKey, true, &subKey) : t_.zero_row();
      op(Z_, X_, '+', span());
      RowNode r = node(subsidyKey, 1);
      r.subKey = subKey;
      write_row(t_, c + 2, r, X_.data(), 0);
      equity_ = Z_;
      top_row(keyEquity, Z_, 0, 0, 3, c);
      flush_zero_row(equity_.data(), W());
      // The flushed copy is added here, the same one the equity ratio uses.
      op(A_, equity_, '+', W());
      op(N_, equity_, '+', W());
    }
    result_rows(true);
    top_row(keyRetained, U_);
    retainedNumber_ = last_;
    op(N_, U_, '+', W());
    top_row(keyYearResult, X_);
    // result_rows(true) has already put U_ into A_, so only the year's result is added here, while
    // N_ needs both.
    op(A_, X_, '+', W());
    op(N_, X_, '+', W());

    clear(X_);
    const CalcDims inv = investment_dims(slot_);
    // The counterpart of the revaluations that raised the asset rows. It belongs to the
    // liabilities total but is not counted in the net worth.
    from_year_on(X_, {rootInvestment, rootPreProduction}, inv, investRevaluation, 1, d_.periodCount(), 1.0);
    from_year_on(X_, {rootLoansA, rootLoansB}, loan_dims(slot_), loanRevaluation, 1, d_.periodCount(), 1.0);
    if (!flush_zero_row(X_.data(), W())) {
      top_row(keyRevaluation, X_);
      op(A_, X_, '+', W());
    }
    loan_balance(true);
    if (flush_zero_row(X_.data(), W())) {
      RowNode r{};
      // last_ is whichever row was written last, 387 or 534, and that row gets the closing rule
      // line.
      if (read_row_node(static_cast<std::uint32_t>(last_), &r)) {
        r.blockEnd = 1;
        write_row_node(static_cast<std::uint32_t>(last_), r);
      }
    } else {
      top_row(keyLoanLiability, X_, 0, 1);
      op(N_, X_, '+', W());
      op(A_, X_, '+', W());
    }
    // Has to run before the heading total is stored, because it may still change A_.
    opening_correction();
    store_heading_total(t_, liabilitiesNumber, A_.data());
  }

  // Values of a row of this table (zeros without a value row).
  std::vector<double> own_values(std::int32_t number, RowNode* r) {
    std::vector<double> v;
    read_node_values(t_.record, number, r, &v);
    v.resize(at(W()), 0.0);
    return v;
  }

  // Closes the opening gap d by restating losses and retained profits in every cell, as an opening
  // difference carries on through all years. With retained 30, no losses and d = -50, the
  // corrected result is -20: losses become 20 and retained 0, so assets rise by 20 and liabilities
  // fall by 30, which makes up the 50. One of two warnings is set, depending on which side is
  // larger.
  void opening_correction() {
    const double d = a_ - A_[0];
    if (std::fabs(d) <= 1e-6) return;
    s_.calcWarnings[d > 0.0 ? 10 : 9] = 1;
    RowNode lossNode{};
    RowNode retainedNode{};
    RowNode assetNode{};
    std::vector<double> X = own_values(lossesNumber_, &lossNode);
    std::vector<double> U = own_values(retainedNumber_, &retainedNode);
    std::vector<double> D = t_.zero_row();
    std::vector<double> Z = t_.zero_row();
    for (int j = 0; j <= n_ + 1; ++j) {
      const std::size_t u = at(j);
      N_[u] += d;
      Z[u] = U[u] - X[u] + d;
      if (Z[u] >= 0.0) {
        // D holds the change of the row and must be taken before the cell is overwritten.
        D[u] = -X[u];
        X[u] = 0.0;
      } else {
        D[u] = -Z[u] - X[u];
        X[u] = -Z[u];
      }
    }
    write_row_back(lossesNumber_, lossNode, X.data(), W(), t_.fileType, t_.rowCounter);
    // The change in losses goes into the assets heading before the next loop reuses D for the
    // change in retained profits.
    std::vector<double> assets = own_values(assetsNumber_, &assetNode);
    op(assets, D, '+', W());
    write_row_back(assetsNumber_, assetNode, assets.data(), W(), t_.fileType, t_.rowCounter);
    for (int j = 0; j <= n_ + 1; ++j) {
      const std::size_t u = at(j);
      if (Z[u] <= 0.0) {
        D[u] = -U[u];
        U[u] = 0.0;
      } else {
        D[u] = Z[u] - U[u];
        U[u] = Z[u];
      }
    }
    write_row_back(retainedNumber_, retainedNode, U.data(), W(), t_.fileType, t_.rowCounter);
    op(A_, D, '+', W());
  }

  void ratios() {
    std::vector<double> worth = N_;
    top_row(keyNetWorth, worth);
    // Taken after the opening correction, so the value passed on includes it.
    openingEquity = worth[0];
    rewrite_row_554(worth);
    {
      const std::int32_t number = next_number();
      RowNode r = node(keyRatios, 0, 0, 4, 0);
      r.status = 'h';
      r.valueRow = 0;
      r.nextSibling = number + 1;
      write_row_node(static_cast<std::uint32_t>(number), r);
    }
    // A_ is the corrected liabilities total at this point. The ratios divide by a flushed copy, so
    // negligible totals are treated as zero.
    std::vector<double> A = A_;
    flush_zero_row(A.data(), W());
    std::vector<double> v = t_.zero_row();
    row_operate(equity_.data(), A.data(), v.data(), W(), '%');
    top_row(keyEquityShare, v);
    row_operate(worth.data(), A.data(), v.data(), W(), '%');
    top_row(keyNetWorthShare, v);
    row_operate(longLoans_.data(), worth.data(), v.data(), W(), '/');
    top_row(keyDebtRatio, v);
    row_operate(currentAssets_.data(), currentLiabilities_.data(), v.data(), W(), '/');
    const std::int32_t number = next_number();
    RowNode r = node(keyCurrentRatio, 0, 0, 0, 1);
    // The last row of the sheet, so it ends the sibling chain with 0.
    write_row(t_, number, r, v.data(), 0);
  }

  // Row 554 of table 65: the result after tax in percent of the net worth.
  void rewrite_row_554(const std::vector<double>& worth) {
    TableRecord record{};
    RowNode r{};
    std::uint32_t number = 0;
    if (!read_table_record(65, &record) || !find_table_row(65, &r, &number, 554) || r.valueRow == 0) return;
    std::vector<double> v(at(std::max<int>(record.rowWidth, 0)), 0.0);
    if (v.empty() || !read_value_row(record.valueFileType, record.rowWidth, v.data(), r.valueRow)) return;
    const int years = d_.productionYears();
    for (int k = 0; k <= years + 1 && at(k) < v.size(); ++k) {
      // Cell k of table 65 is matched with cell f_ + k of the net worth. Outside the width, or
      // with no net worth, the result is 0.
      const int c = f_ + k;
      const double base = c >= 0 && c < W() ? worth[at(c)] : 0.0;
      v[at(k)] = base != 0.0 ? v[at(k)] / base * 100.0 : 0.0;
    }
    flush_zero_row(v.data(), record.rowWidth);
    write_value_row(record.valueFileType, r.valueRow, record.rowWidth, v.data());
  }

  TimeTable& t_;
  int slot_;
  ProjectSlot& s_;
  ProjectData& d_;
  bool yearly_ = false;
  int n_ = 0;
  int f_ = 0;
  int written_ = 0;
  std::int32_t last_ = 0;
  std::int32_t assetsNumber_ = 0;
  std::int32_t lossesNumber_ = 0;
  std::int32_t retainedNumber_ = 0;
  double a_ = 0.0;
  // All are as wide as a table row, so they can be passed to write_row and combined cell by cell.
  std::vector<double> A_, N_, V_, X_, U_, Z_;
  std::vector<double> currentAssets_, currentLiabilities_, longLoans_, equity_;
};

}  // namespace

void write_table_69(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const ProjectData& d = slots[slot].data;
  const bool yearly = d.horizon().yearlyTables != 0;
  // Reserves the numbers for the fullest form of the sheet; BalanceSheet then uses as many as it
  // needs.
  TimeTable t =
      begin_time_table(table, balanceTitle, balanceRowCount, perYear, columnTotal, true, nodeCounter, rowCounter, slot);
  t.fileType = yearly ? valuesPerYear : valuesPerPeriod;
  t.record.valueFileType = t.fileType;
  const int o = t.openingColumn;
  t.record.columnCount = static_cast<std::int16_t>(t.n + o);
  // The groups are cleared and set anew: one for the years, and one for the opening column that
  // stands before them.
  for (ColumnGroup& g : t.record.columnGroups) g = ColumnGroup{};
  set_column_group(t.record.columnGroups[0], o + 1, t.n + o, 298, 1, 4);
  set_column_group(t.record.columnGroups[1], o, o, 555, 0, 0);
  // BalanceSheet works on t by reference, and everything is written within this statement while t
  // is alive.
  BalanceSheet(t, slot).write();
}
