// The calculation driver. The whole order of a run is the table mainOrder
// below: each line is one step with its condition, the result nodes marked
// around it and the builder it runs. The table numbers, the counters each
// builder gets and the bookmarks it moves are all decided here, so that the
// table store, the results tree and the results windows agree on where each
// table is.
#include "engine/calc_driver.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "engine/calc_steps.h"
#include "engine/indicators/discounting.h"
#include "engine/indicators/economic_indicator_table.h"
#include "engine/indicators/employment_table.h"
#include "engine/indicators/foreign_exchange_table.h"
#include "engine/indicators/net_value_table.h"
#include "engine/items/allocation_keys.h"
#include "engine/items/calc_array.h"
#include "engine/items/cost_centres.h"
#include "engine/items/cost_item.h"
#include "engine/items/econ_user_item.h"
#include "engine/items/financing_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_item.h"
#include "engine/items/product_rows.h"
#include "engine/items/sales_item.h"
#include "engine/tables/difference_tables.h"
#include "engine/tables/finance_tables.h"
#include "engine/tables/investment_summary.h"
#include "engine/tables/investment_tables.h"
#include "engine/tables/loan_tables.h"
#include "engine/tables/partner_tables.h"
#include "engine/tables/product_tables.h"
#include "engine/tables/table_65.h"
#include "engine/tables/table_69.h"
#include "engine/tables/table_88.h"
#include "engine/tables/table_89.h"
#include "engine/tables/tables_17_22.h"
#include "engine/tables/tables_51_56.h"
#include "engine/tables/tables_57_58.h"
#include "engine/tables/tables_67_68.h"
#include "engine/tables/tables_70_71.h"
#include "engine/tables/tables_86_87.h"
#include "engine/tables/working_capital_tables.h"
#include "engine/tables/working_capital_updates.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"

namespace {

using Run = CalcRun;

// Empty until set_calc_step_trace installs a callback, so run_step tests it before each call. It
// lives outside CalcRun and therefore stays in place from one run to the next.
CalcStepTrace stepTrace;

// ---- the pieces a step line is made of ----------------------------------------

// When a step runs.
using Condition = bool (*)(const Run&);
bool always(const Run&) { return true; }
bool yearly(const Run& r) { return r.yearly(); }
bool costCentres(const Run& r) { return r.costCentres(); }
// Cost centres take precedence: when they are in use, the allocation keys are not prepared here
// even if they exist. With one product there is nothing to divide, so at least two products are
// needed.
bool keysWithoutCentres(const Run& r) { return !r.costCentres() && r.allocationKeys() && r.productCount() > 1; }
bool severalProducts(const Run& r) { return r.productCount() > 1; }
bool severalProductsYearly(const Run& r) { return r.productCount() > 1 && r.yearly(); }
bool severalProductsWithKeys(const Run& r) { return r.productCount() > 1 && r.allocationKeys(); }
bool economic(const Run& r) { return r.economic(); }
// Steps whose tables the indicators of a switching step do not read.
bool notIndicatorsOnly(const Run& r) { return !r.indicatorsOnly; }
bool economicNotIndicatorsOnly(const Run& r) { return r.economic() && !r.indicatorsOnly; }
// Both parts are needed: the project must have its last product derived, and the caller must have
// asked for that mode. In any other mode the run goes on past step 17 with the full list of steps.
bool deriveAndStop(const Run& r) { return r.d.image.lastProductDerived == 1 && calcMode == calcDeriveProduct; }
bool switchingStep(const Run& r) { return r.indicatorsOnly; }
bool jointVenture(const Run& r) { return r.d.image.jvEnabled == 1; }

// A step is done once, or once for each product p = 1 .. productCount.
enum class Repeat { once, perProduct };

// A result node of a step: group and up to three key bytes. A key byte may
// depend on the product p of a per-product step.
constexpr int fp = -1;  // f + p: the product's node under group 23
// Both placeholders are negative so that they cannot be mistaken for a real key byte. resolve_node
// must replace them before the key is built, because find_step_node narrows each value to an
// unsigned byte and -1 would silently become 255.
constexpr int p1 = -2;  // p + 1
// Unused key bytes stay 0, which matches the zero padding that find_step_node gives its key, so
// node(27, 2) and a key of group 27 with bytes 2, 0, 0 are the same lookup.
struct StepNode {
  int group = 0;  // 0: no node
  int bytes[3] = {0, 0, 0};
};
// For tables that come in three currency columns the last key byte is 1 for total, 2 for foreign
// and 3 for local. The tables themselves are numbered total, local, foreign, so the lines of
// mainOrder run through the bytes as 1, 3, 2. Keep the two orders apart when adding a line.
constexpr StepNode node(int group, int a = 0, int b = 0, int c = 0) { return {group, {a, b, c}}; }
constexpr StepNode groupNode(int group) { return {group, {0, 0, 0}}; }

// The builder of a step, for product p (0 in a step done once).
using Builder = void (*)(Run&, int p);

// One line of the order. Several lines may share a number, as the three lines of step 4 do; the
// number goes only to the trace, and the position in mainOrder alone decides when a line runs.
struct DriverStep {
  int number;
  Condition when;
  Repeat repeat;
  // Entries with group 0 are skipped by run_step, so a step without nodes runs with no progress
  // report from the driver and cannot be stopped there.
  std::array<StepNode, 3> nodes;  // marked running before and done after the builder
  Builder build;
  // Called with the same product as the builder and after the nodes are marked done. It is skipped
  // when the builder or a progress mark has ended the run.
  Builder yearlyAfter = nullptr;  // runs right after the step when yearlyTables is set
};

constexpr std::array<StepNode, 3> none{};
constexpr std::array<StepNode, 3> one(StepNode a) { return {a, StepNode{}, StepNode{}}; }
constexpr std::array<StepNode, 3> two(StepNode a, StepNode b) { return {a, b, StepNode{}}; }
constexpr std::array<StepNode, 3> three(StepNode a, StepNode b, StepNode c) { return {a, b, c}; }

// ---- the steps that need more than one call ----------------------------------

void investment_tables_yearly(Run& r, int) {
  write_investment_tables(4, perYear, columnTotal, &r.nodes, &r.perYear, r.slot);
  write_investment_tables(5, perYear, columnLocal, &r.nodes, &r.perYear, r.slot);
  write_investment_tables(6, perYear, columnForeign, &r.nodes, &r.perYear, r.slot);
}

void second_list_tables_yearly(Run& r, int) {
  write_second_list_tables(20, perYear, columnTotal, &r.nodes, &r.perYear, r.slot);
  write_second_list_tables(21, perYear, columnLocal, &r.nodes, &r.perYear, r.slot);
  write_second_list_tables(22, perYear, columnForeign, &r.nodes, &r.perYear, r.slot);
}

// The number is taken by raising the counter first, so a table's number depends purely on the
// order of the calls. Starting from 100 with 3 products, the per-period tables become 101 to 103
// for total, 104 to 106 for local and 107 to 109 for foreign. An extra or skipped call shifts
// every later number.
void product_table(Run& r, int p, TableSpan span, CurrencyColumn column) {
  write_product_tables(++r.tableCounter, &r.nodes, r.productionRows(span == perYear), span, column, p, r.slot);
}

void product_tables_yearly(Run& r, int) {
  // The currency must be the outer loop: it gives one unbroken block of productCount tables per
  // column, and product_total_tables_yearly finds those blocks by arithmetic alone.
  for (CurrencyColumn column : {columnTotal, columnLocal, columnForeign}) {
    for (int p = 1; p <= r.productCount(); ++p) product_table(r, p, perYear, column);
  }
}

// The last number passed is the one just before a column's block of product tables. Three
// per-period blocks come first, hence 3 * n for the yearly total. With 3 products the bases are
// 109, 112 and 115, for the blocks 110 to 112, 113 to 115 and 116 to 118 that
// product_tables_yearly wrote.
void product_total_tables_yearly(Run& r, int) {
  const int n = r.productCount();
  write_product_total_tables(36, &r.nodes, &r.prodPerYear, perYear, columnTotal, 100 + 3 * n, r.slot);
  write_product_total_tables(37, &r.nodes, &r.prodPerYear, perYear, columnLocal, 100 + 4 * n, r.slot);
  write_product_total_tables(38, &r.nodes, &r.prodPerYear, perYear, columnForeign, 100 + 5 * n, r.slot);
}

// tableMarkB gets the same value: with one product no allocated cost table
// exists and the first costing pass never sets it, yet the results windows
// compute table numbers from it.
void set_marks_after_product_tables(Run& r, int) {
  const auto next = static_cast<std::int16_t>(r.tableCounter + 1);
  r.s.tableMarkA = next;
  r.s.tableMarkB = next;
  r.s.tableMarkC = next;
  r.s.tableMarkD = next;
}

// The table numbers, the span and the row counter all follow yearTables and have to change
// together. Per period the tables are 45 to 47, per year 48 to 50, each in the order total, local,
// foreign.
void working_capital_tables(Run& r, bool yearTables) {
  const TableSpan y = yearTables ? perYear : perPeriod;
  std::int32_t* rows = r.timeRows(yearTables);
  // Local and foreign first: the total table compares its shares with them.
  write_working_capital_table(yearTables ? 49 : 46, &r.nodes, rows, y, columnLocal, r.slot);
  write_working_capital_table(yearTables ? 50 : 47, &r.nodes, rows, y, columnForeign, r.slot);
  write_working_capital_table(yearTables ? 48 : 45, &r.nodes, rows, y, columnTotal, r.slot);
}

void allocate_calc_buffers(Run& r, int) {
  // Step 33 only zeroes these buffers at the size they already have, so this step has to come
  // before it. A project of 10 periods gets 12 entries per buffer.
  const auto size = static_cast<std::size_t>(r.d.periodCount()) + 2;
  for (auto& buffer : r.s.calcBuffers) buffer.assign(size, 0.0);
}

void clear_economic_arrays(Run& r, int) {
  // Only the values are reset. The number of arrays and their lengths come from start_run, which
  // sets them up under the same economic condition that guards this step.
  for (auto& array : r.d.economicArrays) array.assign(array.size(), 0.0);
}

// Computes the production costs again now that the working capital tables exist. The buffers are
// cleared first so that nothing left from the second costing pass is carried in, and the cost
// centres are rolled up only after the cost items they gather are done. The investment arrays are
// released at the end; step 42 computes them again for the later tables.
void cost_items_with_working_capital(Run& r, int) {
  for (auto& buffer : r.s.calcBuffers) buffer.assign(buffer.size(), 0.0);
  compute_cost_item(r.root(rootProductionCosts), 0, 0, 1, r.slot);
  if (r.costCentres()) roll_up_cost_centres(r.root(rootCostCentres), 1, r.slot);
  free_item_arrays(r.root(rootInvestment));
}

// Changes tables that step 26 has already written, so both steps share the yearly condition. The
// total table 48 comes last, as it did when the tables were written.
void update_working_capital_yearly(Run& r, int) {
  update_working_capital_table(49, &r.perYear, r.slot);
  update_working_capital_table(50, &r.perYear, r.slot);
  update_working_capital_table(48, &r.perYear, r.slot);
}

void investment_summary_yearly(Run& r, int) {
  write_investment_summary(62, &r.nodes, &r.perYear, perYear, columnTotal, r.slot);
  write_investment_summary(63, &r.nodes, &r.perYear, perYear, columnLocal, r.slot);
  write_investment_summary(64, &r.nodes, &r.perYear, perYear, columnForeign, r.slot);
}

// The loans were already computed in step 6 for the loan tables. They are computed again here,
// together with subsidies and equity, before the finance tables of steps 40 and 41.
void financing_items(Run& r, int) {
  compute_financing_item(r.root(rootSubsidies), r.slot);
  compute_financing_item(r.root(rootEquity), r.slot);
  compute_loan_item(r.root(rootLoansA), 0, r.slot);
  compute_loan_item(r.root(rootLoansB), 0, r.slot);
}

void finance_tables_yearly(Run& r, int) {
  write_finance_tables(42, perYear, columnTotal, &r.nodes, &r.perYear, r.slot);
  write_finance_tables(43, perYear, columnLocal, &r.nodes, &r.perYear, r.slot);
  write_finance_tables(44, perYear, columnForeign, &r.nodes, &r.perYear, r.slot);
}

void replace_distribution_results(Run& r, int) {
  // One zeroed block for the whole run, 95 values for each of periodCount + 2 columns. With 10
  // periods that is 12 * 95 = 1140 values. Assigning replaces results left by an earlier run, so
  // this has to stay ahead of the cash flow tables in steps 45 and 46.
  r.s.distributionResults.assign((static_cast<std::size_t>(r.d.periodCount()) + 2) * 95, 0.0);
}

void cash_flow_tables_yearly(Run& r, int) {
  write_tables_51_56(54, &r.nodes, &r.perYear, perYear, columnTotal, r.slot);
  write_tables_51_56(55, &r.nodes, &r.perYear, perYear, columnLocal, r.slot);
  write_tables_51_56(56, &r.nodes, &r.perYear, perYear, columnForeign, r.slot);
}

void economic_items(Run& r, int) {
  // Step 36 released the arrays of the sales items, so they must be computed again before the
  // economic tables 72 and 73 are written.
  compute_sales_item(r.root(rootSales), r.slot);
  for (int rootType :
       {rootEconOtherDirectCosts, rootEconIndirectBenefits, rootEconIndirectCosts, rootEconOtherDirectBenefits})
    compute_econ_user_item(r.root(rootType), r.slot);
}

void return_tables(Run& r, bool yearTables) {
  const TableSpan y = yearTables ? perYear : perPeriod;
  write_tables_57_58(yearTables ? 58 : 57, &r.nodes, r.timeRows(yearTables), y, r.slot);
  // A switching step needs tables 57 and 58 but not the difference tables prepared from them. It
  // still comes through here for both spans, because step 53 ends it only after step 52.
  if (r.indicatorsOnly) return;
  prepare_difference_tables_98_99(yearTables ? 99 : 98, yearTables ? 58 : 57, &r.nodes, r.timeRows(yearTables), y,
                                  r.slot);
}

// Each partner takes one number per span. With tableMarkC and tableMarkD both at 119 and 3
// partners, the per-period tables are 120 to 122, tableMarkD moves to 123, the yearly tables are
// 123 to 125 and tableMarkD ends at 126, the next free number. tableMarkC is left alone because
// difference_tables finds the partner tables again from it.
void partner_tables(Run& r, int) {
  const int partners = r.d.image.partnerCount;
  write_partner_tables(r.s.tableMarkC + 1, &r.nodes, &r.perPeriod, perPeriod, r.slot);
  r.s.tableMarkD = static_cast<std::int16_t>(r.s.tableMarkD + partners + 1);
  if (r.yearly()) {
    write_partner_tables(r.s.tableMarkD, &r.nodes, &r.perYear, perYear, r.slot);
    r.s.tableMarkD = static_cast<std::int16_t>(r.s.tableMarkD + partners);
  }
}

void product_summary_tables(Run& r, int);
void difference_tables(Run& r, int);

// ---- the order ----------------------------------------------------------------
//
// P = productCount; f = 1 with several products; tables written per planning
// period use the cper counter and per accounting year the cyear counter,
// production-phase tables cprper and cpryear. Currency columns columnTotal total,
// columnLocal local, columnForeign foreign.

const DriverStep mainOrder[] = {
    // #  condition              repeat            result nodes                                  builder
    {1, costCentres, Repeat::once, none,
     [](Run& r, int) { prepare_cost_centre_arrays(r.root(rootCostCentres), r.slot); }},
    {2, keysWithoutCentres, Repeat::once, none, [](Run& r, int) { prepare_allocation_keys(r.slot); }},
    {3, always, Repeat::once, none, [](Run& r, int) { compute_investment_item(r.root(rootInvestment), 0, r.slot); }},
    {4, always, Repeat::once, one(node(21, 1, 1)),
     [](Run& r, int) { write_investment_tables(1, perPeriod, columnTotal, &r.nodes, &r.perPeriod, r.slot); }},
    {4, always, Repeat::once, one(node(21, 1, 3)),
     [](Run& r, int) { write_investment_tables(2, perPeriod, columnLocal, &r.nodes, &r.perPeriod, r.slot); }},
    {4, always, Repeat::once, one(node(21, 1, 2)),
     [](Run& r, int) { write_investment_tables(3, perPeriod, columnForeign, &r.nodes, &r.perPeriod, r.slot); }},
    {5, yearly, Repeat::once, none, investment_tables_yearly},
    {6, always, Repeat::once, none,
     [](Run& r, int) {
       // Must precede steps 7 and 8, which write the loan tables for both loan roots.
       compute_loan_item(r.root(rootLoansA), 0, r.slot);
       compute_loan_item(r.root(rootLoansB), 0, r.slot);
     }},
    {7, always, Repeat::once, two(node(24, 3, 1), node(24, 3, 2)),
     [](Run& r, int) { write_loan_group_tables(&r.nodes, &r.perPeriod, &r.perYear, r.slot); }},
    {8, always, Repeat::once, three(node(24, 2, 1), node(24, 2, 2), node(24, 2, 3)),
     [](Run& r, int) { write_loan_total_tables(&r.nodes, &r.perPeriod, &r.perYear, r.slot); }},
    {9, always, Repeat::once, none, [](Run& r, int) { compute_investment_item(r.root(rootPreProduction), 0, r.slot); }},
    {10, always, Repeat::once, one(node(21, 2, 1)),
     [](Run& r, int) { write_second_list_tables(17, perPeriod, columnTotal, &r.nodes, &r.perPeriod, r.slot); }},
    {10, always, Repeat::once, one(node(21, 2, 3)),
     [](Run& r, int) { write_second_list_tables(18, perPeriod, columnLocal, &r.nodes, &r.perPeriod, r.slot); }},
    {10, always, Repeat::once, one(node(21, 2, 2)),
     [](Run& r, int) { write_second_list_tables(19, perPeriod, columnForeign, &r.nodes, &r.perPeriod, r.slot); }},
    {11, yearly, Repeat::once, none, second_list_tables_yearly},
    {12, always, Repeat::once, none, [](Run& r, int) { compute_sales_item(r.root(rootSales), r.slot); }},
    // Tables 101 on: the table counter runs on from 100.
    {13, always, Repeat::perProduct, one(node(23, fp, 1)),
     [](Run& r, int p) { product_table(r, p, perPeriod, columnTotal); }},
    {14, always, Repeat::perProduct, one(node(23, fp, 3)),
     [](Run& r, int p) { product_table(r, p, perPeriod, columnLocal); }},
    {15, always, Repeat::perProduct, one(node(23, fp, 2)),
     [](Run& r, int p) { product_table(r, p, perPeriod, columnForeign); }},
    {16, yearly, Repeat::once, none, product_tables_yearly},
    {17, deriveAndStop, Repeat::once, none,
     [](Run& r, int) {
       // Only the product tables are needed for this, with 100 as the number before the first of
       // them. Setting ended makes the driver leave the order here, yet end_run still closes the
       // work files and releases the arrays.
       derive_last_product(100, r.slot);
       r.ended = true;
     }},
    {18, always, Repeat::once, none,
     [](Run& r, int) {
       // The rows are stored in every mode that gets this far. A run that was asked for nothing
       // but the production rows then stops before the marks are set and before costs are
       // computed.
       store_product_rows(100, r.slot);
       if (calcMode == calcProductionRows) r.ended = true;
     }},
    {19, always, Repeat::once, none, set_marks_after_product_tables},
    {20, severalProducts, Repeat::once, one(node(23, 1, 1)),
     [](Run& r, int) {
       // The three lines of this step pass the number before each column's block of per-period
       // product tables. With 3 products these are 100, 103 and 106, matching the order in which
       // steps 13 to 15 drew numbers from the counter.
       write_product_total_tables(33, &r.nodes, &r.prodPerPeriod, perPeriod, columnTotal, 100, r.slot);
     }},
    {20, severalProducts, Repeat::once, one(node(23, 1, 3)),
     [](Run& r, int) {
       write_product_total_tables(34, &r.nodes, &r.prodPerPeriod, perPeriod, columnLocal,
                                  100 + r.productCount(), r.slot);
     }},
    {20, severalProducts, Repeat::once, one(node(23, 1, 2)),
     [](Run& r, int) {
       write_product_total_tables(35, &r.nodes, &r.prodPerPeriod, perPeriod, columnForeign,
                                  100 + 2 * r.productCount(), r.slot);
     }},
    {21, severalProductsYearly, Repeat::once, none, product_total_tables_yearly},
    {22, always, Repeat::once, none,
     [](Run& r, int) { compute_cost_item(r.root(rootProductionCosts), 0, 1, 0, r.slot); }},
    {23, always, Repeat::once, none, [](Run& r, int) { run_first_costing_pass(r); }},
    {24, always, Repeat::once, none, [](Run& r, int) { free_item_arrays(r.root(rootInvestment)); }},
    {25, always, Repeat::once, none, [](Run& r, int) { working_capital_tables(r, false); }},
    {26, yearly, Repeat::once, none, [](Run& r, int) { working_capital_tables(r, true); }},
    {27, always, Repeat::once, none, allocate_calc_buffers},
    {28, costCentres, Repeat::once, none,
     [](Run& r, int) { prepare_cost_centre_arrays(r.root(rootCostCentres), r.slot); }},
    {29, keysWithoutCentres, Repeat::once, none, [](Run& r, int) { prepare_allocation_keys(r.slot); }},
    {30, always, Repeat::once, none,
     [](Run& r, int) { compute_cost_item(r.root(rootProductionCosts), 0, 1, 1, r.slot); }},
    {31, always, Repeat::once, none, [](Run& r, int) { run_second_costing_pass(r); }},
    {32, economic, Repeat::once, none, clear_economic_arrays},
    {33, always, Repeat::once, none, cost_items_with_working_capital},
    {34, always, Repeat::once, one(node(21, 3, 3)),
     [](Run& r, int) { update_working_capital_table(46, &r.perPeriod, r.slot); }},
    {34, always, Repeat::once, one(node(21, 3, 2)),
     [](Run& r, int) { update_working_capital_table(47, &r.perPeriod, r.slot); }},
    {34, always, Repeat::once, one(node(21, 3, 1)),
     [](Run& r, int) { update_working_capital_table(45, &r.perPeriod, r.slot); }},
    {35, yearly, Repeat::once, none, update_working_capital_yearly},
    {36, always, Repeat::once, none, [](Run& r, int) { free_item_arrays(r.root(rootSales)); }},
    {37, always, Repeat::once, one(node(21, 4, 1)),
     [](Run& r, int) { write_investment_summary(59, &r.nodes, &r.perPeriod, perPeriod, columnTotal, r.slot); }},
    {37, always, Repeat::once, one(node(21, 4, 3)),
     [](Run& r, int) { write_investment_summary(60, &r.nodes, &r.perPeriod, perPeriod, columnLocal, r.slot); }},
    {37, always, Repeat::once, one(node(21, 4, 2)),
     [](Run& r, int) { write_investment_summary(61, &r.nodes, &r.perPeriod, perPeriod, columnForeign, r.slot); }},
    {38, yearly, Repeat::once, none, investment_summary_yearly},
    {39, always, Repeat::once, none, financing_items},
    {40, always, Repeat::once, one(node(24, 1, 1)),
     [](Run& r, int) { write_finance_tables(39, perPeriod, columnTotal, &r.nodes, &r.perPeriod, r.slot); }},
    {40, always, Repeat::once, one(node(24, 1, 3)),
     [](Run& r, int) { write_finance_tables(40, perPeriod, columnLocal, &r.nodes, &r.perPeriod, r.slot); }},
    {40, always, Repeat::once, one(node(24, 1, 2)),
     [](Run& r, int) { write_finance_tables(41, perPeriod, columnForeign, &r.nodes, &r.perPeriod, r.slot); }},
    {41, yearly, Repeat::once, none, finance_tables_yearly},
    {42, always, Repeat::once, none,
     [](Run& r, int) {
       // The investment arrays were released in steps 24 and 33, so both lists are computed afresh
       // before the tables that follow.
       compute_investment_item(r.root(rootInvestment), 0, r.slot);
       compute_investment_item(r.root(rootPreProduction), 0, r.slot);
     }},
    {43, always, Repeat::once, one(node(25, 3, 1)),
     [](Run& r, int) { write_table_65(65, &r.nodes, r.productionRows(r.yearly()), r.slot); }},
    {44, always, Repeat::once, none, replace_distribution_results},
    {45, always, Repeat::once, one(node(25, 1, 1)),
     [](Run& r, int) { write_tables_51_56(51, &r.nodes, &r.perPeriod, perPeriod, columnTotal, r.slot); }},
    {45, always, Repeat::once, one(node(25, 1, 3)),
     [](Run& r, int) { write_tables_51_56(52, &r.nodes, &r.perPeriod, perPeriod, columnLocal, r.slot); }},
    {45, always, Repeat::once, one(node(25, 1, 2)),
     [](Run& r, int) { write_tables_51_56(53, &r.nodes, &r.perPeriod, perPeriod, columnForeign, r.slot); }},
    {46, yearly, Repeat::once, none, cash_flow_tables_yearly},
    {47, notIndicatorsOnly, Repeat::once, one(node(25, 7, 1)),
     [](Run& r, int) { write_table_69(69, &r.nodes, r.timeRows(r.yearly()), r.slot); }},
    {48, economicNotIndicatorsOnly, Repeat::once, none, economic_items},
    {49, economicNotIndicatorsOnly, Repeat::once, one(node(27, 2)),
     [](Run& r, int) { write_table_72(72, &r.nodes, &r.perYear, r.slot); }},
    {50, economicNotIndicatorsOnly, Repeat::once, one(node(27, 1, 1)),
     [](Run& r, int) { write_table_73(73, &r.nodes, &r.perYear, r.slot); }},
    {51, always, Repeat::once, one(node(25, 2, 1)), [](Run& r, int) { return_tables(r, false); }},
    {52, yearly, Repeat::once, none, [](Run& r, int) { return_tables(r, true); }},
    // A switching step has its indicators now: nothing after them is read
    // before the search's closing run builds the whole store again.
    {53, switchingStep, Repeat::once, none, [](Run& r, int) { r.ended = true; }},
    {54, economic, Repeat::once, one(node(27, 3)),
     [](Run& r, int) { write_table_74(74, &r.nodes, &r.fixedColumns, r.slot); }},
    {55, economic, Repeat::once, one(node(27, 4, 1)),
     [](Run& r, int) {
       // The source table and the row counter must have the same span: table 58 with the yearly
       // rows, table 57 with the per-period rows.
       write_table_90(90, &r.nodes, &r.fixedColumns, r.yearly() ? 58 : 57, r.timeRows(r.yearly()), r.slot);
     }},
    {56, always, Repeat::once, one(node(25, 2, 6)),
     [](Run& r, int) { write_tables_67_68(67, &r.nodes, &r.perPeriod, perPeriod, r.slot); }},
    {57, yearly, Repeat::once, none,
     [](Run& r, int) { write_tables_67_68(68, &r.nodes, &r.perYear, perYear, r.slot); }},
    {58, jointVenture, Repeat::once, none, partner_tables},
    {59, always, Repeat::once, one(node(25, 6, 1, 1)),
     [](Run& r, int) { write_tables_70_71(70, &r.nodes, &r.prodPerPeriod, perPeriod, r.slot); }},
    {60, yearly, Repeat::once, none,
     [](Run& r, int) { write_tables_70_71(71, &r.nodes, &r.prodPerYear, perYear, r.slot); }},
    // Two numbers per product from tableMarkD, which moves past them after
    // the loop.
    {61, severalProductsWithKeys, Repeat::perProduct, one(node(25, 6, p1, 1)),
     [](Run& r, int p) {
       // With tableMarkD at 126, product 1 gets 126 per period and 127 per year, product 2 gets
       // 128 and 129, and product 3 gets 130 and 131. The mark must not move inside the loop,
       // since the offset is worked out from p. The next line then sets it to 132. Without yearly
       // tables the odd places stay empty, but the mark moves just as far.
       write_product_tables_70_71(r.s.tableMarkD + 2 * (p - 1), &r.nodes, &r.prodPerPeriod, perPeriod, p, r.slot);
     },
     [](Run& r, int p) {
       write_product_tables_70_71(r.s.tableMarkD + 2 * (p - 1) + 1, &r.nodes, &r.prodPerYear, perYear, p, r.slot);
     }},
    {61, severalProductsWithKeys, Repeat::once, none,
     [](Run& r, int) { r.s.tableMarkD = static_cast<std::int16_t>(r.s.tableMarkD + 2 * r.productCount()); }},
    {62, always, Repeat::once, none, [](Run& r, int) { free_item_arrays(r.root(rootEquity)); }},
    {63, costCentres, Repeat::once, none, [](Run& r, int) { run_cost_centre_pass(r); }},
    {64, always, Repeat::once, one(node(26, 1, 1)),
     [](Run& r, int) { write_table_86(86, &r.nodes, r.timeRows(r.yearly()), r.slot); }},
    {64, always, Repeat::once, one(node(26, 2, 1)),
     [](Run& r, int) { write_table_87(87, &r.nodes, r.productionRows(r.yearly()), r.slot); }},
    {65, severalProducts, Repeat::once, none, product_summary_tables},
    // The group node of the difference tables is marked at once: its
    // tables are filled later, against a compared project.
    {66, always, Repeat::once, one(groupNode(20)), [](Run&, int) {}},
    {66, always, Repeat::once, none, difference_tables},
};

// ---- steps with progress marks of their own --------------------------------

// Step 65: the per-product tables before tables 88 and 89, with the
// summary block that those two tables read.
void product_summary_tables(Run& r, int) {
  const int n = r.productCount();
  // Numbers are fixed offsets from tableMarkD, which this step does not move. With tableMarkD at
  // 132 and 3 products, base is 216: the first loop uses 217 to 222 and the second 223 to 228. The
  // second range stays where it is even when there are no allocation keys and the first is unused,
  // so difference_tables can count on it.
  const int base = r.s.tableMarkD + 84;
  if (r.allocationKeys()) {
    // Seventeen values for each product and one further row, all zero at the start. The block must
    // outlive the whole loop and be dropped only after table 88 has been written.
    productSummary.assign(static_cast<std::size_t>(n + 1) * 17, 0.0);
    for (int p = 1; p <= n; ++p) {
      write_product_tables_88(base + 2 * p - 1, perPeriod, p, &r.nodes, &r.prodPerPeriod, r.slot);
      // The byte is p + 1 because byte 1 belongs to the node of table 88 itself. The per-period
      // table is already written when this node is marked running, so a stop here leaves out the
      // yearly table and everything after it.
      ResultNode* step = find_step_node(r, 25, {5, p + 1});
      if (!mark_running(r, step)) return;
      if (r.yearly()) write_product_tables_88(base + 2 * p, perYear, p, &r.nodes, &r.prodPerYear, r.slot);
      if (!mark_done(r, step)) return;
    }
    if (!run_full_step(r, find_step_node(r, 25, {5, 1}),
                       [&] { write_table_88(88, &r.nodes, &r.perProduct, r.slot); })) {
      return;
    }
    productSummary = {};
  }
  // The computation starts at the first child of the root, not at the root itself, and the root
  // may be missing from the project.
  InputItem* costRoot = r.root(rootProductionCosts);
  compute_cost_item(costRoot ? costRoot->firstChild : nullptr, 0, 0, 1, r.slot);
  // The block is built anew for table 89 with 20 values per row instead of 17, so the contents for
  // table 88 cannot be shared with it.
  productSummary.assign(static_cast<std::size_t>(n + 1) * 20, 0.0);
  for (int p = 1; p <= n; ++p) {
    write_product_tables_89(base + 2 * n + 2 * p - 1, perPeriod, p, &r.nodes, &r.prodPerPeriod, r.slot);
    ResultNode* step = find_step_node(r, 25, {4, p + 1});
    if (!mark_running(r, step)) return;
    if (r.yearly()) write_product_tables_89(base + 2 * n + 2 * p, perYear, p, &r.nodes, &r.prodPerYear, r.slot);
    if (!mark_done(r, step)) return;
  }
  if (!run_full_step(r, find_step_node(r, 25, {4, 1}), [&] { write_table_89(89, &r.nodes, &r.perProduct, r.slot); })) {
    return;
  }
  productSummary = {};
}

// Step 66 after its mark: the difference tables of result group 20, the
// partner difference tables last.
void difference_tables(Run& r, int) {
  const bool y = r.yearly();
  // The second number is the table of the same span that the difference table belongs to: 51 and
  // 54 for the pair 96 and 97, 67 and 68 for the pair 94 and 95. The yearly ones of these exist
  // only in yearly runs, hence the conditions.
  prepare_difference_tables_96_97(96, 51, &r.nodes, &r.perPeriod, perPeriod, r.slot);
  if (y) prepare_difference_tables_96_97(97, 54, &r.nodes, &r.perYear, perYear, r.slot);
  prepare_difference_tables_94_95(94, 67, &r.nodes, &r.perPeriod, perPeriod, r.slot);
  if (y) prepare_difference_tables_94_95(95, 68, &r.nodes, &r.perYear, perYear, r.slot);
  // Partner tables exist only in joint ventures; without one these
  // numbers may belong to other tables.
  const int partners = jointVenture(r) ? r.d.image.partnerCount : 0;
  // This is the last number reserved by product_summary_tables, four per product, so the partner
  // tables start one after it. With tableMarkD at 132 and 3 products it is 228. For 3 partners and
  // tableMarkC at 119, tables 229 to 231 go with partner tables 120 to 122, and the yearly 232 to
  // 234 with 123 to 125.
  const int first = r.s.tableMarkD + 84 + 4 * r.productCount();
  for (int i = 1; i <= partners; ++i) {
    prepare_difference_tables_numbered(first + i, r.s.tableMarkC + i, &r.nodes, &r.perPeriod, perPeriod, r.slot);
  }
  if (y) {
    for (int i = 1; i <= partners; ++i) {
      prepare_difference_tables_numbered(first + partners + i, r.s.tableMarkC + partners + i, &r.nodes, &r.perYear,
                                         perYear, r.slot);
    }
  }
}

// ---- running the order ---------------------------------------------------------

ResultNode* resolve_node(const Run& r, const StepNode& n, int p) {
  int bytes[3];
  for (int i = 0; i < 3; ++i) {
    bytes[i] = n.bytes[i] == fp ? r.f() + p : n.bytes[i] == p1 ? p + 1 : n.bytes[i];
  }
  return find_step_node(r, n.group, {bytes[0], bytes[1], bytes[2]});
}

// One pass of a step line (for product p): the nodes marked running, the
// builder, the nodes marked done, then the yearly follow-up.
void run_step(Run& r, const DriverStep& step, int p) {
  if (stepTrace) stepTrace(step.number, p);
  ResultNode* nodes[3] = {};
  int count = 0;
  for (const StepNode& n : step.nodes) {
    if (n.group != 0) nodes[count++] = resolve_node(r, n, p);
  }
  for (int i = 0; i < count; ++i) {
    if (!mark_running(r, nodes[i])) return;
  }
  step.build(r, p);
  // A builder can end the run itself, as steps 17 and 53 do, or return early from a refused mark
  // of its own. Its nodes are then not reported as done and the yearly follow-up does not run.
  if (r.ended) return;
  for (int i = 0; i < count; ++i) {
    if (!mark_done(r, nodes[i])) return;
  }
  if (step.yearlyAfter && r.yearly()) step.yearlyAfter(r, p);
}

// Puts the state that outlives a CalcRun back to its starting values before the first step. The
// conditions in mainOrder read indicatorsOnly, so it has to be set here, and the work files must
// exist before any builder writes a table.
void start_run(Run& r, StoreUse use) {
  PackedDate base = r.d.horizon().horizonEnd;
  base.year = static_cast<std::int16_t>(base.year + 1);
  discountBaseDate = base;
  productSummary = {};
  workFileError = 0;
  unitFactorSubstituted = 0;
  r.indicatorsOnly = calcMode == calcSwitchingStep;
  begin_cost_item_reuse();
  begin_loan_reuse();
  begin_investment_reuse();
  if (use == StoreUse::memory) {
    create_work_files_in_memory(r.slot);
  } else {
    create_work_files(r.slot);
  }
  if (r.economic()) {
    // Twenty arrays of periodCount + 2 values, all zero. Step 32 relies on these lengths when it
    // clears them halfway through the run.
    r.d.economicArrays.assign(20, std::vector<double>(static_cast<std::size_t>(r.d.periodCount()) + 2, 0.0));
    EconomicSettings* settings = r.d.economicSettings.get();
    // A factor of exactly 1.0 stands for "not set"; the run works with 2.0.
    if (settings && settings->currencyFactors[0].factor == 1.0) {
      settings->currencyFactors[0].factor = 2.0;
      // Remembers that the user's setting was changed for the length of the run. end_run puts 1.0
      // back only when this is set, so a factor that was really entered as 2.0 is kept.
      unitFactorSubstituted = 1;
    }
  }
}

// Undoes start_run and has to be reached however the run ended, stopped runs included. Without it
// the reuse sections would stay open, the work files would not be closed and a substituted
// currency factor would remain in the project's settings.
void end_run(Run& r) {
  end_cost_item_reuse();
  end_loan_reuse();
  end_investment_reuse();
  close_work_files();
  if (r.d.inputRoot) free_item_arrays(r.d.inputRoot);
  for (auto& buffer : r.s.calcBuffers) buffer = {};
  if (unitFactorSubstituted && r.d.economicSettings) r.d.economicSettings->currencyFactors[0].factor = 1.0;
  r.d.economicArrays = {};
  productSummary = {};
}

}  // namespace

// ---- shared with the costing passes -----------------------------------------

ResultNode* find_step_node(const CalcRun& run, int group, std::initializer_list<int> keyBytes) {
  std::uint8_t key[8] = {};
  int i = 0;
  for (int b : keyBytes) {
    if (i < 8) key[i++] = static_cast<std::uint8_t>(b);
  }
  return find_result_node(2, group, key, run.slot);
}

// A false answer from the progress report means the run is to stop. It is recorded in ended, so
// callers only need to return, and the loops in calculate_slot leave the order by themselves.
bool mark_running(CalcRun& run, ResultNode* node) {
  if (report_calc_progress(node, 1, run.slot)) return true;
  run.ended = true;
  return false;
}

bool mark_done(CalcRun& run, ResultNode* node) {
  if (report_calc_progress(node, 0, run.slot)) return true;
  run.ended = true;
  return false;
}

// Replaces the previous callback; passing an empty one turns tracing off.
void set_calc_step_trace(CalcStepTrace trace) { stepTrace = std::move(trace); }

// Releases the arrays of the item and of everything below it, but not of its own siblings. A null
// item is accepted, so a root that the project lacks can be passed directly. The items themselves
// stay in the tree and can be computed again later in the run.
void free_item_arrays(InputItem* item) {
  if (!item) return;
  release_calc_arrays(*item);
  for (InputItem* child = item->firstChild; child; child = child->nextSibling) free_item_arrays(child);
}

// Each condition is tested when its line is reached, not in advance, so it sees what earlier steps
// have changed. The per-product loop checks ended before every product, and the outer loop before
// every line. Leaving with break rather than return matters, because end_run must follow start_run
// in every case.
void calculate_slot(int slot, StoreUse use) {
  CalcRun run(slot);
  start_run(run, use);
  for (const DriverStep& step : mainOrder) {
    if (run.ended) break;
    if (!step.when(run)) continue;
    if (step.repeat == Repeat::once) {
      run_step(run, step, 0);
    } else {
      for (int p = 1; p <= run.productCount() && !run.ended; ++p) run_step(run, step, p);
    }
  }
  end_run(run);
}
