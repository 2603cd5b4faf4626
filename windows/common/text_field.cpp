// A text field of an input window.
#include "windows/common/text_field.h"

#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int fieldText = 0;
constexpr int allowed = 1;
constexpr int forbidden = 0;

}  // namespace

long text_field_event(VgmWidget* field, int event, void*) {
  if (event == Ev_Press) return handle_rtl_edit_event(field);
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot || event == Ev_FocusLost) {
    const int on = event == Ev_FocusGot ? allowed : forbidden;
    set_edit_context(fieldText, 0, 0.0, 0, on, on, on, on, slot_of(field));
    update_edit_menu(Vgm_WindowOf(field));
  }
  return result;
}
