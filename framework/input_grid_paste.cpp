// The paste of a grid whose columns may refuse a value.
#include "framework/input_grid_paste.h"

#include <algorithm>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/paste_refusals.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "toolkit/gui/tkit_list.h"

bool read_pasted_cell(const char* text, int row, int column, double percent, double* v) {
  std::string cell;
  if (!read_paste_cell(text, row, column, &cell)) return false;
  double read = 0.0;
  if (!parse_clipboard_number(cell, &read)) return false;
  *v = read * percent / 100.0;
  return true;
}

void paste_at_selection(InputGrid& g, const char* text, const PasteColumnRule& rule, const PasteColumnName& name) {
  if (!text || !*text || !g.value) return;
  const EditContext& ec = slots[g.slot].editContext;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(g.grid, &c0, &c1, &r0, &r1)) return;
  if (ec.pasteOption) {
    c1 = g.lastColumn;
    r1 = g.lastRow;
  }
  c1 = std::min(c1, g.lastColumn);
  r1 = std::min(r1, g.lastRow);
  PasteRefusals refusals;
  for (int row = std::max(r0, 1); row <= r1; ++row) {
    for (int column = std::max(c0, 1); column <= c1; ++column) {
      double v = 0.0;
      if (!read_pasted_cell(text, row - r0, column - c0, ec.pastePercent, &v)) continue;
      double* target = g.value(column, row);
      if (!target) continue;
      if (rule && !refusals.take(v, rule(column), name ? name(column) : std::string())) continue;
      update_cell_value(g.grid, column, row, target, v);
    }
  }
  refusals.tell();
}
