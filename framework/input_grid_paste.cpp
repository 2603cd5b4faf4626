// The paste of a grid whose columns may refuse a value.
#include "framework/input_grid_paste.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/paste_refusals.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "toolkit/gui/tkit_list.h"

// The number is checked at its scaled size but handed back unscaled: with percent 50 and the text
// "200", 100 is tested and 200 goes into v. v is written only for a number and why only for a cell
// left out; a missing or blank cell touches neither.
PastedCell read_pasted_number(const char* text, int row, int column, double percent, double* v, PasteLeftOut* why) {
  std::string cell;
  if (!read_paste_cell(text, row, column, &cell)) return PastedCell::none;
  if (paste_cell_blank(cell)) return PastedCell::none;
  double read = 0.0;
  PasteLeftOut reason = PasteLeftOut::byRule;
  if (!parse_pasted_number(cell, &read)) {
    reason = text_left_out(cell);
  } else if (const std::optional<PasteLeftOut> scaled = pasted_number_left_out(read * percent / 100.0)) {
    reason = *scaled;
  } else {
    *v = read;
    return PastedCell::number;
  }
  if (why) *why = reason;
  return PastedCell::leftOut;
}

PastedCell read_pasted_cell(const char* text, int row, int column, double percent, double* v, PasteLeftOut* why) {
  const PastedCell read = read_pasted_number(text, row, column, percent, v, why);
  // Repeats the product that read_pasted_number has already checked, so no second check is needed
  // here.
  if (read == PastedCell::number) *v = *v * percent / 100.0;
  return read;
}

bool take_pasted_number(const InputGrid& g, PasteRefusals& refusals, const char* text, int textRow, int textColumn,
                        int column, int row, double percent, double* v) {
  PasteLeftOut why = PasteLeftOut::byRule;
  const PastedCell read = read_pasted_number(text, textRow, textColumn, percent, v, &why);
  // Only a left-out cell is counted. A missing or blank one also gives false, but leaves no trace
  // in refusals.
  if (read == PastedCell::leftOut) refuse_pasted_cell(g, refusals, column, row, why);
  return read == PastedCell::number;
}

bool take_pasted_cell(const InputGrid& g, PasteRefusals& refusals, const char* text, int textRow, int textColumn,
                      int column, int row, double percent, double* v) {
  if (!take_pasted_number(g, refusals, text, textRow, textColumn, column, row, percent, v)) return false;
  *v = *v * percent / 100.0;
  return true;
}

void refuse_pasted_cell(const InputGrid& g, PasteRefusals& refusals, int column, int row, PasteLeftOut why) {
  refusals.refuse(grid_entry_rule(g, column, row), grid_cell_name(g, column, row), grid_cell_place(g, column, row),
                  why);
}

void paste_at_selection(InputGrid& g, const char* text, const PasteColumnRule& rule, const PasteColumnName& name) {
  if (!text || !*text || !g.value) return;
  const EditContext& ec = slots[g.slot].editContext;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(g.grid, &c0, &c1, &r0, &r1)) return;
  // Only the end of the range moves; the block still starts at the first selected cell.
  if (ec.pasteOption) {
    c1 = g.lastColumn;
    r1 = g.lastRow;
  }
  c1 = std::min(c1, g.lastColumn);
  r1 = std::min(r1, g.lastRow);
  PasteRefusals refusals;
  // Row 0 and column 0 are never written, yet the text is still counted from r0 and c0. With r0 =
  // 0, grid row 1 takes text row 1, and text row 0 is dropped.
  for (int row = std::max(r0, 1); row <= r1; ++row) {
    for (int column = std::max(c0, 1); column <= c1; ++column) {
      double v = 0.0;
      PasteLeftOut why = PasteLeftOut::byRule;
      const PastedCell read = read_pasted_cell(text, row - r0, column - c0, ec.pastePercent, &v, &why);
      if (read == PastedCell::none) continue;
      double* target = g.value(column, row);
      // A cell without a target is passed over before its text is judged, so nothing is counted
      // for it.
      if (!target) continue;
      const EntryRule columnRule = rule ? rule(column) : number_rule();
      const std::string field = name ? name(column) : grid_column_name(g, column);
      const std::string place = grid_cell_place(g, column, row);
      if (read == PastedCell::leftOut) {
        // The text gave no usable number, so v still holds 0.0 and must not reach the cell.
        refusals.refuse(columnRule, field, place, why);
        continue;
      }
      // The number was readable; here the column's own rule decides, and a false answer leaves the
      // old value standing.
      if (!refusals.take(v, columnRule, field, place)) continue;
      update_cell_value(g.grid, column, row, target, v);
    }
  }
  refusals.tell();
}
