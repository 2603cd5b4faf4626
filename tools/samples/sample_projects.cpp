// The tables of cases and inputs here keep their hand layout, one case or entry per line.
// clang-format off
#include "tools/samples/sample_projects.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <memory>

#include "engine/items/share_tree.h"
#include "model/data_blocks/cost_forms.h"
#include "model/dates/payment_months.h"
#include "model/loans/loan_work.h"
#include "model/project_file/project_file.h"
#include "model/records/allocation_key.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/records/field_text.h"
#include "model/store/currency_factors.h"
#include "tools/samples/sample_calculation.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_setup.h"

namespace samples {

// Sample 1: a brick plant. Two construction years and ten production years,
// yearly periods; the local currency and the euro, both inflating.
void build_single_product_plant(int slot) {
  ProjectData& d = data_of(slot);
  set_titles(d, "Brick plant", "A single-product plant",
             "A brick plant of 40 million bricks a year, built in 2027 and 2028\r\n"
             "with imported kilns, financed by two partners, a local bank loan\r\n"
             "and a supplier credit in euros.");
  set_horizon(d, {12, 1, 2027, 2, 0, 10, 0, {}});
  d.image.inflationEnabled = 1;
  d.discount().discountRate = 10.0;
  set_currencies(d, "Local currency", "LC", "Euro", "EUR", 4.0);
  d.currencies[0].image.constantInflation = 1;
  d.currencies[0].inflationRates.assign(1, 4.0);
  d.currencies[1].image.constantInflation = 1;
  d.currencies[1].inflationRates.assign(1, 2.0);
  set_products(d, {"Bricks (thousand)"}, false, slot);
  ProductRecord& bricks = d.products[0];
  bricks.image.capacity = 40000.0;
  bricks.image.coverageDaysA = 30.0f;
  bricks.image.coverageDaysB = 15.0f;
  d.image.nwcDaysA = 45.0f;   // cash in hand, local currency
  d.image.nwcDaysB = 30.0f;   // cash in hand, foreign currency
  d.image.nwcDaysC = 10.0f;   // share of the cash invested
  d.image.nwcDaysD = 100.0f;  // interest on the cash invested
  make_branches(slot);
  complete(item_of(kindWorkingCapital, {}, slot));  // the days typed in its window

  // Land and buildings locally, straight line; kilns from Europe on the
  // declining balance.
  give_investment(item_of(kindInvestment, {1}, slot), slot, {{1, 150000.0, 0, 0, 0.0, 0.0}}, 4.0);
  give_investment(item_of(kindInvestment, {2}, slot), slot, {{1, 80000.0, 0, 0, 20.0, 0.0}}, 4.0);
  give_investment(item_of(kindInvestment, {3}, slot), slot,
                  {{1, 600000.0, 0, 0, 25.0, 0.0}, {2, 450000.0, 0, 0, 25.0, 0.0}}, 4.0);
  give_investment(item_of(kindInvestment, {4}, slot), slot,
                  {{1, 300000.0, 1, 2, 10.0, 20.0}, {2, 500000.0, 1, 2, 10.0, 20.0}}, 2.0);
  give_investment(item_of(kindInvestment, {5}, slot), slot, {{2, 60000.0, 1, 0, 5.0, 0.0}}, 2.0);
  give_investment(item_of(kindInvestment, {7}, slot), slot, {{2, 90000.0, 0, 2, 8.0, 25.0}}, 4.0);
  give_investment(item_of(kindInvestment, {8}, slot), slot, {{2, 70000.0, 0, 0, 5.0, 0.0}}, 4.0);

  // Production costs of the one product (with one product its branch has key 1).
  give_cost(item_of(kindProductionCosts, {1, 1}, slot), slot, 1, 22.0, 0.0, 0, 30.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {1, 3}, slot), slot, 1, 3.5, 0.0, 0, 15.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {1, 4}, slot), slot, 1, 11.0, 0.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {1, 5, 1}, slot), slot, 1, 0.0, 240000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {1, 5, 2}, slot), slot, 1, 0.0, 60000.0, 1, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {1, 6}, slot), slot, 1, 0.0, 35000.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {1, 7}, slot), slot, 1, 0.0, 12000.0, 1, 90.0f, 60.0f);
  give_cost(item_of(kindProductionCosts, {1, 9, 1}, slot), slot, 1, 0.0, 90000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {1, 9, 3}, slot), slot, 1, 0.0, 15000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {1, 10}, slot), slot, 1, 4.0, 0.0, 0, 0.0f, 30.0f);

  give_sales(item_of(kindSales, {1}, slot), slot, 1, 38000.0, 95.0, 0, 15.0f, 0.0);

  // Equity of the two founders, one of them paying in euros.
  InputItem* founder = add_user_item(kindFinancing, {1, 21, 21}, "Founder A", slot);
  give_financing(founder, slot, {{1, 1100000.0}, {2, 1500000.0}}, 0, 0.0);
  InputItem* investor = add_user_item(kindFinancing, {1, 21, 22}, "Investor B", slot);
  give_financing(investor, slot, {{1, 150000.0}, {2, 100000.0}}, 1, 0.0);

  // The local bank loan, an annuity over eight years with two years' grace;
  // the supplier credit for the kilns, equal instalments over five years.
  InputItem* bank = add_user_item(kindFinancing, {2, 21}, "Bank loan", slot);
  give_loan(bank, slot, 0,
            {0, {{600000.0, day(1, 7, 2027)}, {500000.0, day(1, 3, 2028)}}, {{9.0, day(1, 7, 2027)}}, 1, 0, 8,
             day(31, 12, 2029), day(31, 12, 2036), 10000, day(31, 12, 2028), 1.0, 0.5, 0.0});
  InputItem* supplier = add_user_item(kindFinancing, {2, 22}, "Supplier credit", slot);
  give_loan(supplier, slot, 0,
            {1, {{200000.0, day(1, 4, 2028)}}, {{6.0, day(1, 4, 2028)}, {6.5, day(1, 1, 2031)}}, 0, 0, 5,
             day(31, 12, 2029), day(31, 12, 2033), 0, PackedDate{}, 0.0, 0.0, 1.0});

  give_income_tax(item_of(kindTaxes, {1}, slot), slot, 0, {{0.0, 30.0}}, 0, 5, 0.0);
}

// Sample 2: a dairy with milk, cheese and whey drinks derived from both.
// Quarterly construction periods, half-years in production.
void build_multi_product_plant(int slot) {
  ProjectData& d = data_of(slot);
  set_titles(d, "Dairy", "A multi-product plant",
             "A dairy making milk and cheese; whey drinks are made from what\r\n"
             "the other two leave. Costs are kept by cost centre and the common\r\n"
             "costs spread over the products by allocation keys.");
  // Six quarters of construction (January 2027 to June 2028), three
  // half-years from the 18 detail months, then accounting years to 2036.
  set_horizon(d, {12, 1, 2027, 1, 6, 9, 18, {{1, 3, -1}, {19, 6, -1}}});
  d.image.costCentresEnabled = 1;
  d.image.allocationKeysEnabled = 1;
  d.discount().discountRate = 12.0;
  set_currencies(d, "Local currency", "LC", "US dollar", "USD", 3.5);
  set_products(d, {"Milk (t)", "Cheese (t)", "Whey drinks (t)"}, true, slot);
  d.products[0].image.capacity = 12000.0;
  d.products[1].image.capacity = 1500.0;
  d.products[0].image.derivationFactor = 0.05;
  d.products[1].image.derivationFactor = 0.8;
  for (ProductRecord& p : d.products) {
    p.image.coverageDaysA = 20.0f;
    p.image.coverageDaysB = 10.0f;
  }
  // The derived product keeps what the windows leave it: the derived-product
  // option makes it without coverage days, the products window takes no
  // capacity for it and the working-capital window shows no coverage rows
  // for it.
  ProductRecord& derived = d.products[2];
  derived.image.coverageDaysA = 0.0f;
  derived.image.coverageDaysB = 0.0f;
  d.image.nwcDaysA = 30.0f;
  d.image.nwcDaysB = 30.0f;
  make_branches(slot);
  complete(item_of(kindWorkingCapital, {}, slot));  // the days typed in its window

  // A user allocation key: common costs go 50/40/10 to the products.
  make_allocation_keys(d, slot);
  d.image.allocationKeyCount = 7;
  const std::int16_t flags[3] = {1, 1, 1};
  init_allocation_key(d.allocationKeys[6], 6, flags, slot);
  d.allocationKeys[6].shares = {50.0, 40.0, 10.0};
  d.allocationKeys[6].image.defined = 1;  // as the key dialog's New and OK leave it

  give_investment(item_of(kindInvestment, {1}, slot), slot, {{1, 90000.0, 0, 0, 0.0, 0.0}}, 0.0);
  give_investment(item_of(kindInvestment, {3}, slot), slot,
                  {{2, 300000.0, 0, 0, 30.0, 0.0}, {4, 350000.0, 0, 0, 30.0, 0.0}}, 0.0);
  give_investment(item_of(kindInvestment, {4}, slot), slot,
                  {{4, 250000.0, 1, 2, 12.0, 15.0}, {5, 400000.0, 1, 2, 12.0, 15.0}}, 0.0);
  give_investment(item_of(kindInvestment, {7}, slot), slot, {{6, 80000.0, 0, 0, 8.0, 0.0}}, 0.0);
  // The derived product's option gives the pre-production expenditures the
  // sub-item of its start-up: they are a group, whose own data no window
  // takes; the start-up expenses go to the sub-item.
  give_investment(item_of(kindInvestment, {8, 1}, slot), slot, {{6, 15000.0, 0, 0, 4.0, 0.0}}, 0.0);
  // The cheese cellar is booked to the production services.
  if (auto* block = static_cast<InvestmentData*>(item_of(kindInvestment, {3}, slot)->data.get())) {
    block->costCentreItem = item_of(kindCostCentres, {2}, slot);
  }

  // Common costs (key 1), spread by the user key; each product's own.
  give_cost(item_of(kindProductionCosts, {1, 4}, slot), slot, -1, 0.0, 60000.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {1, 9, 1}, slot), slot, -1, 0.0, 45000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {1, 9, 2}, slot), slot, -1, 0.0, 8000.0, 0, 0.0f, 30.0f);
  for (std::initializer_list<int> key : {std::initializer_list<int>{1, 4}, {1, 9, 1}, {1, 9, 2}}) {
    if (InputItem* item = item_of(kindProductionCosts, key, slot); item && item->data) {
      item->data->header()->allocationKeyNumber = 6;
    }
  }
  give_cost(item_of(kindProductionCosts, {2, 1}, slot), slot, 1, 240.0, 0.0, 0, 5.0f, 15.0f);
  give_cost(item_of(kindProductionCosts, {2, 2}, slot), slot, 1, 30.0, 0.0, 1, 30.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {2, 5, 1}, slot), slot, 1, 0.0, 70000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {2, 10}, slot), slot, 1, 12.0, 0.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {3, 1}, slot), slot, 2, 1900.0, 0.0, 0, 5.0f, 15.0f);
  give_cost(item_of(kindProductionCosts, {3, 5, 1}, slot), slot, 2, 0.0, 55000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {3, 8}, slot), slot, 2, 0.0, 20000.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {4, 3}, slot), slot, 3, 25.0, 0.0, 0, 20.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {4, 5, 1}, slot), slot, 3, 0.0, 15000.0, 0, 0.0f, 0.0f);
  // The cheese makers belong to the production cost centre's first child.
  if (InputItem* makers = item_of(kindProductionCosts, {3, 5, 1}, slot); makers && makers->data) {
    makers->data->costCentreItem = item_of(kindCostCentres, {1}, slot);
  }

  give_sales(item_of(kindSales, {1}, slot), slot, 1, 11000.0, 420.0, 0, 3.0f, 8.0);
  give_sales(item_of(kindSales, {2}, slot), slot, 2, 1400.0, 3200.0, 0, 45.0f, 8.0);
  // The whey drinks sell 90 % of what is available in each period: what
  // milk and cheese leave in it and the 10 % left unsold the period before.
  // The programme holds the quantities as the share tree last derived them
  // from the quantities sold.
  if (InputItem* whey = item_of(kindSales, {3}, slot); whey && whey->data &&
                                                     whey->data->type() == ItemDataType::SalesProgramme) {
    auto& programme = static_cast<SalesProgrammeData&>(*whey->data);
    const std::size_t periods = std::min(programme.entries.size(), programme.shareEntries.size());
    for (std::size_t t = 0; t < periods; ++t) {
      ShareEntry& share = programme.shareEntries[t];
      share.available = 0.05 * ramp_quantity(d, t, 11000.0) + 0.8 * ramp_quantity(d, t, 1400.0);
      share.share = 90.0;
      programme.entries[t].unitPrice = 600.0;
    }
    // The calculation's own chain, to the last bit: the window and the
    // calculation show these figures again unchanged.
    if (periods > 0) programme.shareEntries[0].carried = programme.shareEntries[0].available;
    run_programme_chain(programme, 0, periods);
  }

  give_financing(item_of(kindFinancing, {1, 21}, slot), slot, {{1, 400000.0}, {3, 900000.0}, {5, 1000000.0}}, 0, 0.0);
  give_financing(item_of(kindFinancing, {1, 22, 1}, slot), slot, {{4, 200000.0}}, 0, 0.0);
  give_financing(item_of(kindFinancing, {1, 22, 2}, slot), slot, {{8, 20000.0}, {10, 20000.0}}, 0, 0.0);
  InputItem* bank = add_user_item(kindFinancing, {2, 21}, "Development bank loan", slot);
  give_loan(bank, slot, 0,
            {0, {{350000.0, day(1, 4, 2027)}, {250000.0, day(1, 1, 2028)}}, {{8.0, day(1, 4, 2027)}}, 1, 1, 12,
             day(30, 6, 2029), day(31, 12, 2034), 0, PackedDate{}, 0.5, 0.25, 0.0});
  InputItem* credit = item_of(kindFinancing, {3}, slot);
  give_loan(credit, slot, 1,
            {1, {{60000.0, day(1, 7, 2028)}}, {{7.0, day(1, 7, 2028)}}, 2, 2, 8, day(30, 9, 2029),
             day(30, 6, 2031), 0, PackedDate{}, 0.0, 0.0, 0.0});

  // Brackets: nothing below 50 000 (the first bracket starts at 0), 20 % up
  // to 250 000, 35 % above; the first production year free of tax, losses
  // carried over four years; a fixed licence tax every year.
  give_income_tax(item_of(kindTaxes, {1}, slot), slot, 0, {{0.0, 0.0}, {50000.0, 20.0}, {250000.0, 35.0}}, 1, 4,
                  2500.0);
  // The yearly tables keep no row of zeros, as their windows store them.
  auto allowances = std::make_unique<YearPairData>();
  init_allo_data(*allowances, slot);
  for (double& v : allowances->firstRow) v = 4000.0;
  allowances->secondRow.clear();
  give(item_of(kindTaxes, {2}, slot), std::move(allowances));
  auto adjustments = std::make_unique<YearPairData>();
  init_dadj_data(*adjustments, slot);
  for (double& v : adjustments->secondRow) v = 1500.0;
  adjustments->firstRow.clear();
  give(item_of(kindTaxes, {3}, slot), std::move(adjustments));
}

// Sample 3: a joint venture for a fish cannery, with the economic analysis.
void build_joint_venture(int slot) {
  build_joint_venture_finances(slot);
  add_joint_venture_economics(slot);
}

void build_joint_venture_finances(int slot) {
  ProjectData& d = data_of(slot);
  set_titles(d, "Fish cannery", "A joint venture with the economic analysis",
             "A fish cannery owned by a local company, a foreign partner and a\r\n"
             "development fund, each with its own discount rate, judged also by\r\n"
             "its value to the economy at shadow prices.");
  set_horizon(d, {12, 1, 2027, 1, 0, 10, 0, {}});
  d.image.economicEnabled = 1;
  d.image.inflationEnabled = 1;
  d.discount().discountRate = 9.0;
  // The modified rate of return reinvests the surpluses at 6 % and finances
  // the deficits at 8 %, so it differs from the internal rate.
  d.discount().discountRate3 = 6.0;
  d.discount().discountRate4 = 8.0;
  set_currencies(d, "Local currency", "LC", "Euro", "EUR", 5.0);
  // 2 % in every year: the inflation window stores equal rates as one.
  d.currencies[1].image.constantInflation = 1;
  d.currencies[1].inflationRates.assign(1, 2.0);
  set_products(d, {"Canned tuna (t)", "Fish meal (t)"}, false, slot);
  d.products[0].image.capacity = 3000.0;
  d.products[1].image.capacity = 800.0;
  make_branches(slot, {"Local company", "Foreign partner", "Development fund"});
  const double rates[3] = {11.0, 8.0, 6.0};
  const float shares[3] = {45.0f, 40.0f, 15.0f};
  for (int p = 0; p < 3; ++p) {
    PartnerRecord& partner = d.partners[static_cast<std::size_t>(p)];
    partner.image.discountRate = rates[p];
    partner.image.defaultColumn = static_cast<std::int16_t>(p == 1 ? 1 : 0);
    partner.distShares.assign(static_cast<std::size_t>(d.productionYears()) + 1, shares[p]);
  }
  // Retained share of the profit per production year; after the horizon
  // nothing is retained, the one share the distribution window does not
  // take.
  d.distShareA.assign(static_cast<std::size_t>(d.productionYears()) + 1, 40.0f);
  d.distShareA.back() = 0.0f;
  // The partners take the whole residual: the remainder's share is 0, as
  // the distribution window stores it.
  d.distShareB.assign(static_cast<std::size_t>(d.productionYears()) + 1, 0.0f);
  complete(item_of(kindFinancing, {4}, slot));  // the shares typed in its window
  d.image.nwcDaysA = 60.0f;
  d.image.nwcDaysB = 30.0f;
  complete(item_of(kindWorkingCapital, {}, slot));  // the days typed in its window

  // A plant of about 22 million: the imported canning lines are most of it.
  // The land, the buildings and the lines are each bought as one lot at its
  // price, which their economic valuation converts.
  give_investment(item_of(kindInvestment, {1}, slot), slot, {{1, 600000.0, 0, 0, 0.0, 0.0, 1.0}}, 0.0);
  give_investment(item_of(kindInvestment, {3}, slot), slot, {{1, 6000000.0, 0, 0, 25.0, 0.0, 1.0}}, 0.0);
  give_investment(item_of(kindInvestment, {4}, slot), slot, {{1, 3000000.0, 1, 0, 10.0, 0.0, 1.0}}, 0.0);
  give_investment(item_of(kindInvestment, {8}, slot), slot, {{1, 500000.0, 0, 0, 5.0, 0.0}}, 0.0);

  // The raw tuna is bought in euros at world prices and is most of the
  // cost of a can: the margin is the thin one of a cannery.
  give_cost(item_of(kindProductionCosts, {1, 4}, slot), slot, -1, 0.0, 600000.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {2, 1}, slot), slot, 1, 1750.0, 0.0, 1, 10.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {2, 2}, slot), slot, 1, 150.0, 0.0, 1, 60.0f, 60.0f);
  give_cost(item_of(kindProductionCosts, {2, 5, 1}, slot), slot, 1, 0.0, 2400000.0, 0, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {2, 5, 2}, slot), slot, 1, 0.0, 90000.0, 1, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {2, 13}, slot), slot, 1, 40.0, 0.0, 1, 0.0f, 0.0f);
  give_cost(item_of(kindProductionCosts, {3, 4}, slot), slot, 2, 60.0, 0.0, 0, 0.0f, 30.0f);
  give_cost(item_of(kindProductionCosts, {3, 5, 1}, slot), slot, 2, 0.0, 30000.0, 0, 0.0f, 0.0f);

  give_sales(item_of(kindSales, {1}, slot), slot, 1, 2800.0, 2600.0, 1, 30.0f, 0.0);
  give_sales(item_of(kindSales, {2}, slot), slot, 2, 750.0, 700.0, 0, 20.0f, 5.0);

  // The partners' equity (financing items 1.n) and a long-term loan in euros.
  const double equity[3] = {3000000.0, 1400000.0, 1500000.0};
  for (int p = 0; p < 3; ++p) {
    give_financing(item_of(kindFinancing, {1, p + 1}, slot), slot, {{1, equity[p]}}, p == 1 ? 1 : 0, 0.0);
  }
  InputItem* loan = add_user_item(kindFinancing, {2, 21}, "Export credit", slot);
  give_loan(loan, slot, 0,
            {1, {{2600000.0, day(1, 3, 2027)}}, {{5.5, day(1, 3, 2027)}}, 0, 0, 6, day(31, 12, 2029),
             day(31, 12, 2034), 0, PackedDate{}, 0.5, 0.0, 0.5});
  // Taken into the economic analysis: the command that marks it completes
  // the economic branch's loans item.
  loan->linkedItemRef = 1;
  complete(item_of(kindEconomic, {4}, slot));

  give_income_tax(item_of(kindTaxes, {1}, slot), slot, 0, {{0.0, 25.0}}, 2, 3, 0.0);
}

void add_joint_venture_economics(int slot) {
  ProjectData& d = data_of(slot);
  // The valuations: the land and the buildings below their prices, the
  // imported lines at theirs, the raw tuna at 0.9 of its price, the canned
  // tuna at its border price, the fish meal above its price. The staff's
  // fixed wages are not valued: without a counterpart they count at their
  // cost.
  value_by_factor(item_of(kindInvestment, {1}, slot), slot, 0.6);
  value_by_factor(item_of(kindInvestment, {3}, slot), slot, 0.85);
  add_economic_counterpart(item_of(kindInvestment, {4}, slot), slot);
  value_by_factor(item_of(kindProductionCosts, {2, 1}, slot), slot, 0.9);
  value_by_border_price(item_of(kindSales, {1}, slot), slot, 2800.0);
  value_by_factor(item_of(kindSales, {2}, slot), slot, 1.1);

  // Economic settings as their window stores them: the conversion factor
  // with its reciprocal and the economic discount rate; the employment
  // figures as theirs does. Both items are then complete.
  if (EconomicSettings* e = d.economicSettings.get()) {
    e->economicRate = 7.0;
    e->currencyFactors[0].factor = 1.2;
    e->currencyFactors[0].rate = 1.0 / 1.2;
    e->employmentCurrency = 0;
    const double employment[10] = {120.0, 35.0, 12.0, 8.0, 4200.0, 9800.0, 15000.0, 24000.0, 0.0, 0.0};
    for (int i = 0; i < 10; ++i) e->employmentAmounts[i] = employment[i];
    item_of(kindEconomic, {1}, slot)->dataState = itemComplete;
    item_of(kindEconomic, {5, 5}, slot)->dataState = itemComplete;
  }
  // The economic tax rate is the income tax's first rate (give_income_tax);
  // the dialog that takes it completes its item.
  item_of(kindEconomic, {3, 3}, slot)->dataState = itemComplete;
  give_econ_user_item(item_of(kindEconomic, {5, 1}, slot), slot, 15000.0);
  give_econ_user_item(item_of(kindEconomic, {5, 2}, slot), slot, 8000.0);
  give_econ_user_item(item_of(kindEconomic, {5, 3}, slot), slot, 22000.0);
  give_econ_user_item(item_of(kindEconomic, {5, 4}, slot), slot, 30000.0);
}

void build_large_project(int slot, int products) {
  ProjectData& d = data_of(slot);
  set_titles(d, "Large project", "Every limit at once", "The largest project a file can hold.");
  // Ten construction years and the first 24 production months divided by
  // month, then the rest of the 50 production years.
  set_horizon(d, {12, 1, 2030, 10, 0, 50, 24, {{1, 1, -1}, {121, 1, -1}}});
  d.image.costCentresEnabled = 1;
  d.image.allocationKeysEnabled = 1;
  d.image.economicEnabled = 1;
  d.image.inflationEnabled = 1;
  d.image.stbEnabled = 1;
  d.discount().discountRate = 10.0;
  set_currencies(d, "Local currency", "LC", "Euro", "EUR", 2.0);
  d.currencies[0].image.constantInflation = 1;
  d.currencies[0].inflationRates.assign(1, 3.0);
  std::vector<std::string> names;
  for (int p = 1; p <= products && p <= maxProducts; ++p) names.push_back("Product " + std::to_string(p));
  set_products(d, names, true, slot);
  for (int p = 0; p < d.productCount(); ++p) {
    ProductRecord& product = d.products[static_cast<std::size_t>(p)];
    product.image.capacity = 1000.0 + 100.0 * p;
    product.image.derivationFactor = 0.01;
    product.image.coverageDaysA = 30.0f;
    product.image.coverageDaysB = 20.0f;
    product.parameters = std::make_unique<StbEntry>();
    init_stb_entry(*product.parameters);
  }
  d.stbData = std::make_unique<StbData>();
  init_stb_data(*d.stbData);
  std::vector<std::string> partners;
  for (int p = 1; p <= maxPartners; ++p) partners.push_back("Partner " + std::to_string(p));
  make_branches(slot, partners);
  for (PartnerRecord& partner : d.partners) {
    partner.image.discountRate = 8.0;
    partner.distShares.assign(static_cast<std::size_t>(d.productionYears()) + 1, 5.0f);
  }
  d.distShareA.assign(static_cast<std::size_t>(d.productionYears()) + 1, 30.0f);
  d.distShareB.assign(static_cast<std::size_t>(d.productionYears()) + 1, 0.0f);  // twenty partners of 5 % take all
  make_allocation_keys(d, slot);

  const int c = d.constructionPeriods();
  int n = 0;
  for_each_item(item_of(kindInvestment, {}, slot), [&](InputItem* item) {
    if (item->firstChild) return;
    ++n;
    give_investment(item, slot, {{1 + n % c, 1000.0 * n, n % 2, n % 3 == 0 ? 2 : 0, 10.0, 20.0}}, 1.0);
    give_economic_value(item, 0.9, 0.0);
  });
  for_each_item(item_of(kindProductionCosts, {}, slot), [&](InputItem* item) {
    if (item->firstChild || item->level < 3) return;
    const int product = item->key[0] == 1 ? -1 : item->key[0] - 1;
    give_cost(item, slot, product, product > 0 ? 2.0 : 0.0, 100.0 + item->key[1], item->key[1] % 2, 30.0f, 30.0f);
  });
  for (int p = 1; p < d.productCount(); ++p) {
    give_sales(item_of(kindSales, {p}, slot), slot, p, 900.0, 10.0, p % 2, 10.0f, 5.0);
    give_economic_value(item_of(kindSales, {p}, slot), 1.0, 0.0);
  }
  for_each_item(item_of(kindFinancing, {1}, slot), [&](InputItem* item) {
    if (item->firstChild) return;
    give_financing(item, slot, {{1, 20000.0}, {c, 10000.0}}, 0, 0.0);
  });
  for (int k = 0; k < 3; ++k) {
    InputItem* loan = add_user_item(kindFinancing, {2, 21 + k}, ("Loan " + std::to_string(k + 1)).c_str(), slot);
    give_loan(loan, slot, 0,
              {k % 2, {{50000.0, day(1, 1 + k, 2030)}, {30000.0, day(1, 6, 2035)}}, {{6.0, day(1, 1, 2030)}}, k % 2,
               k, 10, day(31, 12, 2041), day(31, 12, 2050), 0, PackedDate{}, 0.5, 0.5, 0.5});
  }
  give_loan(item_of(kindFinancing, {3}, slot), slot, 1,
            {0, {{20000.0, day(1, 1, 2040)}}, {{7.0, day(1, 1, 2040)}}, 2, 0, 3, day(31, 12, 2042),
             day(31, 12, 2044), 0, PackedDate{}, 0.0, 0.0, 0.0});
  give_income_tax(item_of(kindTaxes, {1}, slot), slot, 0, {{0.0, 20.0}, {100000.0, 30.0}}, 1, 5, 100.0);
  auto allowances = std::make_unique<YearPairData>();
  init_allo_data(*allowances, slot);
  give(item_of(kindTaxes, {2}, slot), std::move(allowances));
  auto adjustments = std::make_unique<YearPairData>();
  init_dadj_data(*adjustments, slot);
  give(item_of(kindTaxes, {3}, slot), std::move(adjustments));
  for (int k = 1; k <= 4; ++k) give_econ_user_item(item_of(kindEconomic, {5, k}, slot), slot, 1000.0 * k);
}

const std::vector<SampleFile>& sample_files() {
  static const std::vector<SampleFile> files = {
      {"brick_plant.Q30", build_single_product_plant},
      {"dairy.Q30", build_multi_product_plant},
      {"fish_cannery.Q30", build_joint_venture},
  };
  return files;
}

std::string sample_bytes(void (*build)(int), const std::string& serverFolder, int slot) {
  if (!load_template(serverFolder, slot)) return std::string();
  build(slot);
  std::string bytes = calculate_as_opened(slot) ? project_file_bytes(slot) : std::string();
  free_slot(slot);
  return bytes;
}

}  // namespace samples
