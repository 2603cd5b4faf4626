// The clipboard hooks of a grid with an input line: copy, cut, copy a
// share and paste of the selected block.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/commands.h"
#include "framework/input_grid.h"
#include "framework/input_grid_paste.h"
#include "framework/paste_refusals.h"
#include "framework/text_helpers.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_list.h"

namespace {

struct Block {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};

bool selected_range(const InputGrid& g, Block* b) {
  return Tkit_ListGetSelectedRange(g.grid, &b->firstColumn, &b->lastColumn, &b->firstRow, &b->lastRow) != 0;
}

// The copy text of the block: cells by tabs, rows by line feeds; data cells
// give share % of their value.
std::string block_text(const InputGrid& g, const Block& b, double share) {
  std::string text;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    if (row != b.firstRow) append_clipboard_newline(text);
    for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
      if (column != b.firstColumn) append_clipboard_tab(text);
      const double* v = input_grid_cell(g, column, row);
      const std::string cell = v && share != 100.0 ? format_decimal(*v * share / 100.0, clipboardDecimals, localeSeparators)
                                                    : grid_clipboard_text(g, column, row);
      append_clipboard_text(text, std::string_view(cell));
    }
  }
  return text;
}

void set_cell(InputGrid& g, int column, int row, double v) {
  double* target = input_grid_cell(g, column, row);
  if (!target || *target == v) return;
  Tkit_ListSetCursor(g.grid, column, row);
  *target = v;
  Tkit_ListRedrawCursor(g.grid);
  if (g.changed) g.changed(column, row);
}

}  // namespace

long measure_grid_selection(InputGrid& g) {
  Block b;
  if (!selected_range(g, &b)) return 0;
  // The copy writes either the values or a share of them: room for both.
  const double share = slots[g.slot].editContext.changePercent;
  return static_cast<long>(std::max(block_text(g, b, 100.0).size(), block_text(g, b, share).size()));
}

void copy_grid_selection(InputGrid& g, char* buffer, int mode) {
  Block b;
  if (!buffer || !selected_range(g, &b)) return;
  const double share = mode == clipboardCopyShare ? slots[g.slot].editContext.changePercent : 100.0;
  const std::string text = block_text(g, b, share);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode != clipboardCopyShare && mode != clipboardCut) return;
  // A cut leaves 0, a share the rest of the value.
  const int cursorColumn = Tkit_ListCursorColumn(g.grid), cursorRow = Tkit_ListCursorRow(g.grid);
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
      const double* v = input_grid_cell(g, column, row);
      if (!v) continue;
      set_cell(g, column, row, mode == clipboardCut ? 0.0 : *v - *v * share / 100.0);
    }
  }
  Tkit_ListSetCursor(g.grid, cursorColumn, cursorRow);
}

void paste_grid_selection(InputGrid& g, const char* text) {
  if (!text || !*text) return;
  Block b;
  if (!selected_range(g, &b)) return;
  const EditContext& ec = slots[g.slot].editContext;
  // The top-left corner is the first selected cell.
  const int cursorColumn = Tkit_ListCursorColumn(g.grid), cursorRow = Tkit_ListCursorRow(g.grid);
  if (ec.pasteOption) {
    b.lastRow = g.lastRow;
    b.lastColumn = g.lastColumn;
  }
  PasteRefusals refusals;
  for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
    for (int column = std::max(b.firstColumn, 1); column <= b.lastColumn; ++column) {
      double v = 0.0;
      if (take_pasted_cell(g, refusals, text, row - b.firstRow, column - b.firstColumn, column, row, ec.pastePercent, &v))
        set_cell(g, column, row, v);
    }
  }
  Tkit_ListSetCursor(g.grid, cursorColumn, cursorRow);
  refusals.tell();
}
