// The economic user-item table editor ("win_eiho", "Win1"): the user items
// of the economic analysis in the editors' frame, one row per item, a
// parameter page (escalation and currency column) and a period page (one
// value per planning period). An item whose periods are all 0 has no data,
// whatever its header holds.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editors/editor_commit.h"
#include "editors/editor_modules.h"
#include "editors/table_editor.h"
#include "editors/table_editor_recipe.h"
#include "framework/input_grid.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eiho.h"
#include "model/data_blocks/tax_data.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_list.h"

namespace {

using namespace layout::win_eiho::Win1;

constexpr int textTitle = 870;
// One title for each page in page order: the parameter page first, then the single period page.
constexpr int pageTitles[] = {895, 915};
constexpr int escalationColumn = 1;
// This column holds a choice between two texts, not a number: 0 stands for local, and a value
// other than 0 is shown as foreign.
constexpr int currencyColumnColumn = 2;
constexpr int lastParameterColumn = 2;
// The row labels' column stays narrow enough to leave room for the periods.
constexpr int rowLabelLimit = 160;
constexpr int firstHiddenKey = 5;  // second key bytes from here on belong to other windows

// Gives null when row r has no work copy or holds another kind of data, so the callers test the
// result before they use it. Row 0 is the heading row.
EconUserData* copy_of(const TableEditorState& s, int r) { return dynamic_cast<EconUserData*>(s.copyOf(r)); }

int periods(const TableEditorState& s) { return slots[s.slot].data.periodCount(); }

// The rows start one level above the item root, at its parent, so the branches beside that root
// come into reach too; left_out then drops those that do not belong here. Without an item root
// there is no parent to ask for, and the result is null.
InputItem* rows_root(int slot) {
  InputItem* root = slots[slot].data.itemRoot(rootEconOtherDirectCosts);
  return root ? root->parent : nullptr;
}

// The key is asked only from level 2 down, so the nodes above stay whatever their key holds. At
// level 2 a second key byte of 4 keeps the row and 5 drops it.
bool left_out(const InputItem* item, int) { return item->level >= 2 && item->key[1] >= firstHiddenKey; }

int rows_of_leaf(const InputItem*) { return 1; }

// Starts from initialised data sized to the present number of periods and lays the stored data
// over it. Only the header is taken from the stored image. With 10 periods and 8 stored values the
// last two stay 0.0; with 12 stored values the last two are not copied.
ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<EconUserData>();
  init_econ_item_data(*copy, slot);
  copy->values.resize(static_cast<std::size_t>(slots[slot].data.periodCount()), 0.0);
  if (const auto* data = dynamic_cast<const EconUserData*>(leaf->data.get())) {
    copy->image.header = data->image.header;
    for (std::size_t i = 0; i < copy->values.size() && i < data->values.size(); ++i) copy->values[i] = data->values[i];
    copy->costCentreItem = data->costCentreItem;
  }
  // The caller becomes the owner of the copy.
  return copy.release();
}

int last_column(const TableEditorState& s, int page) { return page == parameterPage ? lastParameterColumn : periods(s); }

// The escalation lies unaligned in the packed image: read and assigned, never pointed to.
double escalation(const EconUserData& d) { return d.image.header.escalationRate; }

// An unchanged value returns early and saves the redraw. The parameter d has to be the work copy
// of row r, because the redraw is asked for by row and column and not by value.
void set_escalation(TableEditorState& s, int r, EconUserData& d, double value) {
  if (d.image.header.escalationRate == value) return;
  d.image.header.escalationRate = value;
  editor_redraw_value(s, r, escalationColumn);
}

// Rounding is for the shown and the printed text only: 3.456 becomes 3.46 there. Text for the
// input line or the clipboard goes through editor_number_text instead, so that this rounding does
// not find its way back into the data.
std::string two_decimals(double value, CellUse use) {
  if (use == CellUse::input || use == CellUse::clipboard) return editor_number_text(value, use);
  char plain[48];
  std::snprintf(plain, sizeof plain, "%.2f", value);
  std::string text = plain;
  format_number_text(text, 0);
  return text;
}

// Answers for the heading row, the row labels and the values alike. The flag nonZero is cleared
// first, so each early return reports 0; only the escalation and the period values can set it.
std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  std::string text;
  if (r == 0) {
    if (page == parameterPage) {
      if (column == escalationColumn) text = text_by_number(text_number::escalationHeading, output);
      if (column == currencyColumnColumn) text = text_by_number(text_number::currencyColumnHeading, output);
    } else if (column >= 1 && column <= periods(s)) {
      // The project's periods are indexed by the column itself, while an item's values start at
      // index 0: column 1 is periods[1] here but values[0] further down.
      format_month_year(slots[s.slot].data.periods[static_cast<std::size_t>(column)].start, text);
    }
    wrap_title(text, 10, 20);
    return text;
  }
  const EconUserData* d = copy_of(s, r);
  if (!d) return {};
  if (page == parameterPage) {
    if (column == escalationColumn) {
      *nonZero = escalation(*d) != 0.0;
      return two_decimals(escalation(*d), use);
    }
    if (column == currencyColumnColumn)
      return text_by_number(d->image.header.currencyColumn ? text_number::foreign : text_number::local, output);
    return {};
  }
  if (column == 0) {
    const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
    return text_by_number(text_number::economic_values_text(item), output);
  }
  // The bound is the copy's own number of values, which keeps the index column - 1 inside the
  // vector.
  if (column < 1 || column > static_cast<int>(d->values.size())) return {};
  const double v = d->values[static_cast<std::size_t>(column - 1)];
  *nonZero = v != 0.0;
  return editor_number_text(v, use);
}

bool parameter_uses_combo(int column) { return column == currencyColumnColumn; }

// Every value may be negative: an economic adjustment can be a cost saved
// or a benefit lost, typed and pasted alike.
EntryRule cell_rule(const TableEditorState&, int, int, int) { return number_rule(); }

// A choice below 0 marks a typed number, and 0 or more an entry picked from the combo. On the
// parameter page each kind reaches only its own column: a block over columns 1 and 2 with value
// 3.5 and choice -1 sets the escalation alone, and with choice 1 the currency column alone.
void apply(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  for (int r : block.rows) {
    EconUserData* d = copy_of(s, r);
    if (!d) continue;
    if (block.page == parameterPage) {
      if (block.firstColumn == escalationColumn && choice < 0) set_escalation(s, r, *d, value);
      if (block.lastColumn >= currencyColumnColumn && choice >= 0) {
        d->image.header.currencyColumn = static_cast<std::int16_t>(choice);
        editor_redraw_value(s, r, currencyColumnColumn);
      }
      continue;
    }
    // Column 0 is the row label, so a block that begins there is written from column 1, and one
    // that reaches past the last value stops at it.
    for (int c = std::max(block.firstColumn, 1); c <= block.lastColumn && c <= static_cast<int>(d->values.size()); ++c)
      editor_update_value(s, r, c, &d->values[static_cast<std::size_t>(c - 1)], value);
  }
}

// The header is not asked, so an item with an escalation but only zero periods counts as empty. A
// row without a work copy does too. Both data_changed and commit_data build on this rule.
bool is_empty(const TableEditorState& s, int r) {
  const EconUserData* d = copy_of(s, r);
  return !d || std::all_of(d->values.begin(), d->values.end(), [](double v) { return v == 0.0; });
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const EconUserData*>(item->data.get());
  // An empty copy differs from the item only if the item still has stored data that a commit would
  // have to deal with. A changed header alone does not count here.
  if (is_empty(s, r)) return item->data != nullptr;
  const EconUserData* d = copy_of(s, r);
  // This size test has to come before std::equal below, which runs over the copy's length and
  // would otherwise read past the end of a shorter stored vector.
  if (!data || data->values.size() < d->values.size()) return true;
  return std::memcmp(&d->image.header, &data->image.header, sizeof(ItemDataHeader)) != 0 ||
         !std::equal(d->values.begin(), d->values.end(), data->values.begin());
}

// An empty row is settled by commit_empty_row, and nothing below runs for it. Otherwise the work
// copy is written to the item's data block, which is made if the item has none, and the item is
// marked complete.
void commit_data(TableEditorState& s, int r) {
  if (commit_empty_row(s, r, EmptyCounterpart::keep)) return;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const EconUserData* d = copy_of(s, r);
  bool made = false;
  EconUserData* data = &item_data_block<EconUserData>(*item, &made);
  // A block just made takes the whole image from the copy. One that existed keeps the rest of its
  // image, and only the header is replaced below.
  if (made) data->image = d->image;
  data->image.header = d->image.header;
  data->costCentreItem = d->costCentreItem;
  data->values = d->values;
  item->dataState = itemComplete;
}

// Takes the share factor out of each number and puts that share on the clipboard: at 0.25 a value
// of 200 gives 50 and leaves 150, at 1 it leaves 0. The flag cut matters only for the currency
// column, which has no share to take and goes back to the default setting.
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  for (BlockCell& cell : cells) {
    EconUserData* d = copy_of(s, cell.row);
    if (!d) continue;
    if (s.page == parameterPage) {
      if (cell.column == escalationColumn) {
        const double part = factor * escalation(*d);
        cell.clipText = editor_number_text(part, CellUse::clipboard);
        cell.present = true;
        set_escalation(s, cell.row, *d, escalation(*d) - part);
      } else if (cell.column == currencyColumnColumn && cut) {
        d->image.header.currencyColumn = settings.defaultColumn;
        editor_redraw_value(s, cell.row, currencyColumnColumn);
      }
      continue;
    }
    if (cell.column < 1 || cell.column > static_cast<int>(d->values.size())) continue;
    // A reference into the work copy, since editor_update_value gets the address of the value
    // along with its new amount.
    double& v = d->values[static_cast<std::size_t>(cell.column - 1)];
    const double part = factor * v;
    cell.clipText = editor_number_text(part, CellUse::clipboard);
    cell.present = true;
    editor_update_value(s, cell.row, cell.column, &v, v - part);
  }
}

// A text that is no number, pasted where a number goes (a period, the
// escalation), is left out and told; the currency column takes its words.
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  for (BlockCell& cell : cells) {
    EconUserData* d = copy_of(s, cell.row);
    if (!d || !cell.present) continue;
    double v = 0.0;
    const bool choice = s.page == parameterPage && cell.column == currencyColumnColumn;
    // The currency column carries words, so its text is tried as a number without entering a
    // refusal; elsewhere editor_paste_number gets the list of refusals to report to.
    const bool number = choice ? editor_clip_number(cell.clipText, &v) : editor_paste_number(s, refusals, cell, &v);
    if (s.page == parameterPage) {
      if (cell.column == escalationColumn && number) set_escalation(s, cell.row, *d, v * factor);
      if (cell.column == currencyColumnColumn) {
        // The words are compared with the screen wording, the same that value_text gives for the
        // clipboard. Other text leaves the choice as it was.
        if (cell.clipText == text_by_number(text_number::local, 0)) d->image.header.currencyColumn = 0;
        if (cell.clipText == text_by_number(text_number::foreign, 0)) d->image.header.currencyColumn = 1;
        editor_redraw_value(s, cell.row, currencyColumnColumn);
      }
      continue;
    }
    // A paste at 0 % or less writes no period.
    if (!number || factor <= 0.0 || cell.column < 1 || cell.column > static_cast<int>(d->values.size())) continue;
    editor_update_value(s, cell.row, cell.column, &d->values[static_cast<std::size_t>(cell.column - 1)], v * factor);
  }
}

// The construction phase ends at a doubled rule on the period page: its
// column c is period c.
void draw_phase_rule(TableEditorState& s, VgmWidget* grid, int page, int column, int) {
  if (page == firstPeriodPage && column == slots[s.slot].data.constructionPeriods()) editor_double_right_rule(grid);
}

// Ties the functions above to the editors' frame. The object needs static storage because the
// recipe and the module below take it as a template argument.
const EditorMember econMember = {
    .kind = WindowKind::economicItemEditor,
    .groupEntry = groupEconomicUserItems,
    .rootType = rootEconOtherDirectCosts,
    .periodPages = 1,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, IndLBox, IndLBox1,
                 IndLBox2},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = nullptr,
    .leftOut = left_out,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = nullptr,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = parameter_uses_combo,
    .apply = apply,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .rowsRoot = rows_root,
    .decorateCell = draw_phase_rule,
    .rowLabelLimit = rowLabelLimit,
    .cellRule = cell_rule,
};

const WindowRecipe econRecipe = table_editor_recipe<econMember>("win_eiho");

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes this one
// visible to the others.
extern const WindowModule economicItemEditor = table_editor_module<econMember, econRecipe>();
