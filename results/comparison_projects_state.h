// What the projects dialog of a chart edits, apart from its window: which
// loaded projects the chart is drawn across, and the ranges it shows,
// either one calendar (or relative) range for all of them or each
// project's own range of its years.
#pragma once

#include <string>
#include <vector>

#include "results/chart_definition.h"

struct ComparisonProjectRow {
  int slot = 0;
  int rowNumber = 0;  // the list row (1-based)
  int selected = 0;
  int from = 0, to = 0;          // indices into the project's own lists
  std::string fromText, toText;  // what the list shows of them
};

struct ComparisonProjectsState {
  ResultNode* node = nullptr;
  GraphDefinition* definition = nullptr;  // the per-year one, which the chart across projects draws
  int graphCode = 0;
  int entry = 0;  // the comparison matrix entry
  int kind = 0;   // the range column kind
  int currentSlot = 0;
  int compareOn = 1;
  int commonMode = 1;  // 1 one range for all, 0 each project's own
  int commonFrom = 0, commonTo = 0;
  int firstYear = 0, lastYear = 0;  // the common calendar span
  int rowCount = 0;
  std::vector<ComparisonProjectRow> rows;
  int changed = 0;
};

// The kinds whose projects have ranges of their own years.
inline bool has_own_ranges(int kind) { return kind == 0 || kind == 4 || kind == 5; }

// The matrix entry of a chart node: the definition's, moved on by the
// second key byte for the cash flow charts of several partners.
int comparison_entry_of(const ResultNode* node, const GraphDefinition& g);

ComparisonProjectsState open_comparison_projects(ResultNode* node, int slot);
// A row's own "from" list (to = false: each year's start) or "to" list
// (each year's end), with the leading column first when the project shows it.
std::vector<std::string> row_range_list(const ComparisonProjectsState& state, const ComparisonProjectRow& row,
                                        bool to);
// The common lists (the same entries for "from" and "to"): the calendar
// years, the relative years, or the percentages; empty for other kinds.
std::vector<std::string> common_range_list(const ComparisonProjectsState& state);
// firstYear and lastYear over the selected projects.
void common_year_span(ComparisonProjectsState& state);
// Whether the selected projects' horizons join into one calendar span.
int common_range_possible(const ComparisonProjectsState& state);
// A click in the mark column of a row (index into rows): the current
// project's row stays selected. 1 when the selection changed.
int toggle_comparison_row(ComparisonProjectsState& state, int row, int slot);
// A row's own range chosen (from, to: indices into its lists).
void choose_row_range(ComparisonProjectsState& state, int row, int from, int to);
void choose_common_range(ComparisonProjectsState& state, int from, int to);
// A radio button: 1 the common range, 0 the own ranges; the common range
// becomes the whole list again.
void choose_common_mode(ComparisonProjectsState& state, int mode);
// OK: the choice, the drawing across projects, and the ranges into the
// comparison matrix; the chosen change of the chart is switched off.
void store_comparison_projects(ComparisonProjectsState& state);
