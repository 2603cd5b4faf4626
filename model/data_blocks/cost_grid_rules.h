// How a value typed, cut, shared or pasted into the period grid of a cost
// item changes the linked columns of one row: quantity x price = amount
// (columns 1 to 3) and variable + fixed share = 100 (columns 4 and 5).
#pragma once

#include <array>
#include <vector>

#include "model/data_blocks/cost_data.h"

inline constexpr int costColumnQuantity = 1;
inline constexpr int costColumnPrice = 2;
inline constexpr int costColumnAmount = 3;
inline constexpr int costColumnVariable = 4;
inline constexpr int costColumnFixed = 5;

// A block's columns split into a value range (1..3) and a share range
// (4..5); first 0 = none.
struct CostColumnRanges {
  int valueFirst = 0;
  int valueLast = 0;
  int shareFirst = 0;
  int shareLast = 0;
  bool hasValues() const { return valueFirst != 0; }
  bool hasShares() const { return shareFirst != 0; }
};

// The ranges of a selected block from column f (0 counts as 1) to t, for
// cut, copy a share and paste. A block from 1..3 to 4 has no share range.
CostColumnRanges block_ranges(int f, int t);
// The ranges of a typed value: c the first selected column of the row,
// selected[col] which cells of that row are selected (index 0..5).
CostColumnRanges typed_ranges(int c, const std::array<bool, 6>& selected);

// A typed value v into one row's entry.
void apply_typed_value(CostEntry& entry, const CostColumnRanges& ranges, double v);
// Cut: the values of the range cleared; a share range gives the item's
// default split back (100 % variable with a product, 100 % fixed without).
void cut_cost_entry(CostEntry& entry, const CostColumnRanges& ranges, bool withProduct);
// Copy a share s (%): the clipboard cells of the row (parts of the values,
// whole prices beside quantities, whole shares); the entry keeps the rest.
std::vector<double> copy_cost_entry_share(CostEntry& entry, const CostColumnRanges& ranges, double s);
// Paste at p %: x[1..5] the clipboard values of columns 1..5, parsed[col]
// whether that cell parsed.
void paste_cost_entry(CostEntry& entry, const CostColumnRanges& ranges, const std::array<double, 6>& x,
                      const std::array<bool, 6>& parsed, double p);
