// Results of several projects in one chart or value list: which projects
// take part, which year columns each of them and all together cover (the
// comparison matrix), and telling the open charts and lists to redraw when
// that changes.
#pragma once

#include <cstdint>

struct ResultNode;

// What a chart widget receives with event 11111: the first byte of its
// current graph record and the variant (2 per year, 1 per period). The
// receiver owns it (delete).
struct ChartRefreshRecord {
  std::int32_t graphCode;
  std::int32_t variant;
};

// Column kinds of prepare_comparison_columns.
inline constexpr int columnsOfHorizonYears = 0;
inline constexpr int columnsOfProductionYears = 4;
inline constexpr int columnsOfProductionYears2 = 5;
inline constexpr int columnsFixed = 8;

// Fills entry t of the comparison matrix for the results window of slot s
// showing node: columnKind 0 the accounting years of the horizon, 4 or 5
// the production years, 8 the fixed range fixedFirst..fixedLast;
// withLeadColumn asks for the extra leading column of projects with the
// opening-balance option.
void prepare_comparison_columns(const ResultNode* node, int t, int withLeadColumn, int columnKind, int fixedFirst,
                                int fixedLast, int s);
// true when the planning horizons of the projects marked in part (one flag
// per slot) join into one span, grown from slot s's horizon by every
// project that starts or ends within it.
bool horizons_join(const bool* part, int s);
// The calendar years the marked projects cover together: from the year the
// first accounting year after the construction start ends (kind 0, a year
// earlier with a lead column) or the first production year (kinds 4, 5), to
// the year of the latest horizon end. Both 0 when none is marked.
void calendar_years(const bool* part, int columnKind, int withLeadColumn, int* first, int* last);
// 1 when slot j takes part in a comparison of node: chosen, with valid
// results, holding the same node.
int takes_part_in_comparison(const ResultNode* node, int j);
// Every chart node of every project: a comparison shown by fewer than two
// projects is dropped, and open charts are told to redraw (event 11111).
void refresh_result_charts();
// Value lists of the other projects stop comparing with project s (event
// 10101 to the "ScheduleLBox" of their open windows).
void clear_comparison_with(int s);
