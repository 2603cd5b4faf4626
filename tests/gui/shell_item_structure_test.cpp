// Deleting items with their questions, counterparts and emptied economic
// groups; the cost-centre reassignment; economic counterparts; the print
// list's entries by window.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "frame_layouts.h"
#include "framework/window_context.h"
#include "gui_fixture.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "shell/item_structure.h"
#include "support/example_project.h"
#include "support/template_slot.h"
#include "test_project.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using example_project::add_user_item;
using example_project::give_investment;
using example_project::input;

// Runs deletions on the input tree of slot 0 and checks what goes with a deleted item, what stays,
// and which references are moved or cleared. A test builds its items in the project that SetUp
// prepares, queues replies in answers, calls the deletion and then looks items up again by key.
// The message box hook answer_question takes replies from the front of answers and appends each
// text to questions. Both are shared at file scope, so SetUp clears them, and a test that deletes
// repeatedly has to reset them itself.
std::deque<int> answers;
std::vector<std::string> questions;

// The replies used here are 1 for cancel, 2 for yes, 3 for no and 4 for yes to all. With the queue
// empty the reply is yes, so a question too many does not stop a test; only the size of questions
// shows it. A null text is recorded as an empty one, because a std::string must not be built from
// null.
int answer_question(int, const char* text, int) {
  questions.emplace_back(text ? text : "");
  if (answers.empty()) return 2;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

// Bytes the list does not give keep ItemKey's default, and entries after the eighth are dropped:
// {4, 21} sets only bytes[0] and bytes[1]. Values are narrowed to eight bits, so they must lie in
// 0 to 255.
ItemKey key_of(const std::vector<int>& bytes) {
  ItemKey key;
  for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) key.bytes[i] = static_cast<std::uint8_t>(bytes[i]);
  return key;
}

class ItemStructure : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    project = std::make_unique<TemplateSlot>(0);
    // A fatal failure here keeps the test body from running on a project that did not load.
    ASSERT_TRUE(project->loaded());
    project->setProducts(2);
    project->setHorizon(2, 3);
    ProjectData& d = slots[0].data;
    d.image.economicEnabled = 1;
    d.image.costCentresEnabled = 1;
    d.image.allocationKeysEnabled = 1;
    make_currency_table(d);
    for (int kind : {kindIdentification, kindHorizon, kindProducts, kindCurrencies, kindCostCentres, kindDiscounting}) {
      create_item_branch(kind, 0, 0);
    }
    make_allocation_keys(d, 0);
    create_item_branch(kindInvestment, 0, 0);
    answers.clear();
    questions.clear();
    MessageBoxHooks hooks{};
    hooks.askYesAllNoCancel = answer_question;
    set_message_box_hooks(hooks);
  }
  void TearDown() override {
    // The slot is released before the base class tears down; left to the fixture's destructor, it
    // would go only afterwards.
    project.reset();
    FrameworkTest::TearDown();
  }
  // Adds an investment item that has data and may be linked to the economic analysis. For a key
  // below a group, such as {4, 21, 21}, the tests add the group {4, 21} first.
  InputItem* leaf(std::initializer_list<int> key, const char* name) {
    InputItem* item = add_user_item(kindInvestment, key, name, 0);
    give_investment(item, 0, 100.0, 1);
    item->economicLinkable = 1;
    return item;
  }
  std::unique_ptr<TemplateSlot> project;
};

// The single reply 4 covers the second child and the group as well, so one question is recorded.
// It names 'First', which shows that children are asked about before their group.
TEST_F(ItemStructure, AGroupGoesWholeAfterYesToAllAtTheFirstQuestion) {
  add_user_item(kindInvestment, {4, 21}, "Group", 0);
  leaf({4, 21, 21}, "First");
  leaf({4, 21, 22}, "Second");
  answers = {4};
  delete_nodes(nullptr, input(kindInvestment, {4, 21}, 0), 0);
  EXPECT_EQ(input(kindInvestment, {4, 21}, 0), nullptr);
  EXPECT_EQ(input(kindInvestment, {4, 21, 22}, 0), nullptr);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("'First'"), std::string::npos);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
}

// In the first case 3 keeps First and 2 removes Second; the group still has a child, so it is not
// asked about and the count is 2. In the last case both children go, and the emptied group brings
// the third question.
TEST_F(ItemStructure, NoKeepsTheChildAndItsGroupCancelEndsTheRun) {
  struct Case {
    std::deque<int> answers;
    bool groupStays, firstStays, secondStays;
    std::size_t questionCount;
  };
  const Case cases[] = {
      {{3, 2}, true, true, false, 2},       // no for the first child: the group keeps it
      {{1}, true, true, true, 1},           // cancel at the first question: nothing goes
      {{2, 2, 2}, false, false, false, 3},  // yes to each, the emptied group last
  };
  for (const Case& c : cases) {
    // Each pass builds the same keys again, so it relies on the clean-up at the end of the pass
    // before having removed whatever its deletion left.
    add_user_item(kindInvestment, {4, 21}, "Group", 0);
    leaf({4, 21, 21}, "First");
    leaf({4, 21, 22}, "Second");
    answers = c.answers;
    questions.clear();
    delete_nodes(nullptr, input(kindInvestment, {4, 21}, 0), 0);
    EXPECT_EQ(input(kindInvestment, {4, 21}, 0) != nullptr, c.groupStays);
    EXPECT_EQ(input(kindInvestment, {4, 21, 21}, 0) != nullptr, c.firstStays);
    EXPECT_EQ(input(kindInvestment, {4, 21, 22}, 0) != nullptr, c.secondStays);
    EXPECT_EQ(questions.size(), c.questionCount);
    // Clean up without questions for the next case.
    if (InputItem* group = input(kindInvestment, {4, 21}, 0)) delete_items(group, 1, 0, 0);
  }
}

// A counterpart's key is the investment key with 3, 1 put in front: {4, 21} becomes {3, 1, 4, 21}.
// One call for the leaf also creates the counterparts of the levels above it.
TEST_F(ItemStructure, CounterpartsAreCreatedLevelByLevelAndLinkedBothWays) {
  add_user_item(kindInvestment, {4, 21}, "Group", 0);
  InputItem* item = leaf({4, 21, 21}, "Pump");
  // This group exists before any counterpart is made; the new ones are placed below it.
  ASSERT_NE(input(kindEconomic, {3, 1}, 0), nullptr);
  add_counterparts_in_chain(item, 1, 0);
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> pairs = {
      {{4}, {3, 1, 4}}, {{4, 21}, {3, 1, 4, 21}}, {{4, 21, 21}, {3, 1, 4, 21, 21}}};
  for (const auto& [source, economic] : pairs) {
    InputItem* s = find_item(treeInput, kindInvestment, key_of(source), 0);
    InputItem* e = find_item(treeInput, kindEconomic, key_of(economic), 0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(s->linkedItem, e);
    EXPECT_EQ(e->linkedItem, s);
    EXPECT_EQ(e->nameNumber, s->nameNumber);
  }
  EXPECT_NE(item->economicData, nullptr);

  // Deleting the investment item takes its counterpart unasked, and the
  // economic group emptied under a linked item goes too.
  answers = {2};
  delete_nodes(nullptr, item, 0);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(input(kindEconomic, {3, 1, 4, 21, 21}, 0), nullptr);
  EXPECT_EQ(input(kindEconomic, {3, 1, 4, 21}, 0), nullptr);
  // The investment groups stay, though their counterparts are gone. Their links must be null, or
  // they would point at deleted items.
  EXPECT_EQ(input(kindInvestment, {4, 21}, 0)->linkedItem, nullptr);
  // Emptied groups go upwards as long as their parent is linked: the group
  // of 9/4 under the linked 17/3/1 too, but not 17/3/1 itself.
  EXPECT_EQ(input(kindEconomic, {3, 1, 4}, 0), nullptr);
  EXPECT_EQ(input(kindInvestment, {4}, 0)->linkedItem, nullptr);
  EXPECT_NE(input(kindEconomic, {3, 1}, 0), nullptr);
  EXPECT_EQ(input(kindInvestment, {}, 0)->linkedItem, input(kindEconomic, {3, 1}, 0));
}

// Both items refer to cost centre {1, 21} and must end at its parent {1}. Narrow's key 7 serves
// one product only and is replaced by the default key 3, while Wide's key 8 serves both and is
// kept.
TEST_F(ItemStructure, ADeletedCostCentresItemsGoToItsLevelTwoCostCentre) {
  InputItem* area = input(kindCostCentres, {1}, 0);
  ASSERT_NE(area, nullptr);
  InputItem* centre = add_user_item(kindCostCentres, {1, 21}, "Workshop", 0);
  ASSERT_NE(centre, nullptr);
  auto data = std::make_unique<CostCentreData>();
  set_product_flags(data->image.productFlags, 0);
  centre->data = std::move(data);
  // Key 7 serves only the first product, key 8 both.
  auto& keys = slots[0].data.allocationKeys;
  // Index 8 is written below, so at least nine keys are needed.
  ASSERT_GE(keys.size(), 9u);
  keys[7].productFlags = {1, 0};
  keys[8].productFlags = {1, 1};
  InputItem* narrow = leaf({4, 21}, "Narrow");
  InputItem* wide = leaf({4, 22}, "Wide");
  narrow->data->costCentreItem = centre;
  narrow->data->header()->allocationKeyNumber = 7;
  wide->data->costCentreItem = centre;
  wide->data->header()->allocationKeyNumber = 8;
  // The default differs from 7 and 8, so a replaced key can be told from a kept one.
  settings.defaultKeyNumber = 3;
  answers = {2};
  delete_nodes(nullptr, centre, 0);
  EXPECT_EQ(input(kindCostCentres, {1, 21}, 0), nullptr);
  EXPECT_EQ(narrow->data->costCentreItem, area);
  EXPECT_EQ(wide->data->costCentreItem, area);
  EXPECT_EQ(narrow->data->header()->allocationKeyNumber, 3);
  EXPECT_EQ(wide->data->header()->allocationKeyNumber, 8);
}

// A loan's mark is linkedItemRef, 1 when set and 0 when not. The dataState of the economic item
// {4} runs the other way: 0 while the loan is marked, 1 once the mark is gone.
TEST_F(ItemStructure, LoansAreMarkedForTheEconomicAnalysisAndTheMarkerTakesMarksAndCounterparts) {
  InputItem* loan = input(kindFinancing, {1, 21}, 0);
  InputItem* loans = input(kindEconomic, {4}, 0);
  ASSERT_NE(loan, nullptr);
  ASSERT_NE(loans, nullptr);
  loan->data = std::make_unique<FinancingData>();
  loan->economicLinkable = 1;
  // Starts at the unmarked value, so that the change to 0 further down proves the marking did it.
  loans->dataState = 1;
  add_economic_counterparts(nullptr, 0);  // no window: nothing
  EXPECT_EQ(loan->linkedItemRef, 0u);
  // Called on the financing root, the marking reaches the loan below it.
  mark_loans_for_economic_analysis(input(kindFinancing, {}, 0), 0);
  EXPECT_EQ(loan->linkedItemRef, 1u);
  EXPECT_EQ(loans->dataState, 0);
  delete_economic_counterparts(loan, 0);
  EXPECT_EQ(loan->linkedItemRef, 0u);
  EXPECT_EQ(loans->dataState, 1);
  // The call leaves the code of yes to all behind.
  EXPECT_EQ(deleteAnswer, 4);
  EXPECT_EQ(slots[0].modified, 1);

  // On the root: every mark and every counterpart goes, the areas' fixed
  // groups stay.
  add_user_item(kindInvestment, {4, 21}, "Group", 0);
  InputItem* item = leaf({4, 21, 21}, "Pump");
  add_counterparts_in_chain(item, 1, 0);
  // The mark was removed above; it is set again so that the call on the root has both a mark and
  // counterparts to clear.
  mark_loans_for_economic_analysis(loan, 0);
  ASSERT_NE(input(kindEconomic, {3, 1, 4, 21, 21}, 0), nullptr);
  questions.clear();
  delete_economic_counterparts(slots[0].data.inputRoot, 0);
  // The reply queue is empty here and would answer yes, so only this check reveals a question.
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(loan->linkedItemRef, 0u);
  EXPECT_EQ(input(kindEconomic, {3, 1, 4}, 0), nullptr);
  EXPECT_EQ(item->linkedItem, nullptr);
  EXPECT_EQ(input(kindInvestment, {4}, 0)->linkedItem, nullptr);
  EXPECT_NE(input(kindEconomic, {3, 1}, 0), nullptr);
}

}  // namespace
