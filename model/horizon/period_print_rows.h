// The period grid of the planning horizon's printed page: which planning
// period each row shows and what its cells say. Long horizons print the
// construction and detail periods, the first yearly period, a row of "..."
// standing for the years between, and the last period.
#pragma once

#include <string>
#include <vector>

#include "model/project_data.h"

// One row below the heading row.
struct PeriodPrintRow {
  int period = 0;         // the planning period shown (0 in the "..." row)
  bool ellipsis = false;  // the row of "..." that stands for the years between
};

// The rows: every period when there are at most three yearly production
// periods; else the construction and detail periods, the first yearly
// period, the "..." row and the last period.
std::vector<PeriodPrintRow> period_print_rows(const HorizonHeader& horizon);

// The grid's columns: 1 the phase, 2 the start, 3 the end, 4 the months.
inline constexpr int periodPrintColumns = 4;
// The text of cell (column 1..4, row 0 = the heading row, 1.. the rows) in
// the report language; a right-to-left report mirrors the columns. Labels
// lose their colons.
std::string period_print_cell_text(const ProjectData& data, const std::vector<PeriodPrintRow>& rows, int column,
                                   int row);
