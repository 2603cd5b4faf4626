// The month records of the strip: one per construction month and per
// detail month, each knowing whether it ends a planning period and how long
// that period is. The period table is read off them.
#pragma once

#include "model/horizon/horizon_work.h"

// Gives every month of both phases its month and year, forces a period end
// at the closing month and at the last month of each phase, resets the
// records beyond the phases and recomputes the period lengths. Ends the user
// set elsewhere stay. Without a horizon every record is reset. Records whose
// month, year, end or length change are marked dirty.
void rebuild_month_records(HorizonWorkRecord& work);

// The records as a stored period table divides the months: the construction
// periods from the construction start, the detail periods from the
// production start; every other record reset. A table that holds more
// months than the strip has is read only as far as the strip goes.
void load_month_records(HorizonWorkRecord& work);

// A record as it is beyond its phase.
void reset_month_record(MonthRecord& record);
