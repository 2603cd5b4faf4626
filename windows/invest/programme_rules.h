// How the window of a derived last product's sales programme changes one
// production period. The quantity available in a period is what the
// period before left unsold plus what the period derives anew, so a change
// of a share moves the quantities of every later period: each change of a
// share runs the chain again from its period on. The sold quantity is the
// share of the available quantity, the amount the sold quantity at the
// unit price; an amount is taken only where something is sold.
// Columns: 1 available quantity, 2 share sold (%), 3 quantity sold, 4 unit
// price, 5 amount; periods are indexes into the block's arrays.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "model/data_blocks/sales_data.h"

enum ProgrammeColumn : int {
  programmeAvailable = 1,
  programmeShare = 2,
  programmeSold = 3,
  programmePrice = 4,
  programmeAmount = 5,
};
inline constexpr int programmeColumns = programmeAmount;

// The number of periods both arrays hold.
std::size_t programme_periods(const SalesProgrammeData& b);

// Whether anything is sold in the period: only then does its amount take a
// value (it is the price of what is sold).
bool programme_period_sells(const SalesProgrammeData& b, std::size_t period);

// The value of a column in a period; null outside columns 1 to 5 or the
// arrays.
double* programme_field(SalesProgrammeData& b, std::size_t period, int column);

// The sold quantities and amounts of the period and the available, sold
// quantities and amounts of every later period, from the shares.
void recompute_programme_from(SalesProgrammeData& b, std::size_t period);

// A typed value into a column of a period: a share of 0 to 100, a price or
// an amount that is not negative; the computed columns take nothing, nor
// does the amount of a period that sells nothing.
// Returns whether the value was taken.
bool type_programme_value(SalesProgrammeData& b, std::size_t period, int column, double v);

// A cut of columns first..last (first at least 2) of a period: a share
// becomes 0 (all of the period's quantity carries on), a price or an
// amount 0 (both; an amount where nothing is sold leaves the price).
void cut_programme_values(SalesProgrammeData& b, std::size_t period, int first, int last);

// A share of percent of columns first..last (first at least 1) taken off
// a period: the values the clipboard gets, one per column of the block.
std::vector<double> share_programme_values(SalesProgrammeData& b, std::size_t period, int first, int last,
                                           double percent);

// Clipboard values (by column 1..5; missing: not read) of a row pasted at
// percent into a block that begins at column first. A value that its
// column does not take (a share above 100, a negative price) leaves the
// period as it was and is handed to notTaken by its column.
void paste_programme_values(SalesProgrammeData& b, std::size_t period, int first,
                            const std::optional<double> (&values)[programmeColumns + 1], double percent,
                            const std::function<void(int column)>& notTaken = {});
