// Menus and the tool bar: which commands are enabled, the texts by number,
// the parts of the menus that change at run time (recent files, open
// projects and their windows, tool-bar states, view-mode marks). A command
// number is the menu item's id, the tool-bar button's command and the
// number of the command's text; generated items use 2000 (an open project),
// 2001 (a window of a project) and 2002 (a recent file).
#pragma once

#include <string>

#include "framework/commands.h"
#include "framework/window_kinds.h"

struct InputItem;
struct ResultNode;
struct VgmMenu;
struct VgmMenuBar;
struct VgmWidget;
struct WindowContext;

// Option flag shown as a check mark, toggled by the command dispatcher.
extern int& toggle41;

// The view switches of the results windows' charts, commands 51 to 54. The
// results windows keep them; the menus show them as check marks.
struct ChartViewOptions {
  int valueGrid = 0;  // 51: chart option 8, the grid of values under the chart
  int legend = 0;     // 52: chart option 10, the legend
  int readout = 0;    // 53: the read-out panel beside the chart
  int overlay = 0;    // 54: the overlaid series of a chart that has them
};

// 1 when the command is enabled for the window of ctx; may also set the
// check mark of the command's item in the window's menu bar. fromOutline 1
// makes command 56 look at the node of the project outline's current result
// line instead of the window's node.
int menu_command_enabled(int command, const WindowContext* ctx, int fromOutline);
// The number of the text that says why the command is dimmed for the window
// of ctx; 0 when it is not dimmed or gives no reason.
int menu_command_dimmed_reason(int command, const WindowContext* ctx, int fromOutline);
// Item i of the menu, enabled as given, tells in its tip why it is dimmed.
void tell_why_dimmed(VgmMenu* menu, int i, int enabled, const WindowContext* ctx, int fromOutline);
// Menu titles, item texts and tool-bar hints from the texts by number.
void set_menu_texts(VgmWidget* window);
// The same for the menus of a bar as a window of the kind shows them: each
// menu's title and the text of each fixed item.
void set_menu_bar_texts(VgmMenuBar* bar, WindowKind kind);
// The text of each fixed item of a menu and its submenus, as a window of
// the kind labels the command (its own pop-up menus alike); the other items
// keep theirs.
void set_menu_item_texts(VgmMenu* menu, WindowKind kind);
// Recent files, open projects, window lists, tool-bar states and the
// enabling of every fixed item.
void rebuild_menus(VgmWidget* window);
// Enabling of the clipboard commands 33 to 36 only.
void update_edit_menu(VgmWidget* window);
void check_view_mode_menu(VgmMenuBar* menuBar, int viewMode, WindowKind kind);

// A menu positioned on an item.
struct MenuPosition {
  VgmMenu* menu = nullptr;
  int index = -1;
};
// The menu of the bar that holds the item with that command (separators
// skipped); menu null when none does.
MenuPosition find_menu_command(VgmMenuBar* menuBar, int command);

// The text of a window in the Window menu's list of a project.
std::string window_menu_text(VgmWidget* window);
// The tool bar the window's commands act on: its own (kind 85) or the main
// window's "TBar".
VgmWidget* tool_bar_of(const WindowContext* ctx);

// 1 when another project (slot p, or any with p = -1) than base has valid
// results that can be compared with the node's table: the variant it shows,
// or the per-year (perYear 1) or per-period one.
int comparable_project_exists(const ResultNode* node, int p, int base);
int comparable_project_exists(const ResultNode* node, int perYear, int p, int base);
// 1 when some leaf at or below the items (for the project's root: its
// children) can be deleted; count items are looked at.
int any_deletable_leaf(const InputItem* item, int count, int slot);
// Depth first over the item, its descendants and its following siblings:
// 1 when some item has a data block and economicLinkable set (and no linked
// item, or a linked item).
int any_flagged_item(const InputItem* item);
int any_flagged_unlinked_item(const InputItem* item);
int any_flagged_linked_item(const InputItem* item);

// What the rules need of the shell, the results windows and printing; they
// install these. Until then: no table editor is open for an item, no
// derived comparison table, chart view switches off, no remark.
struct MenuHooks {
  // A table editor is open for the item's kind and first key byte, with the
  // economic mapping of the node dispatch.
  int (*isTableEditorOpen)(const InputItem* item, int slot);
  // The base table number of a results window's node.
  int (*resultBaseTable)(const ResultNode* node, int slot);
  // The chart view switches the results windows keep.
  const ChartViewOptions& (*chartViewOptions)();
  // The remark text of a topic exists.
  int (*remarkExists)(int topic, int slot);
};
void set_menu_hooks(const MenuHooks& hooks);
const MenuHooks& menu_hooks();

// ---- the recent-file list of the settings file ---------------------------------
inline constexpr int recentFileCount = 5;
// Entry n (0..4) into buffer (at most size - 1 characters); empty when
// missing. Returns the length read.
int read_recent_file(int n, char* buffer, int size);
std::string read_recent_file(int n);
void write_recent_file(int n, const char* path);
// The path first, then the other entries in their old order without it
// (letter case ignored), at most five.
void add_recent_file(const char* path);
