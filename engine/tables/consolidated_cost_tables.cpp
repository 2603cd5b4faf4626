/*
 * Adds a cost table and its per-product tables, which follow it in number, into one consolidated
 * table. consolidate_cost_rows builds the rows in memory without touching the counters, and
 * write_consolidated_cost_table then numbers and stores them. Amounts are summed by row position,
 * so the product tables have to line up with the first table up to the total row. Ratios cannot be
 * summed, so they are turned into amounts, added, and divided by the consolidated total once that
 * is known.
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

Row product_of(const CostCells& a, const CostCells& b) {
  Row out(a.size(), 0.0);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) out[i] = a[i] * b[i];
  return out;
}

// Gives null past the end, so a product table with fewer rows adds nothing for the missing ones.
const CostSourceRow* at(const std::vector<CostSourceRow>& rows, std::size_t i) {
  return i < rows.size() ? &rows[i] : nullptr;
}

// The two ratio rows after row 353 of a table, as amounts (ratio x total);
// a product table's unit-cost row 582 is passed over.
void ratio_amounts(const CostSourceTable& t, Row& first, Row& second, bool withFirst) {
  // Without a total row there is nothing to weight the ratios with, and the table contributes
  // nothing.
  const int total = t.find(costRowTotal);
  if (total < 0) return;
  std::size_t i = static_cast<std::size_t>(total) + 1;
  if (i < t.rows.size() && t.rows[i].titled(costRowUnitCosts)) ++i;
  const CostCells& amount = t.rows[static_cast<std::size_t>(total)].values;
  // The first ratio is left out for comparison variants, whose first share is computed from
  // another table instead.
  if (withFirst && i < t.rows.size()) add_cost_cells(first, product_of(t.rows[i].values, amount));
  if (i + 1 < t.rows.size()) add_cost_cells(second, product_of(t.rows[i + 1].values, amount));
}

}  // namespace

ConsolidatedRows consolidate_cost_rows(int firstTable, int slot) {
  ConsolidatedRows out;
  const int products = slots[slot].data.productCount();
  std::vector<CostSourceTable> sources;
  sources.push_back(read_cost_source(firstTable));
  for (int d = 1; d <= products; ++d) sources.push_back(read_cost_source(firstTable + d, true));
  // The first table that could be read supplies the record, and with it the row width and value
  // file type of the result.
  const CostSourceTable* recordSource = nullptr;
  for (const CostSourceTable& s : sources) {
    if (s.found) {
      recordSource = &s;
      break;
    }
  }
  if (recordSource == nullptr) return out;
  out.found = true;
  out.record = recordSource->record;
  const auto count = static_cast<std::size_t>(std::max<int>(out.record.rowWidth, 0));
  const CostSourceTable& a = sources[0];
  const int yearly = out.record.valueFileType == valuesPerProductionYear ? 1 : 0;

  // The row after row 352 (when it is not 353) is the last item: it takes
  // two rows, the products' sum and table a's own.
  const int block3 = a.find(costRowBlock3);
  const bool lastItem = block3 >= 0 && static_cast<std::size_t>(block3) + 1 < a.rows.size() &&
                        !a.rows[static_cast<std::size_t>(block3) + 1].titled(costRowTotal);
  const int total = a.find(costRowTotal);
  // A table share right after the total row marks a table that is compared with the total of
  // another one.
  const bool comparisonVariant = total >= 0 && static_cast<std::size_t>(total) + 1 < a.rows.size() &&
                                 a.rows[static_cast<std::size_t>(total) + 1].titled(costRowTableShare);
  // Share rows: A (foreign or table share) and B (second ratio), as amounts until row 353.
  Row shareA(count, 0.0);
  Row shareB(count, 0.0);
  int sharesMet = 0;

  out.rows.reserve(a.rows.size() + 1);
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const CostSourceRow& row = a.rows[i];
    ConsolidatedRow r;
    r.node = row.node;
    // The child links copied from the source point to that table's nodes; new ones are set when
    // the table is written.
    r.node.firstChild = 0;
    r.node.childCount = 0;
    r.values.assign(count, 0.0);
    const bool share = row.shareRow();
    const bool isLastItem = lastItem && static_cast<int>(i) == block3 + 1;
    // Ordinary rows start from the first table's own amounts. Share rows are filled further down,
    // and the last item starts at zero because the first table's part gets a row of its own.
    if (!share && !isLastItem) r.values.assign(row.values.begin(), row.values.end());
    bool keyTaken = false;
    for (std::size_t d = 1; d < sources.size(); ++d) {
      const CostSourceRow* pr = at(sources[d].rows, i);
      if (pr == nullptr) continue;
      // Share rows are kept out of the sum by position, since their ratios are not additive.
      if (!share) add_cost_cells(r.values, pr->values);
      // The summed last item takes its title from the first product table that has this row.
      if (isLastItem && !keyTaken) {
        r.node.key = pr->node.key;
        r.node.subKey = pr->node.subKey;
        keyTaken = true;
      }
    }
    // The first table's own row follows directly, so the block does not end here; that row keeps
    // the source's block end.
    if (isLastItem) r.node.blockEnd = 0;

    // Only the financial charges keep their child rows; these too are matched with the products'
    // children by position.
    if (row.titled(costRowFinancialCharges)) {
      for (std::size_t c = 0; c < row.children.size(); ++c) {
        ConsolidatedRow child;
        child.node = row.children[c].node;
        child.node.firstChild = 0;
        child.node.childCount = 0;
        child.values = row.children[c].values.row();
        for (std::size_t d = 1; d < sources.size(); ++d) {
          const CostSourceRow* pr = at(sources[d].rows, i);
          if (pr != nullptr && c < pr->children.size()) add_cost_cells(child.values, pr->children[c].values);
        }
        r.children.push_back(std::move(child));
      }
    }

    if (row.titled(costRowTotal)) {
      // The amounts must be complete before the divisions below. With totals of 100 and 300 and
      // ratios of 20 and 40, they are 2000 and 12000, and 14000 over 400 gives 35.
      for (const CostSourceTable& s : sources) ratio_amounts(s, shareA, shareB, !comparisonVariant);
      if (comparisonVariant) {
        Row compared(count, 0.0);
        // The comparison reads the total row of table 28 for yearly values or 23 for period
        // values, so that table has to be written beforehand.
        read_table_row(compared.data(), yearly != 0 ? 28 : 23, static_cast<int>(count), costRowTotal);
        row_operate(r.values.data(), compared.data(), shareA.data(), static_cast<int>(count), '%');
      } else {
        row_operate(shareA.data(), r.values.data(), shareA.data(), static_cast<int>(count), '/');
      }
      row_operate(shareB.data(), r.values.data(), shareB.data(), static_cast<int>(count), '/');
    }
    // The first share row met takes A and later ones B. Both hold their final values only after
    // the total row, which therefore has to come first.
    if (share) r.values = sharesMet++ == 0 ? shareA : shareB;
    out.rows.push_back(std::move(r));
    if (isLastItem) {
      ConsolidatedRow own;
      own.node = row.node;
      own.node.firstChild = 0;
      own.node.childCount = 0;
      // Its values stay empty; the writer saves the node with the value row it already has.
      own.ownRow = true;
      out.rows.push_back(std::move(own));
    }
  }
  return out;
}

// Writes nothing and leaves both counters alone when none of the source tables could be read.
void write_consolidated_cost_table(int firstTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                   int consolidatedTable, int slot) {
  ConsolidatedRows c = consolidate_cost_rows(firstTable, slot);
  if (!c.found) return;
  const CostFrame frame = cost_frame_of(c.record, slot);
  // The top rows take one unbroken block of numbers before any children do. With the counter at
  // 100 and 12 rows they get 100 to 111, and the first child gets 112.
  const std::int32_t first = *nodeCounter;
  *nodeCounter += static_cast<std::int32_t>(c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    ConsolidatedRow& r = c.rows[i];
    const auto number = first + static_cast<std::int32_t>(i);
    r.node.nextSibling = i + 1 < c.rows.size() ? number + 1 : 0;
    // The node already holds its value row from the source, so no new row is stored and both
    // tables share the values.
    if (r.ownRow) {
      // Table a's own last item keeps its value row.
      save_row_node_as_base(static_cast<std::uint32_t>(number), &r.node);
      continue;
    }
    if (!r.children.empty()) {
      // Children are numbered from the moving counter, next to each other, which lets each one
      // link to its number plus one.
      r.node.firstChild = *nodeCounter;
      r.node.childCount = static_cast<std::int16_t>(r.children.size());
      *nodeCounter += r.node.childCount;
      for (std::size_t k = 0; k < r.children.size(); ++k) {
        ConsolidatedRow& child = r.children[k];
        const auto at = r.node.firstChild + static_cast<std::int32_t>(k);
        child.node.nextSibling = k + 1 < r.children.size() ? at + 1 : 0;
        put_cost_row(child.node, at, child.values, rowCounter, frame);
      }
    }
    put_cost_row(r.node, number, r.values, rowCounter, frame);
  }
  c.record.rootNode = first;
  c.record.rowCount = static_cast<std::int16_t>(c.rows.size());
  // Counts top rows and children together, since the counter has moved past both; rowCount covers
  // the top rows alone.
  c.record.nodeCount = static_cast<std::int16_t>(*nodeCounter - first);
  write_table_record(static_cast<std::uint32_t>(consolidatedTable), c.record);
}
