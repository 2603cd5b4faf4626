// A double rule under a grid's cell.
#include "windows/common/cell_double_rule.h"

#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"

void draw_cell_double_rule(VgmWidget* grid) {
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  if (!Vgm_BeginDraw(grid, &cell)) return;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const VgmColor ink = Tkit_ListIsCursorSelected(grid) ? format.selectFore : format.fore;
  const int bottom = cell.y + cell.height;
  // For a cell at y 10 that is 20 high, bottom is 30 and the lines run at 28 and 27, inside the
  // rectangle the drawing was begun for.
  for (int y : {bottom - 2, bottom - 3}) Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, ink);
  Vgm_EndDraw(grid);
}
