// The production-cost window's cost line is a year's, as the calculation
// charges it: its fields say per year, and the column of each period's cost
// beside the grid shows what the production-cost table charges the item in
// that period, in yearly periods and in quarters, in both forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/cost_windows.h"

namespace {

constexpr int slot = 1;
// The production-cost table per period, all currencies.
constexpr int costTablePerPeriod = 23;
constexpr double shownPlaces = 0.005;  // the column shows two decimals

// A plant of one product with a yearly capacity of 4000, built in 2027 and
// producing in 2028 and 2029, what it sells ramping up, no stock of
// finished goods (so it produces what it sells) and no escalation.
void build_plant(int slot, const samples::HorizonInput& horizon) {
  ProjectData& d = samples::data_of(slot);
  samples::set_titles(d, "Plant", "One product", "");
  samples::set_horizon(d, horizon);
  samples::set_currencies(d, "Local currency", "LC", "Euro", "EUR", 4.0);
  samples::set_products(d, {"Crates"}, false, slot);
  d.products[0].image.capacity = 4000.0;
  d.products[0].image.coverageDaysA = 0.0f;
  d.products[0].image.coverageDaysB = 0.0f;
  samples::make_branches(slot);
  samples::give_sales(samples::item_of(kindSales, {1}, slot), slot, 1, 3600.0, 500.0, 0, 0.0f, 0.0);
}
void build_yearly_plant(int slot) { build_plant(slot, {12, 1, 2027, 1, 0, 2, 0, {}}); }
// The two production years planned in quarters.
void build_quarterly_plant(int slot) { build_plant(slot, {12, 1, 2027, 1, 0, 2, 24, {{13, 3, -1}}}); }

// The cost line typed: the form's button clicked, then each field.
struct Typed {
  const char* field;
  const char* text;
};
struct Case {
  const char* what;
  void (*build)(int);
  int periodsPerYear;
  const char* form;
  std::vector<Typed> line;
  // By hand: what a year costs, its fixed part and per unit produced.
  double fixedPerYear;
  double perUnit;
};

class CostLinePerYear : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    register_window(WindowKind::productionCost, productionCostWindow);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    locale.reset();
    ResultsTest::TearDown();
  }
  void open(InputItem* item) {
    ASSERT_EQ(open_window(WindowKind::productionCost, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }
  VgmWidget* form(const char* name) { return Vgm_ChildByName(Vgm_ChildByName(window, "FormPanel"), name); }
  // The period's cost as the column beside the grid shows it; production
  // period t stands in the last rows of the grid.
  double shown_cost(int t) {
    const ProjectData& d = slots[slot].data;
    const int row = Tkit_ListRowCount(Vgm_ChildByName(window, "GridLBox")) - d.productionPeriods() + 1 + t;
    double v = 0.0;
    const std::string text = user::cell(Vgm_ChildByName(window, "CostLBox"), 1, row);
    EXPECT_TRUE(user::shown_number(text, &v)) << "row " << row << ": " << text;
    return v;
  }
  // The item's row of the per-period cost table: cell t + 1 is production
  // period t.
  static std::vector<double> charged(const InputItem* item) {
    std::vector<std::int32_t> keys;
    std::vector<std::int16_t> subKeys;
    const InputItem* branch = slots[slot].data.products[0].costBranch;
    for (const InputItem* p = item; p != nullptr && p != branch; p = p->parent) {
      keys.insert(keys.begin(), p->nameNumber);
      subKeys.insert(subKeys.begin(), p->listKind);
    }
    open_work_files(slot);
    RowNode node{};
    std::vector<double> row;
    std::int16_t width = 0;
    const int found = fetch_table_row(costTablePerPeriod, keys.data(), subKeys.data(),
                                      static_cast<int>(keys.size()) - 1, &node, &row, &width);
    close_work_files();
    EXPECT_EQ(found, 1) << "the item's row of the cost table";
    return row;
  }

  std::unique_ptr<FixedLocale> locale;
  VgmWidget* window = nullptr;
};

TEST_F(CostLinePerYear, TheFieldsSayPerYear) {
  ASSERT_NO_FATAL_FAILURE(load_built_project(build_yearly_plant, "PLANT.Q30", slot));
  open(samples::item_of(kindProductionCosts, {1, 1}, slot));
  EXPECT_EQ(user::text(form("ShareRBut")), "Per year at capacity");
  EXPECT_EQ(Tkit_EditLabel(form("FixedAmountTEd")), "Fixed per year:");
}

// The same cost line in each form and period length: the column equals
// what the calculation charges each period (in quarters a quarter of the
// fixed amount a year, the variable part of the quarter's production).
TEST_F(CostLinePerYear, TheColumnShowsWhatTheCalculationChargesEachPeriod) {
  const std::vector<Typed> perUnit = {{"QuantityTEd", "2"}, {"PriceTEd", "5"}, {"FixedAmountTEd", "1200000"}};
  const std::vector<Typed> atCapacity = {{"AmountTEd", "1200000"}, {"VariableTEd", "40"}};
  // clang-format off
  const Case cases[] = {
      {"yearly, per unit",       build_yearly_plant,    1, "UnitRBut",  perUnit,    1200000.0, 10.0},
      {"yearly, at capacity",    build_yearly_plant,    1, "ShareRBut", atCapacity, 720000.0,  120.0},
      {"quarterly, per unit",    build_quarterly_plant, 4, "UnitRBut",  perUnit,    1200000.0, 10.0},
      {"quarterly, at capacity", build_quarterly_plant, 4, "ShareRBut", atCapacity, 720000.0,  120.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(load_built_project(c.build, "PLANT.Q30", slot));
    InputItem* item = samples::item_of(kindProductionCosts, {1, 1}, slot);
    ASSERT_EQ(item->data, nullptr) << "a new item";
    open(item);
    user::click(form(c.form));
    for (const Typed& t : c.line) user::enter(form(t.field), t.text);
    user::ok(window);
    window = nullptr;
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);

    const std::vector<double> row = charged(item);
    open(item);
    const int periods = slots[slot].data.productionPeriods();
    ASSERT_EQ(periods, 2 * c.periodsPerYear);
    for (int t = 0; t < periods; ++t) {
      ASSERT_LT(static_cast<std::size_t>(t + 1), row.size());
      EXPECT_NEAR(shown_cost(t), row[static_cast<std::size_t>(t) + 1], shownPlaces) << "production period " << t;
    }
    // By hand, a year at a time: its periods together cost the fixed part
    // of a year and the variable part of what the year produces (60 % of
    // 1,200,000 at capacity is fixed; the 40 % variable is 120 a unit of
    // the capacity of 4000).
    const auto& sold = static_cast<const SalesData&>(*samples::item_of(kindSales, {1}, slot)->data).entries;
    for (int year = 0; year < 2; ++year) {
      double shown = 0.0;
      double produced = 0.0;
      for (int t = year * c.periodsPerYear; t < (year + 1) * c.periodsPerYear; ++t) {
        shown += shown_cost(t);
        produced += sold[static_cast<std::size_t>(t)].quantity;
      }
      EXPECT_NEAR(shown, c.fixedPerYear + c.perUnit * produced, shownPlaces * c.periodsPerYear) << "year " << year;
    }
    user::leave(window);
    window = nullptr;
  }
}

}  // namespace
