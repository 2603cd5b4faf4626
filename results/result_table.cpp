/*
 * Chooses, loads and words the result table that a tree node shows. The node's settings give a
 * TableChoice, which leads to a plain table number or to a difference table that is computed
 * before it is read. Loading walks the stored row tree into rows, parents ahead of their
 * descendants, and lists the open ones in visibleRows. Cell texts are made on demand from these,
 * and expanding or collapsing edits visibleRows in place and writes the changed nodes back. Grid
 * rows count from 1 over visibleRows, whose entries index rows from 0.
 */
#include "results/result_table.h"

#include <cstdio>
#include <cstring>

#include "engine/tables/difference_tables.h"
#include "framework/menus.h"
#include "framework/text_helpers.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/store/column_headings.h"
#include "model/store/indicator_cells.h"
#include "model/store/shown_rows.h"
#include "model/store/work_files.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_tables.h"

// The cast gives null when the node holds window data of another kind, so callers must test the
// result even for a valid node.
ResultWindowData* window_data_of(const ResultNode* node) {
  return node ? dynamic_cast<ResultWindowData*>(node->windowData.get()) : nullptr;
}

// ---- which table ------------------------------------------------------------------

TableChoice node_table_choice(const ResultNode* node, bool perYear) {
  if (!node) return {perYear, false, -1};
  // The two views keep separate comparisons: the A fields serve the per-year table, the B fields
  // the per-period one.
  if (perYear) return {true, node->compareOnA != 0, node->compareSlotA};
  return {false, node->compareOnB != 0, node->compareSlotB};
}

// A null node counts as per year and yields an uncompared choice with other slot -1.
TableChoice node_table_choice(const ResultNode* node) {
  return node_table_choice(node, !node || node->showsYearTable != 0);
}

int derived_table_number(const ResultNode* node, int slot) {
  return derived_table_number(node, node_table_choice(node), slot);
}

// Returns 0 when there is no difference table to show: no comparison chosen, a slot out of range,
// a node that is not a table, or a table without a counterpart. Six tables have fixed
// counterparts; a further range depends on the project's partners and products.
int derived_table_number(const ResultNode* node, const TableChoice& choice, int slot) {
  if (!node || slot < 0 || slot >= slotCount || node->nodeKind != nodeKindTable || !choice.compared) return 0;
  const int t = shown_table_number(node, choice.perYear, slot);
  switch (t) {
    case 51: return 96;
    case 54: return 97;
    case 57: return 98;
    case 58: return 99;
    case 67: return 94;
    case 68: return 95;
    default: break;
  }
  const ProjectSlot& s = slots[slot];
  const int p = s.data.image.partnerCount, n = s.data.productCount();
  const int c = s.tableMarkC, b = s.tableMarkD + 84 + 4 * n;
  // With 2 partners the range runs from c + 1 to c + 4, and with 3 products b is tableMarkD + 96.
  // The table keeps its distance from the node's base number, now counted from b.
  if (t > c && t <= c + 2 * p) return b + t - table_number_base(node, slot);
  return 0;
}

namespace {

// A comparison holds only while the other project still has matching,
// valid results.
bool comparison_holds(const ResultNode* node, const TableChoice& choice, int slot) {
  // The range is tested before the call, so -1, the mark for no other project, does not reach
  // comparable_project_exists.
  const int other = choice.otherSlot;
  return other >= 0 && other < slotCount && other != slot &&
         comparable_project_exists(node, choice.perYear ? 1 : 0, other, slot);
}

}  // namespace

// The node must not be null. The choice is a copy, so a comparison that no longer holds is dropped
// for this load alone and the node keeps its setting. Returns the number of the table loaded.
int load_chosen_table(const ResultNode* node, TableChoice choice, ResultWindowData& data, int slot) {
  const ProjectSlot& s = slots[slot];
  const int base = table_number_base(node, slot);
  const int yearly = s.data.horizon().yearlyTables != 0;
  if (choice.compared && !comparison_holds(node, choice, slot)) choice = {choice.perYear, false, -1};
  const int other = choice.otherSlot;
  // Nonzero only if the comparison passed the test above, so other is a valid slot wherever
  // derived leads to its use.
  const int derived = derived_table_number(node, choice, slot);
  int table = shown_table_number(node, choice.perYear, slot);
  if (derived != 0) {
    if (!choice.perYear) {
      compute_difference_table(derived, table, 0, 0, slot, other);
    } else {
      const int otherYearly = slots[other].data.horizon().yearlyTables != 0;
      int source = base + node->yearTable;
      // Without yearly tables in the other project, the difference is taken from the node's period
      // table; the year table remains the source if that number comes to 0.
      if (!otherYearly) source = (base + node->periodTable) != 0 ? base + node->periodTable : base + node->yearTable;
      compute_difference_table(derived, source, yearly, otherYearly, slot, other);
    }
    table = derived;
  }
  // The clearing inside load_result_table leaves perPeriod and group alone, so they can be set
  // ahead of it. The cell texts read both later.
  data.perPeriod = !choice.perYear;
  data.group = node->group;
  load_result_table(table, data, slot, shown_from_base_copies(node->group));
  return table;
}

// Unlike load_chosen_table, this clears a comparison that no longer holds in the node itself, and
// only for the view now shown. The choice is then read afresh from the node.
int choose_and_load_table(ResultNode* node, ResultWindowData& data, int slot) {
  const TableChoice choice = node_table_choice(node);
  if (choice.compared && !comparison_holds(node, choice, slot)) {
    if (choice.perYear) {
      node->compareOnA = 0;
      node->compareSlotA = -1;
    } else {
      node->compareOnB = 0;
      node->compareSlotB = -1;
    }
  }
  return load_chosen_table(node, node_table_choice(node), data, slot);
}

// ---- loading ---------------------------------------------------------------------------

namespace {

// The dates of column c of a group of date kind `kind`.
void column_dates(ResultColumn& column, int kind, int c, int first, const ResultColumn* previous, int slot) {
  const ProjectData& d = slots[slot].data;
  const HorizonHeader& h = d.horizon();
  // An index outside the project's periods leaves the column's dates as they were.
  auto period = [&](int p) {
    if (p >= 0 && p < static_cast<int>(d.periods.size())) {
      column.from = d.periods[static_cast<std::size_t>(p)].start;
      column.to = d.periods[static_cast<std::size_t>(p)].end;
    }
  };
  auto yearly_from = [&](PackedDate start) {
    column.from = start;
    // Later columns continue from the end of the column before, so a group's columns must be dated
    // from left to right.
    if (c > first && previous) {
      column.from = add_months_to_date(previous->to, 0, 1, 0, 0, slot);
    }
    column.to = add_months_to_date(column.from, 1, 0, 1, 1, slot);
  };
  switch (kind) {
    case 1:
      column.from = add_months_to_date(h.horizonEnd, 0, 1, 0, 0, slot);
      column.to = add_months_to_date(column.from, 1, 0, 1, 0, slot);
      break;
    case 2: column.from = column.to = add_months_to_date(h.constructionStart, 0, 0, 1, 0, slot); break;
    // The group's first column takes entry 1 of the periods, not entry 0: column 5 of a group
    // starting at 4 reads entry 2. Kind 5 goes on after the construction periods, so with 3 of
    // them its first column reads entry 4.
    case 3: period(c - first + 1); break;
    case 4: yearly_from(h.constructionStart); break;
    case 5: period(c - first + 1 + d.constructionPeriods()); break;
    case 6: yearly_from(h.productionStart); break;
    default: break;
  }
}

// Reads the row tree depth first. Rows are filled by index, so limit must not exceed the size
// given to data.rows beforehand.
struct Loader {
  ResultWindowData& data;
  std::int16_t type;
  std::int16_t width;
  bool baseRows;
  int limit;

  // Where each row read stands: the rows it hangs under and beside.
  struct Place {
    // These index data.rows; -1 means there is no such row.
    int parent = -1, previous = -1, next = -1;
  };
  std::vector<Place> places;

  // Reads a chain of k rows from node n; listed ones go into visibleRows.
  void read_chain(std::int32_t n, int k, bool listed, int depth, int parent = -1) {
    int previous = -1;
    // The limit and the depth bound also end the reading when damaged links run in a circle or
    // nest too deeply.
    for (int i = 0; i < k && n > 0 && data.rowsRead < limit && depth < 32; ++i) {
      const int index = data.rowsRead;
      // Keeps places parallel to data.rows, so one index serves both.
      places.resize(static_cast<std::size_t>(index) + 1);
      places[static_cast<std::size_t>(index)] = {parent, previous, -1};
      if (previous >= 0) places[static_cast<std::size_t>(previous)].next = index;
      previous = index;
      ResultRow& row = data.rows[static_cast<std::size_t>(data.rowsRead)];
      row.number = n;
      if (!read_row_node(static_cast<std::uint32_t>(n), &row.node)) row.node = RowNode{};
      // Zeros remain where the row has no value row, or where the table's width was rejected.
      row.values.assign(static_cast<std::size_t>(width), 0.0);
      const std::int32_t valueRow = baseRows ? row.node.baseValueRow : row.node.valueRow;
      if (valueRow > 0 && width > 0) read_value_row(type, width, row.values.data(), valueRow);
      if (listed) data.visibleRows.push_back(data.rowsRead);
      const std::int32_t next = row.node.nextSibling;
      const bool hasChildren = row.node.childCount > 0 && row.node.firstChild > 0;
      const std::int32_t child = row.node.firstChild;
      const int children = row.node.childCount;
      const bool expanded = row.node.expandFlag != 0;
      ++data.rowsRead;
      // Children of a collapsed row are read too but not listed, so set_row_expanded can show them
      // without reading the store. The index was counted up first, which puts a parent directly
      // ahead of its descendants.
      if (hasChildren) read_chain(child, children, listed && expanded, depth + 1, index);
      n = next;
    }
  }

  // Runs after the whole tree is read, because a row's next sibling is known only once that
  // sibling has been read.
  void name_rows() {
    auto node_at = [this](int i) { return i >= 0 ? &data.rows[static_cast<std::size_t>(i)].node : nullptr; };
    for (int i = 0; i < data.rowsRead; ++i) {
      const Place& p = places[static_cast<std::size_t>(i)];
      const RowPlace place{data.tableNumber, data.table.titleKey, node_at(p.parent), node_at(p.previous),
                           node_at(p.next)};
      ResultRow& row = data.rows[static_cast<std::size_t>(i)];
      row.title = row_title_of(row.node, place);
    }
  }
};

}  // namespace

// Leaves slot, perPeriod and group as they are, since the caller may already have set them for the
// next load.
void free_result_table(ResultWindowData& data) {
  data.rows.clear();
  data.visibleRows.clear();
  data.columns.clear();
  data.rowsRead = 0;
  data.visibleCount = 0;
  data.table = TableRecord{};
  data.tableNumber = 0;
}

void load_result_table(int t, ResultWindowData& data, int slot, bool baseRows) {
  free_result_table(data);
  data.slot = slot;
  open_work_files(slot);
  TableRecord record{};
  // A number of 0 or a failed read keeps the empty record from the clearing above; tableNumber
  // still takes the number asked for.
  if (t > 0 && read_table_record(static_cast<std::uint32_t>(t), &record)) data.table = record;
  data.tableNumber = t;
  const TableRecord& table = data.table;
  const int nodeCount = table.nodeCount > 0 ? table.nodeCount : 0;
  const int columnCount = table.columnCount > 0 ? table.columnCount : 0;
  // No table of the program is wider than its horizon's periods and a few
  // totals; a wider record is damaged and its values are not read.
  const std::int16_t width = table.rowWidth > 0 && table.rowWidth <= 1024 ? table.rowWidth : 0;
  // The record's node count is the upper bound for reading; the surplus is cut off after the rows
  // are named.
  data.rows.resize(static_cast<std::size_t>(nodeCount));
  data.visibleRows.reserve(static_cast<std::size_t>(nodeCount));
  // The extra entry 0 stands for the name column, so a grid column indexes this vector directly.
  data.columns.assign(static_cast<std::size_t>(columnCount) + 1, ResultColumn{});
  for (const ColumnGroup& g : table.columnGroups) {
    if (g.firstColumn <= 0 || g.lastColumn <= 0) continue;
    // The bound on columnCount keeps a group that claims more columns inside the vector. Such a
    // group gets no lastOfGroup mark, as its last column is not reached.
    for (int c = g.firstColumn; c <= g.lastColumn && c <= columnCount; ++c) {
      ResultColumn& column = data.columns[static_cast<std::size_t>(c)];
      column.kind = g.groupMark;
      column.titleNumber = g.headingKey;
      column.titleList = g.groupStyle;
      const ResultColumn* previous = c > 1 ? &data.columns[static_cast<std::size_t>(c - 1)] : nullptr;
      column_dates(column, g.columnKind, c, g.firstColumn, previous, slot);
      column.lastOfGroup = c == g.lastColumn ? 1 : 0;
      column.valueIndex = static_cast<std::int16_t>(column_value_index(table, c));
    }
  }
  Loader loader{data, table.valueFileType, width, baseRows, nodeCount, {}};
  loader.read_chain(table.rootNode, table.rowCount, true, 0);
  loader.name_rows();
  data.rows.resize(static_cast<std::size_t>(data.rowsRead));
  data.visibleCount = static_cast<int>(data.visibleRows.size());
  close_work_files();
}

// ---- cell texts --------------------------------------------------------------------------

const ResultRow* listed_row(const ResultWindowData& data, int gridRow) {
  if (gridRow < 1 || gridRow > data.visibleCount) return nullptr;
  const int index = data.visibleRows[static_cast<std::size_t>(gridRow - 1)];
  // A null result covers both a grid row outside the list and a list entry outside rows.
  return index >= 0 && index < static_cast<int>(data.rows.size()) ? &data.rows[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

namespace {

// Words the cells for a single call: it holds the data by reference and indexes slots unchecked,
// so result_table_cell_text tests the slot and the cell range first.
struct CellTexts {
  const ResultWindowData& data;
  int clipboard;
  int slot;
  int output;  // 1: the output language's texts (printing)
  const ProjectData& d() const { return slots[slot].data; }
  bool rtl() const { return output ? outputRtl != 0 : interfaceRtl != 0; }

  std::string text(int n) const { return text_by_number(n, output); }
  std::string number(double v) const {
    // Clipboard text takes its decimals from the slot's edit context, other text from the general
    // settings.
    return format_decimal(v, clipboard ? slots[slot].editContext.cutDecimals : settings.numberDecimals, clipboard);
  }
  std::string percent(double v) const { return format_percent(v, 2, rtl() ? 1 : 0, clipboard, nullptr); }
  std::string month_year(PackedDate date) const { return format_month_year_text(date); }
  // " - " period of a column: the bare year of a calendar year.
  std::string column_period(const ResultColumn& c) const {
    if (c.from.isNone() || c.to.isNone()) return {};
    // January to December 2024 becomes "2024"; July 2024 to June 2025 becomes both month texts
    // joined by a hyphen.
    if (c.from.month == 1 && c.to.month == 12 && c.from.year == c.to.year) return std::to_string(c.from.year);
    return month_year(c.from) + "-" + month_year(c.to);
  }
  std::string reference_year() const {
    const HorizonHeader& h = d().horizon();
    // The index counts from 0, so index 0 passes a count of 1 from the production start.
    const PackedDate e = add_months_to_date(h.productionStart, h.referenceYearIndex + 1, 0, 1, 1, slot);
    if (e.month == 12) return std::to_string(e.year);
    PackedDate start = add_months_to_date(e, -1, 1, 0, 0, slot);
    // A year that would begin before production is shortened to begin with it.
    if (start.value() < h.productionStart.value()) start = h.productionStart;
    return month_year(start) + "-" + month_year(e);
  }

  // Three value file types have fixed headings, two of them with the reference year on a second
  // line. The others name the column's item and add its period, if it has one.
  std::string heading(int column) const {
    const TableRecord& table = data.table;
    switch (table.valueFileType) {
      case valuesPerProduct:
      case valuesCostCentreYears: return fixed_column_heading(table, column, output, slot) + "\n" + reference_year();
      case valuesFixedColumns: return fixed_column_heading(table, column, output, slot);
      default: {
        const ResultColumn& c = data.columns[static_cast<std::size_t>(column)];
        std::string t = c.titleNumber ? item_name(c.titleNumber, c.titleList, output, slot) : std::string(" ");
        // A blank keeps the first line in being, so the period stays on the second line of the
        // heading.
        if (t.empty()) t = " ";
        const std::string period = c.titleNumber == 324 ? std::string() : column_period(c);
        if (!period.empty()) t += "\n" + period;
        return t;
      }
    }
  }

  std::string corner() const {
    if (data.tableNumber == 86 || data.tableNumber == 87) return {};
    int currency = d().image.accountingCurrency, exponent = d().image.unitExponent;
    if (data.group == 27 && d().economicSettings) {
      currency = d().economicSettings->reportCurrency;
      exponent = d().economicSettings->reportUnit;
    }
    std::string t;
    // Exponent 3 takes text 509; outside 1 to 9 the currency name stands without a unit.
    if (exponent >= 1 && exponent <= 9) t = text(506 + exponent) + " ";
    if (currency >= 0 && currency < static_cast<int>(d().currencies.size())) {
      const auto& c = d().currencies[static_cast<std::size_t>(currency)].image;
      t += field_text(c.name, sizeof c.name);
    }
    return t;
  }
  std::string row_title(const ResultRow& row) const {
    std::string t = row_title_text(row.title, output, slot);
    // Style bit 4 also selects the special row colour in the grid.
    if (row.node.style & 4) upper_case_text(t, output);
    return t;
  }

  // The row's status letter decides how a figure is worded. Only signed_number sets *negative, so
  // percentages, dates and fixed texts are not reported as negative. The pointer must not be null;
  // result_table_cell_text passes a dummy where its caller gave none.
  std::string value_cell(const ResultRow& row, int column, int* negative) const {
    const auto v = [&row](int i) {
      // An index outside the row's values reads as 0.0, which also covers a row whose values were
      // not read.
      return i >= 0 && i < static_cast<int>(row.values.size()) ? row.values[static_cast<std::size_t>(i)] : 0.0;
    };
    const int cells = row.node.rowMark;
    const int index = data.columns[static_cast<std::size_t>(column)].valueIndex;
    auto signed_number = [&](double x) {
      if (x < 0.0) *negative = 1;
      return number(x);
    };
    // Indicator rows read each leading column's figure from its cell.
    const int k = indicator_cell(row.node.status, cells, column);
    auto lead = [&] { return rtl() ? percent(v(k)) + " " + text(965) : text(965) + " " + percent(v(k)); };
    switch (row.node.status) {
      case 'h': return {};
      case 'e':
        if (column == 2 || column == 4 || column == 5 || column == 7) return "---";
        // Exactly -100.0 stands for a text here, not a number, so it must be tested before
        // signed_number would mark it negative.
        if (column == 1 || column == 3 || column == 6 || column == 8)
          return v(index) == -100.0 ? text(978) : signed_number(v(index));
        return {};
      case 'i':
        if (k < 0) return {};
        return v(k) == -100.0 ? text(978) : percent(v(k));
      case 'n':
        if (k < 0) return {};
        return column == 1 ? lead() : signed_number(v(k));
      case 'p':
      case 't': {
        if (k < 0) return {};
        if (column == 1) return lead();
        // Column 2's figure also governs the columns after it: they stay blank unless it is above
        // zero.
        const double years = v(indicator_cell(row.node.status, cells, 2));
        if (column == 2) {
          if (years == 0.0) return text(979);
          char buffer[400];
          if (rtl())
            std::snprintf(buffer, sizeof buffer, "%s%.2f", text(682).c_str(), years);
          else
            std::snprintf(buffer, sizeof buffer, "%.2f%s", years, text(682).c_str());
          return buffer;
        }
        if (years <= 0.0) return {};
        const int p = static_cast<int>(v(k));
        // The figure is an index into the periods, cut to a whole number; one outside the list
        // leaves the cell blank.
        if (p < 0 || p >= static_cast<int>(d().periods.size())) return {};
        const PeriodEntry& e = d().periods[static_cast<std::size_t>(p)];
        const bool calendar = e.start.month == 1 && e.end.month == 12;
        // A period ending in June 2026 shows its month in the per-period table but "= 2026" in the
        // per-year table. A calendar period shows the bare year in both.
        return "= " + (data.perPeriod && !calendar ? month_year(e.end) : std::to_string(e.end.year));
      }
      case 'r': return k < 0 ? std::string() : signed_number(v(k));
      case 'x': {
        if (k < 0) return {};
        if (column == 1) return lead();
        if (column == 2) return signed_number(v(k));
        char years[32];
        // Pads to two places, so 7 becomes " 7 " and lines up with 12.
        std::snprintf(years, sizeof years, "%2d ", static_cast<int>(v(k)));
        return rtl() ? text(456) + years + " " + text(966) : text(966) + " " + years + text(456);
      }
      case 'y': {
        if (k < 0) return {};
        // The date is built from two neighbouring figures, at k and k + 1; a month outside 1 to 12
        // leaves the cell blank.
        PackedDate date = PackedDate::make(1, static_cast<int>(v(k)), static_cast<int>(v(k + 1)));
        if (date.month < 1 || date.month > 12) return {};
        return month_year(date);
      }
      default: return signed_number(v(index));
    }
  }
};

}  // namespace

// Clears *negative before any test, so the caller gets a defined answer even for a cell outside
// the table, whose text is empty. Row 0 gives the headings and column 0 the names.
std::string result_table_cell_text(const ResultWindowData& data, int row, int column, int clipboardMode, int* negative,
                                   int output) {
  int dummy = 0;
  int* neg = negative ? negative : &dummy;
  *neg = 0;
  const int columns = static_cast<int>(data.columns.size()) - 1;
  if (row < 0 || column < 0 || row > data.visibleCount || column > columns || data.slot < 0 || data.slot >= slotCount) {
    return {};
  }
  CellTexts t{data, clipboardMode, data.slot, output};
  if (row == 0) return column == 0 ? t.corner() : t.heading(column);
  const ResultRow* r = listed_row(data, row);
  if (!r) return {};
  if (column == 0) return t.row_title(*r);
  return t.value_cell(*r, column, neg);
}

// ---- expanding and collapsing -------------------------------------------------------------------

int set_row_expanded(ResultWindowData& data, int gridRow, int expand) {
  if (gridRow < 1 || gridRow > data.visibleCount) return 0;
  const int index = data.visibleRows[static_cast<std::size_t>(gridRow - 1)];
  ResultRow& row = data.rows[static_cast<std::size_t>(index)];
  // A row without children, or one already in the wanted state, returns 0 with nothing changed or
  // written.
  if (row.node.childCount <= 0 || (row.node.expandFlag != 0) == (expand != 0)) return 0;
  // Collects the rows whose nodes change, so that only these are written back at the end.
  std::vector<int> changed{index};
  const int depth = row.node.depth;
  // Grid row 3 is entry 2 of visibleRows, so this points at entry 3, the place right after the
  // row.
  auto at = data.visibleRows.begin() + gridRow;  // after the row
  if (expand) {
    row.node.expandFlag = 1;
    std::vector<int> children;
    // Descendants follow their parent in rows, so the scan ends at the first row no deeper than
    // it. Below a row at depth 0, the depths 1, 2, 1, 0 give the first and third as children.
    for (int i = index + 1; i < data.rowsRead && static_cast<int>(children.size()) < row.node.childCount; ++i) {
      const int d = data.rows[static_cast<std::size_t>(i)].node.depth;
      if (d <= depth) break;
      if (d == depth + 1) children.push_back(i);
    }
    if (!children.empty() && row.node.blockEnd != 0) {
      // The rules must stay at the bottom of the block, so a count of 2 moves from the parent to
      // its last child and leaves 0 on the parent.
      data.rows[static_cast<std::size_t>(children.back())].node.blockEnd = row.node.blockEnd;
      row.node.blockEnd = 0;
      changed.push_back(children.back());
    }
    data.visibleRows.insert(at, children.begin(), children.end());
  } else {
    row.node.expandFlag = 0;
    auto end = at;
    int last = -1;
    // The listed rows that follow and lie deeper are the row's open descendants. Their own expand
    // flags are cleared too, because a later expansion lists direct children only.
    while (end != data.visibleRows.end() && data.rows[static_cast<std::size_t>(*end)].node.depth > depth) {
      ResultRow& r = data.rows[static_cast<std::size_t>(*end)];
      if (r.node.expandFlag) {
        r.node.expandFlag = 0;
        changed.push_back(*end);
      }
      last = *end;
      ++end;
    }
    // Reverses the move made on expanding: the last listed descendant hands its count back to the
    // row that stays visible, however deep nested expansions had carried it.
    if (last >= 0 && data.rows[static_cast<std::size_t>(last)].node.blockEnd != 0) {
      row.node.blockEnd = data.rows[static_cast<std::size_t>(last)].node.blockEnd;
      data.rows[static_cast<std::size_t>(last)].node.blockEnd = 0;
      changed.push_back(last);
    }
    // Both iterators are still valid, as nothing has been inserted into or removed from the list
    // in this branch.
    data.visibleRows.erase(at, end);
  }
  data.visibleCount = static_cast<int>(data.visibleRows.size());

  // The state holds until the next calculation. A write that fails is
  // reported once; the store stays usable and the rows keep their state.
  const std::int32_t errorBefore = workFileError;
  open_work_files(data.slot);
  for (int i : changed) {
    const ResultRow& r = data.rows[static_cast<std::size_t>(i)];
    // The store is addressed by the row's own number, not by its index in rows.
    write_row_node(static_cast<std::uint32_t>(r.number), r.node);
  }
  close_work_files();
  // Only an error that arose during this call is shown and cleared; one already pending stays set.
  if (workFileError && !errorBefore) {
    workFileError = 0;
    const std::string path = std::string(paths.workFolder) + work_file_name(workFileNodes, data.slot);
    show_error_box(messageFileError, path.c_str());
  }
  return 1;
}
