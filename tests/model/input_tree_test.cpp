// The operations of the input and definition trees on small hand-made
// trees: sorted insertion, finding, cloning by list kind and user-template
// marks, and freeing.
#include <gtest/gtest.h>

#include <vector>

#include "model/project_slot.h"
#include "model/tree/input_tree.h"

namespace {

constexpr int slot = 1;

// Builds a definition record by hand. The key gives the place below the top-level node of the
// kind: record(10, {2, 5}) is the node reached through child 2 and then child 5, and an empty key
// is the top-level node itself.
TemplateRecord record(int kind, std::initializer_list<int> key, int listKind = 3, int nameNumber = 0,
                      int rootType = 0) {
  TemplateRecord r{};
  r.kind = static_cast<std::int16_t>(kind);
  ItemKey k(key);
  for (int i = 0; i < keyLength; ++i) r.key[i] = k.bytes[i];
  r.listKind = static_cast<std::int16_t>(listKind);
  r.nameNumber = nameNumber;
  r.rootType = static_cast<std::uint8_t>(rootType);
  return r;
}

// Follows nextSibling alone, so a wrong prevSibling goes unnoticed here and has to be checked
// separately. The parent must not be null.
std::vector<int> child_keys(const InputItem* parent) {
  std::vector<int> keys;
  for (const InputItem* c = parent->firstChild; c; c = c->nextSibling) keys.push_back(c->ownKeyByte());
  return keys;
}

// A slot with empty roots for both trees and a few template texts.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_tree_free_hooks();
    // Clears what an earlier user of the slot may have left before the new roots are put in.
    free_slot_data(0, slot);
    reset_slot(slot);
    ProjectSlot& s = slots[slot];
    // Name numbers of definition records index this list, so a test that inserts definitions must
    // keep them below 20.
    s.templateTexts.assign(20, std::string());
    // The roots are bare holders: nodes with an empty key become their children, and insertion and
    // finding start below them.
    s.data.inputRoot = new InputItem;
    s.data.templateRoot = new InputItem;
  }
  void TearDown() override {
    // The definition tree is freed by a call of its own, before the slot's data and the reset.
    free_item_chain(0, &slots[slot].data.templateRoot, slot);
    free_slot_data(0, slot);
    reset_slot(slot);
  }
  ProjectSlot& s() { return slots[slot]; }
};

TEST_F(TreeTest, EqualKeyGoesInFrontOfTheFirstEqualSibling) {
  // The top-level node comes first in these tests, because an item whose parent is missing is not
  // inserted.
  insert_item(treeInput, record(11, {}), nullptr, "", slot);
  InputItem* first = insert_item(treeInput, record(11, {2}), nullptr, "", slot);
  InputItem* second = insert_item(treeInput, record(11, {2}), nullptr, "", slot);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  InputItem* top = find_item(treeInput, 11, nullptr, slot);
  EXPECT_EQ(top->firstChild, second) << "of two equal key bytes the later one comes first";
  EXPECT_EQ(second->nextSibling, first);
  EXPECT_EQ(first->prevSibling, second);
  EXPECT_EQ(top->childCount, 2);
}

TEST_F(TreeTest, InsertingOutOfOrderKeepsTheKeysSorted) {
  insert_item(treeInput, record(11, {}), nullptr, "", slot);
  // The order 3, 1, 2 covers an empty list, an insertion at the front and one between two
  // siblings.
  insert_item(treeInput, record(11, {3}), nullptr, "", slot);
  insert_item(treeInput, record(11, {1}), nullptr, "", slot);
  insert_item(treeInput, record(11, {2}), nullptr, "", slot);
  InputItem* top = find_item(treeInput, 11, nullptr, slot);
  EXPECT_EQ(child_keys(top), (std::vector<int>{1, 2, 3}));
  // The links run both ways.
  const InputItem* last = top->firstChild->nextSibling->nextSibling;
  // Two steps back from the last child must reach the first, which checks the prevSibling links
  // that child_keys does not see.
  EXPECT_EQ(last->prevSibling->prevSibling, top->firstChild);
}

TEST_F(TreeTest, TopLevelNodesSortByKind) {
  // Top-level nodes all have an empty key, so the kind has to decide their order.
  for (int kind : {13, 2, 9, 1}) insert_item(treeInput, record(kind, {}), nullptr, "", slot);
  std::vector<int> kinds;
  for (const InputItem* c = s().data.inputRoot->firstChild; c; c = c->nextSibling) kinds.push_back(c->kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 9, 13}));
}

TEST_F(TreeTest, FindItemWalksOneLevelPerKeyByte) {
  insert_item(treeInput, record(10, {}), nullptr, "", slot);
  insert_item(treeInput, record(10, {2}), nullptr, "", slot);
  InputItem* leaf = insert_item(treeInput, record(10, {2, 5}), nullptr, "", slot);
  EXPECT_EQ(find_item(treeInput, 10, ItemKey{}, slot), s().data.inputRoot->firstChild)
      << "an all-zero key finds the top-level node of the kind";
  EXPECT_EQ(find_item(treeInput, 10, ItemKey{2, 5}, slot), leaf);
  // The top-level node is level 1 and each key byte adds one, so {2, 5} lies on level 3.
  EXPECT_EQ(leaf->level, 3);
  EXPECT_EQ(leaf->key[0], 2);
  EXPECT_EQ(leaf->key[1], 5);
  // Child 2 exists but has no child 6. The search gives nothing rather than the nearest parent.
  EXPECT_EQ(find_item(treeInput, 10, ItemKey{2, 6}, slot), nullptr);
  EXPECT_EQ(find_item(treeInput, 9, nullptr, slot), nullptr);
  EXPECT_EQ(find_item(7, 10, nullptr, slot), nullptr) << "tree selectors other than 0 and 1 find nothing";
  EXPECT_EQ(item_exists(10, ItemKey{2}, slot), 1);
}

TEST_F(TreeTest, AMissingParentInsertsNothing) {
  // Neither the top-level node of kind 10 nor its child 2 exists; parents are not made on the way.
  EXPECT_EQ(insert_item(treeInput, record(10, {2, 1}), nullptr, "", slot), nullptr);
  EXPECT_EQ(s().data.inputRoot->firstChild, nullptr);
}

TEST_F(TreeTest, InsertedNodesGetTheirStateAndLinks) {
  InputItem* top = insert_item(treeInput, record(9, {}, 3, 5, 1), nullptr, "", slot);
  EXPECT_EQ(s().data.itemRoots[1], top) << "root-type byte 1 fills the investment root";
  // The icon of a node without children; it changes as soon as the first child is inserted below.
  EXPECT_EQ(top->stateIcon, 2);
  EXPECT_EQ(top->economicLinkable, 1);
  InputItem* child = insert_item(treeInput, record(9, {1}, 3, 6, 0), nullptr, "", slot);
  // Inserting a child also writes to its parent: the icon goes from 2 to 0 and the data state
  // becomes 1.
  EXPECT_EQ(top->stateIcon, 0) << "a node that gets children shows the group icon";
  EXPECT_EQ(top->dataState, 1);
  EXPECT_EQ(child->parent, top);
  // The root-type byte serves two purposes: 1 above selected a root pointer, while 48 and 50 are
  // stored as a cost class.
  InputItem* cost = insert_item(treeInput, record(10, {}, 3, 0, 48), nullptr, "", slot);
  EXPECT_EQ(cost->classCode, 48) << "a root-type byte above 39 is the item's cost class";
  InputItem* charges = insert_item(treeInput, record(10, {1}, 3, 0, 50), nullptr, "", slot);
  EXPECT_EQ(charges->economicLinkable, 0) << "class 50 items stay out of the economic analysis";
  // A user item gets its name stored as a new user name.
  InputItem* user = insert_item(treeInput, record(9, {21}, 0, 0), nullptr, "My machine", slot);
  EXPECT_GE(user->nameNumber, 1);
  EXPECT_EQ(s().dynamicNames[static_cast<std::size_t>(user->nameNumber)], "My machine");
}

TEST_F(TreeTest, FixedEconomicNodesGetTheirIcon) {
  insert_item(treeInput, record(17, {}), nullptr, "", slot);
  InputItem* outputs = insert_item(treeInput, record(17, {2}), nullptr, "", slot);
  InputItem* inputs = insert_item(treeInput, record(17, {3}), nullptr, "", slot);
  InputItem* investment = insert_item(treeInput, record(17, {3, 1}), nullptr, "", slot);
  // Child {3, 3} gets the ordinary icon 2 while its sibling {3, 1} gets 6, so the fixed icon
  // depends on the key and not on the level.
  InputItem* taxes = insert_item(treeInput, record(17, {3, 3}), nullptr, "", slot);
  EXPECT_EQ(outputs->stateIcon, 6);
  EXPECT_EQ(investment->stateIcon, 6);
  EXPECT_EQ(inputs->stateIcon, 0);  // a group by now
  EXPECT_EQ(taxes->stateIcon, 2);
}

TEST_F(TreeTest, ADerivedProductInvestmentNeedsTheOption) {
  insert_item(treeInput, record(9, {}), nullptr, "", slot);
  // The parent exists, so the null result comes from the option alone; a caller cannot take null
  // to mean only a missing parent.
  EXPECT_EQ(insert_item(treeInput, record(9, {8}, 3, 0, 39), nullptr, "", slot), nullptr);
  s().data.image.lastProductDerived = 1;
  EXPECT_NE(insert_item(treeInput, record(9, {8}, 3, 0, 39), nullptr, "", slot), nullptr);
  // The definition tree takes it whatever the option.
  s().data.image.lastProductDerived = 0;
  insert_item(treeDefinitions, record(9, {}), nullptr, "", slot);
  EXPECT_NE(insert_item(treeDefinitions, record(9, {8}, 3, 0, 39), nullptr, "", slot), nullptr);
}

TEST_F(TreeTest, DefinitionTextsAreFilledOnlyWhenEmpty) {
  // Name number 7 of the record below is the index into this list. The text already there must win
  // over the one passed in.
  s().templateTexts[7] = "Loaded";
  insert_item(treeDefinitions, record(9, {}, 3, 7), nullptr, "Other", slot);
  EXPECT_EQ(s().templateTexts[7], "Loaded");
  TextIndexEntry entry{};
  // The length from the index entry decides how much is taken: 5 less the terminator leaves "Mach"
  // of "Machinery".
  entry.length = 5;  // four characters and the terminator
  insert_item(treeDefinitions, record(9, {1}, 3, 8), &entry, "Machinery", slot);
  EXPECT_EQ(s().templateTexts[8], "Mach");
}

// Clone rules: hand-made definitions of list kinds 3 and 4 below kind 9.
class CloneTest : public TreeTest {
 protected:
  void SetUp() override {
    // The base SetUp makes the definition root that the insertions below need.
    TreeTest::SetUp();
    insert_item(treeDefinitions, record(9, {}, 3), nullptr, "", slot);
    insert_item(treeDefinitions, record(9, {1}, 3), nullptr, "", slot);
    insert_item(treeDefinitions, record(9, {2}, 4), nullptr, "", slot);
    // The children 1, 2 and 3 have list kinds 3, 4 and 5, so the keys that reach the input tree
    // tell which list kinds were let through.
    insert_item(treeDefinitions, record(9, {3}, 5), nullptr, "", slot);
  }
  // Cloning reads the slot's settings and the marks at the time of the call, so a test sets them
  // first. Without a top-level node the result is empty.
  std::vector<int> cloned() {
    clone_item_branch(9, nullptr, 1, 0, slot);
    InputItem* top = find_item(treeInput, 9, nullptr, slot);
    return top ? child_keys(top) : std::vector<int>{};
  }
};

TEST_F(CloneTest, TemplateKindNowLimitsTheListKinds) {
  EXPECT_EQ(cloned(), (std::vector<int>{1})) << "template kind 3 (the default) clones list kinds up to 3";
}

TEST_F(CloneTest, AHigherTemplateKindTakesTheOptionalItems) {
  s().templateKindNow = 4;
  // List kind 4 is now within the limit, while child 3 with list kind 5 is still left out.
  EXPECT_EQ(cloned(), (std::vector<int>{1, 2}));
}

TEST_F(CloneTest, WithExtraRecordsOnlyMarkedOptionalItemsAreCloned) {
  s().hasExtraRecords = 1;
  // By the template kind alone all three children would come; with extra records the unmarked
  // children 2 and 3 stay out.
  s().templateKindNow = 9;  // not looked at with extra records
  EXPECT_EQ(cloned(), (std::vector<int>{1}));
}

TEST_F(CloneTest, WithExtraRecordsAMarkedItemIsCloned) {
  s().hasExtraRecords = 1;
  // Child 3 has list kind 5, above the default template kind 3, and still comes because of its
  // mark. Child 2 has none and is skipped.
  find_item(treeDefinitions, 9, ItemKey{3}, slot)->mark = 1;
  EXPECT_EQ(cloned(), (std::vector<int>{1, 3}));
}

TEST_F(CloneTest, WithExtraRecordsAMarkedOptionalItemOfListKindFourIsCloned) {
  s().hasExtraRecords = 1;
  find_item(treeDefinitions, 9, ItemKey{2}, slot)->mark = 1;
  EXPECT_EQ(cloned(), (std::vector<int>{1, 2}));
}

TEST_F(CloneTest, PartnerItemsNeedPartners) {
  insert_item(treeDefinitions, record(13, {}), nullptr, "", slot);
  insert_item(treeDefinitions, record(13, {1}), nullptr, "", slot);
  insert_item(treeDefinitions, record(14, {}, 2, 13), nullptr, "", slot);
  // Kind 13 is cloned first, because the partner item is placed below its child 1.
  clone_item_branch(13, nullptr, 1, 0, slot);
  clone_item_branch(14, nullptr, 1, 1, slot);
  EXPECT_EQ(find_item(treeInput, 13, ItemKey{1, 1}, slot), nullptr) << "no partners, no partner item";
  // The same call as before now finds one partner. The first partner becomes key {1, 1} of kind
  // 13, although its definition is of kind 14.
  s().data.image.partnerCount = 1;
  s().data.partners.resize(20);
  s().data.partners[0].image.nameNumber = 4;
  clone_item_branch(14, nullptr, 1, 1, slot);
  InputItem* partner = find_item(treeInput, 13, ItemKey{1, 1}, slot);
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->kind, 13);
  EXPECT_EQ(partner->nameNumber, 4);
  // The partner record points back at its item, so the clone has to set both sides.
  EXPECT_EQ(s().data.partners[0].financingItem, partner);
}

TEST_F(TreeTest, FreeItemChainFreesEverything) {
  // A wide and deep tree with data blocks; ASan reports what is left.
  insert_item(treeInput, record(9, {}, 3, 0, 1), nullptr, "", slot);
  // Makes five groups of four leaves, and each leaf owns an economic record and an array, so a
  // forgotten child, sibling or block would show as a leak.
  for (int a = 1; a <= 5; ++a) {
    insert_item(treeInput, record(9, {a}), nullptr, "", slot);
    for (int b = 1; b <= 4; ++b) {
      InputItem* leaf = insert_item(treeInput, record(9, {a, b}), nullptr, "", slot);
      leaf->economicData = std::make_unique<EconItemRecord>();
      leaf->calcArray.assign(30, 1.0);
    }
  }
  insert_item(treeInput, record(5, {}), nullptr, "", slot);
  insert_item(treeInput, record(5, {1}), nullptr, "", slot);  // gets a cost-centre block
  EXPECT_NE(find_item(treeInput, 5, ItemKey{1}, slot)->data, nullptr);
  // Takes the address of the root pointer so that it can be set to null, and TearDown does not
  // free the tree a second time.
  free_item_chain(1, &s().data.inputRoot, slot);
  EXPECT_EQ(s().data.inputRoot, nullptr);
  EXPECT_EQ(s().data.itemRoots[1], nullptr) << "mode 1 clears the root pointers of freed items";
}

TEST_F(TreeTest, FreeItemOfMode0KeepsTheRootPointer) {
  InputItem* top = insert_item(treeInput, record(9, {}, 3, 0, 1), nullptr, "", slot);
  // The item is taken out of its parent's chain and child count first, so that nothing in the tree
  // points at it when it is freed.
  unlink_item(top);
  EXPECT_EQ(s().data.inputRoot->firstChild, nullptr);
  EXPECT_EQ(s().data.inputRoot->childCount, 0);
  free_item(0, &top, slot);
  EXPECT_EQ(top, nullptr);
  // Mode 0 leaves the address of the freed item behind. It may be compared with null but not
  // followed, and it is cleared before TearDown runs.
  EXPECT_NE(s().data.itemRoots[1], nullptr);
  s().data.itemRoots[1] = nullptr;
}

TEST_F(TreeTest, FindItemByIdSearchesDepthFirst) {
  insert_item(treeDefinitions, record(9, {}), nullptr, "", slot);
  insert_item(treeDefinitions, record(9, {8}), nullptr, "", slot);
  // Lies two levels below the top-level node, so the search has to go down through {8}. It is
  // found by kind and root-type byte, without its key.
  InputItem* derived = insert_item(treeDefinitions, record(9, {8, 1}, 3, 0, 39), nullptr, "", slot);
  EXPECT_EQ(find_item_by_id(s().data.templateRoot, 9, 39), derived);
  EXPECT_EQ(find_item_by_id(s().data.templateRoot, 9, 38), nullptr);
}

}  // namespace
