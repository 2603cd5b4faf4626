// The escalation rate shows alike in every window that has one: two
// decimals in the program's separators. The sales window printed it with a
// point and no thousands groups whatever the settings said.
#include <gtest/gtest.h>

#include <string>

#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "item_window_fixture.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_widget.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/cost_windows.h"
#include "windows/invest/invest_windows.h"

namespace {

// Checks that the escalation rate field of the investment, production cost and sales windows
// prints and reads numbers with the program's separators. The set-up registers the three windows
// and builds the sample project their items come from. The test then takes one item per window,
// puts a rate into its data, opens the window, compares the field's text, types a new rate and
// closes without storing.
class EscalationField : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::investment, investmentWindow);
    register_window(WindowKind::productionCost, productionCostWindow);
    register_window(WindowKind::sales, salesWindow);
    samples::build_single_product_plant(projectSlot);
  }
  // Cancel, and No to storing the changes.
  void close() {
    // The typed rate leaves the window changed, so both forms of the store question get a No ready
    // before Cancel is pressed.
    MessageBoxHooks hooks{};
    hooks.askYesAllNoCancel = [](int, const char*, int) { return answerNo; };
    hooks.askYesNoCancel = [](int, const char*) { return answerNo; };
    set_message_box_hooks(hooks);
    user::cancel(window);
    Vgm_ProcessEvents();
    window = nullptr;
  }
  VgmWidget* field() { return Vgm_ChildByName(window, "EscalationTEd"); }
};

TEST_F(EscalationField, EveryWindowShowsTheRateInTheProgramsSeparators) {
  ProgramSeparators separators(",", ".", 1);
  struct Case {
    const char* what;
    int kind;
    // The list only points at its elements: they live as long as the table because the braces
    // below initialise it directly.
    std::initializer_list<int> key;
    WindowKind window;
  };
  const Case cases[] = {
      {"investment", kindInvestment, {1}, WindowKind::investment},
      {"production cost", kindProductionCosts, {1, 1}, WindowKind::productionCost},
      {"sales", kindSales, {1}, WindowKind::sales},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item = samples::input(c.kind, c.key, projectSlot);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->data, nullptr);
    // Set before the window opens, and above a thousand so that both separators show: 1234.5
    // becomes 1.234,50.
    item->data->header()->escalationRate = 1234.5;
    open_on_item(c.window);
    EXPECT_EQ(user::text(field()), "1.234,50") << "as the window opens";
    user::enter(field(), "2,5");
    EXPECT_EQ(user::text(field()), "2,50") << "once typed";
    close();
  }
}

}  // namespace
