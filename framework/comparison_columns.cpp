/*
 * Keeps the column ranges of comparisons between projects in step with the projects that take
 * part, and brings open charts and tables up to date when that changes. prepare_comparison_columns
 * settles who takes part, then whether columns follow calendar years or plain column numbers, and
 * last the range of each project and the common one. It works on the shared compareSelected marks
 * and on compareMatrix, whose valid flags tell whether a range is kept and clipped or set anew.
 * The close protocol clears those flags for dropped results, then calls the two functions at the
 * end.
 */
#include "framework/comparison_columns.h"

#include <algorithm>
#include <functional>

#include "framework/menus.h"
#include "model/comparison_matrix.h"
#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"
#include "model/tree/graph_cache.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Both ends count as inside.
bool inside(const PackedDate& d, const PackedDate& from, const PackedDate& to) {
  return !compare_dates('<', d, from) && !compare_dates('>', d, to);
}

bool has_lead_column(int j, int withLeadColumn) { return withLeadColumn && slots[j].data.image.stbEnabled; }

}  // namespace

// Tells whether the horizons hang together as one span, grown outwards from that of project s.
bool horizons_join(const bool* part, int s) {
  PackedDate from = slots[s].data.horizon().constructionStart;
  PackedDate to = slots[s].data.horizon().horizonEnd;
  // Several rounds are needed because a later slot can widen the span towards an earlier one. With
  // s at 2000 to 2005, slot 0 at 2008 to 2012 and slot 1 at 2004 to 2009, the first round reaches
  // 2009 and the second takes in slot 0, up to 2012.
  for (int round = 0; round < 4; ++round) {
    for (int j = 0; j < slotCount; ++j) {
      if (!part[j] || j == s) continue;
      const HorizonHeader& h = slots[j].data.horizon();
      if (inside(h.constructionStart, from, to) || inside(h.horizonEnd, from, to)) {
        if (compare_dates('<', h.constructionStart, from)) from = h.constructionStart;
        if (compare_dates('>', h.horizonEnd, to)) to = h.horizonEnd;
      }
    }
  }
  for (int j = 0; j < slotCount; ++j) {
    if (!part[j]) continue;
    const HorizonHeader& h = slots[j].data.horizon();
    if (!inside(h.constructionStart, from, to) && !inside(h.horizonEnd, from, to)) return false;
  }
  return true;
}

// Both results stay 0 when no project takes part, so a caller has to check for that itself.
void calendar_years(const bool* part, int columnKind, int withLeadColumn, int* first, int* last) {
  *first = 0;
  *last = 0;
  bool any = false;
  for (int j = 0; j < slotCount; ++j) {
    if (!part[j]) continue;
    const HorizonHeader& h = slots[j].data.horizon();
    PackedDate start = columnKind == columnsOfHorizonYears ? h.constructionStart : h.productionStart;
    int year = add_months_to_date(start, 1, 0, 1, 1, j).year;
    // The lead column stands before the first year and so takes the calendar year before it.
    if (columnKind == columnsOfHorizonYears && has_lead_column(j, withLeadColumn)) --year;
    const int end = h.horizonEnd.year;
    *first = any ? std::min(*first, year) : year;
    *last = any ? std::max(*last, end) : end;
    any = true;
  }
}

namespace {

// The calendar years the taking-part projects cover together.
int calendar_span(const bool part[slotCount], int columnKind, int withLeadColumn) {
  int first = 0, last = 0;
  calendar_years(part, columnKind, withLeadColumn, &first, &last);
  bool any = false;
  for (int j = 0; j < slotCount; ++j) any = any || part[j];
  // The years 2001 to 2010 give 10 columns. Without the check, an empty comparison would give 0 -
  // 0 + 1 = 1.
  return any ? last - first + 1 : 0;
}

// The column count when columns are matched by number. A lead column in one project widens the
// whole table: 8 years with a lead column beside 12 without give 13.
int largest_count(const bool part[slotCount], int columnKind, int withLeadColumn) {
  int largest = 0;
  bool lead = false;
  for (int j = 0; j < slotCount; ++j) {
    if (!part[j]) continue;
    const ProjectData& d = slots[j].data;
    largest = std::max(largest, columnKind == columnsOfHorizonYears ? d.yearCount() : d.productionYears());
    lead = lead || has_lead_column(j, withLeadColumn);
  }
  return columnKind == columnsOfHorizonYears && lead ? largest + 1 : largest;
}

// Nodes with children are only passed through, not visited; a null first node does nothing.
void for_each_leaf(ResultNode* first, const std::function<void(ResultNode*)>& visit) {
  for (ResultNode* n = first; n; n = n->nextSibling) {
    if (n->firstChild)
      for_each_leaf(n->firstChild, visit);
    else
      visit(n);
  }
}

}  // namespace

// The range check on j has to come before the array accesses. The result is 0 or 1, so callers can
// add it up.
int takes_part_in_comparison(const ResultNode* node, int j) {
  return node && j >= 0 && j < slotCount && compareSelected[j] && slots[j].inUse() && slots[j].resultsValid &&
         result_node_exists(node->group, node->key, j);
}

void prepare_comparison_columns(const ResultNode* node, int t, int withLeadColumn, int columnKind, int fixedFirst,
                                int fixedLast, int s) {
  if (!node || s < 0 || s >= slotCount || t < 0 || t >= comparisonTableCount) return;
  compareSelected[s] = 1;
  int chosen = 0;
  for (int j = 0; j < slotCount; ++j) chosen += compareSelected[j] && slots[j].resultsValid ? 1 : 0;
  // A project alone has nothing to be compared with, so all projects with valid results are marked
  // instead. This must happen before part is filled, which reads the marks.
  if (chosen == 1) {
    for (int j = 0; j < slotCount; ++j) compareSelected[j] = slots[j].resultsValid ? 1 : 0;
  }
  bool part[slotCount];
  for (int j = 0; j < slotCount; ++j) part[j] = takes_part_in_comparison(node, j) != 0;

  make_comparison_matrix();
  ComparisonEntry& entry = (*compareMatrix)[static_cast<std::size_t>(t)];
  // An invalid entry tries calendar alignment afresh; in a valid one an alignment of 0 stays, even
  // if the horizons join.
  if (!entry.valid) entry.calendarAligned = 1;
  std::int16_t aligned = columnKind == columnsFixed ? 1 : (entry.calendarAligned && horizons_join(part, s) ? 1 : 0);
  // Column numbers mean something else after a switch of alignment, so the common range must be
  // set anew.
  if (aligned != entry.calendarAligned) {
    entry.calendarAligned = aligned;
    entry.valid = 0;
  }
  if (columnKind == columnsFixed) {
    if (!entry.valid) {
      entry.firstColumn = fixedFirst;
      entry.lastColumn = fixedLast;
    }
    entry.valid = 1;
    return;
  }
  for (int j = 0; j < slotCount; ++j) {
    if (!part[j]) continue;
    const ProjectData& d = slots[j].data;
    // The last column counted from 0: 12 years give 11, or 12 with a lead column.
    double p = columnKind == columnsOfHorizonYears ? d.yearCount() - 1 + (has_lead_column(j, withLeadColumn) ? 1 : 0)
                                                   : d.productionYears() - 1;
    ComparisonCell& cell = entry.cells[static_cast<std::size_t>(j)];
    if (cell.valid) {
      // A kept range is clipped to the columns that exist: with p = 9, a range of 12 to 15 becomes
      // 0 to 9.
      if (p < cell.firstColumn) cell.firstColumn = 0;
      cell.lastColumn = std::min(cell.lastColumn, p);
    } else {
      // A project new to the comparison makes the common range start over as well.
      entry.valid = 0;
      cell.firstColumn = 0;
      cell.lastColumn = p;
      cell.valid = 1;
    }
  }
  double p = (entry.calendarAligned ? calendar_span(part, columnKind, withLeadColumn)
                                    : largest_count(part, columnKind, withLeadColumn)) -
             1;
  if (entry.valid) {
    if (p < entry.firstColumn) entry.firstColumn = 0;
    entry.lastColumn = std::min(entry.lastColumn, p);
  } else {
    entry.firstColumn = 0;
    entry.lastColumn = p;
  }
  entry.valid = 1;
}

void refresh_result_charts() {
  for (int s = 0; s < slotCount; ++s) {
    if (!slots[s].inUse()) continue;
    for_each_leaf(slots[s].data.resultRoot, [s](ResultNode* node) {
      (void)s;
      if (node->nodeKind != nodeKindChart || !node->graphOption) return;
      int n = 0;
      for (int j = 0; j < slotCount; ++j) n += takes_part_in_comparison(node, j);
      // Done before the window check, so that charts without an open window are switched back too.
      if (node->compareShown && n <= 1) node->compareShown = 0;
      if (!node->window || !node->chartWidget) return;
      // The record goes along with the event and is not deleted here.
      auto* record = new ChartRefreshRecord{shown_graph_definition(node)->graphCode, node->showsYearTable ? 2 : 1};
      Res_SendEventData(static_cast<VgmWidget*>(node->chartWidget), Ev_RedrawResults, record);
    });
  }
}

// The tables of project s itself are left alone. Comparisons A and B are cleared independently,
// with -1 for no project, and an open table is refilled once even if both go.
void clear_comparison_with(int s) {
  for (int i = 0; i < slotCount; ++i) {
    if (i == s || !slots[i].inUse()) continue;
    for_each_leaf(slots[i].data.resultRoot, [s](ResultNode* node) {
      if (node->nodeKind != nodeKindTable) return;
      bool cleared = false;
      if (node->compareOnA && node->compareSlotA == s) {
        node->compareOnA = 0;
        node->compareSlotA = -1;
        cleared = true;
      }
      if (node->compareOnB && node->compareSlotB == s) {
        node->compareOnB = 0;
        node->compareSlotB = -1;
        cleared = true;
      }
      if (cleared && node->window) {
        Res_SendEvent(Vgm_ChildByName(static_cast<VgmWidget*>(node->window), "ScheduleLBox"), Ev_RefillList);
      }
    });
  }
}
