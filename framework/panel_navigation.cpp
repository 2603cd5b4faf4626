/*
 * Turns a text field's navigation key into a focus move by child index within the field's own
 * window.
 */
#include "framework/panel_navigation.h"

#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"

bool move_panel_focus(VgmWidget* field, int event, int nextChild, int previousChild) {
  if (event != Ev_PanelNavigation) return false;
  const int kind = Vgm_KeyKind();
  // -1 means no move; a negative index from the caller likewise leaves the key unconsumed.
  const int target = kind == KeyKind_NextCell ? nextChild : kind == KeyKind_PrevCell ? previousChild : -1;
  VgmWidget* child = target >= 0 ? Vgm_Child(Vgm_WindowOf(field), target) : nullptr;
  if (!child) return false;
  Vgm_SetFocus(child);
  return true;
}
