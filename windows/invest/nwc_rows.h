// The rows of the net working capital window: what each page edits, built
// from the committed cost and sales blocks, the products and the project;
// a row points at the field it was read from and is written back there.
// Days are shown with their turnover (360 / days); a heading row (an item
// without data whose descendants have rows) holds no value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

enum class NwcPage : int { stock = 0, sales = 1, fixed = 2, liabilities = 3 };
inline constexpr int nwcPageCount = 4;
inline constexpr int nwcValueColumn = 1;
inline constexpr int nwcTurnoverColumn = 2;
inline constexpr double daysPerYear = 360.0;

struct NwcRow {
  double value = 0.0;
  bool heading = false;
  int indent = 1;          // 3 x depth + 1 for item rows, 4 for product rows, 1 for fixed rows
  int nameNumber = 0;
  int listKind = 0;
  int suffix = 0;          // 0 none, 1 and 2: the texts of the two fixed day rows
  bool itemRow = false;
  bool percentage = false;  // a fixed row of 0 to 100 %, no turnover
  // A row of a product that has nothing to value its days at: its stock
  // and receivables are valued at its costs, and it has no cost items of
  // its own and no share of the common ones. Its name says so.
  bool noCosts = false;
  // Where the value is stored (none for headings): a float of a packed
  // record, so reached through memcpy only.
  void* target = nullptr;
  double turnover = 0.0;    // 360 / value, 0 for no days
};

struct NwcRows {
  std::array<std::vector<NwcRow>, nwcPageCount> pages;
  std::vector<NwcRow>& of(NwcPage page) { return pages[static_cast<std::size_t>(page)]; }
  const std::vector<NwcRow>& of(NwcPage page) const { return pages[static_cast<std::size_t>(page)]; }
};

NwcRows build_nwc_rows(int slot);

// The stored value a row points at.
float nwc_stored_value(const NwcRow& row);

// Sets the row's value and keeps its turnover with it.
void set_nwc_value(NwcRow& row, double value);
// A typed value t into a row by the first and last selected column; false
// when the row takes nothing.
bool type_nwc_value(NwcRow& row, int first, int last, double t);
// A cut of the row from a block that begins in column first.
void cut_nwc_row(NwcRow& row, int first, double defaultDays);
// Clipboard values of columns 1 and 2 pasted at percent into a block that
// begins in column first.
void paste_nwc_row(NwcRow& row, int first, const std::optional<double>& days, const std::optional<double>& turnover,
                   double percent);

bool nwc_rows_modified(const NwcRows& rows);
void store_nwc_rows(const NwcRows& rows);

// The name of a row: indent - 1 blanks (at most 16) when indented, the
// name and its suffix text.
std::string nwc_row_name(const NwcRow& row, bool indented, int slot);
