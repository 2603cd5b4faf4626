// What the frame's own files share among themselves: drawing, applying.
#pragma once

struct TableEditorState;
struct VgmDrawnCell;
struct VgmWidget;

// Inside event 212 of the name grid and of a value grid (page its page).
void draw_name_cell(TableEditorState& s, VgmWidget* grid, const VgmDrawnCell& cell);
void draw_value_cell(TableEditorState& s, VgmWidget* grid, int page, const VgmDrawnCell& cell);
// The input bar's entry into the grid it edits, once per entry.
void table_editor_apply(TableEditorState& s);
