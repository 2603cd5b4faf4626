// The texts of the menus and the parts of them that change at run time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/comparison_columns.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// A command whose label says more in one kind of window than its own text:
// a results window's Print prints the project's print list, not the table
// the window shows.
struct OwnLabel {
  WindowKind kind;
  int command;
  int text;
};
constexpr int printThePrintListText = 1780;
constexpr OwnLabel ownLabels[] = {{WindowKind::results, commandPrint, printThePrintListText}};

// Falls back to the command's own number, because a command's number doubles as the number of its
// text. Print in a results window gives 1780; in a project window it gives commandPrint itself.
int label_text_of(WindowKind kind, int command) {
  for (const OwnLabel& own : ownLabels) {
    if (own.kind == kind && own.command == command) return own.text;
  }
  return command;
}

// Separators and ids outside 1..lastFixedCommand fail the test, so the callers neither relabel nor
// enable them by the fixed commands' rules.
bool is_fixed_item(const VgmMenu* menu, int i) {
  int id = Vgm_MenuItemId(menu, i);
  return !Vgm_MenuItemIsSeparator(menu, i) && id >= 1 && id <= lastFixedCommand;
}

// Commands whose tool-bar buttons follow rules of their own.
bool has_own_button_rule(int command) {
  // rebuild_menus sets these buttons before it walks the menu items; the walk then skips them, or
  // the state of the menu item would overwrite the button's.
  switch (command) {
    case commandWarnings:
    case commandComparisonProject:
    case commandNextProject:
    case commandPreviousProject:
    case commandNextItem:
    case commandPreviousItem:
    case commandNextItemWithoutStoring:
    case commandPreviousItemWithoutStoring: return true;
    default: return false;
  }
}

int open_project_count() {
  int n = 0;
  for (const ProjectSlot& slot : slots) n += slot.inUse() ? 1 : 0;
  return n;
}

// The menu takes a single ampersand as the mark of a mnemonic, so "R&D" has to go in as "R&&D" to
// be shown as typed.
std::string doubled_ampersands(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

std::string item_text(const InputItem* item, int slot) {
  return item ? item_name(item->nameNumber, item->listKind, 0, slot) : std::string();
}

std::string node_text(const ResultNode* node, int slot) {
  if (!node) return std::string();
  // Product and partner titles are user names; every other title is a
  // template text.
  int list = node->titleList == 1 || node->titleList == 2 ? node->titleList : 3;
  return item_name(node->titleNumber, list, 0, slot);
}

// The search starts at the node itself, so a node already on the wanted level is its own result.
// Callers compare the result with the node to avoid naming it twice. Null comes back for a null
// node or when no node on the way up has that level.
template <class Node>
const Node* ancestor_at(const Node* node, int level) {
  for (const Node* p = node; p; p = p->parent) {
    if (p->level == level) return p;
  }
  return nullptr;
}

// Depth first, the parent item before its submenu. The visitor gets the menu that directly holds
// the item, so the index is valid in that menu and not in the top one.
void for_each_item(VgmMenu* menu, const std::function<void(VgmMenu*, int)>& visit) {
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    visit(menu, i);
    if (VgmMenu* sub = Vgm_MenuItemSubmenu(menu, i)) for_each_item(sub, visit);
  }
}

// The topic of the remarks button.
int remark_topic(const WindowContext* ctx) {
  const ProjectSlot& slot = slots[ctx->slot];
  switch (ctx->kind) {
    case WindowKind::project:
      if (slot.viewMode == 1) return slot.currentInputItem ? slot.currentInputItem->kind : 1;
      if (slot.viewMode == 2 || slot.viewMode == 4) {
        const ResultNode* node = slot.currentResultNode;
        // Group 19 and a missing current node share topic 20; the input side falls back to topic 1
        // in the same way.
        return node && node->group != 19 ? node->group : 20;
      }
      return 1;
    case WindowKind::results: {
      const auto* node = static_cast<const ResultNode*>(ctx->object);
      return node ? node->group : 20;
    }
    default: {
      // The object's type depends on the window kind: these windows hold a GroupWindowRecord that
      // points to the item, the remaining ones the InputItem itself. Testing the kind first keeps
      // the casts valid.
      if (edits_group_record(ctx->kind)) {
        const auto* record = static_cast<const GroupWindowRecord*>(ctx->object);
        return record && record->item ? record->item->kind : 1;
      }
      const auto* item = static_cast<const InputItem*>(ctx->object);
      return item ? item->kind : 1;
    }
  }
}

// Button 1107: the comparison project of a results table, by the rule of
// its menu item.
void set_comparison_button(VgmWidget* bar, const WindowContext* ctx) {
  // Null outside a results window, and then the pressed state is left as it was. In a results
  // window the flag read belongs to the table shown: compareOnA for the per-year table, compareOnB
  // for the other.
  const auto* node = ctx->kind == WindowKind::results ? static_cast<const ResultNode*>(ctx->object) : nullptr;
  Tkit_ToolBarEnable(bar, commandComparisonProject, menu_command_enabled(commandComparisonProject, ctx, 0));
  if (node)
    Tkit_ToolBarSetPressed(bar, commandComparisonProject,
                           node->showsYearTable ? node->compareOnA != 0 : node->compareOnB != 0);
}

// Drops what an earlier rebuild added at the menu's end: the items from the
// first one of the command on (with the separator before them, when
// `separated`). The fixed items before them differ from window to window.
void delete_added_items(VgmMenu* menu, int command, bool separated) {
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    if (Vgm_MenuItemIsSeparator(menu, i) || Vgm_MenuItemId(menu, i) != command) continue;
    // With a separator at index 4 and the first added item at 5, deletion starts at 4 when
    // separated, else at 5. Everything after that goes too, so the added items must stay last in
    // the menu, and the walk ends here because its indexes no longer hold.
    Vgm_MenuDeleteItemsFrom(menu, separated && i > 0 && Vgm_MenuItemIsSeparator(menu, i - 1) ? i - 1 : i);
    return;
  }
}

void rebuild_file_menu(VgmMenu* file) {
  delete_added_items(file, commandRecentFile, true);
  // Paths are gathered before the menu is touched, so that an empty list leaves no lone separator
  // at the end.
  std::vector<std::pair<int, std::string>> recent;
  for (int j = 0; j < recentFileCount; ++j) {
    std::string path = read_recent_file(j);
    if (!path.empty()) recent.emplace_back(j, path);
  }
  if (recent.empty()) return;
  Vgm_MenuAddSeparator(file);
  int n = 0;
  // The shown number counts the paths found, while the item carries the index in the stored list.
  // With entries 0 and 2 filled, the labels start with 1 and 2 but the items carry 0 and 2.
  for (const auto& [j, path] : recent) {
    // The running number is the mnemonic; an ampersand of the path is shown as one.
    std::string text = "&" + std::to_string(++n) + "  " + doubled_ampersands(path);
    Vgm_MenuAddItem(file, text.c_str(), commandRecentFile, j);
  }
}

void rebuild_window_menu(VgmMenu* menu, const WindowContext* ctx) {
  // No separator is removed here because none is added below; one standing before the projects
  // belongs to the fixed part.
  delete_added_items(menu, commandOpenProject, false);
  int n = 0;
  for (int j = 0; j < slotCount; ++j) {
    const ProjectSlot& slot = slots[j];
    if (!slot.inUse()) continue;
    // Cut before the ampersands are doubled, so the cut can't split a doubled pair.
    std::string name = slot.fileName.substr(0, 200);
    std::string text = "&" + std::to_string(++n) + "  " + doubled_ampersands(name) + " (" +
                       text_by_number(338 + slot.data.image.templateIndex, 0) + ")";
    std::vector<VgmWidget*> windows;
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
      VgmWidget* w = Tkit_MdiWindowAt(i);
      const WindowContext* c = context_of_window(w);
      if (c && c->slot == j) windows.push_back(w);
    }
    // A project without windows gets a plain item that carries its slot; one with windows gets a
    // submenu under the same command, listing them.
    if (windows.empty()) {
      Vgm_MenuAddItem(menu, text.c_str(), commandOpenProject, j);
      continue;
    }
    VgmMenu* sub = Vgm_MenuAddSubmenu(menu, text.c_str(), commandOpenProject, j);
    for (VgmWidget* w : windows) {
      int at = Vgm_MenuAddItem(sub, window_menu_text(w).c_str(), commandProjectWindow,
                               static_cast<long>(reinterpret_cast<std::intptr_t>(w)));
      // The comparison uses the last active window of the project this menu belongs to, not of
      // project j, so entries under other projects stay unchecked.
      Vgm_MenuCheckItem(sub, at, w == projectViews[ctx->slot].lastActiveWindow ? 1 : 0);
    }
  }
}

}  // namespace

// A comparison window may bring its own bar; otherwise the main window's bar serves, also for a
// null context.
VgmWidget* tool_bar_of(const WindowContext* ctx) {
  if (ctx && ctx->kind == WindowKind::comparison && ctx->toolBar) return ctx->toolBar;
  return Vgm_ChildByName(Vgm_MainWindow(), "TBar");
}

MenuPosition find_menu_command(VgmMenuBar* menuBar, int command) {
  MenuPosition found;
  for (int m = 0; m < Vgm_MenuBarCount(menuBar) && !found.menu; ++m) {
    // The walk can't be stopped from inside the visitor, so found.menu is tested again for each
    // item to keep the first match. The menu returned is the submenu that holds the item, and
    // stays null when the command isn't there.
    for_each_item(Vgm_MenuBarMenu(menuBar, m), [&](VgmMenu* menu, int i) {
      if (!found.menu && !Vgm_MenuItemIsSeparator(menu, i) && Vgm_MenuItemId(menu, i) == command) {
        found = {menu, i};
      }
    });
  }
  return found;
}

void set_menu_item_texts(VgmMenu* menu, WindowKind kind) {
  for_each_item(menu, [kind](VgmMenu* sub, int i) {
    const int id = Vgm_MenuItemId(sub, i);
    // The two web page items keep the text they already have.
    if (is_fixed_item(sub, i) && id != commandProductWebPage && id != commandMakerWebPage)
      Vgm_MenuSetItemText(sub, i, text_by_number(label_text_of(kind, id), 0));
  });
}

void set_menu_bar_texts(VgmMenuBar* bar, WindowKind kind) {
  for (int m = 0; m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* menu = Vgm_MenuBarMenu(bar, m);
    // A menu's id is also the number of its title text.
    Vgm_MenuSetTitle(menu, text_by_number(Vgm_MenuId(menu), 0));
    set_menu_item_texts(menu, kind);
  }
}

void set_menu_texts(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx) return;
  if (VgmMenuBar* bar = ctx->menuBar) set_menu_bar_texts(bar, ctx->kind);
  VgmWidget* bar = tool_bar_of(ctx);
  for (int i = 0; i < Tkit_ToolBarButtonCount(bar); ++i) {
    int command = Tkit_ToolBarCommandAt(bar, i);
    if (command < 1 || command > lastToolBarCommand) continue;
    // The hint uses the command's plain text, not the window kind's own label, since one bar can
    // serve several kinds of window. The mnemonic mark has no use in a hint and is stripped.
    Tkit_ToolBarSetHint(bar, command, strip_mnemonic(text_by_number(command, 0)).c_str());
  }
}

// The order matters: pending chart refreshes come first, then the run-time items are replaced,
// then the buttons with rules of their own are set, and last the fixed items with their matching
// buttons. A window without a menu bar or a valid slot is left untouched.
void rebuild_menus(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || !ctx->menuBar || ctx->slot < 0 || ctx->slot >= slotCount) return;
  if (chartRefreshPending) {
    refresh_result_charts();
    chartRefreshPending = 0;
  }
  if (VgmMenu* file = Vgm_MenuBarFindMenu(ctx->menuBar, menuFile)) rebuild_file_menu(file);
  if (VgmMenu* windows = Vgm_MenuBarFindMenu(ctx->menuBar, menuWindow)) rebuild_window_menu(windows, ctx);
  VgmWidget* bar = tool_bar_of(ctx);
  const bool itemWindow = is_item_window(ctx->kind);
  const bool several = open_project_count() > 1;
  Tkit_ToolBarEnable(bar, commandNextProject, several);
  Tkit_ToolBarEnable(bar, commandPreviousProject, several);
  // In the project window the item walk moves the outline's line.
  const bool walks = itemWindow || ctx->kind == WindowKind::project;
  Tkit_ToolBarEnable(bar, commandNextItem, walks);
  Tkit_ToolBarEnable(bar, commandPreviousItem, walks);
  // A results window takes part in the plain item walk but is left out of the walk without
  // storing.
  Tkit_ToolBarEnable(bar, commandNextItemWithoutStoring, itemWindow && ctx->kind != WindowKind::results);
  Tkit_ToolBarEnable(bar, commandPreviousItemWithoutStoring, itemWindow && ctx->kind != WindowKind::results);
  Tkit_ToolBarEnable(bar, commandWarnings, menu_command_enabled(commandWarnings, ctx, 0) != 0);
  set_comparison_button(bar, ctx);
  for (int m = 0; m < Vgm_MenuBarCount(ctx->menuBar); ++m) {
    for_each_item(Vgm_MenuBarMenu(ctx->menuBar, m), [&](VgmMenu* menu, int i) {
      if (!is_fixed_item(menu, i)) return;
      int id = Vgm_MenuItemId(menu, i);
      // Asking for the state also sets the check mark of commands that have one, so this call must
      // come before the mark is read for the pressed buttons below.
      int enabled = menu_command_enabled(id, ctx, 0);
      Vgm_MenuEnableItem(menu, i, enabled);
      tell_why_dimmed(menu, i, enabled, ctx, 0);
      if (has_own_button_rule(id)) return;
      Tkit_ToolBarEnable(bar, id, enabled);
      if (id == commandTableEditors || id == commandChartProjects || id == commandChartSeries)
        Tkit_ToolBarSetPressed(bar, id, Vgm_MenuItemChecked(menu, i));
    });
  }
  const char* remarkIcon = menu_hooks().remarkExists(remark_topic(ctx), ctx->slot) ? "RemarkIcon2" : "RemarkIcon";
  Tkit_ToolBarSetIcon(bar, commandRemarks, Vgm_LoadIcon("q3_tbar", remarkIcon));
}

namespace {

// The window in front, or the project or input window in front inside
// the main window.
void update_edit_menu_in_front() {
  VgmWidget* w = Vgm_ActiveWindow();
  // When the main window is in front, its active inner window stands in for it; without one the
  // main window itself is used.
  if (w && w == Vgm_MainWindow() && Tkit_MdiWindowCount() > 0 && Tkit_MdiActiveWindow()) w = Tkit_MdiActiveWindow();
  const WindowContext* ctx = w ? context_of_window(w) : nullptr;
  if (ctx && ctx->menuBar) update_edit_menu(w);
}

}  // namespace

void update_edit_menu(VgmWidget* window) {
  // Paste follows the clipboard: text that another program puts there
  // while a window of ours stays in front makes it usable at once, not
  // only when the focus next moves.
  static const bool followsClipboard = (Vgm_SetClipboardChangeHook(update_edit_menu_in_front), true);
  (void)followsClipboard;
  const WindowContext* ctx = context_of_window(window);
  if (!ctx) return;
  VgmWidget* bar = tool_bar_of(ctx);
  VgmMenu* edit = Vgm_MenuBarFindMenu(ctx->menuBar, menuEdit);
  int first = edit ? Vgm_MenuFindItem(edit, commandCopy) : -1;
  for (int command = commandCopy; command <= commandPaste; ++command) {
    int enabled = menu_command_enabled(command, ctx, 0);
    // Relies on the commands from Copy to Paste having consecutive numbers and standing in the
    // same order, without gaps, in the Edit menu. With Copy at index 3, commandCopy + 1 sets item
    // 4. Without the menu or the item, first is -1 and just the buttons are set.
    if (first >= 0) Vgm_MenuEnableItem(edit, first + (command - commandCopy), enabled);
    Tkit_ToolBarEnable(bar, command, enabled);
  }
}

void tell_why_dimmed(VgmMenu* menu, int i, int enabled, const WindowContext* ctx, int fromOutline) {
  const int reason = enabled ? 0 : menu_command_dimmed_reason(Vgm_MenuItemId(menu, i), ctx, fromOutline);
  // An empty tip clears the one an earlier call may have left, so an item that is enabled again
  // doesn't keep its old reason.
  Vgm_MenuSetItemTip(menu, i, reason ? text_by_number(reason, 0) : "");
}

void check_view_mode_menu(VgmMenuBar* menuBar, int viewMode, WindowKind kind) {
  const int commands[3] = {commandViewInputs, commandViewResultsTree, commandViewResults};
  // Paired by position with the commands above. The menu item is checked in any kind of window,
  // but the button is pressed in the project window alone.
  const int modes[3] = {1, 2, 4};
  VgmMenu* view = Vgm_MenuBarFindMenu(menuBar, menuView);
  VgmWidget* bar = tool_bar_of(context_of_window(Vgm_MenuBarWindow(menuBar)));
  for (int i = 0; i < 3; ++i) {
    bool on = viewMode == modes[i];
    int at = view ? Vgm_MenuFindItem(view, commands[i]) : -1;
    if (at >= 0) Vgm_MenuCheckItem(view, at, on ? 1 : 0);
    Tkit_ToolBarSetPressed(bar, commands[i], on && kind == WindowKind::project ? 1 : 0);
  }
}

// Builds a list whose first part is a label and whose others are names from the outermost level
// inwards, then joins them. Returns an empty text without a context or with a slot out of range.
std::string window_menu_text(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || ctx->slot < 0 || ctx->slot >= slotCount) return std::string();
  const int s = ctx->slot;
  std::vector<std::string> parts;
  switch (ctx->kind) {
    case WindowKind::project: {
      std::string title = text_by_number(389 + slots[s].viewMode, 0);
      // The view's text loses its first two characters in a right-to-left language, else its last
      // three. The size tests turn a shorter text into an empty one; without them the subtraction
      // would wrap around.
      if (interfaceRtl)
        title = title.size() > 2 ? title.substr(2) : std::string();
      else
        title = title.size() > 3 ? title.substr(0, title.size() - 3) : std::string();
      parts.push_back(title);
      break;
    }
    case WindowKind::results: {
      const auto* node = static_cast<const ResultNode*>(ctx->object);
      parts.push_back(text_by_number(227, 0));
      for (int level = 1; level <= 3; ++level) {
        const ResultNode* a = ancestor_at(node, level);
        // The node's own name follows after the loop, so it is skipped here. For a node on level 2
        // this gives the level 1 name, then its own.
        if (a && a != node) parts.push_back(node_text(a, s));
      }
      parts.push_back(node_text(node, s));
      break;
    }
    case WindowKind::economicOverview: {
      const auto* record = static_cast<const GroupWindowRecord*>(ctx->object);
      parts.push_back(text_by_number(226, 0));
      // Text 890 and the item's name form one part, so no dash comes between them.
      parts.push_back(std::string(text_by_number(890, 0)) + item_text(record ? record->item : nullptr, s));
      break;
    }
    case WindowKind::salesEditor:
    case WindowKind::equityEditor:
    case WindowKind::productionCostEditor:
    case WindowKind::investmentEditor:
    case WindowKind::costCentreEditor:
    case WindowKind::economicItemEditor: {
      const auto* record = static_cast<const GroupWindowRecord*>(ctx->object);
      parts.push_back(text_by_number(226, 0));
      parts.push_back(item_text(record ? record->item : nullptr, s));
      break;
    }
    case WindowKind::loanEditor:
      parts.push_back(text_by_number(226, 0));
      parts.push_back(text_by_number(901, 0));
      break;
    default: {
      const auto* item = static_cast<const InputItem*>(ctx->object);
      parts.push_back(text_by_number(226, 0));
      const InputItem* first = ancestor_at(item, 1);
      parts.push_back(item_text(first, s));
      // Under these kinds the second level is named as well: an item on level 3 gives the names of
      // levels 1, 2 and 3. Under other kinds it gives levels 1 and 3.
      if (first && (first->kind == 10 || first->kind == 11 || first->kind == 13 || first->kind == 17)) {
        const InputItem* second = ancestor_at(item, 2);
        if (second && second != item) parts.push_back(item_text(second, s));
      }
      if (item && item != first) parts.push_back(item_text(item, s));
      break;
    }
  }
  // The first part is the window's label ("Input: ", "Results: "); a dash
  // after it read as a stray one ("Input: -Sales-..."): the label stands
  // before the names, which a spaced dash parts.
  std::string label = parts.empty() ? std::string() : parts.front();
  while (!label.empty() && label.back() == ' ') label.pop_back();
  std::vector<std::string> names(parts.size() > 1 ? parts.begin() + 1 : parts.end(), parts.end());
  // Names A and B give "Label A - B", or "B - A Label" in a right-to-left language, where the
  // label moves to the end as well.
  if (interfaceRtl) std::reverse(names.begin(), names.end());
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) joined += (i ? " - " : "") + names[i];
  std::string text;
  if (joined.empty())
    text = label;
  else
    text = interfaceRtl ? joined + " " + label : label + " " + joined;
  text = doubled_ampersands(text);
  // The limit applies after doubling, so added ampersands count. The loop below then removes
  // spaces and dashes left at the end by the cut or by an empty last name.
  if (text.size() > 198) text.resize(198);
  while (!text.empty() && (text.back() == ' ' || text.back() == '-')) text.pop_back();
  return text;
}
