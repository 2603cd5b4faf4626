// The refit of a project's item data to a changed planning horizon. The
// store of the planning horizon runs it after the user agreed to the new
// periods and before the new horizon is copied into the slot: the slot still
// holds the old horizon, the working copy the new one. Values travel by
// date, measured from the start of their phase; values that meet in one new
// period are added up; what falls outside the new horizon is dropped. Where
// periods with different settings meet, or a loan's dates had to move, a
// change message is logged into the working copy.
#pragma once

#include <vector>

#include "model/horizon/horizon_work.h"

struct InputItem;

struct HorizonRefit {
  ProjectData& data;        // the slot's data, still on the old horizon
  HorizonWorkRecord& work;  // the new horizon, and where the messages go
  int slot;
  // The items of kinds 9, 10 and 11 that the refit left without data and
  // whose economic counterparts must go; the caller deletes those, since
  // deleting items belongs to the tree's owner and must not happen while the
  // tree is walked.
  std::vector<InputItem*> leftWithoutData;
};

// For each item of the sibling chain from first: its children, then the
// item itself (refit_item_data).
void refit_item_tree(InputItem* first, HorizonRefit& refit);
// Refits one item's committed data by its kind; the products, inflation,
// discounting and distribution items refit the slot's data they stand for.
void refit_item_data(InputItem* item, HorizonRefit& refit);

// The item's committed data go and it shows as new.
void reset_item_to_new(InputItem* item, HorizonRefit& refit);

// ---- dates between the two horizons ----------------------------------------

// The new planning period of a date's month (days are ignored): 0 before
// period 1, periodCount (clampAfter) or -1 after the last period.
int period_of_new_date(PackedDate date, int clampAfter, const HorizonWorkRecord& work);
// Months from b's month to a's month.
int month_offset(PackedDate a, PackedDate b);

// How offset_date places its result.
enum class OffsetPlacement {
  periodStart,        // the start of the new period holding the month
  periodEnd,          // its end
  constructionPhase,  // the given day, held inside the new construction phase
  yearAfterHorizon,   // the given day, held inside the accounting year after the horizon
};
// The month offset months after base's month, placed as asked; day is the
// day to keep (cut to the month's length) for the two unsnapped placements.
PackedDate offset_date(PackedDate base, int offset, OffsetPlacement placement, int day, const HorizonWorkRecord& work);

// The new period a date of the old horizon falls in, measured from the start
// of its phase: 0 before the old construction start; a construction date
// beyond the new construction periods goes to the last of them
// (toLastConstruction; period 1 when there are none) or gives -1; a date after
// the old horizon end gives periodCount + 1; a production date after the new
// horizon gives periodCount (clampAfter) or -1.
int map_old_date_to_period(PackedDate date, int toLastConstruction, int clampAfter, const HorizonRefit& refit);
// The old period of a new period's number; the end of old period p, for the
// investment's disposal.
int map_old_period_end(int oldPeriod, const HorizonRefit& refit);
