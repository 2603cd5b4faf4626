// The comparison table as a print-list entry: the snapshot taken when it is
// added to the print list, and the texts of its printed grids.
#pragma once

#include <string>

#include "print/print_list.h"

struct ComparisonState;
struct VgmWidget;

// The record of the comparison window's marked pairs, or null when the
// window has no private data.
ComparisonPrintRecord* make_comparison_print_record(VgmWidget* window, int slot);
// The same from the table itself (what the window's hook calls).
ComparisonPrintRecord* make_comparison_print_record_of(const ComparisonState& state, int slot);

// The label of record row `row` (1-based) in the output language.
std::string comparison_print_label(int row, const ComparisonPrintRecord& record);
// The texts of the printed grids: grid row 0 headings, grid column 1 the
// labels, columns c >= 2 position c - 2. rankOrder: "IndLBox", else
// "ProjLBox".
std::string comparison_print_cell_text(const ComparisonPrintRecord& record, int rankOrder, int gridRow, int gridColumn);
// Fills the chart values of the record (value i x m + i of rank position i).
void fill_comparison_print_chart(ComparisonPrintRecord* record);
