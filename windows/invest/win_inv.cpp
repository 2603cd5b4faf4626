// The investment window ("Win1" of "win_inv"): one investment item's
// currency, escalation, cost centre or allocation key, depreciation terms
// and, per planning period, quantity, unit price and amount, with a mark
// that opens the period's disposal details. The window edits a working
// copy of the item's block; quantity, price and amount move together by
// which of their columns a typed, cut or pasted value covers
// (investment_rules.h).
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/child_texts.h"
#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_inv.h"
#include "model/data_blocks/depreciation_terms.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/message_boxes.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/number_field.h"
#include "windows/invest/counterpart_guard.h"
#include "windows/invest/depreciation_lists.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_cells.h"
#include "windows/invest/investment_rules.h"
#include "windows/invest/investment_texts.h"

namespace {

using namespace layout::win_inv::Win1;
using Currency = CurrencyPanelChildren;
using Depreciation = DepreciationPanelChildren;



// The depreciation widgets are children of the panel, not of the window, so their numbers have a
// meaning only within DepreciationPanel and need this two-step lookup.
VgmWidget* depreciation_child(VgmWidget* window, int child) {
  return Vgm_Child(Vgm_Child(window, DepreciationPanel), child);
}

// The depreciation's fields show again together whenever one is taken; a
// refused entry stays in its field for correction (a life refused as the
// message box took the focus from the next field went back to the old one).
void show_value(VgmWidget* field, double v) {
  if (!entry_refused(field)) show_field_number(field, v, 2);
}

// ---- depreciation ---------------------------------------------------------------------------

void show_depreciation(VgmWidget* window) {
  // Writes the working copy back to the three fields. It runs after each accepted value and each
  // change of method, because one choice can alter what the other fields show.
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const DepreciationParams& p = s->work.image.depreciation;
  VgmWidget* rate = depreciation_child(window, Depreciation::RateTEd);
  // This method works without a rate, so the field is emptied and disabled together with its
  // caption. The rate in the working copy is left alone here, and with another method it is shown
  // again.
  const bool noRate = p.method == methodYearsDigits;
  if (noRate) {
    Tkit_EditSetText(rate, "");
  } else {
    show_value(rate, p.rate);
  }
  Vgm_Enable(rate, noRate ? 0 : 1);
  Vgm_Enable(depreciation_child(window, Depreciation::RateStatic), noRate ? 0 : 1);
  show_value(depreciation_child(window, Depreciation::LifeTEd), p.life);
  show_value(depreciation_child(window, Depreciation::SalvageTEd), p.salvage);
}

// With keep false the entry matching the stored start is selected. With keep true the user's
// present choice stays, which matters because that choice is not yet in the working copy:
// read_depreciation_start fetches it later.
void fill_depreciation_start_list(VgmWidget* window, bool keep) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  VgmWidget* combo = depreciation_child(window, Depreciation::StartCBox);
  // The selection has to be read before the list is filled again. No selection (-1) counts as the
  // first entry.
  const int kept = keep ? std::max(Tkit_ComboSelected(combo), 0) : 0;
  const int chosen = list_depreciation_starts(combo, s->slot, s->work.image.depreciation.start);
  if (Tkit_ComboCount(combo) > 0) Tkit_ComboSelect(combo, keep ? kept : chosen);
  set_grid_header_style(combo);
}

// The fields of the depreciation: typed values go into the working copy
// at once; the rate and life follow each other. An entry a field does not
// take stays in it, refused with a word.
void take_depreciation_field(VgmWidget* window, VgmWidget* field) {
  // The field is recognised by comparing widgets, and each has its own rule. A refused entry
  // returns before anything is written or redrawn, so the working copy keeps its last accepted
  // value while the typed text stays visible.
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  DepreciationParams& p = s->work.image.depreciation;
  double x = 0.0;
  if (field == depreciation_child(window, Depreciation::SalvageTEd)) {
    if (!take_entry(field, percentage_rule(), &x)) return;
    p.salvage = x;
  } else if (field == depreciation_child(window, Depreciation::RateTEd)) {
    if (!take_entry(field, percentage_rule(0.0, std::nullopt), &x)) return;
    enter_depreciation_rate(p, x);
  } else if (field == depreciation_child(window, Depreciation::LifeTEd)) {
    if (!take_entry(field, life_rule(), &x)) return;
    enter_depreciation_life(p, x);
  }
  // All three fields are shown again, not just the one typed in, since a new rate can change the
  // life and a new life the rate.
  show_depreciation(window);
}

// The common edit handling runs first and its result is returned in each case. Taking the focus
// sets up the edit menu for a number with two decimals; both leaving the field and accepting the
// entry take the value.
long depreciation_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, s->slot);
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    case Ev_EditAccepted:
      take_depreciation_field(window, field);
      // An accepted entry leaves the focus in the field, so its edit context stays valid. Only
      // losing the focus switches the edit menu back to nothing.
      if (event == Ev_FocusLost) {
        set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
        update_edit_menu(window);
      }
      break;
    default: break;
  }
  return result;
}

long method_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  VgmWidget* window = Vgm_WindowOf(combo);
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  // A selection below 0 means that no method is chosen, and the working copy is then left as it
  // is. Otherwise the fields are shown again, since the method decides whether a rate can be
  // entered.
  if (event == Ev_ComboChosen && s && Tkit_ComboSelected(combo) >= 0) {
    choose_depreciation_method(s->work.image.depreciation, Tkit_ComboSelected(combo));
    show_depreciation(window);
  }
  return result;
}

// Choosing a start changes nothing in the working copy here; read_depreciation_start picks the
// selection up when the window is compared or stored.
long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// ---- the grid -------------------------------------------------------------------------------

long grid_event(VgmWidget* grid, int event, void* data) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(grid);
  // The grid can receive events while the window has no state yet; these get the toolkit's default
  // handling.
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  // Cells are drawn entirely from the window's state, so this event ends here and does not reach
  // the input bar.
  if (event == Ev_DrawCell) {
    draw_investment_cell(*s, drawn_cell(grid, data), /*depreciationLine=*/true);
    return 0;
  }
  if (event != Ev_CellClick) return handle_input_grid_event(s->bar, event, data);
  // The input bar handles the click first, and its result is what the function returns whether or
  // not the disposal dialog opens. The entry is looked up only after that.
  const long result = handle_input_grid_event(s->bar, event, data);
  const auto* click = static_cast<const VgmCellClick*>(data);
  // Only the disposal column of a real period row opens the details: row 0 holds the headings, and
  // rows beyond s->rows have no entry.
  if (!click || click->column != columnDisposal || click->row < 1 || click->row > s->rows) return result;
  InvestmentEntry* e = entry_of_row(*s, click->row);
  // A period without an amount has no investment to dispose of, so the click opens nothing.
  if (!e || e->amount == 0.0) return result;
  WindowRequest request;
  request.kind = WindowKind::investmentEntry;
  // The dialog gets a pointer into this window's working copy and writes there directly. The
  // entries must therefore stay where they are until it closes, and its changes reach the item
  // only when this window is stored.
  request.object = e;
  request.slot = s->slot;
  request.from = Vgm_WindowOf(grid);
  request.fromKind = WindowKind::investment;
  // Turns the grid row into the index of the entry. Row 3 gives index 2 when leadingRow is 1, and
  // index 3 when it is 0.
  request.values[0] = click->row - s->leadingRow;
  request.values[1] = s->leadingRow;
  open_window(request);
  // The dialog may have changed whether a disposal is set, so the cell with the mark is drawn
  // again.
  redraw_cell(grid, columnDisposal, click->row);
  return result;
}

// ---- the recipe's hooks ---------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  set_cost_line_callbacks(window);
  Res_SetCallback(Vgm_Child(window, GridLBox), grid_event);
  Res_SetCallback(depreciation_child(window, Depreciation::MethodCBox), method_event);
  Res_SetCallback(depreciation_child(window, Depreciation::StartCBox), combo_event);
  for (int f : {Depreciation::RateTEd, Depreciation::LifeTEd, Depreciation::SalvageTEd}) {
    Res_SetCallback(depreciation_child(window, f), depreciation_field_event);
  }
}

// The order matters: the item and slot come first, then the working copy is started, and only then
// are the head, the lists and the grid filled, because they read from that copy.
void fill(VgmWidget* window, const WindowRequest& request) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of(window);
  start_investment_work(*s, item);
  // The item now points into the window's own state without owning it; free_work_copy has to clear
  // this pointer when the window goes.
  item->workCopy = &s->work;
  fill_cost_line_head(window, *s);

  VgmWidget* method = depreciation_child(window, Depreciation::MethodCBox);
  list_depreciation_methods(method, s->work.image.depreciation.method);
  set_grid_header_style(method);
  fill_depreciation_start_list(window, false);
  show_depreciation(window);

  // The buttons of the input line start hidden and are then given to the grid's input bar with the
  // line itself.
  for (int b : {OkIBut, CancelIBut}) Vgm_SetVisible(Vgm_Child(window, b), 0);
  attach_investment_grid(*s, window, {GridLBox, Inputline, OkIBut, CancelIBut, PocketIBut});
  Vgm_SetFocus(s->bar.grid);
}

// One button serves two purposes. It is labelled for cost centres by default and for allocation
// keys only when these are enabled and cost centres are not.
void set_texts(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (!s) return;
  const ProjectData& data = slots[s->slot].data;
  VgmWidget* alloc = Vgm_Child(window, AllocBut);
  set_widget_text(alloc, text_number::costCentreButton, 0);
  if (!data.image.costCentresEnabled && data.image.allocationKeysEnabled == 1) {
    set_widget_text(alloc, text_number::allocationKeyButton, 0);
  }
  // The button is of use with cost centres, or with allocation keys and more than one product.
  // With cost centres off and keys on, a project with a single product has nothing to divide, so
  // the button is disabled.
  if (!data.image.costCentresEnabled && (data.image.allocationKeysEnabled != 1 || data.productCount() == 1)) {
    Vgm_Enable(alloc, 0);
  }
  set_investment_grid_headings(*s);
}

// The start of the depreciation goes into the working copy only when it
// is compared or stored, as the currency and its column do.
void read_depreciation_start(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const int start = Tkit_ComboSelected(depreciation_child(window, Depreciation::StartCBox));
  const ProjectData& data = slots[s->slot].data;
  // The list begins with the first period after construction. With two construction periods the
  // first entry (0) means period 3 and the second (1) period 4; no selection counts as the first.
  const int period = data.constructionPeriods() + 1 + std::max(start, 0);
  // A project without a period after construction gives a number beyond the last period; the
  // stored start is then kept and the array is not read past its end.
  if (period <= data.periodCount()) s->work.image.depreciation.start = data.periods[period].start;
}

// Fits the comparison to the common cost line check. The cast holds because is_modified passes
// this function only for windows whose state is an InvestmentWindowState.
bool data_changed(const CostLineState& s) {
  return investment_work_differs(static_cast<const InvestmentWindowState&>(s));
}

// The start must be read first: a change made only in that list is not in the working copy yet and
// would otherwise go unnoticed.
int is_modified(VgmWidget* window, int, int* keepResults) {
  if (recipe_state<InvestmentWindowState>(window)) read_depreciation_start(window);
  return cost_line_modified(window, keepResults, data_changed);
}

// The steps depend on each other: the widgets' pending choices must be in the working copy before
// commit_investment_work writes it to the item, and the closing step follows the commit.
void store(VgmWidget* window, int keepResults) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (!s || !s->item) return;
  begin_cost_line_store(window, *s);
  read_depreciation_start(window);
  // The rules do not delete items themselves; they call back with the counterpart to be removed,
  // and the window deletes it in its own slot.
  commit_investment_work(*s, [s](InputItem* counterpart) { delete_economic_items(counterpart, 1, 0, s->slot); });
  finish_cost_line_store(*s, keepResults);
}

// Clears the link set in fill, so that the item is not left pointing into a state that is about to
// be freed.
void free_work_copy(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (s && s->item) s->item->workCopy = nullptr;
}

// A refresh can follow a change of the project's periods or of the date texts, so the list is
// built anew with the same place selected. The false leaves the event to the usual handling as
// well.
bool own_event(VgmWidget* window, int event, void*, long*) {
  if (event == Ev_Refresh && recipe_state<InvestmentWindowState>(window)) fill_depreciation_start_list(window, true);
  return false;
}

// The window's own text and those of the two panels are joined at compile time into one table,
// which the recipe refers to.
constexpr auto texts = join_child_texts(
    std::array<ChildText, 1>{{{NameTEd, 146}}},
    investment_panel_texts<Currency, Depreciation>(CurrencyPanel, DepreciationPanel));

const WindowRecipe recipe = editing_recipe<InvestmentWindowState>({.module = "win_inv",
                                                                   .kind = WindowKind::investment,
                                                                   .title = 580,
                                                                   .texts = texts,
                                                                   .freeWorkCopy = free_work_copy,
                                                                   .setTexts = set_texts,
                                                                   .ownEvent = own_event,
                                                                   .refuses = refuse_while_input_counterpart_open},
                                                                  {is_modified, store, set_callbacks, fill});

// Like copy and paste below, this does nothing for a window without state; the selection then
// measures 0.
long measure(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  return s ? measure_investment_selection(*s) : 0;
}
void copy(VgmWidget* window, char* buffer, int mode) {
  if (InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window))
    copy_investment_selection(*s, buffer, mode);
}
void paste(VgmWidget* window, const char* text) {
  if (InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window)) paste_investment_selection(*s, text);
}

}  // namespace

// A const at namespace scope is private to its source file by default, so extern is needed for
// other files to link to it.
extern const WindowModule investmentWindow = grid_window_module(recipe, measure, copy, paste, make_win_inv_print_page);
