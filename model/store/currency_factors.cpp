#include "model/store/currency_factors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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

// The escalated factors of one currency at one rate, by years.
struct EscalationRow {
  std::uint64_t rate = 0;  // the rate's bits
  int currency = 0;
  std::vector<double> factor;  // escalated_currency_factor
  std::vector<double> ratio;   // escalated_rate_ratio
};

// The tables of the running calculation's slot (slot -1: none), each by
// currency (or rate and currency) and years n = 0 .. span - 1. Rows of a
// currency the table does not hold stay unused.
struct FactorMemory {
  int slot = -1;
  int currencies = 0;
  int span = 0;
  std::vector<double> factor;          // currency_factor by currency
  std::vector<double> inflation;       // inflation_index
  std::vector<double> inflatedFactor;  // inflated_currency_factor
  std::vector<double> inflatedRatio;   // inflated_rate_ratio
  // Rows made as the rates are first asked for; a handful per project.
  std::vector<std::unique_ptr<EscalationRow>> escalations;
  const EscalationRow* last = nullptr;

  std::size_t at(int c, int n) const {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(span) + static_cast<std::size_t>(n);
  }
};
FactorMemory memory;

// A bound on the rows of escalation: past it (a damaged project with a rate
// per item) factors are computed on each call again.
constexpr std::size_t maxEscalationRows = 4096;

// Whether the kept tables answer currency c and years n of the slot.
bool kept(int slot, int c, int n) {
  return memory.slot >= 0 && memory.slot == slot && c >= 0 && c < memory.currencies && n >= 0 && n < memory.span;
}

// The escalation row of a valid currency c at x % (the slot's factors
// kept); null past the bound.
const EscalationRow* escalation_row(int c, double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  if (memory.last != nullptr && memory.last->rate == bits && memory.last->currency == c) return memory.last;
  for (const auto& row : memory.escalations) {
    if (row->rate == bits && row->currency == c) return memory.last = row.get();
  }
  if (memory.escalations.size() >= maxEscalationRows) return nullptr;
  auto row = std::make_unique<EscalationRow>();
  row->rate = bits;
  row->currency = c;
  row->factor.resize(static_cast<std::size_t>(memory.span));
  row->ratio.resize(static_cast<std::size_t>(memory.span));
  const ProjectData& data = slots[memory.slot].data;
  for (int n = 0; n < memory.span; ++n) {
    const double e = escalation_product(data, c, x, n);
    row->factor[static_cast<std::size_t>(n)] = memory.inflatedFactor[memory.at(c, n)] * e;
    row->ratio[static_cast<std::size_t>(n)] = memory.inflatedRatio[memory.at(c, n)] * e;
  }
  memory.escalations.push_back(std::move(row));
  return memory.last = memory.escalations.back().get();
}

}  // namespace

void keep_currency_factors(int slot) {
  forget_currency_factors();
  if (!valid_slot(slot)) return;
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  memory.currencies = static_cast<int>(data.currencies.size());
  // Years 0 .. yearCount + 1, and one more for a caller's edge.
  memory.span = std::max(data.yearCount() + 3, 1);
  const std::size_t cells = static_cast<std::size_t>(memory.currencies) * static_cast<std::size_t>(memory.span);
  memory.factor.assign(static_cast<std::size_t>(memory.currencies), 0.0);
  memory.inflation.assign(cells, 1.0);
  memory.inflatedFactor.assign(cells, 0.0);
  memory.inflatedRatio.assign(cells, 0.0);
  for (int c = 0; c < memory.currencies; ++c) {
    for (int n = 0; n < memory.span; ++n) {
      memory.inflation[memory.at(c, n)] = compute_inflation_index(c, static_cast<std::int16_t>(n), slot);
    }
  }
  // The same products in the same order as the functions below.
  for (int c = 0; c < memory.currencies; ++c) {
    if (!valid_currency(data, c)) continue;
    memory.factor[static_cast<std::size_t>(c)] = compute_currency_factor(s, c, slot);
    const double ratio = currency_rate_ratio(c, slot);
    for (int n = 0; n < memory.span; ++n) {
      const double index0 = memory.inflation[memory.at(0, n)];
      const double index = memory.inflation[memory.at(c, n)];
      memory.inflatedFactor[memory.at(c, n)] = memory.factor[static_cast<std::size_t>(c)] * index0 / index;
      memory.inflatedRatio[memory.at(c, n)] = ratio * index0 / index;
    }
  }
  memory.slot = slot;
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

double inflation_index(int c, std::int16_t n, int slot) {
  if (!valid_slot(slot)) return 1.0;
  if (kept(slot, c, n)) return memory.inflation[memory.at(c, n)];
  return compute_inflation_index(c, n, slot);
}

double currency_factor(int c, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  if (kept(slot, c, 0)) return memory.factor[static_cast<std::size_t>(c)];
  return compute_currency_factor(*s, c, slot);
}

double inflated_currency_factor(int c, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  if (kept(slot, c, n)) return memory.inflatedFactor[memory.at(c, n)];
  // Currency 0, the first of the table, is the reference of the correction.
  return currency_factor(c, slot) * inflation_index(0, n, slot) / inflation_index(c, n, slot);
}

double inflated_rate_ratio(int c, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  if (kept(slot, c, n)) return memory.inflatedRatio[memory.at(c, n)];
  return currency_rate_ratio(c, slot) * inflation_index(0, n, slot) / inflation_index(c, n, slot);
}

double escalated_currency_factor(int c, double x, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  if (kept(slot, c, n)) {
    if (const EscalationRow* row = escalation_row(c, x)) return row->factor[static_cast<std::size_t>(n)];
  }
  const double e = escalation_product(s->data, c, x, n);
  return inflated_currency_factor(c, n, slot) * e;
}

double escalated_rate_ratio(int c, double x, std::int16_t n, int slot) {
  ProjectSlot* s = slot_for_currency(c, slot);
  if (s == nullptr) return 0.0;
  if (kept(slot, c, n)) {
    if (const EscalationRow* row = escalation_row(c, x)) return row->ratio[static_cast<std::size_t>(n)];
  }
  const double e = escalation_product(s->data, c, x, n);
  return inflated_rate_ratio(c, n, slot) * e;
}

double YearFactors::compute(std::int16_t n) const {
  switch (kind_) {
    case inflatedFactor: return inflated_currency_factor(currency_, n, slot_);
    case inflatedRatio: return inflated_rate_ratio(currency_, n, slot_);
    case escalatedFactor: return escalated_currency_factor(currency_, rate_, n, slot_);
    case escalatedRatio: return escalated_rate_ratio(currency_, rate_, n, slot_);
  }
  return 0.0;
}

YearFactors inflated_currency_factors(int c, int slot) {
  const bool table = slot_for_currency(c, slot) != nullptr && kept(slot, c, 0);
  return {YearFactors::inflatedFactor, c, 0.0, slot, table ? &memory.inflatedFactor[memory.at(c, 0)] : nullptr,
          table ? memory.span : 0};
}

YearFactors inflated_rate_ratios(int c, int slot) {
  const bool table = slot_for_currency(c, slot) != nullptr && kept(slot, c, 0);
  return {YearFactors::inflatedRatio, c, 0.0, slot, table ? &memory.inflatedRatio[memory.at(c, 0)] : nullptr,
          table ? memory.span : 0};
}

YearFactors escalated_currency_factors(int c, double x, int slot) {
  const bool table = slot_for_currency(c, slot) != nullptr && kept(slot, c, 0);
  const EscalationRow* row = table ? escalation_row(c, x) : nullptr;
  return {YearFactors::escalatedFactor, c, x, slot, row ? row->factor.data() : nullptr, row ? memory.span : 0};
}

YearFactors escalated_rate_ratios(int c, double x, int slot) {
  const bool table = slot_for_currency(c, slot) != nullptr && kept(slot, c, 0);
  const EscalationRow* row = table ? escalation_row(c, x) : nullptr;
  return {YearFactors::escalatedRatio, c, x, slot, row ? row->ratio.data() : nullptr, row ? memory.span : 0};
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
