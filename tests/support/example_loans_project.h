// The project of tests/data/example_loans_project.Q30, built in code the way
// the windows build it (template "Q3_IND", create_item_branch, the blocks'
// own constructors, then filled): one construction year (2020) and three
// production years (2021 to 2023), two currencies, two products with sales,
// investment items in both currencies, pre-production expenditures and a
// loan under each of the two loan roots, the second in the foreign
// currency, and production costs: product 1's raw materials, product 2's
// production workers and common administrative staff. Tests calculate it
// from the file and check tables 1 to 38 and 101 on against hand
// computations (see tests/model/example_loans_tables_test.cpp).
//
// Header-only: it calls the model, which the support library does not link.
#pragma once

#include <memory>

#include "support/example_project.h"

namespace example_project {

// Currency 1, the euro, is worth 2 of currency 0.
inline constexpr double euroRate = 2.0;

// A block of the item's currency and column that the defaults file cannot
// change: no escalation, and what the example needs of the rest.
template <class Block>
void set_currency(Block& block, int currency) {
  block.image.header.currency = static_cast<std::uint8_t>(currency);
  block.image.header.currencyColumn = static_cast<std::int16_t>(currency);
  block.image.header.escalationRate = 0.0;
}

inline void give_amount(InputItem* item, int slot, double amount, int currency) {
  give_investment(item, slot, amount, 1);
  set_currency(static_cast<InvestmentData&>(*item->data), currency);
}

// The sales of product p: quantity q[t] at a unit price in the currency.
inline void give_sales(InputItem* item, int slot, int product, int currency, const double (&quantities)[3],
                       double price, double percentA, double further) {
  auto block = std::make_unique<SalesData>();
  init_sales_data(*block, product, slot);
  set_currency(*block, currency);
  block->image.stockCoverage = 30.0f;
  for (std::size_t t = 0; t < block->entries.size() && t < 3; ++t) {
    SalesEntry& e = block->entries[t];
    e = SalesEntry{};
    e.quantity = quantities[t];
    e.unitPrice = price;
    e.amount = quantities[t] * price;
    e.revenuePercentA = percentA;
    e.furtherAmount = further;
  }
  item->data = std::move(block);
  item->dataState = 0;
}

// A loan with one drawing on date, one rate from that date, yearly
// instalments; no fees unless the caller sets them.
inline std::unique_ptr<LoanData> make_example_loan(int slot, int secondRoot, int currency, double amount,
                                                   PackedDate drawn, double rate, int type, PackedDate firstRepay) {
  auto loan = std::make_unique<LoanData>();
  init_loan_data(*loan, secondRoot, slot);
  set_currency(*loan, currency);
  LoanDataImage& image = loan->image;
  image.feeColumn = static_cast<std::uint8_t>(currency);
  image.capitalisedShare = 0;
  image.repaymentFrequency = 0;
  image.repaymentType = static_cast<std::int16_t>(type);
  image.repaymentCount = 2;
  image.firstRepayDate = firstRepay;
  image.lastRepayDate = PackedDate::make(31, 12, firstRepay.year + 1);
  image.lengthYears = 2;
  image.lengthMonths = 0;
  for (DepreciationParams* d : {&image.interestDepreciation, &image.feeDepreciation}) {
    d->method = 1;
    d->rate = 0.0;
    d->salvage = 0.0;
    d->life = 0.0;
  }
  loan->drawings = {{amount, drawn}};
  image.drawingCount = 1;
  loan->rateChanges = {{rate, drawn}};
  image.rateChangeCount = 1;
  // The per-period sums the loan window keeps: yearly periods from 2020.
  const std::size_t period = static_cast<std::size_t>(drawn.year - 2019);
  if (period < loan->periodDrawings.size()) loan->periodDrawings[period] = amount;
  return loan;
}

// A production-cost block of the product (-1: common to all products), in
// the currency, without stock and payables unless the caller sets them.
inline void give_costs(InputItem* item, int slot, int product, int currency) {
  auto block = std::make_unique<CostData>();
  init_cost_data(*block, product, slot);
  set_currency(*block, currency);
  block->image.stockCoverage = 0.0f;
  block->image.paymentCoverage = 0.0f;
  item->data = std::move(block);
  item->dataState = 0;
}

inline CostData& costs_of(InputItem* item) { return static_cast<CostData&>(*item->data); }

// The project of example_loans_project.Q30, in slot t.slot(); t must have
// loaded the template.
inline void build_loans_project(TemplateSlot& t) {
  const int slot = t.slot();
  ProjectData& d = slots[slot].data;
  t.setHorizon(1, 3);
  set_common_options(d);
  set_field_text(d.image.title, 51, "Example plant with loans");
  make_named_currency_table(d);
  d.image.currencyCount = 2;
  CurrencyRecord& euro = d.currencies[1];
  set_field_text(euro.image.name, 30, "Euro");
  set_field_text(euro.image.code, 6, "EUR");
  euro.image.rateA = 1.0;
  euro.image.rateB = euroRate;

  t.setProducts(2);
  for (ProductRecord& product : d.products) {
    product.image.coverageDaysA = 30.0f;
    product.image.coverageDaysB = 30.0f;
  }
  d.products[0].image.capacity = 300.0;
  d.products[1].image.capacity = 40.0;

  create_item_branch(kindIdentification, 0, slot);
  for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindInflation, kindDiscounting}) {
    create_item_branch(kind, 0, slot);
  }
  create_item_branch(kindInvestment, 0, slot);
  // 2020: land 100 000, plant machinery 400 000, technology 25 000 euros
  // (50 000), pre-production expenditures 20 000.
  give_amount(input(kindInvestment, {1}, slot), slot, 100000.0, 0);
  give_amount(input(kindInvestment, {4}, slot), slot, 400000.0, 0);
  give_amount(input(kindInvestment, {5}, slot), slot, 25000.0, 1);
  give_amount(input(kindInvestment, {8}, slot), slot, 20000.0, 0);

  // Product 1 sells 120, 240, 240 at 50 with 10 % indirect taxes; product 2
  // 12, 24, 36 at 100 euros with further revenue of 100 euros a year. (The
  // investment branch brought the sales and financing branches with it.)
  give_sales(input(kindSales, {1}, slot), slot, 1, 0, {120.0, 240.0, 240.0}, 50.0, 10.0, 0.0);
  give_sales(input(kindSales, {2}, slot), slot, 2, 1, {12.0, 24.0, 36.0}, 100.0, 0.0, 100.0);

  // The bank loan under the long-term loans: 100 000 on 1 January 2020 at
  // 10 %, half the interest capitalised up to the end of construction, two
  // equal instalments from 2021, an agency fee of 1 %. The supplier credit
  // under the short-term loans: 50 000 euros on 1 January 2021 at 8 %, an
  // annuity in two instalments from 2022, a guarantee fee of 1 % a year.
  InputItem* bank = add_user_item(kindFinancing, {2, 21}, "Bank loan", slot);
  auto bankLoan =
      make_example_loan(slot, 0, 0, 100000.0, PackedDate::make(1, 1, 2020), 10.0, 0, PackedDate::make(31, 12, 2021));
  bankLoan->image.capitalisedShare = 5000;
  bankLoan->image.capitaliseUntil = PackedDate::make(31, 12, 2020);
  bankLoan->image.agencyPercent = 1.0;
  bank->data = std::move(bankLoan);
  bank->dataState = 0;
  InputItem* supplier = add_user_item(kindFinancing, {3, 21}, "Supplier credit", slot);
  auto credit =
      make_example_loan(slot, 1, 1, 50000.0, PackedDate::make(1, 1, 2021), 8.0, 1, PackedDate::make(31, 12, 2022));
  credit->image.guaranteePercent = 1.0;
  supplier->data = std::move(credit);
  supplier->dataState = 0;

  // Production costs. Product 1's raw materials: 30 000 a year at full
  // capacity (a quantity of 300 at 100), all variable, 30 days of stock
  // and of payment. Product 2's production workers: 12 000 euros a year,
  // all fixed. Common administrative staff: 6 000 a year, fixed, entered
  // for 2021 to 2023.
  InputItem* materials = input(kindProductionCosts, {2, 1}, slot);
  give_costs(materials, slot, 1, 0);
  CostDataImage& m = costs_of(materials).image;
  m.form = 0;
  m.quantity = 300.0;
  m.unitPrice = 100.0;
  m.amount = 30000.0;
  m.variablePercent = 100.0;
  m.fixedPercent = 0.0;
  m.stockCoverage = 30.0f;
  m.paymentCoverage = 30.0f;
  InputItem* workers = input(kindProductionCosts, {3, 5, 1}, slot);
  give_costs(workers, slot, 2, 1);
  CostDataImage& w = costs_of(workers).image;
  w.form = 0;
  w.amount = 12000.0;
  w.variablePercent = 0.0;
  w.fixedPercent = 100.0;
  InputItem* staff = input(kindProductionCosts, {1, 9, 1}, slot);
  give_costs(staff, slot, -1, 0);
  for (std::size_t j = 2; j < costs_of(staff).entries.size(); ++j) costs_of(staff).entries[j].extraAmount = 6000.0;
}

}  // namespace example_project
