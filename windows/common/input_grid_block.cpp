/*
 * Prepares a paste into an input grid and reads its rows. The selection is cut to the grid's data,
 * then widened to the table's end if the slot's paste option is set, and start_paste_rows adds the
 * first data column and the percentage. Each text row is then parsed into optional values, with
 * refused cells reported through a callback.
 */
#include "windows/common/input_grid_block.h"

#include <algorithm>
#include <string>

#include "framework/grid_helpers.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "toolkit/gui/tkit_list.h"

bool selected_range(const InputGrid& g, GridBlock* b) {
  if (!Tkit_ListGetSelectedRange(g.grid, &b->firstColumn, &b->lastColumn, &b->firstRow, &b->lastRow)) return false;
  b->lastColumn = std::min(b->lastColumn, g.lastColumn);
  b->lastRow = std::min(b->lastRow, g.lastRow);
  // A selection wholly past the data ends up reversed by the cut: columns 5 to 7 with a last
  // column of 4 become 5 to 4, and nothing is left.
  return b->firstColumn <= b->lastColumn && b->firstRow <= b->lastRow;
}

bool paste_block_start(const InputGrid& g, GridBlock* b, int* startColumn, int* startRow) {
  if (!selected_range(g, b) || !first_selected_cell(g.grid, startColumn, startRow)) return false;
  if (slots[g.slot].editContext.pasteOption) {
    b->lastColumn = g.lastColumn;
    b->lastRow = g.lastRow;
  }
  return true;
}

bool start_paste_rows(const InputGrid& g, PasteRows* p) {
  if (!paste_block_start(g, &p->block, &p->startColumn, &p->startRow)) return false;
  // Column 0 holds headings and takes no value, so a paste starting there fills from column 1.
  p->first = std::max(p->startColumn, 1);
  p->percent = slots[g.slot].editContext.pastePercent;
  return true;
}

bool read_pasted_row(const char* text, int textRow, int startColumn, int first, int last, double percent,
                     std::optional<double>* values, const std::function<void(int column, PasteLeftOut why)>& leftOut) {
  std::string cell;
  bool any = false;
  for (int column = first; column <= last; ++column) {
    // Text columns count from the paste's start: with startColumn 2, grid column 3 reads text
    // column 1. A cell the text lacks is skipped without a report.
    if (!read_paste_cell(text, textRow, column - startColumn, &cell)) continue;
    if (paste_cell_blank(cell)) continue;
    double v = 0.0;
    if (!parse_pasted_number(cell, &v)) {
      // The percentage is applied only for this test. With 10 percent, a cell of 50 is tested as 5
      // but stored as 50, and the caller scales it.
      leftOut(column, text_left_out(cell));
    } else if (const std::optional<PasteLeftOut> why = pasted_number_left_out(v * percent / 100.0)) {
      leftOut(column, *why);
    } else {
      values[column] = v;
      any = true;
    }
  }
  return any;
}
