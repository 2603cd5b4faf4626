/*
 * Carries a modal window from loading to closing: load it with its context, run it, end the run
 * with a reason, then close it.
 */
#include "results/modal_window.h"

#include <cstdint>

#include "framework/close_protocol.h"
#include "framework/window_context.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

VgmWidget* load_modal_window(const char* module, const char* name, int kind, void* object, int slot) {
  remember_active_child();
  VgmWidget* window = Vgm_LoadWindow(module, name);
  // The context is made only for a window that did load; otherwise null is returned.
  if (window) make_window_context(object, kind, window, slot);
  return window;
}

void end_modal_with(VgmWidget* window, int reason) {
  // Set before the run ends, so code reached from Vgm_EndModal already finds the reason.
  closeReason = static_cast<std::int16_t>(reason);
  Vgm_EndModal(window, reason);
}

long modal_window_event(VgmWidget* window, int event, void* data, bool dispatch) {
  if (event != Ev_MenuCommand) return handle_common_window_event(window, event, data);
  if (!dispatch) return Vgm_DefaultHandler(window, event, data);
  if (window_framework_hooks().runMenuCommand) window_framework_hooks().runMenuCommand(window);
  return 0;
}

void close_modal_window(VgmWidget* window) {
  free_window_context(window);
  // The window may already be gone by now.
  if (Vgm_WindowExists(window)) Vgm_CloseWindow(window);
  closeReason = closeIdle;
}
