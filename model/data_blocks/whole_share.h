// Shares that must add up to 100 (an allocation key's, a sales share
// tree's sub-items) are compared as the input line shows them, to four
// decimals: 68.1 + 17.8 + 14.1 and 98.8 + 0.1 + 1.1 are 100 to the user,
// though not to the last bit of a double.
#pragma once

#include <cmath>

inline constexpr double wholeShare = 100.0;
// Half the last of the input line's four decimals.
inline constexpr double wholeShareTolerance = 0.00005;

// The total reads 100 at four decimals.
inline bool shares_make_whole(double total) { return std::fabs(total - wholeShare) < wholeShareTolerance; }
// The total reads more than 100 at four decimals.
inline bool shares_exceed_whole(double total) { return total >= wholeShare + wholeShareTolerance; }
