// The rows of a result table that show an indicator (a rate of return, a
// net present value, a payback, a ratio, the date discounted to) put their
// figures into the grid's leading columns, whatever those columns' periods:
// the results window reads each column's figure from the cell named here,
// and varnok-tables heads each cell with the column that shows it or, for a
// column of periods, with what the cell holds.
#pragma once

#include <vector>

// Whether a row of this status shows an indicator in the leading columns.
bool is_indicator_status(char status);

// One figure of an indicator row: the value cell it comes from, the grid
// column (from 1) that shows it, and what it holds.
struct IndicatorCell {
  int cell;
  int column;
  const char* role;
};

// The figures a row of the status shows in its first `rowMark` columns, in
// the order of their columns; a figure shown in several columns is given
// for the first. Empty for a status that is no indicator's.
std::vector<IndicatorCell> indicator_cells(char status, int rowMark);

// The value cell that grid column `column` of such a row shows; -1 for a
// column that shows none. A date ('y') shows this cell (the month) with
// the one after it (the year).
int indicator_cell(char status, int rowMark, int column);
