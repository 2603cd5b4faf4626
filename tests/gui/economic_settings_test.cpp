// The economic settings window (item 17/1) as the user works with it: the
// basis and its currency, the factor and its reciprocal kept reciprocal,
// the store that compares with the defaults and leaves the employment
// figures alone, and the printed settings.
#include <gtest/gtest.h>

#include "economic_fixture.h"
#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "model/text/messages.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/economic/economic_windows.h"
#include "user_driver.h"

namespace {

constexpr int kindSettings = 31;

// The tests look at three places: the widgets, the window's work copy while it is open, and the
// slot's record after ok(). A change made in the window shows in the first two at once and reaches
// the record only through the store, so work() is for checks before ok() and slots[slot] for those
// after it.
class SettingsWindow : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicSettings, economicSettingsWindow);
    settingsItem = economic({1});
    ASSERT_NE(settingsItem, nullptr);
  }
  void open_settings() { open(kindSettings, settingsItem); }
  // The cast is unchecked: it holds only while the open item's work copy is an EconomicSettings,
  // so call open_settings() first.
  EconomicSettings& work() { return *static_cast<EconomicSettings*>(item->workCopy); }
  VgmWidget* basis(const char* name) { return in("BasisPanel", name); }
  VgmWidget* factor(const char* name) { return in("FactorPanel", name); }
  // Gives the texts in list order, so a comparison with an expected vector checks the order and
  // the count too.
  std::vector<std::string> currencies() {
    std::vector<std::string> out;
    VgmWidget* combo = basis("CurrencyCBox");
    for (int i = 0; i < Tkit_ComboCount(combo); ++i) out.push_back(Tkit_ComboItemText(combo, i));
    return out;
  }
  InputItem* settingsItem = nullptr;
};

TEST_F(SettingsWindow, TheUnitsNameTheCurrencyOfTheResultsAsItIsChosen) {
  // Reads the list afresh at each call, because choosing a basis rewrites the texts of the
  // entries.
  auto units = [&] {
    std::vector<std::string> out;
    VgmWidget* combo = basis("UnitCBox");
    for (int i = 0; i < Tkit_ComboCount(combo); ++i) out.push_back(Tkit_ComboItemText(combo, i));
    return out;
  };
  open_settings();
  std::vector<std::string> seen = units();
  // The index of an entry reads as a power of ten: 0 is units, 3 thousands and 9 billions, which
  // makes ten entries.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.front(), "Units of Local currency");
  EXPECT_EQ(seen[3], "Thousands of Local currency");
  EXPECT_EQ(seen.back(), "Billions of Local currency");
  // Chosen before the basis changes, so the later checks show that the selection survives the
  // renaming of the entries.
  user::choose(basis("UnitCBox"), 3);
  user::click(basis("CurrencyRBut"));
  seen = units();
  EXPECT_EQ(seen.front(), "Units of Euro");
  EXPECT_EQ(user::chosen(basis("UnitCBox")), "Thousands of Euro");
  render_test_picture(window, "win_eglo_units");
  // Leaving the third basis brings the local currency back into the texts, while the stored unit
  // stays 3.
  user::click(basis("TradedRBut"));
  EXPECT_EQ(user::chosen(basis("UnitCBox")), "Thousands of Local currency");
  EXPECT_EQ(work().reportUnit, 3);
}

// Every label of the window ends with its colon: the unit's stood bare
// ("Unit of the results") below "Currency:".
TEST_F(SettingsWindow, EveryLabelEndsWithItsColon) {
  open_settings();
  const std::string labels[] = {user::text(basis("CurrencyStatic")), user::text(basis("UnitStatic")),
                                Tkit_EditLabel(factor("FactorTEd")), Tkit_EditLabel(factor("ReciprocalTEd")),
                                Tkit_EditLabel(in("RatePanel", "RateTEd"))};
  for (const std::string& label : labels) {
    // Stops the test before back(), which is undefined on an empty string.
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.back(), ':') << label;
  }
  EXPECT_EQ(user::text(basis("UnitStatic")), "Unit of the results:");
}

TEST_F(SettingsWindow, WithOneCurrencyTheThirdBasisIsOffAndDimmed) {
  // Set before the window opens, as the test is about the state it opens in.
  slots[slot].data.image.currencyCount = 1;
  open_settings();
  EXPECT_FALSE(Vgm_IsEnabled(basis("CurrencyRBut")));
  EXPECT_FALSE(Tkit_ButtonChecked(basis("CurrencyRBut")));
  EXPECT_TRUE(Tkit_ButtonChecked(basis("TradedRBut")));
  EXPECT_FALSE(Vgm_IsEnabled(basis("CurrencyCBox")));
  // The combo is disabled but not empty: it still names the local currency.
  EXPECT_EQ(currencies(), std::vector<std::string>{"Local currency"});
}

TEST_F(SettingsWindow, TheThirdBasisChoosesTheSecondCurrencyAndTheOthersResetIt) {
  open_settings();
  EXPECT_TRUE(Vgm_IsEnabled(basis("CurrencyRBut")));
  user::click(basis("CurrencyRBut"));
  EXPECT_EQ(work().valuationMode, 2);
  EXPECT_EQ(work().reportCurrency, 1);
  EXPECT_TRUE(Vgm_IsEnabled(basis("CurrencyCBox")));
  // The local currency is left out here, so the first entry of the list stands for currency 1 of
  // the project, not 0.
  EXPECT_EQ(currencies(), std::vector<std::string>{"Euro"});
  EXPECT_EQ(Tkit_ComboSelectedText(basis("CurrencyCBox")), "Euro");
  render_test_picture(window, "win_eglo");
  user::click(basis("NonTradedRBut"));
  EXPECT_EQ(work().valuationMode, 1);
  // Another basis puts the currency back to 0, so no foreign currency is left behind in the
  // record.
  EXPECT_EQ(work().reportCurrency, 0);
  EXPECT_FALSE(Vgm_IsEnabled(basis("CurrencyCBox")));
  user::choose(basis("UnitCBox"), 3);
  EXPECT_EQ(work().reportUnit, 3);
}

TEST_F(SettingsWindow, TheFactorAndItsReciprocalStayReciprocal) {
  open_settings();
  // 4 gives 1 / 4 = 0.25, and both fields are rewritten with four decimals.
  type(factor("FactorTEd"), "4");
  EXPECT_EQ(Tkit_EditText(factor("FactorTEd")), "4.0000");
  EXPECT_EQ(Tkit_EditText(factor("ReciprocalTEd")), "0.2500");
  struct Case {
    const char* typed;
    const char* factor;
    const char* reciprocal;
  };
  // Zero, a negative or no number is refused with a word and stays for
  // correction; the factor and its reciprocal keep their values.
  for (const Case& c : {Case{"0", "0", "0.2500"}, Case{"-2", "-2", "0.2500"}, Case{"x", "x", "0.2500"}}) {
    // Cleared for each case, so that the comparison below proves exactly one message per refused
    // entry.
    messages.clear();
    type(factor("FactorTEd"), c.typed);
    EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << c.typed;
    // The refused text stands as typed, without the four decimals an accepted value gets.
    EXPECT_EQ(Tkit_EditText(factor("FactorTEd")), c.factor) << c.typed;
    EXPECT_EQ(Tkit_EditText(factor("ReciprocalTEd")), c.reciprocal) << c.typed;
    EXPECT_DOUBLE_EQ(work().currencyFactors[0].factor, 4.0) << c.typed;
  }
  // Replaces the refused "x" with a valid factor before the other field is used.
  type(factor("FactorTEd"), "4");
  // The pair works in this direction too: 1 / 0.5 = 2 replaces the factor of 4.
  type(factor("ReciprocalTEd"), "0.5");
  EXPECT_EQ(Tkit_EditText(factor("FactorTEd")), "2.0000");
  EXPECT_DOUBLE_EQ(work().currencyFactors[0].factor, 2.0);
  EXPECT_DOUBLE_EQ(work().currencyFactors[0].rate, 0.5);
  // Unlike the factor, the rate may be negative; it is shown with two decimals.
  type(in("RatePanel", "RateTEd"), "-3.5");
  EXPECT_DOUBLE_EQ(work().economicRate, -3.5);
  EXPECT_EQ(Tkit_EditText(in("RatePanel", "RateTEd")), "-3.50");
}

TEST_F(SettingsWindow, WithoutARecordOkUnchangedStoresNothing) {
  // With no record the window opens on the defaults, and an unchanged OK must not create one.
  slots[slot].data.economicSettings.reset();
  open_settings();
  ok();
  EXPECT_EQ(slots[slot].data.economicSettings, nullptr);
  EXPECT_EQ(slots[slot].modified, 0);
  EXPECT_EQ(slots[slot].resultsValid, 1);
  // Without a record there is nothing to print, and the print returns 0.
  EXPECT_EQ(print(make_win_eglo_print_page, settingsItem), 0);
}

TEST_F(SettingsWindow, StoredDefaultsLeaveTheItemNewAndOtherSettingsComplete) {
  slots[slot].data.economicSettings.reset();
  open_settings();
  // Going to another basis and back leaves the basis at its default, so the factor alone differs
  // when OK compares.
  user::click(basis("NonTradedRBut"));
  user::click(basis("TradedRBut"));
  type(factor("FactorTEd"), "4");
  ok();
  ASSERT_NE(slots[slot].data.economicSettings, nullptr);
  EXPECT_EQ(settingsItem->dataState, 0);
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  open_settings();
  // A factor of 1 is its own reciprocal and the default, so the whole record equals the defaults
  // again and the item's state goes from 0 back to 1.
  type(factor("FactorTEd"), "1");
  ok();
  EXPECT_EQ(settingsItem->dataState, 1);
}

// The employment window owns the rest of the record: what it stored while
// this window was open stays.
TEST_F(SettingsWindow, TheStoreKeepsTheEmploymentFiguresStoredMeanwhile) {
  open_settings();
  type(factor("FactorTEd"), "4");
  // Written straight into the record after the window took its work copy. A store that copied the
  // whole work copy back would lose the 7.0 and the currency 1.
  slots[slot].data.economicSettings->employmentAmounts[2] = 7.0;
  slots[slot].data.economicSettings->employmentCurrency = 1;
  ok();
  // Taken after ok(), so the checks don't rely on the store keeping the same record object.
  const EconomicSettings& r = *slots[slot].data.economicSettings;
  EXPECT_DOUBLE_EQ(r.currencyFactors[0].factor, 4.0);
  EXPECT_DOUBLE_EQ(r.employmentAmounts[2], 7.0);
  EXPECT_EQ(r.employmentCurrency, 1);
}

TEST_F(SettingsWindow, ThePrintedSettings) {
  EconomicSettings& r = *slots[slot].data.economicSettings;
  r.valuationMode = 2;
  r.reportCurrency = 1;
  r.reportUnit = 3;
  // Factor first, then its reciprocal: 1 / 1.25 = 0.8. No window computes it here, so the pair
  // must be given consistently.
  r.currencyFactors[0] = {1.25, 0.8};
  r.economicRate = 8.0;
  // Fatal on failure, because the fields below are read from the page this call makes.
  ASSERT_EQ(print(make_win_eglo_print_page, settingsItem), 1);
  EXPECT_EQ(form_field("CurrencyTEd"), "Euro");
  EXPECT_EQ(form_field("UnitTEd"), "Thousands of Euro");
  EXPECT_EQ(form_field("FactorTEd"), "1.2500");
  EXPECT_EQ(form_field("ReciprocalTEd"), "0.8000");
  EXPECT_EQ(form_field("RateTEd"), "8.00% p.a.");
  render_test_picture(page.ownWindow, "win_eglo_print");
}

}  // namespace
