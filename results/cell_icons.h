// An icon drawn centred in the cursor cell of a list (inside its draw
// event, after the cell's text).
#pragma once

struct VgmWidget;

void draw_cell_icon(VgmWidget* list, const char* module, const char* name);
