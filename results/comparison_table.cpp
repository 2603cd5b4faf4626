/*
 * Builds and reads the table that sets chosen projects side by side, two rows per indicator: the
 * values, then the ranking. The buttons must be assigned first; build_comparison_rows then sizes
 * the rows, reads each chosen project's table store, ranks the values and sets the marks. Cell
 * text, chart values and clipboard text work from those stored rows and open no store. Values and
 * statuses are indexed by button, not by slot or rank: buttonSlot leads from a button to its slot,
 * and order from a rank position to its button.
 */
#include "results/comparison_table.h"

#include <algorithm>
#include <cstdio>

#include "engine/tables/cost_tables.h"
#include "framework/entry_refusal.h"
#include "framework/text_helpers.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/text/texts.h"

namespace {

const ProjectData& project(int slot) { return slots[slot].data; }

// Partners count only in a joint venture: without the joint-venture
// analysis no partner table is written, whatever partners the set-up made.
int partner_count(const ProjectData& d) { return d.image.jvEnabled == 1 ? d.image.partnerCount : 0; }

// Several products without allocation keys: the calculation divides no
// cost among the products, so a product has no unit cost of its own.
constexpr int textCostsUndivided = 1825;  // the project's file name, its products
bool costs_undivided(const ProjectData& d) { return d.productCount() > 1 && d.image.allocationKeysEnabled == 0; }

int table_i(int slot) { return project(slot).image.horizon.yearlyTables ? 58 : 57; }
int table_j(int slot) { return project(slot).image.horizon.yearlyTables ? 68 : 67; }

// Partner tables follow tableMarkC, one per partner, and the yearly ones come after that whole
// set. With two partners, p = 1 gives tableMarkC + 2, or tableMarkC + 4 with yearly tables.
int partner_table(int slot, int p) {
  const ProjectData& d = project(slot);
  int t = slots[slot].tableMarkC + 1 + p;
  if (d.image.horizon.yearlyTables) t += d.image.partnerCount;
  return t;
}

// A single product has fixed table numbers. With several, the yearly tables lie five numbers per
// product further on: three products and q = 1 give tableMarkB + 1, or tableMarkB + 16 with yearly
// tables.
int product_cost_table(int slot, int q) {
  const ProjectData& d = project(slot);
  const int yearly = d.image.horizon.yearlyTables;
  if (d.productCount() == 1) return yearly ? 28 : 23;
  int t = slots[slot].tableMarkB + q;
  if (yearly) t += 5 * d.productCount();
  return t;
}

// Cell `cell` of the one-key row of a table in the open store.
double read_cell(int table, int key, int cell, bool statusTest) {
  std::int32_t keys[1] = {key};
  std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  int found = statusTest ? fetch_table_row(table, keys, subKeys, 0, &node, &row, &width)
                         : fetch_table_row_any(table, keys, subKeys, 0, &node, &row, &width);
  // A missing row or cell reads as 0.0, which a caller cannot tell from a stored zero.
  if (!found || cell < 0 || cell >= static_cast<int>(row.size())) return 0.0;
  return row[static_cast<std::size_t>(cell)];
}

// The value with the slot's store already open.
double read_indicator(int slot, int indicator, int index) {
  // The slot only selects the table number here; the cell comes from whichever store is open, so
  // that must be this slot's.
  switch (indicator) {
    case indicatorIrrI: return read_cell(table_i(slot), 441, 0, true);
    case indicatorRatioI: return read_cell(table_i(slot), 444, 0, false);
    case indicatorIrrJ: return read_cell(table_j(slot), 441, 0, true);
    case indicatorRatioJ: return read_cell(table_j(slot), 444, 0, false);
    case indicatorPartnerIrr: return read_cell(partner_table(slot, index), 441, 0, true);
    case indicatorPartnerRatio: return read_cell(partner_table(slot, index), 444, 0, false);
    case indicatorEconomic: return read_cell(90, 583, 7, false);
    case indicatorProductCost: return read_cell(product_cost_table(slot, index), 582, 0, false);
    default: return 0.0;
  }
}

// What one value row reads: indicator, index, label, number, whether -100.0
// means "no rate", and when the project has no such value.
struct RowSpec {
  int indicator;
  int index;
  int label;
  int labelNumber;
  bool rate;
};

// Needs maxPartners, maxProducts and anyEconomic already set. Entry r describes table rows 2r and
// 2r + 1, so the order here is the order of the table.
std::vector<RowSpec> row_specs(const ComparisonState& s) {
  std::vector<RowSpec> rowSpecs = {{indicatorIrrI, 0, 1094, 0, true},
                                   {indicatorRatioI, 0, 1095, 0, false},
                                   {indicatorIrrJ, 0, 1096, 0, true},
                                   {indicatorRatioJ, 0, 1097, 0, false}};
  for (int p = 0; p < s.maxPartners; ++p) {
    rowSpecs.push_back({indicatorPartnerIrr, p, 1098, p + 1, true});
    rowSpecs.push_back({indicatorPartnerRatio, p, 1099, p + 1, false});
  }
  if (s.anyEconomic) rowSpecs.push_back({indicatorEconomic, 0, 1100, 0, false});
  for (int q = 0; q < s.maxProducts; ++q) rowSpecs.push_back({indicatorProductCost, q, 1101, q + 1, false});
  return rowSpecs;
}

bool applicable(int slot, const RowSpec& row) {
  const ProjectData& d = project(slot);
  switch (row.indicator) {
    case indicatorPartnerIrr:
    case indicatorPartnerRatio: return row.index < partner_count(d);
    case indicatorEconomic: return d.image.economicEnabled != 0;
    // A product sold by amounts alone has no unit cost: its row is empty,
    // not a cost of 0 that would rank first.
    case indicatorProductCost:
      // The index is tested first, so product_has_unit_costs is asked only about a product the
      // project has; it takes the product number counted from 1.
      return row.index < d.productCount() && !costs_undivided(d) && product_has_unit_costs(row.index + 1, slot);
    default: return true;
  }
}

std::string numbered(const char* text, int n) {
  char buffer[32];
  if (n <= 0) return text;
  // Right-to-left text gets the number in front, "2 " before the label, instead of " 2" after it.
  if (interfaceRtl) {
    std::snprintf(buffer, sizeof buffer, "%d ", n);
    return buffer + std::string(text);
  }
  std::snprintf(buffer, sizeof buffer, " %d", n);
  return text + std::string(buffer);
}

int rank_position(const IndicatorRow& row, int button, int count) {
  for (int i = 0; i < count; ++i)
    if (row.order[i] == button) return i;
  return -1;
}

// The status is tested before the value, so neither a missing rate's -100.0 nor valueNotApplicable
// is printed as a number.
std::string value_text(const IndicatorRow& row, int button, int clipboard) {
  if (row.status[button] == 1) return text_by_number(978, 0);
  if (row.status[button] == 2) return "---";
  return format_decimal(row.value[button], clipboard ? 6 : settings.numberDecimals, clipboard);
}

}  // namespace

// Returns the raw cell without the applicable test, so valueNotApplicable is not put in for an
// indicator the project lacks.
double comparison_indicator_value(int slot, int indicator, int index) {
  open_work_files(slot);
  double v = read_indicator(slot, indicator, index);
  close_work_files();
  return v;
}

std::vector<int> chosen_buttons(const ComparisonState& state) {
  std::vector<int> b;
  for (int k = 0; k < comparisonButtons; ++k)
    if (state.used[k] && state.buttonSlot[k] >= 0) b.push_back(k);
  return b;
}

// Fills from both ends: with slots 1 and 3 valid, buttons 0 and 1 hold them and the remaining
// slots leave -1 from the last button down. slotCount must not exceed comparisonButtons, or the
// indices leave the arrays.
void assign_comparison_buttons(ComparisonState* s) {
  int front = 0, back = comparisonButtons - 1;
  for (int slot = 0; slot < slotCount; ++slot) {
    if (slots[slot].inUse() && slots[slot].resultsValid) {
      s->buttonSlot[front] = static_cast<std::int16_t>(slot);
      s->used[front++] = 1;
    } else {
      s->buttonSlot[back] = -1;
      s->used[back--] = 0;
    }
  }
}

// Sorts the chosen buttons by exchange and writes them to order. In mode 1, values 12, -100000 and
// 9 on buttons 0, 1 and 2 give the order 2, 0, 1, -1, -1. The slot decides between equal values,
// which keeps the result independent of the exchanges made.
void rank_indicator_row(ComparisonState* s, int mode, int valueRow) {
  IndicatorRow& row = s->rows[static_cast<std::size_t>(valueRow)];
  std::vector<int> pos = chosen_buttons(*s);
  const int n = static_cast<int>(pos.size());
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double vi = row.value[pos[i]], vj = row.value[pos[j]];
      const bool lowerSlot = vi == vj && s->buttonSlot[pos[j]] < s->buttonSlot[pos[i]];
      bool swap;
      // Highest first needs no special case: -100000 sinks to the end by its size, and a missing
      // rate's -100 falls behind every higher rate.
      if (mode == 0) swap = vj > vi || lowerSlot;
      // Not applicable goes last; among several of them the lower slot
      // still comes first.
      else
        swap = (vj < vi && vj != valueNotApplicable) || (vi == valueNotApplicable && vj != valueNotApplicable) ||
               lowerSlot;
      if (swap) std::swap(pos[i], pos[j]);
    }
    row.order[i] = pos[i];
  }
  for (int i = n; i < comparisonButtons; ++i) row.order[i] = -1;
}

void build_comparison_rows(ComparisonState* s) {
  const std::vector<int> chosen = chosen_buttons(*s);
  s->chosenCount = static_cast<std::int16_t>(chosen.size());
  s->maxPartners = s->maxProducts = s->anyEconomic = 0;
  for (int k : chosen) {
    const ProjectData& d = project(s->buttonSlot[k]);
    s->maxPartners = std::max<std::int16_t>(s->maxPartners, static_cast<std::int16_t>(partner_count(d)));
    s->maxProducts = std::max<std::int16_t>(s->maxProducts, static_cast<std::int16_t>(d.productCount()));
    if (d.image.economicEnabled) s->anyEconomic = 1;
  }
  // Twice the number of entries in row_specs, and the two must change together. Two partners, an
  // economic analysis and three products make 4 + 4 + 1 + 3 = 12 entries and 8 + 8 + 2 + 6 = 24
  // rows.
  s->rowCount = static_cast<std::int16_t>(8 + 4 * s->maxPartners + 2 * s->anyEconomic + 2 * s->maxProducts);
  s->rows.assign(static_cast<std::size_t>(s->rowCount), IndicatorRow{});
  const std::vector<RowSpec> rowSpecs = row_specs(*s);
  for (std::size_t r = 0; r < rowSpecs.size(); ++r) {
    IndicatorRow& row = s->rows[2 * r];
    row.label = rowSpecs[r].label;
    row.labelNumber = rowSpecs[r].labelNumber;
  }
  // Each project's store once, every value of it.
  for (int k : chosen) {
    const int slot = s->buttonSlot[k];
    open_work_files(slot);
    for (std::size_t r = 0; r < rowSpecs.size(); ++r) {
      IndicatorRow& row = s->rows[2 * r];
      if (!applicable(slot, rowSpecs[r])) {
        row.value[k] = valueNotApplicable;
        // Status 2 also keeps the value out of the chart and the "plain" flag; the ranking goes by
        // valueNotApplicable itself.
        row.status[k] = 2;
        continue;
      }
      row.value[k] = read_indicator(slot, rowSpecs[r].indicator, rowSpecs[r].index);
      // The -100.0 stays in value for the ranking, while status 1 makes the cell show a text. In a
      // ratio or cost row the same number counts as an ordinary value.
      row.status[k] = rowSpecs[r].rate && row.value[k] == rateNotFound ? 1 : 0;
    }
    close_work_files();
  }
  for (std::size_t r = 0; r < rowSpecs.size(); ++r) {
    const int valueRow = static_cast<int>(2 * r);
    // Unit costs alone rank lowest first.
    rank_indicator_row(s, rowSpecs[r].indicator == indicatorProductCost ? 1 : 0, valueRow);
    bool mark = true;
    // These rows start unmarked when no chosen project has a value for them, for example a product
    // whose costs are undivided everywhere. The other rows start marked.
    if (rowSpecs[r].indicator == indicatorEconomic || rowSpecs[r].indicator == indicatorProductCost) {
      mark = false;
      for (int k : chosen)
        if (s->rows[2 * r].status[k] == 0) mark = true;
    }
    s->rows[2 * r].marked = s->rows[2 * r + 1].marked = mark ? 1 : 0;
  }
}

std::string comparison_row_label(const IndicatorRow& row, int output) {
  return numbered(text_by_number(row.label, output), row.labelNumber);
}

std::string comparison_cell_text(const ComparisonState& s, int gridRow, int gridColumn, int clipboard, bool* plain) {
  if (plain) *plain = false;
  const std::vector<int> chosen = chosen_buttons(s);
  const int m = static_cast<int>(chosen.size());
  // Row 0 is the heading, so rowCount itself is still a valid grid row; likewise column 0 holds
  // the labels and column m the last project.
  if (gridRow < 0 || gridRow > s.rowCount || gridColumn < 0 || gridColumn > m) return {};
  const bool projectOrder = s.page == 1;
  if (gridRow == 0) {
    if (gridColumn == 0) return {};
    if (projectOrder) return slots[s.buttonSlot[chosen[gridColumn - 1]]].fileName;
    return std::to_string(gridColumn);
  }
  const int r = gridRow - 1;
  const bool valueRow = r % 2 == 0;
  // A rank row holds no data of its own and reads the value row just above it.
  const IndicatorRow& v = s.rows[static_cast<std::size_t>(valueRow ? r : r - 1)];
  if (gridColumn == 0) return valueRow ? comparison_row_label(v, 0) : std::string();
  if (projectOrder) {
    const int k = chosen[gridColumn - 1];
    if (valueRow) {
      if (plain) *plain = v.status[k] == 0;
      return value_text(v, k, clipboard);
    }
    if (v.status[k] == 1) return text_by_number(978, 0);
    if (v.status[k] == 2) return "---";
    return std::to_string(rank_position(v, k, m) + 1);
  }
  // In rank order the column is a rank position, so each value row has its own sequence of
  // projects and the row below must name them.
  const int k = v.order[gridColumn - 1];
  if (k < 0) return {};
  if (valueRow) {
    if (plain) *plain = v.status[k] == 0;
    return value_text(v, k, clipboard);
  }
  if (plain) *plain = v.status[k] == 0;
  return slots[s.buttonSlot[k]].fileName;
}

bool toggle_comparison_mark(ComparisonState* s, int gridRow) {
  if (gridRow < 0 || gridRow > s->rowCount) return false;
  int markedRows = 0;
  // Counts both rows of a pair, so one marked indicator counts as 2.
  for (const IndicatorRow& r : s->rows) markedRows += r.marked ? 1 : 0;
  if (gridRow == 0) {
    // Inverting a fully marked table would leave nothing marked, so it is refused.
    if (markedRows == s->rowCount) return false;
    for (IndicatorRow& r : s->rows) r.marked = r.marked ? 0 : 1;
    return true;
  }
  const int r = gridRow - 1;
  if (r % 2 != 0) return false;
  IndicatorRow& v = s->rows[static_cast<std::size_t>(r)];
  // The last marked pair cannot be unmarked.
  if (v.marked && markedRows <= 2) return false;
  v.marked = s->rows[static_cast<std::size_t>(r + 1)].marked = v.marked ? 0 : 1;
  return true;
}

std::vector<int> marked_value_rows(const ComparisonState& s) {
  std::vector<int> rows;
  for (int r = 0; r < s.rowCount; r += 2)
    if (s.rows[static_cast<std::size_t>(r)].marked) rows.push_back(r);
  return rows;
}

bool fill_comparison_chart(ComparisonState* s, int valueRow) {
  if (valueRow < 0 || valueRow >= s->rowCount || valueRow % 2 != 0 ||
      !s->rows[static_cast<std::size_t>(valueRow)].marked)
    return false;
  s->chartRow = valueRow;
  std::fill(std::begin(s->chartValues), std::end(s->chartValues), 0.0);
  const IndicatorRow& row = s->rows[static_cast<std::size_t>(valueRow)];
  const int m = s->chosenCount;
  // Fills the diagonal of an m by m matrix, one rank position per line, and leaves the other cells
  // 0. With three projects the values go to indices 0, 4 and 8; five projects just fill the 25
  // cells. A project without a value keeps 0.
  for (int i = 0; i < m; ++i) {
    const int k = row.order[i];
    if (k >= 0 && row.status[k] == 0) s->chartValues[i * m + i] = row.value[k];
  }
  return true;
}

std::string comparison_clipboard_text(const ComparisonState& s) {
  if (s.page == 2) return {};
  std::string text;
  // Runs through rowCount inclusive because of the heading row. Tabs and line breaks only
  // separate, so none follows the last cell or line.
  for (int r = 0; r <= s.rowCount; ++r) {
    for (int c = 0; c <= s.chosenCount; ++c) {
      text += comparison_cell_text(s, r, c, 1);
      if (c < s.chosenCount) text += '\t';
    }
    if (r < s.rowCount) text += '\n';
  }
  return text;
}

std::string comparison_note(const ComparisonState& s) {
  std::string note;
  for (int k : chosen_buttons(s)) {
    const ProjectSlot& ps = slots[s.buttonSlot[k]];
    if (!costs_undivided(ps.data)) continue;
    if (!note.empty()) note += ' ';
    note += text_with_places(textCostsUndivided, {ps.fileName, std::to_string(ps.data.productCount())});
  }
  return note;
}
