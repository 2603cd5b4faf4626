// Functions that only hand on the window's block or slot under a name of
// their own.
OwnState* own_state(const VgmWidget* widget) {
  return widget ? recipe_block<OwnState>(Vgm_WindowOf(const_cast<VgmWidget*>(widget))) : nullptr;
}
int own_slot(const VgmWidget* widget) { return slot_of(Vgm_WindowOf(const_cast<VgmWidget*>(widget))); }

// Functions that do more than that.
OwnWork* own_work(const VgmWidget* widget) {
  OwnState* state = recipe_state<OwnState>(widget);
  return state ? &state->work : nullptr;
}
int slot_when_shown(VgmWidget* widget) {
  if (Vgm_IsShown(widget)) {
    return slot_of(Vgm_WindowOf(widget));
  }
  return 0;
}
