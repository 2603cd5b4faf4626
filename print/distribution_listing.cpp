// The distribution listing (kind 13, first key byte 4): the shares of the
// two parts, the fixed claims and the residual of each partner per
// production year, and the distribution table's rows with the amounts of
// the last calculation ("#N/A" while there are none).
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/text_numbers.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/tree/input_item.h"
#include "print/distribution_row.h"
#include "print/input_listing.h"
#include "print/listing_texts.h"

namespace {

constexpr int remainderRootType = 16;
constexpr int partnerNames = 2;
constexpr int shareHeadRows = 4;  // parts A and B, and two rows of zeros
// The four head rows, one row per partner and one for the remainder: partners + 5 rows in the grid
// of reals.
constexpr int shareRowsBeyondPartners = 5;
// The heading and the share rows fill listing rows 0 to partners + 5, which leaves 3 * partners +
// 13 rows for the distribution table.
constexpr int listingRowsBeyondPartners = 19;
constexpr float fullShare = 100.0f;

// The smaller of the stored count and the records present, so an index below it is valid in
// d.partners.
int partner_count(const ProjectData& d) {
  return std::min<int>(d.image.partnerCount, static_cast<int>(d.partners.size()));
}

// Element k - 1 of a share array in column k, 1 to n + 1 (0 past its end).
void copy_shares(std::vector<double>& row, const std::vector<float>& shares, int n) {
  // Column 0 is left to the caller; columns 1 to n are the production years and n + 1 is the time
  // after the horizon.
  for (int k = 1; k <= n + 1; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    row[static_cast<std::size_t>(k)] = i < shares.size() ? shares[i] : 0.0;
  }
}

// "name (%)", the percent sign first in a right-to-left report.
std::string share_label(const std::string& name) {
  return listing_right_to_left() ? "(%) " + name : name + " (%)";
}

// Reads the row-major grid that build_distribution_listing filled; an index past its end gives an
// empty text.
std::string share_cell(const InputListing& listing, int shareRow, int column) {
  const int width = listing.listingColumns;
  const std::size_t index = static_cast<std::size_t>(shareRow * width + column);
  return index < listing.reals.size() ? listing_number(listing.reals[index]) : std::string();
}

}  // namespace

// Fills the grid of share percentages and then the distribution rows, which
// distribution_listing_cell later reads. It has to run first, because the cell function takes its
// row and column limits and its values from the listing.
void build_distribution_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  const int partners = partner_count(d);
  const int n = d.productionYears();
  const int width = n + 2;
  listing.listingRows = 4 * partners + listingRowsBeyondPartners;
  listing.listingColumns = width;
  // Starting from zeros clears an earlier build and leaves grid rows 2 and 3 at zero, the places
  // of the two heading lines.
  listing.reals.assign(static_cast<std::size_t>((partners + shareRowsBeyondPartners) * width), 0.0);
  // Hands out a copy of a grid row, so a change reaches the grid only through put.
  auto row = [&](int r) {
    return std::vector<double>(listing.reals.begin() + r * width, listing.reals.begin() + (r + 1) * width);
  };
  auto put = [&](int r, const std::vector<double>& values) {
    std::copy(values.begin(), values.end(), listing.reals.begin() + r * width);
  };
  std::vector<double> partA = row(0), partB = row(1);
  // Part B is what part A leaves of 100: a share of 30 in a year gives 70 for B. Column 0 stays 0
  // in both rows and is printed as dashes.
  if (!d.distShareA.empty()) {
    copy_shares(partA, d.distShareA, n);
    for (int k = 1; k <= n + 1; ++k) partB[static_cast<std::size_t>(k)] = fullShare - partA[static_cast<std::size_t>(k)];
  } else {
    // Without a share array, part A takes 100 in each production year and part B takes 100 only in
    // the column after the horizon.
    for (int k = 1; k <= n; ++k) partA[static_cast<std::size_t>(k)] = fullShare;
    partB[static_cast<std::size_t>(n + 1)] = fullShare;
  }
  put(0, partA);
  put(1, partB);
  for (int i = 0; i < partners; ++i) {
    const PartnerRecord& partner = d.partners[static_cast<std::size_t>(i)];
    std::vector<double> shares = row(shareHeadRows + i);
    shares[0] = partner.image.columnOnePercent;
    copy_shares(shares, partner.distShares, n);
    put(shareHeadRows + i, shares);
  }
  // The remainder follows the last partner and is the last grid row, at index partners + 4.
  std::vector<double> remainder = row(shareHeadRows + partners);
  remainder[0] = d.image.distValue;
  if (!d.distShareB.empty())
    copy_shares(remainder, d.distShareB, n);
  else
    std::fill(remainder.begin() + 1, remainder.end(), fullShare);
  put(shareHeadRows + partners, remainder);

  make_distribution_result_rows(listing.distributionRows, slot);
}

// Writes the text of one cell; a cell with nothing to show leaves the caller's string as it was.
// Listing row r takes its shares from grid row r - 1 and listing column c from grid column c - 1,
// as row 0 holds the headings and column 0 the labels.
void distribution_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  // A column equal to listingColumns is valid: the label column comes on top of the n + 2 value
  // columns, so the last column is n + 2.
  if (row < 0 || column < 0 || row > listing.listingRows || column > listing.listingColumns) return;
  const int slot = listing.listingSlot;
  const ProjectData& d = slots[slot].data;
  const int partners = partner_count(d);
  const int n = d.productionYears();
  if (row == 0) {
    if (column == 0) {
      if (const InputItem* item = listing.listingItem) {
        *text = listing_item_name(item->nameNumber, item->listKind, slot);
        set_label_colon(*text, 0, 1);
      }
    } else if (column == 1) {
      *text = listing_heading(text_number::firstColumn);
    } else if (column <= n + 1) {
      *text = listing_year_label(d.horizon().productionStart, column - 1, slot);
    } else {
      *text = listing_heading(text_number::afterHorizon);
    }
    return;
  }
  if (row <= 2) {
    if (column == 0)
      *text =
          share_label(listing_heading(row == 1 ? text_number::retained : text_number::availableForDistribution, true));
    else if (column == 1)
      *text = "---";
    else
      *text = share_cell(listing, row - 1, column - 1);
    return;
  }
  if (row == 3 || row == 4) {
    if (column == 0) *text = listing_heading(row == 3 ? text_number::fixedClaims : text_number::residualForSharing);
    return;
  }
  // With 3 partners, rows 5 to 7 are the partners, row 8 is the remainder and the distribution
  // table starts at row 9.
  if (row <= partners + 5) {
    if (column == 0) {
      const int i = row - 5;
      // An index equal to the partner count means the remainder, named after the root item of that
      // type; without such an item the label is not written.
      if (i < partners) {
        *text = share_label(listing_item_name(d.partners[static_cast<std::size_t>(i)].image.nameNumber, partnerNames, slot));
      } else if (const InputItem* rest = d.itemRoot(remainderRootType)) {
        *text = share_label(listing_item_name(rest->nameNumber, rest->listKind, slot));
      }
    } else {
      *text = share_cell(listing, row - 1, column - 1);
    }
    return;
  }
  // The heading and share rows are subtracted: with 3 partners, row 9 gives k = 0.
  const std::size_t k = static_cast<std::size_t>(row - partners - 6);
  if (k >= listing.distributionRows.size()) return;
  const DistributionResultRow& r = listing.distributionRows[k];
  if (column == 0) {
    *text = distribution_row_label(r, 0, slot);
  } else if (column >= 2 && r.label != 0) {
    // A row without values, as when there are no calculation results, gives "#N/A" in each of
    // these columns.
    const std::size_t v = static_cast<std::size_t>(column - 1);
    *text = v < r.values.size() ? listing_number(r.values[v]) : "#N/A";
  }
}
