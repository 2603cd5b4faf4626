// The table editors' input bar: the framework's input bar over the name
// grid and the value grids, with what the editors write themselves: the
// line's text (or the input combo's choice) applied to a block of rows at
// once, the combo on some columns, and the line following whichever grid
// has the keys.
#include <algorithm>
#include <memory>
#include <string>

#include "editors/editor_triple.h"
#include "editors/table_editor.h"
#include "editors/table_editor_parts.h"
#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_bar_policy.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/typed_block_notes.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The decimals a number pasted into the input line keeps.
constexpr int defaultCopyDecimals = 2;

bool is_user_named(const InputItem* item) { return item && item->listKind == 0; }

bool grid_uses_combo(const TableEditorState& s, VgmWidget* grid, int column) {
  if (grid == editor_name_grid(s)) return column == currencyColumnOfNames;
  if (s.member->usesCombo) return grid == editor_value_grid(s, s.page) && s.member->usesCombo(s, s.page, column);
  if (grid == editor_value_grid(s, parameterPage) && s.page == parameterPage)
    return s.member->parameterUsesCombo && s.member->parameterUsesCombo(column);
  return false;
}

// The value grid's selected rows of a column: the first and the last
// (none: every row).
void selected_rows(const TableEditorState& s, VgmWidget* grid, int column, int* first, int* last) {
  *first = 0;
  *last = 0;
  const SelectedBlock selected = selected_block(grid);
  for (int r = 1; r < s.rowCount(); ++r) {
    if (!selected.has(column, r)) continue;
    if (!*first) *first = r;
    *last = r;
  }
  if (!*first) {
    *first = 1;
    *last = s.rowCount() - 1;
  }
}

void fill_combo(TableEditorState& s, VgmWidget* grid, int column, int row) {
  VgmWidget* combo = s.barPolicy->combo;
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
    s.bar.committed = false;
    return;
  }
  const ItemData* copy = s.copyOf(row);
  const ItemDataHeader* header = copy ? copy->header() : nullptr;
  if (grid == editor_name_grid(s)) {
    const ProjectData& data = slots[s.slot].data;
    for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i)
      Tkit_ComboAddItem(
          combo,
          field_text(data.currencies[static_cast<std::size_t>(i)].image.name, sizeof(CurrencyRecordImage::name))
              .c_str(),
          i);
    if (header) chosen = header->currency;
  } else {
    Tkit_ComboAddItem(combo, text_by_number(text_number::local, 0), 0);
    Tkit_ComboAddItem(combo, text_by_number(text_number::foreign, 0), 1);
    if (header && header->currencyColumn) chosen = 1;
  }
  Tkit_ComboSelect(combo, chosen);
  s.comboFilling = 0;
  s.bar.committed = false;
}

std::string cell_text_for_input(const TableEditorState& s, VgmWidget* grid, int column, int row) {
  if (grid == editor_name_grid(s)) return column == nameColumn ? s.rows[static_cast<std::size_t>(row)].name : "";
  const int page = s.page;
  int nonZero = 0;
  std::string text = s.member->valueText(s, row, column, page, CellUse::input, &nonZero);
  return text == noValueMark ? std::string() : text;
}

// A name is text: Cut, Copy and Paste act on the characters selected in
// the line. As a number field's they read the name as a number, found none
// and did nothing, and a pasted name was dropped.
void set_input_line_edit_context(const TableEditorState& s) {
  VgmWidget* names = editor_name_grid(s);
  if (s.bar.grid == names && Tkit_ListFocusColumn(names) == nameColumn)
    set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, s.slot);
  else
    set_edit_context(FieldKind::real, 0, 0.0,
                     s.member->copyDecimals ? s.member->copyDecimals(s.page) : defaultCopyDecimals, editAll, s.slot);
}

// A value cell of the page shown takes a typed value unless it shows the
// no-value mark (a value the item does not have) or is drawn dimmed.
bool value_cell_takes_value(const TableEditorState& s, int column, int row) {
  if (column < 1 || row < 1 || column > s.lastColumn[s.page] || row >= s.rowCount()) return false;
  if (s.member->dimmed && s.member->dimmed(s, row, column, s.page)) return false;
  int nonZero = 0;
  return s.member->valueText(s, row, column, s.page, CellUse::screen, &nonZero) != noValueMark;
}

// The input line stands for the focus cell of the grid that has the keys
// while its cells take a value; else it is empty and dimmed.
void follow_focus_cell(TableEditorState& s) {
  VgmWidget* line = s.bar.inputLine;
  VgmWidget* combo = s.barPolicy->combo;
  VgmWidget* names = editor_name_grid(s);
  VgmWidget* values = editor_value_grid(s, s.page);
  VgmWidget* grid = Vgm_HasFocus(names) ? names : Vgm_HasFocus(values) ? values : nullptr;
  if (!grid) {
    if (Vgm_HasFocus(line) || Vgm_HasFocus(combo)) return;
    // A box or a dialog that took the keys gives them back where they were
    // as it goes: the line stands as it is meanwhile. Emptied and dimmed,
    // it passed them on to the editor's OK, which the next Return pressed.
    if (!Vgm_KeysInWindowOf(s.window)) return;
    // The grid gave its cells up with the keys: a combo left standing
    // would offer a list made before (a cost centre deleted meanwhile
    // among it) for no cell, and take nothing that was chosen.
    Vgm_SetVisible(combo, 0);
    Vgm_SetVisible(line, 1);
    s.comboItems.clear();
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s.slot);
    update_edit_menu(s.window);
    return;
  }
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  if (grid == names && column == iconColumn) return;
  s.bar.grid = grid;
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

// The value grid's block: the selection's first run (a row heading's:
// from the first value column), which ends at the first cell not selected.
bool taken_block(const TableEditorState& s, const SelectedBlock& selected, ApplyBlock* block) {
  if (!selected) return false;
  const SelectedBlock::Run run = selected.first_run();
  if (run.firstColumn > s.lastColumn[s.page]) return false;
  block->page = s.page;
  block->firstColumn = run.firstColumn;
  block->lastColumn = std::min(run.lastColumn, s.lastColumn[s.page]);
  block->rows.clear();
  for (int r = run.firstRow; r <= run.lastRow && r < s.rowCount(); ++r) block->rows.push_back(r);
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

// A number typed over an item's linked quantity, price and amount together
// is one they take (0 or 1); else it is refused with what they take.
bool block_takes_triple(TableEditorState& s, const ApplyBlock& block, const std::string& typed) {
  double value = 0.0;
  if (!read_entry(typed, number_rule(), &value)) return true;
  const std::string why = typed_triple_refusal(s, block, value);
  if (why.empty()) return true;
  s.barPolicy->refusedText = typed;
  refuse_entry_saying(s.bar.inputLine, with_correction_line(why));
  return false;
}

void apply_to_values(TableEditorState& s, VgmWidget* grid, const SelectedBlock& selected, const std::string& typed,
                     int choice) {
  ApplyBlock block;
  if (!taken_block(s, selected, &block)) return;
  double value = 0.0;
  const bool combo = grid_uses_combo(s, grid, block.firstColumn);
  VgmWidget* line = s.bar.inputLine;
  if (!combo && !blank(typed) && !block_takes(s, block, typed)) return;
  if (!combo && !blank(typed) && !block_takes_triple(s, block, typed)) return;
  accept_entry(line);
  if (s.member->applyText) {
    if (combo && choice < 0) return;
    s.member->applyText(s, block, combo ? std::string() : typed, combo ? choice : -1);
  } else {
    if (combo) {
      if (choice < 0) return;
    } else {
      // An empty input line takes nothing; any other text is a number here.
      if (blank(typed) || !read_entry(typed, number_rule(), &value)) return;
    }
    s.member->apply(s, block, value, choice);
  }
  fit_value_columns(s);
  refresh_value_marks(s);
  // A refusal of the member's (a balance below zero) said its word.
  if (entry_refused(line)) return;
  tell_when_beyond(s.window, selected, {block.firstColumn, block.lastColumn, block.rows.front(), block.rows.back()});
}

void apply_to_names(TableEditorState& s, const SelectedBlock& selected, const std::string& typed, int choice) {
  VgmWidget* names = editor_name_grid(s);
  const int column = Tkit_ListFocusColumn(names);
  if (!selected) return;
  const int firstRow = std::max(selected.row, 1);
  int lastRow = firstRow;
  for (int r = firstRow; r < s.rowCount(); ++r) {
    if (selected.has(column, r)) lastRow = r;
  }
  if (column == currencyColumnOfNames && choice < 0) return;
  VgmWidget* line = s.bar.inputLine;
  if (column == nameColumn && blank(typed)) {
    // An item keeps a name: an empty one is refused for the user's items.
    for (int r = firstRow; r <= lastRow; ++r) {
      const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
      if (!selected.has(column, r) || s.firstRowOf(r) != r || !is_user_named(row.item)) continue;
      s.barPolicy->refusedText = typed;
      Tkit_ListSetCursor(names, column, firstRow);
      refuse_entry(line, name_rule(), text_by_number(text_number::nameHeading, 0));
      return;
    }
  }
  accept_entry(line);
  for (int r = firstRow; r <= lastRow; ++r) {
    if (!selected.has(column, r)) continue;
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
  if (column == nameColumn) fit_name_column(s);
  // Whole rows selected from a row heading: a name that is a number also
  // goes into the value grid's focus column.
  VgmWidget* values = editor_value_grid(s, s.page);
  if (column == nameColumn && selected_block(values).has(1, firstRow)) {
    std::string text = typed;
    double number = 0.0;
    if (parse_number_text(text, &number, 0)) {
      Tkit_ListDeselectAll(values);
      const int focusColumn = std::max(Tkit_ListFocusColumn(values), 1);
      for (int r = firstRow; r <= lastRow; ++r) {
        if (selected.has(nameColumn, r)) {
          Tkit_ListSetCursor(values, focusColumn, r);
          Tkit_ListSelectCursor(values);
        }
      }
      apply_to_values(s, values, selected_block(values), typed, -1);
    }
  }
}

// The entry of the line (or the combo's choice) into the grid it edits.
void commit_entry(TableEditorState& s) {
  VgmWidget* line = s.bar.inputLine;
  VgmWidget* combo = s.barPolicy->combo;
  const bool comboShown = Vgm_IsVisible(combo) != 0;
  const int position = comboShown ? Tkit_ComboSelected(combo) : -1;
  // The value the chosen entry carries (the frame's combos: its position).
  const int choice = position >= 0 ? static_cast<int>(Tkit_ComboItemValue(combo, position)) : -1;
  const std::string typed = comboShown ? std::string() : Tkit_EditText(line);
  // The one reading of the selection the typed value goes over.
  const SelectedBlock selected = selected_block(s.bar.grid);
  if (s.bar.grid == editor_name_grid(s))
    apply_to_names(s, selected, typed, choice);
  else
    apply_to_values(s, s.bar.grid, selected, typed, choice);
}

long combo_chosen(VgmWidget* combo, int event, void* data) {
  TableEditorState* s = editor_state(combo);
  if (!s || s->comboFilling) {
    if (s) s->comboFilling = 0;
    return Vgm_DefaultHandler(combo, event, data);
  }
  if (Tkit_ComboSelected(combo) >= 0 && s->bar.grid) {
    s->bar.committed = false;
    commit_input_line(s->bar);
    deselect_all(*s);
    Vgm_SetFocus(s->bar.grid);
  }
  return 0;
}

void run_calculator(TableEditorState& s) {
  VgmWidget* grid = editor_value_grid(s, s.page);
  VgmWidget* line = s.bar.inputLine;
  const bool hadFocus = Vgm_HasFocus(grid) != 0;
  // The calculator works on the input line showing the focus cell's value
  // while the grid keeps the focus and its selection: the window manager
  // gives the focus back to the grid when the calculator goes.
  if (hadFocus) sync_input_line(s.bar);
  WindowRequest request;
  request.kind = WindowKind::calculator;
  request.object = hadFocus ? line : nullptr;
  request.slot = s.slot;
  request.from = s.window;
  s.barPolicy->calculatorOpen = true;
  const int confirmed = open_window(request);
  s.barPolicy->calculatorOpen = false;
  closeReason = closeIdle;
  if (!hadFocus) return;
  if (confirmed) {
    s.bar.committed = false;
    s.bar.grid = grid;
    commit_input_line(s.bar);
  }
  // Back to the grid on its focus cell alone, as after a typed value.
  s.bar.committed = true;
  deselect_all(s);
  if (Vgm_HasFocus(grid)) {
    Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
    Tkit_ListSelectCursor(grid);
    sync_input_line(s.bar);
  } else {
    Vgm_SetFocus(grid);
  }
}

// What the editors' bar does itself over the name grid and the value grids.
class EditorBarPolicy final : public InputBarPolicy {
 public:
  explicit EditorBarPolicy(TableEditorState& s) : s_(s) {}
  void commit() override { commit_entry(s_); }
  void follow() override { follow_focus_cell(s_); }
  void announce_line() override { set_input_line_edit_context(s_); }
  void deselect() override { deselect_all(s_); }
  bool takes_value(int column, int row) override { return value_cell_takes_value(s_, column, row); }
  void calculator() override { run_calculator(s_); }
  long line_default(VgmWidget* line, int event, void* data) override { return Vgm_DefaultHandler(line, event, data); }

 private:
  TableEditorState& s_;
};

}  // namespace

void set_editor_bar(TableEditorState& s) {
  const EditorChildren& c = s.member->children;
  InputGrid& g = s.bar;
  g.inputLine = Vgm_Child(s.window, c.inputLine);
  g.acceptButton = Vgm_Child(s.window, c.okInput);
  g.cancelButton = Vgm_Child(s.window, c.cancelInput);
  g.calculatorButton = Vgm_Child(s.window, c.pocket);
  s.barPolicy = std::make_unique<EditorBarPolicy>(s);
  s.barPolicy->combo = Vgm_Child(s.window, c.inputCombo);
  s.barPolicy->nameGrid = editor_name_grid(s);
  g.policy = s.barPolicy.get();
  TableEditorState* state = &s;
  g.lineText = [state](int column, int row) {
    const bool inRows = row >= 1 && row < state->rowCount();
    return inRows ? cell_text_for_input(*state, state->bar.grid, column, row) : std::string();
  };
  Res_SetCallback(g.inputLine, input_line_event<TableEditorState, &TableEditorState::bar>);
  for (VgmWidget* button : {g.acceptButton, g.cancelButton, g.calculatorButton})
    Vgm_SetEventHandler(button, Ev_ButtonPressed, input_mini_button_event<TableEditorState, &TableEditorState::bar>);
  Vgm_SetEventHandler(s.barPolicy->combo, Ev_ComboChosen, combo_chosen);
}
