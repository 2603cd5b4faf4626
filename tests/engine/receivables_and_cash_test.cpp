// The rows of the opening values' page "Receivables and cash in hand", each
// set alone on the extension of an enterprise, and the opening cells of
// the tables each one moves: the receivables go into the working capital's
// receivables, the cash in hand into its cash row, the cash invested into
// that cash row too while the balance sheet shows it apart, and the
// opening cash balance (once "Other values", which the help said no table
// used) is where the cash flow's balance starts, the opening balance
// sheet's cash. Each lowers the opening loss. And a product's opening
// amounts, in the currency they are typed under.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/store/work_files.h"
#include "model/tree/result_tree.h"
#include "support/extension_project.h"
#include "support/store_fixture.h"
#include "table_reader.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 1;
constexpr double amount = 100000.0;
// A wrong cent on the amounts here.
constexpr double tolerance = 1e-6;

// The opening cell of a row, by its key path from the top of its table, or
// the sum of all its cells.
struct Cell {
  const char* name;
  int table;
  std::vector<std::int32_t> path;
  bool wholeRow = false;
};

// Working-capital tables 45 (total), 46 (local), 47 (foreign); cash-flow
// tables 51 (total), 52 (local), 53 (foreign); the balance sheet 69; the
// equity's return 67.
const Cell receivablesLocal{"local receivables", 46, {367}};
const Cell receivablesForeign{"foreign receivables", 47, {367}};
const Cell receivablesTotal{"total receivables", 45, {367}};
const Cell cashRowLocal{"local cash in hand", 46, {152}};
const Cell cashRowForeign{"foreign cash in hand", 47, {152}};
const Cell cashRowTotal{"total cash in hand", 45, {152}};
const Cell flowLocal{"local surplus or deficit", 52, {407}};
const Cell flowForeign{"foreign surplus or deficit", 53, {407}};
const Cell flowTotal{"surplus or deficit", 51, {407}};
const Cell cashBalance{"cumulative cash balance", 51, {408}};
const Cell sheetReceivables{"balance sheet's receivables", 69, {418, 367}};
const Cell sheetCashInHand{"balance sheet's cash in hand", 69, {418, 152}};
const Cell sheetCashInvested{"balance sheet's invested cash", 69, {418, 420}};
const Cell sheetCash{"balance sheet's cash balance", 69, {418, 421}};
const Cell netWorth{"net worth", 69, {432}};
const Cell equityPaidIn{"equity paid in before the first period", 67, {448}};
const Cell totalInvestment{"total investment", 59, {309}};

const std::vector<const Cell*> watched = {
    &receivablesLocal,  &receivablesForeign, &receivablesTotal, &cashRowLocal, &cashRowForeign,   &cashRowTotal,
    &flowLocal,         &flowForeign,        &flowTotal,        &cashBalance,  &sheetReceivables, &sheetCashInHand,
    &sheetCashInvested, &sheetCash,          &netWorth,         &equityPaidIn, &totalInvestment};

double value_of(const Cell& c) {
  const ReadTable t = read_table(c.table);
  if (!t.found) return std::nan("");
  const ReadRow* row = t.top(c.path[0]);
  for (std::size_t i = 1; row != nullptr && i < c.path.size(); ++i) row = row->child(c.path[i]);
  if (row == nullptr) return c.wholeRow ? 0.0 : std::nan("");  // a zero row may be left out
  return c.wholeRow ? std::accumulate(row->cells.begin(), row->cells.end(), 0.0) : row->cells[0];
}

// The extension with its page of receivables and cash emptied (its
// liabilities kept), then changed, calculated as opening it calculates it:
// the values of the rows asked for.
std::vector<double> calculate_with(const std::function<void(ProjectData&)>& change,
                                   const std::vector<const Cell*>& rows) {
  std::vector<double> cells;
  EXPECT_TRUE(samples::load_template(VARNOK_TEST_SERVER_DIR, slot));
  extension_project::build(slot);
  StbData& stb = *slots[slot].data.stbData;
  for (double StbData::*f :
       {&StbData::salesOpenLocal, &StbData::salesOpenForeign, &StbData::fixedOpenLocal, &StbData::fixedOpenForeign,
        &StbData::fixedOpenExtraLocal, &StbData::otherOpenLocal, &StbData::otherOpenForeign}) {
    stb.*f = 0.0;
  }
  if (change) change(slots[slot].data);
  {
    StoreFolder store;
    set_share_tree_recompute(recompute_share_tree);
    build_result_tree(20, 3, slot);
    calcMode = calcSilent;
    EXPECT_TRUE(run_project_calculation(slot));
    calcMode = 0;
    open_work_files(slot);
    for (const Cell* c : rows) cells.push_back(value_of(*c));
    close_work_files();
  }
  samples::free_slot(slot);
  return cells;
}

struct Move {
  const Cell* cell;
  double by;
};

struct Case {
  const char* row;  // the page's row and column
  double StbData::*field;
  std::vector<Move> moves;  // every other watched cell stays
};

// Hand reckoning: the local currency has no inflation, so an amount keeps
// its value in the opening column. Every row raises the opening assets,
// and the balance sheet's opening correction carries the excess into the
// net worth, which the equity's return counts as paid in at the start.
// The rows but the opening cash balance are working capital at the start,
// which the total investment's opening cell holds.
TEST(ReceivablesAndCash, EachRowMovesTheOpeningCellsOfItsOwnTables) {
  const Case cases[] = {
      {"Receivables, local",
       &StbData::salesOpenLocal,
       {{&receivablesLocal, amount},
        {&receivablesTotal, amount},
        {&sheetReceivables, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount},
        {&totalInvestment, amount}}},
      {"Receivables, foreign",
       &StbData::salesOpenForeign,
       {{&receivablesForeign, amount},
        {&receivablesTotal, amount},
        {&sheetReceivables, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount},
        {&totalInvestment, amount}}},
      {"Cash in hand, local",
       &StbData::fixedOpenLocal,
       {{&cashRowLocal, amount},
        {&cashRowTotal, amount},
        {&sheetCashInHand, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount},
        {&totalInvestment, amount}}},
      {"Cash in hand, foreign",
       &StbData::fixedOpenForeign,
       {{&cashRowForeign, amount},
        {&cashRowTotal, amount},
        {&sheetCashInHand, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount},
        {&totalInvestment, amount}}},
      {"Cash invested, local",
       &StbData::fixedOpenExtraLocal,
       {{&cashRowLocal, amount},
        {&cashRowTotal, amount},
        {&sheetCashInvested, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount},
        {&totalInvestment, amount}}},
      {"Opening cash balance, local",
       &StbData::otherOpenLocal,
       {{&flowLocal, amount},
        {&flowTotal, amount},
        {&cashBalance, amount},
        {&sheetCash, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount}}},
      {"Opening cash balance, foreign",
       &StbData::otherOpenForeign,
       {{&flowForeign, amount},
        {&flowTotal, amount},
        {&cashBalance, amount},
        {&sheetCash, amount},
        {&netWorth, amount},
        {&equityPaidIn, amount}}},
  };
  const std::vector<double> before = calculate_with(nullptr, watched);
  ASSERT_EQ(before.size(), watched.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::vector<double> after =
        calculate_with([&](ProjectData& d) { d.stbData.get()->*c.field = amount; }, watched);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
      double expected = 0.0;
      for (const Move& m : c.moves) {
        if (m.cell == watched[i]) expected = m.by;
      }
      EXPECT_NEAR(after[i] - before[i], expected, tolerance)
          << watched[i]->name << " (table " << watched[i]->table << "): " << before[i] << " -> " << after[i];
    }
  }
}

}  // namespace

namespace {

// The stock of goods in production at the start: an amount typed under
// Local counts in the local working-capital tables and one under Foreign in
// the foreign ones (the local tables read the foreign amount); the total
// is the same either way.
TEST(ReceivablesAndCash, AProductsOpeningAmountsCountInTheirOwnCurrency) {
  const Cell rawLocal{"local work in progress", 46, {363, 150}};
  const Cell rawForeign{"foreign work in progress", 47, {363, 150}};
  const Cell rawTotal{"total work in progress", 45, {363, 150}};
  const std::vector<const Cell*> rows = {&rawLocal, &rawForeign, &rawTotal};
  const std::vector<double> before = calculate_with(nullptr, rows);
  const std::vector<double> after = calculate_with(
      [](ProjectData& d) {
        StbEntry& tuna = *d.products[0].parameters;
        tuna.openAmountLocal = 20000.0;
        tuna.openAmountForeign = 5000.0;
      },
      rows);
  ASSERT_EQ(after.size(), rows.size());
  const double moves[] = {20000.0, 5000.0, 25000.0};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(after[i] - before[i], moves[i], tolerance) << rows[i]->name;
  }
}

}  // namespace

namespace {

// Every row of the page lowers the opening loss that the income statement
// offsets against the first years' profits: the opening cash balance
// itself, the others as the working capital at the start, which the total
// investment's opening cell holds. With the local company's 500,000 paid
// in before the first period the extension starts with an opening loss;
// 100,000 on any row leaves 100,000 less of it to offset.
TEST(ReceivablesAndCash, EachRowLowersTheOpeningLoss) {
  const Cell lossesOffset{"losses offset, all years", 65, {533}, true};
  const std::vector<const Cell*> rows = {&lossesOffset};
  const auto with_opening_equity = [](double StbData::*field) {
    return [field](ProjectData& d) {
      InputItem* local = samples::item_of(kindFinancing, {1, 1}, slot);
      ASSERT_NE(local, nullptr);
      samples::give_financing(local, slot, {{0, 500000.0}, {1, 3000000.0}}, 0, 0.0);
      if (field != nullptr) d.stbData.get()->*field = amount;
    };
  };
  const std::vector<double> before = calculate_with(with_opening_equity(nullptr), rows);
  struct LossCase {
    const char* row;
    double StbData::*field;
    double by;
  };
  const LossCase cases[] = {{"Receivables, local", &StbData::salesOpenLocal, -amount},
                            {"Receivables, foreign", &StbData::salesOpenForeign, -amount},
                            {"Cash in hand, local", &StbData::fixedOpenLocal, -amount},
                            {"Cash in hand, foreign", &StbData::fixedOpenForeign, -amount},
                            {"Cash invested, local", &StbData::fixedOpenExtraLocal, -amount},
                            {"Opening cash balance, local", &StbData::otherOpenLocal, -amount},
                            {"Opening cash balance, foreign", &StbData::otherOpenForeign, -amount}};
  for (const LossCase& c : cases) {
    const std::vector<double> after = calculate_with(with_opening_equity(c.field), rows);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0] - before[0], c.by, tolerance) << c.row << ": " << before[0] << " -> " << after[0];
  }
}

}  // namespace
