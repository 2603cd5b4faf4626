// A small service project with a product sold by amount alone: the tests
// of amount-only entries calculate it and hold its tables against figures
// worked out by hand. Built as the windows make it, like the samples.
#include <memory>

#include "model/records/economic_settings.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace samples {

namespace {

// Every production period: storage sold by quantity at a unit price, the
// delivery by its amount alone (quantity and unit price 0), with an
// indirect tax on the delivery in one year only.
void give_service_sales(int slot) {
  auto storage = std::make_unique<SalesData>();
  init_sales_data(*storage, 1, slot);
  set_column(storage->image.header, 0, 0.0);
  storage->image.stockCoverage = static_cast<float>(serviceReceivableDays);
  for (SalesEntry& e : storage->entries) {
    e.quantity = serviceStorageQuantity;
    e.unitPrice = serviceStoragePrice;
    e.amount = serviceStorageQuantity * serviceStoragePrice;
  }
  give(item_of(kindSales, {1}, slot), std::move(storage));

  auto delivery = std::make_unique<SalesData>();
  init_sales_data(*delivery, 2, slot);
  set_column(delivery->image.header, 0, 0.0);
  delivery->image.stockCoverage = static_cast<float>(serviceReceivableDays);
  for (SalesEntry& e : delivery->entries) e.amount = serviceDeliveryAmount;
  const auto taxed = static_cast<std::size_t>(serviceTaxedPeriod);
  if (taxed < delivery->entries.size()) delivery->entries[taxed].revenuePercentA = serviceDeliveryTaxPercent;
  give(item_of(kindSales, {2}, slot), std::move(delivery));
}

// The project from the horizon on, starting in the month given.
void build_service(int slot, int startMonth) {
  ProjectData& d = data_of(slot);
  set_titles(d, "Storage and delivery", "A service project",
             "A warehouse renting storage by the cubic metre and delivering\r\n"
             "goods for a yearly fee.");
  // One construction year, five production years.
  set_horizon(d, {12, startMonth, 2027, 1, 0, serviceProductionYears, 0, {}});
  d.image.economicEnabled = 1;
  d.discount().discountRate = 10.0;
  set_currencies(d, "Local currency", "LC", "Euro", "EUR", 4.0);
  set_products(d, {"Storage (m3)", "Delivery"}, false, slot);
  ProductRecord& storage = d.products[0];
  storage.image.capacity = serviceStorageQuantity;
  storage.image.coverageDaysB = static_cast<float>(serviceFinishedDays);
  // A delivery keeps no finished products: its days typed to 0.
  d.products[1].image.coverageDaysB = 0.0f;
  d.image.nwcDaysA = static_cast<float>(serviceReceivableDays);
  d.image.nwcDaysB = static_cast<float>(servicePayableDays);
  make_branches(slot);
  complete(item_of(kindWorkingCapital, {}, slot));  // the days typed in its window

  give_investment(item_of(kindInvestment, {3}, slot), slot, {{1, 1000000.0, 0, 0, 20.0, 0.0}}, 0.0);
  // Costs: the rent common to both (by amount), the storage's handling by
  // quantity (a unit cost), the delivery's drivers by amount.
  give_cost(item_of(kindProductionCosts, {1, 4}, slot), slot, -1, 0.0, serviceCommonCosts, 0, 0.0f,
            static_cast<float>(servicePayableDays));
  give_cost(item_of(kindProductionCosts, {2, 1}, slot), slot, 1, serviceStorageUnitCost, 0.0, 0, 0.0f,
            static_cast<float>(servicePayableDays));
  give_cost(item_of(kindProductionCosts, {3, 5, 1}, slot), slot, 2, 0.0, serviceDeliveryCosts, 0, 0.0f, 0.0f);
  give_service_sales(slot);

  InputItem* founder = add_user_item(kindFinancing, {1, 21, 21}, "Owner", slot);
  give_financing(founder, slot, {{1, 1200000.0}}, 0, 0.0);
  give_income_tax(item_of(kindTaxes, {1}, slot), slot, 0, {{0.0, 25.0}}, 0, 5, 0.0);

  // The economic analysis: the storage valued by a factor, the delivery's
  // amounts by theirs.
  value_by_factor(item_of(kindSales, {1}, slot), slot, 0.9);
  value_by_factor(item_of(kindSales, {2}, slot), slot, 1.1);
  if (EconomicSettings* e = d.economicSettings.get()) {
    e->economicRate = 8.0;
    item_of(kindEconomic, {1}, slot)->dataState = itemComplete;
  }
  item_of(kindEconomic, {3, 3}, slot)->dataState = itemComplete;
}

}  // namespace

void build_service_project(int slot) { build_service(slot, 1); }

void build_mid_year_service_project(int slot) { build_service(slot, serviceMidYearStartMonth); }

}  // namespace samples
