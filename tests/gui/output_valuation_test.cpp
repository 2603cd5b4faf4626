// The economic valuation of an output item: the modes a traded or a
// non-traded output offers, the recalculations of the value, and the store
// that leaves an unchanged project alone. What blocks the opening is tried
// from the outline (opened_windows_test).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "economic_fixture.h"
#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_reference.h"
#include "user_driver.h"

namespace {

constexpr int kindOutput = 35;

class OutputValuation : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicOutput, outputValuationWindow);
    register_window(WindowKind::economicValueCalculator, valueCalculatorWindow);
    sales = samples::input(kindSales, {1}, slot);
    ASSERT_NE(sales, nullptr);
    // The sales item's economic counterpart, as marking it makes one.
    output = samples::add_user_item(kindEconomic, {2, 21}, "Canned fish", slot);
    ASSERT_NE(output, nullptr);
    sales->linkedItem = output;
    output->linkedItem = sales;
  }
  // A sales block whose first priced entry has price 50 and percent 10.
  void give_sales(bool traded, double price = 50.0) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, 1, slot);
    block->image.header.currencyColumn = traded ? 1 : 0;
    block->entries[1].quantity = 4.0;
    block->entries[1].unitPrice = price;
    block->entries[1].amount = 4.0 * price;
    block->entries[1].revenuePercentA = 10.0;
    samples::give(sales, std::move(block));
    update_econ_item_record(sales, slot);
  }
  EconItemRecord& work() { return *static_cast<EconItemRecord*>(item->workCopy); }
  VgmWidget* values(const char* name) { return in("ValuesPanel", name); }
  InputItem* sales = nullptr;
  InputItem* output = nullptr;
};

TEST_F(OutputValuation, ATradedOutputOffersOnlyTheBorderPrice) {
  give_sales(true);
  open(kindOutput, output);
  VgmWidget* combo = in("ModePanel", "ModeCBox");
  ASSERT_EQ(Tkit_ComboCount(combo), 1);
  EXPECT_EQ(Tkit_ComboItemValue(combo, 0), 2);
  EXPECT_FALSE(Vgm_IsEnabled(in("ModePanel", "FinancialRBut")));
  EXPECT_TRUE(Vgm_IsVisible(w("Mode2Panel")));
  EXPECT_FALSE(Vgm_IsVisible(w("Mode4Panel")));
  type(in("Mode2Panel", "PriceTEd"), "30");
  EXPECT_EQ(Tkit_EditText(in("Mode3Panel", "PriceTEd")), "30.00");
  EXPECT_DOUBLE_EQ(work().economicValue, 30.0);
  EXPECT_EQ(work().flag212, 1);
  user::choose(in("Mode2Panel", "CurrencyCBox"), 1);
  EXPECT_DOUBLE_EQ(work().economicValue, 120.0);
  EXPECT_EQ(Tkit_ComboSelected(in("Mode1Panel", "CurrencyCBox")), 1);
  render_test_picture(window, "win_eout_traded");
}

TEST_F(OutputValuation, EachPriceModeShowsItsPriceAndTheReferenceWhole) {
  for (const bool traded : {false, true}) {
    const std::string what = traded ? "traded output" : "domestic output";
    give_sales(traded);
    open(kindOutput, output);
    expect_each_price_mode_shown_rightly(what);
    closeAnswer = answerDiscard;
    cancel();
    ASSERT_FALSE(Vgm_WindowExists(window)) << what;
  }
}

TEST_F(OutputValuation, TheFinancialValueWithThePercentAndATypedFactor) {
  give_sales(false);
  open(kindOutput, output);
  EXPECT_EQ(Tkit_EditText(in("InfoPanel", "ProductTEd")), "Canned fish");
  EXPECT_TRUE(Vgm_IsEnabled(in("ModePanel", "FinancialRBut")));
  user::click(in("ModePanel", "FinancialRBut"));
  user::click(in("Mode4Panel", "FinancialRBut"));
  EXPECT_DOUBLE_EQ(work().economicValue, 55.0);
  EXPECT_DOUBLE_EQ(work().conversionFactor, 1.1);
  EXPECT_EQ(work().foreignShare, 0.0);
  EXPECT_FALSE(Tkit_ButtonChecked(values("HandCBut")));
  type(values("FactorTEd"), "1.2");
  EXPECT_DOUBLE_EQ(work().economicValue, 60.0);
  EXPECT_EQ(work().recompute, 0);
  EXPECT_TRUE(Tkit_ButtonChecked(values("HandCBut")));
  EXPECT_EQ(Tkit_EditText(values("EconomicTEd")), "60.00");
  render_test_picture(window, "win_eout_factor");
  ok();
  EXPECT_DOUBLE_EQ(sales->economicData->economicValue, 60.0);
  EXPECT_EQ(output->dataState, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

// Sales of amounts alone have no unit value to convert: the factor values
// the amounts, as made (1) or typed; the economic unit value stays 0, and
// the window says why. What values one unit (the price modes, a typed
// economic value, the calculator) has no quantity to multiply, so it is
// dimmed, with a note that says so; a traded output keeps its stored
// border-price mode shown, dimmed, and is valued at its factor as well.
// The factor used to turn 0, which took the whole revenue out of the
// economic benefits.
TEST_F(OutputValuation, WithoutAFinancialValueOnlyTheFactorIsOfferedAndItStays) {
  struct Case {
    const char* what;
    bool traded;
    const char* modeRadio;   // the mode's radio, on
    const char* modePanel;   // the mode's panel, shown
  };
  const Case cases[] = {
      {"domestic output", false, "FinancialRBut", "Mode4Panel"},
      {"traded output", true, "PriceRBut", "Mode2Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sales->economicData.reset();
    give_sales(c.traded, 0.0);
    const int storedMode = sales->economicData->valuationMode;
    open(kindOutput, output);
    EXPECT_TRUE(user::shown(values("UnpricedNoteStatic")));
    EXPECT_TRUE(user::shown(values("UnitModesNoteStatic")));
    EXPECT_EQ(user::text(values("UnitModesNoteStatic")), text_by_number(1920, 0));
    EXPECT_TRUE(user::checked(in("ModePanel", c.modeRadio)));
    EXPECT_TRUE(user::shown(w(c.modePanel)));
    const std::pair<const char*, VgmWidget*> perUnit[] = {
        {"the price radio", in("ModePanel", "PriceRBut")},
        {"the mode combo", in("ModePanel", "ModeCBox")},
        {"the typed value's radio", in("Mode4Panel", "TypedRBut")},
        {"the typed value", in("Mode4Panel", "TypedTEd")},
        {"the economic value", values("EconomicTEd")},
        {"the calculator", values("CalcBut")},
    };
    for (const auto& [what, widget] : perUnit) EXPECT_FALSE(user::enabled(widget)) << what << " is offered";
    if (c.traded) {
      EXPECT_FALSE(user::enabled(w(c.modePanel))) << "the border price is offered";
    }
    EXPECT_EQ(user::enabled(in("ModePanel", "FinancialRBut")), !c.traded) << "the factor mode, as for any item";
    // A click on the dimmed price radio chooses nothing.
    user::click(in("ModePanel", "PriceRBut"));
    EXPECT_TRUE(user::checked(in("ModePanel", c.modeRadio)));
    EXPECT_TRUE(user::shown(w(c.modePanel)));
    EXPECT_EQ(Tkit_EditText(values("FactorTEd")), "1.00");
    EXPECT_EQ(Tkit_EditText(values("EconomicTEd")), "0.00");
    type(values("FactorTEd"), "1.1");
    EXPECT_EQ(Tkit_EditText(values("FactorTEd")), "1.10");
    EXPECT_EQ(Tkit_EditText(values("EconomicTEd")), "0.00");
    EXPECT_TRUE(Tkit_ButtonChecked(values("HandCBut")));
    render_test_picture(window, c.traded ? "win_eout_amounts_only_traded" : "win_eout_amounts_only");
    ok();
    EXPECT_EQ(sales->economicData->conversionFactor, 1.1);
    EXPECT_EQ(sales->economicData->economicValue, 0.0);
    EXPECT_EQ(sales->economicData->valuationMode, storedMode) << "the mode stays as stored";
  }
}

// Untouched, the window asks nothing on Cancel and stores nothing on OK,
// also for a sales item that has no economic record yet (no data: the
// window starts from the defaults, which it showed and did not change).
TEST_F(OutputValuation, AnUntouchedWindowAsksNothingAndStoresNothing) {
  struct Case {
    const char* what;
    bool withSales;
  };
  // In this order: the first gives the sales item its data and record.
  const Case cases[] = {{"no record yet", false}, {"a stored record", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withSales) give_sales(false);
    ASSERT_EQ(sales->economicData != nullptr, c.withSales);
    const int stateBefore = output->dataState;
    for (const bool withOk : {false, true}) {
      slots[slot].modified = 0;
      slots[slot].resultsValid = 1;
      messages.clear();
      open(kindOutput, output);
      if (withOk)
        ok();
      else
        cancel();
      EXPECT_TRUE(messages.empty()) << (withOk ? "OK" : "Cancel") << " showed message " << messages.front();
      EXPECT_EQ(output->window, nullptr);
      EXPECT_EQ(slots[slot].modified, 0);
      EXPECT_EQ(slots[slot].resultsValid, 1);
      EXPECT_EQ(sales->economicData != nullptr, c.withSales);
      EXPECT_EQ(output->dataState, stateBefore);
    }
  }
}


// A reference year that ends after the last production period (its months
// never add up to it) takes that last period instead of running past it.
TEST_F(OutputValuation, AReferenceYearBeyondTheProductionTakesItsLastPeriod) {
  give_sales(false);
  ProjectData& d = slots[slot].data;
  d.horizon().referenceYearIndex = 40;
  const ValuationReference ref = output_reference(*sales, slot);
  EXPECT_EQ(ref.referencePeriod, d.constructionPeriods() + d.productionPeriods());
  EXPECT_EQ(ref.firstPricedPeriod, d.constructionPeriods() + 2);
  EXPECT_EQ(ref.firstPricedValues[1], 50.0);
  // The first year of production ends in the period where its months reach 12.
  d.horizon().referenceYearIndex = 0;
  int period = d.constructionPeriods(), months = 0;
  while (months < 12) months += d.periods[static_cast<std::size_t>(++period)].months;
  EXPECT_EQ(output_reference(*sales, slot).referencePeriod, period);
}

}  // namespace

namespace {

TEST_F(OutputValuation, ThePrintedValuation) {
  give_sales(false);
  EXPECT_EQ(print(make_win_eout_print_page, economic({2})), 0);
  sales->economicData->valuationMode = 3;
  sales->economicData->unitValueModes23 = 30.0;
  sales->economicData->unitValueMode3A = 5.0;
  sales->economicData->flag212 = 0;
  ASSERT_EQ(print(make_win_eout_print_page, output), 1);
  EXPECT_EQ(form_field("PriceTEd"), "30.00");
  EXPECT_EQ(form_field("PercentTEd"), "5.00%");
  EXPECT_TRUE(Vgm_IsVisible(Vgm_ChildByName(page.document, "GridLBox")));
  render_test_picture(page.ownWindow, "win_eout_print");
}

}  // namespace
