#include "model/store/currency_factors.h"

#include <cmath>

#include "model/project_slot.h"

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < slotCount; }

bool valid_currency(const ProjectData& data, int c) {
  return c >= 0 && c < data.image.currencyCount && c < static_cast<int>(data.currencies.size());
}

// Rate i of a currency in percent; a year the table does not hold counts 0 %.
double inflation_rate(const CurrencyRecord& currency, int i) {
  return i >= 0 && i < static_cast<int>(currency.inflationRates.size())
             ? currency.inflationRates[static_cast<std::size_t>(i)]
             : 0.0;
}

double power_of_ten(int exponent) { return std::pow(10.0, exponent); }

// The slot a factor function of currency c works in, with its calcStatus
// set: 1 and nullptr for a currency the table does not hold, 0 otherwise;
// nullptr without a status for a slot out of range.
ProjectSlot* slot_for_currency(int c, int slot) {
  if (!valid_slot(slot)) return nullptr;
  ProjectSlot& s = slots[slot];
  if (!valid_currency(s.data, c)) {
    s.calcStatus = 1;
    return nullptr;
  }
  s.calcStatus = 0;
  return &s;
}

// The escalation product over the first n accounting years.
double escalation_product(const ProjectData& data, int c, double x, int n) {
  const CurrencyRecord& currency = data.currencies[static_cast<std::size_t>(c)];
  const bool inflation = data.image.inflationEnabled != 0;
  // The escalation of the years before the first period, compounded.
  const double first = (std::pow(1.0 + x / 100.0, data.image.escalationLeadYears) - 1.0) * 100.0;
  double e = 1.0;
  for (int i = 0; i < n && i < data.yearCount(); ++i) {
    const double rate = i == 0 ? first : x;
    double infl = 0.0;
    if (inflation) {
      infl = currency.image.constantInflation != 0 ? inflation_rate(currency, 0) : inflation_rate(currency, i);
    }
    // Escalation and inflation are added, not compounded with each other.
    e = e * (1.0 + (rate + infl) / 100.0);
  }
  return e;
}

}  // namespace

double currency_rate_ratio(int c, int slot) {
  if (c == -1 || !valid_slot(slot)) return 1.0;
  const ProjectData& data = slots[slot].data;
  // The table is read only where it holds records.
  if (c < 0 || c >= static_cast<int>(data.currencies.size())) return 1.0;
  const CurrencyRecordImage& image = data.currencies[static_cast<std::size_t>(c)].image;
  return image.rateB / image.rateA;
}

double inflation_index(int c, std::int16_t n, int slot) {
  if (!valid_slot(slot)) return 1.0;
  const ProjectData& data = slots[slot].data;
  int years = n;
  if (years == data.yearCount() + 1) years = data.yearCount();
  if (data.image.inflationEnabled == 0) return 1.0;
  if (c < 0 || c >= static_cast<int>(data.currencies.size())) return 1.0;
  const CurrencyRecord& currency = data.currencies[static_cast<std::size_t>(c)];
  if (currency.image.constantInflation != 0) {
    return std::pow(1.0 + inflation_rate(currency, 0) / 100.0, years);
  }
  double index = 1.0;
  for (int i = 0; i < years; ++i) index = index * (1.0 + inflation_rate(currency, i) / 100.0);
  return index;
}

double currency_factor(int c, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  return (currency_rate_ratio(c, slot) / currency_rate_ratio(s->data.image.accountingCurrency, slot)) /
         power_of_ten(s->data.image.unitExponent);
}

double inflated_currency_factor(int c, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  // Currency 0, the first of the table, is the reference of the correction.
  return currency_factor(c, slot) * inflation_index(0, n, slot) / inflation_index(c, n, slot);
}

double inflated_rate_ratio(int c, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  return currency_rate_ratio(c, slot) * inflation_index(0, n, slot) / inflation_index(c, n, slot);
}

double escalated_currency_factor(int c, double x, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  const double e = escalation_product(s->data, c, x, n);
  return inflated_currency_factor(c, n, slot) * e;
}

double escalated_rate_ratio(int c, double x, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  const double e = escalation_product(s->data, c, x, n);
  return inflated_rate_ratio(c, n, slot) * e;
}

double rate_terms_factor(int slot) {
  if (!valid_slot(slot)) return 0.0;
  const ProjectData& data = slots[slot].data;
  return 1.0 / currency_rate_ratio(data.image.accountingCurrency, slot) / power_of_ten(data.image.unitExponent);
}

void rescale_to_report_currency(double* row, int count, int slot) {
  if (!valid_slot(slot) || row == nullptr) return;
  const ProjectData& data = slots[slot].data;
  if (!data.economicSettings) return;
  const EconomicSettings& econ = *data.economicSettings;
  const int rc = econ.valuationMode >= 2 ? econ.reportCurrency : 0;
  if (rc == data.image.accountingCurrency) {
    if (econ.reportUnit == data.image.unitExponent) return;
    const double scale = power_of_ten(data.image.unitExponent - econ.reportUnit);
    for (int i = 0; i < count; ++i) row[i] = row[i] * scale;
    return;
  }
  const double divisor = currency_factor(rc, slot) * power_of_ten(econ.reportUnit);
  // A reporting currency the table does not hold has the factor 0: its
  // amounts become 0, as with every other unknown currency, rather than
  // infinite.
  for (int i = 0; i < count; ++i) row[i] = divisor != 0.0 ? row[i] / divisor : 0.0;
}
