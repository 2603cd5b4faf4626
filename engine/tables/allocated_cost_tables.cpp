/*
 * Writes a product's cost table with its part of the common costs added to the product's own
 * costs. The rows of a source table are paired with the items of the common cost tree, and each
 * pair becomes a row with an own and a common part below it. The common amounts gather in a
 * running row that is added to each subtotal when that is written, so the order of the steps
 * decides what a subtotal contains. Row numbers for the top level are reserved before any child
 * rows, and the table record is written last.
 */
#include "engine/tables/consolidated_cost_tables.h"

#include <algorithm>
#include <vector>

#include "engine/items/cost_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_item.h"
#include "engine/tables/cost_table_rows.h"
#include "engine/tables/cost_tables.h"
#include "engine/tables/row_lookup.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

using Row = std::vector<double>;

namespace {

// Initialised as an aggregate, base first, so the order of the members must match the initialiser
// in write_allocated_cost_table. The source table is held by reference and must outlive the
// writer.
struct AllocatedWriter : CostRowWriter {
  const CostSourceTable& b;
  std::int32_t* nodes;
  int column;
  int variantA;
  int variantB;
  // Grows with common item rows, depreciation and loan charges; a subtotal picks up what has been
  // added up to that point.
  Row shares;  // S: the allocated common amounts so far
  Row ratio;   // F; empty without ratio rows

  std::size_t count() const { return static_cast<std::size_t>(frame.count()); }
  // The layout marks an absent row with a negative index, which gives null here and a row of zeros
  // in values().
  const CostSourceRow* source(int i) const {
    return i >= 0 && i < static_cast<int>(b.rows.size()) ? &b.rows[static_cast<std::size_t>(i)] : nullptr;
  }
  Row values(int i) const { return source(i) != nullptr ? source(i)->values.row() : Row(count(), 0.0); }

  // The common item's row for the product at `number` (key 11), its
  // sub-items below it; I = its values.
  Row common_row(InputItem* item, std::int32_t number, int depth, int level) {
    Row w(count(), 0.0);
    RowNode node{};
    if (item != nullptr) {
      node =
          write_cost_item_rows(item, number, nodes, rows, depth, column, level, frame, w, variantA, variantB, 1, 1, 0);
      // The ratio row is empty when the table shows no ratios, and that emptiness is the switch
      // tested throughout.
      if (!ratio.empty()) {
        const Row part = cost_ratio_part(item, column, variantA, variantB, frame);
        for (std::size_t i = 0; i < ratio.size() && i < part.size(); ++i) ratio[i] += part[i];
      }
    } else {
      std::int32_t none = 0;
      init_row_node(&node, &none, 0, 3, costRowCommonPart);
      node.level = static_cast<std::uint8_t>(level);
      node.depth = static_cast<std::uint8_t>(depth);
    }
    // Set after the item writer has filled the node, so that the row appears as the common part
    // whatever the item's own key is. As the second of the two parts it has no next sibling.
    node.key = costRowCommonPart;
    node.subKey = 3;
    node.blockEnd = 0;
    node.nextSibling = 0;
    save_row_node_as_base(static_cast<std::uint32_t>(number), &node);
    add_cost_cells(shares, w);
    return w;
  }

  // An item row: own part (key 355) and common part (key 11) as children.
  // Returns W = own + common.
  Row item_pair(const CostSourceRow* own, InputItem* common, std::int32_t number, int depth, int blockEnd,
                std::int32_t nextSibling) {
    // The pair takes its title from the product's own row if there is one, otherwise from the
    // common item.
    RowNode node{};
    if (own != nullptr) {
      node = own->node;
    } else {
      std::int32_t none = 0;
      init_row_node(&node, &none, 0, common != nullptr ? common->listKind : 3,
                    common != nullptr ? common->nameNumber : costRowCommonPart);
    }
    node.level = static_cast<std::uint8_t>(2 + depth);
    node.depth = static_cast<std::uint8_t>(depth);
    // Both part numbers are taken before common_row runs, since that draws numbers for sub-items
    // from the same counter. With the counter at 40, the own part is 40, the common part 41, and
    // sub-items start at 42.
    node.firstChild = *nodes;
    node.childCount = 2;
    *nodes += 2;
    Row w = own != nullptr ? own->values.row() : Row(count(), 0.0);
    RowNode part = own != nullptr ? own->node : RowNode{};
    if (own == nullptr) {
      std::int32_t none = 0;
      init_row_node(&part, &none, 0, 3, costRowOwnPart);
    }
    // The part starts as a copy of the source node, so its links must be cleared: they refer to
    // rows of the source table.
    part.key = costRowOwnPart;
    part.subKey = 3;
    part.level = static_cast<std::uint8_t>(3 + depth);
    part.depth = static_cast<std::uint8_t>(depth + 1);
    part.firstChild = 0;
    part.childCount = 0;
    part.blockEnd = 0;
    part.expandFlag = 0;
    part.nextSibling = node.firstChild + 1;
    save_row_node_as_base(static_cast<std::uint32_t>(node.firstChild), &part);
    add_cost_cells(w, common_row(common, node.firstChild + 1, depth + 1, 3 + depth));
    node.blockEnd = static_cast<std::int16_t>(blockEnd);
    node.nextSibling = nextSibling;
    put_cost_row(node, number, w, rows, frame);
    return w;
  }
};

}  // namespace

void write_allocated_cost_table(int table, int sourceTable, int product, std::int32_t* nodeCounter,
                                std::int32_t* rowCounter, int slot) {
  // Computes the product's share arrays first; the returned tree supplies the common items for the
  // overload below.
  InputItem* commonTree = compute_product_share_arrays(product, 0, slot);
  write_allocated_cost_table(table, sourceTable, product, commonTree, nodeCounter, rowCounter, slot);
}

void write_allocated_cost_table(int table, int sourceTable, int product, InputItem* commonTree,
                                std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;

  const CostSourceTable b = read_cost_source(sourceTable);
  // Returning before either counter is touched means that a missing source table uses up no
  // numbers and writes no record.
  if (!b.found) return;
  TableRecord record = b.record;
  const CostFrame frame = cost_frame_of(record, slot);
  const int yearly = frame.type == valuesPerProductionYear ? 1 : 0;
  const int column = record.currencyColumn;
  const int variantA = record.variantA;
  const int variantB = record.variantB;
  const SourceLayout l = layout_of(b);
  const CostTreeParts common = split_cost_tree(commonTree);

  // Each block pairs the product's item rows with the common items by
  // position; a block takes as many rows as the longer of the two, so a
  // product without cost items of its own still gets its common share.
  int top = 8 + (l.capacity >= 0 ? 1 : 0) + (l.unitCosts >= 0 ? 1 : 0);
  // With 3 own rows and 5 common items a block gets 5 rows, the last two without an own source
  // row.
  int blockRows[3];
  for (int k = 0; k < 3; ++k) {
    blockRows[k] = std::max(static_cast<int>(l.items[k].size()), static_cast<int>(common.blocks[k].size()));
    top += blockRows[k];
  }
  if (l.last >= 0) ++top;
  if (common.last != nullptr) ++top;
  // The fixed 8 are two block subtotals, depreciation, financial charges, the third subtotal, the
  // total and two closing ratio rows. With capacity and unit cost rows and blocks of 3, 2 and 1
  // items, top is 16. The count must equal the numbers taken through wr.next below, because child
  // rows are numbered directly behind this run.
  const std::int32_t first = *nodeCounter;
  *nodeCounter += top;

  AllocatedWriter wr{{frame, rowCounter, first},
                     b,
                     nodeCounter,
                     column,
                     variantA,
                     variantB,
                     Row(static_cast<std::size_t>(frame.count()), 0.0),
                     {}};
  if (column != columnTotal || variantA != 0 || variantB != 0) wr.ratio.assign(wr.count(), 0.0);

  if (l.capacity >= 0) {
    RowNode node = b.rows[static_cast<std::size_t>(l.capacity)].node;
    node.nextSibling = wr.next + 1;
    save_row_node_as_base(static_cast<std::uint32_t>(wr.next++), &node);
  }
  const std::int32_t marks[3] = {costRowBlock1, costRowBlock2, costRowDepreciation};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < blockRows[k]; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const CostSourceRow* own = at < l.items[k].size() ? wr.source(l.items[k][at]) : nullptr;
      InputItem* item = at < common.blocks[k].size() ? common.blocks[k][at] : nullptr;
      const std::int32_t number = wr.next++;
      wr.item_pair(own, item, number, 0, i + 1 == blockRows[k] ? 1 : 0, number + 1);
    }
    // The third block gets no subtotal here, as depreciation and financial charges still have to
    // be added before it.
    if (k < 2) {
      Row w = wr.values(l.marks[k]);
      // The shares are cumulative: with common costs of 30 in the first block and 20 in the
      // second, the first subtotal rises by 30 and the second by 50.
      add_cost_cells(w, wr.shares);
      wr.titled(marks[k], w, 4, 1);
    }
  }

  // Depreciation and loan charges: the product's share.
  if (variantA == 0) {
    Row w(wr.count(), 0.0);
    sum_depreciation_row(w.data(), frame, column, product, slot);
    add_cost_cells(wr.shares, w);
    wr.titled(costRowDepreciation, w, 0, 0);
    // With variantB 0 the closing ratio is the variable share, and depreciation stays out of its
    // basis.
    if (!wr.ratio.empty() && variantB != 0) {
      sum_depreciation_row(w.data(), frame, columnForeign, product, slot);
      add_cost_cells(wr.ratio, w);
    }
  } else {
    // The empty row still takes its number, which keeps the reserved count right.
    wr.empty(costRowDepreciation, 0);
  }

  const CostSourceRow* financialSource = wr.source(l.financial);
  const CostSourceRow* ownFinancial =
      financialSource != nullptr && financialSource->children.size() > 1 ? &financialSource->children[1] : nullptr;
  const int children = ownFinancial != nullptr || common.financial != nullptr ? 2 : 1;
  // The parent row is prepared first to reserve its children's numbers, but written last, because
  // its amounts are the sum of theirs. The loan charges come first; the second child exists only
  // if the product or the common tree has other financial costs.
  RowNode financial = cost_row_node(costRowFinancialCharges, 0, 1, wr.next + 1);
  financial.firstChild = *nodeCounter;
  financial.childCount = static_cast<std::int16_t>(children);
  *nodeCounter += children;
  Row charged(wr.count(), 0.0);
  RowNode loans = cost_row_node(costRowLoanCharges, 0, 0, children > 1 ? financial.firstChild + 1 : 0);
  loans.level = 3;
  loans.depth = 1;
  if (variantA == 0) {
    Row w(wr.count(), 0.0);
    sum_loan_charges_row(w.data(), frame, column, slot);
    add_cost_cells(wr.shares, w);
    add_cost_cells(charged, w);
    put_cost_row(loans, financial.firstChild, w, rowCounter, frame);
    if (!wr.ratio.empty() && variantB != 0) {
      sum_loan_charges_row(w.data(), frame, columnForeign, slot);
      add_cost_cells(wr.ratio, w);
    }
  } else {
    save_row_node_as_base(static_cast<std::uint32_t>(financial.firstChild), &loans);
  }
  if (children > 1) {
    // The pair's full amount goes into the charges, while common_row adds just the common part to
    // the shares; the own part is already in the source subtotals.
    add_cost_cells(charged, wr.item_pair(ownFinancial, common.financial, financial.firstChild + 1, 1, 1, 0));
  }
  put_cost_row(financial, wr.next++, charged, rowCounter, frame);

  Row block3 = wr.values(l.block3);
  add_cost_cells(block3, wr.shares);
  wr.titled(costRowBlock3, block3, 4, 1);
  if (l.last >= 0) {
    RowNode node = b.rows[static_cast<std::size_t>(l.last)].node;
    node.firstChild = 0;
    node.childCount = 0;
    node.blockEnd = 0;
    node.nextSibling = wr.next + 1;
    save_row_node_as_base(static_cast<std::uint32_t>(wr.next++), &node);
  }
  // Handled after the third subtotal, so this common item enters the total but not that subtotal.
  if (common.last != nullptr) {
    Row w(wr.count(), 0.0);
    const std::int32_t number = wr.next++;
    RowNode node = write_cost_item_rows(common.last, number, nodeCounter, rowCounter, 0, column, 3, frame, w, variantA,
                                        variantB, 1, 1, 1);
    node.blockEnd = 1;
    node.nextSibling = number + 1;
    save_row_node_as_base(static_cast<std::uint32_t>(number), &node);
    add_cost_cells(wr.shares, w);
    if (!wr.ratio.empty()) add_cost_cells(wr.ratio, cost_ratio_part(common.last, column, variantA, variantB, frame));
  }
  Row total = wr.values(l.total);
  add_cost_cells(total, wr.shares);
  wr.titled(costRowTotal, total, 4, 1);

  if (l.unitCosts >= 0) {
    // The production row is reused: unit_cost_row leaves the unit costs in it, and they are
    // written from there. If it reports failure, an empty row takes the reserved number.
    Row production = shifted_production_row(product, yearly, frame, slot);
    if (unit_cost_row(total, production, frame.n)) {
      wr.titled(costRowUnitCosts, production, 0, 1);
    } else {
      wr.empty(costRowUnitCosts, 1);
    }
  }

  const int count = frame.count();
  if (wr.ratio.empty()) {
    wr.empty(costRowForeignShare, 0);
    wr.empty(costRowVariableShare, 1, true);
  } else {
    const int n = data.productCount();
    // The comparison tables lie in groups of one per product: with 4 products, product 3 of a
    // yearly table is at tableMarkB + 20 + 2. That table must have been written already, since its
    // total row is read here.
    const int comparison = s.tableMarkB + (yearly != 0 ? 5 * n : 0) + product - 1;
    Row compared(wr.count(), 0.0);
    read_table_row(compared.data(), comparison, count, costRowTotal);
    Row share(wr.count(), 0.0);
    row_operate(total.data(), compared.data(), share.data(), count, '%');
    RowNode node = cost_row_node(costRowTableShare, 0, 0, wr.next + 1);
    put_cost_row(node, wr.next++, share, rowCounter, frame);
    if (node.status == 'd' && (column == columnForeign || variantA != 0)) {
      point_cost_row(comparison, variantA != 0 ? costRowVariableShare : costRowForeignShare, node, true);
    }
    // The product's own part of the ratio basis.
    Row own = wr.values(l.ratio);
    const Row ownTotal = wr.values(l.total);
    // The source row holds percentages, which cannot be added to amounts, so it is first turned
    // back into an amount. A ratio of 25 on an own total of 400 gives 100; a common part of 20
    // makes 120, which is again 25 percent of a new total of 480.
    row_operate(own.data(), ownTotal.data(), own.data(), count, 'p');
    add_cost_cells(wr.ratio, own);
    row_operate(wr.ratio.data(), total.data(), wr.ratio.data(), count, '%');
    wr.titled(variantA == 0 && variantB == 0 ? costRowVariableShare : costRowForeignShare, wr.ratio, 0, 1, true);
  }

  // The record is a copy of the source table's, so currency column and variants carry over. The
  // row count covers the top level, the node count also the child rows numbered since `first`.
  record.rootNode = first;
  record.rowCount = static_cast<std::int16_t>(top);
  record.nodeCount = static_cast<std::int16_t>(*nodeCounter - first);
  write_table_record(static_cast<std::uint32_t>(table), record);
}
