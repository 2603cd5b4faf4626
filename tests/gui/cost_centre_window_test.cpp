// The cost-centre window: the products a centre serves, the items a changed
// set leaves misfitting with their corrections, the ancestors' sets, and
// a store refused from the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/cost_links.h"
#include "framework/window_registry.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/records/currency_record.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/setup/allocation_windows.h"

namespace {

// Drives the window of a single cost centre, in which products are added to or removed from the
// set it serves. The fixture makes one level-2 centre, area, and the tests hang their own centres
// and charged items below it before they open the window. OK checks the charged items against the
// new set; misfits come up in a modal list that run_list passes to listAction, and the answer
// there decides whether flags and corrections are stored or the window stays open. One test calls
// the path check directly, without a window.
constexpr int slot = 1;
// Has to be set before ok() when the test expects a list; while it is empty, run_list just closes
// the window.
std::function<void(VgmWidget*)> listAction;
std::vector<CostLinkEntry> shownLinks;
void run_list(VgmWidget* w) {
  if (listAction) {
    listAction(w);
  } else {
    system_close(w);
  }
}

class CostCentreWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::costCentre, costCentreWindow);
    register_window(WindowKind::costLinks, costLinkList);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    project->setProducts(3);
    project->setHorizon(1, 4);
    ProjectData& d = slots[slot].data;
    d.image.costCentresEnabled = 1;
    d.image.allocationKeysEnabled = 1;
    make_currency_table(d);
    d.image.allocationKeyCount = 6;
    make_allocation_keys(d, slot);
    // Production costs are not among these branches; the test that needs them makes that branch
    // itself.
    for (int kind : {kindIdentification, kindCostCentres, kindInvestment}) create_item_branch(kind, 0, slot);
    area = samples::input(kindCostCentres, {1}, slot);
    ASSERT_NE(area, nullptr);
    give_flags(area, {1, 1, 1});
    Vgm_SetModalHook(run_list);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    listAction = nullptr;
    // A window closed by OK leaves its old pointer here, so the existence check comes before any
    // use.
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    ResultsTest::TearDown();
  }
  // The list starts at product 1 and the remaining flags become 0: {1, 1, 0} serves products 1 and
  // 2. The block the centre had is replaced.
  static void give_flags(InputItem* centre, std::initializer_list<int> flags) {
    auto data = std::make_unique<CostCentreData>();
    for (auto& f : data->image.productFlags) f = 0;
    int p = 0;
    for (int f : flags) data->image.productFlags[p++] = static_cast<std::int16_t>(f);
    centre->data = std::move(data);
  }
  static std::vector<int> flags_of(const InputItem* centre) {
    const auto* d = dynamic_cast<const CostCentreData*>(centre->data.get());
    return {d->image.productFlags[0], d->image.productFlags[1], d->image.productFlags[2]};
  }
  // A user centre below parent (key bytes from 21 on, as the structure
  // editor gives them).
  InputItem* sub_centre(InputItem* parent, const char* name, std::initializer_list<int> flags) {
    std::vector<int> key;
    // The parent's key has level - 1 entries. Below area, level 2 with key {1}, the first child
    // gets {1, 21}; below that centre the first gets {1, 21, 21} and the second {1, 21, 22}.
    for (int i = 0; i < parent->level - 1; ++i) key.push_back(parent->key[i]);
    key.push_back(21 + parent->childCount);
    InputItem* c = nullptr;
    // add_user_item takes a braced list, which can't be built from a vector at run time, so the
    // lengths are written out. They cover levels 3 to 5; a deeper parent gives null.
    switch (key.size()) {
      case 2: c = samples::add_user_item(kindCostCentres, {key[0], key[1]}, name, slot); break;
      case 3: c = samples::add_user_item(kindCostCentres, {key[0], key[1], key[2]}, name, slot); break;
      case 4: c = samples::add_user_item(kindCostCentres, {key[0], key[1], key[2], key[3]}, name, slot); break;
      default: break;
    }
    if (c) give_flags(c, flags);
    return c;
  }
  // An investment item charged to a centre with a key.
  InputItem* charged_investment(InputItem* centre, int key) {
    for (int k = 1; k <= 9; ++k) {
      InputItem* item = samples::input(kindInvestment, {k}, slot);
      // Items with sub-items or a block are passed over, so a second call finds the next free item
      // and leaves the first one's charge alone.
      if (!item || item->firstChild || item->data) continue;
      auto block = std::make_unique<InvestmentData>();
      init_investment_data(*block, slot);
      block->costCentreItem = centre;
      block->image.header.allocationKeyNumber = static_cast<std::uint8_t>(key);
      samples::give(item, std::move(block));
      return item;
    }
    return nullptr;
  }
  // The ASSERTs return from this helper only; the calling test goes on after a failure.
  void open(InputItem* centre) {
    ASSERT_EQ(open_window(WindowKind::costCentre, centre, slot), 1);
    window = static_cast<VgmWidget*>(centre->window);
    ASSERT_NE(window, nullptr);
  }
  void select(const char* grid, int row) { user::click_cell(Vgm_ChildByName(window, grid), 1, row); }
  // The row has to be selected first, because the button works on the selected product.
  void remove_row(int row) {
    select("FlaggedLBox", row);
    user::click(Vgm_ChildByName(window, "RemoveBut"));
  }
  void add_row(int row) {
    select("ProductsLBox", row);
    user::click(Vgm_ChildByName(window, "AddBut"));
  }
  // The events are processed afterwards, so that a test sees whether the window has really closed.
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
  }

  std::unique_ptr<TemplateSlot> project;
  InputItem* area = nullptr;
  VgmWidget* window = nullptr;
};

TEST_F(CostCentreWindow, AUserKeyOverOtherProductsGetsTheDefaultKeyAndBuiltInKeysStay) {
  InputItem* kilns = sub_centre(area, "Kilns", {1, 1, 0});
  ASSERT_NE(kilns, nullptr);
  ASSERT_EQ(kilns->level, 3);
  ProjectData& d = slots[slot].data;
  // The entries not written are 0, so the key covers products 1 and 2, just as Kilns does.
  const std::int16_t twoProducts[20] = {1, 1, 0};
  init_allocation_key(d.allocationKeys[7], 7, twoProducts, slot);
  d.allocationKeys[7].image.defined = 1;
  InputItem* keyed = charged_investment(kilns, 7);
  InputItem* builtIn = charged_investment(kilns, 5);
  ASSERT_NE(keyed, nullptr);
  ASSERT_NE(builtIn, nullptr);
  std::vector<std::string> marks;
  listAction = [&](VgmWidget* w) {
    keep_picture(w, "win_cc_links");
    user::ok(w);
  };
  open(kilns);
  // Row 3 is product 3 although 1 and 2 are already flagged, so this list counts all products and
  // not only those still free. Kilns becomes {1, 1, 1}, which key 7 with {1, 1, 0} no longer
  // matches.
  add_row(3);
  keep_picture(window, "win_cc");
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  // The braces widen the 8-bit key number to int, so that a failure prints a number and not a
  // character.
  EXPECT_EQ(int{keyed->data->header()->allocationKeyNumber}, int{settings.defaultKeyNumber});
  // Key 5 is charged to the same centre, yet the changed set doesn't touch it.
  EXPECT_EQ(int{builtIn->data->header()->allocationKeyNumber}, 5);
  EXPECT_EQ(flags_of(kilns), (std::vector<int>{1, 1, 1}));
}

TEST_F(CostCentreWindow, CancelInTheListKeepsTheWindowAndItsChanges) {
  InputItem* kilns = sub_centre(area, "Kilns", {1, 1, 0});
  ProjectData& d = slots[slot].data;
  const std::int16_t twoProducts[20] = {1, 1, 0};
  init_allocation_key(d.allocationKeys[7], 7, twoProducts, slot);
  d.allocationKeys[7].image.defined = 1;
  InputItem* keyed = charged_investment(kilns, 7);
  listAction = [](VgmWidget* w) { user::cancel(w); };
  open(kilns);
  add_row(3);
  ok();
  ASSERT_TRUE(Vgm_WindowExists(window));
  EXPECT_EQ(int{keyed->data->header()->allocationKeyNumber}, 7);
  // Nothing is stored after Cancel, neither the item's new key nor the flags; product 3 lives on
  // only in the open window.
  EXPECT_EQ(flags_of(kilns), (std::vector<int>{1, 1, 0}));
  EXPECT_FALSE(user::enabled(Vgm_ChildByName(window, "AddBut")));  // product 3 is still flagged in the window
}

TEST_F(CostCentreWindow, AProductRemovedDeepDownLeavesTheParentsUnlessASiblingServesIt) {
  InputItem* kilns = sub_centre(area, "Kilns", {1, 1, 1});
  InputItem* kilnA = sub_centre(kilns, "Kiln A", {1, 1, 0});
  // Kiln B shares product 1 with Kiln A and alone serves product 3, so only product 2 depends on
  // Kiln A.
  InputItem* kilnB = sub_centre(kilns, "Kiln B", {1, 0, 1});
  ASSERT_NE(kilnB, nullptr);
  ASSERT_EQ(kilnA->level, 4);
  open(kilnA);
  remove_row(2);  // product 2: no sibling serves it
  ok();
  EXPECT_EQ(flags_of(kilnA), (std::vector<int>{1, 0, 0}));
  // The parent's set is what its sub-centres serve together: {1, 0, 0} and {1, 0, 1} give {1, 0,
  // 1}. Area, at level 2, keeps all three.
  EXPECT_EQ(flags_of(kilns), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(flags_of(area), (std::vector<int>{1, 1, 1}));
}

TEST_F(CostCentreWindow, RemoveNeedsTwoProductsBelowLevelTwo) {
  open(area);
  select("FlaggedLBox", 1);
  // Three products are flagged, so it is the centre's level and not a last product that disables
  // the button.
  EXPECT_FALSE(user::enabled(Vgm_ChildByName(window, "RemoveBut")));
}

TEST_F(CostCentreWindow, ANameChangeAloneKeepsTheResults) {
  InputItem* kilns = sub_centre(area, "Kilns", {1, 1, 0});
  // Marked valid beforehand, so that a store which drops the results would show.
  slots[slot].resultsValid = 1;
  open(kilns);
  user::enter(Vgm_ChildByName(window, "Description"), "Kiln house");
  ok();
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

// A file may hold centres deeper than the program makes: the path of a
// level-7 centre has five entries (the centre and its four ancestors of
// level 3 or more).
TEST_F(CostCentreWindow, TheCheckFollowsTheWholePathOfADeepCentre) {
  InputItem* p = sub_centre(area, "L3", {1, 1, 1});
  InputItem* chain[5] = {p};
  for (int level = 4; level <= 7; ++level) {
    // Made by hand, since sub_centre stops at level 5. The item at chain[i] has level i + 3, so
    // level 7 is chain[4] and its parent chain[3].
    auto data = std::make_unique<InputItem>();
    data->kind = kindCostCentres;
    data->level = static_cast<std::uint8_t>(level);
    data->parent = chain[level - 4];
    // From here the parent's firstChild is the link to the item, and the loop at the end of the
    // test deletes it.
    InputItem* child = data.release();
    chain[level - 4]->firstChild = child;
    give_flags(child, {1, 1, 1});
    chain[level - 3] = child;
  }
  const std::int16_t edited[20] = {1, 0, 0};
  // The edited set stands for the deepest centre without being stored in it; the path then runs
  // upwards from there.
  const std::vector<CentreProducts> path = centre_path_products(chain[4], edited, slot);
  ASSERT_EQ(path.size(), 5u);
  // The path ends at level 3; area, at level 2, is not part of it.
  EXPECT_EQ(path.back().centre, chain[0]);
  // No centre on the path has a second sub-centre that could still serve product 2, so its loss
  // reaches the top.
  EXPECT_EQ(path.back().flags[1], 0);
  // Deepest first, and unhooked before the delete, so that no parent is left pointing at a freed
  // item. The level-3 centre stays in the project's tree and must end without a child.
  for (int level = 7; level >= 4; --level) {
    InputItem* c = chain[level - 3];
    c->parent->firstChild = nullptr;
    delete c;
  }
}

}  // namespace

namespace {

// Searches the siblings from p on and, below each, its subtree, depth first. A null p gives null,
// which also ends the recursion under a leaf.
InputItem* leaf_of_product(InputItem* p, int keyByte) {
  for (; p; p = p->nextSibling) {
    // The first key entry is compared only from level 2 on, where a key has at least one entry.
    if (p->kind == kindProductionCosts && !p->firstChild && p->level >= 2 && p->key[0] == keyByte) return p;
    if (InputItem* below = leaf_of_product(p->firstChild, keyByte)) return below;
  }
  return nullptr;
}

TEST_F(CostCentreWindow, ACostItemOfARemovedProductMovesUpToTheLevelTwoCentre) {
  create_item_branch(kindProductionCosts, 0, slot);
  InputItem* kilns = sub_centre(area, "Kilns", {1, 1, 1});
  // The key entry is the product number plus one, hence 3 for product 2.
  InputItem* cost = leaf_of_product(slots[slot].data.inputRoot, 3);  // product 2
  ASSERT_NE(cost, nullptr);
  auto block = std::make_unique<CostData>();
  init_cost_data(*block, 2, slot);
  block->costCentreItem = kilns;
  samples::give(cost, std::move(block));
  std::vector<int> marks;
  listAction = [&](VgmWidget* w) { user::ok(w); };
  open(kilns);
  remove_row(2);
  ok();
  // Kilns is left with {1, 0, 1}, so the item of product 2 goes to area, which still serves it.
  EXPECT_EQ(cost->data->costCentreItem, area);
  EXPECT_EQ(flags_of(kilns), (std::vector<int>{1, 0, 1}));
}

}  // namespace
