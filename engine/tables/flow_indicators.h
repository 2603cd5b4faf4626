// Indicators of a net flow of a time table (n + 4 cells, cells 0 .. n + 1
// dated by a dating table): cumulative rows, present values, the internal
// and the modified internal rate of return and the paybacks. Shared by the
// return tables 57, 58, 67, 68, the partner tables and the difference
// tables, with the writing of their indicator rows.
#pragma once

#include <cstdint>
#include <vector>

#include "model/dates/packed_date.h"
#include "model/store/table_records.h"

struct TimeTable;

inline constexpr double noRateOfReturn = -100.0;

// The date of each cell 0 .. n + 1: per period the slot's period table;
// per year entry 0 is period 0 and each year cell the last period of that
// year (the one that closes it, or the horizon's last one in a year the
// horizon ends inside), cell n + 1 the period after the horizon.
std::vector<PeriodEntry> dating_table(int span, int n, int slot);

// C(0) = flow(0), C(i) = C(i - 1) + flow(i) for i = 1 .. n + 1; cells n + 2
// and n + 3 are 0.
std::vector<double> cumulative_row(const std::vector<double>& flow, int n);

// Present values at the rate to the slot's discountDate, cells 0 .. n + 1.
std::vector<double> present_value_row(const std::vector<double>& flow, double rate,
                                      const std::vector<PeriodEntry>& dates, int n, int slot);

// The sum over cells 0 .. n + 1 of the present values at the rate.
double present_value_sum(const std::vector<double>& flow, double rate, const std::vector<PeriodEntry>& dates, int n,
                         int slot);

struct Payback {
  double years = 0.0;
  double period = 0.0;  // the planning period it ends in; 0 with no payback
};

// The payback of a cumulative row with its flow: from the first negative
// cumulative cell t (from cell 1 on) to the first later cell o that is back
// at 0 or more; none (0, 0) when there is no such pair.
Payback find_payback(const std::vector<double>& cumulative, const std::vector<double>& flow, int n, int span, int slot);

// The internal rate of return over cells 0 .. n + 1, -100 when none.
double internal_rate(const std::vector<double>& flow, const std::vector<PeriodEntry>& dates, int n, int slot);

// The modified internal rate of return: the outflows discounted at the
// finance rate, the inflows carried to the end of the period after the
// horizon at the reinvestment rate (either -1: the internal rate; both -1:
// the internal rate itself). -100 when the flow has no outflow.
double modified_rate(const std::vector<double>& flow, double reinvestRate, double financeRate, double irr,
                     const std::vector<PeriodEntry>& dates, int n, int slot);

// The cumulative present value at the end of accounting year `years`
// (clamped to 0 .. yearCount): per year cell years, per period the last
// period of that year.
double present_value_over_years(const std::vector<double>& presentCumulative, int years, int span, int n, int slot);

// What every return table derives from its flow.
struct FlowIndicators {
  std::vector<double> cumulative;
  std::vector<double> present;
  std::vector<double> presentCumulative;
  double npv = 0.0;
  double irr = noRateOfReturn;
  double mirr = noRateOfReturn;
  Payback plain;
  Payback discounted;
};

struct IndicatorRates {
  double discount = 0.0;
  double reinvest = -1.0;
  double finance = -1.0;
};

FlowIndicators evaluate_flow(const std::vector<double>& flow, const IndicatorRates& rates,
                             const std::vector<PeriodEntry>& dates, int n, int span, int slot);

// Writes an indicator row: stored like any row, then given its status
// letter; rowMark is the number of value columns it fills.
void write_indicator_row(TimeTable& t, std::int32_t number, std::int32_t key, int style, int ruleLines, char status,
                         int columns, std::vector<double> values, std::int32_t next);

// The vector of row 584: the month and year of the slot's discountDate.
std::vector<double> discount_date_row(int width, int slot);
