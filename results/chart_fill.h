// Filling the result charts: one project's chart of a chart node, the same
// chart across the compared projects, and the titles, category labels,
// series styles and change legends they use.
#pragma once

#include <string>
#include <vector>

#include "model/dates/packed_date.h"
#include "results/chart_definition.h"

// Accounting year j (from 1) counted from a start date: each runs to the
// end of the accounting year one year on, the next starts the month after.
void accounting_year_dates(PackedDate start, int j, int slot, PackedDate* from, PackedDate* to);

// The table a row entry (or extra set) reads for the chart node, resolved
// from its source node; 0 when that node is missing.
int resolve_entry_table(const ResultNode* chartNode, int sourceGroup, const std::uint8_t sourceKey[4], int variant,
                        int slot);

std::string chart_title(const ResultNode* node, int variant, const GraphDefinition& g, int multi, int output, int slot);
// Category 1.. of the chart's range kind; readout, when given, makes it the
// read-out's text.
std::string chart_category_label(const ChartReadoutState* readout, int variant, const GraphDefinition& g, int category,
                                 int lineBreak, int output, int slot);
// Text n with its "%d" replaced by the number (or the number after it).
std::string numbered_text(int n, int number);
std::string multi_category_label(int matrixEntry, int firstYear, int lead, int rangeColumnKind, int category,
                                 int lineBreak, int readout, int slot);
void set_chart_series_styles(int output, VgmWidget* chart, const VgmSeriesStyle* styles, const GraphDefinition& g,
                             int added);
void sensitivity_legends(VgmWidget* chart, const GraphDefinition& g, int set, int percent, int first, int output,
                         int slot);
// The curves of a chart of rates against a change (series 2 to `series`,
// `points` values each in values, series by series): one without any rate
// of return says so in its label, which names it in the legend and on the
// Values page.
void label_curves_without_rate(VgmWidget* chart, const double* values, int points, int series, int output);

// Fills one project's chart of node for the variant (1 per period, 2 per
// year). With a chart the definition is the node's cached one; without
// (printing) the record is read into printDefinition (a copy of the cached
// one when there is one), and useChoice replaces the node's chosen change
// with choice. values receives the array (category by category when
// drawn); title the title. Returns 1 when filled.
int fill_result_chart(VgmWidget* chart, const VgmSeriesStyle* styles, ResultNode* node,
                      GraphDefinition* printDefinition, int variant, std::vector<double>* values, int useChoice,
                      int choice, std::string* title, int slot);
// The same chart across the compared projects (the per-year definition).
int fill_multi_project_chart(VgmWidget* chart, const VgmSeriesStyle* styles, ResultNode* node,
                             GraphDefinition* printDefinition, std::vector<double>* values, std::string* title,
                             int slot);
