/*
 * Holds the working state of the dialog that chooses the projects to compare and their column
 * ranges. open_comparison_projects builds it from the node's cached graph and the stored
 * comparison entry; the toggle and choose functions change only this state, and
 * store_comparison_projects writes it back to the shared selection and matrix. Ranges are kept as
 * indexes into lists that are rebuilt on demand, so whatever changes a list must also reset or
 * renew the indexes and texts taken from it.
 */
#include "results/comparison_projects_state.h"

#include <algorithm>
#include <cstddef>

#include "framework/comparison_columns.h"
#include "model/comparison_matrix.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "results/chart_dialog_state.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"

namespace {

int row_lead(const ComparisonProjectsState& s, int slot) {
  return s.kind == 0 && s.definition ? chart_lead_column(*s.definition, slot) : 0;
}

// The last index of a project's own lists.
int own_last_index(const ComparisonProjectsState& s, int slot) {
  // A project of 10 years ends at index 9, or at 10 when a lead column of 1 comes first. The floor
  // of 0 covers a project without years.
  const ProjectData& d = slots[slot].data;
  return std::max(0, s.kind == 0 ? d.yearCount() + row_lead(s, slot) - 1 : d.productionYears() - 1);
}

std::string entry_of(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : std::string();
}

// Has to run after each change of from or to, since the row stores its texts beside the indexes.
void update_row_texts(const ComparisonProjectsState& s, ComparisonProjectRow& row) {
  row.fromText = entry_of(row_range_list(s, row, false), row.from);
  row.toText = entry_of(row_range_list(s, row, true), row.to);
}

void selected_projects(const ComparisonProjectsState& s, bool part[slotCount]) {
  for (int k = 0; k < slotCount; ++k) part[k] = false;
  for (const ComparisonProjectRow& r : s.rows) part[r.slot] = r.selected != 0;
}

// Selects the whole list. Selection, mode and year span must be settled before, because the list's
// length depends on them.
void reset_common_range(ComparisonProjectsState& s) {
  s.commonFrom = 0;
  s.commonTo = std::max(0, static_cast<int>(common_range_list(s).size()) - 1);
}

}  // namespace

int comparison_entry_of(const ResultNode* node, const GraphDefinition& g) {
  int entry = g.matrixEntry;
  // Nodes of this group have one entry per key, counted from 2: with matrixEntry 10, key 2 gives
  // 10 and key 4 gives 12. The clamp keeps the index inside the matrix.
  if (node && node->group == 25 && node->key[0] == 6 && node->key[1] > 1) entry = g.matrixEntry + node->key[1] - 2;
  return std::clamp(entry, 0, comparisonTableCount - 1);
}

// Both lists have the same length, so an index names the same column in each; only the date
// differs, the start of the accounting year or, with `to`, its end. The lead column, where there
// is one, takes index 0.
std::vector<std::string> row_range_list(const ComparisonProjectsState& s, const ComparisonProjectRow& row, bool to) {
  std::vector<std::string> list;
  if (!has_own_ranges(s.kind) || row.slot < 0 || row.slot >= slotCount) return list;
  const ProjectData& d = slots[row.slot].data;
  if (row_lead(s, row.slot)) list.push_back(text_by_number(326, 0));
  const int n = s.kind == 0 ? d.yearCount() : d.productionYears();
  const PackedDate start = s.kind == 0 ? d.horizon().constructionStart : d.horizon().productionStart;
  for (int j = 1; j <= n; ++j) {
    PackedDate from, end;
    accounting_year_dates(start, j, row.slot, &from, &end);
    std::string text;
    format_month_year(to ? end : from, text);
    list.push_back(text);
  }
  return list;
}

std::vector<std::string> common_range_list(const ComparisonProjectsState& s) {
  std::vector<std::string> list;
  if (s.kind == 8 && s.definition) {
    // The projects share the 0 % to 200 % list.
    GraphDefinition g = *s.definition;
    // Changed on a copy, as s.definition points to the cached graph's own definition.
    g.chartKind = 0;
    return range_list(g, 2, s.currentSlot);
  }
  if (!has_own_ranges(s.kind)) return list;
  if (s.commonMode) {
    // Both ends count, so 2030 to 2033 gives four entries. A span of 0, set when no years were
    // found, gives none.
    for (int y = s.firstYear; y <= s.lastYear && s.firstYear > 0; ++y) list.push_back(std::to_string(y));
    return list;
  }
  // Without calendar years the list is as long as the longest selected project: 10 and 15 years,
  // one of them with a lead column, give 16 entries.
  int n = 0;
  bool lead = false;
  for (const ComparisonProjectRow& r : s.rows) {
    if (!r.selected) continue;
    const ProjectData& d = slots[r.slot].data;
    n = std::max(n, s.kind == 0 ? d.yearCount() : d.productionYears());
    lead = lead || row_lead(s, r.slot);
  }
  if (lead) list.push_back(text_by_number(326, 0));
  for (int j = 1; j <= n; ++j) list.push_back(numbered_text(s.kind == 0 ? 449 : 448, j));
  return list;
}

// The span covers the selected projects, so it must be worked out again whenever the selection
// changes.
void common_year_span(ComparisonProjectsState& s) {
  s.firstYear = 0;
  s.lastYear = 0;
  if (!has_own_ranges(s.kind) || !s.definition) return;
  bool part[slotCount];
  selected_projects(s, part);
  calendar_years(part, s.kind == 0 ? columnsOfHorizonYears : columnsOfProductionYears, s.definition->leadColumn,
                 &s.firstYear, &s.lastYear);
}

int common_range_possible(const ComparisonProjectsState& s) {
  if (s.kind == 8) return 1;
  bool part[slotCount];
  selected_projects(s, part);
  return horizons_join(part, s.currentSlot) ? 1 : 0;
}

ComparisonProjectsState open_comparison_projects(ResultNode* node, int slot) {
  ComparisonProjectsState s;
  s.node = node;
  s.currentSlot = slot;
  CachedGraph* year = load_cached_graph(node, 2);
  if (!year) return s;
  GraphDefinition& g = year->definition;
  // A pointer, not a copy: the state is usable only as long as the cached graph stays in place.
  // Kind and definition are set before the rows, whose lists depend on them.
  s.definition = &g;
  s.graphCode = g.graphCode;
  s.kind = g.rangeColumnKind;
  s.entry = comparison_entry_of(node, g);
  const ComparisonEntry* e = compareMatrix ? &(*compareMatrix)[static_cast<std::size_t>(s.entry)] : nullptr;
  for (int k = 0; k < slotCount; ++k) {
    // The current project needs no valid results to get a row, the others do. Either way the node
    // must exist in that project too.
    if (k != slot && !slots[k].resultsValid) continue;
    if (!result_node_exists(node->group, node->key, k)) continue;
    ComparisonProjectRow row;
    row.slot = k;
    row.rowNumber = static_cast<int>(s.rows.size()) + 1;
    row.selected = k == slot || compareSelected[k] ? 1 : 0;
    if (has_own_ranges(s.kind)) {
      const ComparisonCell* cell = e ? &e->cells[static_cast<std::size_t>(k)] : nullptr;
      if (cell && cell->valid) {
        row.from = static_cast<int>(cell->firstColumn);
        row.to = static_cast<int>(cell->lastColumn);
      } else {
        // Without a stored range the row reaches to the project's last column.
        row.to = own_last_index(s, k);
      }
      update_row_texts(s, row);
    }
    s.rows.push_back(row);
  }
  s.rowCount = static_cast<int>(s.rows.size());
  common_year_span(s);
  // A stored entry that was not calendar aligned stays so; otherwise calendar years are taken if
  // the horizons allow it. The span above has to be known first, as the reset below counts its
  // years.
  s.commonMode = !e || e->calendarAligned ? common_range_possible(s) : 0;
  if (e && e->valid) {
    s.commonFrom = static_cast<int>(e->firstColumn);
    s.commonTo = static_cast<int>(e->lastColumn);
  } else if (s.kind == 8) {
    s.commonFrom = static_cast<int>(g.rangeFrom);
    s.commonTo = static_cast<int>(g.rangeTo);
  } else {
    reset_common_range(s);
  }
  return s;
}

int toggle_comparison_row(ComparisonProjectsState& s, int row, int slot) {
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return 0;
  ComparisonProjectRow& r = s.rows[static_cast<std::size_t>(row)];
  // The current project is the one compared with and cannot be deselected.
  if (r.slot == slot) return 0;
  r.selected = r.selected ? 0 : 1;
  s.changed = 1;
  common_year_span(s);
  // The mode can only be dropped here, when the new selection no longer joins; it is not switched
  // on by itself.
  if (s.commonMode) s.commonMode = common_range_possible(s);
  if (has_own_ranges(s.kind)) reset_common_range(s);
  return 1;
}

void choose_row_range(ComparisonProjectsState& s, int row, int from, int to) {
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return;
  ComparisonProjectRow& r = s.rows[static_cast<std::size_t>(row)];
  r.from = from;
  r.to = to;
  update_row_texts(s, r);
  s.changed = 1;
}

void choose_common_range(ComparisonProjectsState& s, int from, int to) {
  s.commonFrom = from;
  s.commonTo = to;
  s.changed = 1;
}

void choose_common_mode(ComparisonProjectsState& s, int mode) {
  s.commonMode = mode ? 1 : 0;
  // An index means a calendar year in one mode and a numbered year in the other, so the old range
  // cannot be carried over. The mode must be set first.
  reset_common_range(s);
  s.changed = 1;
}

void store_comparison_projects(ComparisonProjectsState& s) {
  if (!s.node) return;
  // The extra series choice is cleared at the node and in both cached variants, so that they
  // agree.
  extra_series_choice(s.node) = 0;
  for (int variant : {1, 2}) {
    if (CachedGraph* g = cached_graph(s.node, variant)) g->definition.extraSeriesChosen = 0;
  }
  for (const ComparisonProjectRow& r : s.rows) compareSelected[r.slot] = static_cast<std::int16_t>(r.selected);
  compare_projects(s.node) = static_cast<std::int16_t>(s.compareOn);
  // Must come before the entry is reached through compareMatrix.
  make_comparison_matrix();
  ComparisonEntry& e = (*compareMatrix)[static_cast<std::size_t>(s.entry)];
  e.calendarAligned = static_cast<std::int16_t>(s.commonMode);
  e.firstColumn = s.commonFrom;
  e.lastColumn = s.commonTo;
  // Clearing all cells first leaves projects without a row invalid. Rows that are not selected
  // still store their range, which the next opening finds again.
  for (ComparisonCell& c : e.cells) c = ComparisonCell{};
  for (const ComparisonProjectRow& r : s.rows) {
    ComparisonCell& c = e.cells[static_cast<std::size_t>(r.slot)];
    c.firstColumn = r.from;
    c.lastColumn = r.to;
    c.valid = 1;
  }
  e.valid = 1;
}
