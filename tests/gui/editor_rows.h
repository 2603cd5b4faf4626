// Where a table editor shows an item: its first row in the editor's grid
// of names, found by the name the user reads there.
#pragma once

#include <string>

#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace editor_rows {

// The item's first row; -1 when the grid shows none. The rows follow the
// outline: where items of the area share the name, those before it count.
inline int item_first_row(VgmWidget* window, const char* namesGrid, const InputItem* item, int slot) {
  const std::string name = item_name(item->nameNumber, item->listKind, 0, slot);
  int before = 0;
  bool reached = false;
  samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
    if (i == item) reached = true;
    if (!reached && i->kind == item->kind && i->level > 0 && name == item_name(i->nameNumber, i->listKind, 0, slot))
      ++before;
  });
  VgmWidget* grid = Vgm_ChildByName(window, namesGrid);
  for (int r = 1; grid && r <= Tkit_ListRowCount(grid); ++r) {
    if (user::cell(grid, 1, r) == name && before-- == 0) return r;
  }
  return -1;
}

}  // namespace editor_rows
