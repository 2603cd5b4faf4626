/*
 * Runs the item head common to two windows on a working copy of the item's data. Filling shows the
 * name and header; the escalation then goes into the copy as it is typed, while currency and
 * column are read from their widgets when the window is checked for changes or stored. The name
 * stays in its field until the store. Handlers reach the shared CostLineState through the window,
 * and the window supplies the comparison of its own data.
 */
#include "windows/invest/cost_line_window.h"

#include <cstdint>

#include "framework/entry_refusal.h"
#include "framework/field_kinds.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/number_field.h"
#include "windows/setup/allocation_windows.h"

namespace {

VgmWidget* named(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }

// The context is set first, because the menu is updated to match it.
void offer_edits(VgmWidget* window, FieldKind fieldKind, int decimals, EditPermissions on, int slot) {
  set_edit_context(fieldKind, 0, 0.0, decimals, on, slot);
  update_edit_menu(window);
}

void show_escalation(VgmWidget* field, double rate) { show_field_number(field, rate, escalationDecimals); }

long name_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostLineState* s = recipe_state<CostLineState>(window);
  // Accepting does nothing to a name: it is read from the field only by cost_line_name_changed and
  // begin_cost_line_store.
  if (event == Ev_EditAccepted) return 0;
  const long result = handle_edit_event(field, event);
  if (s && (event == Ev_FocusGot || event == Ev_FocusLost)) {
    offer_edits(window, FieldKind::text, 0, event == Ev_FocusGot ? editAll : editNothing, s->slot);
  }
  return result;
}

// A typed escalation goes into the working copy at once; an entry the
// field does not take stays in it, refused with a word.
long escalation_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostLineState* s = recipe_state<CostLineState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  if (event == Ev_FocusGot) {
    offer_edits(window, FieldKind::real, escalationDecimals, editAll, s->slot);
  } else if (event == Ev_FocusLost || event == Ev_EditAccepted) {
    double v = 0.0;
    if (take_entry(field, number_rule(), &v)) {
      ItemDataHeader& header = *s->work_data().header();
      header.escalationRate = v;
      // Shown again from the header, so the field takes on the standard number of decimals
      // whatever way the number was typed.
      show_escalation(field, header.escalationRate);
    }
    if (event == Ev_FocusLost) offer_edits(window, FieldKind::text, 0, editNothing, s->slot);
  }
  return result;
}

long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// With cost centres the item picks its centre; else, with allocation keys,
// its key over the project's products.
void choose_allocation(VgmWidget* window, CostLineState& s) {
  const ProjectData& data = slots[s.slot].data;
  WindowRequest request;
  request.object = s.item;
  request.slot = s.slot;
  request.from = window;
  request.fromKind = context_of_window(window)->kind;
  if (data.image.costCentresEnabled) {
    // The request holds only a pointer to this local, so it is valid just for the length of the
    // open_window call; the choice is read from it straight afterwards.
    AllocationRequest allocation{&s.work_data(), s.centre_product(), nullptr};
    request.kind = WindowKind::costCentrePicker;
    request.first = &allocation;
    // The item keeps its old centre unless the picker returns 1 and a centre was really chosen.
    if (open_window(request) == 1 && allocation.chosenCentre) s.work_data().costCentreItem = allocation.chosenCentre;
    return;
  }
  std::int16_t flags[maxProducts] = {};
  // Marks each product of the project, bounded by the array as well: with 3 products flags[0] to
  // flags[2] become 1 and the rest stay 0.
  for (int i = 0; i < maxProducts && i < data.productCount(); ++i) flags[i] = 1;
  AllocationRequest allocation{&s.work_data(), -1, flags};
  request.kind = WindowKind::allocationKeys;
  request.first = &allocation;
  open_window(request);
}

// A press is handled here completely and does not reach the default handler; other events, or a
// button without state, do.
long allocation_event(VgmWidget* button, int event, void* data) {
  CostLineState* s = recipe_state<CostLineState>(button);
  if (event != Ev_ButtonPressed || !s) return Vgm_DefaultHandler(button, event, data);
  choose_allocation(Vgm_WindowOf(button), *s);
  return 0;
}

void set_callback(VgmWidget* window, const char* name, VgmCallback callback) {
  // A child the window lacks is passed over, which lets windows with different children share one
  // list of names.
  if (VgmWidget* child = named(window, name)) Res_SetCallback(child, callback);
}

}  // namespace

void set_cost_line_callbacks(VgmWidget* window) {
  set_callback(window, "NameTEd", name_event);
  set_callback(window, "CurrencyCBox", combo_event);
  set_callback(window, "EscalationTEd", escalation_event);
  set_callback(window, "LocalRBut", currency_column_radio_event);
  set_callback(window, "ForeignRBut", currency_column_radio_event);
  set_callback(window, "AllocBut", allocation_event);
  // The template arguments tell the shared grid handlers where the state keeps its InputGrid.
  set_callback(window, "Inputline", input_line_event<CostLineState, &CostLineState::bar>);
  for (const char* b : {"OkIBut", "CancelIBut", "PocketIBut"}) {
    set_callback(window, b, input_mini_button_event<CostLineState, &CostLineState::bar>);
  }
}

void fill_cost_line_head(VgmWidget* window, CostLineState& s) {
  InputItem* item = s.item;
  VgmWidget* name = named(window, "NameTEd");
  Tkit_EditSetText(name, item_name(item->nameNumber, item->listKind, 0, s.slot));
  // Only a user-named item has a name of its own to change; the same test guards the comparison
  // and the store of the name.
  if (item->listKind != userNamedItem) {
    Tkit_EditSetOptions(name, TkitEdit_ReadOnlyLine);
  } else {
    make_edit_rtl(name);
  }
  const ItemDataHeader& header = *s.work_data().header();
  list_project_currencies(named(window, "CurrencyCBox"), s.slot, header.currency);
  show_escalation(named(window, "EscalationTEd"), header.escalationRate);
  show_currency_column(named(window, "CurrencyPanel"), header.currencyColumn == 1);
}

// Reads back what fill_cost_line_head showed, except the escalation, which escalation_event has
// already put into the header.
void read_cost_line_head(VgmWidget* window, CostLineState& s) {
  ItemDataHeader& h = *s.work_data().header();
  h.currencyColumn = static_cast<std::int16_t>(chosen_currency_column(named(window, "CurrencyPanel")));
  read_currency_choice(named(window, "CurrencyCBox"), &h.currency);
}

bool cost_line_name_changed(VgmWidget* window, const CostLineState& s) {
  if (s.item->listKind != userNamedItem) return false;
  return Tkit_EditText(named(window, "NameTEd")) != item_name(s.item->nameNumber, s.item->listKind, 0, s.slot);
}

int cost_line_modified(VgmWidget* window, int* keepResults, bool (*dataChanged)(const CostLineState&)) {
  *keepResults = 1;
  CostLineState* s = recipe_state<CostLineState>(window);
  if (!s || !s->item) return 0;
  // Must precede dataChanged: currency and column reach the working copy only here, and a change
  // in them would otherwise go unnoticed. The check therefore writes to the working copy.
  read_cost_line_head(window, *s);
  const bool changed = dataChanged(*s);
  *keepResults = changed ? 0 : 1;
  // A changed name alone makes the window modified but leaves *keepResults at 1, since the
  // comparison of the data does not include it.
  return changed || cost_line_name_changed(window, *s) ? 1 : 0;
}

void begin_cost_line_store(VgmWidget* window, CostLineState& s) {
  InputItem* item = s.item;
  if (item->listKind == userNamedItem) {
    // The number returned replaces the item's own, so the item refers to the text as stored.
    item->nameNumber = store_item_name(item->nameNumber, Tkit_EditText(named(window, "NameTEd")).c_str(), s.slot);
  }
  read_cost_line_head(window, s);
}

// Call after the window has stored its data; the item's line is redrawn last, when its name is
// settled.
void finish_cost_line_store(const CostLineState& s, int keepResults) {
  finish_item_store(s.slot, keepResults);
  redraw_item_line(s.item, s.slot);
}
