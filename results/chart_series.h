// The series of the result charts: column counts of the column kinds, row
// fetching, and the special computations (present value against the rate,
// internal rate against a change, a window of columns, floating bars and
// ratio series).
#pragma once

#include <cstdint>
#include <vector>

#include "model/dates/packed_date.h"

struct GraphDefinition;

int chart_lead_column(const GraphDefinition& g, int slot);
int chart_column_count(int kind, const GraphDefinition& g, int slot);
int chart_series_count(const GraphDefinition& g);

// The row named by row entry k (extra series set k for the _60 form) into
// values (width cells): current values (current 1) or the base copy (0).
// 1 when found; otherwise values is empty.
int fetch_series_row(const GraphDefinition& g, int k, std::vector<double>* values, std::int16_t* width, int current);
int fetch_series_row_60(const GraphDefinition& g, int k, std::vector<double>* values, std::int16_t* width, int current);

void transpose_chart_values(int rows, int columns, std::vector<double>& values);
// Each pair of values becomes four zeros followed by the pair.
void spread_chart_pairs(const GraphDefinition& g, std::vector<double>& values, int slot);

double ratio_value(double a, double b, double factor);

// The date list of a chart: the planning periods for the codes '-', '+',
// '/' and '1', else the first period entry and every entry that closes an
// accounting year.
std::vector<PeriodEntry> chart_date_list(const GraphDefinition& g, int slot);

// Present value against the rate. rows: curveCount value rows of n cells
// (n = columns of the data column kind, plus 1 without lead column);
// changeRows: the change row (n cells); out: m rates, then the curves.
void npv_curves(const GraphDefinition& g, double* out, const double* rows, int change, int multi,
                const double* changeRows, double a, int slot);
// Internal rate against a change. rows: components 0..2, the net flow (row
// 3) and a work row, n cells each. Each point holds the rate found for its
// change, or -100.0 where none was found.
void irr_curves(const GraphDefinition& g, double* out, const double* rows, int slot);

// A point of an internal-rate curve is a rate of return only when a rate was
// found within -1000 % to 1000 %; every view of the curve (chart, value
// list, read-out, print, clipboard) names a rejected point instead of
// showing a number for it.
enum class RatePoint { accepted, above, below, none };
RatePoint rate_point(double rate);
// What the chart draws for a curve's point: the rate; no number for a point
// without rate (left out); plus or minus infinity for one above or below the
// range (marked at the edge of the value axis).
double drawn_rate_point(double rate);
// The point a drawn value stands for.
RatePoint drawn_rate_kind(double drawn);
// 1 when the curve of m points (from `points` on) holds a rate of return.
int curve_has_rate(const double* points, int m);
void column_window(const GraphDefinition& g, double* out, const double* source, int seriesCount, int slot);
// The sixteen values of the income bars; `fourRows` takes the fourth row at
// the first column as the base.
void floating_bar_record(const GraphDefinition& g, double* out, const double* data, int fourRows, int change,
                         const double* changeRow, double a, int slot);
// The income bars as the chart draws them, from the record's pairs (from,
// to) of `series` series: the record's fixed first pair is dropped, and a
// level of the net profit (a pair of equal ends) stands as a bar from 0, so
// that every bar ends at its row's value for the year and its height is
// that value. One pair less than the record.
std::vector<double> floating_bars_as_drawn(const double* record, int series, int extraSeriesChosen);
// Base, plus and minus ratio rows; kind is the preparation kind, d the extra
// length of the data's second block.
void ratio_series(const GraphDefinition& g, double* out, double* data, int change, const double* changeRow, double a,
                  double factor, int kind, int d, int slot);
// The preparation kind and extra length of a ratio chart by its code.
int ratio_preparation_kind(int graphCode);
