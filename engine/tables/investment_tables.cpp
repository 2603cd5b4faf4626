#include "engine/tables/investment_tables.h"

#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/tables/phase_tables.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr std::int32_t titleInvestment = 556;
constexpr std::int32_t rowTotal = 299;
constexpr std::int32_t rowForeignShare = 300;  // share of the foreign column in the total
constexpr std::int32_t rowColumnShare = 301;   // share of this column in the total

// Quantity 0 of an item's investment array in one column as a value row of
// n + 4 cells: cell map[e] for each period e = 0 .. periodCount, then the
// construction-phase sum (periods 0 .. C) and the sum over the rest.
std::vector<double> amount_row(const InputItem* item, int column, int n, int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const int periods = s.data.periodCount();
  const int c = s.data.constructionPeriods();
  const CalcDims dims = investment_dims(slot);
  std::vector<double> row(static_cast<std::size_t>(n) + 4, 0.0);
  if (item == nullptr || item->calcArray.empty()) return row;
  const std::vector<std::int16_t>& map = yearly != 0 ? s.periodYear : s.periodColumn;
  for (int e = 0; e <= periods; ++e) {
    const double value = calc_cell(item, dims, e, investAmount, column);
    const int cell = e < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(e)] : e;
    if (cell >= 0 && cell <= n + 1) row[static_cast<std::size_t>(cell)] += value;
    row[static_cast<std::size_t>(e <= c ? n + 2 : n + 3)] += value;
  }
  return row;
}

int count_children(const InputItem* item) {
  int count = 0;
  for (const InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) ++count;
  return count;
}

}  // namespace

void write_item_rows(InputItem* item, std::int32_t node, std::int32_t* nodeCounter, std::int32_t* rowCounter, int depth,
                     int yearly, int column, int level, int fileType, int closing, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = phase_table_width(s, yearly);
  std::vector<double> row = amount_row(item, column, n, yearly, slot);
  const int children = count_children(item);

  RowNode rowNode{};
  init_row_node(&rowNode, nodeCounter, children, item->listKind, item->nameNumber);
  rowNode.level = static_cast<std::uint8_t>(level);
  rowNode.depth = static_cast<std::uint8_t>(depth);
  store_node_row(&rowNode, row.data(), n + 4, rowCounter, static_cast<std::int16_t>(fileType));
  rowNode.nextSibling = item->nextSibling != nullptr || closing != 0 ? node + 1 : 0;
  rowNode.blockEnd = static_cast<std::int16_t>(closing);
  write_row_node(static_cast<std::uint32_t>(node), rowNode);

  std::int32_t childNode = rowNode.firstChild;
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    write_item_rows(child, childNode++, nodeCounter, rowCounter, depth + 1, yearly, column, 3, fileType, 0, slot);
  }
}

void write_investment_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot) {
  ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  s.arrayDims = {static_cast<std::int16_t>(data.periodCount() + 2), static_cast<std::int16_t>(investmentQuantityCount),
                 3};
  const int n = phase_table_width(s, yearly);
  const int stb = data.image.stbEnabled == 1 ? 1 : 0;
  const auto fileType = static_cast<std::int16_t>(yearly != 0 ? valuesPerYear : valuesPerPeriod);
  InputItem* root = data.itemRoot(rootInvestment);
  const InputItem* secondRoot = data.itemRoot(rootPreProduction);

  // The items take the first top-level numbers, the total and share rows
  // the last two; the branch of the second list has no row here.
  int itemRows = 0;
  if (root != nullptr) {
    for (const InputItem* child = root->firstChild; child != nullptr; child = child->nextSibling) {
      if (child != secondRoot) ++itemRows;
    }
  }
  const std::int32_t first = *nodeCounter;
  *nodeCounter += itemRows + 2;
  std::int32_t next = first;
  if (root != nullptr) {
    for (InputItem* child = root->firstChild; child != nullptr; child = child->nextSibling) {
      if (child == secondRoot) continue;
      const InputItem* after = child->nextSibling;
      const int closing = after == nullptr || (after == secondRoot && after->nextSibling == nullptr) ? 1 : 0;
      write_item_rows(child, next++, nodeCounter, rowCounter, 0, yearly, column, 2, fileType, closing, slot);
    }
  }

  TableRecord record = make_table_record();
  record.titleKey = titleInvestment;
  record.rootNode = first;
  record.nodeCount = static_cast<std::int16_t>(*nodeCounter - first);
  record.rowCount = static_cast<std::int16_t>(itemRows + 2);
  record.columnCount = static_cast<std::int16_t>(n + 2 + stb);
  record.rowWidth = static_cast<std::int16_t>(n + 4);
  record.currencyColumn = static_cast<std::int16_t>(column);
  record.valueFileType = fileType;
  set_phase_column_groups(record, n, data.constructionPeriods(), stb, yearly, 0);
  write_table_record(static_cast<std::uint32_t>(table), record);

  // The total row: the root's array, the sum of the items.
  std::vector<double> total = amount_row(root, column, n, yearly, slot);
  write_top_row(next, rowTotal, total, 4, 1, next + 1, nodeCounter, rowCounter, fileType);
  ++next;

  // The share row: of the foreign column in the total (total tables), or of
  // this column in the total (local and foreign tables), in %.
  const int other = column == columnTotal ? columnForeign : columnTotal;
  std::vector<double> share = amount_row(root, other, n, yearly, slot);
  for (std::size_t i = 0; i < share.size(); ++i) {
    if (column == columnTotal) {
      share[i] = total[i] != 0.0 ? share[i] / (total[i] / 100.0) : 0.0;
    } else {
      share[i] = share[i] != 0.0 ? total[i] * 100.0 / share[i] : 0.0;
    }
  }
  write_top_row(next, column == columnTotal ? rowForeignShare : rowColumnShare, share, 0, 1, 0, nodeCounter, rowCounter,
                fileType);
}
