/*
 * Answers presses of a view's calculator and close buttons, and passes other events to the
 * toolkit's default handler.
 */
#include "windows/common/view_buttons.h"

#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

long open_view_calculator(VgmWidget* button, int event, void* data, int closeButton) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  // The slot is taken from the button's own window, so the calculator opens for the same slot as
  // the view.
  open_window(WindowKind::calculator, nullptr, slot_of(window));
  Vgm_SetFocus(Vgm_Child(window, closeButton));
  return 0;
}

long close_view_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  end_recipe_dialog(Vgm_WindowOf(button), dialogCancelled, closeCancel);
  return 0;
}
