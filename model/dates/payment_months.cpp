#include "model/dates/payment_months.h"

int months_per_period(std::int16_t frequencyCode) {
  switch (frequencyCode) {
    case 0: return 12;
    case 1: return 6;
    case 2: return 3;
    default: return 1;
  }
}

int is_payment_month(PackedDate date, int frequencyCode, int firstMonth) {
  const int step = months_per_period(static_cast<std::int16_t>(frequencyCode));
  int month = firstMonth;
  // Each payment month follows from the one before, 12 / step of them.
  for (int i = 0; i < 12 / step; ++i) {
    if (date.month == month) return 1;
    month = (month - 1 + step) % 12 + 1;
  }
  return 0;
}
