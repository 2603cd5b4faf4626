// A committed loan's drawings summed per planning period, as the loan
// window keeps them: dates before the first period in period 0, dates after
// the horizon in no period.
#pragma once

#include "model/data_blocks/loan_data.h"

struct ProjectData;

// The planning period (1..P) of a date, P + 1 for a date after the horizon.
int drawing_period_of(const ProjectData& data, PackedDate date);
// The period sums and the counts of a block whose lists are complete.
void sum_period_drawings(LoanData& loan, const ProjectData& data);
