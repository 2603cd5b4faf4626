// Tables 67 and 68: the return on equity (title text 447): what the
// project pays out to its equity holders against the equity they pay in,
// with the present values and indicator rows of the flow. The partner
// tables repeat the rows from the net flow on (write_equity_return_rows).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tables/flow_indicators.h"
#include "engine/tables/year_vectors.h"

struct TimeTable;

// Writes table 67 or 68; may raise warnings 4, 5 and 6.
void write_tables_67_68(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);

// Paid in (quantities 0 and 4) of the equity root (root type 17) alone.
void fill_equity_root_in_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);

// The rows from the net flow (449) to the discount date (584) of a return
// table, at top-level numbers from `first` on: the flow is inflow less paid
// in. `years` is taken within 0 .. yearCount and shown as taken. warnings:
// the slot's warning numbers for a negative present value, no rate and no
// modified rate (0: none).
struct EquityReturnSetting {
  IndicatorRates rates;
  int years = 0;
  int warnings[3] = {0, 0, 0};
};
void write_equity_return_rows(TimeTable& t, std::int32_t first, const std::vector<double>& inflow,
                              const std::vector<double>& paidIn, const EquityReturnSetting& setting, int slot);

// The map of a time table's span (periodColumn, or periodYear).
PeriodMap time_table_map(int span, int slot);
