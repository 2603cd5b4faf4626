// The economic tax rates: the dialog on the income tax block, which it
// makes for the first rates and keeps when the rates go back to zero, the
// rates' range, and the dialog of a project without its tax item.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economic_fixture.h"
#include "framework/window_registry.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "model/text/messages.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"

namespace {

class TaxRates : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicTaxes, economicTaxRatesWindow);
    create_item_branch(kindTaxes, 0, slot);
    rates = samples_rates_item();
    ASSERT_NE(rates, nullptr);
    taxes = slots[slot].data.itemRoot(rootIncomeTax);
    ASSERT_NE(taxes, nullptr);
    taxes->data.reset();
  }
  InputItem* samples_rates_item() { return economic({3, 3}); }
  // Types the two rates (null: left alone), then presses the button.
  int run(const char* a, const char* b, const char* button, std::function<void(VgmWidget*)> check = nullptr) {
    modalAction = [=](VgmWidget* d) {
      if (a) type(Vgm_ChildByName(d, "RateATEd"), a);
      if (b) type(Vgm_ChildByName(d, "RateBTEd"), b);
      if (check) check(d);
      user::click(Vgm_ChildByName(d, button));
    };
    return open_window(WindowKind::economicTaxes, rates, slot);
  }
  TaxData* tax() { return dynamic_cast<TaxData*>(taxes->data.get()); }
  InputItem* rates = nullptr;
  InputItem* taxes = nullptr;
};

TEST_F(TaxRates, WithoutTaxDataOkUnchangedCreatesNothing) {
  std::string shown;
  run(nullptr, nullptr, "OkBut", [&](VgmWidget* d) { shown = Tkit_EditText(Vgm_ChildByName(d, "RateATEd")); });
  EXPECT_EQ(shown, "0.00");
  EXPECT_EQ(taxes->data, nullptr);
  EXPECT_EQ(slots[slot].modified, 0);
}

TEST_F(TaxRates, TheFirstRateMakesTheBlockAndZerosClearIt) {
  const std::int16_t taxState = taxes->dataState;
  run("5", nullptr, "OkBut", [](VgmWidget* d) { render_test_picture(d, "win_etax"); });
  ASSERT_NE(tax(), nullptr);
  EXPECT_EQ(tax()->image.taxPercent, 5.0);
  EXPECT_EQ(tax()->image.valueD, 0.0);
  EXPECT_EQ(tax()->image.lineCount, 1);
  EXPECT_EQ(tax()->image.lines[0].valueA, 0);
  EXPECT_EQ(rates->dataState, 0);
  EXPECT_EQ(taxes->dataState, taxState);
  EXPECT_EQ(slots[slot].modified, 1);
  ASSERT_EQ(print(make_win_etax_print_page, rates), 1);
  EXPECT_EQ(form_field("RateATEd"), "5.00% p.a.");
  render_test_picture(page.ownWindow, "win_etax_print");
  tax()->image.lineCount = 3;
  run("0", nullptr, "OkBut");
  ASSERT_NE(tax(), nullptr);
  EXPECT_EQ(tax()->image.taxPercent, 0.0);
  EXPECT_EQ(tax()->image.lineCount, 3);
  EXPECT_EQ(rates->dataState, 1);
}

// A rate outside 0 to 100 is refused with a word and stays in the field
// for correction; Cancel then gives it up.
TEST_F(TaxRates, RatesOutsideZeroToAHundredAreRefused) {
  struct Case {
    const char* typed;
    const char* shown;
    bool refused;  // else taken, and Cancel asks about the change
  };
  for (const Case& c : {Case{"100.01", "100.01", true}, Case{"-1", "-1", true}, Case{"100", "100.00", false}}) {
    messages.clear();
    std::string shown;
    run(c.typed, nullptr, "CancelBut", [&](VgmWidget* d) { shown = Tkit_EditText(Vgm_ChildByName(d, "RateATEd")); });
    EXPECT_EQ(shown, c.shown) << c.typed;
    ASSERT_EQ(messages.size(), 1u) << c.typed;
    EXPECT_EQ(messages[0] == messageGivenText, c.refused) << c.typed;
  }
  // The answer "no" kept nothing.
  EXPECT_EQ(taxes->data, nullptr);
}

TEST_F(TaxRates, WithoutTheTaxItemTheFieldsAreDimmedAndNothingIsStored) {
  slots[slot].data.itemRoots[rootIncomeTax] = nullptr;
  bool enabled = true;
  run("5", nullptr, "OkBut", [&](VgmWidget* d) { enabled = Vgm_IsEnabled(Vgm_ChildByName(d, "RateATEd")); });
  slots[slot].data.itemRoots[rootIncomeTax] = taxes;
  EXPECT_FALSE(enabled);
  EXPECT_EQ(taxes->data, nullptr);
  EXPECT_EQ(slots[slot].modified, 0);
}

}  // namespace
