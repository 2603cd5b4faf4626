// What an open results window keeps on its result node: the loaded table
// (its rows, the rows the grid lists, its columns), the results summary
// with its drawing layout, and the positions of the navigation combos.
#pragma once

#include <cstdint>
#include <vector>

#include "model/dates/packed_date.h"
#include "model/store/row_titles.h"
#include "model/store/table_records.h"
#include "model/tree/result_node.h"
#include "results/results_summary.h"

struct VgmWidget;

// One row node of the loaded table with its values.
struct ResultRow {
  std::int32_t number = 0;  // the node's number in the store
  RowNode node{};
  std::vector<double> values;
  RowTitle title;  // what names the row, by where it stands
};

// One grid column of the loaded table.
struct ResultColumn {
  std::uint8_t kind = 0;
  std::int32_t titleNumber = 0;
  std::int16_t titleList = 0;
  PackedDate from;
  PackedDate to;
  std::int16_t lastOfGroup = 0;
  std::int16_t valueIndex = 0;
};

// Where the summary area draws its panels.
struct SumsColumn {
  int x = 0;
  int width = 0;
  int followsReading = 1;
};
struct SumsLayout {
  int lineCount[3] = {};
  SumsColumn columns[3][4];
  int lineHeight = 0;
  int descriptionHeight = 0;
  int fourthLineHeight = 0;
  int headingHeight = 0;
  int documentWidth = 0;
  int documentHeight = 0;
};

struct ResultWindowData : ResultDisplayBlock {
  int slot = 0;
  int group = 0;  // the node's result group
  int comboIndex[4] = {};
  // The loaded table.
  TableRecord table{};
  std::int32_t tableNumber = 0;
  std::vector<ResultRow> rows;
  std::vector<int> visibleRows;  // indices into rows, in display order
  int rowsRead = 0;
  int visibleCount = 0;
  std::vector<ResultColumn> columns;  // 0 .. the table's column count
  bool perPeriod = false;             // the table shown is the per-period variant
  // The results summary of group 20.
  ResultsSummary summary;
  SumsLayout sums;
  // The used size of the chart's value list.
  int valueColumns = 1;
  int valueRows = 1;
};

// The window data of a node, or null.
ResultWindowData* window_data_of(const ResultNode* node);
