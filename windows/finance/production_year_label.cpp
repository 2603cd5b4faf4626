// The row headings of the tax group's grids.
#include "windows/finance/production_year_label.h"

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"

std::string production_year_label(int row, int slot) {
  const PackedDate start = slots[slot].data.horizon().productionStart;
  PackedDate date = start;
  // Row 1 is the production start itself. For row 3 the inner call gets 2, the years already
  // passed, and the outer one steps past their end.
  if (row > 1) date = add_months_to_date(add_months_to_date(start, row - 1, 0, 1, 1, slot), 0, 1, 0, 0, slot);
  std::string text;
  format_month_year(date, text);
  return text;
}
