// The distribution table's rows, copied from the calculation's records.
#include "print/distribution_row.h"

#include <cstddef>

#include "engine/tables/distribution_rows.h"
#include "framework/text_numbers.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

// Template texts of the labelled rows (item names of list kind 3).
constexpr int templateProfit = 376;
constexpr int templateRetained = 387;
constexpr int templatePaid = 386;
constexpr int templateBalance = 408;

constexpr int templateListKind = 3;
constexpr int partnerListKind = 2;
// The same root type names the remainder in the share rows of the listing.
constexpr int remainderRootType = 16;
// The cell the unlabelled rows copy: no row shows it.
constexpr int unusedCell = 47;
// Counted in spaces put before the label.
constexpr int partnerIndent = 6;

}  // namespace

// Sets the label fields before looking at the results, so a row has its label even when nothing
// has been calculated. In that case, or when the cell number is out of range, it returns without
// touching the values.
void make_distribution_row(DistributionResultRow& row, int label, int labelKind, int resultsCell, int indent, int markA,
                           int textLabel, int slot) {
  row.label = label;
  row.labelKind = static_cast<std::int16_t>(labelKind);
  row.indent = static_cast<std::int16_t>(indent);
  row.markA = markA;
  row.textLabel = textLabel;
  const ProjectSlot& s = slots[slot];
  if (s.distributionResults.empty() || resultsCell < 0 || resultsCell >= distCellCount) return;
  // One value per production year and two more: 5 years give 7 values, which match the listing's
  // columns 1 to 7.
  const std::size_t count = static_cast<std::size_t>(s.data.productionYears()) + 2;
  if (row.values.size() != count) row.values.assign(count, 0.0);
  // The results are one flat array of records with distCellCount cells each, so cell c of record i
  // lies at i * distCellCount + c. Values beyond the last record become 0.
  const std::size_t records = s.distributionResults.size() / distCellCount;
  for (std::size_t i = 0; i < count; ++i)
    row.values[i] =
        i < records ? s.distributionResults[i * distCellCount + static_cast<std::size_t>(resultsCell)] : 0.0;
}

// Builds the rows in two passes: every row is first made blank, then the known positions are
// filled. Positions that the second pass does not name remain as spacers with label 0.
void make_distribution_result_rows(std::vector<DistributionResultRow>& rows, int slot) {
  namespace r = distribution_rows;
  const ProjectData& d = slots[slot].data;
  const int p = d.image.partnerCount;
  rows.resize(static_cast<std::size_t>(r::count(p)));
  // Needed because resize keeps rows of an earlier build, whose labels could otherwise show up at
  // positions that are now spacers.
  for (DistributionResultRow& row : rows) make_distribution_row(row, 0, partnerListKind, unusedCell, 0, 0, 0, slot);

  auto make = [&](int k, int label, int labelKind, int cell, int indent, int markA, int textLabel) {
    make_distribution_row(rows[static_cast<std::size_t>(k)], label, labelKind, cell, indent, markA, textLabel, slot);
  };
  // Without a remainder item the name is 0, which makes the remainder rows look like spacers: no
  // label and no amounts.
  const InputItem* remainder = d.itemRoot(remainderRootType);
  const int remainderName = remainder ? remainder->nameNumber : 0;
  const int remainderKind = remainder ? remainder->listKind : templateListKind;
  // The partner count can exceed the records present; a partner without a record gets name 0 and
  // so an empty label.
  auto partnerName = [&](int j) {
    return j < static_cast<int>(d.partners.size()) ? d.partners[static_cast<std::size_t>(j)].image.nameNumber : 0;
  };

  make(r::profit, templateProfit, templateListKind, distProfit, 0, 1, 0);
  make(r::retained, templateRetained, templateListKind, distRetained, 0, 0, 0);
  // The last argument 1 makes the label a numbered program text; with 0 it is looked up as an item
  // name of the given list kind.
  make(r::available, text_number::availableForDistribution, templateListKind, distAvailable, 0, 0, 1);
  make(r::claims, text_number::fixedClaims, templateListKind, distClaimTotal, 0, 1, 1);
  // The partners' cells are consecutive, so partner j reads cell distPartnerClaim + j; the share
  // and paid blocks below are laid out the same way. In each block the remainder row is made from
  // a cell of its own.
  for (int j = 0; j < p; ++j)
    make(r::firstPartnerClaim + j, partnerName(j), partnerListKind, distPartnerClaim + j, partnerIndent, 1, 0);
  make(r::remainderClaim(p), remainderName, remainderKind, distRemainingClaim, partnerIndent, 1, 0);
  make(r::residual(p), text_number::residualForSharing, templateListKind, distResidual, 0, 1, 1);
  for (int j = 0; j < p; ++j)
    make(r::firstPartnerShare(p) + j, partnerName(j), partnerListKind, distPartnerShare + j, 0, 0, 0);
  make(r::remainderShare(p), remainderName, remainderKind, distRemainingShare, 0, 0, 0);
  make(r::paidTotal(p), templatePaid, templateListKind, distPaidTotal, 0, 1, 0);
  for (int j = 0; j < p; ++j)
    make(r::firstPartnerPaid(p) + j, partnerName(j), partnerListKind, distPartnerPaid + j, partnerIndent, 1, 0);
  make(r::remainderPaid(p), remainderName, remainderKind, distRemainingPaid, partnerIndent, 1, 0);
  make(r::balance(p), templateBalance, templateListKind, distBalance, 0, 1, 0);
}

std::string distribution_row_label(const DistributionResultRow& row, int output, int slot) {
  // Label 0 must be caught before the text lookup, since it marks a row without text.
  if (row.label == 0) return {};
  const char* text =
      row.textLabel ? text_by_number(row.label, output) : item_name(row.label, row.labelKind, output, slot);
  // A negative indent counts as 0; converted to an unsigned length it would ask for an enormous
  // string.
  return std::string(static_cast<std::size_t>(row.indent > 0 ? row.indent : 0), ' ') + text;
}
