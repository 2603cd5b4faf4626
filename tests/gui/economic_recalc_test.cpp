// What the economic windows store reaches the calculation: the fish
// cannery example calculated again after an employment figure, the
// conversion factor of the settings or a valuation was stored through its
// window; a user item's rename alone that keeps the results; and the
// sensitivity window's page of the user items opening their view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economic_fixture.h"
#include "engine/table_reader.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "results/sensitivity.h"
#include "results/win_sens.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int kindSettings = 31;
constexpr int kindEmployment = 34;
constexpr int kindInput = 36;
constexpr int kindUserItem = 32;
constexpr int employmentTable = 74;
constexpr int economicIndicatorTable = 90;
constexpr int enteredGroupsRow = 539;
constexpr int firstGroupRow = 540;

// Every cell of a table's rows, depth first, with the row keys.
void flatten(const std::vector<ReadRow>& rows, std::vector<double>* out) {
  for (const ReadRow& r : rows) {
    out->push_back(r.node.key);
    out->insert(out->end(), r.cells.begin(), r.cells.end());
    flatten(r.children, out);
  }
}

class EconomicRecalc : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicSettings, economicSettingsWindow);
    register_window(WindowKind::employment, employmentWindow);
    register_window(WindowKind::economicInput, inputValuationWindow);
    register_window(WindowKind::economicUserItem, economicUserItemWindow);
    samples::free_slot(slot);
    load_project("examples/fish_cannery.Q30", slot);
  }
  void recalculate() {
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
  }
  static ReadTable table(int number) {
    open_work_files(slot);
    ReadTable t = read_table(number);
    close_work_files();
    return t;
  }
  static std::vector<double> cells_of(int number) {
    const ReadTable t = table(number);
    EXPECT_TRUE(t.found) << number;
    std::vector<double> out;
    flatten(t.rows, &out);
    return out;
  }
  static double first_group_figure(const ReadTable& t) {
    const ReadRow* entered = t.top(enteredGroupsRow);
    const ReadRow* first = entered ? entered->child(firstGroupRow) : nullptr;
    EXPECT_NE(first, nullptr);
    return first && !first->cells.empty() ? first->cells[0] : -1.0;
  }
  // The economic counterpart of an investment item: the one the project
  // has, or one made below 17/3/1 as marking the item makes it.
  InputItem* counterpart_of(InputItem* investment) {
    InputItem* found = nullptr;
    samples::for_each_item(economic({3}), [&](InputItem* p) {
      if (!found && p->linkedItem == investment) found = p;
    });
    if (found) return found;
    found = samples::add_user_item(kindEconomic, {3, 1, 21}, "Canning lines", slot);
    if (!found) return nullptr;
    found->linkedItem = investment;
    investment->linkedItem = found;
    return found;
  }
};

TEST_F(EconomicRecalc, AnEmploymentFigureReachesTheEmploymentTable) {
  recalculate();
  EXPECT_EQ(first_group_figure(table(employmentTable)), 120.0);
  open(kindEmployment, economic({5, 5}));
  user::type_into_cell(w("EmpLBox"), 1, 2, "150");
  ok();
  const double stored = slots[slot].data.economicSettings->employmentAmounts[0];  // the record is packed
  EXPECT_EQ(stored, 150.0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  recalculate();
  EXPECT_EQ(first_group_figure(table(employmentTable)), 150.0);
}

// The factor typed into the settings window gives the same table as the
// factor put into the record.
TEST_F(EconomicRecalc, TheSettingsFactorReachesTheEconomicIndicators) {
  EconomicSettings& settings = *slots[slot].data.economicSettings;
  const double original = settings.currencyFactors[0].factor;
  recalculate();
  const std::vector<double> before = cells_of(economicIndicatorTable);
  settings.currencyFactors[0].factor = 1.25;
  recalculate();
  const std::vector<double> expected = cells_of(economicIndicatorTable);
  EXPECT_NE(expected, before);
  settings.currencyFactors[0].factor = original;
  open(kindSettings, economic({1}));
  type(in("FactorPanel", "FactorTEd"), "1.25");
  ok();
  const double stored = slots[slot].data.economicSettings->currencyFactors[0].factor;
  EXPECT_EQ(stored, 1.25);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  recalculate();
  EXPECT_EQ(cells_of(economicIndicatorTable), expected);
}

// The factor of an investment item typed into its valuation moves the
// economic indicators as the same factor in its record does. The canning
// lines are bought as one line at its price, a financial unit value for
// the factor to convert (amounts alone: amount_only_valuation_test).
TEST_F(EconomicRecalc, AValuationFactorReachesTheEconomicIndicators) {
  InputItem* investment = samples::input(kindInvestment, {3}, slot);
  ASSERT_NE(investment, nullptr);
  ASSERT_NE(investment->economicData, nullptr);
  InputItem* input = counterpart_of(investment);
  ASSERT_NE(input, nullptr);
  // As storing the investment item keeps it: the financial value with it.
  update_econ_item_record(investment, slot);
  ASSERT_NE(investment->economicData->financialValue, 0.0);
  recalculate();
  const std::vector<double> before = cells_of(economicIndicatorTable);
  open(kindInput, input);
  user::click(in("ModePanel", "FinancialRBut"));
  user::click(in("Mode4Panel", "FinancialRBut"));
  type(in("ValuesPanel", "FactorTEd"), "0.5");
  ok();
  ASSERT_NE(investment->economicData, nullptr);
  EXPECT_DOUBLE_EQ(investment->economicData->conversionFactor, 0.5);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  const EconItemRecord stored = *investment->economicData;
  recalculate();
  const std::vector<double> typed = cells_of(economicIndicatorTable);
  EXPECT_NE(typed, before);
  // The same record with the project's factor back gives the first table:
  // the factor is what moved it.
  investment->economicData->conversionFactor = 0.85;
  recalculate();
  const std::vector<double> back = cells_of(economicIndicatorTable);
  EXPECT_NE(back, typed);
  *investment->economicData = stored;
  recalculate();
  EXPECT_EQ(cells_of(economicIndicatorTable), typed);
}

// A calculated project whose user item is only renamed keeps its results,
// which still stand after the store (nothing closed them).
TEST_F(EconomicRecalc, ARenameAloneKeepsTheCalculatedResults) {
  InputItem* user = samples::add_user_item(kindEconomic, {5, 21}, "Road repairs", slot);
  ASSERT_NE(user, nullptr);
  auto block = std::make_unique<EconUserData>();
  init_econ_item_data(*block, slot);
  block->values[3] = 500.0;
  samples::give(user, std::move(block));
  recalculate();
  const std::vector<double> calculated = cells_of(economicIndicatorTable);
  slots[slot].modified = 0;
  open(kindUserItem, user);
  type(w("NameTEd"), "Bridge repairs");
  ok();
  EXPECT_STREQ(item_name(user->nameNumber, user->listKind, 0, slot), "Bridge repairs");
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_NE(slots[slot].data.resultRoot, nullptr);
  EXPECT_EQ(cells_of(economicIndicatorTable), calculated);
  // A changed value does not keep them.
  open(kindUserItem, user);
  user::type_into_cell(w("ValueLBox"), 1, 4, "600");
  ok();
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

}  // namespace

namespace {

class SensitivityUserItems : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicUserItemView, economicUserItemView);
    userItem = samples::add_user_item(kindEconomic, {5, 1, 21}, "Road repairs", slot);
    ASSERT_NE(userItem, nullptr);
    auto block = std::make_unique<EconUserData>();
    init_econ_item_data(*block, slot);
    block->values[0] = 100.0;
    samples::give(userItem, std::move(block));
    userItem->sensChangeB = 10.0f;
  }
  // Clicks the user item's cell of the column on the sensitivity window's
  // list; false when the page does not list it.
  bool click_user_item(VgmWidget* window, int column) {
    const auto* s = recipe_block<SensitivityState>(window);
    if (!s) return false;
    const auto& list = s->entries[economicPage];
    for (std::size_t row = 1; row < list.size(); ++row) {
      if (list[row].item != userItem) continue;
      user::click_cell(Vgm_ChildByName(window, "LBox"), column, static_cast<int>(row));
      return true;
    }
    return false;
  }
  static constexpr std::size_t economicPage = 3;
  static constexpr int viewColumn = 1;
  static constexpr int changedViewColumn = 4;
  InputItem* userItem = nullptr;
};

// Page 3 opens on the current user item; its view shows the item as it is
// from column 1 and with its change from the column of the changes.
TEST_F(SensitivityUserItems, PageThreeOpensTheViewOfTheUserItem) {
  slots[slot].viewMode = 1;
  slots[slot].currentInputItem = userItem;
  int page = -1, views = 0;
  bool listed = false;
  std::vector<std::string> shown;
  modalAction = [&](VgmWidget* d) {
    if (Vgm_ChildByName(d, "DataTEd")) {
      ++views;
      shown.push_back(user_item_view_text(d, 1, 1));
      render_test_picture(d, "win_sens_user_item_view");
      user::ok(d);
      return;
    }
    if (!Vgm_ChildByName(d, "LBox")) return;
    page = Tkit_NotebookCurrentPage(Vgm_ChildByName(d, "NBook"));
    listed = click_user_item(d, viewColumn) && click_user_item(d, changedViewColumn);
    user::cancel(d);
  };
  EXPECT_EQ(open_win_sens(slot), 1);
  EXPECT_EQ(page, 3);
  EXPECT_TRUE(listed);
  EXPECT_EQ(views, 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"100.00", "110.00"}));
}

}  // namespace
