// The commands the dispatch carries out itself: view modes, calculation and
// sensitivity, the percentage clipboard commands, the window modes, the
// language and colour dialogs' aftermath, the results windows' switches and
// chart dialogs, the comparison project, and the walks over projects and
// windows.
#pragma once

#include "framework/window_kinds.h"

struct CommandTarget;

// Opens the window of a kind through the registry for the command's slot
// and window, with the object given.
int open_command_window(WindowKind kind, const CommandTarget& t, void* object = nullptr);
// The menus of the command's window rebuilt, while it exists.
void rebuild_command_menus(const CommandTarget& t);

void switch_view_mode(CommandTarget& t, int viewMode);  // 18, 19, 21
void calculate_command(CommandTarget& t);               // 20
void sensitivity_command(CommandTarget& t);             // 22
void percentage_clipboard_command(CommandTarget& t);    // 35, 36
void classic_windows_command(CommandTarget& t);         // 39
void table_editors_command(CommandTarget& t);           // 40
void language_command(CommandTarget& t);                // 42
void colours_command(CommandTarget& t);                 // 43
void result_switch_command(CommandTarget& t);           // 51 to 54
void chart_dialog_command(CommandTarget& t);            // 55 to 57
void comparison_project_command(CommandTarget& t);      // 1107
// 1157 (step 1) and 1158 (step -1) from the slot.
void switch_project(int slot, int step);
void neighbour_window_command(CommandTarget& t);  // 1170 to 1173
