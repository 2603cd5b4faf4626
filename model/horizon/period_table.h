// The period table of a planning horizon: the construction periods and the
// detail periods as the month records divide them, then one period per
// accounting year up to the horizon end, framed by the opening point and
// the accounting year after the horizon.
#pragma once

#include "model/horizon/horizon_work.h"

struct InputItem;

// Builds the working copy's table and its counts (construction, production
// and detail periods, periodCount, yearCount, yearlyTables). Without a
// horizon the counts are 0 and the table stays as it is.
void build_period_table(HorizonWorkRecord& work);

// 1 when the working table differs from the slot's committed one in its
// counts or in the start or end of any entry 0..periodCount + 1; 0 when the
// slot has no table yet or nothing differs.
int period_table_changed(const HorizonWorkRecord& work, const ProjectData& committed);

// 1 when storing the working copy would change the project: the horizon
// item is new (with commitAll, or while the slot holds no period table),
// the period table changed, or the reference year or the detail months
// differ. Normalises horizonStart and builds the table first. Without a
// horizon: the item's state with commitAll, else 0.
int horizon_modified(HorizonWorkRecord& work, const InputItem& item, const ProjectData& committed, int commitAll);
