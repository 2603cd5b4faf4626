// A dialog on its recipe. Comments may speak of Vgm_RunModal and of
// Vgm_Child(window, 3); only code counts.
enum Child : int { OkBut = 3 };
void set_callbacks(VgmWidget* window) { Res_SetCallback(Vgm_Child(window, OkBut), nullptr); }
// A member or a local of that name is no variable of the file.
struct Counts {
  int pendingRows = 0;
};
void fill(VgmWidget* window, const WindowRequest& request) { int pendingRows = request.values[0]; }
// Constant recipes, and the functions that build them.
const WindowRecipe recipe = {.module = "good_dialog"};
WindowRecipe make_recipe() {
  WindowRecipe r;
  return r;
}
const WindowRecipe& built_recipe() {
  static const WindowRecipe built = make_recipe();
  return built;
}
// The framework's ways.
int slot_in_use(VgmWidget* widget) { return slot_of(widget); }
OwnState* own(VgmWidget* widget) {
  return recipe_state<OwnState>(widget);
}
// Named field kinds and permissions; a member named allowed is no permission.
void declare(int slot, InputGrid& g) {
  set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, slot);
  g.allowed = allowedUnsigned;
}
