/*
 * Recomputes rows of cost tables already in the store and writes them back under the node numbers
 * they have, so the chains and row order stay as they were. Each update takes a snapshot of its
 * table, lets layout_of or plain position pair rows with cost items, and carries running sums down
 * the table into the subtotal and total rows. A stored row takes two steps in fixed order:
 * store_node_row on a copy of the node, then write_row_node. Tables that feed others have to be
 * rewritten first, since the consolidated and allocated updates read their sources as they stand
 * at that moment.
 */
#include "engine/tables/cost_table_updates.h"

#include <algorithm>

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

// Stores a row under an existing node; the base copy stays as it was. The
// values are flushed in a copy kept from one row to the next.
void restore_row(RowNode node, std::int32_t number, const Row& values, std::int32_t* rowCounter,
                 const CostFrame& frame) {
  static Row flushed;
  // Callers go on adding to the same running sum after storing it, so the buffer handed to
  // store_node_row must not be theirs.
  flushed.assign(values.begin(), values.end());
  store_node_row(&node, flushed.data(), frame.count(), rowCounter, frame.type);
  write_row_node(static_cast<std::uint32_t>(number), node);
}

// Makes a node show another row's values (status and value row).
void point_row(const CostSourceRow& target, const RowNode& source) {
  // The target keeps its own key and links, and no cells are copied. The value row number is then
  // read with the target table's file type and width, so both tables must agree in these.
  RowNode node = target.node;
  node.status = source.status;
  node.valueRow = source.valueRow;
  write_row_node(static_cast<std::uint32_t>(target.number), node);
}

const CostSourceRow* row_at(const CostSourceTable& t, int i) {
  // The -1 that layout_of gives for a lacking row ends as null here. The pointer is into t.rows
  // and holds only while t lives.
  return i >= 0 && i < static_cast<int>(t.rows.size()) ? &t.rows[static_cast<std::size_t>(i)] : nullptr;
}

Row values_at(const CostSourceTable& t, int i) {
  const CostSourceRow* r = row_at(t, i);
  // A lacking row counts as zeros of the table's width, so callers can add to the result without a
  // check.
  return r != nullptr ? r->values.row() : Row(static_cast<std::size_t>(std::max<int>(t.record.rowWidth, 0)), 0.0);
}

// The share row (table total in % of the comparison total, shown in the
// comparison table's row 300 or 354 too) and the ratio row after row 353.
void rewrite_share_rows(const CostSourceTable& t, int after, const Row& total, const Row& part, int comparison,
                        std::int32_t* rowCounter, const CostFrame& frame) {
  const int count = frame.count();
  int i = after + 1;
  // The unit cost row is optional and shifts the two rows after it: with the total at index 20,
  // share and ratio are at 22 and 23 when it is there, else at 21 and 22.
  if (const CostSourceRow* r = row_at(t, i); r != nullptr && r->titled(costRowUnitCosts)) ++i;
  const CostSourceRow* shareRow = row_at(t, i);
  const CostSourceRow* ratioRow = row_at(t, i + 1);
  if (shareRow == nullptr) return;
  Row compared(static_cast<std::size_t>(count), 0.0);
  read_table_row(compared.data(), comparison, count, costRowTotal);
  Row share(static_cast<std::size_t>(count), 0.0);
  row_operate(total.data(), compared.data(), share.data(), count, '%');
  // Done by hand instead of through restore_row, which takes the node by value: the status and
  // value row as they are after storing are needed below for the comparison table.
  RowNode node = shareRow->node;
  store_node_row(&node, share.data(), count, rowCounter, frame.type);
  write_row_node(static_cast<std::uint32_t>(shareRow->number), node);
  const int column = t.record.currencyColumn;
  if (node.status == 'd' && (column == columnForeign || t.record.variantA != 0)) {
    CostSourceRow shown;
    // variantA is tested first, so a variant table in the foreign column still goes to the
    // variable share row. The search fills only node and number, which is all point_row uses.
    if (find_cost_source_row(comparison, t.record.variantA != 0 ? costRowVariableShare : costRowForeignShare, &shown)) {
      point_row(shown, node);
    }
  }
  if (ratioRow == nullptr) return;
  Row ratio(static_cast<std::size_t>(count), 0.0);
  row_operate(part.data(), total.data(), ratio.data(), count, '%');
  restore_row(ratioRow->node, ratioRow->number, ratio, rowCounter, frame);
}

}  // namespace

bool rewrite_cost_item_row(InputItem* item, std::int32_t number, std::int32_t* rowCounter, int column,
                           const CostFrame& frame, Row& w, int variantA, int variantB, int reload, int store) {
  // On a false return w is left as the caller passed it, so callers must not add it without
  // testing the result.
  RowNode node{};
  if (number <= 0 || read_row_node(static_cast<std::uint32_t>(number), &node) != 1) return false;
  w = cost_item_row(item, cost_variant_quantity(variantA, variantB), column, frame);
  // Leaves before the sub-items, so without store nothing below this row is touched either.
  if (store == 0) return true;
  // A row read back afterwards may be flushed in w itself; else w keeps the
  // values as computed and a copy is flushed.
  Row stored;
  if (reload == 0) stored = w;
  store_node_row(&node, reload != 0 ? w.data() : stored.data(), frame.count(), rowCounter, frame.type);
  write_row_node(static_cast<std::uint32_t>(number), node);
  if (item != nullptr && node.firstChild > 0) {
    std::int32_t child = node.firstChild;
    Row scratch;
    // Sub-item rows are addressed by counting up from the first child, not by following sibling
    // links, so they must lie at consecutive node numbers in item order. With firstChild 40 and
    // childCount 3, the items go to nodes 40, 41 and 42, and a fourth item gets no row.
    for (InputItem* c = item->firstChild; c != nullptr && child < node.firstChild + node.childCount;
         c = c->nextSibling) {
      // The recursion takes care of deeper levels. Nothing is reloaded, as the parent's values
      // come from its own item and scratch is not read. The number advances even when a child
      // fails, which keeps the later pairs aligned.
      rewrite_cost_item_row(c, child++, rowCounter, column, frame, scratch, variantA, variantB, 0, 1);
    }
  }
  // Reading back gives the caller the values as the store holds them, so sums built from w agree
  // with the rows in the table. A 'z' row or a failed read counts as zeros.
  if (reload != 0 && (node.status == 'z' || read_value_row(frame.type, static_cast<std::int16_t>(frame.count()),
                                                           w.data(), node.valueRow) != 1)) {
    std::fill(w.begin(), w.end(), 0.0);
  }
  return true;
}

// The table is read once before anything is written, so rows not recomputed, such as depreciation,
// enter the sum with the values from that snapshot.
void update_cost_table(int table, int product, std::int32_t* rowCounter, int slot) {
  const CostSourceTable t = read_cost_source(table);
  if (!t.found) return;
  const CostFrame frame = cost_frame_of(t.record, slot);
  const int yearly = frame.type == valuesPerProductionYear ? 1 : 0;
  const int column = t.record.currencyColumn;
  const int variantA = t.record.variantA;
  const int variantB = t.record.variantB;
  // A total-column table without variants has no share and ratio rows to rewrite, so the
  // fixed-cost part is not gathered for it.
  const bool ratio = column != columnTotal || variantA != 0 || variantB != 0;
  const CostTreeParts parts = split_cost_tree(cost_tree(product, slot));
  const SourceLayout l = layout_of(t);
  const auto count = static_cast<std::size_t>(frame.count());
  Row sum(count, 0.0);
  Row part(count, 0.0);
  // The foreign table's depreciation and loan charges for the fixed-cost
  // ratio of the one product.
  const bool foreignCharges = ratio && variantB != 0 && product <= 0;
  const int foreignTable = yearly != 0 ? 30 : 25;

  auto rewrite_item = [&](InputItem* item, std::int32_t number) {
    Row w;
    // A node that cannot be read adds nothing to the sum, and its item is kept out of the ratio
    // part as well.
    if (!rewrite_cost_item_row(item, number, rowCounter, column, frame, w, variantA, variantB, 1, 1))
      return Row(count, 0.0);
    if (ratio) add_cost_cells(part, cost_ratio_part(item, column, variantA, variantB, frame));
    return w;
  };
  for (int k = 0; k < 3; ++k) {
    // Rows and items are paired by position and the shorter list decides: with 5 rows and 4 items
    // the fifth row keeps its values and does not enter the sum.
    const std::size_t items = std::min(l.items[k].size(), parts.blocks[k].size());
    for (std::size_t i = 0; i < items; ++i) {
      add_cost_cells(sum, rewrite_item(parts.blocks[k][i], row_at(t, l.items[k][i])->number));
    }
    // The first two marks show the sum so far, not the block alone: blocks of 100 and 30 give 100
    // and 130. The third mark is the depreciation row, which is an addend and not a subtotal.
    if (k < 2) {
      if (const CostSourceRow* r = row_at(t, l.marks[k])) restore_row(r->node, r->number, sum, rowCounter, frame);
    }
  }
  // Depreciation and loan charges keep their values.
  add_cost_cells(sum, values_at(t, l.marks[2]));
  if (foreignCharges) {
    Row w(count, 0.0);
    read_table_row(w.data(), foreignTable, frame.count(), costRowDepreciation);
    add_cost_cells(part, w);
  }
  if (const CostSourceRow* financial = row_at(t, l.financial)) {
    // The first child holds the loan charges and keeps its values, the second is the recomputed
    // item. The parent shows both together: 12 and 3 give 15.
    Row charged = financial->children.empty() ? Row(count, 0.0) : financial->children[0].values.row();
    if (foreignCharges) {
      const CostSourceTable f = read_cost_source(foreignTable);
      const CostSourceRow* r = row_at(f, f.find(costRowFinancialCharges));
      // The child's cells are a view into f, so they are added while f is still alive.
      if (r != nullptr && !r->children.empty()) add_cost_cells(part, r->children[0].values);
    }
    if (parts.financial != nullptr && financial->children.size() > 1) {
      add_cost_cells(charged, rewrite_item(parts.financial, financial->children[1].number));
    }
    restore_row(financial->node, financial->number, charged, rowCounter, frame);
    add_cost_cells(sum, charged);
  }
  // Stored before the last item is added, which belongs to the total only: with 145 here and a
  // last item of 5, the total becomes 150.
  if (const CostSourceRow* r = row_at(t, l.block3)) restore_row(r->node, r->number, sum, rowCounter, frame);
  if (l.last >= 0 && parts.last != nullptr) add_cost_cells(sum, rewrite_item(parts.last, row_at(t, l.last)->number));
  if (const CostSourceRow* r = row_at(t, l.total)) restore_row(r->node, r->number, sum, rowCounter, frame);
  // Without a total row, index -1 would make the search for the share row start at the top of the
  // table.
  if (ratio && l.total >= 0) {
    rewrite_share_rows(t, l.total, sum, part, cost_comparison_table(product, yearly, slot), rowCounter, frame);
  }
}

void update_consolidated_cost_table(int firstTable, std::int32_t* rowCounter, int consolidatedTable, int slot) {
  // The sums are built from the tables starting at firstTable as stored now, so those must have
  // been updated before this call.
  const ConsolidatedRows c = consolidate_cost_rows(firstTable, slot);
  const CostSourceTable target = read_cost_source(consolidatedTable);
  if (!c.found || !target.found) return;
  const CostFrame frame = cost_frame_of(target.record, slot);
  for (std::size_t i = 0; i < c.rows.size() && i < target.rows.size(); ++i) {
    const ConsolidatedRow& r = c.rows[i];
    const CostSourceRow& to = target.rows[i];
    // Skipped but still counted, so the rows after it keep their partner at the same index.
    if (r.ownRow) continue;
    for (std::size_t k = 0; k < r.children.size() && k < to.children.size(); ++k) {
      restore_row(to.children[k].node, to.children[k].number, r.children[k].values, rowCounter, frame);
    }
    restore_row(to.node, to.number, r.values, rowCounter, frame);
  }
}

namespace {

// The running state of one allocated table's rewrite.
struct AllocatedUpdate {
  // Held by reference, so the frame must outlive this object. The fields are filled by position
  // where it is made, so their order matters.
  const CostFrame& frame;
  std::int32_t* rowCounter;
  int column;
  int variantA;
  int variantB;
  Row shares;  // T: the common shares so far
  // Being empty also serves as the flag that no ratio is wanted.
  Row ratio;   // R; empty without ratio rows

  // An item row with its own part (pointed at the source row) and the
  // common part (rewritten); returns own + common.
  Row item_pair(const CostSourceRow& target, const CostSourceRow* own, InputItem* common) {
    // With own 40 and common 10 the row shows 50, while shares grows by 10 only: the source
    // table's subtotals already contain the 40. A target with fewer than two children is stored
    // with the own part alone, and its common item is not computed.
    Row w = own != nullptr ? own->values.row() : Row(static_cast<std::size_t>(frame.count()), 0.0);
    if (target.children.size() >= 2) {
      if (own != nullptr) point_row(target.children[0], own->node);
      Row a;
      if (common != nullptr && rewrite_cost_item_row(common, target.children[1].number, rowCounter, column, frame, a,
                                                     variantA, variantB, 1, 1)) {
        add_cost_cells(w, a);
        add_cost_cells(shares, a);
        if (!ratio.empty()) add_cost_cells(ratio, cost_ratio_part(common, column, variantA, variantB, frame));
      }
    }
    restore_row(target.node, target.number, w, rowCounter, frame);
    return w;
  }
};

}  // namespace

void update_allocated_cost_table(int table, int sourceTable, int product, std::int32_t* rowCounter, int slot) {
  InputItem* commonTree = compute_product_share_arrays(product, 1, slot);
  update_allocated_cost_table(table, sourceTable, product, commonTree, rowCounter, slot);
}

// Each subtotal is the source table's subtotal plus the common shares gathered up to that row, for
// example 200 + 30 = 230. The steps must therefore run in table order, and the source table must
// be up to date beforehand.
void update_allocated_cost_table(int table, int sourceTable, int product, InputItem* commonTree,
                                 std::int32_t* rowCounter, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;

  const CostSourceTable t = read_cost_source(table);
  const CostSourceTable b = read_cost_source(sourceTable);
  if (!t.found || !b.found) return;
  const CostFrame frame = cost_frame_of(t.record, slot);
  const int yearly = frame.type == valuesPerProductionYear ? 1 : 0;
  const auto count = static_cast<std::size_t>(frame.count());
  AllocatedUpdate u{frame,           rowCounter, t.record.currencyColumn, t.record.variantA, t.record.variantB,
                    Row(count, 0.0), {}};
  if (u.column != columnTotal || u.variantA != 0 || u.variantB != 0) u.ratio.assign(count, 0.0);
  const SourceLayout src = layout_of(b);
  const SourceLayout dst = layout_of(t);
  const CostTreeParts common = split_cost_tree(commonTree);

  for (int k = 0; k < 3; ++k) {
    for (std::size_t i = 0; i < dst.items[k].size(); ++i) {
      // The target's rows lead the loop. Past the end of the source rows or of the common items
      // that part is null, and item_pair leaves it out.
      const CostSourceRow* own = i < src.items[k].size() ? row_at(b, src.items[k][i]) : nullptr;
      InputItem* item = i < common.blocks[k].size() ? common.blocks[k][i] : nullptr;
      u.item_pair(*row_at(t, dst.items[k][i]), own, item);
    }
    if (k < 2) {
      if (const CostSourceRow* r = row_at(t, dst.marks[k])) {
        Row w = values_at(b, src.marks[k]);
        add_cost_cells(w, u.shares);
        restore_row(r->node, r->number, w, rowCounter, frame);
      }
    }
  }
  // Depreciation and loan charges: the product's share, as the first pass
  // computes them (also their foreign part for the fixed-cost ratio).
  const bool charges = u.variantA == 0;
  if (const CostSourceRow* r = row_at(t, dst.marks[2]); r != nullptr && charges) {
    Row w(count, 0.0);
    sum_depreciation_row(w.data(), frame, u.column, product, slot);
    add_cost_cells(u.shares, w);
    restore_row(r->node, r->number, w, rowCounter, frame);
    if (!u.ratio.empty() && u.variantB != 0) {
      // w is reused for the foreign column, so the row and the shares must have taken the first
      // result before this.
      sum_depreciation_row(w.data(), frame, columnForeign, product, slot);
      add_cost_cells(u.ratio, w);
    }
  }
  if (const CostSourceRow* financial = row_at(t, dst.financial)) {
    Row charged(count, 0.0);
    if (!financial->children.empty()) {
      const CostSourceRow& loans = financial->children[0];
      // Starts from the stored values, so the parent row still includes the loan charges when they
      // are not recomputed.
      Row w = loans.values.row();
      if (charges) {
        sum_loan_charges_row(w.data(), frame, u.column, slot);
        add_cost_cells(u.shares, w);
        restore_row(loans.node, loans.number, w, rowCounter, frame);
        if (!u.ratio.empty() && u.variantB != 0) {
          Row f(count, 0.0);
          sum_loan_charges_row(f.data(), frame, columnForeign, slot);
          add_cost_cells(u.ratio, f);
        }
      }
      add_cost_cells(charged, w);
    }
    if (financial->children.size() > 1) {
      const CostSourceRow* bFinancial = row_at(b, src.financial);
      const CostSourceRow* own =
          bFinancial != nullptr && bFinancial->children.size() > 1 ? &bFinancial->children[1] : nullptr;
      // item_pair adds only the common part to the shares; the returned sum of both parts goes
      // into the parent row.
      add_cost_cells(charged, u.item_pair(financial->children[1], own, common.financial));
    }
    restore_row(financial->node, financial->number, charged, rowCounter, frame);
  }
  if (const CostSourceRow* r = row_at(t, dst.block3)) {
    Row w = values_at(b, src.block3);
    add_cost_cells(w, u.shares);
    restore_row(r->node, r->number, w, rowCounter, frame);
  }
  // After row 352: b's own last item (pointed at b's row) and the common last item.
  int i = dst.block3 + 1;
  // i moves on only if the source has a last item. With row 352 at index 30, the common item is at
  // 32 after an own one, else at 31. The test against the total keeps both from writing over that
  // row.
  if (src.last >= 0 && i < dst.total) point_row(*row_at(t, i++), row_at(b, src.last)->node);
  if (common.last != nullptr && i < dst.total) {
    Row a;
    if (rewrite_cost_item_row(common.last, row_at(t, i)->number, rowCounter, u.column, frame, a, u.variantA, u.variantB,
                              1, 1)) {
      // Added after row 352 was stored, so the common last item reaches only the total.
      add_cost_cells(u.shares, a);
      if (!u.ratio.empty())
        add_cost_cells(u.ratio, cost_ratio_part(common.last, u.column, u.variantA, u.variantB, frame));
    }
  }
  Row total = values_at(b, src.total);
  add_cost_cells(total, u.shares);
  if (const CostSourceRow* r = row_at(t, dst.total)) restore_row(r->node, r->number, total, rowCounter, frame);
  if (!u.ratio.empty() && dst.total >= 0) {
    const int n = data.productCount();
    Row own = values_at(b, src.ratio);
    // Read afresh, because total already includes the common shares and the source's ratio refers
    // to its own total.
    const Row ownTotal = values_at(b, src.total);
    // The source's ratio row is a percentage, while u.ratio gathers amounts, so it is turned back
    // first: 25 with a total of 400 stands for 100. rewrite_share_rows then relates the joint
    // amount to the new total.
    row_operate(own.data(), ownTotal.data(), own.data(), frame.count(), 'p');
    add_cost_cells(u.ratio, own);
    // The comparison table's number counts products from 1, with the yearly tables 5 * n further
    // on: for n = 3 and product 2 it is tableMarkB + 1, or tableMarkB + 16 when yearly.
    rewrite_share_rows(t, dst.total, total, u.ratio, s.tableMarkB + (yearly != 0 ? 5 * n : 0) + product - 1, rowCounter,
                       frame);
  }
}
