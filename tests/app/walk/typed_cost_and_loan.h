// The windows both typed samples fill the same way, by keys and clicks: a
// production cost line per unit of its product, and a loan with its terms,
// drawings, rate changes, fees and the two depreciation dialogs. Places are
// given as the layouts in resources/modules give them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "typed_project.h"

namespace walk {

// Entries of the combo boxes, counted from the first.
inline constexpr int secondCurrency = 1;
inline constexpr int straightLineOnCost = 0, decliningThenStraight = 2;
inline constexpr int equalInstalments = 0, annuity = 1, noSchedule = 2;
inline constexpr int everyTwelveMonths = 0, everySixMonths = 1, everyThreeMonths = 2;

// The same value n times, as a column is filled down.
std::vector<std::string> times(int n, const std::string& value);

// A production cost per unit of the product: the unit cost, or a fixed
// amount per period; in the second currency, foreign, when asked.
void fill_cost(const TypedProject& p, const std::string& unitCost, const std::string& fixed, bool foreign);

struct Loan {
  bool foreign = false;  // in the second currency, its fees paid in it too
  int type = equalInstalments;
  std::string firstRepayment{};
  std::string count{};
  std::vector<std::pair<std::string, std::string>> drawings{}, rates{};  // date, value
  // "" keeps none; else capitalised until the second year end.
  std::string capitalised{};
  std::string commission{}, agency{}, guarantee{};
  int every = everyTwelveMonths;  // the repayments' interval
};

// The loan window filled page by page, the interest and the fees
// depreciated on the straight line over five years. A loan without a
// schedule takes its type last: the schedule's fields are dimmed by it.
void fill_loan(const TypedProject& p, const Loan& loan);

}  // namespace walk
