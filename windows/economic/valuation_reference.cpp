/*
 * Picks two samples of quantity, unit price and amount for a valuation: one from the first period
 * with a unit price, one from the period in which the reference year ends. That end is found by
 * adding up the months of the periods after construction until the target is reached. Sales
 * entries count from the first production period, while input entries are indexed by the planning
 * period itself, so the two paths number their periods differently. A sample without an entry
 * keeps the defaults of ValuationReference.
 */
#include "windows/economic/valuation_reference.h"

#include <algorithm>
#include <vector>

#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {
constexpr int monthsPerYear = 12;

// The result points into the item's own data and is null for other data types. The product number
// is written only on a match, so the caller presets it to 0, which selects no product range.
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

ValuationReference output_reference(const InputItem& sales, int slot) {
  ValuationReference ref;
  const ProjectData& data = slots[slot].data;
  int product = 0;
  const std::vector<SalesEntry>* entries = sales_entries(sales, &product);
  const int construction = data.constructionPeriods();
  const int production = data.productionPeriods();
  if (!entries || entries->empty() || production <= 0) return ref;
  int first = 1, last = production;
  if (product >= 1 && product <= static_cast<int>(data.products.size())) {
    const auto& p = data.products[static_cast<std::size_t>(product - 1)].image;
    // The product's periods count from 1 within production; clamping them keeps the search inside
    // the production periods.
    first = std::max(1, static_cast<int>(p.firstPeriod));
    last = std::min(production, static_cast<int>(p.lastPeriod));
  }
  const int count = static_cast<int>(entries->size());
  // If no entry in the range has a unit price, the range's first entry is taken, with its price of
  // zero.
  int priced = first - 1;
  for (int i = first - 1; i < last && i < count; ++i) {
    if ((*entries)[static_cast<std::size_t>(i)].unitPrice != 0.0) {
      priced = i;
      break;
    }
  }
  if (priced >= 0 && priced < count) {
    const SalesEntry& e = (*entries)[static_cast<std::size_t>(priced)];
    // Index 0 is the first production period: after 2 construction periods it becomes period 3.
    ref.firstPricedPeriod = construction + priced + 1;
    take_values(e, ref.firstPricedValues);
    ref.itemPercent = e.revenuePercentA;
  }
  // The months stop at the last production period: a reference year that
  // ends later than the horizon takes that period.
  const int target = (data.horizon().referenceYearIndex + 1) * monthsPerYear;
  int months = 0;
  int index = production - 1;
  // With referenceYearIndex 0 and periods of six months, the target of 12 is reached at i = 1;
  // after 2 construction periods that is period 4.
  for (int i = 0; i < production; ++i) {
    const int period = construction + i + 1;
    if (period < static_cast<int>(data.periods.size())) months += data.periods[static_cast<std::size_t>(period)].months;
    if (months >= target) {
      index = i;
      break;
    }
  }
  ref.referencePeriod = construction + index + 1;
  if (index < count) take_values((*entries)[static_cast<std::size_t>(index)], ref.referenceValues);
  return ref;
}

namespace {
constexpr int classWithConstruction = 48;

// The planning period where the reference year ends, counted from the end
// of the construction; the last period when the horizon ends before it.
int input_reference_period(const ProjectData& data) {
  const int target = (data.horizon().referenceYearIndex + 1) * monthsPerYear;
  const int count = data.periodCount();
  int months = 0;
  for (int period = data.constructionPeriods() + 1; period <= count; ++period) {
    if (period < static_cast<int>(data.periods.size())) months += data.periods[static_cast<std::size_t>(period)].months;
    if (months >= target) return period;
  }
  return count;
}

// Entry i belongs to period i, so no offset is added. Quantity and amount come through functions
// because the entry types name these fields differently. When no entry up to count has a unit
// price, start remains the first period, and an index outside the entries leaves its sample
// untouched.
template <class Entry>
void search_entries(const std::vector<Entry>& entries, int start, int count, int reference, ValuationReference& ref,
                    double (*quantity)(const Entry&), double (*amount)(const Entry&)) {
  const auto values = [&](int i, double out[3]) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    const Entry& e = entries[static_cast<std::size_t>(i)];
    out[0] = quantity(e);
    out[1] = e.unitPrice;
    out[2] = amount(e);
  };
  ref.firstPricedPeriod = start;
  for (int i = start; i <= count && i < static_cast<int>(entries.size()); ++i) {
    if (entries[static_cast<std::size_t>(i)].unitPrice != 0.0) {
      ref.firstPricedPeriod = i;
      break;
    }
  }
  values(ref.firstPricedPeriod, ref.firstPricedValues);
  values(reference, ref.referenceValues);
}
}  // namespace

ValuationReference input_reference(const InputItem& item, int slot) {
  ValuationReference ref;
  const ProjectData& data = slots[slot].data;
  int start = data.image.stbEnabled == 1 ? 0 : 1;
  ref.referencePeriod = input_reference_period(data);
  ref.firstPricedPeriod = start;
  if (!item.data) return ref;
  const int count = data.periodCount();
  if (item.data->type() == ItemDataType::Investment) {
    const auto& inv = static_cast<const InvestmentData&>(*item.data);
    search_entries<InvestmentEntry>(
        inv.entries, start, count, ref.referencePeriod, ref, [](const InvestmentEntry& e) { return e.quantity; },
        [](const InvestmentEntry& e) { return e.amount; });
  } else if (item.data->type() == ItemDataType::Cost) {
    const auto& cost = static_cast<const CostData&>(*item.data);
    // Unless classCode is 48, the search begins after the construction: with 2 construction
    // periods start becomes 3, or 2 when stbEnabled is 1.
    if (item.classCode != classWithConstruction) start += data.constructionPeriods();
    ref.firstPricedPeriod = start;
    // A unit price on the cost item itself serves both samples and the entries are not searched;
    // firstPricedPeriod then stays at start. Without one, the entries' extra quantity and extra
    // amount are used.
    if (cost.image.unitPrice != 0.0) {
      const double values[3] = {cost.image.quantity, cost.image.unitPrice, cost.image.amount};
      std::copy(values, values + 3, ref.firstPricedValues);
      std::copy(values, values + 3, ref.referenceValues);
    } else {
      search_entries<CostEntry>(
          cost.entries, start, count, ref.referencePeriod, ref, [](const CostEntry& e) { return e.extraQuantity; },
          [](const CostEntry& e) { return e.extraAmount; });
    }
  }
  return ref;
}
