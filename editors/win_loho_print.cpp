// The loan table editor's printed table: every page but the per-period
// drawings side by side, one line per group and loan, so that every term
// of every loan is on paper. The dated lists print as many entries as the
// fullest loan has.
#include <string>
#include <utility>
#include <vector>

#include "editors/editor_print_table.h"
#include "editors/win_loho_parts.h"
#include "framework/text_numbers.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace loan_editor {

namespace {

// Turns the loan editor's rows into a table for paper. make_print_rows normalises the dated lists,
// lays out one line per row and sizes the columns; print_cell_text then supplies the text of one
// cell. Both take the column order from printed_columns, which is worked out from the loans at
// each call, so a layout fits only as long as the number of dated entries in use stays the same.
// Columns 0 and 1 hold name and currency, and the value columns follow them.
constexpr int nameColumns = 2;

// One past the last dated entry over all loans.
int used_entries(const TableEditorState& s, int page) {
  int used = 0;
  for (int r = 1; r < s.rowCount(); ++r) {
    LoanData* loan = loan_of(s, r);
    if (!loan) continue;
    const std::vector<DatedAmount>& list = dated_list(*loan, page);
    // The scan runs from the end and stops at the count already found, so a loan can only raise
    // it. With used at 3, a list of 5 has just its entries 5 and 4 tested.
    for (int k = static_cast<int>(list.size()); k > used; --k) {
      if (loan_entry_in_use(list[static_cast<std::size_t>(k - 1)])) {
        used = k;
        break;
      }
    }
  }
  return used;
}

struct PrintedColumn {
  int page = 0;
  int column = 0;
};

// The printed value columns in order, and where each group of pages ends.
std::vector<PrintedColumn> printed_columns(const TableEditorState& s, std::vector<int>* groupEnds) {
  std::vector<PrintedColumn> columns;
  auto add = [&columns](int page, int count) {
    for (int c = 1; c <= count; ++c) columns.push_back({page, c});
  };
  auto end = [&columns, groupEnds] {
    // Gives the table index of the last column added so far: after 4 value columns it is 4 + 2 - 1
    // = 5, because the name columns take 0 and 1.
    if (groupEnds) groupEnds->push_back(static_cast<int>(columns.size()) + nameColumns - 1);
  };
  add(assignmentPage, s.lastColumn[assignmentPage]);
  end();
  add(conditionsPage, s.lastColumn[conditionsPage]);
  end();
  add(drawingsPage, 2 * used_entries(s, drawingsPage) + 1);
  end();
  // Two fixed columns, then a date and a value for each entry: 3 used entries give 8 columns.
  add(interestPage, 2 * used_entries(s, interestPage) + 2);
  add(interestDepreciationPage, s.lastColumn[interestDepreciationPage]);
  end();
  add(feesPage, s.lastColumn[feesPage]);
  add(feeDepreciationPage, s.lastColumn[feeDepreciationPage]);
  end();
  return columns;
}

}  // namespace

void make_print_rows(const TableEditorState& s, EditorPrintTable& table) {
  for (int r = 1; r < s.rowCount(); ++r) {
    if (LoanData* loan = loan_of(s, r)) {
      normalise_loan_list(*loan, DatedList::drawings, s.slot);
      normalise_loan_list(*loan, DatedList::rates, s.slot);
    }
  }
  table.lines.clear();
  table.root = s.rows.empty() ? nullptr : s.rows.front().item;
  table.editor = s.window;
  EditorPrintLine heading;
  heading.nameLine = 1;
  heading.hasValues = 1;
  table.lines.push_back(heading);
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
    table.lines.push_back({r, 1, level, row.rowType, row.rowType, 1, row.rowType == 1 ? row.hasValues : 0});
  }
  // A group has data when a loan below it has.
  for (std::size_t i = table.lines.size(); i-- > 1;) {
    // Climbs from a line with data to its groups, lowering the level at each one marked. From a
    // loan at level 2 it marks the nearest group above at level 1, then the one at level 0, and
    // passes over groups that are not its ancestors.
    if (!table.lines[i].hasValues || table.lines[i].level <= 0) continue;
    int level = table.lines[i].level;
    for (std::size_t j = i; j-- > 1 && level > 0;) {
      EditorPrintLine& up = table.lines[j];
      if (up.level < 0) break;
      if (up.rowType == 0 && up.level < level) {
        up.hasValues = 1;
        level = up.level;
      }
    }
  }
  table.lastLine = static_cast<int>(table.lines.size()) - 1;
  std::vector<int> ends;
  const std::vector<PrintedColumn> columns = printed_columns(s, &ends);
  table.lastColumn = static_cast<int>(columns.size()) + nameColumns - 1;
  table.columns.assign(static_cast<std::size_t>(table.lastColumn + 1), EditorColumnFlags{});
  table.columns[0] = {1, 1};
  for (int e : ends) table.columns[static_cast<std::size_t>(e)].strongRule = 1;
}

std::string print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column) {
  if (line < 0 || line > table.lastLine || column < 0 || column > table.lastColumn) return {};
  const EditorPrintLine& l = table.lines[static_cast<std::size_t>(line)];
  if (line == 0 && column == 0) return editor_print_root_name(s);
  if (column == 0) return editor_row_name(s, l.row, 1);
  if (column == 1) {
    if (line == 0) return text_by_number(text_number::currencyHeading, 1);
    return l.rowType == 1 ? editor_currency_code(s, l.row) : std::string();
  }
  if (line != 0 && !l.hasValues) return {};
  // The same call that sized the table, so column 2 is entry 0 of this list.
  const std::vector<PrintedColumn> columns = printed_columns(s, nullptr);
  const std::size_t i = static_cast<std::size_t>(column - nameColumns);
  if (i >= columns.size()) return {};
  int nonZero = 0;
  return value_text(s, line == 0 ? 0 : l.row, columns[i].column, columns[i].page, CellUse::print, &nonZero);
}

}  // namespace loan_editor
