// Which copy of a table row the results window, printing, the charts and
// the table dump show.
#pragma once

#include "model/store/table_records.h"

// The tables of result group 22 (the cost tables) are shown from their
// rows' base copies: the first costing pass's costs of what each period
// produces, beside the capacity use and the unit costs it also writes. The
// second costing pass rewrites the current rows with the costs of what
// each period sells, which the tables built after it read.
inline constexpr int baseCopyGroup = 22;
inline bool shown_from_base_copies(int resultGroup) { return resultGroup == baseCopyGroup; }

// Only the builders of those tables save base copies, so a node with one
// belongs to a table shown from them.
inline bool has_base_copy(const RowNode& node) { return node.baseStatus != 0; }
