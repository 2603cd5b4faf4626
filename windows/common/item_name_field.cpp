// The name field of an input window.
#include "windows/common/item_name_field.h"

#include "framework/field_kinds.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/text_field.h"

namespace {


// A null item counts as not named by the user, so the functions that ask here first need no null
// check of their own.
bool named_by_user(const InputItem* item) { return item && item->listKind == userNamedItem; }

}  // namespace

std::string stored_item_name(const InputItem* item, int slot) {
  // Reads the item unchecked, so callers must pass one. The name is looked up in the interface
  // language.
  const char* name = item_name(item->nameNumber, item->listKind, interfaceTexts, slot);
  return name ? name : "";
}

void fill_item_name_field(VgmWidget* field, const InputItem* item, int slot) {
  Tkit_EditSetText(field, stored_item_name(item, slot).c_str());
  // Adds read-only to the options already set. The flag is never cleared here, so a user-named
  // item's field keeps whatever options it had.
  if (!named_by_user(item)) Tkit_EditSetOptions(field, Tkit_EditOptions(field) | TkitEdit_ReadOnly);
}

long item_name_field_event(VgmWidget* field, int event, void*) {
  const auto* item = static_cast<const InputItem*>(object_of_context(context_of_widget(field)));
  switch (event) {
    // For a name the user did not give, the press ends here and never reaches the edit handler.
    case Ev_Press: return named_by_user(item) ? handle_rtl_edit_event(field) : 0;
    case Ev_FocusGot:
    case Ev_FocusLost: {
      // The edit handler sees the focus change before the menu offer is updated, and its result is
      // the one returned.
      const long result = handle_edit_event(field, event);
      offer_text_while_focused(field, event);
      return result;
    }
    case Ev_EditAccepted: return 0;
    default: return handle_edit_event(field, event);
  }
}

bool item_name_changed(VgmWidget* field, const InputItem* item, int slot) {
  // The test comes first, so a null item never reaches stored_item_name, which would dereference
  // it.
  return named_by_user(item) && Tkit_EditText(field) != stored_item_name(item, slot);
}

void store_item_name_field(VgmWidget* field, InputItem* item, int slot) {
  if (!named_by_user(item)) return;
  const std::string name = Tkit_EditText(field);
  // The number that comes back replaces the item's own, so the item refers to the name as it was
  // stored.
  item->nameNumber = store_item_name(item->nameNumber, name.c_str(), slot);
}
