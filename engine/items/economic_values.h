// What the investment and sales items add to the economic analysis: the
// economic value beside the financial one in their own arrays, and amounts
// per accounting year in the run's economic arrays.
#pragma once

#include <cstdint>

struct EconItemRecord;
struct InputItem;
struct ProjectData;

// The economic parameters of a run: the conversion factor F of the analysis
// and the item's foreign share s (0 .. 1).
struct EconomicParams {
  double factor = 1.0;
  double foreignShare = 0.0;
};

// F and s of an item; F = 1 and s = 0 without the economic analysis. An
// item without economic record counts wholly foreign when its amounts are
// in the foreign column.
EconomicParams economic_params(const InputItem& item, const ProjectData& data);

// The premium of the economic value over the financial one (column 1 of the
// economic-value quantity), by the valuation mode of the analysis.
double conversion_premium(double value, const EconomicParams& ep, const ProjectData& data);

// Adds an amount to one year of one economic array; an array or a year the
// run does not hold is passed over.
void add_economic(ProjectData& data, int array, int year, double amount);

// The value of `quantity` units at the unit value of valuation mode 1 or 3,
// in the unit currency escalated at `escalation` % a year over y accounting
// years; 0 for the other modes.
double unit_valuation(const EconItemRecord& rec, double quantity, double escalation, std::int16_t y, int slot);
