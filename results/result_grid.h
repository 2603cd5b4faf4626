// The value grid "ScheduleLBox" of a results window: drawing its cells,
// clicks on headings and on the expand boxes of rows, and the keys that
// move inside the table.
#pragma once

struct ResultWindowData;
struct VgmCellClick;
struct VgmDrawnCell;
struct VgmWidget;

// Event 212 of the grid.
void draw_result_grid_cell(VgmWidget* grid, const VgmDrawnCell& cell);
// Event 215 of the grid (where: the cell and point clicked).
long result_grid_click(VgmWidget* grid, const VgmCellClick* where);
// Event 107 of the grid: the arrow keys move only inside the table.
long result_grid_key(VgmWidget* grid, void* data);

// The width of the expand box at the right end of a row heading.
int expand_box_width();

// Makes every column of the grid as wide as its widest text (at least as the
// window lays it out): a number cut at the cell's edge would lose its
// leading digits and sign.
void fit_result_grid_columns(VgmWidget* grid, const ResultWindowData& data);
