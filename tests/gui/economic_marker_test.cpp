// The economic marker of an outline line in the running program, on the
// fish cannery (economic analysis on, its canned tuna valued, its export
// credit taken into the economic analysis): each line shows the marker of
// its state; a click on the marker of a valued line asks whether to delete
// that valuation, or to take a loan out of the economic analysis, and names
// it; Cancel keeps it. A valuation line with nothing to open says how its
// items get their valuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/item_data_state.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int textTakeLoanOut = 2111;        // the question on a loan's marker
constexpr int textHowItemsGetValued = 2110;  // a valuation line with nothing to open

class EconomicMarker : public StartupTest {
 protected:
  int openFishCannery() {
    const std::string file = std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30";
    const int slot = open_project_file(file.c_str(), 0);
    EXPECT_GE(slot, 0);
    if (slot >= 0) {
      EXPECT_NE(slots[slot].data.image.economicEnabled, 0);
    }
    return slot;
  }
};

std::string name_of(const InputItem* item, int slot) { return item_name(item->nameNumber, item->listKind, 0, slot); }

// The marker a line shows before the icon at its end, as drawn: the colours
// of its 16 pixels wide box, from the box's top to the frame the current
// line gets at its bottom (the box reaches past a line lower than itself),
// read while the line is the current one (a click on its text brings it
// into view). Two lines that show the same marker give the same colours.
std::vector<unsigned> marker_shown(InputItem* item, int slot) {
  if (!outline_driver::click_item(item, slot)) return {};
  VgmWidget* outline = outline_driver::outline_of(slot);
  VgmRect r;
  if (!Tkit_TreeLineRect(outline, static_cast<VgmLine*>(item->outlineLine), &r)) return {};
  constexpr int box = 16;
  constexpr int boxFromTheEnd = 2 * box + 3;  // the marker stands before the end icon
  constexpr int boxFromTheTop = 2;
  constexpr int frame = 2;
  const int height = std::min(box, r.height - boxFromTheTop - frame);
  return pixels_in(outline, {r.x + r.width - boxFromTheEnd, r.y + boxFromTheTop, box, height});
}

TEST_F(EconomicMarker, AClickOnTheMarkerOfAValuedLineNamesTheValuationItWouldDelete) {
  runWithSteps([&] {
    user::Messages messages;  // every question answered with Cancel
    const int slot = openFishCannery();
    ASSERT_GE(slot, 0);
    InputItem* tuna = samples::input(kindSales, {1}, slot);
    InputItem* wages = samples::input(kindProductionCosts, {2, 5, 1}, slot);
    InputItem* credit = samples::input(kindFinancing, {2, 21}, slot);
    ASSERT_NE(tuna, nullptr);
    ASSERT_NE(wages, nullptr);
    ASSERT_NE(credit, nullptr);
    ASSERT_NE(tuna->linkedItem, nullptr);
    ASSERT_EQ(wages->linkedItem, nullptr) << "the staff's fixed wages are not valued";
    ASSERT_NE(credit->linkedItemRef, 0u) << "listed in Loans in the economic analysis";
    InputItem* sales = tuna->parent;
    InputItem* loans = credit->parent;
    // The two markers as drawn: on the valued canned tuna, and on the fixed
    // wages, which may be valued and are not.
    const std::vector<unsigned> valued = marker_shown(tuna, slot);
    const std::vector<unsigned> notValued = marker_shown(wages, slot);
    ASSERT_FALSE(valued.empty());
    ASSERT_NE(valued, notValued);
    struct Case {
      const char* what;
      InputItem* item;
      Message asked;
      std::string said;  // the question's argument
    };
    const Case cases[] = {
        {"a valued sales line", tuna, messageDeleteValuation, name_of(tuna, slot)},
        {"its branch, every item of which is valued", sales, messageDeleteValuation, name_of(sales, slot)},
        {"a loan taken into the economic analysis", credit, messageGivenText,
         text_with_places(textTakeLoanOut, {"Export credit"})},
        {"its group, every loan of which is taken in", loans, messageGivenText,
         text_with_places(textTakeLoanOut, {name_of(loans, slot)})},
    };
    VgmWidget* outline = outline_driver::outline_of(slot);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(marker_shown(c.item, slot), valued);
      messages.shown.clear();
      user::click_line(outline, static_cast<VgmLine*>(c.item->outlineLine), user::OnLine::marker);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].number, c.asked);
      EXPECT_EQ(messages.shown[0].argument, c.said);
      EXPECT_NE(tuna->linkedItem, nullptr) << "Cancel keeps the valuation";
      EXPECT_NE(credit->linkedItemRef, 0u) << "Cancel keeps the loan in the economic analysis";
    }
  });
}

// OK on a loan's valued marker takes the loan out of the economic analysis
// (the list of its loans is left without it); a click on the marker it then
// shows takes it in again, without a question.
TEST_F(EconomicMarker, ALoansMarkerTakesItOutOfTheEconomicAnalysisAndInAgain) {
  runWithSteps([&] {
    user::Messages messages;
    const int slot = openFishCannery();
    ASSERT_GE(slot, 0);
    InputItem* tuna = samples::input(kindSales, {1}, slot);
    InputItem* wages = samples::input(kindProductionCosts, {2, 5, 1}, slot);
    InputItem* credit = samples::input(kindFinancing, {2, 21}, slot);
    InputItem* linkedLoans = samples::input(kindEconomic, {4}, slot);
    ASSERT_NE(linkedLoans, nullptr);
    const std::vector<unsigned> valued = marker_shown(tuna, slot);
    const std::vector<unsigned> notValued = marker_shown(wages, slot);
    VgmWidget* outline = outline_driver::outline_of(slot);
    struct Case {
      const char* what;
      std::vector<int> answers;
      std::size_t questions;
      bool takenIn;  // the loan's mark, and the economic loans' line complete
    };
    const Case cases[] = {
        {"OK to the question takes it out", {answerOk}, 1, false},
        {"a click on the marker of the loan left out takes it in", {}, 0, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (int a : c.answers) messages.answer(a);
      messages.shown.clear();
      ASSERT_TRUE(outline_driver::click_item(credit, slot));
      user::click_line(outline, static_cast<VgmLine*>(credit->outlineLine), user::OnLine::marker);
      EXPECT_EQ(messages.shown.size(), c.questions);
      EXPECT_EQ(credit->linkedItemRef != 0, c.takenIn);
      EXPECT_EQ(linkedLoans->dataState == itemComplete, c.takenIn);
      EXPECT_EQ(marker_shown(credit, slot), c.takenIn ? valued : notValued);
    }
  });
}

// A valuation line without a valuation in it has no window: Return, a
// double click or a click on its icon says how the items of its financial
// branch are valued, where nothing answered. The fish cannery's sales lose
// their valuations by their marker (OK), as its loan keeps its place.
TEST_F(EconomicMarker, AValuationLineWithNothingToOpenSaysHowItsItemsAreValued) {
  runWithSteps([&] {
    user::Messages messages;
    const int slot = openFishCannery();
    ASSERT_GE(slot, 0);
    InputItem* sales = samples::input(kindSales, {}, slot);
    InputItem* outputs = samples::input(kindEconomic, {2}, slot);
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(outputs, nullptr);
    VgmWidget* outline = outline_driver::outline_of(slot);
    ASSERT_TRUE(outline_driver::click_item(sales, slot));
    messages.answer(answerOk);
    user::click_line(outline, static_cast<VgmLine*>(sales->outlineLine), user::OnLine::marker);
    ASSERT_EQ(outputs->firstChild, nullptr) << "the sales' valuations are deleted";
    ASSERT_NE(samples::input(kindFinancing, {2, 21}, slot)->linkedItemRef, 0u);
    // Hand-made: the notice's text with the sales branch's name in both places.
    const std::string told = text_with_places(textHowItemsGetValued, {"Sales", "Sales"});
    struct Case {
      const char* what;
      std::function<void()> act;
    };
    const Case cases[] = {
        {"Return on its line", [&] { outline_driver::press_return_on(outputs, slot); }},
        {"a double click on its line", [&] { outline_driver::double_click_item(outputs, slot); }},
        {"a click on its icon",
         [&] { user::click_line(outline, static_cast<VgmLine*>(outputs->outlineLine), user::OnLine::endIcon); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_TRUE(outline_driver::show_item(outputs, slot));
      messages.shown.clear();
      c.act();
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].number, messageGivenText);
      EXPECT_EQ(messages.shown[0].argument, told);
      EXPECT_EQ(outputs->window, nullptr);
    }
  });
}

}  // namespace
