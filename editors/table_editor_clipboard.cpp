// The clipboard hooks of the table editors. A block is numbered in combined
// columns: the name grid's three first, then the value grid of the page
// shown. Copy writes every cell of the block; a cut and a copied share also
// take the values out of the editor by the member's rules; a paste writes
// the clipboard's cells from the block's first cell on.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "editors/table_editor.h"
#include "framework/paste_refusals.h"
#include "framework/window_recipe.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

int offset_of(const TableEditorState& s) { return editor_column_offset(s); }

int last_combined(const TableEditorState& s) { return s.lastColumn[s.page] + offset_of(s); }

bool is_selected(const TableEditorState& s, int column, int row) {
  if (column <= currencyColumnOfNames) return Tkit_ListIsSelected(editor_name_grid(s), column, row) != 0;
  return Tkit_ListIsSelected(editor_value_grid(s, s.page), column - offset_of(s), row) != 0;
}

std::string clip_text(const TableEditorState& s, int column, int r) {
  if (column == iconColumn) return {};
  if (column == nameColumn) return r == 0 || s.firstRowOf(r) == r ? s.rows[static_cast<std::size_t>(r)].name : "";
  if (column == currencyColumnOfNames)
    return r == 0 || s.rows[static_cast<std::size_t>(r)].rowType != 1 ? std::string() : editor_currency_code(s, r);
  int nonZero = 0;
  return s.member->valueText(s, r, column - offset_of(s), s.page, CellUse::clipboard, &nonZero);
}

// The block's first cell: the name grid's first selected cell, else the
// value grid's. False when nothing is selected.
bool block_start(TableEditorState& s, int* column, int* row) {
  for (int r = 0; r < s.rowCount(); ++r) {
    for (int c = 0; c <= last_combined(s); ++c) {
      if (c <= currencyColumnOfNames && is_selected(s, c, r)) {
        *column = c;
        *row = r;
        return true;
      }
    }
  }
  for (int r = 0; r < s.rowCount(); ++r) {
    for (int c = currencyColumnOfNames + 1; c <= last_combined(s); ++c) {
      if (is_selected(s, c, r)) {
        *column = c;
        *row = r;
        return true;
      }
    }
  }
  return false;
}

std::int16_t* selection(const TableEditorState& s) { return slots[s.slot].editContext.gridSelection; }

bool is_user_named(const InputItem* item) { return item && item->listKind == 0; }

// The value cells of the block, row by row.
std::vector<BlockCell> value_cells(const TableEditorState& s, const std::int16_t* sel) {
  std::vector<BlockCell> cells;
  for (int r = sel[2]; r <= sel[3]; ++r) {
    for (int c = std::max<int>(sel[0], currencyColumnOfNames + 1); c <= sel[1]; ++c) {
      BlockCell cell;
      cell.row = r;
      cell.column = c - offset_of(s);
      cells.push_back(cell);
    }
  }
  return cells;
}

// A cut empties the user names and puts the slot's default currency back.
void cut_names(TableEditorState& s, const std::int16_t* sel) {
  for (int r = sel[2]; r <= sel[3]; ++r) {
    EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    if (row.rowType == 0 && row.item && !is_user_named(row.item)) continue;
    if (sel[0] <= nameColumn && sel[1] >= nameColumn && s.firstRowOf(r) == r && is_user_named(row.item))
      row.name.clear();
    if (sel[0] <= currencyColumnOfNames && sel[1] >= currencyColumnOfNames && row.rowType == 1) {
      if (ItemData* copy = s.copyOf(r); copy && copy->header())
        copy->header()->currency = static_cast<std::uint8_t>(settings.slotCurrency[s.slot]);
    }
  }
}

void refit(TableEditorState& s) {
  // Texts may have grown or shrunk: a cell narrower than its text shows
  // a cut number.
  fit_value_columns(s);
  Tkit_ListRedraw(editor_value_grid(s, s.page));
  Tkit_ListRedraw(editor_name_grid(s));
}

}  // namespace

long table_editor_measure(VgmWidget* window) {
  TableEditorState* s = editor_state(window);
  if (!s) return 0;
  s->clipboardRoom = 0;
  int c0 = 0, r0 = 0;
  if (!block_start(*s, &c0, &r0)) return 0;
  std::int16_t* sel = selection(*s);
  sel[0] = static_cast<std::int16_t>(c0);
  sel[2] = static_cast<std::int16_t>(r0);
  sel[1] = sel[0];
  sel[3] = sel[2];
  long size = 0;
  for (int r = 0; r < s->rowCount(); ++r) {
    for (int c = 0; c <= last_combined(*s); ++c) {
      if (!is_selected(*s, c, r)) continue;
      size += static_cast<long>(clip_text(*s, c, r).size()) + 1;
      sel[1] = static_cast<std::int16_t>(std::max<int>(sel[1], c));
      sel[3] = static_cast<std::int16_t>(r);
    }
  }
  // A share's text may carry more digits than the cell's.
  s->clipboardRoom = size + 32L * (sel[1] - sel[0] + 1) * (sel[3] - sel[2] + 1);
  return s->clipboardRoom;
}

void table_editor_copy(VgmWidget* window, char* buffer, int mode) {
  TableEditorState* s = editor_state(window);
  if (!s || !buffer) return;
  buffer[0] = '\0';
  std::int16_t* sel = selection(*s);
  const double percent = slots[s->slot].editContext.changePercent;
  const bool share = mode == 3 && percent != 100.0;
  const bool cut = mode == 2 || (mode == 3 && !share);
  // The texts as the cells stand, before a cut or share takes values out.
  const int columns = sel[1] - sel[0] + 1;
  std::vector<std::string> texts;
  for (int r = sel[2]; r <= sel[3]; ++r) {
    for (int c = sel[0]; c <= sel[1]; ++c) texts.push_back(clip_text(*s, c, r));
  }
  if (share || cut) {
    const std::int16_t from[2] = {sel[0], sel[2]};
    // The heading row and the icon column are never cut.
    if (cut) {
      sel[0] = static_cast<std::int16_t>(std::max<int>(sel[0], 1));
      sel[2] = static_cast<std::int16_t>(std::max<int>(sel[2], 1));
    }
    std::vector<BlockCell> cells = value_cells(*s, sel);
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const BlockCell& b) { return b.row < 1; }), cells.end());
    s->member->takeBlock(*s, cells, share ? percent / 100.0 : 1.0, cut);
    for (const BlockCell& b : cells) {
      if (!b.present) continue;
      const int i = (b.row - from[1]) * columns + (b.column + offset_of(*s) - from[0]);
      if (i >= 0 && i < static_cast<int>(texts.size())) texts[static_cast<std::size_t>(i)] = b.clipText;
    }
    if (cut) cut_names(*s, sel);
    sel[0] = from[0];
    sel[2] = from[1];
  }
  std::string text;
  std::size_t i = 0;
  for (int r = sel[2]; r <= sel[3]; ++r) {
    if (r > sel[2]) append_clipboard_newline(text);
    for (int c = sel[0]; c <= sel[1]; ++c, ++i) {
      if (c > sel[0]) append_clipboard_tab(text);
      append_clipboard_text(text, std::string_view(texts[i]));
    }
  }
  // The buffer holds what the measure gave and a terminator.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(std::max(0L, s->clipboardRoom)));
  std::memcpy(buffer, text.c_str(), length);
  buffer[length] = '\0';
  if (share || cut) refresh_value_marks(*s);
  refit(*s);
}

void table_editor_paste(VgmWidget* window, const char* text) {
  TableEditorState* s = editor_state(window);
  if (!s || !text) return;
  int c0 = 0, r0 = 0;
  if (!block_start(*s, &c0, &r0)) return;
  std::int16_t* sel = selection(*s);
  sel[0] = static_cast<std::int16_t>(c0);
  sel[2] = static_cast<std::int16_t>(r0);
  const EditContext& ec = slots[s->slot].editContext;
  if (ec.pasteOption) {
    sel[1] = static_cast<std::int16_t>(last_combined(*s));
    sel[3] = static_cast<std::int16_t>(s->rowCount() - 1);
  } else {
    sel[1] = sel[0];
    sel[3] = sel[2];
    for (int r = 0; r < s->rowCount(); ++r) {
      for (int c = 0; c <= last_combined(*s); ++c) {
        if (!is_selected(*s, c, r)) continue;
        sel[1] = static_cast<std::int16_t>(std::max<int>(sel[1], c));
        sel[3] = static_cast<std::int16_t>(r);
      }
    }
  }
  std::string cell;
  const ProjectData& data = slots[s->slot].data;
  for (int r = std::max<int>(sel[2], 1); r <= sel[3]; ++r) {
    EditorRow& row = s->rows[static_cast<std::size_t>(r)];
    for (int c = std::max<int>(sel[0], 1); c <= std::min(sel[1], static_cast<std::int16_t>(currencyColumnOfNames));
         ++c) {
      if (!read_paste_cell(text, r - sel[2], c - sel[0], &cell)) continue;
      if (c == nameColumn && s->firstRowOf(r) == r && is_user_named(row.item)) {
        row.name = cell.substr(0, maxNameLength);
      } else if (c == currencyColumnOfNames && row.rowType == 1) {
        ItemData* copy = s->copyOf(r);
        for (int i = 0;
             copy && copy->header() && i < data.image.currencyCount && i < static_cast<int>(data.currencies.size());
             ++i) {
          const CurrencyRecordImage& currency = data.currencies[static_cast<std::size_t>(i)].image;
          if (field_text(currency.name, sizeof currency.name) == cell ||
              field_text(currency.code, sizeof currency.code) == cell) {
            copy->header()->currency = static_cast<std::uint8_t>(i);
            break;
          }
        }
      }
    }
  }
  fit_name_column(*s);
  std::vector<BlockCell> cells = value_cells(*s, sel);
  for (BlockCell& b : cells) {
    if (b.row < 1) continue;
    const int combined = b.column + offset_of(*s);
    if (read_paste_cell(text, b.row - sel[2], combined - sel[0], &cell)) {
      b.clipText = cell;
      b.present = true;
    }
  }
  cells.erase(std::remove_if(cells.begin(), cells.end(), [](const BlockCell& b) { return b.row < 1; }), cells.end());
  // The message of the values left out comes once the editor shows the
  // paste, its columns refitted: shown over cells written wider than their
  // columns, a value read cut off at its first digit ("!00000.00") until
  // it was closed.
  PasteRefusals refusals;
  // A number that the paste's percentage scales beyond any finite one, or
  // to one longer than a cell shows, is left out for every member, as the
  // grids leave it out.
  for (BlockCell& b : cells) {
    double v = 0.0;
    if (!b.present || !editor_clip_number(b.clipText, &v)) continue;
    const std::optional<PasteLeftOut> why = pasted_number_left_out(v * ec.pastePercent / 100.0);
    if (!why) continue;
    refusals.refuse(number_rule(), editor_cell_name(*s, b.column, b.row), editor_paste_place(*s, b.column, b.row),
                    *why);
    b.present = false;
  }
  s->member->pasteBlock(*s, cells, ec.pastePercent / 100.0, refusals);
  refresh_value_marks(*s);
  refit(*s);
  refusals.tell();
}
