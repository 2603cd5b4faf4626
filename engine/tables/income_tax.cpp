/*
 * Works out the income tax year by year on rows the caller owns, changing them in place. An
 * opening loss is offset first; then each year is taxed and its tax taken off the profit, and a
 * loss that remains reduces the results of later years before their turn comes. The years must
 * therefore run upwards. Tax and offset cells are added to, not set.
 */
#include "engine/tables/income_tax.h"

#include <algorithm>
#include <cstring>

#include "model/data_blocks/tax_data.h"
#include "model/store/currency_factors.h"

namespace {

double series_at(const std::vector<double>& series, int k) {
  return k >= 0 && k < static_cast<int>(series.size()) ? series[static_cast<std::size_t>(k)] : 0.0;
}

double& cell(std::vector<double>& row, int k) { return row[static_cast<std::size_t>(k)]; }

// Offsets what is left of a loss against a positive result of year k.
void offset_loss(IncomeTaxRows& rows, int k, double& loss) {
  if (k < 0 || k >= static_cast<int>(rows.result.size())) return;
  double& r = cell(rows.result, k);
  if (r <= 0.0) return;
  // A loss of 100 against results of 60 and 70 offsets 60, then 40, and leaves 30 to be taxed.
  if (r <= loss) {
    cell(rows.offset, k) += r;
    loss -= r;
    r = 0.0;
  } else {
    cell(rows.offset, k) += loss;
    r -= loss;
    loss = 0.0;
  }
}

}  // namespace

double tax_row_limit(const TaxData& block, int i) {
  // The limit is a real stored over the line's first eight bytes.
  double limit = 0.0;
  static_assert(sizeof(YearValues::valueA) + sizeof(YearValues::valueB) == sizeof(double));
  std::memcpy(&limit, &block.image.lines[i].valueA, sizeof limit);
  return limit;
}

void compute_income_tax(const TaxData& block, double openingLoss, int years, int first, IncomeTaxRows rows, int slot) {
  // flagA counts the first years with a base of 0, flagC the years a loss can reach.
  const int taxFree = block.image.flagA;
  const int carried = block.image.flagC;
  const int lineCount = std::min<int>(block.image.lineCount, static_cast<int>(block.lineValues.size()));
  const int currency = block.image.header.currency;
  double loss = openingLoss;
  if (loss > 0.0) {
    for (int k = 0; k < carried && k <= years; ++k) offset_loss(rows, k, loss);
  }
  for (int k = 0; k < years; ++k) {
    const double f = inflated_currency_factor(currency, static_cast<std::int16_t>(first + k), slot);
    double& r = cell(rows.result, k);
    if (r < 0.0) r = 0.0;
    const double base = k < taxFree ? 0.0 : r;
    double& t = cell(rows.tax, k);
    // Needs limits in ascending order, as it stops at the first one not below the base. With
    // limits 0 and 100, rates 10 and 20 %, factor 1 and a base of 150, this loop adds 10 and the
    // open-ended last line another 10.
    for (int i = 0; i + 1 < lineCount && f * tax_row_limit(block, i) < base; ++i) {
      const std::vector<double>& rates = block.lineValues[static_cast<std::size_t>(i)];
      if (rates.empty()) continue;
      const double rate = series_at(rates, k);
      const double lower = tax_row_limit(block, i);
      const double upper = tax_row_limit(block, i + 1);
      t += base <= f * upper ? (base - f * lower) * rate / 100.0 : (upper - lower) * f * rate / 100.0;
    }
    const int lastLine = lineCount - 1;
    if (lastLine >= 0) {
      const std::vector<double>& rates = block.lineValues[static_cast<std::size_t>(lastLine)];
      const double lower = f * tax_row_limit(block, lastLine);
      if (!rates.empty() && lower < base) t += (base - lower) * series_at(rates, k) / 100.0;
    }
    // The fixed amount does not depend on the base, so tax-free years bear it too.
    if (!block.yearValues.empty()) t += f * series_at(block.yearValues, k);
    double& p = cell(rows.profit, k);
    p -= t;
    if (p < 0.0) {
      loss = -p;
      // With flagC = 3 a loss of year 2 reaches years 3 to 5; what is left then lapses.
      for (int j = k + 1; j <= k + carried && j <= years; ++j) offset_loss(rows, j, loss);
    }
  }
}
