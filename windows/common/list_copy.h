// The copy of a read-only grid's selection (the windows that show what
// other windows enter): the measure notes the selected block in the slot's
// edit context, the copy writes that block's cell texts with the
// clipboard's tabs and line breaks.
#pragma once

#include <functional>
#include <string>

struct VgmWidget;

// The text of a cell as the clipboard takes it.
using ListCellText = std::function<std::string(int row, int column)>;

// The list's selected block (from firstColumn on) noted as the slot's grid
// selection; the room its copy takes, each cell's text and a separator
// after it. 0 without a selection.
long measure_list_selection(VgmWidget* list, int slot, const ListCellText& cellText, int firstColumn = 0);
// The noted block's cells into buffer, cut to room characters.
void copy_noted_selection(char* buffer, long room, int slot, const ListCellText& cellText);
