// A changed product list carried into the project: deleted and added
// products with their cost branches and sales items, the cost centres and
// allocation keys that follow each product, and the capacity rescale.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/data_blocks.h"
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
#include "windows/setup/product_propagation.h"

namespace {

// Runs store_product_list on edited copies of the committed product list and checks what reaches
// the project slot. The tests build a project with make_project, take a committed_copy, change it
// through remove, add or a field, store it and read the slot again. A copy has to be taken afresh
// after a store, since positions, name numbers and branch pointers may have changed by then. Hooks
// stand in for the message boxes: they count two kinds of message and give fixed answers.
constexpr int slot = 1;
constexpr int userKey = 7;
int notices = 0;
int questions = 0;
// What the yes/no hook returns: with 2 the cost records are rescaled, with 3 they are left as they
// are. File-level values outlive a test, so SetUp puts them back.
int answer = 2;

class ProductPropagation : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    notices = questions = 0;
    answer = 2;
    MessageBoxHooks boxes{};
    boxes.showNoticeBox = [](int message, const char*) {
      // Other notices pass uncounted, so a test that expects one notice is not upset by unrelated
      // messages.
      if (message == messageCostCentresDropped) ++notices;
      return 0;
    };
    boxes.askYesNo = [](int message, const char*) {
      if (message == messageRescaleCosts) ++questions;
      return answer;
    };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
  }
  void TearDown() override {
    // The slot is given up before the base fixture goes, the reverse of the order in SetUp.
    project.reset();
    ResultsTest::TearDown();
  }
  // Builds the smallest project that a list change can spread through: products, currencies,
  // allocation keys and the item branches that follow the products. The records and settings are
  // filled in before create_item_branch runs, so the branches are made for the final number of
  // products.
  void make_project(int products, bool costCentres) {
    project->setProducts(products);
    project->setHorizon(1, 3);
    ProjectData& d = slots[slot].data;
    // Positions count from 1 while the vector counts from 0: the third product is products[2] with
    // position 3.
    for (int i = 0; i < products; ++i) d.products[static_cast<std::size_t>(i)].image.listPosition = static_cast<std::uint8_t>(i + 1);
    d.image.costCentresEnabled = costCentres ? 1 : 0;
    d.image.allocationKeysEnabled = 1;
    make_currency_table(d);
    d.image.allocationKeyCount = 6;
    make_allocation_keys(d, slot);
    std::vector<int> kinds = {kindIdentification, kindCurrencies, kindInvestment, kindProductionCosts, kindSales};
    // Puts the cost centres directly after the identification, ahead of the production costs.
    if (costCentres) kinds.insert(kinds.begin() + 1, kindCostCentres);
    for (int kind : kinds) create_item_branch(kind, 0, slot);
  }
  // Flags a product for every share given, so the list needs one share per product, in product
  // order.
  static void define_key(int number, std::vector<double> shares) {
    AllocationKey& key = slots[slot].data.allocationKeys[static_cast<std::size_t>(number)];
    key.image.defined = 1;
    key.shares = shares;
    key.productFlags.assign(shares.size(), 1);
  }
  static void give_flags(InputItem* centre, std::initializer_list<int> flags) {
    auto data = std::make_unique<CostCentreData>();
    // Clears the whole array first, so products beyond the given list count as not flagged.
    for (auto& f : data->image.productFlags) f = 0;
    int p = 0;
    for (int f : flags) data->image.productFlags[p++] = static_cast<std::int16_t>(f);
    centre->data = std::move(data);
  }
  // The committed list as the window would hand it back unchanged.
  static ProductListCopy committed_copy() {
    ProductListCopy w;
    const ProjectData& d = slots[slot].data;
    for (int i = 0; i < d.productCount(); ++i) {
      // Products and names run in step: names[i] belongs to products[i]. A change to one list's
      // length must be made to the other as well, as remove and add do.
      w.products.push_back(d.products[static_cast<std::size_t>(i)]);
      w.names.emplace_back(item_name(d.products[static_cast<std::size_t>(i)].image.nameNumber, 1, 0, slot));
    }
    return w;
  }
  // Takes the product out the way the window does. The number is its row in the copy, counted from
  // 1.
  static void remove(ProductListCopy& w, int number) {
    const ProductRecord& p = w.products[static_cast<std::size_t>(number - 1)];
    // Must come before the erase: p refers into the vector, and the position and branch pointers
    // would be lost with the record.
    w.deleted.push_back({p.image.listPosition, p.costBranch, p.salesItem});
    w.products.erase(w.products.begin() + number - 1);
    w.names.erase(w.names.begin() + number - 1);
  }
  static void add(ProductListCopy& w, const char* name) {
    ProductRecord p;
    init_product_record(p, 0, 0, 0, slot);
    // Name number 0 and position 0 mark a product the project does not hold yet; its name travels
    // as text in names.
    p.image.nameNumber = 0;
    p.image.listPosition = 0;
    w.products.push_back(p);
    w.names.emplace_back(name);
  }
  // Puts a cost record on the first leaf below the branch and returns a pointer to it for later
  // checks. The leaf owns the record, so the pointer holds only as long as the leaf keeps that
  // block.
  static CostData* cost_record_below(InputItem* branch, std::int16_t form, double amount, double variable) {
    InputItem* leaf = branch;
    while (leaf->firstChild) leaf = leaf->firstChild;
    auto block = std::make_unique<CostData>();
    init_cost_data(*block, 1, slot);
    block->image.form = form;
    block->image.amount = amount;
    block->image.variablePercent = variable;
    block->image.fixedPercent = 100.0 - variable;
    block->image.unitPrice = 4.0;
    // Keeps quantity times unit price equal to the amount: 1000 gives 250 at a price of 4.
    block->image.quantity = amount / 4.0;
    CostData* raw = block.get();
    samples::give(leaf, std::move(block));
    return raw;
  }
  std::unique_ptr<TemplateSlot> project;
};

TEST_F(ProductPropagation, DeletingTheMiddleProductRenumbersTheLastAndDropsItsCentre) {
  make_project(3, true);
  ProjectData& d = slots[slot].data;
  define_key(userKey, {50.0, 30.0, 20.0});
  InputItem* area = samples::input(kindCostCentres, {1}, slot);
  ASSERT_NE(area, nullptr);
  give_flags(area, {1, 1, 1});
  // A centre flagged for the second product alone has no product left once that one is deleted, so
  // it is dropped with one notice. The area above it serves all three and stays.
  InputItem* onlySecond = samples::add_user_item(kindCostCentres, {1, 21}, "Only 2", slot);
  ASSERT_NE(onlySecond, nullptr);
  give_flags(onlySecond, {0, 1, 0});
  InputItem* third = d.products[2].costBranch;
  ASSERT_NE(third, nullptr);
  // With several products the cost branch key is the position plus 1, here 3 + 1 = 4, while the
  // sales item key is the position itself.
  ASSERT_EQ(third->key[0], 4);
  ASSERT_EQ(d.products[2].salesItem->key[0], 3);

  ProductListCopy w = committed_copy();
  remove(w, 2);
  store_product_list(w, nullptr, 1, slot);

  EXPECT_EQ(d.productCount(), 2);
  // The same item moves up with a new key; it is not built anew, so what hangs below it is kept.
  EXPECT_EQ(d.products[1].costBranch, third);
  EXPECT_EQ(third->key[0], 3);
  EXPECT_EQ(d.products[1].salesItem->key[0], 2);
  EXPECT_EQ(d.products[1].image.listPosition, 2);
  const AllocationKey& key = d.allocationKeys[userKey];
  ASSERT_EQ(key.shares.size(), 2u);
  // The remaining shares are scaled to make 100 again: 50 / 70 gives 71.43 and 20 / 70 gives
  // 28.57.
  EXPECT_NEAR(key.shares[0], 71.43, 0.005);
  EXPECT_NEAR(key.shares[1], 28.57, 0.005);
  EXPECT_EQ(samples::input(kindCostCentres, {1, 21}, slot), nullptr);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(ProductPropagation, OneToTwoProductsAndBack) {
  make_project(1, false);
  ProjectData& d = slots[slot].data;
  InputItem* first = d.products[0].costBranch;
  ASSERT_NE(first, nullptr);
  // A single product's cost branch has key 1. From two products on, key 1 belongs to another item
  // and the products start at 2, so the first branch has to move too.
  ASSERT_EQ(first->key[0], 1);
  define_key(userKey, {100.0});

  ProductListCopy w = committed_copy();
  add(w, "Second");
  store_product_list(w, nullptr, 1, slot);
  ASSERT_EQ(d.productCount(), 2);
  EXPECT_EQ(d.products[0].costBranch, first);
  EXPECT_EQ(first->key[0], 2);
  ASSERT_NE(d.products[1].costBranch, nullptr);
  EXPECT_EQ(d.products[1].costBranch->key[0], 3);
  ASSERT_NE(d.products[1].salesItem, nullptr);
  EXPECT_EQ(d.products[1].salesItem->key[0], 2);
  EXPECT_NE(samples::input(kindProductionCosts, {1}, slot), nullptr);
  EXPECT_STREQ(item_name(d.products[1].image.nameNumber, 1, 0, slot), "Second");
  // Without cost centres the added product is flagged with share 0.
  const AllocationKey& key = d.allocationKeys[userKey];
  ASSERT_EQ(key.productFlags.size(), 2u);
  EXPECT_EQ(key.productFlags[1], 1);
  EXPECT_EQ(key.shares[1], 0.0);
  // The equal key spreads over both.
  ASSERT_EQ(d.allocationKeys[5].shares.size(), 2u);
  EXPECT_EQ(d.allocationKeys[5].shares[1], 50.0);

  ProductListCopy back = committed_copy();
  remove(back, 2);
  store_product_list(back, nullptr, 1, slot);
  EXPECT_EQ(d.productCount(), 1);
  EXPECT_EQ(first->key[0], 1);
  // With one product left there is nothing to allocate, so the keys go altogether, the user's own
  // among them.
  EXPECT_TRUE(d.allocationKeys.empty());
  EXPECT_EQ(d.image.allocationKeyCount, 0);
  InputItem* costs = d.itemRoot(rootProductionCosts);
  ASSERT_NE(costs, nullptr);
  // The first product's branch stands at the head of the production costs again, where item {1}
  // stood before.
  EXPECT_EQ(costs->firstChild, first);
}

TEST_F(ProductPropagation, CapacityRescaleAsksOnceAndNoLeavesTheRecords) {
  make_project(1, false);
  ProjectData& d = slots[slot].data;
  d.products[0].image.capacity = 100.0;
  // At capacity 100 the record holds 400 variable (40% of 1000) and 600 fixed.
  CostData* record = cost_record_below(d.products[0].costBranch, costShareForm, 1000.0, 40.0);

  ProductListCopy w = committed_copy();
  w.products[0].image.capacity = 150.0;
  store_product_list(w, nullptr, 1, slot);
  EXPECT_EQ(questions, 1);
  // Only the variable part follows the capacity: 400 * 1.5 + 600 = 1200. The variable part is now
  // 600 of 1200, or 50%, and the quantity 1200 / 4 = 300.
  EXPECT_DOUBLE_EQ(record->image.amount, 1200.0);
  EXPECT_DOUBLE_EQ(record->image.variablePercent, 50.0);
  EXPECT_DOUBLE_EQ(record->image.quantity, 300.0);

  answer = 3;
  ProductListCopy no = committed_copy();
  no.products[0].image.capacity = 300.0;
  store_product_list(no, nullptr, 1, slot);
  EXPECT_EQ(questions, 2);
  // The capacity doubles from 150 to 300, but after the answer 3 the amount stays.
  EXPECT_DOUBLE_EQ(record->image.amount, 1200.0);

  ProductListCopy zero = committed_copy();
  zero.products[0].image.capacity = 0.0;
  store_product_list(zero, nullptr, 1, slot);
  // A capacity of 0 leaves nothing to scale by, so the record changes form and keeps its fixed
  // part as an amount: 50% of 1200 is 600. The hook still answers 3 here.
  EXPECT_EQ(record->image.form, costUnitForm);
  EXPECT_DOUBLE_EQ(record->image.fixedAmount, 600.0);
}

TEST_F(ProductPropagation, ARenameAloneKeepsResultsValid) {
  make_project(2, false);
  // Both flags are set by hand, so that a store which cleared either of them would show.
  slots[slot].resultsValid = 1;
  slots[slot].resultTreeValid = 1;
  ProductListCopy w = committed_copy();
  w.names[0] = "Renamed";
  store_product_list(w, nullptr, 1, slot);
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].resultTreeValid, 1);
  EXPECT_STREQ(item_name(slots[slot].data.products[0].image.nameNumber, 1, 0, slot), "Renamed");
}

}  // namespace
