// The record every window carries (what it edits, in which project slot,
// which kind of window it is) and the event handling all windows share:
// the standard keys, activation, the edit context of the clipboard
// commands, context help and the project caption.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/field_kinds.h"
#include "framework/window_kinds.h"

struct VgmMenuBar;
struct VgmWidget;
struct InputItem;
struct WindowRecipe;
struct EditContext;
class ItemData;

// The private state block of a window; window modules derive theirs.
struct PrivateBlock {
  virtual ~PrivateBlock() = default;
  // Hands each item block the window holds as a working copy to visit: an
  // edit of the tree that frees what a block points at (a deleted cost
  // centre) must reach these copies too, since OK stores them as the
  // items' blocks. A window without such copies has nothing to hand.
  virtual void visit_work_blocks(const std::function<void(ItemData&)>& visit) { (void)visit; }
  // After a visit changed the copies handed: what the window lays out by
  // their values follows them (it is redrawn afterwards).
  virtual void work_blocks_changed() {}
};

struct WindowContext {
  void* object = nullptr;                     // InputItem, ResultNode, another object of the window's own, or null
  std::unique_ptr<PrivateBlock> privateData;  // owned; null until the window sets it
  WindowKind kind = WindowKind::main;
  VgmWidget* window = nullptr;
  VgmMenuBar* menuBar = nullptr;  // set by the opener (Vgm_WindowMenuBar)
  VgmWidget* toolBar = nullptr;   // a tool bar of the window's own (kind 85)
  std::int16_t slot = 0;
  const WindowRecipe* recipe = nullptr;  // the module's recipe (window_recipe.h), or null
  bool dialog = false;                   // a recipe run as a modal dialog
  // The window's last event other than 171 (205: closed by its close box):
  // the close protocol reads it.
  int lastEvent = 0;
  std::string captionBase;         // the title before the project's name (set_project_caption)
  bool captioned = false;          // the title names the project
  // A field whose refused entry stands in it for correction, the entry and
  // the message that refused it (framework/entry_refusal.h).
  VgmWidget* refusedField = nullptr;
  std::string refusedEntry;
  std::string refusalText;
};

// Frees a context the window holds (its private block first), makes a new
// one with no private block, menu bar or tool bar, stores it in the window
// and returns it.
WindowContext* make_window_context(void* object, WindowKind kind, VgmWidget* window, int slot);
// The window's context, or null.
WindowContext* context_of_window(const VgmWidget* window);
// The context of the window a widget belongs to (the window itself or any
// widget in it), or null.
WindowContext* context_of_widget(const VgmWidget* widget);
// The project slot of the window a widget belongs to; 0 without a context.
int slot_of(const VgmWidget* widget);
// Frees the window's context with its private block and clears the window's
// reference to it.
void free_window_context(VgmWidget* window);
int slot_of_context(const WindowContext* ctx);      // 0 without a context
void* object_of_context(const WindowContext* ctx);  // null without a context
// workingCopy 1: the working copy of the edited input item; 0: the private
// block. Null without a context.
void* data_of_context(const WindowContext* ctx, int workingCopy);

// ---- the common window events -------------------------------------------------
// Event 107 of every window (widget: the window or a widget of it).
void handle_window_key(VgmWidget* widget);
// Event 118, before the default handling; refresh_edit_context after it.
void handle_window_activated(VgmWidget* window);
void refresh_edit_context(VgmWidget* window);
// Event 119: nothing.
void handle_window_deactivated(VgmWidget* window);
// The window callback that gives a window the events above (key, activation
// with its edit context, deactivation) and the default handling of every
// event; a window with nothing else to handle uses it as it stands.
long handle_common_window_event(VgmWidget* window, int event, void* data);
// The widget the clipboard commands act on, starting from a window or, with
// null, from the active window (the active MDI child for the main window).
VgmWidget* focused_widget(VgmWidget* window);

// The clipboard's view of the focused field of a slot. A call that forbids
// all four operations while an edit field or a list has the focus changes
// nothing, so that a window cannot clear what the focused field has set.
void set_edit_context(FieldKind kind, int cutInteger, double cutReal, int cutDecimals, EditPermissions allow, int slot);
// What an edit context holds, by the names set_edit_context takes.
FieldKind field_kind_of(const EditContext& ec);
EditPermissions permissions_of(const EditContext& ec);

// The help context of a window (its kind, with the exceptions of the main,
// project and results windows).
int help_context_of(const WindowContext* ctx);
void show_context_help(const WindowContext* ctx);
// Caption: the window's title, the slot's file name and the template text
// (text 338 + templateIndex) in brackets; reversed in a right-to-left
// interface. Returns the window.
VgmWidget* set_project_caption(VgmWidget* window);
// Names the slot's file anew in the title of every window whose title names
// the project (after the project got another file name).
void refresh_project_captions(int slot);
// Each working copy held by the slot's open windows and table editors,
// wherever they stand (PrivateBlock::visit_work_blocks); a window that
// handed one is told so (work_blocks_changed) and redrawn.
void visit_open_work_blocks(int slot, const std::function<void(ItemData&)>& visit);
// The line of the edited object becomes the current line of the project
// window's outline and is shown.
void select_outline_item(const WindowContext* ctx);

// ---- what the shell and the dialogs provide ---------------------------------------
// The framework calls into the application shell and the set-up dialogs
// through these; the shell installs them. Until then: no clipboard command,
// the percentage dialogs answer Cancel, no help viewer, no menu commands, no
// outline to refresh.
struct WindowFrameworkHooks {
  // focus: the widget the command acts on, where a dialog in between has
  // taken the focus from it; null: the window's focus widget.
  void (*runClipboardCommand)(VgmWidget* window, int mode, int slot, VgmWidget* focus);
  int (*askSharePercent)(int slot);  // 1 when confirmed (changePercent set)
  int (*askPastePercent)(int slot);  // 1 when confirmed (pastePercent, pasteOption set)
  void (*openHelp)(int context);
  // The command dispatch (run_menu_command) for event 194 of a window.
  void (*runMenuCommand)(VgmWidget* window);
  // The project outline's lines below an item made again from its children
  // (after a store added, removed or renamed items), when the item's branch
  // is open in the outline.
  void (*refreshOutlineBranch)(InputItem* item, int slot);
  // The line the project outline's cursor was put on becomes its current
  // line, as a move by the keys makes it (framed as current, the menus
  // following it).
  void (*takeOutlineCursor)(int slot);
};
void set_window_framework_hooks(const WindowFrameworkHooks& hooks);
const WindowFrameworkHooks& window_framework_hooks();
// What the input windows call after a store that changed an item's
// children: the outline shows the branch below the item anew.
void refresh_outline_branch_of(InputItem* item, int slot);
// What a closing window calls after it put the outline's cursor on the
// lines of its items: the line the cursor ends on is the current line.
void take_outline_cursor(int slot);
