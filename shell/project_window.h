// The project window: one per loaded project, showing its input tree or its
// results tree as an owner-drawn outline with a node diagram beside it, the
// pop-up menus of its lines, its keys and the backup timer.
#pragma once

#include <cstdint>

#include "framework/project_view.h"

struct InputItem;
struct ResultNode;
struct VgmLine;
struct VgmMenu;
struct VgmWidget;

inline constexpr int backupTimerId = 1;

// ---- the window (project_window.cpp) ----------------------------------------------
VgmWidget* open_project_window(int slot);
long project_window_callback(VgmWidget* window, int event, void* data);
long node_diagram_callback(VgmWidget* diagram, int event, void* data);
long outline_callback(VgmWidget* outline, int event, void* data);
void expand_input_branch(VgmLine* line, int wholeBranch, int slot);
void expand_result_branch(VgmLine* line, int wholeBranch, int slot);
void refresh_outline_branch(VgmLine* line, int slot);
void refresh_result_branch(VgmLine* line, int slot);
void refresh_input_icons(InputItem* item, int slot);
void activate_current_line(int wholeBranch, VgmWidget* projectWindow);
// node: the InputItem (view 1) or ResultNode (views 2 and 4) of the line.
void prepare_node_menu(VgmMenu* menu, const void* node, VgmWidget* projectWindow);
void run_node_menu_command(int command, VgmWidget* outline);
// The colour of screen element e (0..9), or its derived colour.
std::uint32_t screen_element_colour(int e, int derived);
// The slot whose project window holds the widget; -1 when none.
int slot_of_widget(const VgmWidget* widget);
// A backup tick: writes the backup unless a calculation runs, in which
// case it is written once the run has ended (finish_deferred_backup).
void backup_tick(int slot);
void finish_deferred_backup(int slot);
// 1 while a calculation runs (the engine's progress callback may process
// events); the silent calculations set it too.
extern int& calculationRunning;

// Whether a branch's lines below it are shown in the outline.
bool input_expanded(const InputItem* item);
bool result_expanded(const ResultNode* node);

// ---- the keys (outline_keys.cpp) --------------------------------------------------
void outline_key(VgmWidget* outline);
// 1 when the current line of the project window is a branch whose lines
// below are not shown.
int current_line_is_closed_branch(VgmWidget* projectWindow);
// View > Next item and Previous item in the project window: the next or
// previous item (input view) or included table (results views) becomes the
// current line, the branches above it opened; from the root the first or
// the last one.
void step_outline_item(int slot, bool next);

// ---- the lines (outline_lines.cpp) --------------------------------------------------
void draw_outline_line(VgmWidget* outline, const void* drawData);
void press_outline(VgmWidget* outline, const void* pointerData);
void act_on_input_item(VgmWidget* outline, InputItem* item, int wholeBranch);
void act_on_result_node(VgmWidget* outline, ResultNode* node, int wholeBranch);
void prepare_chart_menu(VgmMenu* menu, ResultNode* node, VgmWidget* projectWindow);
void switch_result_inclusion(VgmWidget* projectWindow);
void set_result_subtree_state(ResultNode* node, VgmLine* line, int include, int redraw, int slot);
void set_result_parent_states(VgmLine* line, int include, int level, int slot);
void update_hover_tip(VgmWidget* outline);
void hide_hover_tip(int slot);
// Press zones of a line (x0, w the line, px the pointer): 1 the state or
// view icon, 2 the marker or the inclusion icon, 0 elsewhere.
int input_press_zone(int x0, int w, int px, int marker, int leftToRight);
int result_press_zone(int x0, int w, int px, int leftToRight);
// The marker test and the linked test of an input line.
int item_has_marker(const InputItem* item, int slot);
int item_is_linked(const InputItem* item);
// The icons of a result line: the inclusion and the view icon.
int result_view_icon(const ResultNode* node);

// ---- views and navigation (outline_view.cpp) ------------------------------------
void set_outline_view(int viewMode, VgmWidget* window, int slot, void* menuBar);
void set_view_mode(int slot, int viewMode);
void derive_result_group_states(ResultNode* node);
void store_current_line(VgmWidget* outline, VgmLine* line, int slot);
void move_outline_cursor(VgmWidget* outline, int visibility);
void draw_outline_cursor_frame(int check, int frame, VgmWidget* outline);
void centre_outline_root(VgmLine* line, VgmWidget* outline);
InputItem* next_input_leaf(InputItem* item, int slot);
InputItem* previous_input_leaf(InputItem* item, int slot);
ResultNode* next_result_leaf(ResultNode* node, int slot);
ResultNode* previous_result_leaf(ResultNode* node, int slot);
int is_skipped_economic_item(const InputItem* item);
// The saved scroll state of a view (the slot's 8-byte fields).
void save_scroll_state(int slot, int viewMode);
void restore_scroll_state(int slot, int viewMode);
// The title of the project window in a view: text 389 + view mode.
void set_view_title(VgmWidget* window, int viewMode);
