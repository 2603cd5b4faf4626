// The discounting data as the discounting window edits them: one row for
// the project's first discounted view, one for its second, one per
// joint-venture partner; the first page holds each row's discount rate and
// evaluation years, the second the two rates of the modified internal rate
// of return. The rules of what a cell accepts, cuts, copies and pastes are
// here, away from the widgets.
#pragma once

#include <string>
#include <vector>

#include "model/dates/packed_date.h"
#include "model/project_data.h"

struct InputItem;

inline constexpr int discountRatePage = 0;
inline constexpr int returnRatePage = 1;
inline constexpr int discountFirstColumn = 1;
inline constexpr int discountLastColumn = 2;
inline constexpr double rateNotSet = -1.0;

struct DiscountRow {
  double discountRate = 0.0;
  double years = 0.0;  // whole years; row 1 always shows the year count
  double reinvestRate = rateNotSet;
  double financeRate = rateNotSet;
};

struct DiscountWork {
  DiscountBlock block{};
  std::vector<DiscountRow> rows;  // rows 1, 2, then the partners
  int yearCount = 0;
  int partnerCount = 0;  // 0 while the joint-venture option is off
  int rowCount() const { return static_cast<int>(rows.size()); }
  DiscountRow* row(int r) { return r >= 1 && r <= rowCount() ? &rows[static_cast<std::size_t>(r) - 1] : nullptr; }
  const DiscountRow* row(int r) const { return const_cast<DiscountWork*>(this)->row(r); }
};

// True when the committed block holds what a store leaves: a rate that is
// not its default, or evaluation years with a date of the date list. A
// project's first block (made before its horizon) holds neither.
bool discount_block_holds_data(const DiscountBlock& block, int slot);
// The working copy: the committed block, or for an item never stored whose
// block holds no data the defaults (the date list marks the working copy's
// date).
DiscountWork make_discount_work(InputItem* item, int slot);
bool discount_modified(const DiscountWork& work, const InputItem* item, int commitAll, int slot);
// Commits the block and the partners' rates, makes the investment branch
// (and with it the remaining input branches) when it is missing; true when
// it made them.
bool store_discount_work(const DiscountWork& work, InputItem* item, int slot);

// The cell's value in the working copy (years as a whole number of
// doubles); null outside the rows and columns.
double* discount_cell(DiscountWork& work, int page, int column, int row);

// How a cell is written: on the screen (2 decimals, the program's
// separators), in the input line (4 decimals) or on the clipboard
// (six decimals, the locale's separators).
enum class CellForm { screen, line, clipboard };
std::string discount_cell_text(const DiscountWork& work, int page, int column, int row, CellForm form, int slot);
// The heading texts of row 0 and column 0 on a page.
std::string discount_heading(const DiscountWork& work, int page, int column, int row, int language, int slot);

// The word of a return rate that is not set (text 573): true with the
// value that stands for it. A number is read by the cell's rule.
bool read_not_set_word(const std::string& text, double* v);
// Writes v into one cell when the cell's rule accepts it; true when written.
bool type_discount_value(DiscountWork& work, int page, int column, int row, double v);
// A pasted value (already scaled): a paste never sets "not set".
bool paste_discount_value(DiscountWork& work, int page, int column, int row, double v);
// Clears the cut columns of one row: a rate becomes 0, the years of the
// first page the year count (row 1 is left alone).
void cut_discount_cells(DiscountWork& work, int page, int firstColumn, int lastColumn, int row);
// The share p (percent) of one cell in clipboard form; the cell keeps the
// rest (see the years' rule in the source).
std::string copy_discount_share(DiscountWork& work, int page, int column, int row, double p, int slot);

// The date list: entry 0 the start of planning period 1, entry i the end
// of planning period i.
int discount_date_count(int slot);
PackedDate discount_list_date(int entry, int slot);
// The entry of the committed date, or -1 when none matches.
int discount_date_entry(const PackedDate& date, int slot);

// A cell of the printed form's tables (page: which of the two), in the
// report language: row 0 the headings, column 1 the row names.
std::string discount_print_cell_text(const DiscountWork& work, int page, int row, int column, int slot);
