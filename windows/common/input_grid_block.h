// What the clipboard hooks of the input windows do alike with their grid:
// the selected block cut to the grid's data, where a paste starts, the
// numbers of one row of a pasted text, and a number in the user's form.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "framework/input_grid.h"
#include "framework/input_grid_paste.h"
#include "framework/paste_refusals.h"

struct VgmWidget;

// The selected rectangle of the grid, cut to its data (lastColumn,
// lastRow); false when nothing of it is left.
struct GridBlock {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};
bool selected_range(const InputGrid& g, GridBlock* b);
// A paste's start: the first selected cell (startColumn, startRow) with
// the cursor left where it was, and the block to fill (to the end of the
// table with the paste option). False: nothing selected.
bool paste_block_start(const InputGrid& g, GridBlock* b, int* startColumn, int* startRow);
// The numbers of the pasted text's row `textRow` for the grid's columns
// first to last (the text's first column stands in startColumn) into
// values[column], unscaled; a cell that is no number stays empty, and one
// that holds a text (not a blank), or a number that the percentage scales
// beyond any finite one, is handed to leftOut with the reason. False: none
// was a number.
bool read_pasted_row(const char* text, int textRow, int startColumn, int first, int last, double percent,
                     std::optional<double>* values, const std::function<void(int column, PasteLeftOut why)>& leftOut);

// Where a paste's rows go: the block (paste_block_start), the text's first
// cell at (startColumn, startRow), the data columns from `first` on and the
// scale of the pasted values.
struct PasteRows {
  GridBlock block;
  int startColumn = 0, startRow = 0, first = 0;
  double percent = 100.0;
};
bool start_paste_rows(const InputGrid& g, PasteRows* p);

// paste(p, row, values) for every grid row below the headings, from the
// paste's start, that the text gives a number (values of the grid's columns
// 0 to Columns); a text that is no number is left out and counted in
// refusals for its cell. False: nothing selected.
template <int Columns, class Paste>
bool paste_rows(const InputGrid& g, const char* text, PasteRefusals& refusals, Paste&& paste) {
  PasteRows p;
  if (!start_paste_rows(g, &p)) return false;
  for (int row = std::max(p.startRow, 1); row <= p.block.lastRow; ++row) {
    std::optional<double> values[Columns + 1];
    auto leftOut = [&](int column, PasteLeftOut why) { refuse_pasted_cell(g, refusals, column, row, why); };
    if (read_pasted_row(text, row - p.startRow, p.startColumn, p.first, p.block.lastColumn, p.percent, values, leftOut))
      paste(p, row, values);
  }
  return true;
}
