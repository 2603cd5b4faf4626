// A text field of an input window.
#include "windows/common/text_field.h"

#include "framework/field_kinds.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

long text_field_event(VgmWidget* field, int event, void*) {
  // A press returns the right-to-left handler's result at once and skips the edit handling and the
  // menu step below.
  if (event == Ev_Press) return handle_rtl_edit_event(field);
  const long result = handle_edit_event(field, event);
  offer_text_while_focused(field, event);
  return result;
}

void offer_text_while_focused(VgmWidget* field, int event) {
  if (event != Ev_FocusGot && event != Ev_FocusLost) return;
  const EditPermissions on = event == Ev_FocusGot ? editAll : editNothing;
  // The new permissions go into the context before the menu update, so that the update finds them
  // in place.
  set_edit_context(FieldKind::text, 0, 0.0, 0, on, slot_of(field));
  update_edit_menu(Vgm_WindowOf(field));
}
