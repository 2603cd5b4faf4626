// While the economic counterparts of an input area are open in a window
// (an item window on the branch that holds them, or the overview grid of
// the economic inputs), the area's editor must not change them under it.
#pragma once

// The economic inputs' areas below the branch's third child (0-based).
inline constexpr int economicInvestmentArea = 0;
inline constexpr int economicCostArea = 1;

// True (notice 14 shown) when the counterparts of the area are open.
bool economic_counterparts_open(int area, int slot);
