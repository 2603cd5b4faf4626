// A double rule under a grid's cell, which closes a phase or a part of a
// table (the last construction period, a subtotal).
#pragma once

struct VgmWidget;

// After the cell at the grid's cursor was drawn: two lines along its
// bottom in the cell's ink (selected or not).
void draw_cell_double_rule(VgmWidget* grid);
