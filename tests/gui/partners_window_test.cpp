// The joint-venture partners window: Delete dimmed at two partners, a
// deleted partner's financing item and result tables removed and the
// partners after it renumbered with their per-partner values, a new
// partner's financing item made, and a commit that makes a missing
// discounting item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/partner_list.h"

namespace {

constexpr int slot = 1;
constexpr int resultTree = 2;
constexpr int partnerGroup = 25;
constexpr int nameColumn = 1;  // the list's first column after the row headings

// A test calls make_partners first and then, if it works the window, open; the row and button
// helpers need the list and window that open stores.
class PartnersWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    // The hooks answer at once with fixed numbers, so a question raised by a click cannot leave
    // the test waiting for a user.
    MessageBoxHooks boxes{};
    boxes.askOkCancel = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::partners, partnersWindow);
    project->setHorizon(1, 4);
  }
  // The partner count is set before the investment branch is made, so that branch is built with
  // the final count in place. Passing false for withDiscounting leaves the discounting item out,
  // for the test in which the commit has to make it.
  void make_partners(int count, bool withDiscounting = true) {
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies, kindPartners}) create_item_branch(kind, 0, slot);
    // The partners branch makes two; the test's count replaces them.
    project->setPartners(count);
    if (withDiscounting) create_item_branch(kindDiscounting, 0, slot);
    create_item_branch(kindInvestment, 0, slot);
    partners = find_item(1, kindPartners, ItemKey{}, slot);
    ASSERT_NE(partners, nullptr);
  }
  // OkBut may already have closed the window, and a test that never opened one leaves the pointer
  // null, so both are checked. The window is left while its project still exists.
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  void open() {
    ASSERT_EQ(open_window(WindowKind::partners, partners, slot), 1);
    window = static_cast<VgmWidget*>(partners->window);
    ASSERT_NE(window, nullptr);
    list = Vgm_ChildByName(window, "PartnerLBox");
  }
  // The partner's name clicked in the list.
  void select_row(int row) { user::click_cell(list, nameColumn, row); }
  VgmWidget* button(const char* name) { return Vgm_ChildByName(window, name); }
  void press(const char* name) { user::click(button(name)); }
  // n counts partners from 1, so the third has the key {1, 3}.
  InputItem* financing(int n) { return find_item(1, kindFinancing, ItemKey{1, n}, slot); }
  // n counts from 1 here too, but the key's second number is offset by 7: partner 3 is looked up
  // under {2, 10}, partner 2 under {2, 9}.
  ResultNode* results(int n) { return find_result_node(resultTree, partnerGroup, ItemKey{2, n + 7}, slot); }
  // Unlike financing and results, this takes an array index from 0: partner_name(1) is the second
  // partner.
  std::string partner_name(int i) {
    return item_name(slots[slot].data.partners[static_cast<std::size_t>(i)].image.nameNumber, 0, 0, slot);
  }

  std::unique_ptr<TemplateSlot> project;
  InputItem* partners = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* list = nullptr;
};

TEST_F(PartnersWindowTest, TwoPartnersCannotBeDeleted) {
  make_partners(2);
  open();
  select_row(1);
  EXPECT_EQ(user::enabled(button("DeleteBut")), false);
  EXPECT_EQ(user::enabled(button("EditBut")), true);
  EXPECT_EQ(user::enabled(button("NewBut")), true);
  render_test_picture(window, "win_jv_two_partners");
}

TEST_F(PartnersWindowTest, DeletingTheSecondOfThreeRenumbersTheThird) {
  make_partners(3);
  slots[slot].data.stbData = std::make_unique<StbData>();
  // Index 2 belongs to the third partner; the distinct value lets the test see it arrive at index
  // 1 once the second partner is gone.
  slots[slot].data.stbData->partnerValues[2] = 33.0;
  InputItem* third = financing(3);
  ASSERT_NE(third, nullptr);
  ASSERT_NE(financing(2), nullptr);
  open();
  select_row(2);
  EXPECT_EQ(user::enabled(button("DeleteBut")), true);
  press("DeleteBut");
  EXPECT_EQ(Tkit_ListRowCount(list), 2);
  render_test_picture(window, "win_jv_deleted");
  press("OkBut");
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].data.image.partnerCount, 2);
  EXPECT_EQ(financing(3), nullptr);
  // The item is kept, not made anew: the pointer taken before the deletion is now found under
  // number 2, its key changed from {1, 3} to {1, 2}.
  EXPECT_EQ(financing(2), third);
  EXPECT_EQ(third->key[1], 2);
  EXPECT_EQ(slots[slot].data.stbData->partnerValues[1], 33.0);
  // The name travels with the partner unchanged, while partnerNumber goes from 3 to 2.
  EXPECT_EQ(partner_name(1), "Partner 3");
  EXPECT_EQ(slots[slot].data.partners[1].image.partnerNumber, 2);
  EXPECT_EQ(slots[slot].modified, 1);
}

// The window's close drops a results tree that is no longer valid, so the
// commit's work on the result tables is seen on the list itself.
TEST_F(PartnersWindowTest, TheCommitMovesTheResultTablesWithTheirPartner) {
  make_partners(3);
  ASSERT_EQ(build_result_tree(20, 0, slot), 1);
  ResultNode* thirdResults = results(3);
  ASSERT_NE(thirdResults, nullptr);
  ASSERT_NE(results(2), nullptr);
  PartnerList partnerList;
  init_partner_list(partnerList, slot);
  // The list index counts from 0, so 1 takes out the second partner. Its node was under {2, 9},
  // where the third partner's node is expected after the store.
  delete_partner_entry(partnerList, 1);
  store_partners(partnerList, partners, 0, slot);
  EXPECT_EQ(results(3), nullptr);
  EXPECT_EQ(results(2), thirdResults);
  EXPECT_EQ(slots[slot].resultTreeValid, 0);
}

TEST_F(PartnersWindowTest, ANewPartnerGetsItsFinancingItem) {
  make_partners(2);
  open();
  press("NewBut");
  // While the new entry is open in the panel OkBut is dimmed; AcceptBut has to take the entry into
  // the list first.
  EXPECT_EQ(user::enabled(button("OkBut")), false);
  VgmWidget* panel = Vgm_ChildByName(window, "EditPanel");
  user::enter(Vgm_ChildByName(panel, "NameTEd"), "Fund");
  user::click(Vgm_ChildByName(panel, "ForeignRBut"));
  press("AcceptBut");
  EXPECT_EQ(Tkit_ListRowCount(list), 3);
  render_test_picture(window, "win_jv_new_partner");
  press("OkBut");
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].data.image.partnerCount, 3);
  EXPECT_EQ(partner_name(2), "Fund");
  EXPECT_EQ(slots[slot].data.partners[2].image.defaultColumn, 1);
  ASSERT_NE(financing(3), nullptr);
  EXPECT_EQ(slots[slot].data.partners[2].financingItem, financing(3));
}

TEST_F(PartnersWindowTest, ACommitMakesAMissingDiscountingItem) {
  make_partners(2, false);
  ASSERT_EQ(item_exists(kindDiscounting, ItemKey{}, slot), 0);
  // No partner is edited in this test, so OK alone must make the item and bring dataState from 1
  // to 0.
  partners->dataState = 1;
  open();
  press("OkBut");
  Vgm_ProcessEvents();
  EXPECT_EQ(partners->dataState, 0);
  EXPECT_NE(item_exists(kindDiscounting, ItemKey{}, slot), 0);
}

TEST_F(PartnersWindowTest, ANameAloneKeepsTheResultsValid) {
  make_partners(2);
  partners->dataState = 0;
  // Set by hand so that a commit which cleared it would be noticed. The partner renamed is row 1
  // of the list, array index 0.
  slots[slot].resultsValid = 1;
  open();
  select_row(1);
  press("EditBut");
  VgmWidget* panel = Vgm_ChildByName(window, "EditPanel");
  user::enter(Vgm_ChildByName(panel, "NameTEd"), "Renamed");
  press("AcceptBut");
  press("OkBut");
  Vgm_ProcessEvents();
  EXPECT_EQ(partner_name(0), "Renamed");
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

}  // namespace
