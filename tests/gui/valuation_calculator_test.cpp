// The economic value calculator: the grid rebuilt from the price, the sums
// of the additive and subtractive modes, typing and pasting into the
// components (never into the price), and OK and Cancel against the
// caller's record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_grid.h"

namespace {

constexpr int answerNo = 3;

EconItemRecord record_in_mode(int mode) {
  EconItemRecord r;
  init_econ_item_record(r, 0, mode);
  return r;
}

// The sums by mode and side, products 100, 10, 5.
TEST(ValuationGrid, SumsAddOrSubtractTheComponentsByModeAndSide) {
  struct Case {
    int mode;
    bool isInput;
    double share2, share3;
    double value, traded;
  };
  const Case cases[] = {
      {2, false, 0.0, 50.0, 85.0, (100.0 - 2.5) / 85.0 * 100.0},
      {1, true, 100.0, 0.0, 115.0, 110.0 / 115.0 * 100.0},
      {0, true, 0.0, 0.0, 115.0, 100.0 / 115.0 * 100.0},
      {3, true, 0.0, 0.0, 85.0, 100.0 / 85.0 * 100.0},
      {1, false, 0.0, 0.0, 115.0, 100.0 / 115.0 * 100.0},
  };
  for (const Case& c : cases) {
    EconItemRecord r = record_in_mode(c.mode);
    rebuild_valuation_grid(r, c.isInput, 1.0);
    const double products[] = {100.0, 10.0, 5.0};
    for (int col = 1; col <= 3; ++col) {
      grid_cell(r, gridValueRow, col) = products[col - 1];
      grid_cell(r, gridProductRow, col) = products[col - 1];
    }
    grid_cell(r, gridShareRow, 2) = c.share2;
    grid_cell(r, gridShareRow, 3) = c.share3;
    r.financialValue = 50.0;
    sum_valuation_grid(r, c.isInput);
    EXPECT_DOUBLE_EQ(r.economicValue, c.value) << c.mode << c.isInput;
    EXPECT_NEAR(r.foreignShare, c.traded, 1e-9) << c.mode << c.isInput;
    EXPECT_DOUBLE_EQ(r.conversionFactor, c.value / 50.0);
  }
  // Without a financial unit value (amounts only) the factor alone values
  // the amounts: it stays, and the economic unit value is 0.
  EconItemRecord none = record_in_mode(4);
  none.economicValue = 3.0;
  none.financialValue = 0.0;
  none.conversionFactor = 0.7;
  sum_valuation_grid(none, false);
  EXPECT_EQ(none.economicValue, 0.0);
  EXPECT_EQ(none.conversionFactor, 0.7);
}

TEST(ValuationGrid, TypedValuesKeepTheProductAndLeaveThePriceAlone) {
  EconItemRecord r = record_in_mode(2);
  rebuild_valuation_grid(r, false, 1.0);
  apply_typed_to_column(r, 1, gridValueRow, gridValueRow, 9.0);
  EXPECT_EQ(grid_cell(r, gridValueRow, 1), 0.0);
  // A product without value and factor cannot be kept.
  grid_cell(r, gridFactorRow, 2) = 0.0;
  apply_typed_to_column(r, 2, gridProductRow, gridProductRow, 50.0);
  EXPECT_EQ(grid_cell(r, gridProductRow, 2), 0.0);
  apply_typed_to_column(r, 2, gridFactorRow, gridProductRow, 2.0);
  EXPECT_EQ(grid_cell(r, gridValueRow, 2), 1.0);
  EXPECT_EQ(grid_cell(r, gridProductRow, 2), 2.0);
  apply_typed_to_column(r, 2, gridProductRow, gridProductRow, 8.0);
  EXPECT_EQ(grid_cell(r, gridValueRow, 2), 4.0);
  apply_typed_to_column(r, 2, gridShareRow, gridShareRow, 101.0);
  EXPECT_EQ(grid_cell(r, gridShareRow, 2), 0.0);
  apply_typed_to_column(r, 2, gridShareRow, gridShareRow, 40.0);
  EXPECT_EQ(grid_cell(r, gridShareRow, 2), 40.0);
  cut_valuation_block(r, 1, 3, 1, 4);
  EXPECT_EQ(grid_cell(r, gridShareRow, 2), 0.0);
  EXPECT_EQ(grid_cell(r, gridFactorRow, 2), 1.0);
  EXPECT_EQ(grid_cell(r, gridShareRow, 1), 100.0);
}

class ValueCalculator : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicValueCalculator, valueCalculatorWindow);
    caller = economic({2});
    ASSERT_NE(caller, nullptr);
    // The second currency: 2 of the first.
    slots[slot].data.currencies[1].image.rateA = 1.0;
    slots[slot].data.currencies[1].image.rateB = 2.0;
    record = record_in_mode(2);
    record.unitCurrency = 1;
    record.unitValueModes23 = 10.0;
    record.unitValueModes01 = 99.0;
    record.financialValue = 50.0;
    record.economicValue = 7.0;
    caller->workCopy = &record;
  }
  void TearDown() override {
    caller->workCopy = nullptr;
    EconomicWindowTest::TearDown();
  }
  int run(std::function<void(VgmWidget*)> action) {
    modalAction = action;
    return open_window(WindowKind::economicValueCalculator, caller, slot);
  }
  static VgmWidget* grid(VgmWidget* d) { return Vgm_ChildByName(d, "ValueLBox"); }
  // The column's rows 1 to 4 as the clipboard copies them.
  static std::string column_text(VgmWidget* d, int column) {
    select(d, column, 1, 4);
    return copied(keys::C);
  }
  // The clipboard's keys on the selection: Ctrl+C, or Ctrl+Shift+C (a
  // share); what went to the clipboard.
  static std::string copied(int key, int modifiers = keys::Control) {
    user::put_on_clipboard("");
    user::press(key, modifiers);
    return user::clipboard();
  }
  // A text put on the clipboard by another program, then Ctrl+V.
  static void paste(const std::string& text) {
    user::put_on_clipboard(text);
    user::press(keys::V, keys::Control);
  }
  // The column's rows clicked, the first and with Shift the last.
  static void select(VgmWidget* d, int column, int r0, int r1) { user::select_cells(grid(d), column, r0, column, r1); }
  // Typed over the selection (the grid hands the keys to its input line)
  // and taken by Return.
  static void type(VgmWidget* d, int column, int r0, int r1, const std::string& text) {
    select(d, column, r0, r1);
    user::type(text);
    user::press(keys::Return);
  }
  static std::string panel(VgmWidget* d, const char* name) {
    return user::text(Vgm_ChildByName(Vgm_ChildByName(d, "ValuesPanel"), name));
  }
  static void press(VgmWidget* d, const char* name) { user::click(Vgm_ChildByName(d, name)); }
  InputItem* caller = nullptr;
  EconItemRecord record{};
  user::ProgramCommands commands;
};

TEST_F(ValueCalculator, AStaleGridIsRebuiltFromThePriceAndThePanelWaitsForAChange) {
  std::string economicShown, price, component;
  const int result = run([&](VgmWidget* d) {
    economicShown = panel(d, "EconomicTEd");
    price = column_text(d, 1);
    component = column_text(d, 2);
    render_test_picture(d, "win_ecal");
    press(d, "OkBut");
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(economicShown, "7.00");
  EXPECT_EQ(price, "20.000000\n1.000000\n20.000000\n100.000000");
  EXPECT_EQ(component, "0.000000\n1.000000\n0.000000\n0.000000");
  // OK without a change writes nothing: the grid stays stale.
  EXPECT_EQ(record.flag212, 1);
  EXPECT_EQ(grid_cell(record, gridValueRow, 1), 0.0);
}

TEST_F(ValueCalculator, TypedComponentsAreSummedAndOkWritesTheWholeRecord) {
  std::vector<std::string> seen;
  const int result = run([&](VgmWidget* d) {
    type(d, 2, 1, 1, "10");
    type(d, 3, 1, 1, "5");
    type(d, 3, 4, 4, "50");
    type(d, 1, 1, 1, "3");
    seen = {panel(d, "EconomicTEd"), panel(d, "TradedTEd"), panel(d, "FactorTEd")};
    render_test_picture(d, "win_ecal_summed");
    press(d, "OkBut");
  });
  EXPECT_EQ(result, 1);
  // 20 - 10 - 5 with share 50 on the 5.
  EXPECT_EQ(seen, (std::vector<std::string>{"5.00", "350.00", "0.10"}));
  EXPECT_EQ(grid_cell(record, gridValueRow, 1), 20.0);
  EXPECT_EQ(grid_cell(record, gridFactorRow, 1), 1.0);
  EXPECT_EQ(grid_cell(record, gridShareRow, 1), 100.0);
  EXPECT_EQ(grid_cell(record, gridFactorRow, 2), 1.0);
  EXPECT_EQ(record.flag212, 0);
  EXPECT_EQ(record.recompute, 0);
  EXPECT_DOUBLE_EQ(record.economicValue, 5.0);
}

TEST_F(ValueCalculator, APasteTakesItsShareAndTheFirstComponentTakesNothing) {
  commands.answer_paste("50");
  run([&](VgmWidget* d) {
    select(d, 2, 1, 1);
    paste("8");
    select(d, 1, 1, 1);
    paste("8");
    select(d, 2, 1, 1);
    EXPECT_EQ(copied(keys::C, keys::Control | keys::Shift), "");
    EXPECT_EQ(copied(keys::C), "4.000000");
    press(d, "OkBut");
  });
  EXPECT_EQ(grid_cell(record, gridValueRow, 2), 4.0);
  EXPECT_EQ(grid_cell(record, gridProductRow, 2), 4.0);
  EXPECT_EQ(grid_cell(record, gridValueRow, 1), 20.0);
}

TEST_F(ValueCalculator, CopyAShareIsNotOfferedAndItsKeyLeavesTheClipboardAsItWas) {
  // Were it offered, its dialog would be answered 50 % and the share
  // copied (the value grid's share copies nothing).
  commands.answer_share("50");
  struct Case {
    const char* where;
    std::function<void(VgmWidget*)> focus;
  };
  const Case cases[] = {
      {"a component's cell", [](VgmWidget* d) { select(d, 2, 1, 1); }},
      {"a block of cells", [](VgmWidget* d) { select(d, 1, 1, 3); }},
      {"the input line, a value typed", [](VgmWidget* d) {
         select(d, 2, 1, 1);
         user::type("12");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::string kept;
    run([&](VgmWidget* d) {
      c.focus(d);
      user::put_on_clipboard("from another program");
      user::press(keys::C, keys::Control | keys::Shift);
      kept = user::clipboard();
      press(d, "CancelBut");
    });
    EXPECT_EQ(kept, "from another program");
  }
}

TEST_F(ValueCalculator, CancelAfterAChangeAnsweredNoLeavesTheCallerUntouched) {
  closeAnswer = answerNo;
  const EconItemRecord before = record;
  const int result = run([&](VgmWidget* d) {
    type(d, 2, 1, 1, "10");
    press(d, "CancelBut");
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
  EXPECT_FALSE(messages.empty());
}

}  // namespace
