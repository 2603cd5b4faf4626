// Loan data (item kind 13, keys 2 and 3): terms, drawings, rate changes and
// the repayment plan read by the loan schedule.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

// A drawing (amount) or a rate change (rate in % a year) with its date.
struct DatedAmount {
  double amount;
  PackedDate date;
};
static_assert(sizeof(DatedAmount) == 12);

struct LoanDataImage {
  ItemDataHeader header;
  DepreciationParams interestDepreciation;
  DepreciationParams feeDepreciation;
  std::int16_t secondKind;        // 1 for a loan under the second loan root
  std::int16_t capitalisedShare;  // hundredths of a percent
  std::uint32_t periodDrawings;   // file offset: f64[P + 1]
  std::uint32_t drawings;         // file offset: DatedAmount[drawingCount]
  std::int16_t drawingCount;      // at most 100
  std::uint32_t rateChanges;      // file offset: DatedAmount[rateChangeCount]
  std::uint8_t rateChangeCount;   // at most 10
  std::uint8_t reserved101;
  std::int16_t repaymentFrequency;
  std::int16_t repaymentType;
  std::int16_t repaymentCount;
  std::uint8_t startMonth;
  std::uint8_t reserved109;
  std::uint8_t lengthMonths;
  std::uint8_t reserved111;
  std::int16_t lengthYears;
  PackedDate repayStartDate;
  PackedDate firstRepayDate;
  PackedDate lastRepayDate;
  PackedDate capitaliseUntil;
  double agencyPercent;
  double commissionPercent;
  double otherFeePercent;
  double guaranteePercent;
  std::uint8_t feeColumn;
  std::uint8_t reserved163;
};
static_assert(sizeof(LoanDataImage) == 164);

#pragma pack(pop)

inline constexpr int maxLoanDrawings = 100;
inline constexpr int maxLoanRateChanges = 10;

// The repayment types (repaymentType), in the order of their texts: equal
// principal instalments, whose repayment start is the first repayment; an
// annuity, whose repayment start lies one repayment interval before it; and
// no computed schedule, which a loan under the second loan root starts with.
inline constexpr int typeEqualInstalments = 0;
inline constexpr int typeAnnuity = 1;
inline constexpr int typeNoSchedule = 2;
inline constexpr int repaymentTypeCount = 3;

// The repayment type as every reader takes it: a stored value outside the
// list (an unchecked field of a file) repays on no computed schedule, as
// the loan schedule reads it.
inline int repayment_type(const LoanDataImage& loan) {
  return loan.repaymentType >= 0 && loan.repaymentType < repaymentTypeCount ? loan.repaymentType : typeNoSchedule;
}

class LoanData : public ItemDataOf<LoanData, LoanDataImage, ItemDataType::Loan> {
 public:
  std::vector<double> periodDrawings;    // P + 1
  std::vector<DatedAmount> drawings;     // drawingCount
  std::vector<DatedAmount> rateChanges;  // rateChangeCount
};

// secondRoot: non-zero for a loan under the second loan root (repayment type 2).
// The repayment dates need the date arithmetic of the slot's horizon.
void init_loan_data(LoanData& block, int secondRoot, int slot);
