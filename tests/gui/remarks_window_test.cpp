// The remarks dialog: the caller's topic preselected, a text kept when
// another topic is chosen, the shown text kept only by OK, the topics
// without a remark neither listed nor stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/remark_topics.h"

namespace {

constexpr int slot = 1;
constexpr int costTopic = 10;
constexpr int productTopic = 3;
constexpr int investmentTopic = 9;

class RemarksDialog : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::remarks, remarksDialog);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
    slots[slot].modified = 0;
    slots[slot].resultsValid = 1;
  }
  void TearDown() override {
    project.reset();
    SettingsDialogTest::TearDown();
  }
  int open_from(WindowKind kind, void* object) {
    WindowRequest r;
    r.kind = WindowKind::remarks;
    r.object = object;
    r.slot = slot;
    r.fromKind = kind;
    return open_window(r);
  }
  static VgmWidget* combo(VgmWidget* w) { return Vgm_ChildByName(w, "TopicCBox"); }
  static VgmWidget* text(VgmWidget* w) { return Vgm_ChildByName(w, "RemarkTArea"); }
  static int chosen_topic(VgmWidget* w) {
    const int i = Tkit_ComboSelected(combo(w));
    return i >= 0 ? static_cast<int>(Tkit_ComboItemValue(combo(w), i)) : -1;
  }
  static void choose_topic(VgmWidget* w, int topic) {
    for (int i = 0; i < Tkit_ComboCount(combo(w)); ++i) {
      if (Tkit_ComboItemValue(combo(w), i) == topic) user::choose(combo(w), i);
    }
  }
  std::unique_ptr<TemplateSlot> project;
};

TEST_F(RemarksDialog, TheCallersTopicIsPreselectedAndOkStoresItsText) {
  InputItem* cost = samples::input(kindProductionCosts, {1, 1}, slot);
  ASSERT_NE(cost, nullptr);
  then([](VgmWidget* w) {
    EXPECT_EQ(chosen_topic(w), costTopic);
    for (int i = 0; i < Tkit_ComboCount(combo(w)); ++i) {
      const long t = Tkit_ComboItemValue(combo(w), i);
      EXPECT_NE(t, 14);
      EXPECT_NE(t, 19);
    }
    user::enter(text(w), "Costs from the supplier's offer");
    keep_picture(w, "win_rem");
    user::ok(w);
  });
  open_from(WindowKind::productionCost, cost);
  const std::string* remark = remark_of_topic(costTopic, slot);
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(*remark, "Costs from the supplier's offer");
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

TEST_F(RemarksDialog, AnotherTopicKeepsTheTextAndTheCloseBoxDropsTheLast) {
  InputItem* products = samples::input(productTopic, {}, slot);
  ASSERT_NE(products, nullptr);
  then([](VgmWidget* w) {
    EXPECT_EQ(chosen_topic(w), productTopic);
    user::enter(text(w), "Bricks only");
    choose_topic(w, investmentTopic);
    user::enter(text(w), "lost");
    close_soon(w);
  });
  open_from(WindowKind::productList, products);
  ASSERT_NE(remark_of_topic(productTopic, slot), nullptr);
  EXPECT_EQ(*remark_of_topic(productTopic, slot), "Bricks only");
  EXPECT_EQ(remark_of_topic(investmentTopic, slot), nullptr);
}

TEST_F(RemarksDialog, TheSameTextLeavesTheProjectUnmodified) {
  set_remark_of_topic(productTopic, "same", slot);
  slots[slot].modified = 0;
  InputItem* products = samples::input(productTopic, {}, slot);
  then([](VgmWidget* w) {
    EXPECT_EQ(user::text(text(w)), "same");
    user::ok(w);
  });
  open_from(WindowKind::productList, products);
  EXPECT_EQ(slots[slot].modified, 0);
}

TEST(RemarkTopics, AliasesAndTopicsWithoutARemark) {
  EXPECT_FALSE(topic_is_listed(14));
  EXPECT_FALSE(topic_is_listed(19));
  EXPECT_TRUE(topic_is_listed(18));
  EXPECT_EQ(result_topic(19), 20);
  EXPECT_EQ(result_topic(0), 20);
  EXPECT_EQ(result_topic(23), 23);
}

TEST_F(RemarksDialog, TopicsWithoutAPlaceStoreNothingAndAliasesShareARemark) {
  EXPECT_FALSE(set_remark_of_topic(14, "nowhere", slot));
  EXPECT_FALSE(set_remark_of_topic(18, "nowhere", slot));
  EXPECT_EQ(remark_of_topic(14, slot), nullptr);
  EXPECT_TRUE(set_remark_of_topic(19, "roots", slot));
  ASSERT_NE(remark_of_topic(20, slot), nullptr);
  EXPECT_EQ(*remark_of_topic(20, slot), "roots");
  EXPECT_TRUE(set_remark_of_topic(0, "first", slot));
  EXPECT_EQ(*remark_of_topic(1, slot), "first");
  EXPECT_TRUE(set_remark_of_topic(1, "", slot));
  EXPECT_EQ(remark_of_topic(1, slot), nullptr);
}

}  // namespace
