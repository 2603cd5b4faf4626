/*
 * Picks two production periods of a sales item and copies their figures. The product's own period
 * range bounds the search for a price, while the lengths of the periods locate the end of the
 * reference year. Entry i belongs to planning period construction + i + 1, because the entries
 * begin after the construction phase.
 */
#include "windows/economic/output_reference.h"

#include <algorithm>
#include <vector>

#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {
constexpr int monthsPerYear = 12;

// The result points into the item's own block and is valid no longer than that block; product is
// left alone when the result is null.
const std::vector<SalesEntry>* sales_entries(const InputItem& sales, int* product) {
  if (!sales.data) return nullptr;
  if (sales.data->type() == ItemDataType::Sales) {
    const auto& s = static_cast<const SalesData&>(*sales.data);
    *product = s.image.productNumber;
    return &s.entries;
  }
  if (sales.data->type() == ItemDataType::SalesProgramme) {
    const auto& s = static_cast<const SalesProgrammeData&>(*sales.data);
    *product = s.image.productNumber;
    return &s.entries;
  }
  return nullptr;
}

void take_values(const SalesEntry& e, double out[3]) {
  out[0] = e.quantity;
  out[1] = e.unitPrice;
  out[2] = e.amount;
}
}  // namespace

OutputReference output_reference(const InputItem& sales, int slot) {
  OutputReference ref;
  const ProjectData& data = slots[slot].data;
  int product = 0;
  const std::vector<SalesEntry>* entries = sales_entries(sales, &product);
  const int construction = data.constructionPeriods();
  const int production = data.productionPeriods();
  if (!entries || entries->empty() || production <= 0) return ref;
  int first = 1, last = production;
  if (product >= 1 && product <= static_cast<int>(data.products.size())) {
    const auto& p = data.products[static_cast<std::size_t>(product - 1)].image;
    // A product with periods 3 to 10 over 8 production periods gives first 3 and last 8, that is
    // entries 2 to 7.
    first = std::max(1, static_cast<int>(p.firstPeriod));
    last = std::min(production, static_cast<int>(p.lastPeriod));
  }
  const int count = static_cast<int>(entries->size());
  // The first period of the range stands when no entry in it has a price.
  int priced = first - 1;
  for (int i = first - 1; i < last && i < count; ++i) {
    if ((*entries)[static_cast<std::size_t>(i)].unitPrice != 0.0) {
      priced = i;
      break;
    }
  }
  if (priced >= 0 && priced < count) {
    const SalesEntry& e = (*entries)[static_cast<std::size_t>(priced)];
    ref.firstPricedPeriod = construction + priced + 1;
    take_values(e, ref.firstPricedValues);
    ref.itemPercent = e.revenuePercentA;
  }
  // The months stop at the last production period: a reference year that
  // ends later than the horizon takes that period.
  const int target = (data.horizon().referenceYearIndex + 1) * monthsPerYear;
  int months = 0;
  int index = production - 1;
  for (int i = 0; i < production; ++i) {
    const int period = construction + i + 1;
    if (period < static_cast<int>(data.periods.size())) months += data.periods[static_cast<std::size_t>(period)].months;
    // With periods of 6 months and referenceYearIndex 0 the target is 12, reached at i = 1, the
    // second production period.
    if (months >= target) {
      index = i;
      break;
    }
  }
  ref.referencePeriod = construction + index + 1;
  // With fewer entries than periods the reference values can stay at 0.
  if (index < count) take_values((*entries)[static_cast<std::size_t>(index)], ref.referenceValues);
  return ref;
}
