/*
 * Tests the life of a project slot: choosing one for a new project, resetting it, freeing its
 * trees and renumbering the keys of a branch. The slot code reaches the message box, the tree
 * freeing and the GUI through hooks, and the fixture installs recorders there. A test prepares the
 * slots, calls one function and then reads both the slot and what the recorders saw. The recorders
 * hold static state that outlives a test, so SetUp clears the call lists and the call counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/program_state.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/tree_free.h"
#include "support/slot_fixture.h"

namespace {

// What the message box was asked and what it answers.
struct BoxRecorder {
  // The cases below show the meaning of the numbers: 2 is the first button and agrees, 3 is the
  // second button and refuses, 1 is a box closed in another way.
  static inline int answer = 3;
  static inline int message = 0;
  static inline std::string argument;
  static inline int calls = 0;
  static int ask(int m, const char* a) {
    ++calls;
    message = m;
    // A std::string must not be assigned from a null pointer, so a question without an argument is
    // recorded as empty text.
    argument = a ? a : "";
    return answer;
  }
};

// The trees freed through the slot code, in order.
struct FreeRecorder {
  static inline std::vector<std::string> calls;
  // Records the mode and clears the caller's pointer, but deletes nothing. The tests can therefore
  // pass items that live on the stack or in the fixture.
  static void items(int mode, InputItem** first, int) {
    calls.push_back("items " + std::to_string(mode));
    *first = nullptr;
  }
  static void results(int mode, ResultNode** first, int) {
    calls.push_back("results " + std::to_string(mode));
    *first = nullptr;
  }
};

// What the slot code tells the GUI about its view of a slot.
struct ViewRecorder {
  static inline std::vector<int> resets;
  static inline std::vector<std::pair<int, int>> dropped;  // slot, emptyOutline
  static inline int rebuildingWhileDropped = 0;
  static void reset(int slot) { resets.push_back(slot); }
  static void drop(int slot, int emptyOutline) {
    dropped.emplace_back(slot, emptyOutline);
    // Samples the global at the moment of the callback. Looking at it after the call would be too
    // late, since it is back at 0 by then.
    rebuildingWhileDropped = outlineRebuilding;
  }
};

class ProjectSlotsTest : public SlotFixture {
 protected:
  // The recorders go in after the base class has set up.
  void SetUp() override {
    SlotFixture::SetUp();
    MessageBoxHooks hooks{};
    hooks.askYesNo = BoxRecorder::ask;
    set_message_box_hooks(hooks);
    BoxRecorder::calls = 0;
    FreeRecorder::calls.clear();
    ViewRecorder::resets.clear();
    ViewRecorder::dropped.clear();
    set_tree_free_hooks(FreeRecorder::items, FreeRecorder::results);
    set_slot_view_hooks({ViewRecorder::reset, ViewRecorder::drop, nullptr});
  }
  // Undoes the hooks in reverse order of SetUp, so anything the base class clears afterwards does
  // not reach the recorders.
  void TearDown() override {
    set_tree_free_hooks(nullptr, nullptr);
    set_slot_view_hooks({});
    SlotFixture::TearDown();
  }
  // Marks each slot as in use by giving it a root and sets its activation tick. The list needs at
  // least slotCount entries, as the index is not checked.
  void use_all_slots(std::vector<std::uint32_t> ticks) {
    for (int n = 0; n < slotCount; ++n) {
      slots[n].data.inputRoot = &roots_[n];
      slots[n].lastActivated = ticks[static_cast<std::size_t>(n)];
    }
  }
  // The slots only point to these items; the fixture owns them.
  InputItem roots_[slotCount];
};

// Slots 2 and 4 are both free, and the lower one wins. The result 1 means that the slot may be
// used.
TEST_F(ProjectSlotsTest, FirstFreeSlotIsTakenWithoutAsking) {
  slots[0].data.inputRoot = &roots_[0];
  slots[1].data.inputRoot = &roots_[1];
  slots[3].data.inputRoot = &roots_[3];
  int slot = -1;
  EXPECT_EQ(choose_free_slot(&slot), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(BoxRecorder::calls, 0);
}

// With no free slot the one with the smallest tick is offered, and the answer decides the result.
// The slot number is written even when the user refuses, so a caller has to look at the result and
// not at the slot. In the tie 10, 5, 5, 9, 9 slot 1 stays chosen because slot 2 is not smaller. In
// the last case a signed comparison would read 0x80000000 as negative and pick slot 0, while the
// unsigned one picks 0x7fffffff in slot 1.
TEST_F(ProjectSlotsTest, AllInUseOffersTheLeastRecentlyActivated) {
  struct Case {
    std::vector<std::uint32_t> ticks;
    int answer;
    int result;
    int slot;
    const char* why;
  };
  const Case cases[] = {
      {{50, 40, 30, 10, 20}, 2, 1, 3, "slot 3 is the oldest; first button"},
      {{50, 40, 30, 10, 20}, 3, 0, 3, "second button: nothing may be replaced"},
      {{50, 40, 30, 10, 20}, 1, 0, 3, "a box closed otherwise counts as no"},
      {{10, 5, 5, 9, 9}, 2, 1, 1, "a tie keeps the lower slot"},
      {{0x80000000u, 0x7fffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}, 2, 1, 1, "ticks compare unsigned"},
  };
  for (const Case& c : cases) {
    use_all_slots(c.ticks);
    BoxRecorder::answer = c.answer;
    int slot = -1;
    EXPECT_EQ(choose_free_slot(&slot), c.result) << c.why;
    EXPECT_EQ(slot, c.slot) << c.why;
    EXPECT_EQ(BoxRecorder::message, 36) << c.why;
    // The name shown counts from 1, so slot 3 is asked about as PROJECT4.
    EXPECT_EQ(BoxRecorder::argument, "PROJECT" + std::to_string(c.slot + 1)) << c.why;
  }
}

TEST_F(ProjectSlotsTest, WithoutAnInstalledBoxTheAnswerIsNo) {
  // Removes the recorder that SetUp installed. Slot 0 has the smallest tick and is still reported,
  // but the result is 0, so without a box no project is replaced.
  reset_message_box_hooks();
  use_all_slots({1, 2, 3, 4, 5});
  int slot = -1;
  EXPECT_EQ(choose_free_slot(&slot), 0);
  EXPECT_EQ(slot, 0);
}

// Each field is first given a value other than its default, so a field that the reset forgets
// shows up. The default folder is set before the call because the reset copies it from the
// settings.
TEST_F(ProjectSlotsTest, ResetGivesEveryFieldItsDefault) {
  std::strcpy(settings.defaultFolder, "/home/user/projects");
  ProjectSlot& s = slots[2];
  s.lastActivated = 99;
  s.templateTexts = {"a", "b"};
  s.dynamicNames.push_back("name");
  s.viewMode = 4;
  s.modified = 1;
  s.templateKindNow = 5;
  s.detailedWindows = 0;
  s.editContext.allowPaste = 1;
  s.calcWarnings[19] = 1;
  s.arrayDims = {4, 5, 6};
  s.productRows[20] = {1.0, 2.0};
  s.calcBuffers[5] = {1.0};
  compareSelected[2] = 1;
  resultsRefreshed[2] = 1;
  settings.slotCurrency[2] = 4;
  reset_slot(2);
  EXPECT_EQ(s.lastActivated, 0u);
  EXPECT_EQ(ViewRecorder::resets, std::vector<int>{2}) << "the GUI's view of the slot is emptied";
  EXPECT_EQ(s.fileName, "PROJECT3");
  EXPECT_EQ(s.folder, "/home/user/projects");
  EXPECT_EQ(s.templateName, "Q3_IND");
  EXPECT_EQ(s.templateText, "");
  EXPECT_EQ(s.templateTextCount(), 0);
  EXPECT_EQ(s.reportTexts, nullptr);
  // Entry 0 is a placeholder that the count leaves out, so the first real name gets number 1.
  ASSERT_EQ(s.dynamicNames.size(), 1u) << "one empty entry 0";
  EXPECT_EQ(s.dynamicNameCount(), 0);
  EXPECT_EQ(s.viewMode, 1);
  EXPECT_EQ(s.modified, 0);
  EXPECT_EQ(s.templateKindNow, 3);
  EXPECT_EQ(s.detailedWindows, 1);
  EXPECT_EQ(s.editContext.allowPaste, 0);
  EXPECT_EQ(s.calcWarnings[19], 0);
  EXPECT_EQ(s.arrayDims, (std::array<std::int16_t, 3>{1, 1, 1}));
  EXPECT_TRUE(s.productRows[20].empty());
  EXPECT_TRUE(s.calcBuffers[5].empty());
  EXPECT_EQ(compareSelected[2], 0);
  EXPECT_EQ(resultsRefreshed[2], 0);
  EXPECT_EQ(settings.slotCurrency[2], 0);
  // The same default of 10 that the golden image of a new record has at byte 182: resetting the
  // slot also initialises its project data.
  EXPECT_EQ(int(s.data.image.horizon.productionYears), 10);
  EXPECT_FALSE(s.inUse());
}

// Emptying a slot keeps the percentages of the last paste and copy for the
// next paste in the slot; the reset between tests puts the whole edit
// context back as the program starts, or a paste at 50 % in one test hands
// 50 % to the paste dialog of the next.
TEST_F(ProjectSlotsTest, TheSlotKeepsThePastePercentageAndTheProgramsResetDoesNot) {
  EditContext& ec = slots[2].editContext;
  ec.pastePercent = 50.0;
  ec.changePercent = 25.0;
  ec.dialogPercent = 50.0;
  ec.pasteOption = 1;
  reset_slot(2);
  // These two percentages survive the emptying of the slot; only the reset of the whole program
  // below returns them to 100.
  EXPECT_EQ(ec.pastePercent, 50.0);
  EXPECT_EQ(ec.changePercent, 25.0);
  // The reference ec is read again after this call, so the test relies on the edit context being
  // overwritten in place.
  reset_program_state();
  EXPECT_EQ(ec.pastePercent, 100.0);
  EXPECT_EQ(ec.changePercent, 100.0);
  EXPECT_EQ(ec.dialogPercent, 100.0);
  EXPECT_EQ(ec.pasteOption, 0);
}

TEST_F(ProjectSlotsTest, ProductRowsHoldAllTwentyProducts) {
  // Product p's row is at index p, 1..20; at() refuses an index past the
  // table's end, so a table of only 20 rows fails here instead of writing
  // past it.
  ProjectSlot& s = slots[0];
  // Fills three values of p into row p. Row 0 belongs to no product, which is why the table needs
  // 21 rows for 20 products.
  for (int p = 1; p <= 20; ++p) s.productRows.at(static_cast<std::size_t>(p)).assign(3, p);
  EXPECT_EQ(s.productRows.at(20).at(0), 20.0);
  EXPECT_EQ(s.productRows.at(1).at(0), 1.0);
  reset_slot(0);
  for (const auto& row : s.productRows) EXPECT_TRUE(row.empty());
}

// A slot without an input root counts as free, so neither the tree hooks nor the view hook are
// called and the project data stay as they are. The template texts, the user names and the view
// mode are renewed all the same.
TEST_F(ProjectSlotsTest, FreeingAFreeSlotOnlyRenewsTheNameTables) {
  ProjectSlot& s = slots[1];
  std::strcpy(s.data.image.title, "kept");
  s.templateTexts = {"x"};
  s.dynamicNames.push_back("user");
  s.viewMode = 2;
  // The flag comes first and the slot second; here both are 1.
  free_slot_data(1, 1);
  EXPECT_TRUE(FreeRecorder::calls.empty());
  EXPECT_TRUE(ViewRecorder::dropped.empty());
  EXPECT_STREQ(s.data.image.title, "kept");
  EXPECT_EQ(s.templateTextCount(), 0);
  EXPECT_EQ(s.dynamicNames.size(), 1u);
  EXPECT_EQ(s.viewMode, 1);
}

// Runs once for each flag value, loading the slot again because the first pass has emptied it. The
// root lives only for one pass, so the slot must have let go of it by the end of the call, which
// the check of inUse confirms.
TEST_F(ProjectSlotsTest, FreeingALoadedSlotFreesItsTreesAndResetsTheRecord) {
  for (int flag : {0, 1}) {
    ProjectSlot& s = slots[4];
    InputItem root;
    s.data.inputRoot = &root;
    s.data.image.productCount = 3;
    s.productRows[1] = {1.0};
    s.resultOutlineFilled = 1;
    FreeRecorder::calls.clear();
    ViewRecorder::dropped.clear();
    free_slot_data(flag, 4);
    // Both item calls come before the two result calls, and the flag does not change the modes or
    // their order.
    EXPECT_EQ(FreeRecorder::calls, (std::vector<std::string>{"items 1", "items 0", "results 2", "results 0"}));
    // The GUI drops the outline's lines either way; flag 1 also empties
    // the outline, while the outline's callbacks are muted (what the GUI
    // does: window_context_test).
    EXPECT_EQ(ViewRecorder::dropped, (std::vector<std::pair<int, int>>{{4, flag}}));
    // The mute is raised to 1 around the callback and lowered again afterwards. If it stayed
    // raised, the outline's callbacks would remain silent.
    EXPECT_EQ(ViewRecorder::rebuildingWhileDropped, 1);
    EXPECT_EQ(outlineRebuilding, 0);
    EXPECT_FALSE(s.inUse());
    EXPECT_EQ(int(s.data.image.productCount), 0);
    EXPECT_TRUE(s.productRows[1].empty());
    EXPECT_EQ(s.resultOutlineFilled, 0);
  }
}

// The root is a local variable, so this also requires that the slot code does not delete the tree
// itself when no hook is installed.
TEST_F(ProjectSlotsTest, WithoutHooksFreeingOnlyClearsTheReferences) {
  set_tree_free_hooks(nullptr, nullptr);
  InputItem root;
  slots[0].data.inputRoot = &root;
  free_slot_data(0, 0);
  EXPECT_FALSE(slots[0].inUse());
}

// A production-cost branch: top (key 2) with children a and b, a with child c;
// and a sibling of the top that must not change.
class RenumberTest : public ProjectSlotsTest {
 protected:
  void SetUp() override {
    ProjectSlotsTest::SetUp();
    // The sibling gets the same kind, key and data as the branch, so a walk that strays to it
    // would change values that the tests can see.
    for (InputItem* i : {&top, &a, &b, &c, &sibling}) {
      i->kind = 10;
      i->key[0] = 2;
      auto block = std::make_unique<CostData>();
      init_cost_data(*block, 1, 0);
      i->data = std::move(block);
    }
    // The links give top two levels below it, reached through firstChild and then nextSibling. The
    // sibling hangs on top's own nextSibling, the one link that the walk must not follow.
    top.firstChild = &a;
    a.parent = b.parent = &top;
    a.nextSibling = &b;
    a.firstChild = &c;
    c.parent = &a;
    top.nextSibling = &sibling;
  }
  // Reads the number as an unsigned byte, so the mark for common costs compares as 255 whatever
  // the sign of the field. The cast to CostData is valid only for items that carry such a block.
  static int product_byte(const InputItem& i) {
    return static_cast<std::uint8_t>(static_cast<const CostData&>(*i.data).image.productNumber);
  }
  InputItem top, a, b, c, sibling;
};

// The cases run one after another on the same tree, each overwriting the key and product number of
// the one before. With three products, value 3 gives product 3 - 1 = 2, while value 1 gives 255.
// With a single product, value 4 still gives 1.
TEST_F(RenumberTest, ProductCostBranchGetsItsProductByte) {
  struct Case {
    int products;
    int value;
    int productByte;
    const char* why;
  };
  const Case cases[] = {
      {1, 1, 1, "one product: always product 1"},
      {1, 4, 1, "one product: always product 1"},
      {3, 1, 255, "several products: branch 1 holds the common costs"},
      {3, 3, 2, "several products: branch v holds product v - 1"},
  };
  for (const Case& k : cases) {
    slots[0].data.image.productCount = static_cast<std::uint8_t>(k.products);
    renumber_item_branch(&top, 0, k.value, 0);
    for (const InputItem* i : {&top, &a, &b, &c}) {
      EXPECT_EQ(i->key[0], k.value) << k.why;
      EXPECT_EQ(product_byte(*i), k.productByte) << k.why;
    }
    EXPECT_EQ(sibling.key[0], 2) << "the item's siblings are not visited";
    EXPECT_EQ(product_byte(sibling), 1);
  }
}

// Mixes three kinds in one branch. The sales item takes the value 5 itself as its product number,
// without the subtraction that cost items get. The key index is 1 here, so key byte 0 of the top
// has to stay 2.
TEST_F(RenumberTest, SalesItemsTakeTheValueAndOtherKindsOnlyTheKey) {
  auto sales = std::make_unique<SalesData>();
  init_sales_data(*sales, 1, 0);
  b.kind = 11;
  b.data = std::move(sales);
  c.kind = 9;  // an investment item: only its key changes
  // With no data block at all, the walk would fail if it looked into the data of this kind.
  c.data.reset();
  slots[0].data.image.productCount = 3;
  renumber_item_branch(&top, 1, 5, 0);
  EXPECT_EQ(static_cast<SalesData&>(*b.data).image.productNumber, 5);
  EXPECT_EQ(c.key[1], 5);
  EXPECT_EQ(top.key[1], 5);
  EXPECT_EQ(top.key[0], 2);
}

// Result nodes carry no product number to adjust, so the walk only writes the key byte. It goes
// down through the children and leaves the top's sibling at 0.
TEST(RenumberResults, KeyByteOfTheWholeSubtree) {
  ResultNode top, child, grandchild, sibling;
  top.firstChild = &child;
  child.firstChild = &grandchild;
  top.nextSibling = &sibling;
  renumber_result_branch(&top, 1, 7);
  for (const ResultNode* n : {&top, &child, &grandchild}) EXPECT_EQ(n->key[1], 7);
  EXPECT_EQ(sibling.key[1], 0);
  // Index 6 reaches periodTable, which holds only while that field directly follows the key in
  // ResultNode.
  renumber_result_branch(&top, 6, 9);
  EXPECT_EQ(grandchild.periodTable, 9) << "key byte 6 is the byte after the key";
}

}  // namespace
