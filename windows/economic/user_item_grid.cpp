#include "windows/economic/user_item_grid.h"

#include <algorithm>

#include "model/data_blocks/tax_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/economic/economic_fields.h"

void load_user_item(EconUserData& work, const InputItem& item, int slot) {
  init_econ_item_data(work, slot);
  if (const auto* block = dynamic_cast<const EconUserData*>(item.data.get())) {
    work.image.header = block->image.header;
    const std::size_t n = std::min(block->values.size(), work.values.size());
    std::copy_n(block->values.begin(), n, work.values.begin());
  }
}

std::string user_item_period_label(int row, int slot) {
  std::string text;
  const auto& periods = slots[slot].data.periods;
  if (row >= 1 && row < static_cast<int>(periods.size())) format_month_year(periods[static_cast<std::size_t>(row)].start, text);
  return text;
}

void draw_user_item_rule(VgmWidget* grid, int slot) {
  const int ruleRow = slots[slot].data.constructionPeriods();
  if (!grid || ruleRow == 0 || Tkit_ListCursorRow(grid) != ruleRow || Tkit_ListCursorColumn(grid) < 0) return;
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  if (!Vgm_BeginDraw(grid, &cell)) return;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const VgmColor ink = Tkit_ListIsCursorSelected(grid) ? format.selectFore : format.fore;
  const int bottom = cell.y + cell.height;
  for (int y : {bottom - 2, bottom - 3}) Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, ink);
  Vgm_EndDraw(grid);
}

int last_valued_period(const EconUserData& block) {
  for (int p = static_cast<int>(block.values.size()); p >= 1; --p) {
    if (block.values[static_cast<std::size_t>(p - 1)] != 0.0) return p;
  }
  return 0;
}

std::string user_item_number(double v) { return econ_number_text(v, 2); }
