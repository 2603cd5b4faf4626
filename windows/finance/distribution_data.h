// The working copy of the distribution window: the shares of the first and
// the second part per production-year column, the partners' and the
// remainder's shares of what is left after the claims, and the amount rows
// that follow from them. The rules that keep the shares within 0 to 100
// (the partners together never above 100) and the recomputation of the
// amounts live here, apart from the window, so that each can be checked
// on its own.
#pragma once

#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "print/distribution_row.h"

// One share row: the partner's (or the remainder's) share per value column
// and its percentage in the first distribution column.
struct ShareRow {
  std::vector<float> values;  // n = productionYears + 1
  float firstColumnShare = 0.0f;
  int nameNumber = 0;
  int listKind = 0;
};

struct DistributionData {
  std::vector<float> rowA;          // share of the first part
  std::vector<float> rowB;          // 100 - rowA
  std::vector<ShareRow> shareRows;  // the partners in order, then the remainder
  std::vector<DistributionResultRow> resultRows;
  int partners = 0;      // P
  int years = 0;         // Y = productionYears
  int remainderRow = 0;  // P + 5
  int lastColumn = 0;    // Y + 2

  int valueCount() const { return years + 1; }
  int firstResultRow() const { return remainderRow + 1; }
  int lastRow() const { return remainderRow + static_cast<int>(resultRows.size()); }
  ShareRow& remainder() { return shareRows.back(); }
  const ShareRow& remainder() const { return shareRows.back(); }
};

// Grid rows of the share part.
inline constexpr int rowFirstPart = 1;
inline constexpr int rowSecondPart = 2;
inline constexpr int rowClaimsLabel = 3;
inline constexpr int rowResidualLabel = 4;
inline constexpr int firstPartnerRow = 5;
// The grid column of the first distribution column and of value index 0.
inline constexpr int columnFirst = 1;
inline constexpr int firstValueColumn = 2;

// Fills the working copy from the slot: the stored shares or their
// defaults, the remainder at 100 less the partners, and the result rows
// laid out from the slot's distributionResults.
void init_distribution_data(DistributionData& d, int slot);

// One value into one input cell of the grid (rows 1 to remainderRow) by
// the rules of the shares; true when a share changed.
bool apply_distribution_value(DistributionData& d, int row, int column, double x);
// A result cell that is edited through a share: the input row and the
// value it takes for amount x (false: the cell takes nothing, or its base
// amount is not above 0).
bool distribution_result_target(const DistributionData& d, int row, int column, double x, int* inputRow, double* share);
// What a cell takes when typed into: a share from 0 to 100, a partner's
// year no more than it and the remainder hold together, an amount no more
// than the share it stands for allows.
EntryRule distribution_entry_rule(const DistributionData& d, int row, int column);
// x into any cell of the grid: input cells directly, editable result
// cells through their share (only while the slot has results); the
// amounts are recomputed after a change.
bool apply_distribution_cell(DistributionData& d, int row, int column, double x, int slot);
// The cut of one cell: back to the default share, a partner's share to the
// remainder, a first-column share to 0; result cells through their share.
bool reset_distribution_cell(DistributionData& d, int row, int column, int slot);

// The amounts that depend on the shares, from the calculation's records.
void recompute_distribution_results(DistributionData& d, int slot);
// Whether the shares differ from what the slot stores (or its defaults).
bool distribution_changed(const DistributionData& d, int slot);
// The shares into the slot: distShareA, distShareB, distValue and each
// partner's shares; results invalid, project modified.
void store_distribution_data(const DistributionData& d, int slot);

// A cell's value in the working copy (null: the cell holds none): the
// shares of the input rows and the amounts of the labelled result rows.
const float* distribution_share(const DistributionData& d, int row, int column);
const double* distribution_amount(const DistributionData& d, int row, int column);

// The text of a cell of the grid (headings, labels, shares, amounts, "---"
// where a share takes no value, "#N/A" for a labelled amount without
// results) with the given decimals and separators (0 the program's, 1 the
// locale's).
std::string distribution_cell_text(const DistributionData& d, int column, int row, int decimals, int separators,
                                   int slot);
