/*
 * Provides the cell count, the column layout and single top rows for tables that show two sums
 * beside their periods or years. The layout ties table columns to row cells, with the sums in
 * cells n + 2 and n + 3, behind the values.
 */
#include "engine/tables/phase_tables.h"

#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_records.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

int phase_table_width(const ProjectSlot& s, int yearly) {
  if (yearly == 0) return s.data.periodCount();
  // The last map entry is taken as cell n + 1, so an entry of 9 gives n = 8.
  return s.periodYear.empty() ? s.data.yearCount() : s.periodYear.back() - 1;
}

void set_phase_column_groups(TableRecord& record, int n, int c, int s, int yearly, int sumKind) {
  for (ColumnGroup& g : record.columnGroups) g = ColumnGroup{3, 0, 0, 0, 0, 0, 0, 0};
  set_column_group(record.columnGroups[0], 1, 1, 302, n + 2, sumKind);
  set_column_group(record.columnGroups[1], 2, 2, 303, n + 3, sumKind);
  if (yearly == 0) {
    // For n = 10, c = 3 and s = 1, group 2 covers columns 4 to 6 and group 3 columns 7 to 13.
    // Without construction periods group 2 keeps its place with columns 0 to 0.
    if (c > 0) {
      set_column_group(record.columnGroups[2], s + 3, c + 2 + s, 304, 1, 3);
    } else {
      set_column_group(record.columnGroups[2], 0, 0, 304, 1, 3);
    }
    set_column_group(record.columnGroups[3], c + 3 + s, n + 2 + s, 305, c + 1, 5);
    if (s == 1) set_column_group(record.columnGroups[4], 3, 3, 555, 0, sumKind);
  } else {
    set_column_group(record.columnGroups[2], s + 3, n + 2 + s, 298, 1, 4);
    if (s == 1) set_column_group(record.columnGroups[3], 3, 3, 555, 0, sumKind);
  }
}

void write_top_row(std::int32_t number, std::int32_t key, std::vector<double>& row, std::uint8_t style,
                   std::int16_t blockEnd, std::int32_t nextSibling, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                   std::int16_t fileType, RowNode* stored) {
  RowNode node{};
  init_row_node(&node, nodeCounter, 0, 3, key);
  node.style = style;
  // Has to precede write_row_node, so that the node is written, and handed back in `stored`, with
  // its value row.
  store_node_row(&node, row.data(), static_cast<int>(row.size()), rowCounter, fileType);
  node.blockEnd = blockEnd;
  node.nextSibling = nextSibling;
  write_row_node(static_cast<std::uint32_t>(number), node);
  if (stored != nullptr) *stored = node;
}
