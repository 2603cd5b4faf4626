/*
 * Loads an economic user item's values and supplies the labels, rule and number texts for its
 * rows. Rows and periods count from 1: periods is indexed by the row itself, while values holds
 * period p at p - 1.
 */
#include "windows/economic/user_item_grid.h"

#include <algorithm>

#include "framework/grid_helpers.h"
#include "model/data_blocks/tax_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/number_field.h"
#include "windows/economic/economic_fields.h"

void load_user_item(EconUserData& work, const InputItem& item, int slot) {
  init_econ_item_data(work, slot);
  // The cast gives null for an item without a block or with one of another type, and the defaults
  // stay.
  if (const auto* block = dynamic_cast<const EconUserData*>(item.data.get())) {
    work.image.header = block->image.header;
    // The work keeps its own length: surplus stored values are dropped, and missing ones leave the
    // defaults.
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

void draw_user_item_rule(VgmWidget* grid, int slot) { draw_rule_under_row(grid, slots[slot].data.constructionPeriods()); }

int last_valued_period(const EconUserData& block) {
  // Searches from the end: values 5, 0, 3, 0 give 3.
  for (int p = static_cast<int>(block.values.size()); p >= 1; --p) {
    if (block.values[static_cast<std::size_t>(p - 1)] != 0.0) return p;
  }
  return 0;
}

std::string user_item_number(double v) { return field_number_text(v, 2); }
