/*
 * Provides the common steps for building tables over the horizon and for changing them afterwards.
 * A builder begins a table, which reserves its top-level numbers and fills the record in memory,
 * then writes its rows, and finishes by writing the record. Node and value row numbers come from
 * two counters that the caller owns and passes on from table to table. The remaining routines work
 * on stored tables: they read a row through the table's record, amend it in place, or hang a new
 * child into a sibling chain.
 */
#include "engine/tables/time_table.h"

#include <algorithm>
#include <cstring>

#include "engine/period_maps.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

int time_table_width(int span, int slot) {
  const ProjectSlot& s = slots[slot];
  if (span != perYear) return s.data.periodCount();
  return s.periodYear.empty() ? s.data.yearCount() : period_year_count(slot);
}

// The first and last entries do not depend on the map. With 8 periods in 2 years and a map of 0,
// 1, 1, 1, 1, 2, 2, 2, 2, periods 5 to 8 go to cell 2 and period 9 goes to cell 3, whatever the
// map holds for it.
std::vector<int> time_cell_map(const std::vector<std::int16_t>& map, int n, int slot) {
  const int periods = slots[slot].data.periodCount();
  std::vector<int> cells(static_cast<std::size_t>(periods) + 2, -1);
  for (int i = 0; i <= periods + 1; ++i) {
    int cell = -1;
    if (i == 0) {
      cell = 0;
    } else if (i == periods + 1) {
      // Also when the last year is partial: what comes after the horizon is
      // never mixed into that year's own periods.
      cell = n + 1;
    } else if (i < static_cast<int>(map.size())) {
      cell = map[static_cast<std::size_t>(i)];
    }
    cells[static_cast<std::size_t>(i)] = cell >= 0 && cell <= n + 1 ? cell : -1;
  }
  return cells;
}

std::vector<int> time_cell_map(int span, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = time_table_width(span, slot);
  if (span != perYear && s.periodColumn.empty()) {
    std::vector<std::int16_t> own(static_cast<std::size_t>(s.data.periodCount()) + 2);
    for (std::size_t i = 0; i < own.size(); ++i) own[i] = static_cast<std::int16_t>(i);
    return time_cell_map(own, n, slot);
  }
  return time_cell_map(span == perYear ? s.periodYear : s.periodColumn, n, slot);
}

void set_column_group(ColumnGroup& group, int first, int last, std::int32_t heading, int firstIndex, int unit) {
  group.groupMark = 3;
  group.reserved = 0;
  group.firstColumn = static_cast<std::int16_t>(first);
  group.lastColumn = static_cast<std::int16_t>(last);
  group.headingKey = heading;
  group.groupStyle = 3;
  group.numberOffset = static_cast<std::int16_t>(firstIndex);
  group.columnKind = static_cast<std::int16_t>(unit);
}

void set_time_column_groups(TableRecord& record, int span, int n, int m, int o) {
  std::memset(static_cast<void*>(record.columnGroups), 0, sizeof record.columnGroups);
  auto group = [&record](int g, int first, int last, std::int32_t heading, int firstIndex, int unit) {
    set_column_group(record.columnGroups[g], first, last, heading, firstIndex, unit);
  };
  // Shown columns count from 1 and move right by o. For n = 10, m = 3 and o = 1 the opening column
  // is 1, construction covers 2 to 4, production 5 to 11, and the column after the horizon is 12.
  // Without an opening column or construction periods their groups are set to column 0.
  group(0, n + o + 1, n + o + 1, 324, n + 1, 1);
  if (span == perYear) {
    group(1, o + 1, n + o, 298, 1, 4);
    group(2, o, o, 555, 0, 0);
  } else {
    group(1, m > 0 ? o + 1 : 0, m > 0 ? m + o : 0, 304, 1, 3);
    group(2, m + o + 1, n + o, 305, m + 1, 5);
    group(3, o, o, 555, 0, 0);
  }
}

TimeTable begin_time_table(int table, std::int32_t titleKey, int rowCount, int span, int column, bool withOpening,
                           std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const ProjectData& data = slots[slot].data;
  TimeTable t;
  t.table = table;
  t.span = span == perYear ? perYear : perPeriod;
  t.column = column;
  t.n = time_table_width(t.span, slot);
  t.width = t.n + 4;
  t.openingColumn = withOpening && data.image.stbEnabled == 1 ? 1 : 0;
  t.fileType = t.span == perYear ? valuesPerYear : valuesPerPeriod;
  t.cells = time_cell_map(t.span, slot);
  t.nodeCounter = nodeCounter;
  t.rowCounter = rowCounter;
  t.record = make_table_record();
  t.record.titleKey = titleKey;
  // Taken before the counter moves on, so top(i) covers one unbroken block of rowCount numbers;
  // child rows reserved later get numbers behind it.
  t.record.rootNode = *nodeCounter;
  t.record.rowCount = static_cast<std::int16_t>(rowCount);
  *nodeCounter += rowCount;
  t.record.columnCount = static_cast<std::int16_t>(t.n + t.openingColumn + 1);
  t.record.rowWidth = static_cast<std::int16_t>(t.width);
  set_time_column_groups(t.record, t.span, t.n, data.constructionPeriods(), t.openingColumn);
  t.record.currencyColumn = static_cast<std::int16_t>(column);
  t.record.valueFileType = t.fileType;
  return t;
}

void finish_time_table(TimeTable& t) {
  // Everything the counter handed out since the table began, less the rows given to other tables:
  // a root of 200, a counter of 220 and 2 foreign nodes give 18. It must therefore run before the
  // next table reserves numbers.
  t.record.nodeCount = static_cast<std::int16_t>(*t.nodeCounter - t.record.rootNode - t.foreignNodes);
  write_table_record(static_cast<std::uint32_t>(t.table), t.record);
}

RowNode start_row_node(TimeTable& t, std::int32_t key, int depth, int children, std::int16_t subKey) {
  RowNode node{};
  init_row_node(&node, t.nodeCounter, children, subKey, key);
  node.level = static_cast<std::uint8_t>(depth == 0 ? 2 : 3);
  node.depth = static_cast<std::uint8_t>(depth);
  return node;
}

void write_row(TimeTable& t, std::int32_t number, RowNode& node, double* row, std::int32_t nextSibling) {
  // Storing comes before the node is written, because it sets the status and value row that the
  // node has to carry.
  store_node_row(&node, row, t.width, t.rowCounter, t.fileType);
  node.nextSibling = nextSibling;
  write_row_node(static_cast<std::uint32_t>(number), node);
}

void write_heading_row(std::int32_t number, RowNode& node, std::int32_t nextSibling) {
  node.status = 'z';
  node.valueRow = 0;
  node.nextSibling = nextSibling;
  write_row_node(static_cast<std::uint32_t>(number), node);
}

void store_heading_total(TimeTable& t, std::int32_t number, double* row) {
  RowNode node{};
  if (!read_row_node(static_cast<std::uint32_t>(number), &node)) return;
  store_node_row(&node, row, t.width, t.rowCounter, t.fileType);
  write_row_node(static_cast<std::uint32_t>(number), node);
}

void write_row_back(std::int32_t number, RowNode& node, double* row, int width, std::int16_t fileType,
                    std::int32_t* rowCounter) {
  // A row that already has values is overwritten in place and its node stays as it is, so nodes
  // sharing that value row show the new values too. Only a row without values needs a new value
  // row and thus a rewritten node.
  if (node.valueRow != 0) {
    flush_zero_row(row, width);
    write_value_row(fileType, node.valueRow, static_cast<std::int16_t>(width), row);
    return;
  }
  store_node_row(&node, row, width, rowCounter, fileType);
  write_row_node(static_cast<std::uint32_t>(number), node);
}

// The row is sized and zeroed before anything is read, so a caller that ignores the result still
// gets rowWidth zeros on failure. A heading without values counts as success.
int read_node_values(const TableRecord& record, std::int32_t number, RowNode* node, std::vector<double>* row) {
  row->assign(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), 0.0);
  if (number <= 0 || !read_row_node(static_cast<std::uint32_t>(number), node)) return 0;
  if (node->valueRow == 0 || node->status == 'z' || row->empty()) return 1;
  if (!read_value_row(record.valueFileType, record.rowWidth, row->data(), node->valueRow)) {
    std::fill(row->begin(), row->end(), 0.0);
    return 0;
  }
  return 1;
}

// `with` must hold as many cells as the stored table's rowWidth, which may differ from the width
// of the table being built.
int amend_table_row(int table, std::int32_t number, const double* with, char op, std::int32_t* rowCounter) {
  TableRecord record{};
  if (table <= 0 || !read_table_record(static_cast<std::uint32_t>(table), &record)) return 0;
  RowNode node{};
  std::vector<double> row;
  if (!read_node_values(record, number, &node, &row)) return 0;
  row_operate(row.data(), with, row.data(), record.rowWidth, op);
  write_row_back(number, node, row.data(), record.rowWidth, record.valueFileType, rowCounter);
  return 1;
}

std::int32_t add_child_to_table(int table, std::int32_t parent, RowNode node, std::int32_t* nodeCounter) {
  TableRecord record{};
  RowNode parentNode{};
  if (table <= 0 || !read_table_record(static_cast<std::uint32_t>(table), &record)) return 0;
  if (parent <= 0 || !read_row_node(static_cast<std::uint32_t>(parent), &parentNode)) return 0;
  // The number is taken only after table and parent have been read, so a failed call uses none up.
  // It comes from the running counter but belongs to the earlier table; foreignNodes is not
  // touched here, so a builder with a table in progress has to count it there itself.
  const std::int32_t number = (*nodeCounter)++;
  if (parentNode.childCount > 0 && parentNode.firstChild > 0) {
    // The chain of a damaged table may loop: no longer than the node file.
    std::int32_t last = parentNode.firstChild;
    RowNode child{};
    std::uint32_t stepsLeft = count_row_nodes();
    while (stepsLeft-- > 0 && read_row_node(static_cast<std::uint32_t>(last), &child) && child.nextSibling > 0) {
      last = child.nextSibling;
    }
    if (read_row_node(static_cast<std::uint32_t>(last), &child)) {
      child.nextSibling = number;
      write_row_node(static_cast<std::uint32_t>(last), child);
    }
  } else {
    parentNode.firstChild = number;
  }
  ++parentNode.childCount;
  write_row_node(static_cast<std::uint32_t>(parent), parentNode);
  // The new row becomes the end of the chain, whatever sibling the caller's node still named.
  node.nextSibling = 0;
  write_row_node(static_cast<std::uint32_t>(number), node);
  ++record.nodeCount;
  write_table_record(static_cast<std::uint32_t>(table), record);
  return number;
}

// Both key and subKey must match. `node` is overwritten by every child visited, so after a result
// of 0 it may hold some other child and must not be used. The step limit ends the search in a
// looping chain.
std::int32_t find_child_row(std::int32_t parent, std::int32_t key, RowNode* node, std::int16_t subKey) {
  RowNode parentNode{};
  if (parent <= 0 || !read_row_node(static_cast<std::uint32_t>(parent), &parentNode)) return 0;
  std::int32_t n = parentNode.childCount > 0 ? parentNode.firstChild : 0;
  std::uint32_t stepsLeft = count_row_nodes();
  for (; n > 0 && stepsLeft-- > 0; n = node->nextSibling) {
    if (!read_row_node(static_cast<std::uint32_t>(n), node)) return 0;
    if (node->key == key && node->subKey == subKey) return n;
  }
  return 0;
}
