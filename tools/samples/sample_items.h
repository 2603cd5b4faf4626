// Fill the items of the sample projects the way their input windows store
// them: the branches a new project gets, investments, production costs,
// sales, financing, loans, taxes and economic valuations.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"

namespace samples {

// The slot's project data.
ProjectData& data_of(int slot);

// The item of the key, which the template must have made: a sample that
// names a missing item is a fault of the sample, not silently smaller.
InputItem* item_of(int kind, std::initializer_list<int> key, int slot);

void set_titles(ProjectData& d, const char* title, const char* subtitle, const char* description);

void set_column(ItemDataHeader& header, int currency, double escalation);

// An item whose window the user closed with OK: its data are complete.
void complete(InputItem* item);

// The set-up items as a new project gets them, each made by the store of
// the window before it: the identification, the planning horizon, the
// products, the currencies, then the cost centres, the inflation and the
// partners where their options are on, and the discounting. Each of them
// is stored (complete), the partners branch with the partners of names;
// the discounting's store makes the investment branch, which brings the
// costs, sales, working capital, financing (one item per partner), taxes
// and economic branches with it.
void make_branches(int slot, const std::vector<std::string>& partners = {});

struct Asset {
  int period;
  double amount;
  int currency;
  int method;   // 0 straight line, 2 declining balance
  double life;  // years
  double rate;  // % a year (declining balance; the straight line's follows the life)
  // Above 0: typed as a quantity at a unit price (the amount / quantity),
  // which gives the item a financial unit value to value it by.
  double quantity = 0.0;
};

// An investment item spent in one or two periods.
void give_investment(InputItem* item, int slot, std::initializer_list<Asset> parts, double escalation);

// A production cost of a product: a variable cost per unit and a fixed
// amount a year (the unit form); of the costs common to all products
// (product -1): a fixed amount a year spread over the production periods.
void give_cost(InputItem* item, int slot, int product, double unitCost, double fixedPerYear, int currency,
               float stockDays, float paymentDays);

// The quantity sold in production period t (from 0): a start-up ramp to
// the full yearly quantity, in proportion to the period's months.
double ramp_quantity(const ProjectData& d, std::size_t t, double fullQuantity);

// The sales of a product: quantities per production period, growing from
// ramp x capacity to the full quantity, at one unit price.
void give_sales(InputItem* item, int slot, int product, double fullQuantity, double price, int currency,
                float stockDays, double indirectTaxPercent);

// Paid-in equity or subsidy per period.
void give_financing(InputItem* item, int slot, std::initializer_list<std::pair<int, double>> paidIn, int currency,
                    double returnRate);

struct LoanTerms {
  int currency;
  std::vector<DatedAmount> drawings;
  std::vector<DatedAmount> rates;
  int type;       // typeEqualInstalments or typeAnnuity
  int frequency;  // 0 yearly, 1 half-yearly, 2 quarterly
  int count;      // number of instalments
  PackedDate firstRepay;
  PackedDate lastRepay;
  int capitalisedShare;  // hundredths of a percent
  PackedDate capitaliseUntil;
  double agencyPercent;
  double commissionPercent;
  double guaranteePercent;
};

void give_loan(InputItem* item, int slot, int secondRoot, const LoanTerms& t);

// The income tax: brackets (lower limit, rate % in every year), tax-free
// years at the start of production and years of loss carry-forward.
void give_income_tax(InputItem* item, int slot, int currency, std::initializer_list<std::pair<double, double>> brackets,
                     int taxFreeYears, int carryForwardYears, double fixedPerYear);

// The large project's records, set directly: it exercises the limits, not
// the windows.
void give_economic_value(InputItem* item, double conversionFactor, double shadowPrice);

// A conversion factor typed: the economic value follows it from the
// financial value and is held by hand from then on; an item with amounts
// only keeps the factor for its amounts.
void value_by_factor(InputItem* item, int slot, double factor);

// A traded output's border price typed in the price's currency (the item's
// own): the economic value is the price converted, all of it traded.
void value_by_border_price(InputItem* item, int slot, double price);

void give_econ_user_item(InputItem* item, int slot, double perYear);

PackedDate day(int d, int m, int y);

}  // namespace samples
