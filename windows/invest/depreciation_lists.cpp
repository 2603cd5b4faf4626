/*
 * Fills the two depreciation combos from the method texts and from the project's periods. The
 * methods' choice is selected here, while the start's entry number is returned for the caller to
 * select.
 */
#include "windows/invest/depreciation_lists.h"

#include <string>

#include "framework/text_numbers.h"
#include "model/data_blocks/item_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_combo.h"

void list_depreciation_methods(VgmWidget* combo, int method) {
  for (int i = 0; i < depreciationMethodCount; ++i)
    Tkit_ComboAddItem(combo, text_by_number(text_number::depreciation_method_text(i), 0), i);
  Tkit_ComboSelect(combo, method);
}

int list_depreciation_starts(VgmWidget* combo, int slot, const PackedDate& start) {
  const ProjectData& data = slots[slot].data;
  Tkit_ComboClear(combo);
  int chosen = 0;
  // With 2 construction periods of 7 in total, i runs from 3 to 7 and n from 0 to 4; a start equal
  // to period 5's returns 2.
  for (int i = data.constructionPeriods() + 1, n = 0; i <= data.periodCount(); ++i, ++n) {
    const PackedDate& periodStart = data.periods[static_cast<std::size_t>(i)].start;
    std::string text;
    format_month_year(periodStart, text);
    Tkit_ComboAddItem(combo, text.c_str(), n);
    if (periodStart == start) chosen = n;
  }
  return chosen;
}
