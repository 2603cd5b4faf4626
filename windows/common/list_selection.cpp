/*
 * Gives the row of a list's first selected cell, with 0 standing for no selection.
 */
#include "windows/common/list_selection.h"

#include "framework/grid_helpers.h"

int selected_list_row(VgmWidget* list) {
  int column = 0, row = 0;
  return first_selected_cell(list, &column, &row) ? row : 0;
}
