#include "framework/window_recipe.h"

#include <iostream>

#include "framework/dialog_placement.h"
#include "framework/window_context.h"
#include "model/tree/input_item.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

VgmWidget* load_recipe_window(const WindowRecipe& recipe) {
  VgmWidget* w = Vgm_LoadWindow(recipe.module, recipe.window);
  if (!w) {
    std::cerr << "window " << (recipe.window ? recipe.window : "") << " of module "
              << (recipe.module ? recipe.module : "") << " is missing: " << Res_LastErrorText() << "\n";
  }
  return w;
}

WindowContext* make_recipe_context(WindowRecipe& recipe, void* object, VgmWidget* w, int slot, bool dialog) {
  WindowContext* ctx = make_window_context(object, recipe.kind, w, slot);
  ctx->recipe = &recipe;
  ctx->dialog = dialog;
  Res_SetCallback(w, handle_recipe_window_event);
  if (recipe.setCallbacks) recipe.setCallbacks(w);
  return ctx;
}

}  // namespace

VgmWidget* open_recipe_window(WindowRecipe& recipe, void* object, int slot) {
  auto* item = recipe.editsItem ? static_cast<InputItem*>(object) : nullptr;
  auto* w = item ? static_cast<VgmWidget*>(item->window) : nullptr;
  if (!w) {
    w = load_recipe_window(recipe);
    if (!w) return nullptr;
    WindowContext* ctx = make_recipe_context(recipe, object, w, slot, false);
    if (item) item->window = w;
    Tkit_MdiAddWindow(w);
    Vgm_ShowWindow(w);
    ctx->menuBar = Vgm_WindowMenuBar(w);
    closeReason = closeIdle;
    if (recipe.fill) recipe.fill(w, object);
  }
  if (recipe.setTexts) recipe.setTexts(w);
  set_project_caption(w);
  Vgm_ActivateWindow(w);
  return w;
}

int run_recipe_dialog(WindowRecipe& recipe, void* object, int slot) {
  remember_active_child();
  VgmWidget* w = load_recipe_window(recipe);
  if (!w) return -1;
  make_recipe_context(recipe, object, w, slot, true);
  if (recipe.fill) recipe.fill(w, object);
  if (recipe.setTexts) recipe.setTexts(w);
  Vgm_ShowWindow(w);
  centre_dialog(w);
  const int code = Vgm_RunModal(w);
  free_window_context(w);
  if (Vgm_WindowExists(w)) Vgm_CloseWindow(w);
  closeReason = closeIdle;
  return code;
}

long handle_recipe_window_event(VgmWidget* w, int event, void* data) {
  const WindowContext* ctx = context_of_window(w);
  WindowRecipe* recipe = ctx ? ctx->recipe : nullptr;
  if (!recipe) return handle_common_window_event(w, event, data);
  const bool dialog = ctx->dialog;  // the module's own handling may free the context
  if (event != Ev_WindowClosing) recipe->lastEvent = event;
  if (recipe->ownEvent) {
    long result = 0;
    if (recipe->ownEvent(w, event, data, &result)) return result;
  }
  switch (event) {
    case Ev_WindowClosing:
      if (dialog) return Vgm_DefaultHandler(w, event, data);
      if (recipe->editor)
        close_editor_with_save_prompt(w, &recipe->lastEvent, recipe->editor, free_recipe_window);
      else
        close_with_save_prompt(w, &recipe->lastEvent, recipe->isModified, recipe->store, free_recipe_window);
      return 0;
    case Ev_MenuCommand:
      if (dialog) return Vgm_DefaultHandler(w, event, data);
      window_framework_hooks().runMenuCommand(w);
      return 0;
    default: return handle_common_window_event(w, event, data);
  }
}

void free_recipe_window(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx) return;
  const WindowRecipe* recipe = ctx->recipe;
  select_outline_item(ctx);
  if (recipe && recipe->freeWorkCopy) recipe->freeWorkCopy(w);
  if (recipe && recipe->editsItem && !ctx->dialog && ctx->object) {
    auto* item = static_cast<InputItem*>(ctx->object);
    if (item->window == w) item->window = nullptr;
    item->workCopy = nullptr;
  }
  free_window_context(w);
}
