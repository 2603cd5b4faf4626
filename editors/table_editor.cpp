// The table editors' frame: opening, rows and working copies, the grids
// kept in step, the input bar, applying, committing and freeing. Drawing is
// in table_editor_draw.cpp, the clipboard in table_editor_clipboard.cpp.
#include "editors/table_editor.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "editors/table_editor_parts.h"
#include "framework/entry_refusal.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/input_line_stand_in.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/paste_refusals.h"
#include "framework/percentage_command.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/clipboard_number.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The texts of the currency-column combo: local and foreign column.
constexpr const char* everyCharacter = "A";
// The decimals a number pasted into the input line keeps.
constexpr int defaultCopyDecimals = 2;
// The room beside the widest row label of a period grid.
constexpr int rowLabelRoom = 20;

VgmWidget* child(const TableEditorState& s, int index) { return Vgm_Child(s.window, index); }

bool is_user_named(const InputItem* item) { return item && item->listKind == 0; }

// ---- rows and working copies --------------------------------------------------------

void free_work_copy(InputItem* item) {
  delete static_cast<ItemData*>(item->workCopy);
  item->workCopy = nullptr;
}

void add_rows(TableEditorState& s, InputItem* item) {
  const EditorMember& m = *s.member;
  for (; item; item = item->nextSibling) {
    if (m.leftOut && m.leftOut(item, s.slot)) continue;
    EditorRow first;
    first.item = item;
    first.name = item_name(item->nameNumber, item->listKind, 0, s.slot);
    if (item->firstChild) {
      if (m.groupCopies) {
        free_work_copy(item);
        item->workCopy = m.makeWorkCopy(item, s.slot);
        first.hasValues = item->data || item->dataState == itemComplete ? 1 : 0;
      }
      s.rows.push_back(first);
      add_rows(s, item->firstChild);
      continue;
    }
    free_work_copy(item);
    item->workCopy = m.makeWorkCopy(item, s.slot);
    first.hasValues = item->data || item->dataState == itemComplete ? 1 : 0;
    const int k = m.rowsOfLeaf(item);
    for (int t = 1; t <= k; ++t) {
      EditorRow row;
      row.item = item;
      row.rowType = t;
      if (t == 1) {
        row.name = first.name;
        row.hasValues = first.hasValues;
      }
      s.rows.push_back(row);
    }
  }
}

void set_end_marks(TableEditorState& s) {
  const int last = s.rowCount() - 1;
  VgmWidget* names = editor_name_grid(s);
  Tkit_ListResetArea(names);
  // A names grid that its layout gives no currency column (the cost
  // centres', which have no currency) ends at the names: marking the
  // currency column added one, its heading cut off at the grid's edge.
  const int lastNameColumn = std::min(currencyColumnOfNames, Tkit_ListColumnCount(names));
  Tkit_ListSetRowCount(names, std::max(last, 1));
  Tkit_ListMarkEndCell(names, lastNameColumn, last, 1);
  if (s.member->sharedGridPages) {
    VgmWidget* grid = editor_value_grid(s, s.page);
    Tkit_ListResetArea(grid);
    Tkit_ListSetRowCount(grid, std::max(last, 1));
    Tkit_ListSetColumnCount(grid, s.lastColumn[s.page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[s.page], last, 1);
    return;
  }
  // The parameter grid, then the period grid, each with its first page's columns.
  for (int page : {parameterPage, s.member->parameterPages}) {
    VgmWidget* grid = editor_value_grid(s, page);
    Tkit_ListResetArea(grid);
    Tkit_ListSetRowCount(grid, std::max(last, 1));
    Tkit_ListSetColumnCount(grid, s.lastColumn[page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[page], last, 1);
  }
}

}  // namespace

void fit_value_columns(TableEditorState& s) {
  VgmWidget* grid = editor_value_grid(s, s.page);
  const int page = s.page;
  TableEditorState* state = &s;
  fit_column_widths(grid, s.lastColumn[page], s.rowCount() - 1, [state, page](VgmWidget*, int row, int column) {
    int nonZero = 0;
    return state->member->valueText(*state, row, column, page, CellUse::screen, &nonZero);
  });
}

namespace {

void fit_row_labels(TableEditorState& s) {
  if (!editor_period_page(s, s.page)) return;
  VgmWidget* grid = editor_value_grid(s, s.page);
  int widest = 0;
  for (int r = 1; r < s.rowCount(); ++r) {
    int nonZero = 0;
    const std::string label = s.member->valueText(s, r, 0, s.page, CellUse::screen, &nonZero);
    widest = std::max(widest, Vgm_TextWidth("Font1", label.c_str()));
  }
  int left = 0, top = 0;
  Tkit_AreaMargins(grid, &left, &top);
  int width = widest + rowLabelRoom;
  if (s.member->rowLabelLimit > 0) width = std::min(width, s.member->rowLabelLimit);
  Tkit_AreaSetMargins(grid, width, top);
}

// Scrolls a grid so that topRow is its first visible row, keeping its column.
void align_grid(VgmWidget* grid, int topRow) {
  if (!grid || Tkit_ListFirstVisibleRow(grid) == topRow) return;
  Tkit_ListSetCursor(grid, Tkit_ListFirstVisibleColumn(grid), topRow);
  Tkit_ListScrollToCursor(grid);
  Tkit_ListSyncScroll(grid);
}

void show_page(TableEditorState& s, int page) {
  if (s.member->pageLeft && page != s.page) s.member->pageLeft(s, s.page);
  s.page = page;
  if (s.member->sharedGridPages) {
    // One grid serves every page: its columns and end cell follow the page.
    VgmWidget* grid = editor_value_grid(s, page);
    const int last = s.rowCount() - 1;
    // The focus stays on its line (the item worked on), else the top line
    // shown: a group's line takes no value, so the keys typed after the
    // switch went nowhere.
    const int focusRow = Tkit_ListFocusRow(grid);
    const int row = focusRow >= 1 && focusRow <= last ? focusRow : std::max(s.topRow, 1);
    Tkit_ListDeselectAll(grid);
    Tkit_ListSetColumnCount(grid, s.lastColumn[page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[page], last, 1);
    Tkit_ListSetCursor(grid, 1, row);
    Tkit_ListSetFocusCell(grid);
    // Keys that stay with the grid or its input over the switch go to the
    // focus cell, which takes them only when selected.
    const auto& c = s.member->children;
    if (Vgm_HasFocus(grid) || Vgm_HasFocus(child(s, c.inputLine)) || Vgm_HasFocus(child(s, c.inputCombo))) {
      select_focus_cell(grid);
    }
    fit_value_columns(s);
    Tkit_ListRedraw(grid);
    align_grid(grid, s.topRow);
    align_grid(editor_name_grid(s), s.topRow);
    return;
  }
  const bool periodPage = editor_period_page(s, page);
  VgmWidget* periods = editor_value_grid(s, s.member->parameterPages);
  VgmWidget* parameters = editor_value_grid(s, parameterPage);
  Vgm_SetVisible(periods, periodPage ? 1 : 0);
  Vgm_SetVisible(parameters, periodPage ? 0 : 1);
  // A grid shown on two pages takes the columns of the page shown.
  VgmWidget* shown = periodPage ? periods : parameters;
  Tkit_ListResetArea(shown);
  Tkit_ListSetColumnCount(shown, s.lastColumn[page]);
  Tkit_ListMarkEndCell(shown, s.lastColumn[page], s.rowCount() - 1, 1);
  if (periodPage) fit_row_labels(s);
  Tkit_ListRedraw(shown);
  fit_value_columns(s);
  align_grid(editor_value_grid(s, page), s.topRow);
  align_grid(editor_name_grid(s), s.topRow);
}

}  // namespace

// ---- the state ------------------------------------------------------------------------

int TableEditorState::firstRowOf(int r) const {
  while (r > 0 && rows[static_cast<std::size_t>(r)].rowType > 1) --r;
  return r;
}

ItemData* TableEditorState::copyOf(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  const EditorRow& row = rows[static_cast<std::size_t>(r)];
  if (!row.item || (row.rowType == 0 && (r == 0 || !member->groupCopies))) return nullptr;
  return static_cast<ItemData*>(row.item->workCopy);
}

void TableEditorState::visit_work_blocks(const std::function<void(ItemData&)>& visit) {
  // An item's rows follow one another and share its one copy.
  const ItemData* last = nullptr;
  for (int r = 0; r < rowCount(); ++r) {
    ItemData* copy = copyOf(r);
    if (copy && copy != last) visit(*copy);
    last = copy;
  }
}

TableEditorState* editor_state(VgmWidget* window) { return recipe_state<TableEditorState>(window); }

bool editor_period_page(const TableEditorState& s, int page) {
  return !s.member->sharedGridPages && page >= s.member->parameterPages;
}

int editor_page_count(const EditorMember& m) { return m.sharedGridPages ? m.sharedGridPages : m.parameterPages + m.periodPages; }

VgmWidget* editor_value_grid(const TableEditorState& s, int page) {
  return child(s, editor_period_page(s, page) ? s.member->children.periodGrid : s.member->children.parameterGrid);
}

int editor_column_offset(const TableEditorState& s) {
  return editor_period_page(s, s.page) ? periodOffset : parameterOffset;
}

VgmWidget* editor_name_grid(const TableEditorState& s) { return child(s, s.member->children.nameGrid); }

std::string editor_number_text(double value, CellUse use) {
  const int decimals = use == CellUse::input ? 4 : use == CellUse::clipboard ? editDecimals : 2;
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", decimals, value);
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0, use == CellUse::input ? maxValueLength : 0);
  return text;
}

bool editor_clip_number(const std::string& text, double* value) { return parse_clipboard_number(text, value); }

std::string editor_currency_code(const TableEditorState& s, int r) {
  const ItemData* copy = s.copyOf(r);
  if (!copy) return {};
  const ProjectData& data = slots[s.slot].data;
  if (!copy->header()) return {};
  const std::size_t currency = copy->header()->currency;
  if (currency >= data.currencies.size()) return {};
  const CurrencyRecordImage& record = data.currencies[currency].image;
  return field_text(record.code, sizeof record.code);
}

std::string editor_row_name(const TableEditorState& s, int r, int output) {
  const EditorRow& row = s.rows[static_cast<std::size_t>(s.firstRowOf(r))];
  const InputItem* item = row.item;
  if (output && item && (item->listKind == 3 || item->listKind == 4))
    return item_name(item->nameNumber, item->listKind, 1, s.slot);
  return row.name;
}

void editor_update_value(TableEditorState& s, int r, int column, double* field, double value) {
  if (*field == value) return;
  *field = value;
  redraw_cell(editor_value_grid(s, s.page), column, r);
}

void editor_redraw_value(TableEditorState& s, int r, int column) { redraw_cell(editor_value_grid(s, s.page), column, r); }

namespace {

// The row says what a period page's cell holds, the heading a parameter's.
std::string cell_name(const TableEditorState& s, int column, int row) {
  int nonZero = 0;
  std::string name = editor_period_page(s, s.page) ? s.member->valueText(s, row, 0, s.page, CellUse::screen, &nonZero)
                                                   : s.member->valueText(s, 0, column, s.page, CellUse::screen, &nonZero);
  for (char& c : name) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return name;
}

}  // namespace

void editor_refuse_entry(TableEditorState& s, int column, int row, const EntryRule& rule) {
  VgmWidget* line = child(s, s.member->children.inputLine);
  s.refusedText = Tkit_EditText(line);
  refuse_entry(line, rule, cell_name(s, column, row));
}

bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value) {
  if (!s.member->cellRule) return true;
  return editor_paste_takes(s, refusals, column, row, value, s.member->cellRule(s, s.page, column, row));
}

bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value,
                        const EntryRule& rule) {
  return refusals.take(value, rule, cell_name(s, column, row));
}

void refresh_value_marks(TableEditorState& s) {
  if (!s.member->isEmpty) return;
  for (int r = 1; r < s.rowCount(); ++r) {
    EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    if (row.rowType != 1) continue;
    const int marked = s.member->isEmpty(s, r) ? 0 : 1;
    if (marked != row.hasValues) {
      row.hasValues = marked;
      redraw_cell(editor_name_grid(s), iconColumn, r);
    }
  }
}

// ---- opening ----------------------------------------------------------------------------

int open_table_editor(const EditorMember& member, const WindowRecipe& recipe, const WindowRequest& request) {
  const int slot = request.slot;
  if (slot < 0 || slot >= slotCount || !is_group_window_entry(member.groupEntry)) return 0;
  auto& record = group_window(slots[slot].data, member.groupEntry);
  if (!record) record = std::make_unique<GroupWindowRecord>();
  if (auto* open = static_cast<VgmWidget*>(record->window)) {
    // An open editor is only raised: it keeps its rows and its focus.
    set_recipe_texts(open, recipe);
    table_editor_set_texts(open);
    set_project_caption(open);
    Vgm_ActivateWindow(open);
    return 1;
  }
  if (member.refuses && member.refuses(slot)) return 0;
  record->item = static_cast<InputItem*>(request.object);
  VgmWidget* w = open_recipe_window(recipe, record.get(), slot);
  return w ? 1 : 0;
}

// ---- the input bar ----------------------------------------------------------------------

namespace {

bool grid_uses_combo(const TableEditorState& s, VgmWidget* grid, int column) {
  if (grid == editor_name_grid(s)) return column == currencyColumnOfNames;
  if (s.member->usesCombo) return grid == editor_value_grid(s, s.page) && s.member->usesCombo(s, s.page, column);
  if (grid == editor_value_grid(s, parameterPage) && s.page == parameterPage)
    return s.member->parameterUsesCombo && s.member->parameterUsesCombo(column);
  return false;
}

// The value grid's selected rows: the first and the last (none: every row).
void selected_rows(const TableEditorState& s, VgmWidget* grid, int column, int* first, int* last) {
  *first = 0;
  *last = 0;
  for (int r = 1; r < s.rowCount(); ++r) {
    if (!Tkit_ListIsSelected(grid, column, r)) continue;
    if (!*first) *first = r;
    *last = r;
  }
  if (!*first) {
    *first = 1;
    *last = s.rowCount() - 1;
  }
}

void fill_combo(TableEditorState& s, VgmWidget* grid, int column, int row) {
  VgmWidget* combo = child(s, s.member->children.inputCombo);
  s.comboFilling = 1;
  Tkit_ComboClear(combo);
  s.comboItems.clear();
  int chosen = 0;
  if (s.member->fillCombo && grid != editor_name_grid(s)) {
    int first = 0, last = 0;
    selected_rows(s, grid, column, &first, &last);
    chosen = s.member->fillCombo(s, combo, s.page, column, row, first, last);
    Tkit_ComboSelect(combo, chosen);
    s.comboFilling = 0;
    s.applied = 0;
    return;
  }
  const ItemData* copy = s.copyOf(row);
  const ItemDataHeader* header = copy ? copy->header() : nullptr;
  if (grid == editor_name_grid(s)) {
    const ProjectData& data = slots[s.slot].data;
    for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i)
      Tkit_ComboAddItem(combo, field_text(data.currencies[static_cast<std::size_t>(i)].image.name, sizeof(CurrencyRecordImage::name)).c_str(), i);
    if (header) chosen = header->currency;
  } else {
    Tkit_ComboAddItem(combo, text_by_number(text_number::local, 0), 0);
    Tkit_ComboAddItem(combo, text_by_number(text_number::foreign, 0), 1);
    if (header && header->currencyColumn) chosen = 1;
  }
  Tkit_ComboSelect(combo, chosen);
  s.comboFilling = 0;
  s.applied = 0;
}

std::string cell_text_for_input(const TableEditorState& s, VgmWidget* grid, int column, int row) {
  if (grid == editor_name_grid(s)) return column == nameColumn ? s.rows[static_cast<std::size_t>(row)].name : "";
  const int page = s.page;
  int nonZero = 0;
  std::string text = s.member->valueText(s, row, column, page, CellUse::input, &nonZero);
  return text == noValueMark ? std::string() : text;
}

// The input line's text of the focus cell of the grid it edits.
std::string focus_cell_input_text(const TableEditorState& s) {
  VgmWidget* grid = s.inputGrid;
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  return row >= 1 && row < s.rowCount() ? cell_text_for_input(s, grid, column, row) : std::string();
}

// A name is text: Cut, Copy and Paste act on the characters selected in
// the line. As a number field's they read the name as a number, found none
// and did nothing, and a pasted name was dropped.
void set_input_line_edit_context(const TableEditorState& s) {
  VgmWidget* names = editor_name_grid(s);
  if (s.inputGrid && s.inputGrid == names && Tkit_ListFocusColumn(names) == nameColumn)
    set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, s.slot);
  else
    set_edit_context(FieldKind::real, 0, 0.0, s.member->copyDecimals ? s.member->copyDecimals(s.page) : defaultCopyDecimals,
                     editAll, s.slot);
}

bool value_cell_takes_value(const TableEditorState& s, int column, int row);

// The input line stands for the grid's focus cell while the grid has the
// keys and the cells take a value; else it is empty and dimmed.
void sync_input_line(TableEditorState& s) {
  VgmWidget* line = child(s, s.member->children.inputLine);
  // A refused entry stays in the input line until it is corrected or given up.
  if (entry_refused(line)) return;
  VgmWidget* combo = child(s, s.member->children.inputCombo);
  VgmWidget* names = editor_name_grid(s);
  VgmWidget* values = editor_value_grid(s, s.page);
  VgmWidget* grid = Vgm_HasFocus(names) ? names : Vgm_HasFocus(values) ? values : nullptr;
  if (!grid) {
    if (Vgm_HasFocus(line) || Vgm_HasFocus(combo)) return;
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s.slot);
    update_edit_menu(s.window);
    return;
  }
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  if (grid == names && column == iconColumn) return;
  s.inputGrid = grid;
  const TableEditorState* state = &s;
  const auto takesValue = [state](int c, int r) { return value_cell_takes_value(*state, c, r); };
  if (grid == values && !input_line_takes_value(values, takesValue)) {
    // Cells without a value ("---", dimmed): the line stands for none.
    Vgm_SetVisible(line, 1);
    Vgm_SetVisible(combo, 0);
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    set_input_line_edit_context(s);
    update_edit_menu(s.window);
    return;
  }
  const bool combo_used = grid_uses_combo(s, grid, column);
  Vgm_SetVisible(line, combo_used ? 0 : 1);
  Vgm_SetVisible(combo, combo_used ? 1 : 0);
  if (combo_used) {
    fill_combo(s, grid, column, row);
  } else {
    const bool name = grid == names;
    Tkit_EditSetMaxLength(line, name ? maxNameLength : maxValueLength);
    if (name && interfaceRtl)
      make_edit_rtl(line);
    else
      make_edit_ltr(line);
    Tkit_EditSetText(line, row >= 1 && row < s.rowCount() ? cell_text_for_input(s, grid, column, row).c_str() : "");
    Vgm_Enable(line, 1);
  }
  set_input_line_edit_context(s);
  update_edit_menu(s.window);
}

void deselect_all(TableEditorState& s) {
  Tkit_ListDeselectAll(editor_name_grid(s));
  Tkit_ListDeselectAll(editor_value_grid(s, parameterPage));
  Tkit_ListDeselectAll(editor_value_grid(s, s.member->parameterPages));
}

// The value grid's block from its first selected cell: the run of selected
// rows below it in its column, the selected columns right of it in its row.
bool taken_block(TableEditorState& s, VgmWidget* grid, ApplyBlock* block) {
  if (!find_selected_cell(grid)) return false;
  const int c0 = Tkit_ListCursorColumn(grid), r0 = Tkit_ListCursorRow(grid);
  block->page = s.page;
  int first = c0;
  if (first == 0) first = 1;
  int last = first;
  while (last + 1 <= s.lastColumn[s.page] && Tkit_ListIsSelected(grid, last + 1, r0)) ++last;
  if (first < 1 || first > s.lastColumn[s.page]) return false;
  block->firstColumn = first;
  block->lastColumn = last;
  block->rows.clear();
  for (int r = std::max(r0, 1); r < s.rowCount() && Tkit_ListIsSelected(grid, c0, r); ++r) block->rows.push_back(r);
  return !block->rows.empty();
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Every cell of the block takes the typed text by its rule; else the first
// cell that does not is named in the refusal.
bool block_takes(TableEditorState& s, const ApplyBlock& block, const std::string& typed) {
  if (!s.member->cellRule) return true;
  for (int r : block.rows) {
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
      if (!value_cell_takes_value(s, c, r)) continue;
      const EntryRule rule = s.member->cellRule(s, block.page, c, r);
      if (read_entry(typed, rule, nullptr)) continue;
      editor_refuse_entry(s, c, r, rule);
      return false;
    }
  }
  return true;
}

void apply_to_values(TableEditorState& s, VgmWidget* grid, const std::string& typed, int choice) {
  ApplyBlock block;
  if (!taken_block(s, grid, &block)) return;
  double value = 0.0;
  const bool combo = grid_uses_combo(s, grid, block.firstColumn);
  VgmWidget* line = child(s, s.member->children.inputLine);
  if (!combo && !blank(typed) && !block_takes(s, block, typed)) return;
  accept_entry(line);
  if (s.member->applyText) {
    if (combo && choice < 0) return;
    for (int r : block.rows) s.rows[static_cast<std::size_t>(r)].mark = 1;
    s.member->applyText(s, block, combo ? std::string() : typed, combo ? choice : -1);
    for (EditorRow& row : s.rows) row.mark = 0;
    fit_value_columns(s);
    refresh_value_marks(s);
    return;
  }
  if (combo) {
    if (choice < 0) return;
  } else {
    // An empty input line takes nothing; any other text is a number here.
    if (blank(typed) || !read_entry(typed, number_rule(), &value)) return;
  }
  for (int r : block.rows) s.rows[static_cast<std::size_t>(r)].mark = 1;
  s.member->apply(s, block, value, choice);
  for (EditorRow& row : s.rows) row.mark = 0;
  fit_value_columns(s);
  refresh_value_marks(s);
}

void apply_to_names(TableEditorState& s, const std::string& typed, int choice) {
  VgmWidget* names = editor_name_grid(s);
  const int column = Tkit_ListFocusColumn(names);
  if (!find_selected_cell(names)) return;
  const int firstRow = std::max(Tkit_ListCursorRow(names), 1);
  int lastRow = firstRow;
  for (int r = firstRow; r < s.rowCount(); ++r) {
    if (Tkit_ListIsSelected(names, column, r)) lastRow = r;
  }
  if (column == currencyColumnOfNames && choice < 0) return;
  VgmWidget* line = child(s, s.member->children.inputLine);
  if (column == nameColumn && blank(typed)) {
    // An item keeps a name: an empty one is refused for the user's items.
    for (int r = firstRow; r <= lastRow; ++r) {
      const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
      if (!Tkit_ListIsSelected(names, column, r) || s.firstRowOf(r) != r || !is_user_named(row.item)) continue;
      s.refusedText = typed;
      Tkit_ListSetCursor(names, column, firstRow);
      refuse_entry(line, name_rule(), text_by_number(text_number::nameHeading, 0));
      return;
    }
  }
  accept_entry(line);
  for (int r = firstRow; r <= lastRow; ++r) {
    if (!Tkit_ListIsSelected(names, column, r)) continue;
    EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    if (column == nameColumn) {
      if (s.firstRowOf(r) != r || !is_user_named(row.item)) continue;
      row.name = typed.substr(0, maxNameLength);
      redraw_cell(names, nameColumn, r);
    } else if (column == currencyColumnOfNames && row.rowType == 1) {
      if (ItemData* copy = s.copyOf(r); copy && copy->header()) {
        copy->header()->currency = static_cast<std::uint8_t>(choice);
        if (s.member->currencyChosen) s.member->currencyChosen(s, r);
        redraw_cell(names, currencyColumnOfNames, r);
      }
    }
  }
  // Whole rows selected from a row heading: a name that is a number also
  // goes into the value grid's focus column.
  VgmWidget* values = editor_value_grid(s, s.page);
  if (column == nameColumn && Tkit_ListIsSelected(values, 1, firstRow)) {
    std::string text = typed;
    double number = 0.0;
    if (parse_number_text(text, &number, 0)) {
      Tkit_ListDeselectAll(values);
      const int focusColumn = std::max(Tkit_ListFocusColumn(values), 1);
      for (int r = firstRow; r <= lastRow; ++r) {
        if (Tkit_ListIsSelected(names, nameColumn, r)) {
          Tkit_ListSetCursor(values, focusColumn, r);
          Tkit_ListSelectCursor(values);
        }
      }
      apply_to_values(s, values, typed, -1);
    }
  }
}

}  // namespace

void table_editor_apply(TableEditorState& s) {
  VgmWidget* line = child(s, s.member->children.inputLine);
  // A refused entry is taken again once it was corrected.
  const bool corrected = entry_refused(line) && Tkit_EditText(line) != s.refusedText;
  if ((s.applied && !corrected) || !s.inputGrid) return;
  s.applied = 1;
  VgmWidget* combo = child(s, s.member->children.inputCombo);
  const bool comboShown = Vgm_IsVisible(combo) != 0;
  const int position = comboShown ? Tkit_ComboSelected(combo) : -1;
  // The value the chosen entry carries (the frame's combos: its position).
  const int choice = position >= 0 ? static_cast<int>(Tkit_ComboItemValue(combo, position)) : -1;
  const std::string typed = comboShown ? std::string() : Tkit_EditText(line);
  if (s.inputGrid == editor_name_grid(s))
    apply_to_names(s, typed, choice);
  else
    apply_to_values(s, s.inputGrid, typed, choice);
}

namespace {

void show_input_buttons(TableEditorState& s, bool shown) {
  Vgm_SetVisible(child(s, s.member->children.okInput), shown ? 1 : 0);
  Vgm_SetVisible(child(s, s.member->children.cancelInput), shown ? 1 : 0);
}

// A value cell of the page shown takes a typed value unless it shows the
// no-value mark (a value the item does not have) or is drawn dimmed.
bool value_cell_takes_value(const TableEditorState& s, int column, int row) {
  if (column < 1 || row < 1 || column > s.lastColumn[s.page] || row >= s.rowCount()) return false;
  if (s.member->dimmed && s.member->dimmed(s, row, column, s.page)) return false;
  int nonZero = 0;
  return s.member->valueText(s, row, column, s.page, CellUse::screen, &nonZero) != noValueMark;
}

// A character the member keeps from starting an entry on its value grids.
bool starts_no_entry(const TableEditorState& s, VgmWidget* grid) {
  if (!s.member->startsNoEntry || !Vgm_HasFocus(grid) || Vgm_KeyKind() != KeyKind_Character) return false;
  const std::string typed = Vgm_KeyText();
  return !typed.empty() && std::string(s.member->startsNoEntry).find(typed[0]) != std::string::npos;
}

long grid_key(VgmWidget* grid, TableEditorState& s) {
  if (grid != s.inputGrid) return Tkit_ListDefaultEvent(grid, Ev_Key, nullptr);
  const bool names = grid == editor_name_grid(s);
  TableEditorState* state = &s;
  VgmWidget* line = child(s, s.member->children.inputLine);
  const auto takesValue = [state](int column, int row) { return value_cell_takes_value(*state, column, row); };
  if (!names && refuse_typing_without_value(grid, line, takesValue)) return 1;
  if (!names && starts_no_entry(s, grid)) {
    Vgm_DiscardKey();
    return 1;
  }
  // Every character reaches the input line: what the cells do not take is
  // refused with a word when it is applied, not lost as it is typed.
  return handle_cell_editor_key(
      grid, Ev_Key, line, 0, [state](VgmWidget*, VgmWidget*) { table_editor_apply(*state); }, everyCharacter);
}

long input_line_event(VgmWidget* line, int event, void* data) {
  TableEditorState* s = editor_state(line);
  if (!s) return Vgm_DefaultHandler(line, event, data);
  switch (event) {
    case Ev_Press:
      s->typing = 1;
      return Vgm_DefaultHandler(line, event, data);
    case Ev_EditKey:
      if (!s->inputGrid) return Vgm_DefaultHandler(line, event, data);
      return handle_key_typing_on(line, s->applied, [s] { return grid_key(s->inputGrid, *s); });
    case Ev_EditAccepted:
      take_written_text(data, s->applied);
      return Vgm_DefaultHandler(line, event, data);
    case Ev_ClipboardTarget:
      if (s->inputGrid && answer_clipboard_target(data, line, s->inputGrid, s->applied != 0, focus_cell_input_text(*s)))
        s->applied = 1;
      return 0;
    case Ev_CommitEdit:
      // After a command on the cells the line stood for: their new value.
      if (s->applied && s->inputGrid && !entry_refused(line)) Tkit_EditSetText(line, focus_cell_input_text(*s).c_str());
      return Vgm_DefaultHandler(line, event, data);
    case Ev_FocusGot: {
      s->applied = 0;
      const long result = Vgm_DefaultHandler(line, event, data);
      show_input_buttons(*s, true);
      set_input_line_edit_context(*s);
      update_edit_menu(s->window);
      return result;
    }
    case Ev_FocusLost: {
      if (s->calculatorOpen || clipboard_percent_asked()) return Vgm_DefaultHandler(line, event, data);
      s->typing = 0;
      const long result = Vgm_DefaultHandler(line, event, data);
      show_input_buttons(*s, false);
      if (s->inputGrid) {
        table_editor_apply(*s);
        // A refused entry keeps the cells it was typed for.
        if (!entry_refused(line)) deselect_all(*s);
      }
      sync_input_line(*s);
      return result;
    }
    default: return Vgm_DefaultHandler(line, event, data);
  }
}

long combo_chosen(VgmWidget* combo, int event, void* data) {
  TableEditorState* s = editor_state(combo);
  if (!s || s->comboFilling) {
    if (s) s->comboFilling = 0;
    return Vgm_DefaultHandler(combo, event, data);
  }
  if (Tkit_ComboSelected(combo) >= 0 && s->inputGrid) {
    s->applied = 0;
    table_editor_apply(*s);
    deselect_all(*s);
    Vgm_SetFocus(s->inputGrid);
  }
  return 0;
}

long ok_input_pressed(VgmWidget* button, int, void*) {
  TableEditorState* s = editor_state(button);
  if (!s || !s->inputGrid) return 0;
  table_editor_apply(*s);
  deselect_all(*s);
  Vgm_SetFocus(s->inputGrid);
  return 0;
}

long cancel_input_pressed(VgmWidget* button, int, void*) {
  TableEditorState* s = editor_state(button);
  if (!s || !s->inputGrid) return 0;
  Tkit_ListDeselectAll(s->inputGrid);
  Vgm_SetFocus(s->inputGrid);
  return 0;
}

long pocket_pressed(VgmWidget* button, int, void*) {
  TableEditorState* s = editor_state(button);
  if (!s) return 0;
  VgmWidget* grid = editor_value_grid(*s, s->page);
  VgmWidget* line = child(*s, s->member->children.inputLine);
  const bool hadFocus = Vgm_HasFocus(grid) != 0;
  // The calculator works on the input line showing the focus cell's value
  // while the grid keeps the focus and its selection: the window manager
  // gives the focus back to the grid when the calculator goes.
  if (hadFocus) sync_input_line(*s);
  WindowRequest request;
  request.kind = WindowKind::calculator;
  request.object = hadFocus ? line : nullptr;
  request.slot = s->slot;
  request.from = s->window;
  s->calculatorOpen = 1;
  const int confirmed = open_window(request);
  s->calculatorOpen = 0;
  closeReason = closeIdle;
  if (!hadFocus) return 0;
  if (confirmed) {
    s->applied = 0;
    s->inputGrid = grid;
    table_editor_apply(*s);
  }
  // Back to the grid on its focus cell alone, as after a typed value.
  s->applied = 1;
  deselect_all(*s);
  if (Vgm_HasFocus(grid)) {
    Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
    Tkit_ListSelectCursor(grid);
    sync_input_line(*s);
  } else {
    Vgm_SetFocus(grid);
  }
  return 0;
}

long ok_pressed(VgmWidget* button, int, void*) {
  closeReason = closeOk;
  Vgm_CloseWindow(Vgm_WindowOf(button));
  return 0;
}

long cancel_pressed(VgmWidget* button, int, void*) {
  closeReason = closeCancel;
  Vgm_CloseWindow(Vgm_WindowOf(button));
  return 0;
}

long page_changed(VgmWidget* book, int event, void* data) {
  const long result = Vgm_DefaultHandler(book, event, data);
  TableEditorState* s = editor_state(book);
  if (!s) return result;
  // A refused entry keeps the page of its cells until it is corrected or
  // given up.
  if (entry_refused(child(*s, s->member->children.inputLine)) && Tkit_NotebookCurrentPage(book) != s->page) {
    Tkit_NotebookSetPage(book, s->page);
    return result;
  }
  show_page(*s, Tkit_NotebookCurrentPage(book));
  // A click on a tab takes the focus from the input line to the window:
  // the keys go to the page's grid instead, whose focus cell then shows.
  const auto& c = s->member->children;
  VgmWidget* keys = Vgm_FocusWidget();
  if (keys != editor_name_grid(*s) && keys != editor_value_grid(*s, s->page) && keys != child(*s, c.inputLine) &&
      keys != child(*s, c.inputCombo)) {
    Vgm_SetFocus(editor_value_grid(*s, s->page));
  }
  // The grid that keeps the focus over the switch shows the page's focus
  // cell: its input line or combo follows, else a click on that cell
  // finds nothing to type or choose in.
  sync_input_line(*s);
  return result;
}

// ---- grid events ------------------------------------------------------------------------

void select_item_rows(TableEditorState& s, int row) {
  VgmWidget* names = editor_name_grid(s);
  VgmWidget* values = editor_value_grid(s, s.page);
  const int first = s.firstRowOf(row);
  const EditorRow& head = s.rows[static_cast<std::size_t>(first)];
  int last = first;
  if (head.rowType == 1) {
    while (last + 1 < s.rowCount() && s.rows[static_cast<std::size_t>(last + 1)].rowType > 1 &&
           s.rows[static_cast<std::size_t>(last + 1)].item == head.item)
      ++last;
  }
  Tkit_ListDeselectAll(names);
  for (int r = first; r <= last; ++r) {
    Tkit_ListSelectRow(names, r);
    Tkit_ListSelectRow(values, r);
  }
  Tkit_ListSetCursor(names, nameColumn, first);
  Tkit_ListSetFocusCell(names);
  Tkit_ListShowFocusCell(names);
}

void name_grid_click(TableEditorState& s, VgmWidget* names) {
  VgmWidget* values = editor_value_grid(s, s.page);
  const int c = Tkit_ListCursorColumn(names), r = Tkit_ListCursorRow(names);
  if (c == 0 && r == 0) {
    const bool cornerWasSelected = Tkit_ListIsSelected(values, 0, 0);
    if (cornerWasSelected)
      Tkit_ListDeselectAll(values);
    else
      Tkit_ListSelectAll(values);
    Tkit_ListSetCursor(names, 1, 1);
    Tkit_ListSetFocusCell(names);
    Tkit_ListShowFocusCell(names);
    if (cornerWasSelected) Tkit_ListSelectCursor(names);
    return;
  }
  Tkit_ListDeselectAll(values);
  if (c == 0 && r >= 1 && r < s.rowCount()) {
    select_item_rows(s, r);
  } else if (r == 0) {
    Tkit_ListDeselectAll(names);
    Tkit_ListSelectColumn(names, c);
    Tkit_ListSetCursor(names, c, 1);
    Tkit_ListSetFocusCell(names);
  }
}

void keep_in_step(TableEditorState& s, VgmWidget* scrolled) {
  s.topRow = std::max(Tkit_ListFirstVisibleRow(scrolled), 1);
  for (VgmWidget* grid : {editor_name_grid(s), editor_value_grid(s, parameterPage), editor_value_grid(s, s.member->parameterPages)}) {
    if (grid != scrolled) align_grid(grid, s.topRow);
  }
}

long grid_event(VgmWidget* grid, int event, void* data) {
  TableEditorState* s = editor_state(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  const bool names = grid == editor_name_grid(*s);
  switch (event) {
    case Ev_DrawCell: {
      const VgmDrawnCell cell = drawn_cell(grid, data);
      if (names)
        draw_name_cell(*s, grid, cell);
      else
        draw_value_cell(*s, grid, grid == editor_value_grid(*s, s->page) ? s->page : grid == editor_value_grid(*s, parameterPage) ? parameterPage : s->member->parameterPages, cell);
      return 0;
    }
    case Ev_CellClick: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      if (names)
        name_grid_click(*s, grid);
      else
        select_header_line(grid, event);
      return result;
    }
    case Ev_Key: return grid_key(grid, *s);
    case Ev_FocusCellMoved: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      sync_input_line(*s);
      return result;
    }
    case Ev_CommitEdit: sync_input_line(*s); return 0;
    case Ev_FocusGot: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
      if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
      sync_input_line(*s);
      return result;
    }
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      if (s->calculatorOpen || clipboard_percent_asked()) return result;
      VgmWidget* line = child(*s, s->member->children.inputLine);
      VgmWidget* combo = child(*s, s->member->children.inputCombo);
      if (!Vgm_HasFocus(line) && !Vgm_HasFocus(combo)) {
        if (names)
          deselect_all(*s);
        else
          Tkit_ListDeselectAll(grid);
        sync_input_line(*s);
      }
      return result;
    }
    case Ev_ItemActivated:
    case Ev_ItemActivated2:
      if (!names && s->member->activated && grid == editor_value_grid(*s, s->page)) {
        const long result = Tkit_ListDefaultEvent(grid, event, data);
        s->member->activated(*s, s->page, Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid));
        return result;
      }
      redraw_cell(grid, Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid));
      return 0;
    case Ev_ListScrolled: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      keep_in_step(*s, grid);
      return result;
    }
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

}  // namespace

// ---- the recipe's hooks -------------------------------------------------------------------

void table_editor_set_callbacks(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  s->window = window;
  const EditorChildren& c = s->member->children;
  for (int grid : {c.nameGrid, c.periodGrid, c.parameterGrid}) Res_SetCallback(Vgm_Child(window, grid), grid_event);
  Res_SetCallback(Vgm_Child(window, c.inputLine), input_line_event);
  Vgm_SetEventHandler(Vgm_Child(window, c.inputCombo), Ev_ComboChosen, combo_chosen);
  Vgm_SetEventHandler(Vgm_Child(window, c.okInput), Ev_ButtonPressed, ok_input_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.cancelInput), Ev_ButtonPressed, cancel_input_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.pocket), Ev_ButtonPressed, pocket_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.okButton), Ev_ButtonPressed, ok_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.cancelButton), Ev_ButtonPressed, cancel_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.notebook), Ev_PageChanged, page_changed);
}

void table_editor_fill(VgmWidget* window, const WindowRequest& request) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  s->window = window;
  s->record = request.object_as<GroupWindowRecord>();
  s->slot = slot_of(window);
  s->record->window = window;
  InputItem* root = s->member->rowsRoot ? s->member->rowsRoot(s->slot) : slots[s->slot].data.itemRoot(s->member->rootType);
  EditorRow head;
  head.item = root;
  if (root) {
    head.name = item_name(root->nameNumber, root->listKind, 0, s->slot);
    s->rootLevel = root->level;
  }
  s->rows.push_back(head);
  if (root) add_rows(*s, root->firstChild);
  for (int page = parameterPage; page < editor_page_count(*s->member); ++page) s->lastColumn[page] = s->member->lastColumn(*s, page);
  s->inputGrid = editor_name_grid(*s);
  set_end_marks(*s);
  if (s->member->decorate) s->member->decorate(*s);
  s->page = parameterPage;
  if (!s->member->sharedGridPages) Vgm_SetVisible(editor_value_grid(*s, s->member->parameterPages), 0);
  Vgm_SetVisible(editor_value_grid(*s, parameterPage), 1);
  fit_value_columns(*s);
  // The opened item's first row gets the focus, with the row above it first
  // in view.
  int target = s->rowCount() - 1;
  for (int r = 1; r < s->rowCount(); ++r) {
    if (s->rows[static_cast<std::size_t>(r)].item == s->record->item) {
      target = r;
      break;
    }
  }
  s->topRow = std::max(target - 1, 1);
  VgmWidget* grid = editor_value_grid(*s, parameterPage);
  Tkit_ListSetCursor(grid, 1, s->topRow);
  Tkit_ListScrollToCursor(grid);
  if (s->topRow < s->rowCount() && s->rows[static_cast<std::size_t>(s->topRow)].item != s->record->item &&
      s->topRow + 1 < s->rowCount())
    Tkit_ListSetCursor(grid, 1, s->topRow + 1);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectCursor(grid);
  align_grid(editor_name_grid(*s), s->topRow);
  show_input_buttons(*s, false);
  Vgm_SetVisible(Vgm_Child(window, s->member->children.inputCombo), 0);
  Vgm_SetFocus(grid);
}

void table_editor_set_texts(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  VgmWidget* book = Vgm_Child(window, s->member->children.notebook);
  for (int page = parameterPage; page < editor_page_count(*s->member); ++page)
    Tkit_NotebookSetPageTitle(book, page, text_by_number(s->member->pageTitles[page], 0));
}

int table_editor_save(VgmWidget* window, int query) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return 0;
  if (s->member->beforeSave) s->member->beforeSave(*s);
  for (int r = 1; r < s->rowCount(); ++r) {
    EditorRow& row = s->rows[static_cast<std::size_t>(r)];
    if (row.rowType > 1) continue;
    const bool withData = row.rowType == 1 || (s->member->groupCopies && row.item && row.item->workCopy);
    const bool renamed = is_user_named(row.item) &&
                         row.name != item_name(row.item->nameNumber, row.item->listKind, 0, s->slot);
    const bool changed = renamed || (withData && s->member->dataChanged(*s, r));
    if (!changed) continue;
    if (query) return 1;
    if (renamed) row.item->nameNumber = store_item_name(row.item->nameNumber, row.name.c_str(), s->slot);
    if (withData) s->member->commitData(*s, r);
    finish_item_store(s->slot);
  }
  return 0;
}

void table_editor_free(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  if (s->record) {
    s->record->window = nullptr;
    s->record->item = nullptr;
  }
  VgmWidget* outline = s->slot >= 0 && s->slot < slotCount ? projectViews[s->slot].outline : nullptr;
  bool cursorMoved = false;
  for (EditorRow& row : s->rows) {
    if ((row.rowType == 1 || s->member->groupCopies) && row.item && &row != &s->rows.front()) free_work_copy(row.item);
    // A committed item's data state shows in its outline line: each item's
    // line in view becomes current, shown and redrawn (the area's last
    // item stays the current line).
    if (row.rowType <= 1 && row.item && row.item->outlineLine && outline) {
      auto* line = static_cast<VgmLine*>(row.item->outlineLine);
      Tkit_TreeSetCursor(outline, line);
      Tkit_TreeShowCursor(outline);
      Tkit_TreeRedrawLine(outline, line);
      cursorMoved = true;
    }
  }
  s->rows.clear();
  // The line the cursor ends on is made the current one: else the outline
  // framed it in white over its colour, and the keys and menus still went
  // by the line current before.
  if (cursorMoved) take_outline_cursor(s->slot);
}
