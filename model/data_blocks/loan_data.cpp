#include "model/data_blocks/loan_data.h"

#include "model/data_blocks/block_defaults.h"
#include "model/dates/date_arithmetic.h"
#include "model/text/hundredths.h"

namespace {

void init_depreciation(DepreciationParams& d, const PackedDate& start) {
  d.method = settings.defaultDepreciationMethod;
  d.rate = 0.0;
  d.salvage = 0.0;
  d.life = 0.0;
  d.start = start;
}

}  // namespace

void init_loan_data(LoanData& block, int secondRoot, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  const HorizonHeader& h = data.horizon();
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  block.costCentreItem = block_defaults::cost_centre(slot);
  init_depreciation(r.interestDepreciation, h.productionStart);
  init_depreciation(r.feeDepreciation, h.productionStart);
  r.secondKind = static_cast<std::int16_t>(secondRoot);
  // In hundredths, truncated from the digits the user typed: 0.29 % is 29,
  // not the 28 of 0.29 x 100 in binary, and a damaged defaults file cannot
  // push the value past 16 bits.
  r.capitalisedShare = double_to_hundredths(settings.defaultCapitalisedShare);
  r.periodDrawings = 0;
  r.drawings = 0;
  r.drawingCount = 0;
  r.rateChanges = 0;
  r.rateChangeCount = 0;
  r.repaymentFrequency = 0;
  r.repaymentType = static_cast<std::int16_t>(secondRoot ? typeNoSchedule : settings.defaultRepaymentType);
  r.repaymentCount = 1;
  r.startMonth = static_cast<std::uint8_t>(h.horizonStart.month);
  r.lengthMonths = 0;
  r.lengthYears = 1;
  // First repayment at the end of the accounting year a year after the
  // first production period; without a period table there is no date yet.
  const std::size_t firstProduction = static_cast<std::size_t>(data.constructionPeriods() + 1);
  const PackedDate periodEnd = firstProduction < data.periods.size() ? data.periods[firstProduction].end : PackedDate{};
  r.firstRepayDate = add_months_to_date(periodEnd, 1, 0, 1, 1, slot);
  r.repayStartDate = add_months_to_date(r.firstRepayDate, 0, -11, 1, 0, slot);
  r.lastRepayDate = r.firstRepayDate;
  r.capitaliseUntil = h.constructionEnd;
  r.agencyPercent = 0.0;
  r.commissionPercent = 0.0;
  r.otherFeePercent = 0.0;
  r.guaranteePercent = 0.0;
  r.feeColumn = static_cast<std::uint8_t>(block_defaults::currency(slot));
  block.periodDrawings.assign(static_cast<std::size_t>(data.periodCount() + 1), 0.0);
  block.drawings.clear();
  block.rateChanges.clear();
}
