// The paste of the tax group's grids: like paste_grid_selection, but a
// value a column refuses leaves its cell alone.
#pragma once

struct InputGrid;

// The clipboard's block from the first selected cell (with pasteOption: to
// the end of the grid), scaled by pastePercent, each value written through
// update_cell_value. Without a selected cell nothing changes: the user
// chose no place, also for a paste to the end. A value `takes` refuses for
// its column (a negative rate) leaves its cell alone.
void paste_at_selection(InputGrid& g, const char* text, bool (*takes)(int column, double v) = nullptr);

// Cell (row, column) of the clipboard's block as a number scaled by
// percent; false when the block has no such cell or it is no number.
bool read_pasted_cell(const char* text, int row, int column, double percent, double* v);
