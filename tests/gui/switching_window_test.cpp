// The switching-values window as a user works it, opened from the
// sensitivity window on the simple project (one product under Sales): the
// item tree opens and closes a branch at the first click on its mark, a
// click on a product leaves its branch open and Add takes the product,
// and a click on an entry's steps shows that entry's steps for editing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_tree.h"
#include "results/win_sens.h"
#include "results_fixture.h"
#include "support/simple_sales_project.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

using namespace example_project;

std::function<void(VgmWidget*)> onModal;
void modal_hook(VgmWidget* window) {
  if (onModal) onModal(window);
}

// The item list's columns: the branch's mark and the name.
constexpr int markColumn = 4;
constexpr int nameColumn = 3;
// The entry list's columns: the item's path and its steps.
constexpr int pathColumn = 1;
constexpr int stepsColumn = 2;

std::string name_of(const InputItem* item) { return item_name(item->nameNumber, item->listKind, 0, 0); }

class SwitchingWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(0);
    ASSERT_TRUE(project->loaded());
    build_simple_sales_project(*project, 5.0);
    slots[0].fileName = "SIMPLE.Q30";
    build_result_tree(20, 3, 0);
    slots[0].resultTreeValid = 1;
    calculate(0);
    Vgm_SetModalHook(modal_hook);
  }
  void TearDown() override {
    onModal = nullptr;
    Vgm_SetModalHook(nullptr);
    project.reset();
    ResultsTest::TearDown();
  }

  // The sensitivity window opened, its button for the switching values of
  // the net present value clicked, and the steps run in that window; both
  // windows are left with Cancel (changes not kept).
  void in_switching_window(const std::function<void(VgmWidget*)>& steps) {
    bool ran = false;
    onModal = [&](VgmWidget* w) {
      if (VgmWidget* open = Vgm_ChildByName(w, "SwitchBBut")) {
        user::click(open);
        user::click(Vgm_ChildByName(w, "CancelBut"));
        return;
      }
      if (!Vgm_ChildByName(w, "ItemLBox")) return;
      ran = true;
      steps(w);
      user::click(Vgm_ChildByName(w, "CancelBut"));
    };
    user::Messages recorded;
    messages = &recorded;
    recorded.answer(3);  // the changes are not kept
    open_win_sens(0);
    messages = nullptr;
    EXPECT_TRUE(ran);
  }

  // The row of the item list that shows the name; 0 when none does.
  static int row_showing(VgmWidget* list, const std::string& name) {
    for (int r = 1; r <= 20; ++r)
      if (user::cell(list, nameColumn, r) == name) return r;
    return 0;
  }

  // The sales group's row clicked in the item list, then Add the number of
  // times: as many entries of the group.
  static void add_sales_group(VgmWidget* w, int times) {
    VgmWidget* items = Vgm_ChildByName(w, "ItemLBox");
    user::click_cell(items, nameColumn, row_showing(items, name_of(simple_sales_item(0)->parent)));
    for (int i = 0; i < times; ++i) user::click(Vgm_ChildByName(w, "AddBut"));
  }
  // An entry's steps typed: a click on its steps, a click into the input
  // line, the shown steps rubbed out (a character a Backspace) and the
  // text typed, then Return.
  static void type_steps(VgmWidget* w, int row, int shownLength, const std::string& text) {
    user::click_cell(Vgm_ChildByName(w, "EntryLBox"), stepsColumn, row);
    user::click(Vgm_ChildByName(w, "InputTEd"));
    for (int i = 0; i < shownLength; ++i) user::press(keys::Backspace);
    user::type(text);
    user::press(keys::Return);
  }
  std::unique_ptr<TemplateSlot> project;
  // The message boxes shown while the switching window is open.
  user::Messages* messages = nullptr;
};

TEST_F(SwitchingWindow, TheFirstClickOnAMarkOpensTheBranchAndAProductBelowItStaysAndIsAdded) {
  const InputItem* product = simple_sales_item(0);
  const InputItem* sales = product->parent;
  ASSERT_NE(sales, nullptr);
  in_switching_window([&](VgmWidget* w) {
    VgmWidget* items = Vgm_ChildByName(w, "ItemLBox");
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    const int salesRow = row_showing(items, name_of(sales));
    ASSERT_GT(salesRow, 0);
    EXPECT_EQ(row_showing(items, name_of(product)), 0) << "the branch starts closed";

    // The first click on the mark opens the branch.
    user::click_cell(items, markColumn, salesRow);
    EXPECT_EQ(row_showing(items, name_of(product)), salesRow + 1);

    // A click on the product selects it; the branch stays open.
    user::click_cell(items, nameColumn, salesRow + 1);
    EXPECT_EQ(row_showing(items, name_of(product)), salesRow + 1);
    user::click(Vgm_ChildByName(w, "AddBut"));
    EXPECT_EQ(user::cell(entries, pathColumn, 1), name_of(sales) + " - " + name_of(product));

    // The group is added as well, after the product.
    user::click_cell(items, nameColumn, salesRow);
    user::click(Vgm_ChildByName(w, "AddBut"));
    EXPECT_EQ(user::cell(entries, pathColumn, 2), name_of(sales));

    // The mark closes the branch again at one click.
    user::click_cell(items, markColumn, salesRow);
    EXPECT_EQ(row_showing(items, name_of(product)), 0);
    render_test_picture(w, "switching_values_entries");
  });
}

TEST_F(SwitchingWindow, AClickOnAnEntrysStepsShowsThatEntrysSteps) {
  const InputItem* sales = simple_sales_item(0)->parent;
  in_switching_window([&](VgmWidget* w) {
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    VgmWidget* input = Vgm_ChildByName(w, "InputTEd");
    add_sales_group(w, 2);
    ASSERT_EQ(user::cell(entries, pathColumn, 2), name_of(sales));

    // The steps are typed into the input line, which shows the clicked cell's.
    user::click_cell(entries, stepsColumn, 1);
    ASSERT_EQ(user::text(input), "0");
    type_steps(w, 1, 1, "-5");
    EXPECT_EQ(user::cell(entries, stepsColumn, 1), "-5");
    // Each click shows the steps of the entry clicked, not of the one before.
    struct Case {
      int row;
      const char* shown;
    };
    for (const Case& c : {Case{2, "0"}, Case{1, "-5"}, Case{2, "0"}}) {
      user::click_cell(entries, stepsColumn, c.row);
      EXPECT_EQ(user::text(input), c.shown) << "row " << c.row;
    }
  });
}

// Steps typed on an entry's steps cell start an entry in the input line, as
// a change typed on the sensitivity window's list does (the entry list
// dropped the keys); Return or Tab takes them. A cell beside the steps
// takes no typing, as a grid's "---" cell does.
TEST_F(SwitchingWindow, StepsTypedOnTheListGoIntoTheInputLine) {
  in_switching_window([&](VgmWidget* w) {
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    VgmWidget* input = Vgm_ChildByName(w, "InputTEd");
    add_sales_group(w, 3);
    struct Case {
      int row;
      const char* typed;
      int leaveKey;
    };
    for (const Case& c : {Case{1, "-7", keys::Return}, Case{2, "12", keys::Tab}}) {
      SCOPED_TRACE(c.typed);
      user::click_cell(entries, stepsColumn, c.row);
      user::type(c.typed);
      EXPECT_EQ(user::focused(), input);
      EXPECT_EQ(user::text(input), c.typed);
      user::press(c.leaveKey);
      EXPECT_EQ(user::cell(entries, stepsColumn, c.row), c.typed);
    }
    EXPECT_TRUE(user::enabled(Vgm_ChildByName(w, "SearchBut")));
    render_test_picture(w, "switching_values_typed_on_list");
    user::click_cell(entries, pathColumn, 3);
    user::type("5");
    EXPECT_EQ(user::focused(), entries);
    EXPECT_EQ(user::cell(entries, stepsColumn, 3), "0");
  });
}

// The window opens with the keys in the target, the one field to type: they
// went to the indicator now, which is read-only, and the typed target was
// lost.
TEST_F(SwitchingWindow, TheKeysGoToTheTargetAsTheWindowOpens) {
  in_switching_window([&](VgmWidget* w) {
    user::activate(w);  // in front, as the window manager puts a new window
    user::type("500");
    user::tab();
    EXPECT_EQ(user::text(Vgm_ChildByName(w, "TargetTEd")), "500.00");
  });
}

// The input line's buttons and Escape give the list the keys back: the
// accept button with the steps taken, the cancel button and Escape with
// what was typed given up, refused steps too. The refused text stayed in
// the line with the focus and was refused again as the line was left.
TEST_F(SwitchingWindow, TheLinesButtonsAndEscapeGiveTheListTheKeysBack) {
  in_switching_window([&](VgmWidget* w) {
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    VgmWidget* input = Vgm_ChildByName(w, "InputTEd");
    add_sales_group(w, 1);
    struct Case {
      const char* what;
      const char* typed;
      std::function<void()> leave;
      const char* steps;  // the entry's steps then
    };
    const Case cases[] = {
        {"the accept button", "7", [&] { user::click(Vgm_ChildByName(w, "AcceptIBut")); }, "7"},
        {"the cancel button after a refusal", "x7", [&] { user::click(Vgm_ChildByName(w, "CancelIBut")); }, "7"},
        {"Escape after a refusal", "x8", [&] { user::press(keys::Escape); }, "7"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      messages->shown.clear();
      user::click_cell(entries, stepsColumn, 1);
      user::type(c.typed);
      if (c.typed[0] == 'x') {
        user::press(keys::Return);
        ASSERT_EQ(messages->shown.size(), 1u) << "refused";
      }
      c.leave();
      EXPECT_EQ(user::focused(), entries);
      EXPECT_EQ(user::cell(entries, stepsColumn, 1), c.steps);
      user::click_cell(Vgm_ChildByName(w, "ItemLBox"), 3, 1);
      EXPECT_EQ(messages->shown.size(), c.typed[0] == 'x' ? 1u : 0u) << "no second refusal";
      EXPECT_EQ(user::text(input), "");
    }
  });
}

// Steps that are no whole number from -99 to 99 are refused with a word and
// stay in the input line for correction ("0-20" was neither taken nor
// refused, and the letters of "ten" were lost as they were typed);
// corrected, they are taken.
TEST_F(SwitchingWindow, StepsTheEntryDoesNotTakeAreRefusedAndStayForCorrection) {
  in_switching_window([&](VgmWidget* w) {
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    VgmWidget* input = Vgm_ChildByName(w, "InputTEd");
    add_sales_group(w, 1);
    const std::string refusal = "Steps takes a whole number from -99 to 99.";
    for (const char* typed : {"0-20", "100", "-100", "--5", "ten"}) {
      messages->shown.clear();
      type_steps(w, 1, 1, typed);
      ASSERT_EQ(messages->shown.size(), 1u) << typed;
      EXPECT_EQ(messages->shown[0].argument.substr(0, refusal.size()), refusal) << typed;
      EXPECT_EQ(user::text(input), typed) << "the typed text stays for correction";
      EXPECT_EQ(user::focused(), input) << typed;
      EXPECT_EQ(user::cell(entries, stepsColumn, 1), "0") << typed;
      if (std::string(typed) == "0-20") render_test_picture(w, "switching_values_refused_steps");
      // Corrected over the refused text (selected), the steps are taken.
      user::type("-20");
      user::press(keys::Return);
      EXPECT_EQ(messages->shown.size(), 1u) << typed;
      EXPECT_EQ(user::cell(entries, stepsColumn, 1), "-20") << typed;
      type_steps(w, 1, 3, "0");
    }
  });
}

}  // namespace
