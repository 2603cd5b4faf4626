// What the frame's own files share among themselves: drawing, the input
// bar, the grids and pages.
#pragma once

struct TableEditorState;
struct VgmDrawnCell;
struct VgmWidget;

// Inside event 212 of the name grid and of a value grid (page its page).
void draw_name_cell(TableEditorState& s, VgmWidget* grid, const VgmDrawnCell& cell);
// The width the name cell of row r needs to show its name whole, as
// draw_name_cell draws it (indent and margins); 0 for a row without one.
int name_cell_width(const TableEditorState& s, VgmWidget* grid, int r);
void draw_value_cell(TableEditorState& s, VgmWidget* grid, int page, const VgmDrawnCell& cell);
// The input bar over the editor's grids, its line, mini buttons and combo
// (table_editor_bar.cpp).
void set_editor_bar(TableEditorState& s);
// The callbacks of the name grid, the value grids and the notebook
// (table_editor_grids.cpp).
void set_editor_grid_callbacks(TableEditorState& s);
// Scrolls a grid so that topRow is its first visible row, keeping its column.
void align_editor_grid(VgmWidget* grid, int topRow);
