#include "model/records/econ_item_record.h"

#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/tree/input_item.h"

namespace {

// Units of the first currency per unit of currency c; 1.0 for a currency
// the table does not hold.
double currency_ratio(const ProjectData& data, int c) {
  if (c < 0 || c >= static_cast<int>(data.currencies.size())) return 1.0;
  const CurrencyRecordImage& r = data.currencies[static_cast<std::size_t>(c)].image;
  return r.rateA != 0.0 ? r.rateB / r.rateA : 0.0;
}

// The first entry from `first` to `last` with a non-zero unit price, else
// entry `first`; 0.0 when the block has no such entry.
template <class Entry, class Price>
const Entry* first_priced(const std::vector<Entry>& entries, int first, int last, Price price) {
  if (first < 0 || first >= static_cast<int>(entries.size())) return nullptr;
  if (last >= static_cast<int>(entries.size())) last = static_cast<int>(entries.size()) - 1;
  for (int i = first; i <= last; ++i) {
    if (price(entries[static_cast<std::size_t>(i)]) != 0.0) return &entries[static_cast<std::size_t>(i)];
  }
  return &entries[static_cast<std::size_t>(first)];
}

// The financial unit value of the item's block; for a sales item also the
// percentage of revenue of the entry it comes from.
double financial_unit_value(const InputItem& item, const ProjectData& data, double* splitPercent) {
  const ItemData& block = *item.data;
  const int start = data.image.stbEnabled == 1 ? 0 : 1;
  if (item.kind == 11) {
    const std::vector<SalesEntry>* entries = nullptr;
    int product = 0;
    if (block.type() == ItemDataType::Sales) {
      const auto& s = static_cast<const SalesData&>(block);
      entries = &s.entries;
      product = s.image.productNumber;
    } else if (block.type() == ItemDataType::SalesProgramme) {
      const auto& s = static_cast<const SalesProgrammeData&>(block);
      entries = &s.entries;
      product = s.image.productNumber;
    }
    if (!entries) return 0.0;
    int f = 1;
    int l = data.productionPeriods();
    if (product >= 1 && product <= static_cast<int>(data.products.size())) {
      const ProductRecordImage& p = data.products[static_cast<std::size_t>(product - 1)].image;
      f = p.firstPeriod;
      l = p.lastPeriod;
    }
    const SalesEntry* e = first_priced(*entries, f - 1, l - 1, [](const SalesEntry& x) { return x.unitPrice; });
    if (!e) return 0.0;
    *splitPercent = e->revenuePercentA;
    return e->unitPrice;
  }
  if (block.type() == ItemDataType::Investment) {
    const auto& inv = static_cast<const InvestmentData&>(block);
    const InvestmentEntry* e =
        first_priced(inv.entries, start, data.periodCount(), [](const InvestmentEntry& x) { return x.unitPrice; });
    return e ? e->unitPrice : 0.0;
  }
  if (block.type() == ItemDataType::Cost) {
    const auto& cost = static_cast<const CostData&>(block);
    if (cost.image.unitPrice != 0.0) return cost.image.unitPrice;
    // Items of class 48 have entries over the construction periods too.
    const int s = start + (item.classCode == 48 ? 0 : data.constructionPeriods());
    const CostEntry* e =
        first_priced(cost.entries, s, data.periodCount(), [](const CostEntry& x) { return x.unitPrice; });
    return e ? e->unitPrice : 0.0;
  }
  return 0.0;
}

}  // namespace

void init_econ_item_record(EconItemRecord& r, int currency, int mode) {
  fill_image_with_ones(r);
  r.economicValue = 0.0;
  r.financialValue = 0.0;
  r.conversionFactor = 1.0;
  r.foreignShare = 0.0;
  r.unitValueMode3A = 0.0;
  r.unitValueMode3B = 0.0;
  r.unitValueModes23 = 0.0;
  r.unitValueModes01 = 0.0;
  r.unitValueMode4 = 0.0;
  r.splitPercent = 0.0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.valuesE)>; ++i) r.valuesE[i] = 0.0;
  r.percentage = 100.0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.calculatorRows)>; ++i) r.calculatorRows[i] = 0.0;
  r.followsFinancial = 1;
  r.recompute = 1;
  r.flag212 = 1;
  r.unitCurrency = static_cast<std::uint8_t>(currency);
  r.valuationMode = static_cast<std::int16_t>(mode);
}

void update_econ_item_record(InputItem* item, int slot) {
  if (item == nullptr || !item->data || slot < 0 || slot >= slotCount) return;
  const ItemDataHeader* header = item->data->header();
  if (header == nullptr) return;
  const ProjectData& data = slots[slot].data;
  const bool sales = item->kind == 11;

  // 1-2: the valuation mode follows the item's currency column.
  const int target = header->currencyColumn != 0 ? (sales ? 2 : 0) : 4;
  bool changed = false;
  if (!item->economicData) {
    item->economicData = std::make_unique<EconItemRecord>();
    init_econ_item_record(*item->economicData, header->currency, target);
    changed = true;
  } else {
    EconItemRecord& r = *item->economicData;
    const bool wrongForColumn =
        header->currencyColumn != 0 ? r.valuationMode != target : (r.valuationMode == 2 || r.valuationMode == 0);
    if (wrongForColumn) {
      r.valuationMode = static_cast<std::int16_t>(target);
      r.followsFinancial = 1;
      r.recompute = 1;
      r.flag212 = 1;
      changed = true;
    }
  }
  EconItemRecord& r = *item->economicData;

  // 3-5: the financial unit value.
  double split = r.splitPercent;
  const double v = financial_unit_value(*item, data, &split);
  if (sales) r.splitPercent = split;
  if (changed) {
    r.unitValueModes01 = v;
    r.unitValueModes23 = v;
    r.unitCurrency = header->currency;
  }
  const double financialBefore = r.financialValue;
  r.financialValue = v * currency_ratio(data, header->currency);

  // 6: the economic value by mode.
  if (!r.recompute && financialBefore == 0.0 && r.financialValue != 0.0) {
    // A factor set by hand while the item had amounts only meets its first
    // unit price: the factor is what the user fixed, not the empty value.
    r.economicValue = r.conversionFactor * r.financialValue;
  }
  if (r.recompute) {
    const double ratio = currency_ratio(data, r.unitCurrency);
    switch (r.valuationMode) {
      case 0:
      case 1:
        r.economicValue = ratio * r.unitValueModes01;
        r.foreignShare = 100.0;
        break;
      case 2:
      case 3:
        r.economicValue = ratio * r.unitValueModes23;
        r.foreignShare = 100.0;
        break;
      case 4:
        r.economicValue = r.followsFinancial ? r.financialValue : r.unitValueMode4;
        r.foreignShare = 0.0;
        break;
      default: break;
    }
  }
  // 7: the conversion factor.
  settle_conversion_factor(r);
}

void settle_conversion_factor(EconItemRecord& r) {
  if (r.financialValue == 0.0) {
    r.economicValue = 0.0;
    return;
  }
  r.conversionFactor = r.economicValue / r.financialValue;
}
