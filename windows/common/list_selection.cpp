#include "windows/common/list_selection.h"

#include "toolkit/gui/tkit_list.h"

int selected_list_row(VgmWidget* list) {
  const int keepColumn = Tkit_ListCursorColumn(list), keepRow = Tkit_ListCursorRow(list);
  const int row = Tkit_ListFirstSelected(list) ? Tkit_ListCursorRow(list) : 0;
  Tkit_ListSetCursor(list, keepColumn, keepRow);
  return row;
}
