// The paste key and the copy-a-share key in a dialog: the percentage is
// asked in the program's own dialog, the command then acts on the field or
// the grid cells chosen before it opened, and the keys are back where they
// were once it closes, also after Cancel.
#include <gtest/gtest.h>

#include <string>

#include "economic_fixture.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/setup/setup_windows.h"

namespace {

enum class Target { taxRateField, calculatorCell };

struct Case {
  const char* what;
  Target target;
  bool share;  // Ctrl+Shift+C; else Ctrl+V
  const char* percent;
  user::Answer answer;  // of the percentage dialog
  const char* onClipboard;
  const char* clipboardAfter;
  const char* shownAfter;  // the field's text or the cell's
};

// The tax rate typed as 40 before the key; the calculator's second
// component 0, its cell chosen by a click. Hand computation: 25 % of 40
// copied and 75 % left; 50 % of a pasted 20 or 8. The calculator offers no
// Copy a share: the key opens no dialog and leaves the clipboard as it was,
// whatever answer the user has ready.
const Case cases[] = {
    {"field, share copied", Target::taxRateField, true, "25", user::Answer::ok, "", "10.000000", "30.00"},
    {"field, share cancelled", Target::taxRateField, true, "25", user::Answer::cancel, "", "", "40.00"},
    {"field, paste at 50 %", Target::taxRateField, false, "50", user::Answer::ok, "20", "20", "10.00"},
    {"field, paste cancelled", Target::taxRateField, false, "50", user::Answer::cancel, "20", "20", "40.00"},
    // Return in the dialog, the keys in the reach chosen, pastes as OK does
    // (it did nothing).
    {"field, paste at 50 % by Return", Target::taxRateField, false, "50", user::Answer::returnKey, "20", "20", "10.00"},
    {"grid, share confirmed", Target::calculatorCell, true, "25", user::Answer::ok, "5", "5", "0.00"},
    {"grid, share cancelled", Target::calculatorCell, true, "25", user::Answer::cancel, "5", "5", "0.00"},
    {"grid, paste at 50 %", Target::calculatorCell, false, "50", user::Answer::ok, "8", "8", "4.00"},
    {"grid, paste cancelled", Target::calculatorCell, false, "50", user::Answer::cancel, "8", "8", "0.00"},
    {"grid, paste at 50 % by Return", Target::calculatorCell, false, "50", user::Answer::returnKey, "8", "8", "4.00"},
};

class PercentageKeysInDialogs : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicTaxes, economicTaxRatesWindow);
    register_window(WindowKind::economicValueCalculator, valueCalculatorWindow);
    register_window(WindowKind::sharePercent, sharePercentDialog);
    register_window(WindowKind::pastePercent, pastePercentDialog);
    create_item_branch(kindTaxes, 0, slot);
    rates = economic({3, 3});
    ASSERT_NE(rates, nullptr);
    calculated = economic({2});
    ASSERT_NE(calculated, nullptr);
    init_econ_item_record(record, 0, 2);
    record.financialValue = 50.0;
    calculated->workCopy = &record;
  }
  void TearDown() override {
    calculated->workCopy = nullptr;
    user::put_on_clipboard("");
    EconomicWindowTest::TearDown();
  }

  // Opens the dialog of the case's target, makes the field or the cell
  // hold the keys and presses the case's key there; the percentage
  // dialog is answered as the case says. Checks what the dialog shows
  // afterwards (a cancelled dialog leaves it as it was, a confirmed one
  // shows the case's percentage at work), where its keys are and, for the
  // grid, its chosen cell.
  void press_key_in_dialog(user::ProgramCommands& commands, const Case& c) {
    SCOPED_TRACE(c.what);
    if (c.share)
      commands.answer_share(c.percent, c.answer);
    else
      commands.answer_paste(c.percent, user::PasteReach::block, c.answer);
    modalAction = [&](VgmWidget* d) {
      VgmWidget* target = nullptr;
      VgmWidget* grid = Vgm_ChildByName(d, "ValueLBox");
      if (c.target == Target::taxRateField) {
        target = Vgm_ChildByName(d, "RateATEd");
        type(target, "40");
        user::click(target);
      } else {
        target = grid;
        user::click_cell(grid, 2, 1);
      }
      ASSERT_EQ(Vgm_FocusWidget(), target);
      user::put_on_clipboard(c.onClipboard);
      if (c.share)
        user::press(keys::C, keys::Control | keys::Shift);
      else
        user::press(keys::V, keys::Control);
      EXPECT_EQ(user::clipboard(), c.clipboardAfter);
      EXPECT_EQ(Vgm_FocusWidget(), target);
      if (c.target == Target::taxRateField) {
        EXPECT_EQ(user::text(target), c.shownAfter);
      } else {
        EXPECT_EQ(user::cell(grid, 2, 1), c.shownAfter);
        EXPECT_EQ(Tkit_ListSelectedCount(grid), 1);
        EXPECT_TRUE(Tkit_ListIsSelected(grid, 2, 1));
      }
      user::click(Vgm_ChildByName(d, "CancelBut"));
    };
    const WindowKind kind =
        c.target == Target::taxRateField ? WindowKind::economicTaxes : WindowKind::economicValueCalculator;
    open_window(kind, c.target == Target::taxRateField ? rates : calculated, slot);
  }

  InputItem* rates = nullptr;
  InputItem* calculated = nullptr;
  EconItemRecord record{};
};

TEST_F(PercentageKeysInDialogs, TheCommandActsWhereTheKeyWasPressedAndTheKeysStayThere) {
  user::ProgramCommands commands;
  for (const Case& c : cases) press_key_in_dialog(commands, c);
}

}  // namespace
