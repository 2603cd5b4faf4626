// A dialog that runs its own loop, reaches children by number and names a
// kind of its own.
constexpr int kindOwnDialog = 77;
int open_bad_dialog(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, 3), nullptr);
  return Vgm_RunModal(window);
}
