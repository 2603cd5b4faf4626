// The paste of the tax group's grids: like paste_grid_selection, but a grid
// without a selected cell takes the block last copied at the place it was
// copied from.
#pragma once

struct InputGrid;

// The clipboard's block from the first selected cell (with pasteOption: to
// the end of the grid), scaled by pastePercent, each value written through
// update_cell_value. Without a selected cell the block last copied is used,
// kept within the grid's data cells. A value `takes` refuses for its column
// (a negative rate) leaves its cell alone.
void paste_at_selection_or_last_copy(InputGrid& g, const char* text, bool (*takes)(int column, double v) = nullptr);

// Cell (row, column) of the clipboard's block as a number scaled by
// percent; false when the block has no such cell or it is no number.
bool read_pasted_cell(const char* text, int row, int column, double percent, double* v);
