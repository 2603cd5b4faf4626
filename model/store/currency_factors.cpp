#include "model/store/currency_factors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "model/project_slot.h"

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < slotCount; }

// Values by row and years n (0 .. span - 1), NaN while not yet known.
struct Remembered {
  int span = 0;
  std::vector<double> values;

  // The place of (row, n); null outside the table.
  double* at(int row, int n) {
    if (row < 0 || n < 0 || n >= span) return nullptr;
    const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(span) + static_cast<std::size_t>(n);
    if (i >= values.size())
      values.resize(i - static_cast<std::size_t>(n) + static_cast<std::size_t>(span), std::nan(""));
    return &values[i];
  }
};

// The remembered factors of the running calculation's slot (slot -1: none).
struct FactorMemory {
  int slot = -1;
  int currencies = 0;
  Remembered inflation;                          // by currency and years
  Remembered factor;                             // currency_factor by currency (span 1)
  Remembered escalation;                         // by rate and currency, and years
  std::unordered_map<std::uint64_t, int> rates;  // bits of a rate to its number
  std::uint64_t lastRate = 0;
  int lastNumber = -1;
};
FactorMemory memory;

bool remembering(int slot) { return memory.slot >= 0 && memory.slot == slot; }

// Rates are numbered in the order they are first asked for.
int rate_number(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  if (memory.lastNumber >= 0 && bits == memory.lastRate) return memory.lastNumber;
  const auto [it, added] = memory.rates.emplace(bits, static_cast<int>(memory.rates.size()));
  memory.lastRate = bits;
  memory.lastNumber = it->second;
  return it->second;
}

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

// escalation_product of a slot, remembered while its calculation runs.
double slot_escalation(int slot, int c, double x, int n) {
  double* known = nullptr;
  if (remembering(slot) && c >= 0 && c < memory.currencies && memory.rates.size() < 1024) {
    known = memory.escalation.at(rate_number(x) * memory.currencies + c, n);
  }
  if (known != nullptr && !std::isnan(*known)) return *known;
  const double e = escalation_product(slots[slot].data, c, x, n);
  if (known != nullptr) *known = e;
  return e;
}

}  // namespace

void keep_currency_factors(int slot) {
  forget_currency_factors();
  if (!valid_slot(slot)) return;
  memory.slot = slot;
  const ProjectData& data = slots[slot].data;
  memory.currencies = static_cast<int>(data.currencies.size());
  // Years 0 .. yearCount + 1, and one more for a caller's edge.
  memory.inflation.span = memory.escalation.span = std::max(data.yearCount() + 3, 1);
  memory.factor.span = 1;
}

void forget_currency_factors() { memory = FactorMemory{}; }

double currency_rate_ratio(int c, int slot) {
  if (c == -1 || !valid_slot(slot)) return 1.0;
  const ProjectData& data = slots[slot].data;
  // The table is read only where it holds records.
  if (c < 0 || c >= static_cast<int>(data.currencies.size())) return 1.0;
  const CurrencyRecordImage& image = data.currencies[static_cast<std::size_t>(c)].image;
  return image.rateB / image.rateA;
}

namespace {

double compute_inflation_index(int c, std::int16_t n, int slot) {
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

double compute_currency_factor(const ProjectSlot& s, int c, int slot) {
  return (currency_rate_ratio(c, slot) / currency_rate_ratio(s.data.image.accountingCurrency, slot)) /
         power_of_ten(s.data.image.unitExponent);
}

}  // namespace

double inflation_index(int c, std::int16_t n, int slot) {
  if (!valid_slot(slot)) return 1.0;
  double* known = remembering(slot) && c < memory.currencies ? memory.inflation.at(c, n) : nullptr;
  if (known != nullptr && !std::isnan(*known)) return *known;
  const double index = compute_inflation_index(c, n, slot);
  if (known != nullptr) *known = index;
  return index;
}

double currency_factor(int c, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  double* known = remembering(slot) ? memory.factor.at(c, 0) : nullptr;
  if (known != nullptr && !std::isnan(*known)) return *known;
  const double f = compute_currency_factor(*s, c, slot);
  if (known != nullptr) *known = f;
  return f;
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
  const double e = slot_escalation(slot, c, x, n);
  return inflated_currency_factor(c, n, slot) * e;
}

double escalated_rate_ratio(int c, double x, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  const double e = slot_escalation(slot, c, x, n);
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
