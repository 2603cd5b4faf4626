// The values mark of a table editor's row as the user sees it: the ground
// of the small box that holds the item's icon in the name grid turns the
// marked colour while the item being edited holds values.
#pragma once

#include <algorithm>

#include "editors/table_editor.h"
#include "gui_test_support.h"
#include "toolkit/gui/vgm_color.h"
#include "user_driver.h"

// The space the editor leaves round the icon's box in its cell.
inline constexpr int iconBoxMargin = 2;

// Whether the item's first row (row) shows the mark: the box's corner,
// outside the round item icon drawn on it.
inline bool shows_values_mark(VgmWidget* names, int row) {
  const VgmRect cell = user::cell_rect(names, iconColumn, row);
  const int side = std::min(cell.width, cell.height) - 2 * iconBoxMargin;
  if (side <= 2) return false;
  const int x = cell.x + (cell.width - side) / 2 + 1, y = cell.y + (cell.height - side) / 2 + 1;
  return pixel_at(names, x, y) == (Vgm_Color("Color3") & 0xFFFFFFu);
}
