// The month strip below the planning horizon: the construction months and
// the detail months side by side as columns 1..T, divided into planning
// periods. The operations edit the working copy's month records and rebuild
// the records, the period table and the reference year after them, so the
// strip always shows what a store would commit. Columns are 1-based; column
// c shows construction month c - 1 for c <= n and detail month c - n - 1
// after them.
#pragma once

#include "model/horizon/horizon_work.h"

// The division lengths the radio buttons choose.
enum DivisionChoice {
  divisionYears = 0,      // 12 months
  divisionHalfYears = 1,  // 6 months
  divisionQuarters = 2,   // 3 months
  divisionMonths = 3,     // 1 month
  divisionOther = 4,      // the months typed beside the choice
};

// The columns in use: construction months plus detail months.
int strip_column_count(const HorizonWorkRecord& work);
// The record a column shows; null outside 1..T.
MonthRecord* strip_record(HorizonWorkRecord& work, int column);
const MonthRecord* strip_record(const HorizonWorkRecord& work, int column);
// 1 when the column shows a detail month, 0 for a construction month.
int strip_column_is_detail(const HorizonWorkRecord& work, int column);

// The period length of a choice; for the other length the whole integer of
// otherText, 0 when it cannot be read.
int division_length(int choice, const char* otherText);

// Marks periods of length months, count times, starting at column (a period
// starts there). The months are counted from the column regardless of the
// ends that the rebuild forces afterwards, so a period that crosses the
// closing month is cut there and the count goes on. A count of 0 changes only
// the month before the column, a negative count runs to the end of the
// phase, a length of 0 clears every end from the column on. The division
// stays in the column's phase. Nothing happens for a column outside 1..T.
void apply_period_division(HorizonWorkRecord& work, int column, int length, int count);
// Joins the period that holds the column with the next one (the first end
// from the column on, within its phase, goes). Ends that the rebuild forces
// come back.
void remove_period_end(HorizonWorkRecord& work, int column);
// One period per accounting year in each phase, cut at the phase ends.
void reset_period_division(HorizonWorkRecord& work);

// Which of the three buttons can act for the selected column (0 = none).
struct DivisionButtons {
  bool apply = false;      // a column is selected
  bool removeEnd = false;  // its period ends neither at the closing month nor at its phase end
  bool reset = false;      // a horizon is entered
};
DivisionButtons update_division_buttons(const HorizonWorkRecord& work, int column);

// What the strip must do after the records were rebuilt.
struct StripRefresh {
  int cursorColumn = 0;      // the column the cursor belongs on (0 = leave it)
  int removeMarkColumn = 0;  // the column that loses the end mark (0 = none)
  int setMarkColumn = 0;     // the column that gets it (0 = none)
  bool redraw = false;       // some record is dirty
};
// The cursor goes back to column 1 when its column left the strip or when
// the strip is scrolled past its end; the end mark moves to column T. All
// dirty flags are cleared. firstVisible and lastVisible are the strip's
// visible columns (0 when unknown).
StripRefresh refresh_month_strip(HorizonWorkRecord& work, int selectedColumn, int firstVisible, int lastVisible);

// What one strip cell shows.
struct MonthCell {
  bool shown = false;      // a horizon is entered and the column is in use
  bool showsYear = false;  // first column or January: the year in the top band
  int yearOfCentury = 0;   // year mod 100
  int month = 0;
  int periodMonths = 0;
  bool endsPeriod = false;  // a double line at the bottom band's right edge
  bool endsConstruction = false;
  bool yearLine = false;  // a line at the top band's right edge
};
MonthCell month_cell(const HorizonWorkRecord& work, int column);
// The colour resource of a period length: "Color3" for 12 months, "Color4"
// for 6, "Color5" for 3, "Color7" for 1, "Color8" for any other.
const char* period_length_colour(int months);
