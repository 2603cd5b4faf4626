/*
 * Writes a table of the sources of finance for one span and column: six top rows holding equity,
 * loans and liabilities with a subtotal, a total and a share. SourceTable turns an item array or
 * the working-capital table into a row, and write_finance_tables carries a running total from row
 * to row, so the order of the rows decides what each sum contains. The total column's table must
 * be written before the other columns' tables, which are divided by its row 325, and the foreign
 * run also writes back into it.
 */
#include "engine/tables/finance_tables.h"

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/item_rows.h"
#include "engine/tables/loan_tables.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

enum SourceRowKey : std::int32_t {
  keyEquityAndLoans = 326,
  keyWithoutReturn = 327,
  keyWithReturn = 328,
  keySubtotal = 329,
  keyLiabilities = 330,
  keyLoansA = 552,
  keyLoansB = 553,
  keySecondSources = 580,
  keyTotal = 325,
  keyShareTotal = 300,
  keyShare = 301,
};
constexpr std::int32_t financeTableTitle = 561;

// Period cells hold net movements, while the total cell n + 2 adds up inflows alone and so is not
// the sum of the cells: 100 paid in and 30 paid back in one period show 70 there and 100 in the
// total.
class SourceTable {
 public:
  SourceTable(TimeTable& t, int slot) : t_(t), slot_(slot) {}

  // Kind A (flag 0: without a return) or B (flag 1: with one).
  void sum_financing_row(const InputItem* item, double* row, int kind) const {
    std::fill(row, row + t_.width, 0.0);
    // A missing item or an empty array leaves the row at zero, so callers can pass a root that
    // does not exist.
    if (item == nullptr || item->calcArray.empty()) return;
    const CalcDims dims = financing_dims(slot_);
    const int in = kind == 0 ? financingPaidIn : financingReturnPaidIn;
    const int out = kind == 0 ? financingPaidBack : financingReturnPaidBack;
    const int periods = slots[slot_].data.periodCount();
    for (int e = 0; e <= periods; ++e) {
      const int cell = t_.cells[static_cast<std::size_t>(e)];
      // A negative cell means the period has no column in this table. Several periods may share
      // one cell, as in a yearly table, hence the additions below.
      if (cell < 0) continue;
      const double paidIn = calc_cell(item, dims, e, in, t_.column);
      row[cell] += paidIn - calc_cell(item, dims, e, out, t_.column);
      row[t_.n + 2] += paidIn;
    }
  }

  void sum_loan_source_row(const InputItem* item, double* row) const {
    std::fill(row, row + t_.width, 0.0);
    if (item == nullptr || item->calcArray.empty()) return;
    const CalcDims dims = loan_dims(slot_);
    const int periods = slots[slot_].data.periodCount();
    // Runs one period further than the financing rows, so t_.cells must have an entry for periods
    // + 1.
    for (int e = 0; e <= periods + 1; ++e) {
      const int cell = t_.cells[static_cast<std::size_t>(e)];
      if (cell < 0) continue;
      // Capitalised interest counts as a source like a drawing: 50 drawn, 5 capitalised and 20
      // repaid give 35 in the cell and 55 in the total.
      const double in = calc_cell(item, dims, e, loanDrawings, t_.column) +
                        calc_cell(item, dims, e, loanCapitalisedInterest, t_.column);
      row[cell] += in - calc_cell(item, dims, e, loanPrincipalRepaid, t_.column);
      row[t_.n + 2] += in;
    }
  }

  // Cell 0 of row 330 of the working-capital table, then its changes. The
  // total counts the increases with the opening liabilities among them, as
  // the equity's and the loans' totals count their opening cells: the
  // results summary takes the construction's part from the positive cells
  // up to the construction's end and the production's as the rest.
  void liability_increase_row(double* row) const {
    std::fill(row, row + t_.width, 0.0);
    std::vector<double> wc = t_.zero_row();
    // Takes the stored row of the working-capital table with the same span and column, so that
    // table has to be written first.
    read_table_row(wc.data(), working_capital_table_of(t_.span, t_.column), t_.width, keyLiabilities);
    row[0] = wc[0];
    // Balances of 10, 25 and 15 become 10, 15 and -10; the total then counts 10 + 15 = 25 and
    // leaves the decrease out.
    for (int i = 1; i <= t_.n + 1; ++i) row[i] = wc[static_cast<std::size_t>(i)] - wc[static_cast<std::size_t>(i) - 1];
    for (int i = 0; i <= t_.n + 1; ++i) {
      if (row[i] > 0.0) row[t_.n + 2] += row[i];
    }
  }

  // A source row with its item rows below; its values are left in `row`.
  void write_source_row(std::int32_t number, std::int32_t key, std::int16_t subKey, int depth, std::int16_t blockEnd,
                        std::int32_t next, const InputItem* item, const InputItem* stop, const ItemValues& source,
                        std::vector<double>& row) {
    // The same stop goes to the count and to write_item_rows; if they differed, the child count in
    // the node would not match the rows written below it.
    const int children = item_row_count(item, stop);
    RowNode node = start_row_node(t_, key, depth, children, subKey);
    node.blockEnd = blockEnd;
    source(item, row.data());
    write_row(t_, number, node, row.data(), next);
    if (children > 0) write_item_rows(t_, item, node.firstChild, depth + 1, stop, source);
  }

 private:
  TimeTable& t_;
  int slot_;
};

}  // namespace

void write_finance_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                          int slot) {
  const ProjectData& data = slots[slot].data;
  const int span = yearly != 0 ? perYear : perPeriod;
  TimeTable t = begin_time_table(table, financeTableTitle, 6, span, column, true, nodeCounter, rowCounter, slot);
  t.record.columnCount = static_cast<std::int16_t>(t.n + 2 + t.openingColumn);
  set_loan_column_groups(t.record, yearly, t.n, data.constructionPeriods(), t.openingColumn);
  SourceTable st(t, slot);

  const InputItem* r17 = data.itemRoot(rootEquity);
  const InputItem* r18 = data.itemRoot(rootSubsidies);
  // With exactly two children (the first and the second financing root) the
  // first child stands for the equity.
  const InputItem* equity = item_row_count(r17, nullptr) == 2 ? r17->firstChild : r17;
  // Each of these serves a source row and the item rows below it alike, so parent and children
  // follow one rule. They hold st by reference and must not outlive it.
  const ItemValues kindA = [&st](const InputItem* item, double* row) { st.sum_financing_row(item, row, 0); };
  const ItemValues kindB = [&st](const InputItem* item, double* row) { st.sum_financing_row(item, row, 1); };
  const ItemValues loan = [&st](const InputItem* item, double* row) { st.sum_loan_source_row(item, row); };

  std::vector<double> row = t.zero_row();
  std::vector<double> total = t.zero_row();
  std::vector<double> second = t.zero_row();

  // Row 1: a heading until its three children are summed.
  RowNode head = start_row_node(t, keyEquityAndLoans, 0, 3);
  // Written without values first, because its sum is known only after the three children;
  // store_heading_total adds it below.
  write_heading_row(t.top(0), head, t.top(1));
  const std::int32_t part = head.firstChild;
  st.write_source_row(part, keyWithoutReturn, 3, 1, 0, part + 1, equity, r18, kindA, row);
  // Starts the running total from the first child, as the next call reuses row and overwrites it.
  row_operate(row.data(), nullptr, total.data(), t.width, 't');
  st.write_source_row(part + 1, keyWithReturn, 3, 1, 0, part + 2, equity, r18, kindB, row);
  row_operate(total.data(), row.data(), total.data(), t.width, '+');
  // Without root 18 this row is still written, with zeros, so that the heading keeps its three
  // children and the link from part + 1 has a target.
  st.write_source_row(part + 2, r18 != nullptr ? r18->nameNumber : 0, r18 != nullptr ? r18->listKind : 3, 1, 0, 0, r18,
                      nullptr, kindA, row);
  row_operate(total.data(), row.data(), total.data(), t.width, '+');
  // A copy is handed over, so the running total for the later rows does not depend on what the
  // call does with its buffer.
  std::vector<double> sum = total;
  store_heading_total(t, t.top(0), sum.data());

  // Row 2: the first loan root; row 3 the subtotal.
  const InputItem* loansA = data.itemRoot(rootLoansA);
  st.write_source_row(t.top(1), keyLoansA, 3, 0, 1, t.top(2), loansA, nullptr, loan, row);
  // From here total holds equity and first loans together, which is the subtotal of row 3.
  row_operate(total.data(), row.data(), total.data(), t.width, '+');
  RowNode subtotal = start_row_node(t, keySubtotal, 0, 0);
  subtotal.style = 4;
  subtotal.blockEnd = 1;
  sum = total;
  write_row(t, t.top(2), subtotal, sum.data(), t.top(3));

  // Row 4: the second loan root and the increase of the current liabilities.
  RowNode more = start_row_node(t, keySecondSources, 0, 2);
  more.blockEnd = 1;
  write_heading_row(t.top(3), more, t.top(4));
  const InputItem* loansB = data.itemRoot(rootLoansB);
  st.write_source_row(more.firstChild, keyLoansB, 3, 1, 0, more.firstChild + 1, loansB, nullptr, loan, row);
  // second collects row 4's two children alone, while total runs on. With a subtotal of 160, loans
  // of 30 and a liability increase of 10, row 4 shows 40 and row 5 shows 200.
  row_operate(row.data(), nullptr, second.data(), t.width, 't');
  row_operate(total.data(), row.data(), total.data(), t.width, '+');
  RowNode liabilities = start_row_node(t, keyLiabilities, 1, 0);
  st.liability_increase_row(row.data());
  write_row(t, more.firstChild + 1, liabilities, row.data(), 0);
  row_operate(total.data(), row.data(), total.data(), t.width, '+');
  row_operate(second.data(), row.data(), second.data(), t.width, '+');
  store_heading_total(t, t.top(3), second.data());

  // Row 5: the total.
  RowNode totalNode = start_row_node(t, keyTotal, 0, 0);
  totalNode.style = 4;
  totalNode.blockEnd = 1;
  sum = total;
  write_row(t, t.top(4), totalNode, sum.data(), t.top(5));

  // Row 6: the share of the table's column in the total column's total.
  const int totalTable = finance_table_of(span, columnTotal);
  RowNode share = start_row_node(t, column == columnTotal ? keyShareTotal : keyShare, 0, 0);
  share.blockEnd = 1;
  // The total column has no share of its own, so its row 300 is a heading without values until the
  // foreign run links some to it.
  if (column == columnTotal) {
    write_heading_row(t.top(5), share, 0);
  } else {
    std::vector<double> base = t.zero_row();
    read_table_row(base.data(), totalTable, t.width, keyTotal);
    // The divisor is the stored row 325 of the total column's table, the dividend this column's
    // running total, complete since row 5.
    row_operate(total.data(), base.data(), row.data(), t.width, '%');
    write_row(t, t.top(5), share, row.data(), 0);
    if (column == columnForeign && share.status == 'd') {
      // The total table shows the foreign share in its own row 300.
      RowNode linked{};
      std::uint32_t number = 0;
      if (find_table_row(totalTable, &linked, &number, keyShareTotal)) {
        linked.status = 'd';
        // Both nodes now name the same value row and no values are copied, so changing that row
        // changes what both tables show.
        linked.valueRow = share.valueRow;
        write_row_node(number, linked);
      }
    }
  }
  finish_time_table(t);
}
