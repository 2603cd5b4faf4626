// The steps every window module repeats, written once. A module describes
// its window in a WindowRecipe (resource names, window kind, its texts, its
// standard buttons and the hooks it supplies) and exports it in its
// WindowModule; the framework loads the window, makes its context and
// private block, gives it handle_recipe_window_event as its callback, fills
// it, sets its texts and caption, and either puts it into the MDI area (a
// document window) or runs it modally (a dialog). The callback gives the
// events every window handles alike their common handling, runs the close
// protocol with the module's hooks and passes menu commands to the shell's
// dispatch; the module's own events go to its ownEvent hook first.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "framework/close_protocol.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "framework/window_registry.h"

struct VgmWidget;

// A text of the window by number: a button's label, a static text, an edit
// field's label or a panel's title (by the child's class). parent >= 0: the
// child of that panel or page.
struct ChildText {
  int child;
  int text;
  int parent = -1;
};

// A child of the window (parent < 0) or of one of its panels or pages.
struct ChildPath {
  int child = -1;
  int parent = -1;
};

// Where a dialog goes on the screen.
enum class DialogPlacement {
  centred,         // over the main window's area, 50 pixels above its middle
  overClientArea,  // over the whole area (the large windows of the results)
  byModule,        // where the module's fill put it (a box sized to its text)
};

// The codes a dialog's run ends with: its standard buttons end it with
// these, a close by the system with -1.
inline constexpr int dialogCancelled = 0;
inline constexpr int dialogConfirmed = 1;

// The texts every dialog's standard buttons carry.
inline constexpr int textOk = 65;
inline constexpr int textCancel = 66;

// A recipe's standard button: the one its layout names (OkBut, CancelBut),
// or none.
inline constexpr int buttonByName = -2;
inline constexpr int noButton = -1;

struct WindowRecipe {
  const char* module = nullptr;  // resource module, named like the window module ("win_inv")
  const char* window = "Win1";   // resource window
  WindowKind kind = WindowKind::main;
  // A modal dialog (run_recipe_dialog) rather than a document window of the
  // MDI area (open_recipe_window).
  bool modal = false;
  // A dialog whose title text ends in " - ": the project's file name and
  // status follow it (set_project_caption), as in the document windows.
  bool projectCaption = false;
  // A document window's object is an InputItem whose window and working
  // copy the framework keeps (input windows); false for windows of other
  // objects (the table editors' group records, the overviews). A dialog
  // shares its opener's working copy and keeps nothing on its object.
  bool editsItem = true;
  // The dialog shows before it is filled: its fill sizes grids to the
  // window as it shows (a grid sized while hidden takes scroll bars).
  bool showBeforeFill = false;
  DialogPlacement placement = DialogPlacement::centred;
  // A dialog whose own tool bar gives commands: its event 194 goes to the
  // shell's dispatch as a document window's does.
  bool runsCommands = false;

  // The window's title (0: the layout's) and its other texts, set on every
  // opening before setTexts.
  int title = 0;
  std::span<const ChildText> texts = {};
  // A dialog's standard buttons: the window's children its layout names
  // OkBut and CancelBut (buttonByName: none when it has no such child), a
  // child of another name by number, or noButton where the module handles
  // the layout's button itself. OK stores when isModified says so (always
  // without isModified) and ends the run with dialogConfirmed; Cancel ends
  // it with dialogCancelled, but with changes (isModified) it first asks
  // whether to keep them (message 2): Yes stores and confirms, No cancels,
  // Cancel keeps the dialog open. In a document window they close the
  // window with closeReason OK or Cancel, and the close protocol stores or
  // asks. The framework labels them OK and Cancel.
  int okButton = buttonByName;
  int cancelButton = buttonByName;
  // The child that has the focus when the dialog shows (none: the toolkit's
  // first).
  ChildPath focus = {};
  // A dialog whose OK is its default button: Return in any of its fields
  // and choices presses OK, as Ctrl+Return does in every window (a push
  // button that has the keys answers Return itself, Cancel among them). A
  // dialog whose fields take Return for themselves (a grid's input line)
  // leaves it off.
  bool returnIsOk = false;

  // The private block the framework makes with the context (recipe_block
  // reads it) and frees with it; null: none.
  std::unique_ptr<PrivateBlock> (*makeBlock)() = nullptr;

  // Input windows and dialogs: whether anything changed, and the store.
  ModifiedHook isModified = nullptr;
  SaveHook store = nullptr;
  // Table editors instead: the hook of close_editor_with_save_prompt.
  EditorHook editor = nullptr;
  // The window's own part of freeing: its working copy (and the blocks it
  // points to). The framework then selects the item in the outline, clears
  // the item's window and working copy and frees the context. Null: nothing
  // of its own.
  void (*freeWorkCopy)(VgmWidget* window) = nullptr;

  // Gives the children their callbacks; once, when the window is made.
  void (*setCallbacks)(VgmWidget* window) = nullptr;
  // Makes the working copy and fills the widgets from it; once, when the
  // window is made, from the request that opened it (its object: the
  // edited item or the dialog's object; its values: what the opener asked).
  void (*fill)(VgmWidget* window, const WindowRequest& request) = nullptr;
  // The texts the table cannot give (texts made up at run time); on every
  // opening.
  void (*setTexts)(VgmWidget* window) = nullptr;
  // The module's own handling of an event, before the common one: returns
  // true when it dealt with the event, its result in *result.
  bool (*ownEvent)(VgmWidget* window, int event, void* data, long* result) = nullptr;
  // A dialog after its run, while the window and its context still exist:
  // takes the code the run ended with and gives the dialog's result. Null:
  // the code is the result.
  int (*finish)(VgmWidget* window, int code) = nullptr;
  // A refusal before the window opens (its notice shown): true refuses.
  // An item's financial and economic windows show the same values, so
  // each refuses while the other is open.
  bool (*refuses)(const WindowRequest& request) = nullptr;
};

// The private block of type Block that the recipe made for the window, or
// null (no context, or no block).
template <class Block>
Block* recipe_block(const VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? dynamic_cast<Block*>(ctx->privateData.get()) : nullptr;
}
// The private block of type Block of the window a widget belongs to (the
// window itself or any widget in it), or null.
template <class Block>
Block* recipe_state(const VgmWidget* widget) {
  const WindowContext* ctx = context_of_widget(widget);
  return ctx ? dynamic_cast<Block*>(ctx->privateData.get()) : nullptr;
}
// The recipe's makeBlock for a block type: recipe.makeBlock = new_block<Block>.
template <class Block>
std::unique_ptr<PrivateBlock> new_block() {
  return std::make_unique<Block>();
}

// The four hooks of a window that edits: the change test, the store, the
// children's callbacks and the fill. Their types differ, so a pair given
// in the wrong order does not build.
struct EditingHooks {
  ModifiedHook isModified = nullptr;
  SaveHook store = nullptr;
  void (*setCallbacks)(VgmWidget* window) = nullptr;
  void (*fill)(VgmWidget* window, const WindowRequest& request) = nullptr;
};
// The recipe of a window that edits: what is its own (module, kind, texts,
// focus and any hook beyond the four) with the four hooks. Without a
// block the window edits its opener's working copy.
constexpr WindowRecipe editing_recipe(WindowRecipe own, const EditingHooks& hooks) {
  own.isModified = hooks.isModified;
  own.store = hooks.store;
  own.setCallbacks = hooks.setCallbacks;
  own.fill = hooks.fill;
  return own;
}
// The same with its private block of type Block, where it keeps what it
// edits.
template <class Block>
constexpr WindowRecipe editing_recipe(WindowRecipe own, const EditingHooks& hooks) {
  own.makeBlock = new_block<Block>;
  return editing_recipe(own, hooks);
}

// The title the recipe gives its window: its title text without an access
// key (a dialog may take its title from the command that opens it,
// "C&omparison project..."); empty when the layout's title stands.
std::string recipe_title(const WindowRecipe& recipe);

// Opens the recipe's window on a request: a dialog runs (its result, 0 when
// it ended by a close of the system), a document window opens or is raised
// (1 when it is open); 0 when the recipe refuses.
int open_recipe(const WindowRecipe& recipe, const WindowRequest& request);

// Opens the document window of the recipe for an object in the slot, or,
// for an item whose window is open, raises that window: load, context (the
// item's window set), callbacks, MDI area, show, menu bar, closeReason idle
// and fill (only when made now); then texts, project caption and
// activation. Returns the window, or null when the resource window cannot
// be loaded.
VgmWidget* open_recipe_window(const WindowRecipe& recipe, const WindowRequest& request);
// The same on a request of the recipe's kind for an object in the slot.
VgmWidget* open_recipe_window(const WindowRecipe& recipe, void* object, int slot);

// Runs the recipe as a modal dialog on an object (it shares its parent's
// working copy through the context): remember the active child, load,
// context and block, callbacks, fill, texts, show, place, the modal run,
// finish, free the context, destroy the dialog, closeReason idle. Returns
// the result (finish's, else the code that ended the run), -1 when it was
// closed by the system or could not be loaded (message 48 names the
// module's file; during start-up that ends the program).
int run_recipe_dialog(const WindowRecipe& recipe, const WindowRequest& request);
// The same on a request of the recipe's kind for an object in the slot.
int run_recipe_dialog(const WindowRecipe& recipe, void* object, int slot);

// The one modal loop of the program, for the framework's own boxes that are
// no window of a module (the message boxes, the right-to-left entry laid
// over a field): runs the loaded window until Vgm_EndModal ends it, and
// gives its code (-1: closed by the system).
int run_modal_box(VgmWidget* window);

// A dialog's Cancel, as its Cancel button and Escape give it: with changes
// (the recipe's isModified) it first asks whether to keep them (message 2):
// Yes stores and confirms, No cancels, Cancel keeps the dialog open. For a
// dialog whose close box must not drop its changes either.
void cancel_recipe_dialog(VgmWidget* window);

// Ends a dialog's run with a code (its own buttons); closeReason becomes
// reason.
void end_recipe_dialog(VgmWidget* window, int code, int reason);

// The window callback of a recipe's window. Every event but 171 becomes the
// context's lastEvent; the module's ownEvent comes first; then 107, 118 and
// 119 as every window (handle_common_window_event); 171 the close protocol
// with the recipe's hooks (a dialog: the default handling); 194 the shell's
// command dispatch (run_menu_command, through the framework's hooks; a
// dialog only with runsCommands); anything else the default handling.
long handle_recipe_window_event(VgmWidget* window, int event, void* data);

// The framework's free hook of a recipe window (what the close protocol
// calls): the recipe's freeWorkCopy, select_outline_item, the item's
// window and working copy cleared, the context freed.
void free_recipe_window(VgmWidget* window);

// Sets the recipe's title and texts table on the window (every opening does).
void set_recipe_texts(VgmWidget* window, const WindowRecipe& recipe);

// The standard buttons of the recipe's window, or null when it has none.
VgmWidget* recipe_ok_button(VgmWidget* window, const WindowRecipe& recipe);
VgmWidget* recipe_cancel_button(VgmWidget* window, const WindowRecipe& recipe);
