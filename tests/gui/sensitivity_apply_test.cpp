// After the sensitivity analysis writes a change into the project (Apply),
// the project can be calculated again and shows the changed results: the
// brick plant with its product's prices 10 % lower, through the real
// sensitivity and calculation windows, against the same project whose
// prices were lowered by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "results/calc_window.h"
#include "results/switching.h"
#include "results/win_sens.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int salesPage = 2;
constexpr int priceChangeColumn = 3;
// The brick plant's net present value as calculated from its file.
constexpr double samplePresentValue = 2439038.60;

std::function<void(VgmWidget*)> onSensitivity;
std::function<void(VgmWidget*)> onSwitching;
std::vector<int> asked;

// The calculation window is started and its warnings list closed; the
// sensitivity and switching windows are the test's.
void answer_modal(VgmWidget* window) {
  if (Vgm_ChildByName(window, "WarningsLBox")) {
    user::click(Vgm_Child(window, 1));
  } else if (Vgm_ChildByName(window, "TablesLBox")) {
    user::click(Vgm_Child(window, 1));
  } else if (Vgm_ChildByName(window, "NBook") && Vgm_ChildByName(window, "ApplyBut")) {
    if (onSensitivity) onSensitivity(window);
  } else if (onSwitching) {
    onSwitching(window);
  }
}

int answer_ok(int message, const char*) {
  asked.push_back(message);
  return 0;
}

// The leaves of the sales page with their prices changed by -10 % and
// applied, as a user types them; then OK.
void lower_sales_prices(VgmWidget* w) {
  user::click_tab(Vgm_ChildByName(w, "NBook"), salesPage);
  VgmWidget* list = Vgm_ChildByName(w, "LBox");
  for (int row = 1; row <= Tkit_ListRowCount(list); ++row) user::type_into_cell(list, priceChangeColumn, row, "-10");
  ASSERT_TRUE(user::enabled(Vgm_ChildByName(w, "ApplyBut")));
  user::click(Vgm_ChildByName(w, "ApplyBut"));
  user::ok(w);
}

// Every sales entry of the slot at 90 % of its price.
void lower_prices_by_hand(InputItem* item) {
  for (; item; item = item->nextSibling) {
    if (auto* sales = item->data ? dynamic_cast<SalesData*>(item->data.get()) : nullptr) {
      for (SalesEntry& e : sales->entries) {
        const bool linked = e.quantity * e.unitPrice == e.amount;
        e.unitPrice *= 0.9;
        e.amount = linked ? e.quantity * e.unitPrice : e.amount * 0.9;
      }
    }
    lower_prices_by_hand(item->firstChild);
  }
}

class SensitivityApplyTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    asked.clear();
    MessageBoxHooks boxes{};
    boxes.askOkCancel = answer_ok;
    set_message_box_hooks(boxes);
    Vgm_SetModalHook(answer_modal);
  }
  void TearDown() override {
    onSensitivity = nullptr;
    onSwitching = nullptr;
    ResultsTest::TearDown();
  }
  // Calculate as the project window's menu offers it.
  static int calculate_enabled(int slot) {
    WindowContext ctx;
    ctx.kind = WindowKind::project;
    ctx.slot = slot;
    return menu_command_enabled(20, &ctx, 0);
  }
};

TEST_F(SensitivityApplyTest, AfterApplyTheProjectCalculatesWithTheChangedPrices) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  ASSERT_EQ(run_calculation_window(0), 1);
  EXPECT_NEAR(fetch_npv_indicator(0), samplePresentValue, 0.005);

  onSensitivity = lower_sales_prices;
  EXPECT_EQ(open_win_sens(0), 1);
  EXPECT_EQ(asked, std::vector<int>{27});
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
  // The changed project can be calculated at once.
  EXPECT_EQ(calculate_enabled(0), 1);
  ASSERT_EQ(run_calculation_window(0), 1);
  EXPECT_EQ(slots[0].resultsValid, 1);
  const double changed = fetch_npv_indicator(0);
  EXPECT_GT(std::fabs(changed - samplePresentValue), 1000.0);

  // The engine's value for the same prices lowered by hand.
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 1));
  lower_prices_by_hand(slots[1].data.inputRoot);
  calculate(1);
  EXPECT_NEAR(changed, fetch_npv_indicator(1), 0.005);

  // With the results valid again both switching-value buttons work.
  int switchingWindows = 0;
  onSwitching = [&](VgmWidget* w) {
    ++switchingWindows;
    user::cancel(w);
  };
  onSensitivity = [&](VgmWidget* w) {
    EXPECT_TRUE(user::enabled(Vgm_ChildByName(w, "SwitchABut")));
    EXPECT_TRUE(user::enabled(Vgm_ChildByName(w, "SwitchBBut")));
    user::click(Vgm_ChildByName(w, "SwitchABut"));
    user::click(Vgm_ChildByName(w, "SwitchBBut"));
    user::ok(w);
  };
  EXPECT_EQ(open_win_sens(0), 1);
  EXPECT_EQ(switchingWindows, 2);
}

}  // namespace
