// The traded share of the canned tuna's economic valuation, one rule
// whichever way it comes: the calculator subtracts a second component of
// 500 (that is not traded) from the border price and gives 14,000 / 13,500
// = 103.70 %, which the window took and stored, while the same share typed
// into the field was refused "from 0 to 100". The share takes any number,
// from the calculator or typed; only what is no number is refused.
#include <gtest/gtest.h>

#include <string>

#include "gui_test_support.h"
#include "model/records/econ_item_record.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* tradedField = "ValuesPanel/TradedTEd";

// The second component's value typed into the calculator, then its OK.
void component_of_500(VgmWidget* calculator) {
  render_test_picture(calculator, "traded_share_calculator");
  constexpr int secondComponent = 2, valueRow = 1;
  user::type_into_cell(typed::child(calculator, "ValueLBox"), secondComponent, valueRow, "500");
  user::ok(calculator);
  user::end_left_open(calculator, "its OK");
}

std::string stored_share(const typed::Program& p) {
  const InputItem* valuation = p.item(kindEconomic, {2, 1});
  const InputItem* tuna = valuation ? valuation->linkedItem : nullptr;
  return tuna && tuna->economicData ? typed::fixed(tuna->economicData->foreignShare, 2) : "none";
}

struct Case {
  const char* what;
  const char* typed;  // none: the calculator gives the share
  const char* shown;
};

TEST_F(TypedFieldsTest, TheTradedShareTakesWhatTheCalculatorGivesAndTheSameTyped) {
  runWithSteps([&] {
    const typed::Program p = typed::open_program(fishCannery);
    ASSERT_GE(p.slot, 0);
    const typed::Step openValuation = typed::item_window(kindEconomic, {2, 1});
    const Case cases[] = {
        {"from the calculator", nullptr, "103.70"},
        {"typed as the calculator gave it", "103.7", "103.70"},
        {"typed below nothing", "-3.5", "-3.50"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      user::Messages messages;
      openValuation(p);
      VgmWidget* window = Tkit_MdiActiveWindow();
      ASSERT_NE(window, nullptr);
      VgmWidget* field = typed::child(window, tradedField);
      ASSERT_NE(field, nullptr);
      if (c.typed) {
        user::enter(field, c.typed);
      } else {
        Vgm_SetModalHook(component_of_500);
        user::click(typed::child(window, "CalcBut"));
        Vgm_SetModalHook(nullptr);
      }
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().argument;
      EXPECT_EQ(user::text(field), c.shown);
      render_test_picture(window, std::string("traded_share_") + (c.typed ? "typed" : "calculated"));
      user::ok(window);
      EXPECT_FALSE(Vgm_WindowExists(window)) << "OK did not store the share";
      EXPECT_EQ(stored_share(p), c.shown);
    }
  });
}

}  // namespace
