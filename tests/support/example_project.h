// Example projects built in code the way the windows build them: from the
// template "Q3_IND" (loaded by TemplateSlot), with create_item_branch, and
// with data blocks made by the blocks' own constructors and then filled.
//
// build_full_project uses every kind of block a project file holds: three
// products with parameter blocks (the last one derived), two partners with
// their shares, two currencies (one with a yearly inflation series),
// allocation keys, the economic settings and records, user loans with
// drawings and rate changes, equity, taxes with lines, the two yearly tax
// tables, economic user items, remarks, the description, user names and the
// records of a user template.
//
// build_small_project is the project of tests/data/example_project.Q30: one
// product, two construction and three production years, four investment
// items with round amounts, for tests that calculate a project read from a
// file.
//
// Header-only: it calls the model, which the support library does not link.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/records.h"
#include "model/records/field_text.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "support/template_slot.h"
#include "tools/samples/sample_setup.h"

namespace example_project {

// Finding items, adding user items and walking a subtree as the sample
// projects of examples/ do.
using samples::add_user_item;
using samples::for_each_item;
using samples::input;

inline void give_investment(InputItem* item, int slot, double amount, int period) {
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, slot);
  block->image.depreciation.method = 0;
  block->image.depreciation.life = 10.0;
  block->entries[static_cast<std::size_t>(period)].amount = amount;
  item->data = std::move(block);
  item->dataState = 0;
}

inline void give_economic_record(InputItem* item, double value) {
  item->economicData = std::make_unique<EconItemRecord>();
  init_econ_item_record(*item->economicData, 0, 0);
  item->economicData->economicValue = value;
}

inline void set_common_options(ProjectData& d) {
  d.image.horizon.yearlyTables = 1;
  d.image.templateKind = 3;
  set_field_text(d.image.title, 51, "Example plant");
  set_field_text(d.image.subtitle, 50, "Built by the tests");
}

// The currency table with the first currency named as the currency window
// stores a typed name and code (the fields cleared, then the text): the
// settings' default name and code, which a new table takes, are not set in
// the tests and would give a name of filler bytes.
inline void make_named_currency_table(ProjectData& d) {
  make_currency_table(d);
  CurrencyRecordImage& first = d.currencies[0].image;
  std::memset(first.name, 0, sizeof first.name);
  std::memset(first.code, 0, sizeof first.code);
  set_field_text(first.name, sizeof first.name - 1, "Local currency");
  set_field_text(first.code, sizeof first.code - 1, "LC");
}

// The full project, in slot t.slot(); t must have loaded the template.
inline void build_full_project(TemplateSlot& t) {
  const int slot = t.slot();
  ProjectSlot& s = slots[slot];
  ProjectData& d = s.data;
  d.image.stbEnabled = 1;
  // The horizon as the planning-horizon window makes it: two construction
  // years from 2020, five production years (the discount date follows it).
  samples::set_horizon(d, {12, 1, 2020, 2, 0, 5, 0, {}});
  set_common_options(d);
  d.image.economicEnabled = 1;
  d.image.costCentresEnabled = 1;
  d.image.allocationKeysEnabled = 1;
  d.image.inflationEnabled = 1;
  d.image.jvEnabled = 1;
  d.description = std::string("An example plant.\r\nSecond line of the description.");
  d.remarks[0] = std::string("Remark on the identification.");
  d.remarks[7] = std::string();
  d.remarks[23] = std::string(5000, 'r');

  // The records of a user template: a user item of the investment and the
  // optional vehicles item, as load_item_structure puts them into the
  // definitions.
  s.hasExtraRecords = 1;
  s.templateText = "PLANT.Q3N";
  TemplateRecord userDefinition{};
  userDefinition.kind = kindInvestment;
  userDefinition.key[0] = 21;
  userDefinition.structureAllowed = 1;
  insert_item(treeDefinitions, userDefinition, nullptr, "Solar panels", slot);
  find_item(treeDefinitions, kindInvestment, ItemKey{6}, slot)->mark = 1;

  make_named_currency_table(d);
  d.image.currencyCount = 2;
  d.currencies[0].inflationRates.assign(1, 3.0);
  CurrencyRecord& euro = d.currencies[1];
  set_field_text(euro.image.name, 30, "Euro");
  set_field_text(euro.image.code, 6, "EUR");
  euro.image.rateA = 1.0;
  euro.image.rateB = 1.1;
  euro.image.constantInflation = 0;
  euro.inflationRates = {2.0, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6};  // yearCount 7

  t.setProducts(3, true);
  for (int p = 0; p < 3; ++p) {
    ProductRecord& product = d.products[static_cast<std::size_t>(p)];
    product.image.capacity = 1000.0 * (p + 1);
    product.image.derivationFactor = 0.25 * (p + 1);
    product.parameters = std::make_unique<StbEntry>();
    init_stb_entry(*product.parameters);
    product.parameters->stockQuantity = 10.0 + p;
  }
  d.products[1].parameters.reset();  // a product without a parameter block
  d.stbData = std::make_unique<StbData>();
  init_stb_data(*d.stbData);
  d.stbData->partnerValues[1] = 12.5;

  // The set-up items, each stored by its window (the cost centres' top item
  // holds the centres and has no window).
  create_item_branch(kindIdentification, 0, slot);
  input(kindIdentification, {}, slot)->dataState = 0;
  for (int kind :
       {kindHorizon, kindProducts, kindCurrencies, kindCostCentres, kindInflation, kindPartners, kindDiscounting}) {
    create_item_branch(kind, 0, slot);
    if (kind != kindCostCentres) input(kind, {}, slot)->dataState = 0;
  }
  // Partners: their shares per production year (W = Z + 1 = 6).
  for (int p = 0; p < 2; ++p) {
    d.partners[static_cast<std::size_t>(p)].distShares = {60.0f - 20 * p, 61.0f, 62.0f, 63.0f, 64.0f, 65.0f - 20 * p};
  }
  d.distShareA = {10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f};
  d.distShareB = {90.0f, 89.0f, 88.0f, 87.0f, 86.0f, 85.0f};

  make_allocation_keys(d, slot);
  d.image.allocationKeyCount = 7;
  const std::int16_t flags[3] = {1, 0, 1};
  init_allocation_key(d.allocationKeys[6], 6, flags, slot);
  d.allocationKeys[6].shares = {40.0, 0.0, 60.0};

  create_item_branch(kindInvestment, 0, slot);
  d.economicSettings->economicRate = 8.5;

  // Investment: every leaf with an amount, the user item included.
  int n = 0;
  for_each_item(input(kindInvestment, {}, slot), [&](InputItem* item) {
    if (item->firstChild) return;
    ++n;
    give_investment(item, slot, 1000.0 * n, 1 + n % 2);
    give_economic_record(item, 0.9 * n);
  });
  if (auto* block = static_cast<InvestmentData*>(input(kindInvestment, {3}, slot)->data.get())) {
    block->costCentreItem = input(kindCostCentres, {3}, slot);  // a cost centre other than the default
  }
  // Production costs: the leaves of each product's branch.
  for_each_item(input(kindProductionCosts, {}, slot), [&](InputItem* item) {
    if (item->firstChild || item->level < 3) return;
    auto block = std::make_unique<CostData>();
    init_cost_data(*block, item->key[0] == 1 ? -1 : item->key[0] - 1, slot);
    block->entries[3].extraAmount = 50.0 + item->key[1];
    item->data = std::move(block);
    item->dataState = 0;
  });
  // Sales: products 1 and 2; the derived product 3 already has its programme.
  for (int p = 1; p <= 2; ++p) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, p, slot);
    block->entries[0].quantity = 100.0 * p;
    block->entries[0].unitPrice = 5.0;
    input(kindSales, {p}, slot)->data = std::move(block);
    input(kindSales, {p}, slot)->dataState = 0;
  }
  auto& programme = static_cast<SalesProgrammeData&>(*input(kindSales, {3}, slot)->data);
  programme.shareEntries[1].share = 55.0;
  give_economic_record(input(kindSales, {1}, slot), 4.5);

  // Equity and subsidies.
  for (std::initializer_list<int> key : {std::initializer_list<int>{1, 1}, {1, 2}, {1, 21}, {1, 22, 1}, {1, 22, 2}}) {
    auto block = std::make_unique<FinancingData>();
    init_financing_data(*block, slot);
    block->entries[1].paidIn = 500.0;
    input(kindFinancing, key, slot)->data = std::move(block);
    input(kindFinancing, key, slot)->dataState = 0;
  }
  // Loans: two user loans under the first loan root, the second root a loan
  // of its own.
  InputItem* bank = add_user_item(kindFinancing, {2, 21}, "Bank loan", slot);
  InputItem* supplier = add_user_item(kindFinancing, {2, 22}, "Supplier credit", slot);
  for (InputItem* item : {bank, supplier, input(kindFinancing, {3}, slot)}) {
    auto loan = std::make_unique<LoanData>();
    init_loan_data(*loan, item->key[0] == 3 ? 1 : 0, slot);
    loan->drawings = {{4000.0, PackedDate::make(1, 3, 2020)}, {2500.0, PackedDate::make(1, 7, 2021)}};
    loan->image.drawingCount = 2;
    // The rate changes before repayment starts (the loan window moves a
    // later one to its start).
    loan->rateChanges = {{6.5, PackedDate::make(1, 1, 2020)}, {7.25, PackedDate::make(1, 7, 2021)}};
    loan->image.rateChangeCount = 2;
    loan->image.repaymentCount = 5;
    // Five yearly instalments from the first, as the loan window dates them.
    const PackedDate first = loan->image.firstRepayDate;
    loan->image.lastRepayDate = PackedDate::make(first.day, first.month, first.year + 4);
    loan->periodDrawings.assign(8, 0.0);
    loan->periodDrawings[1] = 4000.0;
    loan->periodDrawings[2] = 2500.0;
    loan->image.lengthYears = 5;
    loan->image.lengthMonths = 0;
    item->data = std::move(loan);
    item->dataState = 0;
  }
  // Taken into the economic analysis: the command that marks it completes
  // the economic branch's loans item.
  bank->linkedItemRef = 1;
  input(kindEconomic, {4}, slot)->dataState = 0;

  // Taxes with two lines, and the two yearly tables.
  auto tax = std::make_unique<TaxData>();
  init_tax_data(*tax, slot);
  for (int line = 0; line < 10; ++line) init_year_values(*tax, line, slot);
  tax->image.lineCount = 2;
  tax->image.taxPercent = 25.0;
  tax->yearValues = {1.0, 2.0, 3.0, 4.0, 5.0};
  tax->lineValues[1] = {10.0, 20.0, 30.0, 40.0, 50.0};
  input(kindTaxes, {1}, slot)->data = std::move(tax);
  input(kindTaxes, {1}, slot)->dataState = 0;
  auto allowances = std::make_unique<YearPairData>();
  init_allo_data(*allowances, slot);
  allowances->firstRow[2] = 7.5;
  input(kindTaxes, {2}, slot)->data = std::move(allowances);
  input(kindTaxes, {2}, slot)->dataState = 0;
  auto adjustments = std::make_unique<YearPairData>();
  init_dadj_data(*adjustments, slot);
  adjustments->secondRow[4] = -3.0;
  adjustments->costCentreItem = input(kindCostCentres, {2}, slot);
  input(kindTaxes, {3}, slot)->data = std::move(adjustments);
  input(kindTaxes, {3}, slot)->dataState = 0;

  // Economic user items.
  for (int k = 1; k <= 4; ++k) {
    auto block = std::make_unique<EconUserData>();
    init_econ_item_data(*block, slot);
    block->values[static_cast<std::size_t>(k)] = 11.0 * k;
    input(kindEconomic, {5, k}, slot)->data = std::move(block);
    input(kindEconomic, {5, k}, slot)->dataState = 0;
  }
}

// The small project of tests/data/example_project.Q30, in slot t.slot().
inline void build_small_project(TemplateSlot& t) {
  const int slot = t.slot();
  ProjectData& d = slots[slot].data;
  t.setHorizon(2, 3);
  set_common_options(d);
  make_named_currency_table(d);
  t.setProducts(1);
  d.products[0].image.capacity = 1000.0;
  create_item_branch(kindIdentification, 0, slot);
  for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindInflation, kindDiscounting}) {
    create_item_branch(kind, 0, slot);
  }
  create_item_branch(kindInvestment, 0, slot);
  // Land 100 000 and buildings 250 000 in the first construction year,
  // machinery 400 000 and auxiliary equipment 50 000 in the second.
  give_investment(input(kindInvestment, {1}, slot), slot, 100000.0, 1);
  give_investment(input(kindInvestment, {3}, slot), slot, 250000.0, 1);
  give_investment(input(kindInvestment, {4}, slot), slot, 400000.0, 2);
  give_investment(input(kindInvestment, {7}, slot), slot, 50000.0, 2);
}

}  // namespace example_project
