#include "model/store/currency_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/project_slot.h"
#include "model/records/economic_settings.h"

namespace {

constexpr int slot = 1;

// Slot 1 with three currencies (0: rates 1/1, 1: 1/2.5, 2: 4/1), accounting
// currency 0, units of 10^0, five accounting years, inflation off.
class CurrencyFactorsTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_slot(slot);
    ProjectData& data = slots[slot].data;
    make_currency_table(data);
    data.image.currencyCount = 3;
    setRates(0, 1.0, 1.0);
    setRates(1, 1.0, 2.5);
    setRates(2, 4.0, 1.0);
    data.image.accountingCurrency = 0;
    data.image.unitExponent = 0;
    data.horizon().yearCount = 5;
    data.image.inflationEnabled = 0;
    data.image.escalationLeadYears = 0;
  }
  void TearDown() override {
    free_slot_data(0, slot);
    reset_slot(slot);
  }
  static ProjectData& data() { return slots[slot].data; }
  static void setRates(int c, double a, double b) {
    data().currencies[static_cast<std::size_t>(c)].image.rateA = a;
    data().currencies[static_cast<std::size_t>(c)].image.rateB = b;
  }
  static void setInflation(int c, bool constant, std::vector<double> rates) {
    CurrencyRecord& r = data().currencies[static_cast<std::size_t>(c)];
    r.image.constantInflation = constant ? 1 : 0;
    r.inflationRates = std::move(rates);
  }
};

TEST_F(CurrencyFactorsTest, ConvertsIntoTheAccountingCurrencyAndUnit) {
  struct Case {
    int c;
    int accounting;
    int unit;
    double factor;
  };
  // Hand computation: (rateB/rateA of c) / (rateB/rateA of the accounting currency) / 10^unit.
  const Case cases[] = {
      {1, 0, 3, 0.0025}, {0, 0, 3, 0.001}, {1, 1, 0, 1.0}, {0, 1, 0, 0.4},
      {2, 0, 0, 0.25},   {2, 1, 2, 0.001}, {1, 0, 0, 2.5},
  };
  for (const Case& k : cases) {
    data().image.accountingCurrency = static_cast<std::uint8_t>(k.accounting);
    data().image.unitExponent = static_cast<std::uint8_t>(k.unit);
    EXPECT_NEAR(currency_factor(k.c, slot), k.factor, 1e-15) << "currency " << k.c;
    EXPECT_EQ(slots[slot].calcStatus, 0);
  }
  EXPECT_EQ(currency_rate_ratio(-1, slot), 1.0);
  EXPECT_EQ(currency_rate_ratio(1, slot), 2.5);
}

TEST_F(CurrencyFactorsTest, UnknownCurrencyGivesZeroAndStatusOne) {
  for (int c : {-1, 3, 25}) {
    slots[slot].calcStatus = 0;
    EXPECT_EQ(currency_factor(c, slot), 0.0) << c;
    EXPECT_EQ(slots[slot].calcStatus, 1) << c;
    slots[slot].calcStatus = 0;
    EXPECT_EQ(inflated_currency_factor(c, 2, slot), 0.0) << c;
    EXPECT_EQ(slots[slot].calcStatus, 1) << c;
    slots[slot].calcStatus = 0;
    EXPECT_EQ(inflated_rate_ratio(c, 2, slot), 0.0) << c;
    EXPECT_EQ(slots[slot].calcStatus, 1) << c;
    slots[slot].calcStatus = 0;
    EXPECT_EQ(escalated_currency_factor(c, 5.0, 2, slot), 0.0) << c;
    EXPECT_EQ(slots[slot].calcStatus, 1) << c;
    slots[slot].calcStatus = 0;
    EXPECT_EQ(escalated_rate_ratio(c, 5.0, 2, slot), 0.0) << c;
    EXPECT_EQ(slots[slot].calcStatus, 1) << c;
  }
  // The next valid call sets the status back to 0.
  currency_factor(1, slot);
  EXPECT_EQ(slots[slot].calcStatus, 0);
}

TEST_F(CurrencyFactorsTest, InflationOffLeavesTheFactor) {
  setInflation(0, true, {10.0});
  for (std::int16_t n = 0; n <= 6; ++n) {
    EXPECT_EQ(inflation_index(0, n, slot), 1.0);
    EXPECT_EQ(inflated_currency_factor(1, n, slot), currency_factor(1, slot)) << n;
  }
}

TEST_F(CurrencyFactorsTest, InflationIndexCompoundsTheRates) {
  data().image.inflationEnabled = 1;
  setInflation(0, true, {10.0});
  setInflation(1, true, {0.0});
  setInflation(2, false, {10.0, 20.0, -5.0, 0.0, 3.0});
  // Hand computation: constant 10 % over 2 years = 1.1^2 = 1.21; against 0 %.
  EXPECT_NEAR(inflation_index(0, 2, slot), 1.21, 1e-15);
  EXPECT_NEAR(inflated_currency_factor(1, 2, slot), currency_factor(1, slot) * 1.21, 1e-15);
  EXPECT_NEAR(inflated_rate_ratio(1, 2, slot), 2.5 * 1.21, 1e-15);
  // Year by year: 1.1 x 1.2 x 0.95.
  EXPECT_NEAR(inflation_index(2, 3, slot), 1.1 * 1.2 * 0.95, 1e-15);
  EXPECT_EQ(inflation_index(2, 0, slot), 1.0);
  EXPECT_EQ(inflation_index(2, -1, slot), 1.0);
  // The year after the horizon uses the last year's index.
  EXPECT_EQ(inflation_index(2, 6, slot), inflation_index(2, 5, slot));
  EXPECT_EQ(inflation_index(0, 6, slot), inflation_index(0, 5, slot));
  // Currency 0 against currency 2 over 3 years.
  EXPECT_NEAR(inflated_currency_factor(2, 3, slot), 0.25 * std::pow(1.1, 3) / (1.1 * 1.2 * 0.95), 1e-15);
}

TEST_F(CurrencyFactorsTest, EscalationAddsRateAndInflationPerYear) {
  // x = 5 %, two lead years, inflation off, n = 3: first = (1.05^2 - 1) x 100
  // = 10.25, E = 1.1025 x 1.05 x 1.05.
  data().image.escalationLeadYears = 2;
  const double e = 1.1025 * 1.05 * 1.05;
  EXPECT_NEAR(escalated_currency_factor(1, 5.0, 3, slot), 2.5 * e, 1e-12);
  EXPECT_NEAR(escalated_rate_ratio(2, 5.0, 3, slot), 0.25 * e, 1e-12);
  // Only the horizon's years escalate: n beyond yearCount stops at 5 years.
  EXPECT_NEAR(escalated_currency_factor(0, 5.0, 9, slot), 1.1025 * std::pow(1.05, 4), 1e-12);
  EXPECT_EQ(escalated_currency_factor(0, 5.0, 0, slot), 1.0);

  // With inflation the year's rate is added to the escalation before the
  // year's factor is formed: (1 + (10.25 + 10)/100) (1 + (5 + 20)/100).
  data().image.inflationEnabled = 1;
  setInflation(0, false, {0.0, 0.0});
  setInflation(2, false, {10.0, 20.0});
  const double inflated = inflated_currency_factor(2, 2, slot);
  EXPECT_NEAR(inflated, 0.25 / (1.1 * 1.2), 1e-15);
  EXPECT_NEAR(escalated_currency_factor(2, 5.0, 2, slot), inflated * (1.2025 * 1.25), 1e-12);
  // A constant rate counts in every year.
  setInflation(2, true, {10.0});
  EXPECT_NEAR(escalated_rate_ratio(2, 5.0, 2, slot), inflated_rate_ratio(2, 2, slot) * (1.2025 * 1.15), 1e-12);
}

TEST_F(CurrencyFactorsTest, RescalesRowsToTheReportCurrency) {
  std::vector<double> row = {1000.0, -2500.0, 0.0};
  rescale_to_report_currency(row.data(), 3, slot);  // no economic settings: unchanged
  EXPECT_EQ(row, (std::vector<double>{1000.0, -2500.0, 0.0}));

  data().economicSettings = std::make_unique<EconomicSettings>();
  EconomicSettings& econ = *data().economicSettings;
  econ.valuationMode = 1;
  econ.reportCurrency = 1;
  econ.reportUnit = 3;
  // Same currency, report unit 3, unit exponent 0: every cell / 1000.
  rescale_to_report_currency(row.data(), 3, slot);
  EXPECT_NEAR(row[0], 1.0, 1e-15);
  EXPECT_NEAR(row[1], -2.5, 1e-15);

  // Valuation mode 2 reports in currency 1: divide by factor(1) x 10^unit = 2.5 x 10.
  econ.valuationMode = 2;
  econ.reportUnit = 1;
  row = {250.0, 50.0};
  rescale_to_report_currency(row.data(), 2, slot);
  EXPECT_NEAR(row[0], 10.0, 1e-12);
  EXPECT_NEAR(row[1], 2.0, 1e-12);

  // A reporting currency the table does not hold gives zeros, not infinities.
  econ.reportCurrency = 7;
  row = {250.0, 50.0};
  rescale_to_report_currency(row.data(), 2, slot);
  EXPECT_EQ(row, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(slots[slot].calcStatus, 1);
}

// Remembered factors are the computed ones bit for bit, keep the status of
// every call, and are for one slot and one run only.
TEST_F(CurrencyFactorsTest, RememberedFactorsAreTheComputedOnes) {
  data().image.inflationEnabled = 1;
  data().image.escalationLeadYears = 2;
  setInflation(0, false, {3.0, 4.5, 1.25, 7.0, 2.0});
  setInflation(1, true, {2.75});
  std::vector<double> computed;
  const auto all = [&] {
    std::vector<double> v;
    for (int c = 0; c < 3; ++c) {
      for (std::int16_t n = 0; n <= 6; ++n) {
        for (double x : {0.0, 2.5, 7.25}) {
          v.push_back(escalated_currency_factor(c, x, n, slot));
          v.push_back(escalated_rate_ratio(c, x, n, slot));
        }
        v.push_back(inflation_index(c, n, slot));
      }
      v.push_back(currency_factor(c, slot));
    }
    return v;
  };
  computed = all();
  keep_currency_factors(slot);
  EXPECT_EQ(all(), computed);
  EXPECT_EQ(all(), computed);  // from memory now
  slots[slot].calcStatus = 0;
  EXPECT_EQ(currency_factor(7, slot), 0.0);
  EXPECT_EQ(slots[slot].calcStatus, 1);
  EXPECT_NE(currency_factor(1, slot), 0.0);
  EXPECT_EQ(slots[slot].calcStatus, 0);
  forget_currency_factors();
  setRates(1, 1.0, 5.0);
  EXPECT_DOUBLE_EQ(currency_factor(1, slot), 5.0);
}

}  // namespace
