// The planning period in which a date falls.
#pragma once

#include <cstdint>

#include "model/dates/packed_date.h"

// Period number 0..periodCount of the slot for a date; only year and month
// count. A month before the first period gives 0, a month after the last
// period gives periodCount (it counts in the last period).
std::int16_t period_of_date_clamped(const PackedDate& date, int slot);
// The same lookup on a period table: entries 1..periodCount of periods are
// tried in order; a month after the last period gives periodCount.
std::int16_t find_period_clamped(const PackedDate& date, const PeriodEntry* periods, int periodCount);
