// The refit of what the slot keeps per accounting or production year, and
// of the dates the products and the discounting hold.
#include <algorithm>

#include "model/data_blocks/tax_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/horizon/refit_kinds.h"
#include "model/records/currency_record.h"
#include "model/records/partner_record.h"
#include "model/records/product_record.h"
#include "model/tree/input_item.h"

namespace {

// A derived last product sells for at most twenty years (240 months) once
// its sales would run 265 months or more.
constexpr int derivedLimitMonths = 265;
constexpr int derivedSalesMonths = 240;

// Months count from 1, so callers subtract 1 before dividing back: December 2030 is 24372, and
// 24371 gives year 2030 and month 12, where 24372 itself would give year 2031.
int month_number(const PackedDate& d) { return d.year * 12 + d.month; }

// The production period (from 1) of a date of the new horizon.
std::uint8_t production_period(PackedDate date, const HorizonRefit& refit) {
  // Production periods are numbered after the construction periods: with 3 of those, period 5
  // becomes 2. A date in the construction phase comes out below 1 and is held at 1.
  const int p = period_of_new_date(date, 1, refit.work) - refit.work.constructionPeriods();
  return static_cast<std::uint8_t>(std::max(1, p));
}

// A yearly series of the old production years resized to the new ones; new
// years take the last old year's value. An empty series stays empty.
template <class Value>
void resize_years(std::vector<Value>& series, int years) {
  if (series.empty()) return;
  // Copied out because resize may move the elements. {3, 4} becomes {3, 4, 4, 4} for four years
  // and {3} for one.
  const Value last = series.back();
  series.resize(static_cast<std::size_t>(years), last);
}

// A series of one value per production year and one after them.
void refit_year_shares(std::vector<float>& series, int years) {
  if (series.empty()) return;
  // The value after the years is set aside first, or the resize would repeat it as the last
  // year's: {0.5, 0.3, 0.2} for three years becomes {0.5, 0.3, 0.3, 0.2}. A lone value serves both
  // as the year's and as the one after.
  const float extra = series.back();
  series.pop_back();
  if (series.empty()) series.push_back(extra);
  resize_years(series, years);
  series.push_back(extra);
}

bool all_zero(const std::vector<double>& series) {
  return std::all_of(series.begin(), series.end(), [](double v) { return v == 0.0; });
}

}  // namespace

// refit.data must still hold the old horizon here, since distances are measured from its
// production start and laid off from the new one. A date on the old production start or horizon
// end goes straight to its new counterpart, whatever the new length.
void refit_products(HorizonRefit& refit) {
  ProjectData& data = refit.data;
  const HorizonHeader& old = data.horizon();
  const HorizonHeader& now = refit.work.horizon;
  const int count = std::min<int>(data.productCount(), static_cast<int>(data.products.size()));
  for (int p = 0; p < count; ++p) {
    ProductRecordImage& product = data.products[static_cast<std::size_t>(p)].image;
    product.startDate = dates_equal(product.startDate, old.productionStart)
                            ? now.productionStart
                            : offset_date(now.productionStart, month_offset(product.startDate, old.productionStart),
                                          OffsetPlacement::periodStart, 1, refit.work);
    product.firstPeriod = production_period(product.startDate, refit);
    product.endDate = dates_equal(product.endDate, old.horizonEnd)
                          ? now.horizonEnd
                          : offset_date(now.productionStart, month_offset(product.endDate, old.productionStart),
                                        OffsetPlacement::periodEnd, 1, refit.work);
    product.lastPeriod = production_period(product.endDate, refit);
    const bool derived = data.image.lastProductDerived == 1 && p == count - 1;
    if (derived && month_number(product.endDate) - month_number(product.startDate) >= derivedLimitMonths) {
      // Counted from 0 for the division: a start in January 2030 gives 24360 + 240 = 24600, so the
      // limit is 1 January 2050. The end then moves to a period's end, and lastPeriod has to be
      // worked out again.
      const int n = month_number(product.startDate) - 1 + derivedSalesMonths;
      const PackedDate limit = PackedDate::make(1, n % 12 + 1, n / 12);
      product.endDate = refit.work.period(period_of_new_date(limit, 1, refit.work)).end;
      product.lastPeriod = production_period(product.endDate, refit);
    }
  }
}

void refit_inflation(HorizonRefit& refit) {
  ProjectData& data = refit.data;
  const int years = refit.work.horizon.yearCount;
  // Rates stay with their calendar year: a construction start moved from 2020 to 2022 gives 2, so
  // new year 0 takes old rate 2. Moved to 2019 it gives -1, and the first year, which had no rate,
  // gets 0.
  const int shift = refit.work.horizon.constructionStart.year - data.horizon().constructionStart.year;
  for (CurrencyRecord& currency : data.currencies) {
    const std::vector<double>& old = currency.inflationRates;
    const bool constant = currency.image.constantInflation != 0;
    // At least one element, so that rates.front() below exists even for no years.
    std::vector<double> rates(static_cast<std::size_t>(std::max(years, 1)), 0.0);
    for (int j = 0; j < years; ++j) {
      const int s = j + shift;
      double rate = 0.0;
      if (s < 0 || old.empty()) {
        rate = 0.0;
      } else if (s >= static_cast<int>(old.size())) {
        rate = old.back();
      } else {
        rate = constant ? old.front() : old[static_cast<std::size_t>(s)];
      }
      rates[static_cast<std::size_t>(j)] = rate;
    }
    // The flag and the length change together: equal rates shrink to one value. A constant 2 with
    // one earlier year in front becomes {0, 2, 2} and loses the flag.
    const bool equal = std::all_of(rates.begin(), rates.end(), [&](double r) { return r == rates.front(); });
    currency.image.constantInflation = equal ? 1 : 0;
    if (equal) rates.resize(1);
    currency.inflationRates = std::move(rates);
  }
}

void refit_discounting(HorizonRefit& refit) {
  ProjectData& data = refit.data;
  DiscountBlock& block = data.discount();
  // A date nobody set yet stays unset: the calculation derives it from the
  // horizon it meets.
  if (!block.discountDate.isNone()) {
    const PeriodEntry e = refit.work.period(map_old_date_to_period(block.discountDate, 1, 1, refit));
    block.discountDate = block.discountDateBase == 0 ? e.start : e.end;
  }
  const int oldYears = data.yearCount();
  const int newYears = refit.work.horizon.yearCount;
  // A count covering the whole old horizon follows the new length, a shorter one is only capped:
  // from 20 to 25 years, 20 becomes 25 and 10 stays; from 20 to 8, both become 8.
  auto refit_years = [&](std::uint8_t& years) {
    years = static_cast<std::uint8_t>(years == oldYears ? newYears : std::min<int>(years, newYears));
  };
  refit_years(block.discountYears);
  for (PartnerRecord& partner : data.partners) refit_years(partner.image.evaluationYears);
}

void refit_distribution(HorizonRefit& refit) {
  ProjectData& data = refit.data;
  const int years = refit.work.productionYears();
  refit_year_shares(data.distShareA, years);
  refit_year_shares(data.distShareB, years);
  for (PartnerRecord& partner : data.partners) refit_year_shares(partner.distShares, years);
}

void refit_tax_item(TaxData& block, HorizonRefit& refit) {
  const int years = refit.work.productionYears();
  resize_years(block.yearValues, years);
  const int lines = std::min<int>(block.image.lineCount, static_cast<int>(block.lineValues.size()));
  for (int i = 0; i < lines; ++i) resize_years(block.lineValues[static_cast<std::size_t>(i)], years);
  for (std::uint8_t* year : {&block.image.flagA, &block.image.flagB, &block.image.flagC}) {
    *year = static_cast<std::uint8_t>(std::min<int>(*year, years));
  }
}

void refit_tax_series_item(InputItem* item, YearPairData& block, HorizonRefit& refit) {
  const int years = refit.work.productionYears();
  for (std::vector<double>* series : {&block.firstRow, &block.secondRow}) {
    resize_years(*series, years);
    // Tested after the resize, because a cut can drop the years that held values: {0, 0, 5} for
    // two years is all zeros and goes. With both rows empty the item is reset to new.
    if (all_zero(*series)) series->clear();
  }
  if (block.firstRow.empty() && block.secondRow.empty()) reset_item_to_new(item, refit);
}
