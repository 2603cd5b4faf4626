// The whole-project identities, checked on a dump of the table store (the
// text varnok-tables prints): every identity is applied only where the
// tables that carry it are in the dump, so the check grows as the
// calculation writes more tables.
//
//   - the total column of a table is the local plus the foreign column, and
//     the total costs the variable plus the fixed costs;
//   - gross sales are the indirect taxes plus the net sales in every
//     production table;
//   - the production tables of all products are the sums of the products',
//     the cost tables the sums of the common and the products' costs and of
//     the products' full costs;
//   - a loan's balance moves by its drawings, capitalised interest and
//     revaluation less its repayments, period by period, so that all it drew
//     is repaid or still owed after the horizon;
//   - the per-year tables are the sums of the per-period tables over each
//     accounting year (balances and stocks: the year's last or first period);
//   - the sources of finance add up to their subtotals and total;
//   - the cash flow's cumulative balance of one period plus the next
//     period's net flow is that period's cumulative balance;
//   - the discounted net flows of the investment add up to its net present
//     value, and the cumulative rows are cumulative;
//   - the balance sheet balances.
#pragma once

#include <map>
#include <string>
#include <vector>

struct DumpRow {
  std::string path;  // key path, "331>317>321"
  int key = 0;       // the last key of the path
  char status = 'z';
  std::vector<double> cells;  // empty without a value row
  std::string title;
  double cell(std::size_t i) const { return i < cells.size() ? cells[i] : 0.0; }
};

struct DumpTable {
  int number = 0;
  int title = 0;
  int file = 0;
  int width = 0;
  std::vector<std::string> labels;  // the cell names of the heading
  std::vector<DumpRow> rows;
  // Cells that stand for time: before, the periods or years, after.
  std::size_t timeCells() const;
  std::string label(std::size_t cell) const;
  // The row of the path (and status, when given), the first or the one of
  // that occurrence when a table holds a path more than once; null when
  // missing.
  const DumpRow* row(const std::string& path, char status = 0, std::size_t occurrence = 0) const;
  // Which occurrence of its path a row of this table is.
  std::size_t occurrence(const DumpRow& r) const;
};

std::map<int, DumpTable> parse_table_dump(const std::string& text);

struct IdentityFault {
  std::string identity;
  int table = 0;
  std::string row;   // path and title
  std::string cell;  // the period, year or cell name
  double expected = 0.0;
  double found = 0.0;
  std::string text() const;
};

// Every identity that fails, one fault per table, row and cell.
std::vector<IdentityFault> check_table_identities(const std::map<int, DumpTable>& tables);
// The names of the identities that found their tables (for the report).
std::vector<std::string> applied_identities(const std::map<int, DumpTable>& tables);
