// An icon drawn in the cursor cell of a list (inside its draw event, after
// the cell's text): centred, or `left` pixels from the cell's left edge.
#pragma once

struct VgmWidget;

void draw_cell_icon(VgmWidget* list, const char* module, const char* name, int left = -1);
