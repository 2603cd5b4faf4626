// The values typed into the planning-horizon window, checked and applied to
// the working copy. Each answers whether the value was taken and, when it
// was refused, the message to show; a refused or unreadable value leaves the
// working copy as it was, and the field shows the current value again.
// Every taken value is followed by the recomputation the window shows: the
// derived dates, the month records, the period table and the reference year.
#pragma once

#include "model/horizon/horizon_work.h"

struct HorizonEntry {
  bool changed = false;  // the working copy took a new value
  int message = 0;       // the refusal to show (a Message), 0 none
};

// Month and year in the locale's order, or a year alone (nothing after it
// but blanks), which starts the construction in the month after the closing
// month. The whole text is read, however long. An unreadable text or the
// date already entered changes nothing and asks nothing.
HorizonEntry enter_construction_start(HorizonWorkRecord& work, const char* text);
// Whole years 0.. with at most 120 construction months in all (message 5).
HorizonEntry enter_construction_years(HorizonWorkRecord& work, const char* text);
// Further months 0..11 (message 23), at most 120 construction months in all (5).
HorizonEntry enter_construction_months(HorizonWorkRecord& work, const char* text);
// Accounting years 1..50 of production that do not end before the detail
// months (message 6).
HorizonEntry enter_production_years(HorizonWorkRecord& work, const char* text);
// 0..24 detail months that do not reach past the horizon end (message 7).
HorizonEntry enter_detail_months(HorizonWorkRecord& work, const char* text);
// The closing month 1..12; with a horizon the period ends at the old
// closing month go and the periods are built anew.
HorizonEntry choose_closing_month(HorizonWorkRecord& work, int month);
// Production year index (0 = the first) of the reference year.
HorizonEntry choose_reference_year(HorizonWorkRecord& work, int index);

// The derived dates, month records, period table and reference year after
// a change of an entered value.
void recompute_horizon(HorizonWorkRecord& work);
// The period table and the reference year after a change that leaves the
// month records as they are.
void recompute_horizon_keeping_months(HorizonWorkRecord& work);
// A whole integer: blanks around it are allowed, anything else is not; an
// empty or blank text reads as 0. false when the text is no integer.
bool read_whole_integer(const char* text, int* value);
