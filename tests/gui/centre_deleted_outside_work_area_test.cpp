// A cost centre deleted while a window that stands outside the main
// window's work area holds a working copy of an item assigned to it: here
// every window stands on its own, as there is no main window. The deletion
// reached only the windows of the work area, so that the copy kept the
// freed centre and OK stored it as the item's block. It reaches every open
// window of the project: after OK the item names the level-2 centre above.
#include <gtest/gtest.h>

#include <string>

#include "framework/item_edits.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "item_window_fixture.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"
#include "windows/invest/cost_windows.h"
#include "windows/invest/invest_windows.h"

namespace {

// The second level-2 centre and a centre of the user's below it.
const std::initializer_list<int> secondCentre = {2};
const std::initializer_list<int> workshopKey = {2, 21};

class CentreDeletedOutsideWorkArea : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::investment, investmentWindow);
    register_window(WindowKind::productionCost, productionCostWindow);
    register_window(WindowKind::loan, loanWindow);
    samples::build_multi_product_plant(projectSlot);
  }
  // The user's centre "Workshop" below the second centre.
  InputItem* add_workshop() {
    InputItem* workshop = samples::add_user_item(kindCostCentres, workshopKey, "Workshop", projectSlot);
    if (workshop) {
      auto centre = std::make_unique<CostCentreData>();
      set_product_flags(centre->image.productFlags, projectSlot);
      workshop->data = std::move(centre);
    }
    return workshop;
  }
};

TEST_F(CentreDeletedOutsideWorkArea, TheCopyOfAWindowOnItsOwnTakesTheLevelTwoCentre) {
  struct Case {
    const char* what;
    int kind;
    std::initializer_list<int> key;
    WindowKind window;
  };
  const Case cases[] = {
      {"investment window", kindInvestment, {1}, WindowKind::investment},
      {"production-cost window", kindProductionCosts, {1, 4}, WindowKind::productionCost},
      {"loan window", kindFinancing, {2, 21}, WindowKind::loan},
  };
  ASSERT_EQ(Vgm_MainWindow(), nullptr) << "the windows stand on their own";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputItem* workshop = add_workshop();
    InputItem* levelTwo = samples::input(kindCostCentres, secondCentre, projectSlot);
    item = samples::input(c.kind, c.key, projectSlot);
    ASSERT_TRUE(workshop && levelTwo && item && item->data);
    item->data->costCentreItem = workshop;
    open_on_item(c.window);

    // Another window deletes the centre, as the outline's Delete does.
    delete_items(workshop, 1, 0, projectSlot);
    ASSERT_EQ(samples::input(kindCostCentres, workshopKey, projectSlot), nullptr);
    user::ok(window);
    Vgm_ProcessEvents();
    ASSERT_FALSE(Vgm_WindowExists(window)) << "OK closed the window";
    window = nullptr;
    EXPECT_EQ(item->data->costCentreItem, levelTwo);
  }
}

}  // namespace
