#include "tools/samples/sample_items.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <memory>
#include "model/data_blocks/cost_forms.h"
#include "model/dates/payment_months.h"
#include "model/loans/loan_work.h"
#include "model/records/allocation_key.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/records/field_text.h"
#include "model/store/currency_factors.h"
#include "tools/samples/sample_setup.h"

namespace samples {

ProjectData& data_of(int slot) { return slots[slot].data; }

// The item of the key, which the template must have made: a sample that
// names a missing item is a fault of the sample, not silently smaller.
InputItem* item_of(int kind, std::initializer_list<int> key, int slot) {
  InputItem* item = input(kind, key, slot);
  if (!item) {
    std::string path;
    for (int k : key) path += (path.empty() ? "" : ".") + std::to_string(k);
    throw std::logic_error("no item of kind " + std::to_string(kind) + " with the key " + path);
  }
  return item;
}

void set_titles(ProjectData& d, const char* title, const char* subtitle, const char* description) {
  d.image.templateKind = 3;
  set_field_text(d.image.title, 51, title);
  set_field_text(d.image.subtitle, 50, subtitle);
  d.description = std::string(description);
}

void set_column(ItemDataHeader& header, int currency, double escalation) {
  header.currency = static_cast<std::uint8_t>(currency);
  header.currencyColumn = static_cast<std::int16_t>(currency == 0 ? 0 : 1);
  header.escalationRate = escalation;
}

// An item whose window the user closed with OK: its data are complete.
void complete(InputItem* item) {
  if (item) item->dataState = itemComplete;
}

// The set-up items as a new project gets them, each made by the store of
// the window before it: the identification, the planning horizon, the
// products, the currencies, then the cost centres, the inflation and the
// partners where their options are on, and the discounting. Each of them
// is stored (complete), the partners branch with the partners of names;
// the discounting's store makes the investment branch, which brings the
// costs, sales, working capital, financing (one item per partner), taxes
// and economic branches with it.
void make_branches(int slot, const std::vector<std::string>& partners) {
  ProjectData& d = data_of(slot);
  std::vector<int> kinds = {kindIdentification, kindHorizon, kindProducts, kindCurrencies};
  if (d.image.costCentresEnabled == 1) kinds.push_back(kindCostCentres);
  if (d.image.inflationEnabled == 1) kinds.push_back(kindInflation);
  if (!partners.empty()) kinds.push_back(kindPartners);
  kinds.push_back(kindDiscounting);
  for (int kind : kinds) {
    create_item_branch(kind, 0, slot);
    if (kind == kindPartners) set_partners(d, partners, slot);
    // The cost centres' top item holds the centres: it has no window.
    if (kind != kindCostCentres) complete(input(kind, {}, slot));
  }
  create_item_branch(kindInvestment, 0, slot);
}

constexpr double percentOfWhole = 100.0;


// An investment item spent in one or two periods.
void give_investment(InputItem* item, int slot, std::initializer_list<Asset> parts, double escalation) {
  if (!item) return;
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, slot);
  const Asset& first = *parts.begin();
  set_column(block->image.header, first.currency, escalation);
  block->image.depreciation.method = static_cast<std::int16_t>(first.method);
  block->image.depreciation.life = first.life;
  // Typing the life on the straight line sets the rate beside it, as the
  // investment window does; the declining balance keeps its own rate.
  block->image.depreciation.rate =
      first.method == methodStraightOnCost && first.life > 0.0 ? percentOfWhole / first.life : first.rate;
  block->image.depreciation.salvage = 0.0;
  for (const Asset& a : parts) {
    if (a.period >= 0 && static_cast<std::size_t>(a.period) < block->entries.size()) {
      InvestmentEntry& e = block->entries[static_cast<std::size_t>(a.period)];
      if (a.quantity > 0.0) {
        e.quantity = a.quantity;
        e.unitPrice = a.amount / a.quantity;
      }
      e.amount += a.amount;
    }
  }
  give(item, std::move(block));
}

// A production cost of a product: a variable cost per unit and a fixed
// amount a year (the unit form); of the costs common to all products
// (product -1): a fixed amount a year spread over the production periods.
void give_cost(InputItem* item, int slot, int product, double unitCost, double fixedPerYear, int currency,
               float stockDays, float paymentDays) {
  if (!item) return;
  auto block = std::make_unique<CostData>();
  init_cost_data(*block, product, slot);
  set_column(block->image.header, currency, 0.0);
  CostDataImage& c = block->image;
  c.stockCoverage = stockDays;
  c.paymentCoverage = paymentDays;
  if (product > 0) {
    c.form = 1;
    c.quantity = 1.0;
    c.unitPrice = unitCost;
    c.amount = unitCost;
    c.fixedAmount = fixedPerYear;
  } else {
    const ProjectData& d = data_of(slot);
    for (std::size_t p = static_cast<std::size_t>(d.constructionPeriods()) + 1; p < block->entries.size(); ++p) {
      CostEntry& e = block->entries[p];
      e.extraAmount = fixedPerYear * d.periods[p].months / 12.0;
      e.variablePercent = 0.0;
      e.fixedPercent = 100.0;
    }
  }
  // Periods that hold nothing are not kept, as the window stores them.
  if (is_cost_record_empty(*block, slot).entriesZero) block->entries.clear();
  give(item, std::move(block));
}

// The quantity sold in production period t (from 0): a start-up ramp to
// the full yearly quantity, in proportion to the period's months.
double ramp_quantity(const ProjectData& d, std::size_t t, double fullQuantity) {
  const int months = d.periods[static_cast<std::size_t>(d.constructionPeriods()) + 1 + t].months;
  const double ramp = t == 0 ? 0.6 : t == 1 ? 0.85 : 1.0;
  return fullQuantity * ramp * months / 12.0;
}

// The sales of a product: quantities per production period, growing from
// ramp x capacity to the full quantity, at one unit price.
void give_sales(InputItem* item, int slot, int product, double fullQuantity, double price, int currency,
                float stockDays, double indirectTaxPercent) {
  if (!item) return;
  auto block = std::make_unique<SalesData>();
  init_sales_data(*block, product, slot);
  set_column(block->image.header, currency, 0.0);
  block->image.stockCoverage = stockDays;
  const ProjectData& d = data_of(slot);
  for (std::size_t t = 0; t < block->entries.size(); ++t) {
    SalesEntry& e = block->entries[t];
    e.quantity = ramp_quantity(d, t, fullQuantity);
    e.unitPrice = price;
    e.amount = e.quantity * price;
    e.revenuePercentA = indirectTaxPercent;
  }
  give(item, std::move(block));
}

// Paid-in equity or subsidy per period.
void give_financing(InputItem* item, int slot, std::initializer_list<std::pair<int, double>> paidIn, int currency,
                    double returnRate) {
  if (!item) return;
  auto block = std::make_unique<FinancingData>();
  init_financing_data(*block, slot);
  set_column(block->image.header, currency, 0.0);
  block->image.returnRate = static_cast<float>(returnRate);
  for (const auto& [period, amount] : paidIn) {
    if (period >= 0 && static_cast<std::size_t>(period) < block->entries.size()) {
      block->entries[static_cast<std::size_t>(period)].paidIn += amount;
    }
  }
  give(item, std::move(block));
}


void give_loan(InputItem* item, int slot, int secondRoot, const LoanTerms& t) {
  if (!item) return;
  auto loan = std::make_unique<LoanData>();
  init_loan_data(*loan, secondRoot, slot);
  set_column(loan->image.header, t.currency, 0.0);
  LoanDataImage& image = loan->image;
  image.feeColumn = static_cast<std::uint8_t>(t.currency == 0 ? 0 : 1);
  image.capitalisedShare = static_cast<std::int16_t>(t.capitalisedShare);
  image.capitaliseUntil = t.capitaliseUntil;
  image.repaymentFrequency = static_cast<std::int16_t>(t.frequency);
  image.repaymentType = static_cast<std::int16_t>(t.type);
  image.repaymentCount = static_cast<std::int16_t>(t.count);
  image.firstRepayDate = t.firstRepay;
  image.lastRepayDate = t.lastRepay;
  // The duration, the repayment start and the capitalisation as the loan
  // window writes them for these terms.
  const int months = t.count * months_per_period(static_cast<std::int16_t>(t.frequency));
  image.lengthYears = static_cast<std::int16_t>(months / 12);
  image.lengthMonths = static_cast<std::uint8_t>(months % 12);
  update_repayment_start(image, slot);
  if (t.capitalisedShare == 0) image.capitaliseUntil = data_of(slot).horizon().constructionEnd;
  image.agencyPercent = t.agencyPercent;
  image.commissionPercent = t.commissionPercent;
  image.guaranteePercent = t.guaranteePercent;
  for (DepreciationParams* d : {&image.interestDepreciation, &image.feeDepreciation}) {
    d->method = methodStraightOnCost;
    d->rate = 0.0;
    d->salvage = 0.0;
    d->life = 5.0;
    d->rate = 100.0 / d->life;  // what the depreciation dialog sets beside a life of 5 years
  }
  loan->drawings = t.drawings;
  loan->rateChanges = t.rates;
  sum_period_drawings(*loan, data_of(slot));
  // A foreign loan can be taken into the economic analysis, as the loan
  // window's store marks it.
  item->economicLinkable = static_cast<std::int16_t>(loan->image.header.currencyColumn != 0 ? 1 : 0);
  give(item, std::move(loan));
}

// The income tax: brackets (lower limit, rate % in every year), tax-free
// years at the start of production and years of loss carry-forward.
void give_income_tax(InputItem* item, int slot, int currency, std::initializer_list<std::pair<double, double>> brackets,
                     int taxFreeYears, int carryForwardYears, double fixedPerYear) {
  if (!item) return;
  auto tax = std::make_unique<TaxData>();
  init_tax_data(*tax, slot);
  set_column(tax->image.header, currency, 0.0);
  // As the taxes window stores them: every line made, the unused ones and
  // those without a rate without array.
  for (int line = 0; line < 10; ++line) {
    init_year_values(*tax, line, slot);
    tax->lineValues[static_cast<std::size_t>(line)].clear();
  }
  int line = 0;
  double economicRate = 0.0;
  for (const auto& [limit, rate] : brackets) {
    std::memcpy(&tax->image.lines[line].valueA, &limit, sizeof limit);  // the limit is a real over both words
    if (rate != 0.0) tax->lineValues[static_cast<std::size_t>(line)].assign(static_cast<std::size_t>(data_of(slot).productionYears()), rate);
    if (economicRate == 0.0) economicRate = rate;
    ++line;
  }
  tax->image.lineCount = static_cast<std::uint8_t>(line);
  tax->image.flagA = static_cast<std::uint8_t>(taxFreeYears);
  tax->image.flagC = static_cast<std::uint8_t>(carryForwardYears);
  // The economic tax rate, as the economic tax dialog sets it: the first
  // rate that taxes anything.
  tax->image.taxPercent = economicRate;
  // Fixed amounts only where there are any, as the window stores them.
  if (fixedPerYear > 0.0)
    tax->yearValues.assign(static_cast<std::size_t>(data_of(slot).productionYears()), fixedPerYear);
  else
    tax->yearValues.clear();
  give(item, std::move(tax));
}

// The large project's records, set directly: it exercises the limits, not
// the windows.
void give_economic_value(InputItem* item, double conversionFactor, double shadowPrice) {
  if (!item) return;
  item->economicData = std::make_unique<EconItemRecord>();
  init_econ_item_record(*item->economicData, 0, 0);
  item->economicData->conversionFactor = conversionFactor;
  item->economicData->economicValue = shadowPrice;
}

// The economic valuations as their windows store them. The item's
// counterpart comes first, with the record it makes; then what the analyst
// types into the counterpart's valuation window, stored with OK.
constexpr double tradedPercent = 100.0;

// A conversion factor typed: the economic value follows it from the
// financial value and is held by hand from then on; an item with amounts
// only keeps the factor for its amounts.
void value_by_factor(InputItem* item, int slot, double factor) {
  InputItem* counterpart = add_economic_counterpart(item, slot);
  if (!counterpart || !item->economicData) return;
  EconItemRecord& r = *item->economicData;
  r.conversionFactor = factor;
  r.economicValue = factor * r.financialValue;
  r.recompute = 0;
  counterpart->dataState = itemComplete;
}

// A traded output's border price typed in the price's currency (the item's
// own): the economic value is the price converted, all of it traded.
void value_by_border_price(InputItem* item, int slot, double price) {
  InputItem* counterpart = add_economic_counterpart(item, slot);
  if (!counterpart || !item->economicData) return;
  EconItemRecord& r = *item->economicData;
  r.unitValueModes23 = price;
  r.economicValue = currency_rate_ratio(r.unitCurrency, slot) * price;
  r.foreignShare = tradedPercent;
  r.recompute = 1;
  r.flag212 = 1;
  settle_conversion_factor(r);
  counterpart->dataState = itemComplete;
}

void give_econ_user_item(InputItem* item, int slot, double perYear) {
  if (!item) return;
  auto block = std::make_unique<EconUserData>();
  init_econ_item_data(*block, slot);
  const ProjectData& d = data_of(slot);
  for (std::size_t r = static_cast<std::size_t>(d.constructionPeriods()); r < block->values.size(); ++r) {
    block->values[r] = perYear * d.periods[r + 1].months / 12.0;
  }
  give(item, std::move(block));
}

PackedDate day(int d, int m, int y) { return PackedDate::make(d, m, y); }

}  // namespace samples
