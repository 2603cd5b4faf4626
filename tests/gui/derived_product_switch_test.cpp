// Switching the derived last product of a set-up project on and off through
// the identification's store: the product list, the cost branches and sales
// items, the cost centres and allocation keys that follow it.
#include <gtest/gtest.h>

#include <memory>

#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/data_blocks.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/records/currency_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/win_pid_options.h"

namespace {

constexpr int slot = 1;
// The key that define_key fills by hand in these tests; the other keys stay as
// make_allocation_keys leaves them.
constexpr int userKey = 7;
// Number and list under which item_name finds the text that the new derived product must be called
// by.
constexpr int templateDerivedName = 169;
constexpr int templateList = 3;
// Kept outside the fixture because the hook that counts captures nothing; SetUp sets it back to 0
// for each test.
int notices = 0;

// Builds a small project in one slot, runs the identification's store on it with only the derived
// switch changed, and reads the outcome straight from the slot's data and the input tree. A test
// calls make_project first, since switch_to needs the identification item found there.
class DerivedProductSwitch : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    notices = 0;
    MessageBoxHooks boxes{};
    // Only the notice about dropped cost centres is counted; other notices pass unseen.
    boxes.showNoticeBox = [](int message, const char*) {
      if (message == messageCostCentresDropped) ++notices;
      return 0;
    };
    // A question gets a fixed answer, so a store that asks one does not wait for a user.
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
  }
  void TearDown() override {
    // Released before the base fixture is torn down, the reverse of the order in SetUp.
    project.reset();
    ResultsTest::TearDown();
  }
  // The number of products includes the derived one: make_project(3, true, false) has two ordinary
  // products and a derived third. The products, currencies and allocation keys are set up before
  // the branches are created.
  void make_project(int products, bool derived, bool costCentres) {
    project->setHorizon(1, 5);
    project->setProducts(products, derived);
    ProjectData& d = slots[slot].data;
    for (int i = 0; i < products; ++i) {
      ProductRecord& p = d.products[static_cast<std::size_t>(i)];
      p.image.listPosition = static_cast<std::uint8_t>(i + 1);
      // Any value but 0 would do: the tests expect 0 after a switch, which would prove nothing if
      // the factor started there.
      p.image.derivationFactor = 0.5;
    }
    d.image.costCentresEnabled = costCentres ? 1 : 0;
    d.image.allocationKeysEnabled = 1;
    make_currency_table(d);
    d.image.allocationKeyCount = 6;
    make_allocation_keys(d, slot);
    std::vector<int> kinds = {kindIdentification, kindCurrencies, kindInvestment, kindProductionCosts, kindSales};
    // The cost centres go in directly behind the identification, ahead of the currencies.
    if (costCentres) kinds.insert(kinds.begin() + 1, kindCostCentres);
    for (int kind : kinds) create_item_branch(kind, 0, slot);
    identification = samples::input(kindIdentification, {}, slot);
    ASSERT_NE(identification, nullptr);
    identification->dataState = 0;
  }
  // Takes one share in percent for each product the project has at that moment, so a test that
  // switches first passes the shares for the new count. Every product flag starts at 1, which
  // makes a 0 found later the store's doing.
  static void define_key(int number, std::vector<double> shares) {
    AllocationKey& key = slots[slot].data.allocationKeys[static_cast<std::size_t>(number)];
    key.image.defined = 1;
    key.shares = shares;
    key.productFlags.assign(shares.size(), 1);
  }
  // Entry and options are read afresh from the slot on each call, so whatever changes comes from
  // the switch alone and a test can switch on and then off again.
  OptionsStoreResult switch_to(int derived) {
    IdentificationEntry entry = identification_entry_of(slot);
    ProjectOptionsCopy copy = project_options_of(slot);
    entry.lastProductDerived = derived;
    return store_project_options(entry, copy, identification, 0, slot);
  }
  // A missing item gives -1, so the comparison fails with a readable value instead of reading
  // through a null pointer.
  static int key_of(const InputItem* item) { return item ? item->key[0] : -1; }

  std::unique_ptr<TemplateSlot> project;
  InputItem* identification = nullptr;
};

TEST_F(DerivedProductSwitch, OnWithOneProductMakesTheSecondAndTheCommonBranch) {
  make_project(1, false, false);
  ProjectData& d = slots[slot].data;
  // Held across the switch to show that the same items are kept and only their keys change.
  InputItem* firstBranch = d.products[0].costBranch;
  InputItem* firstSales = d.products[0].salesItem;
  ASSERT_EQ(key_of(firstBranch), 1);
  const OptionsStoreResult result = switch_to(1);
  EXPECT_TRUE(result.productsChanged);
  ASSERT_EQ(d.productCount(), 2);
  EXPECT_EQ(d.image.lastProductDerived, 1);
  EXPECT_EQ(d.products[0].costBranch, firstBranch);
  EXPECT_EQ(key_of(firstBranch), 2) << "the first product's costs move behind the common ones";
  EXPECT_EQ(key_of(firstSales), 1);
  EXPECT_NE(find_item(treeInput, kindProductionCosts, ItemKey{1}, slot), nullptr) << "the common branch";
  // With the common branch at key 1, cost branches run one ahead of sales items: the second
  // product has costs at 3 and sales at 2.
  EXPECT_EQ(key_of(d.products[1].costBranch), 3);
  EXPECT_EQ(key_of(d.products[1].salesItem), 2);
  ASSERT_NE(d.products[1].salesItem, nullptr);
  EXPECT_NE(d.products[1].salesItem->data, nullptr) << "the derived programme's block";
  EXPECT_STREQ(item_name(d.products[1].image.nameNumber, 1, 0, slot), item_name(templateDerivedName, templateList, 0, slot));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(double{d.products[static_cast<std::size_t>(i)].image.derivationFactor}, 0.0) << i;
    EXPECT_EQ(d.products[static_cast<std::size_t>(i)].image.listPosition, i + 1) << i;
  }
  EXPECT_EQ(slots[slot].resultTreeValid, 0);
}

TEST_F(DerivedProductSwitch, OffWithTwoProductsLeavesOneAndSwitchesTheKeysOff) {
  make_project(1, false, false);
  switch_to(1);
  ProjectData& d = slots[slot].data;
  // Defined after the switch, when there are two products to share between.
  define_key(userKey, {60.0, 40.0});
  InputItem* firstBranch = d.products[0].costBranch;
  switch_to(0);
  ASSERT_EQ(d.productCount(), 1);
  EXPECT_EQ(d.image.lastProductDerived, 0);
  // With a single product left there is no common branch in front, so its costs return from key 2
  // to key 1.
  EXPECT_EQ(key_of(firstBranch), 1);
  EXPECT_EQ(find_item(treeInput, kindProductionCosts, ItemKey{3}, slot), nullptr);
  EXPECT_EQ(find_item(treeInput, kindSales, ItemKey{2}, slot), nullptr);
  EXPECT_TRUE(d.allocationKeys.empty()) << "the keys are switched off";
  EXPECT_EQ(double{d.products[0].image.derivationFactor}, 0.0);
}

TEST_F(DerivedProductSwitch, OffWithThreeProductsRescalesTheKeysOverTheRest) {
  make_project(3, true, false);
  ProjectData& d = slots[slot].data;
  define_key(userKey, {20.0, 30.0, 50.0});
  InputItem* secondBranch = d.products[1].costBranch;
  switch_to(0);
  ASSERT_EQ(d.productCount(), 2);
  // Two products remain, so the common branch stays at key 1 and the second product's costs stay
  // at 3.
  EXPECT_EQ(key_of(secondBranch), 3);
  const AllocationKey& key = d.allocationKeys[userKey];
  ASSERT_EQ(key.shares.size(), 2u);
  // The derived product's 50 drops out and the other two are scaled to 100 again: 20 / (20 + 30)
  // gives 40 %, 30 / 50 gives 60 %.
  EXPECT_DOUBLE_EQ(key.shares[0], 40.0);
  EXPECT_DOUBLE_EQ(key.shares[1], 60.0);
  EXPECT_EQ(notices, 0);
}

TEST_F(DerivedProductSwitch, ADerivedProductJoinsTheKeysAndTheCostCentres) {
  make_project(2, false, true);
  ProjectData& d = slots[slot].data;
  define_key(userKey, {70.0, 30.0});
  InputItem* centre = d.itemRoot(rootCostCentreFirst);
  ASSERT_NE(centre, nullptr);
  switch_to(1);
  ASSERT_EQ(d.productCount(), 3);
  auto* flags = dynamic_cast<CostCentreData*>(centre->data.get());
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->image.productFlags[2], 1) << "the first cost centre serves the new product";
  const AllocationKey& key = d.allocationKeys[userKey];
  ASSERT_EQ(key.shares.size(), 3u);
  // The new product joins with a share of 0, so the shares already entered still add up to 100 and
  // need no rescaling.
  EXPECT_DOUBLE_EQ(key.shares[0], 70.0);
  EXPECT_DOUBLE_EQ(key.shares[2], 0.0);
  EXPECT_EQ(key.productFlags[2], 0) << "with cost centres the keys do not take a new product";
}

}  // namespace

namespace {

// The pre-production expenditures give their data to a user item beside
// them, and the derived product brings its own investment item, which
// goes again with the option.
TEST_F(DerivedProductSwitch, ThePreProductionDataMoveToAUserItem) {
  make_project(1, false, false);
  ProjectData& d = slots[slot].data;
  InputItem* preProduction = d.itemRoots[rootPreProduction];
  ASSERT_NE(preProduction, nullptr);
  ASSERT_EQ(preProduction->firstChild, nullptr);
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, slot);
  // An amount to recognise the block by once it hangs on another item.
  block->entries[1].amount = 5000.0;
  samples::give(preProduction, std::move(block));
  // Set so that the 0 expected after the switch shows that the store dropped the results.
  slots[slot].resultsValid = 1;
  switch_to(1);
  EXPECT_EQ(preProduction->data, nullptr);
  ItemKey movedKey(preProduction->key);
  // The moved item's key differs from the pre-production key in one byte, the one at index level -
  // 2.
  movedKey.bytes[preProduction->level - 2] = 21;
  InputItem* moved = find_item(treeInput, kindInvestment, movedKey, slot);
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(moved->data, nullptr);
  EXPECT_DOUBLE_EQ(static_cast<InvestmentData&>(*moved->data).entries[1].amount, 5000.0);
  EXPECT_EQ(moved->listKind, 0) << "a user item";
  // Compared as text, each name looked up with its own list kind: the user item has list kind 0,
  // the pre-production item keeps its own.
  EXPECT_STREQ(item_name(moved->nameNumber, 0, 0, slot),
               item_name(preProduction->nameNumber, preProduction->listKind, 0, slot));
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_NE(find_item_by_id(d.inputRoot, kindInvestment, rootTypeDerivedInvestment), nullptr);
  switch_to(0);
  EXPECT_EQ(find_item_by_id(d.inputRoot, kindInvestment, rootTypeDerivedInvestment), nullptr);
}

}  // namespace
