/*
 * Copies one slot's phase lengths, period table and horizon start month into a standalone
 * calendar, which the depreciation methods read instead of the project.
 */
#include "engine/items/depreciation.h"
#include "model/project_slot.h"

DepreciationCalendar make_depreciation_calendar(int slot) {
  const ProjectData& data = slots[slot].data;
  DepreciationCalendar cal;
  cal.constructionPeriods = data.constructionPeriods();
  cal.productionPeriods = data.productionPeriods();
  cal.periodCount = data.periodCount();
  cal.closingMonth = data.horizon().horizonStart.month;
  cal.periods = data.periods;
  return cal;
}
