// The standard template "Q3_IND": its definition tree, and the input trees
// that create_item_branch builds from it for the project options the
// engine distinguishes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "support/template_slot.h"

namespace {

constexpr int slot = 2;

std::vector<int> child_keys(const InputItem* parent) {
  std::vector<int> keys;
  for (const InputItem* c = parent->firstChild; c; c = c->nextSibling) keys.push_back(c->ownKeyByte());
  return keys;
}

std::vector<int> child_classes(const InputItem* parent) {
  std::vector<int> classes;
  for (const InputItem* c = parent->firstChild; c; c = c->nextSibling) classes.push_back(c->classCode);
  return classes;
}

const char* name_of(const InputItem* item) { return item_name(item->nameNumber, item->listKind, 0, slot); }

InputItem* input(int kind, std::initializer_list<int> key) { return find_item(treeInput, kind, ItemKey(key), slot); }

class TemplateTest : public ::testing::Test {
 protected:
  TemplateSlot t{slot};
  ProjectSlot& s() { return slots[slot]; }
  // A new project up to its main branches: identification, then the branch
  // of the investment with everything that follows it.
  void create_project() {
    ASSERT_TRUE(t.loaded());
    ASSERT_EQ(create_item_branch(1, 0, slot), 1);
    ASSERT_EQ(create_item_branch(9, 0, slot), 1);
  }
};

TEST_F(TemplateTest, DefinitionsLoadWithTheirTexts) {
  ASSERT_TRUE(t.loaded());
  EXPECT_GT(s().templateTextCount(), 1000);
  std::vector<int> kinds;
  for (const InputItem* c = s().data.templateRoot->firstChild; c; c = c->nextSibling) kinds.push_back(c->kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}))
      << "one top-level definition per item kind, in kind order";
  const InputItem* land = find_item(treeDefinitions, 9, ItemKey{1}, slot);
  ASSERT_NE(land, nullptr);
  EXPECT_STREQ(item_name(land->nameNumber, land->listKind, 0, slot), "Land");
  EXPECT_STREQ(item_name(12, 3, 0, slot), "Product") << "template text 12 names new products";
  EXPECT_STREQ(item_name(209, 3, 0, slot), "Results") << "template text 209 titles the results tree";
}

TEST_F(TemplateTest, CostBranchesReadInTheOrderOfTheCostTables) {
  ASSERT_TRUE(t.loaded());
  // The same categories in every branch: the block-1 categories, one item
  // of class 49 opening block 2, one of class 51 opening block 3, one of
  // class 50 (the financial charges) and exactly one item after it.
  for (int branch : {1, 2, 3}) {
    const InputItem* b = find_item(treeDefinitions, 10, ItemKey{branch}, slot);
    ASSERT_NE(b, nullptr) << "branch " << branch;
    std::vector<int> classes;
    for (const InputItem* c = b->firstChild; c; c = c->nextSibling) classes.push_back(c->rootType);
    EXPECT_EQ(classes, (std::vector<int>{48, 48, 40, 46, 42, 41, 48, 47, 49, 51, 51, 50, 53})) << "branch " << branch;
  }
  // The optional items that a predecessor import inserts per product.
  for (const ItemKey& key : {ItemKey{2, 11, 1}, ItemKey{2, 13, 1}, ItemKey{2, 13, 3}, ItemKey{1, 11, 1},
                             ItemKey{1, 13, 1}, ItemKey{1, 13, 3}}) {
    const InputItem* d = find_item(treeDefinitions, 10, key, slot);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->listKind, 4);
  }
  // Every cost class 40 to 54 routes at least one item of a branch.
  std::set<int> classes;
  std::vector<const InputItem*> stack{find_item(treeDefinitions, 10, ItemKey{2}, slot)};
  while (!stack.empty()) {
    const InputItem* n = stack.back();
    stack.pop_back();
    if (n->rootType >= 40) classes.insert(n->rootType);
    for (const InputItem* c = n->firstChild; c; c = c->nextSibling) stack.push_back(c);
  }
  EXPECT_EQ(classes, (std::set<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54}));
}

TEST_F(TemplateTest, OneProduct) {
  t.setProducts(1);
  create_project();
  // Cost branch key 1 from definition 10/2, sales 11/1 from 11/2.
  InputItem* costs = input(10, {1});
  ASSERT_NE(costs, nullptr);
  EXPECT_EQ(costs->listKind, 1);
  EXPECT_STREQ(name_of(costs), "Product 1");
  EXPECT_EQ(child_keys(costs), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(child_classes(costs), (std::vector<int>{48, 48, 40, 46, 42, 41, 48, 47, 49, 51, 51, 50, 53}));
  EXPECT_EQ(input(10, {2}), nullptr) << "no common branch with one product";
  EXPECT_EQ(input(10, {1, 11, 1}), nullptr) << "optional items are not cloned into a standard project";
  EXPECT_EQ(s().data.products[0].costBranch, costs);
  InputItem* sales = input(11, {1});
  ASSERT_NE(sales, nullptr);
  EXPECT_STREQ(name_of(sales), "Product 1");
  EXPECT_EQ(s().data.products[0].salesItem, sales);
  EXPECT_EQ(sales->data, nullptr);
  EXPECT_EQ(input(9, {8, 1}), nullptr) << "the derived product's investment needs that option";
  EXPECT_EQ(s().data.itemRoots[3], input(10, {}));
  EXPECT_EQ(s().data.itemRoots[9], input(11, {}));
  EXPECT_EQ(s().data.itemRoots[2], input(9, {8}));
}

TEST_F(TemplateTest, ThreeProducts) {
  t.setProducts(3);
  create_project();
  InputItem* common = input(10, {1});
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->listKind, 3);
  EXPECT_STREQ(name_of(common), "Costs common to all products");
  EXPECT_EQ(child_keys(input(10, {})), (std::vector<int>{1, 2, 3, 4}));
  for (int p = 1; p <= 3; ++p) {
    InputItem* costs = input(10, {p + 1});
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(name_of(costs), "Product " + std::to_string(p));
    EXPECT_EQ(s().data.products[static_cast<std::size_t>(p - 1)].costBranch, costs);
    InputItem* sales = input(11, {p});
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(s().data.products[static_cast<std::size_t>(p - 1)].salesItem, sales);
  }
  EXPECT_EQ(child_keys(input(11, {})), (std::vector<int>{1, 2, 3}));
}

TEST_F(TemplateTest, DerivedLastProduct) {
  t.setHorizon(2, 5);
  t.setProducts(2, true);
  create_project();
  // The last product's branches come from the definitions 10/3 and 11/3.
  InputItem* derivedCosts = input(10, {3});
  ASSERT_NE(derivedCosts, nullptr);
  EXPECT_EQ(s().data.products[1].costBranch, derivedCosts);
  EXPECT_EQ(child_keys(derivedCosts).size(), 13u);
  InputItem* derivedSales = input(11, {2});
  ASSERT_NE(derivedSales, nullptr);
  ASSERT_NE(derivedSales->data, nullptr) << "the derived last product's sales item carries a sales programme";
  EXPECT_EQ(derivedSales->data->type(), ItemDataType::SalesProgramme);
  EXPECT_EQ(input(11, {1})->data, nullptr);
  InputItem* startUp = input(9, {8, 1});
  ASSERT_NE(startUp, nullptr) << "the investment of root-type byte 39 is cloned with the option";
  EXPECT_EQ(startUp->rootType, 39);
}

TEST_F(TemplateTest, TwoPartners) {
  t.setProducts(1);
  t.setPartners(2);
  create_project();
  InputItem* equity = input(13, {1});
  ASSERT_NE(equity, nullptr);
  // The partners' financing items, then the remaining equity, then the
  // subsidies as the last child (the equity items are summed up to it).
  EXPECT_EQ(child_keys(equity), (std::vector<int>{1, 2, 21, 22}));
  for (int p = 1; p <= 2; ++p) {
    InputItem* item = input(13, {1, p});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, 13);
    EXPECT_EQ(item->listKind, 2);
    EXPECT_EQ(name_of(item), "Partner " + std::to_string(p));
    EXPECT_EQ(s().data.partners[static_cast<std::size_t>(p - 1)].financingItem, item);
  }
  EXPECT_EQ(s().data.itemRoots[17], equity);
  EXPECT_EQ(s().data.itemRoots[16], input(13, {1, 21}));
  EXPECT_EQ(s().data.itemRoots[18], input(13, {1, 22}));
  EXPECT_EQ(equity->firstChild->nextSibling->nextSibling->nextSibling->rootType, 18);
}

TEST_F(TemplateTest, EveryRootTypeHasItsItem) {
  t.setHorizon(1, 4);
  t.setProducts(2);
  t.setPartners(2);
  ProjectData& data = s().data;
  data.image.stbEnabled = 1;
  data.image.economicEnabled = 1;
  data.image.costCentresEnabled = 1;
  create_project();
  ASSERT_EQ(create_item_branch(5, 0, slot), 1);
  struct Expected {
    int rootType, kind;
    ItemKey key;
  };
  const Expected expected[] = {
      {1, 9, {}},       {2, 9, {8}},      {3, 10, {}},      {4, 12, {}},       {5, 13, {}},   {6, 15, {1}},
      {7, 15, {2}},     {8, 15, {3}},     {9, 11, {}},      {10, 16, {}},      {11, 17, {}},  {12, 17, {5, 1}},
      {13, 17, {5, 3}}, {14, 17, {5, 4}}, {15, 17, {5, 2}}, {16, 13, {1, 21}}, {17, 13, {1}}, {18, 13, {1, 22}},
      {19, 13, {2}},    {20, 13, {3}},    {21, 5, {}},      {22, 5, {1}},      {23, 5, {2}},  {24, 5, {3}},
      {25, 5, {4}},     {26, 5, {5}},     {27, 5, {6}},
  };
  for (const Expected& e : expected) {
    InputItem* item = data.itemRoots[e.rootType];
    ASSERT_NE(item, nullptr) << "root type " << e.rootType;
    EXPECT_EQ(item, find_item(treeInput, e.kind, e.key, slot)) << "root type " << e.rootType;
  }
  // The economic analysis links its fixed nodes to the three branches.
  EXPECT_EQ(input(9, {})->linkedItem, input(17, {3, 1}));
  EXPECT_EQ(input(17, {3, 2})->linkedItem, input(10, {}));
  EXPECT_EQ(input(11, {})->linkedItem, input(17, {2}));
  EXPECT_NE(data.economicSettings, nullptr);
  // Cost centres carry their product flags.
  ASSERT_NE(input(5, {1})->data, nullptr);
}

TEST_F(TemplateTest, CreatingAnExistingBranchDoesNothing) {
  t.setProducts(1);
  create_project();
  EXPECT_EQ(create_item_branch(1, 0, slot), 0);
  EXPECT_EQ(create_item_branch(9, 0, slot), 0);
  EXPECT_EQ(create_item_branch(13, 0, slot), 0);
}

TEST_F(TemplateTest, AMissingTextFileRefusesTheTemplate) {
  interfaceLanguage = 2;  // the template has no texts in language 2
  EXPECT_EQ(load_item_definitions("Q3_IND", slot), 0);
  interfaceLanguage = 1;
  EXPECT_EQ(load_item_definitions("../Q3_IND", slot), 0) << "a template name is a plain base name";
  EXPECT_EQ(load_item_definitions("NO_SUCH", slot), 0);
}

}  // namespace

// A read that fails after the template was loaded leaves a slot with the
// definition trees but no input tree; freeing the slot must free them too.
TEST(FreeSlotData, FreesTemplateTreesOfASlotWithoutInputTree) {
  TemplateSlot fixture(2);
  ASSERT_TRUE(fixture.loaded());
  ASSERT_EQ(slots[2].data.inputRoot, nullptr);
  ASSERT_NE(slots[2].data.templateRoot, nullptr);
  free_slot_data(0, 2);
  EXPECT_EQ(slots[2].data.templateRoot, nullptr);
  EXPECT_EQ(slots[2].data.resultTemplateRoot, nullptr);
}
