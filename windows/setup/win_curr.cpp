// The currency window ("win_curr"): the list of the project's currencies
// with their rates against the first one, the input panel where one
// currency is made or changed, the accounting currency with the unit of
// the results, and (Win2) the two notes. Everything works on the working
// copy; deletions reach the project's data only when the window is stored.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_curr.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/list_selection.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_curr_list.h"

namespace {

namespace win1 = layout::win_curr::Win1;
using namespace win1;
using Input = win1::InputPanelChildren;
using Accounting = win1::AccountingPanelChildren;

// Runs a list of currencies and an editing panel over one CurrencyWorkBlock, which fill makes and
// store hands back to the project. The item's workCopy points at that block, and this is how the
// notes dialog reaches the same data. The window is either browsing or editing, and update_buttons
// is the one place that switches between the two. New and Change load the panel, Accept passes it
// into the block, and the list and the accounting panel are then shown again from the block. List
// rows count from 1, the currencies in the block from 0.
constexpr int screenDecimals = 4;
constexpr int columnName = 1;
constexpr int columnCode = 2;
constexpr int columnRate = 3;
// The position in the unit combo is itself the exponent, 0 to 9. fill, which adds the entries, and
// unit_event, which stores the choice, must therefore share this count and order.
constexpr int unitChoices = 10;
// The list's columns share its width: a long name, a short code and the
// rate statement.
constexpr int nameColumnWidth = 200;
constexpr int codeColumnWidth = 70;
constexpr int rateColumnWidth = 230;
constexpr int textNewName = 519;
constexpr int textNewCode = 521;
constexpr int textFirstCurrency = 524;
constexpr int textOtherCurrency = 525;

// The flag editing is written only by update_buttons, so it agrees with the enabled state of the
// input panel.
struct CurrencyState : PrivateBlock {
  // The item keeps a pointer to this member, so it must stay at its address while the window is
  // open.
  CurrencyWorkBlock work;
  bool editing = false;
};



// Both panels have a child called NameTEd, so a field is looked up within its own panel and not
// directly in the window.
VgmWidget* input(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, InputPanel), child); }
VgmWidget* accounting(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, AccountingPanel), child); }
VgmWidget* list_of(VgmWidget* window) { return Vgm_Child(window, CurrencyLBox); }

// A missing text becomes an empty string, as a std::string must not be built from a null pointer.
std::string text(int n) {
  const char* t = text_by_number(n, 0);
  return t ? t : "";
}

// The name and code arrays may be filled to the last byte without a closing zero, so the length is
// bounded by the array's size. Callers pass sizeof of the array itself; a pointer would give the
// wrong size.
std::string field(const char* f, std::size_t size) { return std::string(f, strnlen(f, size)); }

// ---- the list -----------------------------------------------------------------------------

std::string cell_text(const CurrencyWorkBlock& work, int column, int row, bool clipboard) {
  if (row == 0) {
    // The first entry only fills the place of column 0, so that the column number can index the
    // table directly.
    static constexpr int headings[] = {0, 487, 522, 523};
    return column >= 1 && column <= columnRate ? text(headings[column]) : std::string();
  }
  // The list keeps maxCurrencies rows, so rows past the last currency are asked for and stay
  // empty.
  if (row > work.currencyCount) return {};
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(row) - 1].image;
  switch (column) {
    // Only the first two rows carry a label: row 1 for the first currency, row 2 as the heading of
    // all the others.
    case 0: return row == 1 ? text(textFirstCurrency) : row == 2 ? text(textOtherCurrency) : std::string();
    case columnName: return field(c.name, sizeof c.name);
    case columnCode: return field(c.code, sizeof c.code);
    case columnRate:
      // The screen gets four decimals in the program's own separators; the clipboard gets its own
      // number of decimals and the separators of the user's locale.
      return currency_statement(work, row - 1, clipboard ? clipboardDecimals : screenDecimals,
                                clipboard ? localeSeparators : programSeparators);
    default: return {};
  }
}

void show_list(VgmWidget* window, const CurrencyWorkBlock& work, int focusRow) {
  VgmWidget* list = list_of(window);
  // Takes the mark from the last row of the old count, before the count is changed.
  Tkit_ListMarkEndCell(list, columnRate, Tkit_ListRowCount(list), 0);
  Tkit_ListSetRowCount(list, maxCurrencies);
  // After an addition or deletion the end lies in another row, so the marks are cleared throughout
  // before the one at the last currency is set.
  for (int r = 1; r <= maxCurrencies; ++r) Tkit_ListMarkEndCell(list, columnRate, r, 0);
  Tkit_ListMarkEndCell(list, columnRate, work.currencyCount, 1);
  // A focus row of 0 leaves cursor and selection alone, which fill uses when the window opens.
  if (focusRow > 0) {
    Tkit_ListDeselectAll(list);
    Tkit_ListSelectRow(list, focusRow);
    Tkit_ListSetCursor(list, columnName, focusRow);
    Tkit_ListSetFocusCell(list);
  }
  Tkit_ListRedraw(list);
}

void show_accounting_currency(VgmWidget* window, const CurrencyWorkBlock& work) {
  // accountingCurrency is an index from 0, one less than the list row.
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(work.accountingCurrency)].image;
  Tkit_EditSetText(accounting(window, Accounting::NameTEd), field(c.name, sizeof c.name).c_str());
  // The units name the currency they count.
  VgmWidget* combo = accounting(window, Accounting::UnitCBox);
  // The texts are replaced in place, without the clearing and selecting that fill does when it
  // first builds the combo.
  for (int i = 0; i < Tkit_ComboCount(combo); ++i)
    Tkit_ComboSetItemText(combo, i, unit_of_results_text(work, i, 0).c_str());
}

std::string rate_text(double v) { return format_decimal(v, screenDecimals, programSeparators); }

// Browsing (the list) or editing (the input panel).
void update_buttons(VgmWidget* window, bool editing) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  if (!state) return;
  state->editing = editing;
  const CurrencyWorkBlock& work = state->work;
  const int row = selected_list_row(list_of(window));
  Vgm_Enable(Vgm_Child(window, NewBut), work.currencyCount < maxCurrencies ? 1 : 0);
  // Row 1 is never deleted, because the other rates are stated against the first currency.
  // may_delete_currency takes the index, hence row - 1.
  Vgm_Enable(Vgm_Child(window, DeleteBut), row >= 2 && may_delete_currency(work, row - 1) ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, ChangeBut), row > 0 ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, AcceptBut), editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, InputPanel), editing ? 1 : 0);
  // OK is barred during an edit, since the panel's entries reach the list of currencies only
  // through accept.
  Vgm_Enable(Vgm_Child(window, OkBut), editing ? 0 : 1);
  Vgm_Enable(Vgm_Child(window, AccountingBut), row > 0 ? 1 : 0);
  if (!editing) {
    for (int c : {Input::WhatTEd, Input::NameTEd, Input::CodeTEd, Input::RateATEd, Input::RateBTEd}) {
      Tkit_EditSetText(input(window, c), "");
    }
    // An edit given up takes its refused entries with it.
    for (int c : {Input::RateATEd, Input::RateBTEd}) accept_entry(input(window, c));
    Tkit_StaticSetText(input(window, Input::CodeAStatic), "");
    Tkit_StaticSetText(input(window, Input::CodeBStatic), "");
  }
}

std::string first_code(const CurrencyWorkBlock& work) {
  const CurrencyRecordImage& c = work.currencies[0].image;
  return field(c.code, sizeof c.code);
}

// Fills the panel with placeholder texts and rates of 1 to 1; no currency is added until accept. A
// full table ends it at once.
void begin_new(VgmWidget* window) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  if (!state || state->work.currencyCount >= maxCurrencies) return;
  update_buttons(window, true);
  CurrencyWorkBlock& work = state->work;
  Tkit_EditSetText(input(window, Input::WhatTEd), text(text_number::foreign).c_str());
  Tkit_EditSetText(input(window, Input::NameTEd), text(textNewName).c_str());
  Tkit_EditSetText(input(window, Input::CodeTEd), text(textNewCode).c_str());
  Tkit_StaticSetText(input(window, Input::CodeAStatic), text(textNewCode).c_str());
  work.editRateA = 1.0;
  work.editRateB = 1.0;
  for (int c : {Input::RateATEd, Input::RateBTEd}) {
    Tkit_EditSetText(input(window, c), rate_text(1.0).c_str());
    // Enabled explicitly because begin_change disables both fields when the first currency is
    // edited.
    Vgm_Enable(input(window, c), 1);
  }
  Tkit_StaticSetText(input(window, Input::CodeBStatic), first_code(work).c_str());
  // One past the last row marks a new currency: with three in the list this is 4. It is set before
  // the focus moves, because text_event reads it when a field loses the focus.
  work.editRow = work.currencyCount + 1;
  // The name filled in stands selected, so that what the user types
  // replaces it (the code field selects its own as Tab reaches it).
  Vgm_SetFocus(input(window, Input::NameTEd));
  Tkit_EditSelectAll(input(window, Input::NameTEd));
}

// Loads the selected currency into the panel. The row is checked against the count because the
// list also has empty rows that can be selected.
void begin_change(VgmWidget* window) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  const int row = selected_list_row(list_of(window));
  if (!state || row <= 0 || row > state->work.currencyCount) return;
  update_buttons(window, true);
  CurrencyWorkBlock& work = state->work;
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(row) - 1].image;
  Tkit_EditSetText(input(window, Input::WhatTEd), text(row == 1 ? textFirstCurrency : textOtherCurrency).c_str());
  Tkit_EditSetText(input(window, Input::NameTEd), field(c.name, sizeof c.name).c_str());
  Tkit_EditSetText(input(window, Input::CodeTEd), field(c.code, sizeof c.code).c_str());
  // The rates are loaded at full precision, while the fields below show them with four decimals.
  work.editRateA = c.rateA;
  work.editRateB = c.rateB;
  // The first currency is the measure for the others, so its rate fields and code labels stay
  // empty and disabled.
  const bool first = row == 1;
  Tkit_EditSetText(input(window, Input::RateATEd), first ? "" : rate_text(c.rateA).c_str());
  Tkit_EditSetText(input(window, Input::RateBTEd), first ? "" : rate_text(c.rateB).c_str());
  Vgm_Enable(input(window, Input::RateATEd), first ? 0 : 1);
  Vgm_Enable(input(window, Input::RateBTEd), first ? 0 : 1);
  Tkit_StaticSetText(input(window, Input::CodeAStatic), first ? "" : field(c.code, sizeof c.code).c_str());
  Tkit_StaticSetText(input(window, Input::CodeBStatic), first ? "" : first_code(work).c_str());
  work.editRow = row;
  Vgm_SetFocus(input(window, Input::NameTEd));
}

// Name and code are read from their fields at this moment. The rates are not passed along, because
// take_rate has already put them into editRateA and editRateB.
void accept(VgmWidget* window) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  // While a refused rate still stands in its field, the edit stays open and nothing is taken over.
  if (!state || !state->editing || hold_for_refused_entry(window)) return;
  CurrencyWorkBlock& work = state->work;
  accept_currency(work, Tkit_EditText(input(window, Input::NameTEd)), Tkit_EditText(input(window, Input::CodeTEd)));
  // Selects the edited row before update_buttons below judges the buttons by the selection. For a
  // new currency, editRow is the row just added.
  show_list(window, work, work.editRow);
  // The accounting panel shows a name only from this one currency: row 3 matters to it when
  // accountingCurrency is 2.
  if (work.editRow - 1 == work.accountingCurrency) show_accounting_currency(window, work);
  update_buttons(window, false);
  Vgm_SetFocus(list_of(window));
}

void remove_selected(VgmWidget* window) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  VgmWidget* list = list_of(window);
  const int row = selected_list_row(list);
  // Checks the same conditions as the Delete button, again before the user is asked.
  if (!state || row < 2 || !may_delete_currency(state->work, row - 1)) return;
  if (ask_ok_cancel(messageDeleteEntries, nullptr) != answerOk) return;
  CurrencyWorkBlock& work = state->work;
  delete_currency(work, row - 1);
  // The focus stays in its row unless that was the last one: deleting row 4 of 4 leaves a count of
  // 3, and min(4, 3) puts it on row 3.
  show_list(window, work, std::min(row, work.currencyCount));
  // Has to follow the deletion, because it reads the accounting index and the record as they stand
  // afterwards.
  show_accounting_currency(window, work);
  update_buttons(window, false);
  Vgm_SetFocus(list);
}

// Stores the row as an index, so row 1 gives 0. The call to update_buttons also gives up any edit
// still open in the panel.
void make_accounting(VgmWidget* window) {
  CurrencyState* state = recipe_state<CurrencyState>(window);
  const int row = selected_list_row(list_of(window));
  if (!state || row <= 0 || row > state->work.currencyCount) return;
  state->work.accountingCurrency = row - 1;
  show_accounting_currency(window, state->work);
  update_buttons(window, false);
  Vgm_SetFocus(list_of(window));
}

long list_event(VgmWidget* list, int event, void* data) {
  CurrencyState* state = recipe_state<CurrencyState>(list);
  VgmWidget* window = Vgm_WindowOf(list);
  const int slot = slot_of(list);
  switch (event) {
    case Ev_FocusGot:
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      // The list's contents can be copied but not typed over, so the edit menu offers copying
      // while it has the focus and nothing afterwards.
      const EditPermissions copy = event == Ev_FocusGot ? editCopyOnly : editNothing;
      set_edit_context(FieldKind::text, 0, 0.0, 0, copy, slot);
      update_edit_menu(window);
      return result;
    }
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      // Row 0 passes, as cell_text supplies the headings.
      if (!state || row < 0 || row > state->work.currencyCount) {
        paint_blank_cell(list);
        return 0;
      }
      Tkit_ListDrawCellText(list, cell_text(state->work, column, row, false).c_str());
      return 0;
    }
    case Ev_FocusCellMoved: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      // Moving to another selected cell returns to browsing, so an edit not yet accepted is
      // dropped here. The default handler has run first, and the selection read is the one it
      // leaves.
      if (Tkit_ListIsCursorSelected(list)) update_buttons(window, false);
      return result;
    }
    default: return Tkit_ListDefaultEvent(list, event, data);
  }
}

// ---- the input panel ----------------------------------------------------------------------

// A rate above 0; anything else is refused with a word and stays in the
// field for correction.
void take_rate(VgmWidget* rateField) {
  CurrencyState* state = recipe_state<CurrencyState>(rateField);
  // Outside an edit the fields are emptied by the program; without this test an empty field losing
  // the focus would be judged as a rate.
  if (!state || !state->editing) return;
  VgmWidget* window = Vgm_WindowOf(rateField);
  // The pointer decides which of the two rates is written, and the label next to the field is
  // found from it below.
  double* rate = rateField == input(window, Input::RateATEd) ? &state->work.editRateA : &state->work.editRateB;
  // Both rates stand under one label: each is named by the code beside it.
  const VgmWidget* code = input(window, rate == &state->work.editRateA ? Input::CodeAStatic : Input::CodeBStatic);
  // With the code USD beside the field, the name ends in (USD), which tells the user which of the
  // two rates was refused. The common label is looked up through the first field for both.
  const std::string name = entry_field_name(input(window, Input::RateATEd)) + " (" + Tkit_StaticText(code) + ")";
  // A refused entry ends the step here, so the field keeps the user's text and is not rewritten.
  if (!take_entry(rateField, positive_rule(), rate, name)) return;
  // Writes the accepted value back, so the field shows it in the program's usual form.
  Tkit_EditSetText(rateField, rate_text(*rate).c_str());
}

// The rate is taken both when the entry is accepted and when the focus leaves, so moving on with
// the mouse does not lose it. Entering the field sets a context for real numbers with four
// decimals; leaving it clears that again.
long rate_event(VgmWidget* rateField, int event, void*) {
  const int slot = slot_of(rateField);
  const long result = handle_edit_event(rateField, event);
  switch (event) {
    case Ev_FocusGot: set_edit_context(FieldKind::real, 0, 0.0, screenDecimals, editAll, slot); break;
    case Ev_FocusLost:
      take_rate(rateField);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      update_edit_menu(Vgm_WindowOf(rateField));
      break;
    case Ev_EditAccepted: take_rate(rateField); break;
    default: break;
  }
  return result;
}

long text_event(VgmWidget* textField, int event, void* data) {
  const int slot = slot_of(textField);
  // A press is handled entirely by the right-to-left routine and skips the ordinary edit handling.
  if (event == Ev_Press) return handle_rtl_edit_event(textField);
  VgmWidget* window = Vgm_WindowOf(textField);
  const bool code = textField == input(window, Input::CodeTEd);
  // In the code field an accepted entry goes to the default handler, whereas the name field passes
  // it to handle_edit_event.
  if (code && event == Ev_EditAccepted) return Vgm_DefaultHandler(textField, event, data);
  const long result = handle_edit_event(textField, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, slot);
  if (event == Ev_FocusLost) {
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
    CurrencyState* state = recipe_state<CurrencyState>(textField);
    // The label beside the first rate repeats the code, so it follows what was typed. Row 1 has no
    // rates, and its label must stay empty.
    if (code && state && state->work.editRow > 1) {
      Tkit_StaticSetText(input(window, Input::CodeAStatic), Tkit_EditText(textField).c_str());
    }
  }
  return result;
}

long unit_event(VgmWidget* combo, int event, void*) {
  const long result = handle_combo_event(combo, event);
  CurrencyState* state = recipe_state<CurrencyState>(combo);
  const int i = Tkit_ComboSelected(combo);
  // The range test also rejects a combo without a selection, so the exponent stays within 0 to 9.
  if (event == Ev_ComboChosen && state && i >= 0 && i < unitChoices) state->work.unitExponent = i;
  return result;
}

long button_event(VgmWidget* button, int event, void* data) {
  // The default handler sees the event first, and its answer is returned whatever the button then
  // does.
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, NewBut)) begin_new(window);
  if (button == Vgm_Child(window, ChangeBut)) begin_change(window);
  if (button == Vgm_Child(window, AcceptBut)) accept(window);
  if (button == Vgm_Child(window, DeleteBut)) remove_selected(window);
  if (button == Vgm_Child(window, AccountingBut)) make_accounting(window);
  if (button == Vgm_Child(window, NotesBut)) {
    // The notes dialog gets the same object as this window, because it finds the working copy
    // through that item.
    const WindowContext* ctx = context_of_window(window);
    open_window(WindowKind::currencyNotes, ctx ? ctx->object : nullptr, slot_of(window));
    // Handing the focus back to the list follows the call that opens the notes.
    Vgm_SetFocus(list_of(window));
  }
  return result;
}

// ---- the recipe's hooks -------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(list_of(window), list_event);
  for (int c : {Input::RateATEd, Input::RateBTEd}) Res_SetCallback(input(window, c), rate_event);
  for (int c : {Input::NameTEd, Input::CodeTEd}) {
    Res_SetCallback(input(window, c), text_event);
    make_edit_rtl(input(window, c));
  }
  Res_SetCallback(accounting(window, Accounting::UnitCBox), unit_event);
  for (int c : {NewBut, DeleteBut, ChangeBut, AcceptBut, AccountingBut, NotesBut}) {
    Res_SetCallback(Vgm_Child(window, c), button_event);
  }
}

void fill(VgmWidget* window, const WindowRequest& request) {
  CurrencyState* state = recipe_block<CurrencyState>(window);
  auto* item = request.object_as<InputItem>();
  const int slot = slot_of(window);
  if (!state) return;
  state->work = make_currency_work(slot);
  // The pointer leads to the work block and not to the CurrencyState around it, since
  // notes::work_of casts it back to CurrencyWorkBlock. Another type here would make that cast read
  // the wrong memory.
  if (item) item->workCopy = &state->work;
  VgmWidget* combo = accounting(window, Accounting::UnitCBox);
  Tkit_ComboClear(combo);
  for (int i = 0; i < unitChoices; ++i) Tkit_ComboAddItem(combo, unit_of_results_text(state->work, i, 0).c_str(), i);
  // The exponent serves directly as the position, as the entries were added in the order 0 to 9.
  Tkit_ComboSelect(combo, state->work.unitExponent);
  set_grid_header_style(combo);
  VgmWidget* list = list_of(window);
  Tkit_ListSetColumnWidth(list, columnName, nameColumnWidth);
  Tkit_ListSetColumnWidth(list, columnCode, codeColumnWidth);
  Tkit_ListSetColumnWidth(list, columnRate, rateColumnWidth);
  show_list(window, state->work, 0);
  align_grid_for_rtl(list_of(window));
  show_accounting_currency(window, state->work);
  // Starts the window in browsing state, with the input panel empty and disabled. It follows
  // show_list because it reads the selection.
  update_buttons(window, false);
}

// The comparison is left to currencies_modified, which also reports whether the change affects
// results; keepResults is the reverse of that report. Without state or context the window counts
// as unchanged.
int is_modified(VgmWidget* window, int commitAll, int* keepResults) {
  CurrencyState* state = recipe_block<CurrencyState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!state || !ctx) return 0;
  bool results = false;
  const bool any = currencies_modified(state->work, static_cast<const InputItem*>(ctx->object), commitAll, &results,
                                       slot_of(window));
  *keepResults = results ? 0 : 1;
  return any ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  CurrencyState* state = recipe_block<CurrencyState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!state || !ctx) return;
  auto* item = static_cast<InputItem*>(ctx->object);
  const int slot = slot_of(window);
  // Holds the first sibling in spite of its name. Both counts start from it, so store_currencies
  // must leave that item in place.
  const InputItem* lastBefore = item && item->parent ? item->parent->firstChild : nullptr;
  int before = 0;
  for (const InputItem* p = lastBefore; p; p = p->nextSibling) ++before;
  store_currencies(state->work, item, keepResults, slot);
  int after = 0;
  for (const InputItem* p = lastBefore; p; p = p->nextSibling) ++after;
  // Storing can change the number of items beside this one, and the whole branch is rebuilt only
  // then. If three siblings were counted before and three after, redrawing the item's own line is
  // enough.
  if (item && item->parent && after != before) refresh_outline_branch_of(item->parent, slot);
  if (item) redraw_item_line(item, slot);
}

// The list is only read: every mode copies its selected cells.
std::string currency_selection_text(VgmWidget* window) {
  CurrencyState* state = recipe_block<CurrencyState>(window);
  VgmWidget* list = list_of(window);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  // Without a selected range the text is empty.
  if (!state || !Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1)) return {};
  std::string out;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // Tabs stand between cells and a line end after each row, the last included, so two rows of
      // three columns give four tabs and two line ends.
      if (c > c0) out += '\t';
      // The last argument asks for the clipboard form of the rates; a heading row within the range
      // is copied as well.
      out += cell_text(state->work, c, r, true);
    }
    out += "\r\n";
  }
  return out;
}

// The third value names the panel a child sits in; entries without one are children of the window
// itself.
constexpr ChildText texts[] = {
    {InputPanel, 481},
    {Input::WhatTEd, 501, InputPanel},
    {Input::NameTEd, 483, InputPanel},
    {Input::CodeTEd, 502, InputPanel},
    {Input::RateATEd, 503, InputPanel},
    {NewBut, 72},
    {DeleteBut, 68},
    {ChangeBut, 73},
    {AcceptBut, 74},
    {AccountingPanel, 504},
    {Accounting::NameTEd, 483, AccountingPanel},
    {Accounting::UnitStatic, 505, AccountingPanel},
    {AccountingBut, 516},
    {NotesBut, 517},
};

// The four hooks go in by position, so their order must stay: modified, store, callbacks, fill.
const WindowRecipe recipe = editing_recipe<CurrencyState>(
    {.module = "win_curr", .kind = WindowKind::currencies, .title = 500, .texts = texts, .focus = {CurrencyLBox}},
    {is_modified, store, set_callbacks, fill});

// ---- Win2: the notes ----------------------------------------------------------------------

namespace notes {

namespace win2 = layout::win_curr::Win2;
using win2::NoteATEd;
using win2::NoteBTEd;

// Reaches the block owned by the open currency window, through the pointer its fill left in the
// item. Without a context, an item or a working copy the answer is null, and fill and store then
// do nothing.
CurrencyWorkBlock* work_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  auto* item = ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
  return item ? static_cast<CurrencyWorkBlock*>(item->workCopy) : nullptr;
}

long note_event(VgmWidget* noteField, int event, void*) {
  const int slot = slot_of(noteField);
  if (event == Ev_Press) return handle_rtl_edit_event(noteField);
  const long result = handle_edit_event(noteField, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, slot);
  if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  return result;
}

void set_callbacks(VgmWidget* window) {
  for (int c : {NoteATEd, NoteBTEd}) {
    Res_SetCallback(Vgm_Child(window, c), note_event);
    make_edit_rtl(Vgm_Child(window, c));
  }
}

void fill(VgmWidget* window, const WindowRequest&) {
  const CurrencyWorkBlock* work = work_of(window);
  if (!work) return;
  Tkit_EditSetText(Vgm_Child(window, NoteATEd), work->currencyNoteA.c_str());
  Tkit_EditSetText(Vgm_Child(window, NoteBTEd), work->currencyNoteB.c_str());
}

// Writes into the currency window's working copy only, so the notes share the fate of the other
// changes there.
void store(VgmWidget* window, int) {
  CurrencyWorkBlock* work = work_of(window);
  if (!work) return;
  // Cuts the text to the width of a note; a shorter one stays whole, and an empty one is allowed
  // because substr starts at 0.
  work->currencyNoteA = Tkit_EditText(Vgm_Child(window, NoteATEd)).substr(0, currencyNoteWidth);
  work->currencyNoteB = Tkit_EditText(Vgm_Child(window, NoteBTEd)).substr(0, currencyNoteWidth);
}

constexpr ChildText texts[] = {{NoteATEd, 483}, {NoteBTEd, 503}};

// Written without editing_recipe and without a state block of its own, since the texts live in the
// currency window's block.
const WindowRecipe recipe = {
    .module = "win_curr",
    .window = "Win2",
    .kind = WindowKind::currencyNotes,
    .modal = true,
    .title = 526,
    .texts = texts,
    .focus = {NoteATEd},
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

}  // namespace notes

}  // namespace

// Measuring and copying use the same text function, so the length announced and the text delivered
// come from one source.
extern const WindowModule currencyWindow = {.recipe = &recipe,
                                            .measureSelection = measure_selection_text<currency_selection_text>,
                                            .copySelection = copy_selection_text<currency_selection_text>,
                                            .printForm = make_win_curr_print_page};
extern const WindowModule currencyNotesDialog = {.recipe = &notes::recipe};
