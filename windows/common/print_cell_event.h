// The callback of a printed grid: each cell it draws shows the text that
// the form's cell function gives (print/print_grid.h, PrintCellText); every
// other event goes to the list's default handling.
#pragma once

#include <string>

#include "framework/grid_helpers.h"
#include "print/print_grid.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"

template <PrintCellText cellText>
long print_cell_event(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(grid, event, data);
  std::string text;
  const auto [column, row] = drawn_cell(grid, data);
  cellText(grid, row, column, &text);
  Tkit_ListDrawCellText(grid, text.c_str());
  return 0;
}
