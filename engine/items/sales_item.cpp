#include "engine/items/sales_item.h"

#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

namespace {

enum EconomicArray : int {
  econSalesMode1Value = 3,
  econSalesMode3Value = 5,
};

// The block's header, stock coverage and entries, of either sales form.
struct SalesView {
  const ItemDataHeader* header = nullptr;
  double coverageDays = 0.0;
  const std::vector<SalesEntry>* entries = nullptr;
};

SalesView sales_view(const InputItem& item) {
  SalesView view;
  if (!item.data) return view;
  if (item.data->type() == ItemDataType::Sales) {
    const auto& block = static_cast<const SalesData&>(*item.data);
    view = {&block.image.header, block.image.stockCoverage, &block.entries};
  } else if (item.data->type() == ItemDataType::SalesProgramme) {
    const auto& block = static_cast<const SalesProgrammeData&>(*item.data);
    view = {&block.image.header, block.image.stockCoverage, &block.entries};
  }
  return view;
}

void add_economic(ProjectData& data, int array, int year, double amount) {
  if (array >= static_cast<int>(data.economicArrays.size())) return;
  std::vector<double>& values = data.economicArrays[static_cast<std::size_t>(array)];
  if (year >= 0 && year < static_cast<int>(values.size())) values[static_cast<std::size_t>(year)] += amount;
}

}  // namespace

CalcDims sales_dims(int slot) { return CalcDims{slots[slot].data.productionPeriods() + 1, salesQuantityCount}; }

std::vector<double>* compute_sales_item(InputItem* item, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const CalcDims dims = sales_dims(slot);

  // The economic parameters, as for the investment items.
  double factor = 1.0;
  double foreignShare = 0.0;
  if (data.image.economicEnabled != 0 && item->data && data.economicSettings) {
    factor = data.economicSettings->currencyFactors[0].factor;
    const ItemDataHeader* header = item->data->header();
    foreignShare = item->economicData ? item->economicData->foreignShare / 100.0
                                      : (header != nullptr && header->currencyColumn != 0 ? 1.0 : 0.0);
  }
  reset_calc_array(*item, dims, s);

  if (item->firstChild != nullptr) {
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      if (std::vector<double>* childArray = compute_sales_item(child, slot)) add_calc_array(item->calcArray, *childArray);
    }
    s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities), 3};
    return finish_calc_array(*item);
  }

  const SalesView view = sales_view(*item);
  if (view.header == nullptr || view.entries == nullptr || view.entries->empty() || data.products.empty()) {
    return finish_calc_array(*item);
  }
  const int c = data.constructionPeriods();
  const int periods = data.productionPeriods();
  const int currency = view.header->currency;
  const double escalation = view.header->escalationRate;
  const int column = view.header->currencyColumn != 0 ? calcColumnForeign : calcColumnLocal;
  const int valuationMode = data.economicSettings ? data.economicSettings->valuationMode : 0;
  CalcArrayRef a(item->calcArray, dims);
  for (int t = 0; t < periods && t < static_cast<int>(view.entries->size()); ++t) {
    const int j = c + 1 + t;
    const int months = j < static_cast<int>(data.periods.size()) ? data.periods[static_cast<std::size_t>(j)].months : 0;
    const int year = j < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(j)] : 0;
    const auto y = static_cast<std::int16_t>(year);
    const double g = escalated_currency_factor(currency, escalation, y, slot);
    const SalesEntry& entry = (*view.entries)[static_cast<std::size_t>(t)];

    const double revenue = g * entry.amount;
    a.book(t, salesQuantity, column, entry.quantity);
    a.book(t, salesRevenue, column, revenue);
    a.book(t, salesRevenueA, column, revenue * entry.revenuePercentA / 100.0);
    a.book(t, salesRevenueB, column, revenue * entry.revenuePercentB / 100.0);
    a.book(t, salesFurtherAmount, column, g * entry.furtherAmount);
    // A period of no months cannot occur in a valid horizon; it gets no stock.
    if (months > 0) a.book(t, salesStockQuantity, column, entry.quantity * view.coverageDays / (months * 30.0));

    if (data.image.economicEnabled != 0 && !data.economicArrays.empty()) {
      double w = revenue;
      if (item->economicData) {
        const EconItemRecord& rec = *item->economicData;
        if (rec.valuationMode == 1) {
          add_economic(data, econSalesMode1Value, year,
                       escalated_currency_factor(rec.unitCurrency, escalation, y, slot) *
                           (rec.unitValueModes01 * rec.unitValueMode3B / 100.0 * entry.quantity));
        } else if (rec.valuationMode == 3) {
          add_economic(data, econSalesMode3Value, year,
                       escalated_currency_factor(rec.unitCurrency, escalation, y, slot) *
                           (rec.unitValueModes23 * rec.unitValueMode3A / 100.0 * entry.quantity));
        }
        w = revenue * rec.conversionFactor;
      }
      a.at(t, salesEconomicValue, calcColumnLocal) += w;
      a.at(t, salesEconomicValue, calcColumnForeign) +=
          valuationMode == 0 ? (factor != 0.0 ? (1.0 / factor - 1.0) * w * foreignShare : 0.0)
                             : (factor - 1.0) * (1.0 - foreignShare) * w;
    }
  }
  return finish_calc_array(*item);
}
