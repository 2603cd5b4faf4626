// The framework runs the dialogs and gives slot_of; a kind by number is a
// fault here as in any window.
int slot_of(const VgmWidget* widget) { return widget ? 1 : 0; }
int run_dialog(VgmWidget* window) { return Vgm_RunModal(window); }
void clear(int slot) { set_edit_context(0, 0, 0.0, 0, editNothing, slot); }
