// Table 90: the economic indicator table. For every flow of the financial
// cash-flow table its present value at market prices beside the value at
// economic prices, the conversion premium, their ratio and the foreign
// share; the economic user items; the net flows with four internal rates
// of return and the benefit-cost ratios. The net flows used are appended
// to the source table 57 (58) as four rows reached by key. Written only
// with economic settings.
#pragma once

#include <cstdint>
#include <vector>

#include "model/dates/packed_date.h"

// Writes table 90 (value file 6) and appends four rows to the source table 57 or 58.
void write_table_90(int table, std::int32_t* nodeCounter, std::int32_t* fixedRows, int sourceTable,
                    std::int32_t* timeRows, int slot);

// Cells 0 to 7 of a row of table 90 from the yearly amounts at market
// prices (a), economic prices (b) and the premium (c), count cells each.
void discounted_sums(const double* a, const double* b, const double* c, double* out,
                     const std::vector<PeriodEntry>& years, int count, int slot);

// The conversion ratio b / a and the foreign share of b in percent, by the
// valuation mode of the slot and the factor f.
void conversion_ratios(double a, double b, double c, double f, double* ratio, double* share, int slot);

// While the run has substituted the unit factor: no premium (cell 4 = 0,
// cell 5 = cell 2, cell 7 = cell 5 + cell 6).
void clear_substituted_premium(double* row);
