/*
 * Computes dialog positions from the main window's MDI area, or from the whole screen when there
 * is none. Both placing functions do nothing for a window that no longer exists.
 */
#include "framework/dialog_placement.h"

#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

void dialog_area(int* x, int* y, int* width, int* height) {
  VgmRect area;
  if (!Tkit_MdiClientRect(&area)) {
    area.x = 0;
    area.y = 0;
    Vgm_ScreenSize(&area.width, &area.height);
  }
  *x = area.x;
  *y = area.y;
  *width = area.width;
  *height = area.height;
}

void centre_dialog(VgmWidget* window) {
  if (!Vgm_WindowExists(window)) return;
  int x, y, w, h;
  dialog_area(&x, &y, &w, &h);
  VgmRect own;
  Vgm_GetRect(window, &own);
  // In an area 1000 by 800 at 0,0, a 300 by 200 window lands at 350,250.
  Vgm_SetWindowRect(window, x + w / 2 - own.width / 2, y + h / 2 - own.height / 2 - 50, own.width, own.height);
}

void place_dialog_over_client(VgmWidget* window) {
  if (!Vgm_WindowExists(window)) return;
  int x, y, w, h;
  dialog_area(&x, &y, &w, &h);
  Vgm_SetWindowRect(window, x + 20, y - 50, w - 45, h);
}
