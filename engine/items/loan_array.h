// The calculation array of a loan: per planning period (row 0 before the
// horizon, 1..periodCount, periodCount + 1 after it) twelve quantities in the
// three currency columns. The cells lie as cube_cell addresses them with the
// dimensions (periodCount + 2, 12, 3).
#pragma once

#include <utility>
#include <vector>

#include "model/tree/root_types.h"

enum LoanQuantity : int {
  loanDrawings = 0,
  loanPrincipalRepaid = 1,
  loanBalance = 2,
  loanCapitalisedInterest = 3,
  loanInterestCharged = 4,
  loanAgencyFee = 5,
  loanCommitmentCommission = 6,
  loanOtherFee = 7,
  loanGuaranteeFee = 8,
  loanEconomicFlows = 9,
  loanDepreciation = 10,
  loanRevaluation = 11,
};

inline constexpr int loanQuantityCount = 12;
inline constexpr int loanColumnCount = 3;  // the CurrencyColumn values

class LoanArray {
 public:
  LoanArray() = default;
  explicit LoanArray(int periodCount)
      : rowCount_(periodCount + 2 > 0 ? periodCount + 2 : 0),
        cells_(static_cast<std::size_t>(rowCount_) * loanQuantityCount * loanColumnCount, 0.0) {}

  // An array of periodCount + 2 rows holding the given cells (a copy of
  // another array of that shape).
  LoanArray(int periodCount, std::vector<double> cells)
      : rowCount_(periodCount + 2 > 0 ? periodCount + 2 : 0), cells_(std::move(cells)) {}
  int rowCount() const { return rowCount_; }
  int periodCount() const { return rowCount_ - 2; }

  double& at(int row, int quantity, int column) {
    return cells_[static_cast<std::size_t>((row * loanQuantityCount + quantity) * loanColumnCount + column)];
  }
  double at(int row, int quantity, int column) const {
    return cells_[static_cast<std::size_t>((row * loanQuantityCount + quantity) * loanColumnCount + column)];
  }
  // Every amount goes into one of the columns 0 and 1 and into the total.
  void book(int row, int quantity, int column, double amount) {
    at(row, quantity, column) += amount;
    at(row, quantity, columnTotal) += amount;
  }

  bool isAllZero() const {
    for (double v : cells_) {
      if (v != 0.0) return false;
    }
    return true;
  }

  std::vector<double>& cells() { return cells_; }
  const std::vector<double>& cells() const { return cells_; }

 private:
  int rowCount_ = 0;
  std::vector<double> cells_;
};
