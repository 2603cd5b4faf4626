/*
 * Builds the array of a sales tree bottom up: a parent adds the arrays of its children, while an
 * item without children books its own entries. For such an item the view hides which of the two
 * sales forms holds the data, each amount is converted with the factor of the period's accounting
 * year, and the derived quantities are booked from that converted revenue. With the economic
 * analysis on, the revenue is also valued economically, and unit valuations go into arrays shared
 * by the whole project.
 */
#include "engine/items/sales_item.h"

#include "engine/items/economic_values.h"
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

// The view points into the item's own data block, so it must not outlive that block. An item
// without data, or with data of another type, gives null pointers, which the caller has to test
// before use.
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

}  // namespace

CalcDims sales_dims(int slot) { return CalcDims{slots[slot].data.productionPeriods() + 1, salesQuantityCount}; }

std::vector<double>* compute_sales_item(InputItem* item, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const CalcDims dims = sales_dims(slot);

  const EconomicParams ep = economic_params(*item, data);
  reset_calc_array(*item, dims, s);

  // Entries stored on an item that has children are not read; its array comes from the children
  // alone. A child returning null holds nothing but zeros and can be skipped.
  if (item->firstChild != nullptr) {
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      if (std::vector<double>* childArray = compute_sales_item(child, slot)) {
        add_calc_array(item->calcArray, *childArray);
      }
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
  const int column = view.header->currencyColumn != 0 ? columnForeign : columnLocal;
  const YearFactors factors = escalated_currency_factors(currency, escalation, slot);
  CalcArrayRef a(item->calcArray, dims);
  for (int t = 0; t < periods && t < static_cast<int>(view.entries->size()); ++t) {
    // Construction periods come first in the period table and planning periods count from 1, so
    // with 2 construction periods production period 0 is found at index 3. An index beyond either
    // table gives 0 months or year 0.
    const int j = c + 1 + t;
    const int months = j < static_cast<int>(data.periods.size()) ? data.periods[static_cast<std::size_t>(j)].months : 0;
    const int year = j < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(j)] : 0;
    const auto y = static_cast<std::int16_t>(year);
    const double g = factors(y);
    const SalesEntry& entry = (*view.entries)[static_cast<std::size_t>(t)];

    const double revenue = g * entry.amount;
    a.book(t, salesQuantity, column, entry.quantity);
    a.book(t, salesRevenue, column, revenue);
    const double revenueA = revenue * entry.revenuePercentA / 100.0;
    a.book(t, salesRevenueA, column, revenueA);
    if (entry.quantity != 0.0) {
      a.book(t, salesPricedRevenue, column, revenue);
      a.book(t, salesPricedRevenueA, column, revenueA);
    }
    a.book(t, salesRevenueB, column, revenue * entry.revenuePercentB / 100.0);
    a.book(t, salesFurtherAmount, column, g * entry.furtherAmount);
    // A period of no months cannot occur in a valid horizon; it gets no stock.
    if (months > 0) {
      // Each month counts as 30 days: 900 units sold in a 3-month period with 45 days of coverage
      // need 900 x 45 / 90 = 450 units in stock.
      a.book(t, salesStockQuantity, column, entry.quantity * view.coverageDays / (months * 30.0));
      a.book(t, salesCoveredRevenue, column, revenue * view.coverageDays / (months * 30.0));
    }

    if (data.image.economicEnabled != 0 && !data.economicArrays.empty()) {
      double w = revenue;
      if (item->economicData) {
        const EconItemRecord& rec = *item->economicData;
        // A unit valuation is added to the project's economic arrays by accounting year, apart
        // from this item's array. The converted revenue below is booked in either case.
        if (rec.valuationMode == 1 || rec.valuationMode == 3) {
          add_economic(data, rec.valuationMode == 1 ? econSalesMode1Value : econSalesMode3Value, year,
                       unit_valuation(rec, entry.quantity, escalation, y, slot));
        }
        w = revenue * rec.conversionFactor;
      }
      // The two columns do not mean local and foreign here, so the item's currency column plays no
      // part.
      a.at(t, salesEconomicValue, columnLocal) += w;
      a.at(t, salesEconomicValue, columnForeign) += conversion_premium(w, ep, data);
    }
  }
  return finish_calc_array(*item);
}
