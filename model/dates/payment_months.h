// Payment schedules: how many months a payment frequency spans and whether a
// date's month is one of the schedule's payment months.
#pragma once

#include <cstdint>

#include "model/dates/packed_date.h"

// Frequency code 0 gives 12 (yearly), 1 gives 6, 2 gives 3, any other 1.
int months_per_period(std::int16_t frequencyCode);
// 1 when the date's month is a payment month of a schedule with that
// frequency whose first payment falls in firstMonth (1..12).
int is_payment_month(PackedDate date, int frequencyCode, int firstMonth);
