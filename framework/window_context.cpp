/*
 * Keeps a WindowContext in a window's user data and answers from it which object, kind and project
 * slot a window or widget belongs to. handle_common_window_event is the way in for events: a key
 * goes to handle_window_key, which acts by the permissions in the slot's EditContext; an
 * activation makes the slot current and then prompts the focused widget to declare its permissions
 * anew. Clipboard commands, help and the outline are reached through hooks, which do nothing until
 * set_window_framework_hooks fills them. Captions, help pages and the outline cursor are worked
 * out from the same record.
 */
#include "framework/window_context.h"

#include <string>

#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/percentage_command.h"
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// These fill every hook that nobody has set, so the callers below call a hook without a null test.
// For the two percentage questions the answer 0 means cancelled.
void no_clipboard_command(VgmWidget*, int, int, VgmWidget*) {}
int answer_cancel(int) { return 0; }
void no_help(int) {}
void no_menu_command(VgmWidget*) {}
void no_outline(InputItem*, int) {}
void no_cursor(int) {}

WindowFrameworkHooks hooks{no_clipboard_command, answer_cancel, answer_cancel, no_help, no_menu_command, no_outline,
                           no_cursor};

bool is_edit_or_list(const VgmWidget* w) { return w && (Vgm_IsEditClass(w) || Vgm_WidgetClass(w) == VgmClass_List); }

// Guards every index into slots and projectViews: 0 to slotCount - 1.
bool valid_slot(int s) { return s >= 0 && s < slotCount; }

}  // namespace

// The whole set is replaced at once: a null member puts that hook back to doing nothing and does
// not keep the function set earlier.
void set_window_framework_hooks(const WindowFrameworkHooks& h) {
  hooks.runClipboardCommand = h.runClipboardCommand ? h.runClipboardCommand : no_clipboard_command;
  hooks.askSharePercent = h.askSharePercent ? h.askSharePercent : answer_cancel;
  hooks.askPastePercent = h.askPastePercent ? h.askPastePercent : answer_cancel;
  hooks.openHelp = h.openHelp ? h.openHelp : no_help;
  hooks.runMenuCommand = h.runMenuCommand ? h.runMenuCommand : no_menu_command;
  hooks.refreshOutlineBranch = h.refreshOutlineBranch ? h.refreshOutlineBranch : no_outline;
  hooks.takeOutlineCursor = h.takeOutlineCursor ? h.takeOutlineCursor : no_cursor;
}

const WindowFrameworkHooks& window_framework_hooks() { return hooks; }

void refresh_outline_branch_of(InputItem* item, int slot) {
  if (item && valid_slot(slot)) hooks.refreshOutlineBranch(item, slot);
}

void take_outline_cursor(int slot) {
  if (valid_slot(slot)) hooks.takeOutlineCursor(slot);
}

// ---- the record ----------------------------------------------------------------

WindowContext* make_window_context(void* object, WindowKind kind, VgmWidget* window, int slot) {
  // A record the window already has is freed first, so a second call for the same window leaks
  // nothing, but pointers to the former record are dead afterwards.
  free_window_context(window);
  auto* ctx = new WindowContext;
  ctx->object = object;
  ctx->kind = kind;
  ctx->window = window;
  ctx->slot = static_cast<std::int16_t>(slot);
  Vgm_SetUserData(window, ctx);
  return ctx;
}

WindowContext* context_of_window(const VgmWidget* window) {
  // The cast is unchecked: a window's user data must hold a WindowContext or null and nothing
  // else.
  return window ? static_cast<WindowContext*>(Vgm_UserData(window)) : nullptr;
}

WindowContext* context_of_widget(const VgmWidget* widget) {
  // The toolkit's handles are not const; finding the window changes nothing.
  return widget ? context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(widget))) : nullptr;
}

int slot_of(const VgmWidget* widget) { return slot_of_context(context_of_widget(widget)); }

void free_window_context(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx) return;
  // The private data goes while the record still hangs on the window, so its destructor can still
  // find the record. The user data is cleared last, which makes a second call harmless.
  ctx->privateData.reset();
  delete ctx;
  Vgm_SetUserData(window, nullptr);
}

// No record reads as slot 0, which valid_slot accepts; a caller that must tell "no record" from
// the first project has to test the context itself.
int slot_of_context(const WindowContext* ctx) { return ctx ? ctx->slot : 0; }

void* object_of_context(const WindowContext* ctx) { return ctx ? ctx->object : nullptr; }

void* data_of_context(const WindowContext* ctx, int workingCopy) {
  if (!ctx) return nullptr;
  if (!workingCopy) return ctx->privateData.get();
  // The working copy exists only for windows whose object is an InputItem; asking for it in a
  // window of another kind would misread the object. The record or the item keeps ownership of
  // what is returned.
  auto* item = static_cast<InputItem*>(ctx->object);
  return item ? item->workCopy : nullptr;
}

// ---- events ------------------------------------------------------------------------

void handle_window_key(VgmWidget* widget) {
  VgmWidget* w = Vgm_WindowOf(widget);
  if (!w) return;
  WindowContext* ctx = context_of_window(w);
  int s = slot_of_context(ctx);
  if (!valid_slot(s)) return;
  const bool dialogWindow = Vgm_WindowType(w) == 1;
  EditContext& ec = slots[s].editContext;
  // These two keys are left undiscarded for the default handler, as is a key whose command the
  // edit context does not permit.
  if (Vgm_KeyMatches(Vgm_StandardKey(0)) || Vgm_KeyMatches(Vgm_StandardKey(1))) return;
  if (Vgm_KeyMatches(Vgm_StandardKey(2))) {
    Vgm_DiscardKey();
    // Every window answers the help key, not only dialogs: the menus of
    // the work area's windows give Context help no key of their own.
    show_context_help(ctx);
    return;
  }
  if (Vgm_KeyMatches(Vgm_StandardKey(3))) {
    if (!ec.allowCut) return;
    Vgm_DiscardKey();
    // Outside a dialog the key is used up here without running the command; the same holds for
    // copy, paste and the share copy below.
    if (dialogWindow) {
      hooks.runClipboardCommand(w, clipboardCut, s, nullptr);
      Res_SendEvent(focused_widget(w), Ev_CommitEdit);
    }
    return;
  }
  if (Vgm_KeyMatches(Vgm_StandardKey(4))) {
    if (!ec.allowCopy) return;
    Vgm_DiscardKey();
    if (dialogWindow) hooks.runClipboardCommand(w, clipboardCopy, s, nullptr);
    return;
  }
  const bool paste = Vgm_KeyMatches(Vgm_StandardKey(5)) != 0;
  // The share key is looked up only when the key is not paste, so at most one of the two flags is
  // set.
  const bool share = !paste && Vgm_KeyMatches(Vgm_LoadKey("q3_key", "KyLstSplit"));
  if (!paste && !share) return;
  VgmWidget* focus = focused_widget(w);
  if (!is_edit_or_list(focus) || !(paste ? ec.allowPaste : ec.allowCopyShare)) return;
  Vgm_DiscardKey();
  if (!dialogWindow) return;
  bool askPercent;
  if (paste) {
    // Pasting asks for a percentage except into an edit field that holds text: a number field
    // asks, and so does a list, whatever its field kind.
    askPercent = !Vgm_IsEditClass(focus) || field_kind_of(ec) != FieldKind::text;
    // The structure editor pastes names into its first column.
    if (ctx && ctx->kind == WindowKind::structureEditor && Vgm_WidgetClass(focus) == VgmClass_List &&
        Tkit_ListCursorColumn(focus) == 1) {
      askPercent = false;
    }
  } else {
    // The share copy skips the question only for a text field of class VgmClass_Edit itself, a
    // narrower test than Vgm_IsEditClass above.
    askPercent = !(Vgm_WidgetClass(focus) == VgmClass_Edit && field_kind_of(ec) == FieldKind::text);
  }
  // The widget declares its edit context again after the command.
  if (run_percentage_command(w, paste ? clipboardPaste : clipboardCopyShare, s, askPercent))
    Res_SendEvent(focus, Ev_CommitEdit);
}

void handle_window_activated(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx || !valid_slot(ctx->slot)) return;
  currentSlot = ctx->slot;
  ProjectSlot& slot = slots[ctx->slot];
  if (Vgm_WindowType(window) != 1) {
    // A dialog is not recorded, so the project's last active window remains the one it was opened
    // over or any other that is no dialog.
    projectViews[ctx->slot].lastActiveWindow = window;
  }
  slot.lastActivated = Core_TickCount();
  if (ctx->menuBar) {
    set_menu_texts(window);
    rebuild_menus(window);
    // The view mode is ticked last, once the menus have been rebuilt; the main window gets no
    // tick.
    if (ctx->kind != WindowKind::main) check_view_mode_menu(ctx->menuBar, slot.viewMode, ctx->kind);
  }
}

void refresh_edit_context(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  // Withdraws all permissions first, so that nothing of the previously active window stays
  // allowed. set_edit_context ignores this while an edit field or list has the focus; there the
  // event sent below makes the widget declare its own.
  set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of_context(ctx));
  if (ctx && ctx->menuBar) update_edit_menu(window);
  VgmWidget* focus = focused_widget(window);
  if (Vgm_IsEditClass(focus))
    Res_SendEvent(focus, Ev_FocusGot);
  else if (Vgm_WidgetClass(focus) == VgmClass_List)
    Res_SendEvent(focus, Ev_CommitEdit);
}

void handle_window_deactivated(VgmWidget*) {}

long handle_common_window_event(VgmWidget* w, int event, void* data) {
  switch (event) {
    // The default handler runs whatever handle_window_key did; Vgm_DiscardKey is what marks a key
    // as used.
    case Ev_Key: handle_window_key(w); return Vgm_DefaultHandler(w, event, data);
    case Ev_WindowActivated:
      // The slot must be current before the default handler runs, and the edit context is
      // refreshed after it, so that it follows the focus as the handler leaves it.
      handle_window_activated(w);
      Vgm_DefaultHandler(w, event, data);
      refresh_edit_context(w);
      return 0;
    case Ev_WindowDeactivated: handle_window_deactivated(w); return Vgm_DefaultHandler(w, event, data);
    default: return Vgm_DefaultHandler(w, event, data);
  }
}

VgmWidget* focused_widget(VgmWidget* window) {
  VgmWidget* w = window ? window : Vgm_ActiveWindow();
  // When the main window is meant but a work area window is active inside it, the focus is looked
  // for in that window.
  if (w && w == Vgm_MainWindow() && Tkit_MdiWindowCount() > 0 && Tkit_MdiActiveWindow()) w = Tkit_MdiActiveWindow();
  if (!w) return nullptr;
  VgmWidget* c = Vgm_FocusedChild(w);
  // Goes down through panels, notebooks and pages, which only contain others, to the first widget
  // of another class. If the chain ends without one, a results window counts as its own focus and
  // other windows give null.
  while (c) {
    int cls = Vgm_WidgetClass(c);
    if (cls != VgmClass_Panel && cls != VgmClass_Notebook && cls != VgmClass_Page) return c;
    c = Vgm_FocusedChild(c);
  }
  WindowContext* ctx = context_of_window(w);
  return ctx && ctx->kind == WindowKind::results ? w : nullptr;
}

void set_edit_context(FieldKind kind, int cutInteger, double cutReal, int cutDecimals, EditPermissions allow,
                      int slot) {
  if (!valid_slot(slot)) return;
  // A call that permits nothing must not wipe what the focused edit field or list has declared, so
  // it is dropped while one of them has the focus.
  if (!allow.copy && !allow.cut && !allow.copyShare && !allow.paste && is_edit_or_list(focused_widget(nullptr))) return;
  EditContext& ec = slots[slot].editContext;
  ec.fieldKind = static_cast<std::int16_t>(kind);
  ec.cutInteger = static_cast<std::int16_t>(cutInteger);
  ec.cutReal = cutReal;
  ec.cutDecimals = static_cast<std::int16_t>(cutDecimals);
  // Each declaration also clears the grid selection and puts the percentage back to 100, so a grid
  // has to enter its selection after this call, not before.
  for (std::int16_t& bound : ec.gridSelection) bound = 0;
  ec.dialogPercent = 100.0;
  ec.allowCopy = allow.copy ? 1 : 0;
  ec.allowCut = allow.cut ? 1 : 0;
  ec.allowCopyShare = allow.copyShare ? 1 : 0;
  ec.allowPaste = allow.paste ? 1 : 0;
}

FieldKind field_kind_of(const EditContext& ec) { return static_cast<FieldKind>(ec.fieldKind); }

EditPermissions permissions_of(const EditContext& ec) {
  // The values go in by position, so their order must match the members of EditPermissions.
  return {ec.allowCopy != 0, ec.allowCut != 0, ec.allowCopyShare != 0, ec.allowPaste != 0};
}

// A joint-venture partner's tables hang below the returns (key 2) as
// 2.(partner + 7); they have a help page of their own.
constexpr int returnsKey = 2;
// Partner 1 has the key 1 + 7 = 8; smaller second keys under the returns are not partners.
constexpr int firstPartnerKey = 8;
constexpr int partnerReturnsContext = 237;

// Result pages are numbered by group and first key: group 21 with key 3 gives 211 + 3 = 214. In
// group 25, key 2 with second key 8 gives the partners' page 237, while second key 1 gives 229 + 2
// = 231.
int help_context_of(const WindowContext* ctx) {
  if (!ctx) return 0;
  switch (ctx->kind) {
    case WindowKind::main: return 1;
    case WindowKind::project: return valid_slot(ctx->slot) ? 200 + slots[ctx->slot].viewMode : 201;
    case WindowKind::results: {
      const auto* node = static_cast<const ResultNode*>(ctx->object);
      if (!node) return kind_number(WindowKind::results);
      int k = node->key[0];
      switch (node->group) {
        case 20: return 210;
        case 21: return 211 + k;
        case 22: return 216 + k;
        // A project with a single product gets page 224 even for key 1; with several products key
        // 1 gives 223 and higher keys 224.
        case 23: return (valid_slot(ctx->slot) && slots[ctx->slot].data.productCount() == 1) || k > 1 ? 224 : 223;
        case 24: return 225 + k;
        case 25: return k == returnsKey && node->key[1] >= firstPartnerKey ? partnerReturnsContext : 229 + k;
        case 26: return 237 + k;
        case 27: return 240 + k;
        default: return kind_number(WindowKind::results);
      }
    }
    default: return kind_number(ctx->kind);
  }
}

void show_context_help(const WindowContext* ctx) {
  if (ctx) hooks.openHelp(help_context_of(ctx));
}

namespace {

// The title and the project's file name are joined by " - ": most title
// texts end in it (begin, right to left), a window's own title gets it.
// Right to left the file name comes first: a title that brings the dash at
// its end, as the left-to-right texts do, has it moved to its start, where
// it parts the two (at the end it stood alone).
std::string joinable_title(const std::string& title) {
  constexpr const char* separator = " - ";
  if (title.empty()) return title;
  if (interfaceRtl) {
    std::string t = title;
    const std::size_t last = t.find_last_not_of(' ');
    if (last != std::string::npos && t[last] == '-') t.erase(last);
    // For a title of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased. Right to left, "Costs - " has become "Costs" here and leaves as " -
    // Costs".
    t.erase(t.find_last_not_of(' ') + 1);
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    if (t[first] == '-') return t;
    return separator + t.substr(first);
  }
  const std::size_t last = title.find_last_not_of(' ');
  if (last != std::string::npos && title[last] == '-') return title;
  // Trailing blanks are cut before the separator is added: "Costs  " becomes "Costs - ", and a
  // title of blanks alone becomes " - ".
  return title.substr(0, last == std::string::npos ? 0 : last + 1) + separator;
}

// With title "Costs", file "plant" and status "new" this gives "Costs - plant (new)", or right to
// left "(new) plant - Costs". The slot is not checked here; both callers do that.
std::string project_caption(const std::string& title, int s) {
  const std::string& file = slots[s].fileName;
  const std::string status = text_by_number(338 + slots[s].data.image.templateIndex, 0);
  const std::string t = joinable_title(title);
  return interfaceRtl ? "(" + status + ") " + file + t : t + file + " (" + status + ")";
}

}  // namespace

VgmWidget* set_project_caption(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  int s = slot_of_context(ctx);
  if (!window || !valid_slot(s)) return window;
  // The window must carry its plain title at this point. It is kept as captionBase for later
  // refreshes; a second call without a new title would take the finished caption as the title and
  // add the file name again.
  const std::string title = Vgm_WindowTitle(window);
  if (ctx) {
    ctx->captionBase = title;
    ctx->captioned = true;
  }
  Vgm_SetWindowTitle(window, project_caption(title, s).c_str());
  return window;
}

void refresh_project_captions(int slot) {
  if (!valid_slot(slot)) return;
  for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
    VgmWidget* w = Tkit_MdiWindowAt(i);
    const WindowContext* ctx = context_of_window(w);
    // Built from captionBase, not from the title on show, so repeated refreshes do not pile up
    // file names.
    if (ctx && ctx->slot == slot && ctx->captioned)
      Vgm_SetWindowTitle(w, project_caption(ctx->captionBase, slot).c_str());
  }
}

void visit_open_work_blocks(int slot, const std::function<void(ItemData&)>& visit) {
  if (!valid_slot(slot)) return;
  // Every window, wherever it stands: a window outside the work area (a
  // dialog, or one opened while there is no main window) holds its copies
  // as well.
  for (VgmWidget* w : Vgm_OpenWindows()) {
    WindowContext* ctx = context_of_window(w);
    if (!ctx || ctx->slot != slot || !ctx->privateData) continue;
    bool handed = false;
    ctx->privateData->visit_work_blocks([&](ItemData& block) {
      handed = true;
      visit(block);
    });
    // A window that handed out no block has nothing to recompute or redraw. The others are told
    // only after all their blocks were visited, so work_blocks_changed sees the complete change.
    if (!handed) continue;
    ctx->privateData->work_blocks_changed();
    Vgm_Redraw(w);
  }
}

void select_outline_item(const WindowContext* ctx) {
  if (!ctx || !ctx->object || !valid_slot(ctx->slot)) return;
  // Only input items and result nodes have outline lines; the table
  // editors, the economic overview and the comparison window edit other
  // objects.
  if (edits_group_record(ctx->kind) || ctx->kind == WindowKind::comparison) return;
  // The kind decides the type behind the object pointer. Every kind but results is taken for an
  // InputItem here, so a new kind that edits something else must be turned away above.
  OutlineLineHandle line = ctx->kind == WindowKind::results ? static_cast<ResultNode*>(ctx->object)->outlineLine
                                                            : static_cast<InputItem*>(ctx->object)->outlineLine;
  VgmWidget* outline = projectViews[ctx->slot].outline;
  // An item may have no line, and a project no outline; the cursor then stays where it is.
  if (!line || !outline) return;
  Tkit_TreeSetCursor(outline, static_cast<VgmLine*>(line));
  Tkit_TreeShowCursor(outline);
}

