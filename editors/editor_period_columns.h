// The period columns of the editors whose period page opens with period 0
// where the project has opening values (investment, production costs,
// equity, loans): which column shows which period, and its heading.
#pragma once

#include <string>

#include "editors/table_editor.h"

// 1 when period 0 shows as the first column, else 0.
int lead_column(const TableEditorState& s);
// The period a column of the period page shows.
int entry_of_column(const TableEditorState& s, int column);
// A period column's heading: the text of period 0, or the month and year
// the period starts, broken in two lines where it is long (output: the
// printed texts).
std::string period_column_heading(const TableEditorState& s, int column, int output);
