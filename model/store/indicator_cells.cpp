#include "model/store/indicator_cells.h"

namespace {

// The figures of each status by column: a rate of return ('i'), a net
// present value at its rate ('n'), a payback at its rate, in years and the
// period it ends in ('p', 't'), a ratio ('r'), a present value at its rate
// over a number of years ('x'), and a date as month and year ('y'). The
// rate, the ratio and the date fill every leading column; the others stand
// in the columns given.
struct Figure {
  char status;
  int cell;
  int column;  // 0: every leading column
  const char* role;
};
// clang-format off
constexpr Figure figures[] = {
    {'i', 0, 0, "rate (%)"},
    {'n', 0, 1, "at the rate (%)"},   {'n', 1, 2, "net present value"},
    {'p', 0, 1, "at the rate (%)"},   {'p', 1, 2, "years"},             {'p', 2, 3, "period it ends in"},
    {'t', 0, 1, "at the rate (%)"},   {'t', 1, 2, "years"},             {'t', 2, 3, "period it ends in"},
    {'r', 0, 0, "ratio"},
    {'x', 0, 1, "at the rate (%)"},   {'x', 1, 2, "present value"},     {'x', 2, 3, "years"},
    {'y', 0, 0, "month"},             {'y', 1, 0, "year"},
};
// clang-format on
// 'n' shows its value in every column after the first.
constexpr char repeatsLast = 'n';

}  // namespace

bool is_indicator_status(char status) {
  for (const Figure& f : figures) {
    if (f.status == status) return true;
  }
  return false;
}

std::vector<IndicatorCell> indicator_cells(char status, int rowMark) {
  std::vector<IndicatorCell> cells;
  for (const Figure& f : figures) {
    const int column = f.column == 0 ? 1 : f.column;
    if (f.status == status && column <= rowMark) cells.push_back({f.cell, column, f.role});
  }
  return cells;
}

int indicator_cell(char status, int rowMark, int column) {
  if (column < 1 || column > rowMark) return -1;
  int last = -1;
  for (const Figure& f : figures) {
    if (f.status != status) continue;
    if (f.column == 0 || f.column == column) return f.cell;
    if (f.column < column) last = f.cell;
  }
  return status == repeatsLast ? last : -1;
}
