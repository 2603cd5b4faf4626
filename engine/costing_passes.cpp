// The three sub-sequences of the driver that build and rebuild the tables of
// result group 22: the first costing pass (before the working capital is
// known), the second costing pass (rewriting the rows of the same tables),
// and the cost-centre pass (the section-5 tables).
//
// Numbering with several products (P of them): a block is one variant, its
// all-products table first and then one table per product. The first pass
// writes the five per-period blocks from tableMarkA on (block j at
// tableMarkA + j(P + 1)), and with yearly tables five yearly blocks after
// them (j = 5..9). The allocated tables run from tableMarkB in the same block
// order without all-products tables.
#include <cstdint>
#include <vector>

#include "engine/calc_steps.h"
#include "engine/items/allocation_keys.h"
#include "engine/items/cost_centres.h"
#include "engine/items/cost_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_item.h"
#include "engine/tables/consolidated_cost_tables.h"
#include "engine/tables/cost_centre_tables.h"
#include "engine/tables/cost_table_updates.h"
#include "engine/tables/cost_tables.h"
#include "model/data_blocks/tax_data.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/root_types.h"

namespace {

// The five variants of the cost tables, in the order the passes take them.
struct Variant {
  int column;  // currency column
  int variantA;
  int variantB;
  int keyByte;  // key byte in the nodes of the cost tables
};
constexpr Variant variants[5] = {
    {2, 0, 0, 1},  // total
    {0, 0, 0, 3},  // local
    {1, 0, 0, 2},  // foreign
    {2, 1, 0, 4},  // total-A
    {2, 0, 1, 5},  // total-B
};
constexpr int allProducts = 255;

// The variants of the per-period blocks.
constexpr int variantTotalA = 3;
constexpr int variantTotalB = 4;
constexpr int perPeriodBlocks = 5;

// Number of the table of product p (0: the all-products table) in block j.
int block_table(const CalcRun& r, int j, int p) { return r.s.tableMarkA + j * (r.productCount() + 1) + p; }

void write_variant(CalcRun& r, int table, int yearly, const Variant& v, int product) {
  write_cost_table(table, yearly, v.column, product, &r.nodes, r.productionRows(yearly != 0), v.variantA, v.variantB,
                   r.slot);
}

// How a pass reports a table: the first pass marks its node running before
// the table, the second marks it done after it.
enum class Mark { running, done };

template <class Build>
bool marked(CalcRun& r, ResultNode* node, Mark mark, Build&& build) {
  if (mark == Mark::running && !mark_running(r, node)) return false;
  build();
  return mark == Mark::running || mark_done(r, node);
}

// The per-product tables of the five blocks per period (each with the
// progress mark of node 22: 3,p,x) and, when yearly, of the five yearly
// blocks without progress. beforeBlock(j) runs first in each block (j = 0
// to 9). false when the run ended.
template <class BeforeBlock, class Build>
bool each_product_table(CalcRun& r, Mark mark, BeforeBlock&& beforeBlock, Build&& build) {
  const int n = r.productCount();
  for (int j = 0; j < 5; ++j) {
    if (!cost_block_needed(r, j)) continue;
    if (!beforeBlock(j)) return false;
    for (int p = 1; p <= n; ++p) {
      if (!marked(r, find_step_node(r, 22, {3, p, variants[j].keyByte}), mark,
                  [&] { build(block_table(r, j, p), p, 0, variants[j]); })) {
        return false;
      }
    }
  }
  if (!r.yearly()) return true;
  for (int j = 5; j < 10; ++j) {
    if (!cost_block_needed(r, j)) continue;
    if (!beforeBlock(j)) return false;
    for (int p = 1; p <= n; ++p) build(block_table(r, j, p), p, 1, variants[j - 5]);
  }
  return true;
}

// The consolidated tables 23 to 27 (node 22: 1,x) and, when yearly, 28 to 32
// without progress: build(first table of the block, row counter, table).
template <class Build>
bool each_consolidated_table(CalcRun& r, Mark mark, Build&& build) {
  for (int k = 0; k < 5; ++k) {
    if (!cost_block_needed(r, k)) continue;
    if (!marked(r, find_step_node(r, 22, {1, variants[k].keyByte}), mark,
                [&] { build(block_table(r, k, 0), &r.prodPerPeriod, 23 + k); })) {
      return false;
    }
  }
  if (r.yearly()) {
    for (int k = 0; k < 5; ++k) {
      if (cost_block_needed(r, k + 5)) build(block_table(r, k + 5, 0), &r.prodPerYear, 28 + k);
    }
  }
  return true;
}

// The allocated tables from tableMarkB: the table of block j and product p
// is number tableMarkB + jP + p - 1 (node 22: 4,p,x per period, the yearly
// ones without progress). They are built product by product, so that each
// product's share arrays are computed once per pass (sales: the common costs
// follow sales) rather than once per table; a product's per-period total
// table comes first, as its other variants compare with it, and its yearly
// total table before the other yearly ones. build(table, source table,
// product, common tree, row counter). Returns the number after the last
// table, or 0 when the run ended.
template <class Build>
int each_allocated_table(CalcRun& r, Mark mark, int sales, Build&& build) {
  const int n = r.productCount();
  const int blocks = r.yearly() ? 10 : 5;
  for (int p = 1; p <= n; ++p) {
    InputItem* common = compute_product_share_arrays(p, sales, r.slot);
    for (int j = 0; j < blocks; ++j) {
      if (!allocated_block_needed(r, j)) continue;
      const int t = r.s.tableMarkB + j * n + p - 1;
      if (j >= 5) {
        build(t, block_table(r, j, p), p, common, &r.prodPerYear);
      } else if (!marked(r, find_step_node(r, 22, {4, p, variants[j].keyByte}), mark,
                         [&] { build(t, block_table(r, j, p), p, common, &r.prodPerPeriod); })) {
        return 0;
      }
    }
  }
  return r.s.tableMarkB + blocks * n;
}

// First pass with one product: tables 23 to 27 directly, each node marked
// running only; the done marks come with the second pass.
void first_pass_one_product(CalcRun& r) {
  // Tables in the order total, foreign, local, total-A, total-B, each after
  // the node of the list below.
  struct Entry {
    int nodeByte;
    int table;
    int variant;
  };
  constexpr Entry order[5] = {{1, 23, 0}, {3, 25, 2}, {2, 24, 1}, {4, 26, 3}, {5, 27, 4}};
  for (const Entry& e : order) {
    if (!cost_block_needed(r, e.variant)) continue;
    if (!mark_running(r, find_step_node(r, 22, {1, e.nodeByte}))) return;
    write_variant(r, e.table, 0, variants[e.variant], 0);
  }
  if (r.yearly()) {
    for (const Entry& e : order) {
      if (cost_block_needed(r, e.variant + perPeriodBlocks)) write_variant(r, e.table + 5, 1, variants[e.variant], 0);
    }
  }
}

void first_pass_several_products(CalcRun& r) {
  // Each block starts with its all-products table, per period as a full step.
  auto allProductsTable = [&](int j) {
    if (j >= 5) {
      write_variant(r, block_table(r, j, 0), 1, variants[j - 5], allProducts);
      return true;
    }
    return run_full_step(r, find_step_node(r, 22, {2, variants[j].keyByte}),
                         [&] { write_variant(r, block_table(r, j, 0), 0, variants[j], allProducts); });
  };
  const bool going = each_product_table(
      r, Mark::running, allProductsTable,
      [&](int table, int p, int yearly, const Variant& v) { write_variant(r, table, yearly, v, p); });
  if (!going) return;
  int next = block_table(r, r.yearly() ? 10 : 5, 0);
  r.s.tableMarkB = static_cast<std::int16_t>(next);
  r.s.tableMarkC = r.s.tableMarkB;
  r.s.tableMarkD = r.s.tableMarkB;

  if (!each_consolidated_table(r, Mark::running, [&](int first, std::int32_t* rows, int table) {
        write_consolidated_cost_table(first, &r.nodes, rows, table, r.slot);
      })) {
    return;
  }
  if (r.costCentres()) roll_up_cost_centres(r.root(rootCostCentres), 1, r.slot);
  if (!r.allocationKeys()) return;

  compute_allocation_keys(r.slot);
  const int t = each_allocated_table(
      r, Mark::running, 0, [&](int table, int source, int p, InputItem* common, std::int32_t* rows) {
        write_allocated_cost_table(table, source, p, common, &r.nodes, rows, r.slot);
      });
  if (t == 0) return;
  compute_cost_item(r.root(rootProductionCosts), 0, 0, 0, r.slot);
  r.s.tableMarkD = static_cast<std::int16_t>(t);
  r.s.tableMarkC = r.s.tableMarkD;
}

void second_pass_one_product(CalcRun& r) {
  constexpr int nodeBytes[5] = {1, 3, 2, 4, 5};
  for (int k = 0; k < 5; ++k) {
    if (!cost_block_needed(r, k)) continue;
    ResultNode* node = find_step_node(r, 22, {1, nodeBytes[k]});
    update_cost_table(23 + k, 0, &r.prodPerPeriod, r.slot);
    if (!mark_done(r, node)) return;
  }
  if (r.yearly()) {
    for (int k = 0; k < 5; ++k) {
      if (cost_block_needed(r, k + perPeriodBlocks)) update_cost_table(28 + k, 0, &r.prodPerYear, r.slot);
    }
  }
}

void second_pass_several_products(CalcRun& r) {
  // The per-product tables; the all-products tables are not rewritten.
  const bool going = each_product_table(
      r, Mark::done, [](int) { return true; },
      [&](int table, int p, int yearly, const Variant&) {
        update_cost_table(table, p, r.productionRows(yearly != 0), r.slot);
      });
  if (!going) return;
  if (!each_consolidated_table(r, Mark::done, [&](int first, std::int32_t* rows, int table) {
        update_consolidated_cost_table(first, rows, table, r.slot);
      })) {
    return;
  }
  if (r.costCentres()) roll_up_cost_centres(r.root(rootCostCentres), 1, r.slot);
  if (!r.allocationKeys()) return;

  compute_allocation_keys(r.slot);
  const int t = each_allocated_table(
      r, Mark::done, 1, [&](int table, int source, int p, InputItem* common, std::int32_t* rows) {
        update_allocated_cost_table(table, source, p, common, rows, r.slot);
      });
  if (t == 0) return;
  if (r.costCentres()) prepare_cost_centre_arrays(r.root(rootCostCentres), r.slot);
}

// The cost centre named by the block of the root-8 item gets that item's two
// yearly rows as costs of its production years: the first row in the local
// column, the second in the foreign column, each also in the total column,
// as quantity 0 and quantity 2. A year's amount goes to the production
// period that closes the year (its last one in the production phase), as
// the depreciation rows book it.
void add_root8_costs_to_cost_centre(CalcRun& r) {
  InputItem* item = r.root(rootOtherDepreciation);
  if (!item || !item->data) return;
  auto* block = dynamic_cast<YearPairData*>(item->data.get());
  InputItem* centre = item->data->costCentreItem;
  if (!block || !centre || centre->calcArray.empty()) return;
  const auto& years = r.s.periodYear;
  const int periods = r.d.productionPeriods();
  const int construction = r.d.constructionPeriods();
  if (static_cast<int>(years.size()) < construction + periods + 1 || periods <= 0) return;
  const int firstYear = years[static_cast<std::size_t>(construction) + 1];
  std::vector<double>& cells = centre->calcArray;
  auto add = [&](int t, int quantity, int column, double v) {
    const std::size_t at = cost_centre_index(t, quantity, column);
    if (at < cells.size()) cells[at] += v;
  };
  const int currency = block->image.header.currency;
  for (int t = 0; t < periods; ++t) {
    const int year = years[static_cast<std::size_t>(construction + 1 + t)];
    const bool lastOfYear = t + 1 == periods || years[static_cast<std::size_t>(construction + 2 + t)] != year;
    if (!lastOfYear) continue;
    const auto k = static_cast<std::size_t>(year - firstYear);
    const double g = inflated_currency_factor(currency, static_cast<std::int16_t>(year), r.slot);
    if (k < block->firstRow.size()) {
      const double v = g * block->firstRow[k];
      for (int q : {costCentreTotal, costCentreFixed}) {
        add(t, q, columnTotal, v);
        add(t, q, columnLocal, v);
      }
    }
    if (k < block->secondRow.size()) {
      const double v = g * block->secondRow[k];
      for (int q : {costCentreTotal, costCentreFixed}) {
        add(t, q, columnTotal, v);
        add(t, q, columnForeign, v);
      }
    }
  }
}

// A section-5 table is built only for a node that the results tree has made
// (a node of nodeState 5): the tree holds the tables the project shows.
ResultNode* section5_node(const CalcRun& r, int k, int x) {
  ResultNode* node = find_step_node(r, 22, {5, k, x});
  return node && node->nodeState == nodeStateCreated ? node : nullptr;
}

}  // namespace

bool cost_block_needed(const CalcRun& r, int j) {
  if (!r.indicatorsOnly) return true;
  return !(r.yearly() && (j == variantTotalA || j == variantTotalB));
}

bool allocated_block_needed(const CalcRun& r, int j) { return !r.indicatorsOnly || j < variantTotalA; }

void run_first_costing_pass(CalcRun& r) {
  if (r.productCount() > 1) {
    first_pass_several_products(r);
  } else {
    first_pass_one_product(r);
  }
}

void run_second_costing_pass(CalcRun& r) {
  if (r.productCount() > 1) {
    second_pass_several_products(r);
  } else {
    second_pass_one_product(r);
  }
}

void run_cost_centre_pass(CalcRun& r) {
  prepare_cost_centre_arrays(r.root(rootCostCentres), r.slot);
  // The tables of this pass read the cost centres, not the cost items: the
  // items keep the arrays (with sales) that the run goes on with.
  feed_cost_item_stores(r.root(rootProductionCosts), 0, 1, 0, r.slot);
  compute_investment_item(r.root(rootInvestment), 0, r.slot);
  compute_investment_item(r.root(rootPreProduction), 0, r.slot);
  compute_loan_item(r.root(rootLoansA), 0, r.slot);
  compute_loan_item(r.root(rootLoansB), 0, r.slot);
  add_root8_costs_to_cost_centre(r);
  roll_up_cost_centres(r.root(rootCostCentres), 1, r.slot);

  // Group k = 1 the cost centres, k = 2..7 the item trees of root types 22
  // to 27; group k takes the twelve numbers from b = tableMarkD - 1 + 12(k - 1):
  // b + 1 the year table, b + 2.. b + 6 per period, b + 8 .. b + 12 per year.
  constexpr int keyBytes[5] = {2, 4, 3, 5, 6};  // total, local, foreign, total-A, total-B
  const int last = r.s.tableMarkD - 1;
  auto tree_of = [&](int k) { return k == 1 ? nullptr : r.root(rootCostCentreFirst - 2 + k); };
  // Table i (variant order) of group k, per period or per year.
  auto variant_table = [&](int k, int i, int yearly) {
    const int table = last + 12 * (k - 1) + (yearly != 0 ? 8 : 2) + i;
    const Variant& v = variants[i];
    std::int32_t* rows = r.productionRows(yearly != 0);
    if (k == 1) {
      write_cost_centre_table(table, yearly, v.column, &r.nodes, rows, v.variantA, v.variantB, r.slot);
    } else {
      write_item_tree_table(table, yearly, v.column, &r.nodes, rows, v.variantA, v.variantB, tree_of(k), r.slot);
    }
  };
  for (int k = 1; k <= 7; ++k) {
    const int b = last + 12 * (k - 1);
    for (int i = 0; i < 5; ++i) {
      ResultNode* node = section5_node(r, k, keyBytes[i]);
      if (node && !run_full_step(r, node, [&] { variant_table(k, i, 0); })) return;
    }
    // The cost centres' yearly tables come before their year table; the
    // item trees' yearly tables all come after the last tree.
    if (k == 1 && r.yearly()) {
      for (int i = 0; i < 5; ++i) {
        if (section5_node(r, k, keyBytes[i])) variant_table(k, i, 1);
      }
    }
    if (ResultNode* node = section5_node(r, k, 1)) {
      bool going = run_full_step(r, node, [&] {
        if (k == 1) {
          write_cost_centre_year_table(b + 1, &r.nodes, &r.costCentreYears, r.slot);
        } else {
          write_item_tree_year_table(b + 1, &r.nodes, &r.costCentreYears, tree_of(k), r.slot);
        }
      });
      if (!going) return;
    }
  }
  if (r.yearly()) {
    for (int k = 2; k <= 7; ++k) {
      for (int i = 0; i < 5; ++i) {
        if (section5_node(r, k, keyBytes[i])) variant_table(k, i, 1);
      }
    }
  }
  compute_cost_item(r.root(rootProductionCosts), 0, 1, 1, r.slot);
}
