/*
 * Shrinks or grows a panel to the furthest right and bottom edges of its visible children, so
 * hidden widgets take no part in the page's size.
 */
#include "windows/common/form_page_fit.h"

#include <algorithm>

#include "toolkit/gui/vgm_widget.h"

void fit_form_page_to_content(VgmWidget* panel) {
  constexpr int margin = 10;
  if (!panel) return;
  int right = 0, bottom = 0;
  for (int i = 0; i < Vgm_ChildCount(panel); ++i) {
    VgmWidget* child = Vgm_Child(panel, i);
    if (!Vgm_IsVisible(child)) continue;
    VgmRect r;
    Vgm_GetRect(child, &r);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  VgmRect own;
  Vgm_GetRect(panel, &own);
  // The position stays and only the size changes: a furthest right edge of 300 gives a width of
  // 310. With no visible child the panel becomes 10 by 10.
  Vgm_MoveWidget(panel, own.x, own.y, right + margin, bottom + margin);
}
