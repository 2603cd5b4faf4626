// The inflation rates of the currencies as the inflation window edits them:
// a table of one rate per accounting year and currency, stored per
// currency as one constant rate or one rate per year.
#pragma once

#include <vector>

struct InputItem;

struct InflationWorkBlock {
  int currencyCount = 0;
  int yearCount = 0;
  std::vector<double> rates;  // year y, currency c at y * currencyCount + c

  double& rate(int year, int currency) {
    return rates[static_cast<std::size_t>(year) * static_cast<std::size_t>(currencyCount) +
                 static_cast<std::size_t>(currency)];
  }
  double rate(int year, int currency) const { return const_cast<InflationWorkBlock*>(this)->rate(year, currency); }
};

InflationWorkBlock make_inflation_work(int slot);
// Whether currency c has the same rate in every year.
bool inflation_is_constant(const InflationWorkBlock& work, int currency);
bool inflation_modified(const InflationWorkBlock& work, const InputItem* item, int commitAll, int slot);
// Writes every currency's rates (one when constant, else one per year) and
// goes on with the set-up sequence.
void store_inflation(const InflationWorkBlock& work, InputItem* item, int keepResults, int slot);
