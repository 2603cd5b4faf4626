// The table editors' state and its cells, which every other part of the
// frame reads and writes through: rows and working copies, the value grids
// of the pages, the cells' texts, names and redraws, refusals and the value
// marks. It calls none of the frame's other files.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "editors/table_editor.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_bar_policy.h"
#include "framework/paste_refusals.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/text/clipboard_number.h"
#include "model/text/number_text.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// Where a pasted value was left out, on a page of periods: the item's row
// and the period's column.
constexpr int textItemInPeriod = 1553;

VgmWidget* child(const TableEditorState& s, int index) { return Vgm_Child(s.window, index); }

}  // namespace

// ---- the state ------------------------------------------------------------------------

int TableEditorState::firstRowOf(int r) const {
  while (r > 0 && rows[static_cast<std::size_t>(r)].rowType > 1) --r;
  // Row 0 ends the walk whatever its type, while a group (type 0) or an item's first row (type 1)
  // comes back unchanged. For an item whose rows 5 to 8 have types 1 to 4, row 7 steps back over
  // type 3 and type 2 and gives 5. The caller must pass a row that exists.
  return r;
}

// Null is a normal answer here, so callers test it before touching a cell. The pointer is borrowed
// from the item's workCopy, and every row of one item gets the same block.
ItemData* TableEditorState::copyOf(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  const EditorRow& row = rows[static_cast<std::size_t>(r)];
  // A group row has a copy just where the member sets groupCopies, and a row 0 of type 0 has none
  // even then.
  if (!row.item || (row.rowType == 0 && (r == 0 || !member->groupCopies))) return nullptr;
  return static_cast<ItemData*>(row.item->workCopy);
}

void TableEditorState::visit_work_blocks(const std::function<void(ItemData&)>& visit) {
  // An item's rows follow one another and share its one copy.
  const ItemData* last = nullptr;
  for (int r = 0; r < rowCount(); ++r) {
    ItemData* copy = copyOf(r);
    if (copy && copy != last) visit(*copy);
    // A row without a copy resets this to null. Comparing with the previous row alone is enough
    // while an item's rows stay adjacent, so an item of four rows is visited once.
    last = copy;
  }
}

void TableEditorState::work_blocks_changed() { fit_value_columns(*this); }

// Refits the shown page alone, measuring the text the cells show on screen, not the longer form
// the input line gets. lastColumn of that page must already be set.
void fit_value_columns(TableEditorState& s) {
  VgmWidget* grid = editor_value_grid(s, s.page);
  const int page = s.page;
  TableEditorState* state = &s;
  fit_column_widths(grid, s.lastColumn[page], s.rowCount() - 1, [state, page](VgmWidget*, int row, int column) {
    int nonZero = 0;
    return state->member->valueText(*state, row, column, page, CellUse::screen, &nonZero);
  });
}

TableEditorState* editor_state(VgmWidget* window) { return recipe_state<TableEditorState>(window); }

// With one parameter page and one period page, page 0 gives false and page 1 true. A member with
// sharedGridPages has no period pages, whatever the page number.
bool editor_period_page(const TableEditorState& s, int page) {
  return !s.member->sharedGridPages && page >= s.member->parameterPages;
}

int editor_page_count(const EditorMember& m) {
  return m.sharedGridPages ? m.sharedGridPages : m.parameterPages + m.periodPages;
}

// Pages of one kind share a single widget, so the grid alone does not tell which page it shows;
// callbacks need the page number as well.
VgmWidget* editor_value_grid(const TableEditorState& s, int page) {
  return child(s, editor_period_page(s, page) ? s.member->children.periodGrid : s.member->children.parameterGrid);
}

int editor_column_offset(const TableEditorState& s) {
  return editor_period_page(s, s.page) ? periodOffset : parameterOffset;
}

VgmWidget* editor_name_grid(const TableEditorState& s) { return child(s, s.member->children.nameGrid); }

std::string editor_number_text(double value, CellUse use) {
  // 1234.5 starts as 1234.50 on screen and in print but as 1234.5000 in the input line, before
  // format_number_text shapes it.
  const int decimals = use == CellUse::input ? 4 : use == CellUse::clipboard ? editDecimals : 2;
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", decimals, value);
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0, use == CellUse::input ? maxValueLength : 0);
  return text;
}

bool editor_clip_number(const std::string& text, double* value) { return parse_pasted_number(text, value); }

std::string editor_currency_code(const TableEditorState& s, int r) {
  const ItemData* copy = s.copyOf(r);
  if (!copy) return {};
  const ProjectData& data = slots[s.slot].data;
  if (!copy->header()) return {};
  // As an unsigned index one comparison covers both ends, since a negative number would turn huge
  // and fail the range test too.
  const std::size_t currency = copy->header()->currency;
  if (currency >= data.currencies.size()) return {};
  const CurrencyRecordImage& record = data.currencies[currency].image;
  return field_text(record.code, sizeof record.code);
}

// The name comes from the item's first row, so any of its rows may be passed. For output, items of
// list kinds 3 and 4 are looked up again through item_name; the others keep the row's stored name.
std::string editor_row_name(const TableEditorState& s, int r, int output) {
  const EditorRow& row = s.rows[static_cast<std::size_t>(s.firstRowOf(r))];
  const InputItem* item = row.item;
  if (output && item && (item->listKind == 3 || item->listKind == 4))
    return item_name(item->nameNumber, item->listKind, 1, s.slot);
  return row.name;
}

// The field must be the one behind this cell on the shown page, because the redraw goes to that
// page's grid. Marks and column widths are not touched here.
void editor_update_value(TableEditorState& s, int r, int column, double* field, double value) {
  if (*field == value) return;
  *field = value;
  redraw_cell(editor_value_grid(s, s.page), column, r);
}

// For values that are not doubles, such as a flag or a float share: the caller compares and stores
// first, then calls this.
void editor_redraw_value(TableEditorState& s, int r, int column) {
  redraw_cell(editor_value_grid(s, s.page), column, r);
}

// The row says what a period page's cell holds, the heading a parameter's.
std::string editor_cell_name(const TableEditorState& s, int column, int row) {
  int nonZero = 0;
  // Row 0 yields the column's heading and column 0 the row's label. Headings may be wrapped over
  // several lines for the grid, so the text is joined before it goes into a message.
  return on_one_line(editor_period_page(s, s.page)
                         ? s.member->valueText(s, row, 0, s.page, CellUse::screen, &nonZero)
                         : s.member->valueText(s, 0, column, s.page, CellUse::screen, &nonZero));
}

std::string editor_paste_place(const TableEditorState& s, int column, int row) {
  const std::string item = editor_row_name(s, row, 0);
  // On a parameter page the column is already named by editor_cell_name, so the item alone gives
  // the place.
  if (!editor_period_page(s, s.page)) return item;
  int nonZero = 0;
  const std::string period = on_one_line(s.member->valueText(s, 0, column, s.page, CellUse::screen, &nonZero));
  return text_with_places(textItemInPeriod, {item, period});
}

void editor_refuse_entry(TableEditorState& s, int column, int row, const EntryRule& rule) {
  VgmWidget* line = s.bar.inputLine;
  // The text is read before the refusal is raised, so the bar's policy holds exactly what was
  // refused.
  s.barPolicy->refusedText = Tkit_EditText(line);
  refuse_entry(line, rule, editor_cell_name(s, column, row));
}

// Serves refusals that no single cell's rule explains, such as a balance over several periods; the
// caller supplies the whole message.
void editor_refuse_entry_saying(TableEditorState& s, const std::string& message) {
  VgmWidget* line = s.bar.inputLine;
  s.barPolicy->refusedText = Tkit_EditText(line);
  refuse_entry_saying(line, message);
}

// The value must be the one to be stored, after the paste's factor: 120 pasted at 0.5 is judged as
// 60. Without a cellRule everything is taken and nothing recorded.
bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value) {
  if (!s.member->cellRule) return true;
  return editor_paste_takes(s, refusals, column, row, value, s.member->cellRule(s, s.page, column, row));
}

bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value,
                        const EntryRule& rule) {
  return refusals.take(value, rule, editor_cell_name(s, column, row), editor_paste_place(s, column, row));
}

void editor_paste_refuse(const TableEditorState& s, PasteRefusals& refusals, const std::string& text, int column,
                         int row, const EntryRule& rule) {
  refusals.refuse(rule, editor_cell_name(s, column, row), editor_paste_place(s, column, row), text_left_out(text));
}

// False has two meanings: an absent or blank cell passes silently, while a text that is no number
// is also recorded in refusals.
bool editor_paste_number(const TableEditorState& s, PasteRefusals& refusals, const BlockCell& cell, double* value) {
  if (!cell.present || paste_cell_blank(cell.clipText)) return false;
  if (editor_clip_number(cell.clipText, value)) return true;
  editor_paste_refuse(s, refusals, cell.clipText, cell.column, cell.row,
                      s.member->cellRule ? s.member->cellRule(s, s.page, cell.column, cell.row) : number_rule());
  return false;
}

void editor_leave_out_no_numbers(const TableEditorState& s, std::vector<BlockCell>& cells, PasteRefusals& refusals,
                                 const std::function<bool(const BlockCell&)>& takesNumber) {
  for (BlockCell& cell : cells) {
    double v = 0.0;
    // The order of the tests matters: editor_paste_number records a refusal, so it must run last,
    // for present cells that take a number. Of "12", a blank and "abc", the first stays present,
    // the blank is dropped silently and "abc" is dropped with a refusal.
    if (!cell.present || !takesNumber(cell) || editor_paste_number(s, refusals, cell, &v)) continue;
    // A blank cell brings nothing either way.
    cell.present = false;
  }
}

void refresh_value_marks(TableEditorState& s) {
  if (!s.member->isEmpty) return;
  for (int r = 1; r < s.rowCount(); ++r) {
    EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    // The mark sits on an item's first row and stands for the whole item, so groups and further
    // rows are passed over.
    if (row.rowType != 1) continue;
    const int marked = s.member->isEmpty(s, r) ? 0 : 1;
    if (marked != row.hasValues) {
      row.hasValues = marked;
      redraw_cell(editor_name_grid(s), iconColumn, r);
    }
  }
}
