// The parts the two sales programme windows share (sales_window_parts.h).
#include "windows/invest/sales_window_parts.h"

#include <algorithm>
#include <cstdio>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "model/dates/date_text.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"

namespace {

// The edit context's field kinds (0 text, 1 integer, 2 real) and its
// clipboard operations. A cleared context is a text field that allows
// nothing.

InputItem* item_of(VgmWidget* widget) {
  // A callback gets only its widget, so the item is found through the context of the window around
  // it; null when the window has none.
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

void clear_edit_context(VgmWidget* field) { set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(field)); }

}  // namespace

std::string production_period_heading(int row, int slot) {
  const ProjectData& data = slots[slot].data;
  const std::size_t period = static_cast<std::size_t>(data.constructionPeriods() + row);
  // A sum below 0 turns into a huge unsigned number and fails this test as well, so rows outside
  // the period list get an empty heading.
  if (period >= data.periods.size()) return {};
  std::string text;
  format_month_year(data.periods[period].start, text);
  return text;
}

// ---- the currency panel ------------------------------------------------------------------------

void show_currency_panel(const SalesCurrencyPanel& panel, const ItemDataHeader& header, int slot) {
  list_project_currencies(panel.combo, slot, header.currency);
  // Currency column 1 is the foreign one; other values show as local.
  show_currency_column(panel.panel, header.currencyColumn == 1);
}

// Overwrites the header's market and currency with what the panel shows, so a caller that needs
// the old values must compare against another copy.
void read_currency_panel(const SalesCurrencyPanel& panel, ItemDataHeader& header) {
  header.currencyColumn = static_cast<std::int16_t>(chosen_currency_column(panel.panel));
  read_currency_choice(panel.combo, &header.currency);
}

// ---- the item's name ---------------------------------------------------------------------------

void show_item_name_field(VgmWidget* field, const InputItem& item, int slot) {
  Tkit_EditSetText(field, item_name(item.nameNumber, item.listKind, 0, slot));
  // Only a user-named item has a name that can be typed over; the change test and the store below
  // leave out the other items by the same condition.
  if (item.listKind != userNamedItem)
    Tkit_EditSetOptions(field, TkitEdit_ReadOnly);
  else make_edit_rtl(field);
}

bool item_name_changed(VgmWidget* field, const InputItem& item, int slot) {
  if (item.listKind != userNamedItem) return false;
  // Compares with the same lookup that filled the field, so a name left as it was shown does not
  // count as changed.
  return Tkit_EditText(field) != std::string(item_name(item.nameNumber, item.listKind, 0, slot));
}

void store_item_name_field(VgmWidget* field, const InputItem& item, int slot) {
  if (item.listKind == userNamedItem) store_item_name(item.nameNumber, Tkit_EditText(field).c_str(), slot);
}

// ---- the callbacks -----------------------------------------------------------------------------

// The field's kind goes into the edit context after the default handling
// and the Edit menu follows it at once.
long sales_name_event(VgmWidget* field, int event, void*) {
  // A press in an editable name goes to the right-to-left handling alone and skips the default
  // handling below; in a read-only name it takes the default way.
  if (event == Ev_Press) {
    const InputItem* item = item_of(field);
    if (item && item->listKind == userNamedItem) return handle_rtl_edit_event(field);
  }
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, slot_of(field));
  if (event == Ev_FocusLost) clear_edit_context(field);
  if (event == Ev_FocusGot || event == Ev_FocusLost) update_edit_menu(Vgm_WindowOf(field));
  return result;
}

long handle_escalation_event(VgmWidget* field, int event, ItemDataHeader* header, int decimals,
                             const std::function<void()>& show) {
  // The entry is taken before the default handling, both on acceptance and when the focus leaves.
  // Only an accepted number reaches the header, and show then writes it back in its display
  // format. Without a header this step is skipped, but the field still gets its default handling
  // and its edit context.
  if (header && (event == Ev_EditAccepted || event == Ev_FocusLost)) {
    // A rate that is no number stays in the field, refused with a word.
    double v = 0.0;
    if (take_entry(field, number_rule(), &v)) {
      header->escalationRate = v;
      show();
    }
  }
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::real, 0, 0.0, decimals, editAll, slot_of(field));
  if (event == Ev_FocusLost) clear_edit_context(field);
  // The menu is updated after the context is set or cleared, because it has to reflect the new
  // state.
  if (event == Ev_FocusGot || event == Ev_FocusLost) update_edit_menu(Vgm_WindowOf(field));
  return result;
}
