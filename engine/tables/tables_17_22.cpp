/*
 * Builds one table from the children of the pre-production root, followed by four summary rows:
 * the items' sum, the loans' financing costs, their total and a share row. Figures are calculated
 * per planning period, and cell_of gathers them into the table's columns, so the yearly tables use
 * the same loops. The loan table of the same column must already be stored. The total table must
 * be written before the local and foreign ones, because these read its row 306 and the foreign one
 * also completes its row 300.
 */
#include "engine/tables/tables_17_22.h"

#include <algorithm>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/tables/investment_tables.h"
#include "engine/tables/loan_tables.h"
#include "engine/tables/phase_tables.h"
#include "engine/tables/row_lookup.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr std::int32_t titleSecondList = 558;
constexpr std::int32_t rowItemsTotal = 307;
constexpr std::int32_t rowFinancingCosts = 308;
constexpr std::int32_t rowTotal = 306;
constexpr std::int32_t rowForeignShare = 300;
constexpr std::int32_t rowColumnShare = 301;

// Returns -1 when e has no cell in the table, which callers must test before indexing. An e beyond
// the map has no year, but stands for itself per period: with an empty map, e = 3 gives cell 3 per
// period and -1 per year.
int cell_of(const ProjectSlot& s, int yearly, int e, int n) {
  const std::vector<std::int16_t>& map = yearly != 0 ? s.periodYear : s.periodColumn;
  const int cell = e < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(e)] : (yearly != 0 ? -1 : e);
  return cell >= 0 && cell <= n + 1 ? cell : -1;
}

// The cells of a node's value row (zeros for 'z' rows and failed reads).
std::vector<double> node_cells(const RowNode& node, const TableRecord& record) {
  std::vector<double> cells(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), 0.0);
  if (node.status == 'z' || node.valueRow == 0 || cells.empty()) return cells;
  // A failed read is wiped again, so nothing it may have left in the buffer reaches the sums.
  if (read_value_row(record.valueFileType, record.rowWidth, cells.data(), node.valueRow) == 0) {
    std::fill(cells.begin(), cells.end(), 0.0);
  }
  return cells;
}

}  // namespace

void read_loan_charges_row(double* row, int loanTable, int count, int slot) {
  // Cleared first, because each early return below has to leave a row of zeros.
  std::fill(row, row + count, 0.0);
  TableRecord record{};
  if (read_table_record(static_cast<std::uint32_t>(loanTable), &record) == 0) return;
  // The last top-level row is the sum block of both loan roots.
  RowNode last{};
  std::int32_t n = record.rootNode;
  bool found = false;
  // Follows the sibling chain to its end; rowCount bounds the walk, so a chain that loops back
  // cannot hang it. A failed read on the way gives up with the zeros.
  for (int i = 0; i < record.rowCount && n != 0; ++i) {
    if (read_row_node(static_cast<std::uint32_t>(n), &last) == 0) return;
    found = true;
    n = last.nextSibling;
  }
  if (!found) return;
  std::vector<double> capitalised;
  std::vector<double> interest;
  std::vector<double> fees;
  RowNode child{};
  n = last.firstChild;
  for (int i = 0; i < last.childCount && n != 0; ++i) {
    if (read_row_node(static_cast<std::uint32_t>(n), &child) == 0) break;
    // The first row of each key wins. An empty vector means "not found yet": a row without values
    // still comes back as zeros of full width, so it counts as found.
    if (child.subKey == 3) {
      if (child.key == loanRowCapitalised && capitalised.empty()) capitalised = node_cells(child, record);
      if (child.key == loanRowInterest && interest.empty()) interest = node_cells(child, record);
      if (child.key == loanRowFees && fees.empty()) fees = node_cells(child, record);
    }
    if (!capitalised.empty() && !interest.empty() && !fees.empty()) break;
    n = child.nextSibling;
  }
  const int cp = slots[slot].data.constructionPeriods();
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (k < capitalised.size()) row[i] = capitalised[k];
    // With constructionPeriods 2, capitalised 5, interest 3 and fees 1 in every cell, cells 0 to 2
    // become 9 and the later ones stay at 5.
    if (i <= cp) {
      if (k < interest.size()) row[i] += interest[k];
      if (k < fees.size()) row[i] += fees[k];
    }
  }
}

void write_second_list_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                              int slot) {
  ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  const int periods = data.periodCount();
  const int cp = data.constructionPeriods();
  s.arrayDims = {static_cast<std::int16_t>(periods + 2), static_cast<std::int16_t>(investmentQuantityCount), 3};
  const int n = phase_table_width(s, yearly);
  // Cells 0 to n + 1 are the mapped columns; n + 2 holds the sum of the construction phase and n +
  // 3 the sum of the later periods.
  const int width = n + 4;
  const int stb = data.image.stbEnabled == 1 ? 1 : 0;
  const auto fileType = static_cast<std::int16_t>(yearly != 0 ? valuesPerYear : valuesPerPeriod);
  InputItem* root = data.itemRoot(rootPreProduction);

  int children = 0;
  if (root != nullptr) {
    for (const InputItem* c = root->firstChild; c != nullptr; c = c->nextSibling) ++children;
  }
  // Reserves consecutive numbers for all top-level rows before the item rows take numbers for
  // their descendants. With first = 100 and 3 children, the items get 100 to 102, the summary rows
  // 103 to 106, and descendants start at 107.
  const std::int32_t first = *nodeCounter;
  *nodeCounter += children + 4;

  if (root != nullptr) {
    std::int32_t number = first;
    for (InputItem* child = root->firstChild; child != nullptr; child = child->nextSibling) {
      write_item_rows(child, number++, nodeCounter, rowCounter, 0, yearly, column, 2, fileType,
                      child->nextSibling == nullptr ? 1 : 0, slot);
    }
  }

  TableRecord record = make_table_record();
  record.titleKey = titleSecondList;
  record.rootNode = first;
  // Taken after the item rows are written, so it also covers the nodes they took below the top
  // level.
  record.nodeCount = static_cast<std::int16_t>(*nodeCounter - first);
  record.rowCount = static_cast<std::int16_t>(children + 4);
  record.columnCount = static_cast<std::int16_t>(n + 2 + stb);
  record.rowWidth = static_cast<std::int16_t>(width);
  set_phase_column_groups(record, n, cp, stb, yearly, 306);
  record.currencyColumn = static_cast<std::int16_t>(column);
  record.variantA = 0;
  record.variantB = 0;
  record.valueFileType = fileType;
  write_table_record(static_cast<std::uint32_t>(table), record);

  // Row 307: the amounts of all items of the list.
  std::int32_t number = first + children;
  const CalcDims dims = investment_dims(slot);
  std::vector<double> items(static_cast<std::size_t>(width), 0.0);
  for (int e = 0; e <= periods; ++e) {
    const double v = calc_cell(root, dims, e, investAmount, column);
    const int cell = cell_of(s, yearly, e, n);
    // The phase sums take every period, even one without a cell of its own. With cp = 2 and 5
    // periods, cell n + 2 adds periods 0 to 2 and cell n + 3 periods 3 to 5.
    if (cell >= 0) items[static_cast<std::size_t>(cell)] += v;
    items[static_cast<std::size_t>(e <= cp ? n + 2 : n + 3)] += v;
  }
  write_top_row(number, rowItemsTotal, items, 0, 0, number + 1, nodeCounter, rowCounter, fileType);
  ++number;

  // Row 308: the financing costs of the loans, from the per-period loan
  // table of the same column.
  const int loanTable = column == columnTotal ? 11 : (column == columnLocal ? 12 : 13);
  std::vector<double> charges(static_cast<std::size_t>(periods) + 4, 0.0);
  read_loan_charges_row(charges.data(), loanTable, periods + 4, slot);
  std::vector<double> costs(static_cast<std::size_t>(width), 0.0);
  // Runs one cell further than the items: the cell after the last period can land in a column, but
  // past the construction phase it is left out of both sums.
  for (int e = 0; e <= periods + 1; ++e) {
    const int cell = cell_of(s, yearly, e, n);
    const double v = charges[static_cast<std::size_t>(e)];
    if (cell >= 0) costs[static_cast<std::size_t>(cell)] += v;
    if (e <= cp) {
      costs[static_cast<std::size_t>(n + 2)] += v;
    } else if (e <= periods) {
      costs[static_cast<std::size_t>(n + 3)] += v;
    }
  }
  // The total adds the item amounts before the zero test may have cleared
  // tiny cells of either row.
  std::vector<double> total(static_cast<std::size_t>(width), 0.0);
  row_operate(costs.data(), items.data(), total.data(), width, '+');
  write_top_row(number, rowFinancingCosts, costs, 0, 1, number + 1, nodeCounter, rowCounter, fileType);
  ++number;

  // Row 306: the total.
  write_top_row(number, rowTotal, total, 4, 1, number + 1, nodeCounter, rowCounter, fileType);
  ++number;

  // The share row: empty in the total table (the foreign table fills it),
  // else this column's share of the total.
  const int totalTable = yearly != 0 ? 20 : 17;
  if (column == columnTotal) {
    std::vector<double> empty(static_cast<std::size_t>(width), 0.0);
    write_top_row(number, rowForeignShare, empty, 0, 1, 0, nodeCounter, rowCounter, fileType);
    return;
  }
  std::vector<double> whole(static_cast<std::size_t>(width), 0.0);
  // Needs the total table of the same span to be stored already, with its row 306.
  read_table_row(whole.data(), totalTable, width, rowTotal);
  std::vector<double> share(static_cast<std::size_t>(width), 0.0);
  row_operate(total.data(), whole.data(), share.data(), width, '%');
  RowNode stored{};
  write_top_row(number, rowColumnShare, share, 0, 1, 0, nodeCounter, rowCounter, fileType, &stored);
  // The foreign share is not stored twice: row 300 of the total table is pointed at the value row
  // just written. If the share row holds no data, row 300 stays empty.
  if (column == columnForeign && stored.status == 'd') {
    RowNode node{};
    std::uint32_t nodeNumber = 0;
    if (find_table_row(totalTable, &node, &nodeNumber, rowForeignShare) != 0) {
      node.status = 'd';
      node.valueRow = stored.valueRow;
      write_row_node(nodeNumber, node);
    }
  }
}
