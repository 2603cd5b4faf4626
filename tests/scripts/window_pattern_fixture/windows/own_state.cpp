// A window that hands its opening's values to its fill through variables of
// the file.
double pendingChange = 0.0;
struct Pending {
  int count = 0;
} pending;
int open_view(const WindowRequest& request) {
  pendingChange = request.values[1];
  return open_recipe(recipe, request);
}
// Recipes that can change.
WindowRecipe recipe = {.module = "own_state"};
const WindowRecipe& shared_recipe() {
  static WindowRecipe shared = make_recipe();
  return shared;
}
// Its own ways to its state and its slot.
OwnState* state_of(const VgmWidget* widget) { return recipe_block<OwnState>(Vgm_WindowOf(widget)); }
int slot_of(VgmWidget* widget) { return slot_of_context(context_of_window(Vgm_WindowOf(widget))); }
