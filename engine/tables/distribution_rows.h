// The distribution row 386 of the cash-flow tables: the amount of table
// 65's row 386 paid out to the equity holders, first to the fixed claims of
// the equity items (quantity 3 of their arrays), then shared by percentage
// among the joint-venture partners and the remaining holders.
#pragma once

#include <cstdint>

struct TimeTable;

// Indices of the 95 cells of one distribution record (one per year, record 0
// the year before production).
enum DistributionCell : int {
  distProfit = 0,     // row 376 of table 65
  distRetained = 1,   // row 387 of table 65
  distAvailable = 2,  // row 386 of table 65
  distClaimTotal = 3,
  distPartnerClaim = 4,  // + partner
  distRemainingClaim = 24,
  distResidual = 25,
  distPartnerShare = 26,  // + partner
  distRemainingShare = 46,
  distPaidTotal = 48,
  distPartnerPaid = 49,  // + partner
  distRemainingPaid = 69,
  distBalance = 71,
  distPartnerClaimBefore = 72,  // + partner
  distClaims = 92,
  distRemainingEquityClaim = 93,
  distFinalBalance = 94,
  distCellCount = 95,
};

// Writes the children of row 386 into the node numbers from `first` (the
// node counter's value; the caller reserves distribution_child_count()
// numbers afterwards) and fills `row` (the table's width) with their sum.
// In the run of the total column it scales the claims in the item arrays to
// what was paid; per period in the total column it also fills the slot's
// distribution records.
void fill_distribution_rows(double* row, TimeTable& t, std::int32_t first, int slot);

// 3 x (partners + 1) with partners, else 2.
int distribution_child_count(int slot);
