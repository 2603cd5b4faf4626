// The simple project of the sensitivity and comparison tests, built in code
// as the windows build it: one construction year and five production
// years, yearly periods, no per-year tables, 10 % from the construction
// start; one investment of 1000 in the construction year; one product
// selling 100 a year at a unit price; common production costs of 200 a
// year; no working-capital days, taxes or financing. At 5.00 its cash flow
// is -1000 and then 300 for five years: net present value 124.76, internal
// rate of return 15.24 %.
//
// Header-only: it calls the model, which the support library does not link.
#pragma once

#include "support/example_loans_project.h"

namespace example_project {

inline InputItem* simple_sales_item(int slot) { return input(kindSales, {1}, slot); }

inline void build_simple_sales_project(TemplateSlot& t, double unitPrice) {
  const int slot = t.slot();
  ProjectData& d = slots[slot].data;
  t.setHorizon(1, 5);
  set_common_options(d);
  d.image.horizon.yearlyTables = 0;
  make_currency_table(d);
  t.setProducts(1);
  for (ProductRecord& product : d.products) {
    product.image.coverageDaysA = 0.0f;
    product.image.coverageDaysB = 0.0f;
  }
  d.products[0].image.capacity = 100.0;
  d.image.nwcDaysA = 0;
  d.image.nwcDaysB = 0;
  create_item_branch(kindIdentification, 0, slot);
  for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindInflation, kindDiscounting}) {
    create_item_branch(kind, 0, slot);
  }
  create_item_branch(kindInvestment, 0, slot);
  DiscountBlock& disc = d.discount();
  disc = DiscountBlock{};
  disc.discountRate = 10.0;
  disc.discountRate2 = 10.0;
  disc.discountRate3 = disc.discountRate4 = disc.discountRate5 = disc.discountRate6 = -1.0;
  disc.discountDate = d.horizon().constructionStart;
  disc.discountYears = 1;

  InputItem* machinery = input(kindInvestment, {4}, slot);
  give_amount(machinery, slot, 1000.0, 0);
  auto& investment = static_cast<InvestmentData&>(*machinery->data);
  investment.image.depreciation.method = 0;
  investment.image.depreciation.life = 5.0;

  const double quantities[3] = {100.0, 100.0, 100.0};
  give_sales(simple_sales_item(slot), slot, 1, 0, quantities, unitPrice, 0.0, 0.0);
  auto& sales = static_cast<SalesData&>(*simple_sales_item(slot)->data);
  sales.image.stockCoverage = 0.0f;
  for (SalesEntry& e : sales.entries) {
    e = SalesEntry{};
    e.quantity = 100.0;
    e.unitPrice = unitPrice;
    e.amount = 100.0 * unitPrice;
  }

  InputItem* staff = input(kindProductionCosts, {1, 9, 1}, slot);
  give_costs(staff, slot, -1, 0);
  for (std::size_t j = 2; j < costs_of(staff).entries.size(); ++j) costs_of(staff).entries[j].extraAmount = 200.0;
}

}  // namespace example_project
