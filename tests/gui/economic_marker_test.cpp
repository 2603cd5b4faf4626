// The economic marker of an outline line in the running program, on the
// fish cannery (economic analysis on, its canned tuna valued): a click on
// the marker of a valued line asks whether to delete that valuation, and
// names it; Cancel keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

class EconomicMarker : public StartupTest {};

TEST_F(EconomicMarker, AClickOnTheMarkerOfAValuedLineNamesTheValuationItWouldDelete) {
  runWithSteps([&] {
    user::Messages messages;  // every question answered with Cancel
    const std::string file = std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30";
    const int slot = open_project_file(file.c_str(), 0);
    ASSERT_GE(slot, 0);
    ASSERT_NE(slots[slot].data.image.economicEnabled, 0);
    InputItem* tuna = samples::input(kindSales, {1}, slot);
    ASSERT_NE(tuna, nullptr);
    ASSERT_NE(tuna->linkedItem, nullptr);
    InputItem* sales = tuna->parent;
    struct Case {
      const char* what;
      InputItem* item;
      Message asked;
      std::string named;
    };
    const Case cases[] = {
        {"a valued sales line", tuna, messageDeleteValuation, item_name(tuna->nameNumber, tuna->listKind, 0, slot)},
        {"its branch, every item of which is valued", sales, messageDeleteValuation,
         item_name(sales->nameNumber, sales->listKind, 0, slot)},
    };
    VgmWidget* outline = outline_driver::outline_of(slot);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_TRUE(outline_driver::click_item(c.item, slot));
      messages.shown.clear();
      user::click_line(outline, static_cast<VgmLine*>(c.item->outlineLine), user::OnLine::marker);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].number, c.asked);
      EXPECT_EQ(messages.shown[0].argument, c.named);
      EXPECT_NE(tuna->linkedItem, nullptr) << "Cancel keeps the valuation";
    }
  });
}

}  // namespace
