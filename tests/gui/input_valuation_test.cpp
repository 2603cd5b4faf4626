// The economic valuation of an input item: the item percent and the three
// reductions with what remains of them, the financial value taken as it
// is. What blocks the opening is tried from the outline (opened_windows_test).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economic_fixture.h"
#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int kindInput = 36;

class InputValuation : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicInput, inputValuationWindow);
    investment = samples::add_user_item(kindInvestment, {1, 21}, "Machines", slot);
    input = samples::add_user_item(kindEconomic, {3, 1, 21}, "Machines", slot);
    ASSERT_NE(investment, nullptr);
    ASSERT_NE(input, nullptr);
    investment->linkedItem = input;
    input->linkedItem = investment;
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    block->entries[2].quantity = 2.0;
    block->entries[2].unitPrice = 40.0;
    block->entries[2].amount = 80.0;
    samples::give(investment, std::move(block));
    update_econ_item_record(investment, slot);
  }
  EconItemRecord& work() { return *static_cast<EconItemRecord*>(item->workCopy); }
  VgmWidget* percent(const char* name) { return in("PercentPanel", name); }
  InputItem* investment = nullptr;
  InputItem* input = nullptr;
};

TEST_F(InputValuation, TheReductionsLeaveTheirProductAndOutOfRangeValuesAreRefused) {
  open(kindInput, input);
  type(percent("Reduction1TEd"), "10");
  type(percent("Reduction2TEd"), "20");
  type(percent("Reduction3TEd"), "50");
  EXPECT_EQ(Tkit_EditText(percent("RemainingTEd")), "36.00");
  EXPECT_DOUBLE_EQ(work().percentage, 36.0);
  // Refused with a word, the typed text stays for correction.
  for (const char* refused : {"-5", "101"}) {
    messages.clear();
    type(percent("Reduction3TEd"), refused);
    EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << refused;
    EXPECT_EQ(work().valuesE[2], 50.0) << refused;
    EXPECT_EQ(Tkit_EditText(percent("Reduction3TEd")), refused);
    EXPECT_EQ(Tkit_EditText(percent("RemainingTEd")), "36.00");
  }
  type(percent("Reduction3TEd"), "50");
  EXPECT_EQ(Tkit_EditText(percent("Reduction3TEd")), "50.00");
  struct Case {
    const char* typed;
    double stored;
    bool refused;
  };
  for (const Case& c : {Case{"-100", -100.0, false}, Case{"120", -100.0, true}, Case{"100", 100.0, false}}) {
    messages.clear();
    type(percent("ItemPercentTEd"), c.typed);
    EXPECT_EQ(work().splitPercent, c.stored) << c.typed;
    EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << c.typed;
  }
  render_test_picture(window, "win_einp");
  ok();
  EXPECT_DOUBLE_EQ(investment->economicData->percentage, 36.0);
}

TEST_F(InputValuation, TheFinancialValueIsTakenAsItIs) {
  open(kindInput, input);
  user::click(in("ModePanel", "PriceRBut"));
  EXPECT_EQ(work().valuationMode, 1);
  EXPECT_EQ(Tkit_ComboCount(in("ModePanel", "ModeCBox")), 2);
  user::click(in("ModePanel", "FinancialRBut"));
  user::click(in("Mode4Panel", "FinancialRBut"));
  EXPECT_DOUBLE_EQ(work().economicValue, 40.0);
  EXPECT_DOUBLE_EQ(work().conversionFactor, 1.0);
  EXPECT_FALSE(Vgm_IsEnabled(in("ValuesPanel", "CalcBut")));
  // A priced item: what setting by hand means, and no word of amounts only.
  EXPECT_TRUE(user::shown(in("ValuesPanel", "HandNoteStatic")));
  EXPECT_FALSE(user::shown(in("ValuesPanel", "UnpricedNoteStatic")));
}

// A domestic input offers a domestic price plus or less costs, a traded
// one a border price plus costs: each labelled as a price of its own kind.
TEST_F(InputValuation, EachPriceModeShowsItsPriceAndTheReferenceWhole) {
  open(kindInput, input);
  expect_each_price_mode_shown_rightly("domestic input");
  closeAnswer = answerDiscard;
  cancel();
  ASSERT_FALSE(Vgm_WindowExists(window));
  investment->data->header()->currencyColumn = 1;
  open(kindInput, input);
  expect_each_price_mode_shown_rightly("traded input");
}

}  // namespace

namespace {

TEST_F(InputValuation, ThePrintedValuationShowsThePercents) {
  investment->economicData->valuesE[0] = 10.0;
  investment->economicData->percentage = 90.0;
  ASSERT_EQ(print(make_win_einp_print_page, input), 1);
  EXPECT_EQ(form_field("RemainingTEd"), "90.00%");
  // A stale calculator grid is not printed.
  EXPECT_FALSE(Vgm_IsVisible(Vgm_ChildByName(page.document, "GridLBox")));
  render_test_picture(page.ownWindow, "win_einp_print");
}

}  // namespace
