/*
 * Draws a loaded icon into a square within a list cell.
 */
#include "results/cell_icons.h"

#include <algorithm>

#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"

void draw_cell_icon(VgmWidget* list, const char* module, const char* name, int left) {
  VgmRect cell;
  Tkit_ListCellRect(list, &cell);
  const VgmIcon* icon = Vgm_LoadIcon(module, name);
  // Testing the icon first keeps each successful Vgm_BeginDraw paired with Vgm_EndDraw.
  if (!icon || !Vgm_BeginDraw(list, &cell)) return;
  // A cell 14 high gives side 10; from 20 up, 16.
  const int side = std::min(cell.height - 4, 16);
  VgmRect r{left >= 0 ? cell.x + left : cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side,
            side};
  Vgm_DrawIcon(&r, icon);
  Vgm_EndDraw(list);
}
