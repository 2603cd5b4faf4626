#include "framework/window_recipe.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "framework/dialog_placement.h"
#include "framework/entry_refusal.h"
#include "framework/message_box_window.h"
#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_registry.h"
#include "model/folders.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_opening.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The menu bar of the project window, "Win1" of the shell's module.
constexpr const char* sharedMenuModule = "win_main";
constexpr const char* sharedMenuBar = "MainMenu";

// A window whose module cannot be read after start-up (taken away, damaged)
// is told with message 48 naming the module, for dialogs and document
// windows alike, whoever asked for it; the program goes on.
VgmWidget* load_recipe_window(const WindowRecipe& recipe) {
  VgmWidget* w = Vgm_LoadWindow(recipe.module, recipe.window);
  if (!w) {
    std::cerr << "window " << (recipe.window ? recipe.window : "") << " of module "
              << (recipe.module ? recipe.module : "") << " is missing: " << Res_LastErrorText() << "\n";
    report_file_error(path_in_folder((std::string(recipe.module ? recipe.module : "") + ".res").c_str(), 0));
  }
  return w;
}

// The field that has the keys as the window opens shows its text
// selected, as Tab leaves it: the first digit typed replaces the value
// (typed after the caret at its end, 3 made 2.00003 of 2.0000).
void select_opening_field(VgmWidget* window) {
  VgmWidget* field = Vgm_WindowFocusWidget(window);
  if (field && Vgm_WidgetClass(field) == VgmClass_Edit) Tkit_EditSelectAll(field);
}

VgmWidget* child_of(VgmWidget* window, int child, int parent = -1) {
  if (child < 0) return nullptr;
  VgmWidget* holder = parent >= 0 ? Vgm_Child(window, parent) : window;
  return holder ? Vgm_Child(holder, child) : nullptr;
}

// The names the layouts give the standard buttons; a module that handles
// such a button itself still has Escape and Ctrl+Return press it.
constexpr const char* okButtonName = "OkBut";
constexpr const char* cancelButtonName = "CancelBut";

// A standard button of the recipe: by number, or the window's own child of
// the name (not one of a panel's).
VgmWidget* standard_button(VgmWidget* window, int child, const char* name) {
  if (child != buttonByName) return child_of(window, child);
  VgmWidget* button = Vgm_ChildByName(window, name);
  return button && Vgm_Parent(button) == window ? button : nullptr;
}

const WindowRecipe* recipe_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? ctx->recipe : nullptr;
}

bool dialog_modified(VgmWidget* w, const WindowRecipe& recipe) {
  int keep = 0;
  return recipe.isModified && recipe.isModified(w, 0, &keep);
}

void store_dialog(VgmWidget* w, const WindowRecipe& recipe) {
  // A file that fails is told once however often the store reaches it.
  const FileErrorsOnce once;
  int keep = 0;
  if (recipe.isModified && !recipe.isModified(w, 1, &keep)) return;
  if (recipe.store) recipe.store(w, keep);
}

void redraw_all(VgmWidget* widget) {
  Vgm_Redraw(widget);
  for (int i = 0; i < Vgm_ChildCount(widget); ++i) redraw_all(Vgm_Child(widget, i));
}

// A dialog's Cancel: with changes it first asks whether to keep them.
void cancel_dialog(VgmWidget* w, const WindowRecipe& recipe) {
  if (!dialog_modified(w, recipe)) {
    end_recipe_dialog(w, dialogCancelled, closeCancel);
    return;
  }
  quiet_due_refusal();
  switch (ask_yes_no_cancel(messageKeepDialogChanges, nullptr)) {
    case answerYes:
      if (hold_for_refused_entry(w)) break;
      store_dialog(w, recipe);
      end_recipe_dialog(w, dialogConfirmed, closeOk);
      break;
    case answerNo: end_recipe_dialog(w, dialogCancelled, closeCancel); break;
    default: break;  // the dialog stays open
  }
}

// The standard buttons: OK stores and confirms, Cancel asks about changes.
long standard_button_pressed(VgmWidget* button, int, void*) {
  VgmWidget* w = Vgm_WindowOf(button);
  const WindowRecipe* recipe = recipe_of(w);
  if (!recipe) return 0;
  const WindowContext* ctx = context_of_window(w);
  if (ctx && !ctx->dialog) {
    // A document window closes: the close protocol stores or asks.
    closeReason = button == recipe_ok_button(w, *recipe) ? closeOk : closeCancel;
    Vgm_CloseWindow(w);
    return 0;
  }
  if (button == recipe_ok_button(w, *recipe)) {
    if (hold_for_refused_entry(w)) return 0;
    store_dialog(w, *recipe);
    end_recipe_dialog(w, dialogConfirmed, closeOk);
    return 0;
  }
  cancel_dialog(w, *recipe);
  return 0;
}

// Escape is Cancel: the window's Cancel button when it shows one (nothing
// while it is dimmed); else a document window closes through the close
// protocol, which asks about changes; a dialog that knows its changes asks
// as Cancel does; any other dialog closes as its close box closes it.
void cancel_by_key(VgmWidget* w, const WindowRecipe& recipe, bool dialog) {
  VgmWidget* cancel = recipe_cancel_button(w, recipe);
  if (!cancel) cancel = Vgm_ChildByName(w, cancelButtonName);
  // A Cancel the window hides (a read-only view of an item) is none.
  if (cancel && !Vgm_IsVisible(cancel)) cancel = nullptr;
  if (cancel) {
    Tkit_ButtonPress(cancel);
  } else if (!dialog) {
    closeReason = closeCancel;
    Vgm_CloseWindow(w);
  } else if (recipe.isModified) {
    cancel_dialog(w, recipe);
  } else {
    Vgm_RequestClose(w);
  }
}

// Ctrl+Return is OK, from any field or grid (Return itself takes the entry
// of a field or a cell, and Tab stays in a grid; where OK is the dialog's
// default button, Return is OK as well): the OK button takes the
// focus first, so that the field left takes what was typed, as a click on
// OK does; a field that refuses its entry keeps the focus and OK waits.
// False when the window shows no usable OK.
bool ok_by_key(VgmWidget* w, const WindowRecipe& recipe) {
  VgmWidget* ok = recipe_ok_button(w, recipe);
  if (!ok) ok = Vgm_ChildByName(w, okButtonName);
  if (!ok || !Vgm_IsVisible(ok) || !Vgm_IsEnabled(ok)) return false;
  Vgm_DiscardKey();
  Vgm_SetFocus(ok);
  if (Vgm_WindowExists(w) && Vgm_HasFocus(ok)) Tkit_ButtonPress(ok);
  return true;
}

// Return is the dialog's OK where its recipe makes OK the default button
// and the keys are in a field or a choice: a push button that has them
// presses itself.
bool return_is_ok(const WindowRecipe& recipe, bool dialog) {
  if (!dialog || !recipe.returnIsOk) return false;
  const VgmWidget* focus = Vgm_FocusWidget();
  const int cls = focus ? Vgm_WidgetClass(focus) : VgmClass_None;
  return cls != VgmClass_Button && cls != VgmClass_IconButton;
}

// The focused widget sees Escape first (a cell being typed drops its
// text); when it leaves the key alone, the window is cancelled.
long escape_pressed(VgmWidget* w, const WindowRecipe& recipe, bool dialog, void* data) {
  const long result = Vgm_DefaultHandler(w, Ev_Key, data);
  if (Vgm_KeyDiscarded() || !Vgm_WindowExists(w)) return result;
  Vgm_DiscardKey();
  cancel_by_key(w, recipe, dialog);
  return 0;
}

WindowContext* make_recipe_context(const WindowRecipe& recipe, void* object, VgmWidget* w, int slot, bool dialog) {
  WindowContext* ctx = make_window_context(object, recipe.kind, w, slot);
  ctx->recipe = &recipe;
  ctx->dialog = dialog;
  if (recipe.makeBlock) ctx->privateData = recipe.makeBlock();
  Res_SetCallback(w, handle_recipe_window_event);
  for (VgmWidget* button : {recipe_ok_button(w, recipe), recipe_cancel_button(w, recipe)}) {
    if (button) Vgm_SetEventHandler(button, Ev_ButtonPressed, standard_button_pressed);
  }
  if (recipe.setCallbacks) recipe.setCallbacks(w);
  return ctx;
}

// The request of the shorthand openers: the recipe's kind for an object in
// the slot.
WindowRequest request_of(const WindowRecipe& recipe, void* object, int slot) {
  return {.kind = recipe.kind, .object = object, .slot = slot};
}

}  // namespace

void cancel_recipe_dialog(VgmWidget* w) {
  if (const WindowRecipe* recipe = recipe_of(w)) cancel_dialog(w, *recipe);
}

std::string recipe_title(const WindowRecipe& recipe) {
  return recipe.title > 0 ? strip_mnemonic(text_by_number(recipe.title, 0)) : std::string();
}

void set_recipe_texts(VgmWidget* w, const WindowRecipe& recipe) {
  if (recipe.title > 0) Vgm_SetWindowTitle(w, recipe_title(recipe).c_str());
  if (VgmWidget* ok = recipe_ok_button(w, recipe)) set_widget_text(ok, textOk, 0);
  if (VgmWidget* cancel = recipe_cancel_button(w, recipe)) set_widget_text(cancel, textCancel, 0);
  for (const ChildText& t : recipe.texts) {
    if (VgmWidget* child = child_of(w, t.child, t.parent)) set_widget_text(child, t.text, 1);
  }
}

VgmWidget* recipe_ok_button(VgmWidget* w, const WindowRecipe& recipe) {
  return standard_button(w, recipe.okButton, okButtonName);
}

VgmWidget* recipe_cancel_button(VgmWidget* w, const WindowRecipe& recipe) {
  return standard_button(w, recipe.cancelButton, cancelButtonName);
}

int open_recipe(const WindowRecipe& recipe, const WindowRequest& request) {
  if (recipe.refuses && recipe.refuses(request)) return 0;
  if (recipe.modal) return std::max(run_recipe_dialog(recipe, request), 0);
  return open_recipe_window(recipe, request) ? 1 : 0;
}

VgmWidget* open_recipe_window(const WindowRecipe& recipe, void* object, int slot) {
  return open_recipe_window(recipe, request_of(recipe, object, slot));
}

VgmWidget* open_recipe_window(const WindowRecipe& recipe, const WindowRequest& request) {
  auto* item = recipe.editsItem ? request.object_as<InputItem>() : nullptr;
  auto* w = item ? static_cast<VgmWidget*>(item->window) : nullptr;
  const bool opening = w == nullptr;
  if (!w) {
    w = load_recipe_window(recipe);
    if (!w) return nullptr;
    // A document window without menus of its own carries the project
    // window's: its commands (print, remarks, the clipboard) then act on
    // it and are enabled by its kind, not by the main window's.
    Vgm_LoadMenuBar(w, sharedMenuModule, sharedMenuBar);
    WindowContext* ctx = make_recipe_context(recipe, request.object, w, request.slot, false);
    // Known before the window shows: showing activates it, and the
    // activation sets the menus' marks and dims (Options > Input windows).
    ctx->menuBar = Vgm_WindowMenuBar(w);
    if (item) item->window = w;
    Tkit_MdiAddWindow(w);
    Vgm_ShowWindow(w);
    closeReason = closeIdle;
    if (recipe.fill) recipe.fill(w, request);
    // After the showing: the container maximises a new window as it shows
    // it, and that moves the focus to the window's frame.
    if (VgmWidget* focus = child_of(w, recipe.focus.child, recipe.focus.parent)) Vgm_SetFocus(focus);
  }
  set_recipe_texts(w, recipe);
  if (recipe.setTexts) recipe.setTexts(w);
  set_project_caption(w);
  Vgm_ActivateWindow(w);
  if (opening) select_opening_field(w);
  return w;
}

int run_recipe_dialog(const WindowRecipe& recipe, void* object, int slot) {
  return run_recipe_dialog(recipe, request_of(recipe, object, slot));
}

int run_recipe_dialog(const WindowRecipe& recipe, const WindowRequest& request) {
  VgmWidget* w = load_recipe_window(recipe);
  if (!w) return -1;
  make_recipe_context(recipe, request.object, w, request.slot, true);
  // A file that fails is told once while the dialog runs: the fonts file
  // read as it opens and written and read again by its OK said so thrice.
  const FileErrorsOnce once;
  if (recipe.showBeforeFill) Vgm_ShowWindow(w);
  if (recipe.fill) recipe.fill(w, request);
  set_recipe_texts(w, recipe);
  if (recipe.setTexts) recipe.setTexts(w);
  if (recipe.projectCaption) set_project_caption(w);
  if (!recipe.showBeforeFill) Vgm_ShowWindow(w);
  if (VgmWidget* focus = child_of(w, recipe.focus.child, recipe.focus.parent)) Vgm_SetFocus(focus);
  switch (recipe.placement) {
    case DialogPlacement::centred: centre_dialog(w); break;
    case DialogPlacement::overClientArea: place_dialog_over_client(w); break;
    case DialogPlacement::byModule: break;
  }
  select_opening_field(w);
  int code = run_modal_box(w);
  if (recipe.finish && Vgm_WindowExists(w)) code = recipe.finish(w, code);
  free_window_context(w);
  if (Vgm_WindowExists(w)) Vgm_CloseWindow(w);
  closeReason = closeIdle;
  return code;
}

int run_modal_box(VgmWidget* window) { return Vgm_RunModal(window); }

void end_recipe_dialog(VgmWidget* window, int code, int reason) {
  closeReason = static_cast<std::int16_t>(reason);
  Vgm_EndModal(window, code);
}

long handle_recipe_window_event(VgmWidget* w, int event, void* data) {
  WindowContext* ctx = context_of_window(w);
  const WindowRecipe* recipe = ctx ? ctx->recipe : nullptr;
  if (!recipe) return handle_common_window_event(w, event, data);
  const bool dialog = ctx->dialog;  // the module's own handling may free the context
  if (event != Ev_WindowClosing) ctx->lastEvent = event;
  if (recipe->ownEvent) {
    long result = 0;
    if (recipe->ownEvent(w, event, data, &result)) return result;
  }
  switch (event) {
    case Ev_Key:
      if (Vgm_KeyKind() == KeyKind_Cancel) return escape_pressed(w, *recipe, dialog, data);
      if (Vgm_KeyKind() == KeyKind_Accept && (Vgm_KeyWithControl() || return_is_ok(*recipe, dialog)) &&
          ok_by_key(w, *recipe))
        return 0;
      return handle_common_window_event(w, event, data);
    case Ev_Refresh: {
      // The settings changed: the module has refilled what it builds from
      // them; every widget draws its values again in the new form.
      const long result = Vgm_DefaultHandler(w, event, data);
      redraw_all(w);
      return result;
    }
    case Ev_WindowClosing:
      if (dialog) return Vgm_DefaultHandler(w, event, data);
      // The module's own handling of the event may have freed the context.
      ctx = context_of_window(w);
      if (recipe->editor)
        close_editor_with_save_prompt(w, ctx ? &ctx->lastEvent : nullptr, recipe->editor, free_recipe_window);
      else
        close_with_save_prompt(w, ctx ? &ctx->lastEvent : nullptr, recipe->isModified, recipe->store,
                               free_recipe_window);
      return 0;
    case Ev_MenuCommand:
      if (dialog && !recipe->runsCommands) return Vgm_DefaultHandler(w, event, data);
      if (window_framework_hooks().runMenuCommand) window_framework_hooks().runMenuCommand(w);
      return 0;
    default: return handle_common_window_event(w, event, data);
  }
}

void free_recipe_window(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx) return;
  const WindowRecipe* recipe = ctx->recipe;
  auto* item = recipe && recipe->editsItem && !ctx->dialog ? static_cast<InputItem*>(ctx->object) : nullptr;
  // The item's window is gone before its outline line is selected: what
  // the selection shows, the menus' rules among it, no longer counts it as
  // open (Save stayed dimmed with changes to save).
  if (item && item->window == w) item->window = nullptr;
  select_outline_item(ctx);
  if (recipe && recipe->freeWorkCopy) recipe->freeWorkCopy(w);
  if (item) item->workCopy = nullptr;
  free_window_context(w);
}
