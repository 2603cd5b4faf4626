// The store of the planning horizon: the question before a refit, what a
// stored horizon brings up to date, and the change list's clipboard text.
#include "model/horizon/horizon_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_blocks/data_blocks.h"
#include "model/horizon/horizon_change_log.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_table.h"
#include "model/text/message_boxes.h"
#include "model/tree/result_tree.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 2;
constexpr int okAnswer = 0;
constexpr int cancelAnswer = 1;

// What the boxes and hooks were asked.
struct Recorder {
  // The hooks are static functions without an object to write to, so what they see is kept in
  // static members. These outlive a test, which is why SetUp has to call clear().
  static inline std::vector<int> questions;
  static inline int answer = okAnswer;
  static inline int changeLists = 0;
  static inline std::size_t listedMessages = 0;
  static inline std::vector<InputItem*> deleted;
  static inline int outlineRebuilds = 0;
  static inline std::vector<bool> busy;

  // Returns whatever answer a test has set beforehand, so Cancel has to be chosen before
  // store_horizon is called.
  static int ask(int message, const char*) {
    questions.push_back(message);
    return answer;
  }
  static void show_list(const HorizonWorkRecord& work, InputItem*, int) {
    ++changeLists;
    // The count is taken while the list is being shown, so a test can check it after the store has
    // returned.
    listedMessages = work.changeMessages.size();
  }
  // Only notes the pointer and frees nothing; one test passes the address of a local item through
  // here.
  static void delete_counterpart(InputItem* counterpart, int) { deleted.push_back(counterpart); }
  static void rebuild(int) { ++outlineRebuilds; }
  static void show_busy(int, bool on) { busy.push_back(on); }
  static void clear() {
    questions.clear();
    answer = okAnswer;
    changeLists = 0;
    listedMessages = 0;
    deleted.clear();
    outlineRebuilds = 0;
    busy.clear();
  }
};

// The question is not among these hooks: it reaches Recorder::ask through the message box hooks
// that SetUp installs.
HorizonStoreHooks recorder_hooks() {
  HorizonStoreHooks hooks;
  hooks.showBusy = Recorder::show_busy;
  hooks.showChangeList = Recorder::show_list;
  hooks.deleteCounterpart = Recorder::delete_counterpart;
  hooks.rebuildOutline = Recorder::rebuild;
  return hooks;
}

class HorizonStoreTest : public testing::Test {
 protected:
  FixedLocale locale{FixedLocale::dates(1, 1, 1, "/")};
  TemplateSlot t{slot};
  HorizonWorkRecord work;
  InputItem* horizonItem = nullptr;

  ProjectSlot& s() { return slots[slot]; }
  ProjectData& d() { return s().data; }

  // A project with 2001 as two half-years and production 2002 to 2004,
  // without its products branch (a project whose horizon is stored for
  // the first time has none yet), and its results tree.
  void SetUp() override {
    // A fatal failure here ends SetUp, and the test body is then not run on a half-made slot.
    ASSERT_TRUE(t.loaded());
    Recorder::clear();
    MessageBoxHooks boxes{};
    boxes.askOkCancel = Recorder::ask;
    set_message_box_hooks(boxes);
    // The stored horizon is made with the same edit functions the tests use. Two half-years of
    // 2001 and three production years give the five periods that the tests count.
    HorizonWorkRecord old;
    init_horizon_header(old.horizon);
    enter_construction_start(old, "01/2001");
    enter_production_years(old, "3");
    apply_period_division(old, 1, 6, -1);
    normalise_horizon_start(old);
    build_period_table(old);
    commit_horizon(old, d());
    t.setProducts(1);
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindHorizon, 0, slot);
    create_item_branch(kindInvestment, 0, slot);
    // Built while the half-years are in force, so the yearly node starts with its year variant and
    // a later store can be seen to take it away.
    ASSERT_EQ(build_result_tree(20, 0, slot), 1);
    horizonItem = samples::input(kindHorizon, {}, slot);
    ASSERT_NE(horizonItem, nullptr);
    // Known starting values: a store that changes something is expected to leave resultsValid 0
    // and modified 1, so an untouched project can be told from an updated one.
    horizonItem->dataState = 0;
    s().resultsValid = 1;
    s().modified = 0;
    // Filled after the commit, so the work record starts equal to the slot and a test's own edit
    // is the only difference.
    fill_horizon_work(work, slot);
  }
  // The box hooks are global and would otherwise stay in force for the tests that follow.
  void TearDown() override { reset_message_box_hooks(); }

  // Gives the land item a block and returns a reference into it. Moving the unique_ptr does not
  // move the block, so the reference outlives the hand-over, but a test must not rely on it once a
  // refit may have replaced or dropped the block.
  InvestmentData& give_land() {
    InputItem* land = samples::input(kindInvestment, {1}, slot);
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    InvestmentData& b = *block;
    samples::give(land, std::move(block));
    return b;
  }

  // A node whose per-year table exists only when some period ends off the
  // closing month (result group 21).
  ResultNode* yearly_node() { return find_result_node(resultTreeResults, 21, ResultKey{1, 1}, slot); }
};

TEST_F(HorizonStoreTest, CancelOnTheQuestionKeepsEverything) {
  InvestmentData& land = give_land();
  // Entries count from 1 for the first period, so five periods need six entries and entry 2 is the
  // second half of 2001.
  land.entries[2].amount = 600.0;
  // Joins the two half-years in the work record only: it has four periods now while the slot still
  // has five.
  reset_period_division(work);
  Recorder::answer = cancelAnswer;
  EXPECT_EQ(store_horizon(work, horizonItem, slot, recorder_hooks()), horizonStoreRefused);
  EXPECT_EQ(Recorder::questions, (std::vector<int>{messagePeriodTableChanged}));
  EXPECT_EQ(d().periodCount(), 5) << "the slot keeps its periods";
  EXPECT_EQ(work.periodCount(), 4) << "the window keeps its edits";
  EXPECT_EQ(land.entries.size(), 6u) << "nothing was refitted";
  EXPECT_EQ(s().resultsValid, 1);
  EXPECT_EQ(s().modified, 0);
}

TEST_F(HorizonStoreTest, OkRefitsAndBringsTheProjectUpToDate) {
  InvestmentData& land = give_land();
  // Both halves of 2001 carry an amount, so the joined year must hold 200 + 600 = 800 in entry 1.
  // The residual value in the second half is there for the message the refit has to leave.
  land.entries[1].amount = 200.0;
  land.entries[2].amount = 600.0;
  land.entries[2].residualValue = 50.0;
  ResultNode* node = yearly_node();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->hasYearVariant, 1) << "the half-years end in June";
  // Shows that the branch is absent beforehand, so finding it after the store proves that the
  // store made it.
  ASSERT_EQ(samples::input(kindProducts, {}, slot), nullptr);
  reset_period_division(work);
  EXPECT_EQ(store_horizon(work, horizonItem, slot, recorder_hooks()), horizonStored);
  EXPECT_EQ(Recorder::questions, (std::vector<int>{messagePeriodTableChanged}));
  // The busy sign must be switched off again after the refit, once for the one time it was
  // switched on.
  EXPECT_EQ(Recorder::busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(d().periodCount(), 4);
  // The vector is longer than the number of periods, six elements for four periods, so
  // periodCount() and not size() tells how many are in use.
  EXPECT_EQ(d().periods.size(), 6u);
  EXPECT_EQ(d().horizon().yearlyTables, 0);
  // Looked up through the tree again, because the refit may have put another block in place of the
  // one land refers to.
  const auto& e = static_cast<InvestmentData&>(*samples::input(kindInvestment, {1}, slot)->data).entries;
  ASSERT_EQ(e.size(), 5u);
  EXPECT_DOUBLE_EQ(e[1].amount, 800.0);
  EXPECT_EQ(Recorder::changeLists, 1) << "the list shows the one disposal message";
  EXPECT_EQ(Recorder::listedMessages, 1u);
  EXPECT_EQ(node->hasYearVariant, 0) << "every period ends in December now";
  EXPECT_NE(samples::input(kindProducts, {}, slot), nullptr) << "the products branch is made";
  EXPECT_EQ(Recorder::outlineRebuilds, 1);
  EXPECT_EQ(horizonItem->dataState, 0);
  EXPECT_EQ(s().resultsValid, 0);
  EXPECT_EQ(s().modified, 1);
}

TEST_F(HorizonStoreTest, ARefitWithoutMessagesShowsNoList) {
  InvestmentData& land = give_land();
  land.entries[1].amount = 200.0;
  // Moving the start by a year changes the period table, so the question still comes, but the
  // single amount moves along without a message and the list stays closed.
  enter_construction_start(work, "01/2002");
  EXPECT_EQ(store_horizon(work, horizonItem, slot, recorder_hooks()), horizonStored);
  EXPECT_EQ(Recorder::questions.size(), 1u);
  EXPECT_EQ(Recorder::changeLists, 0);
  EXPECT_EQ(d().horizon().constructionStart.year, 2002);
}

TEST_F(HorizonStoreTest, AnItemLeftWithoutDataLosesItsCounterpart) {
  InvestmentData& land = give_land();
  // Entry 5 is 2004, the last period. Cutting production to two years drops it, and with it the
  // only amount the block held.
  land.entries[5].amount = 100.0;
  InputItem* item = samples::input(kindInvestment, {1}, slot);
  InputItem counterpart;
  item->linkedItem = &counterpart;
  enter_production_years(work, "2");
  store_horizon(work, horizonItem, slot, recorder_hooks());
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(Recorder::deleted, (std::vector<InputItem*>{&counterpart}));
  // The counterpart is a local and dies before the fixture does, so the link is cut before the
  // slot is cleared.
  item->linkedItem = nullptr;
}

TEST_F(HorizonStoreTest, OnlyTheReferenceYearAsksNothingAndRefitsNothing) {
  InvestmentData& land = give_land();
  land.entries[2].amount = 600.0;
  // The choice must count as a change, otherwise the store below would prove nothing about a
  // skipped refit.
  ASSERT_TRUE(choose_reference_year(work, 2).changed);
  // A changed header is enough for horizon_modified to report 1, although no period differs and
  // the store therefore asks nothing.
  EXPECT_EQ(horizon_modified(work, *horizonItem, d(), 1), 1);
  EXPECT_EQ(store_horizon(work, horizonItem, slot, recorder_hooks()), horizonStored);
  EXPECT_TRUE(Recorder::questions.empty());
  EXPECT_TRUE(Recorder::busy.empty()) << "no refit";
  EXPECT_EQ(d().horizon().referenceYearIndex, 2);
  EXPECT_DOUBLE_EQ(land.entries[2].amount, 600.0);
  EXPECT_EQ(land.entries.size(), 6u);
}

TEST_F(HorizonStoreTest, WithoutAHorizonNothingIsStored) {
  HorizonWorkRecord empty;
  init_horizon_header(empty.horizon);
  // The result is horizonStored even though the slot is left alone, so callers cannot read it as
  // proof that something was written.
  EXPECT_EQ(store_horizon(empty, horizonItem, slot, recorder_hooks()), horizonStored);
  EXPECT_EQ(d().periodCount(), 5);
  EXPECT_EQ(s().modified, 0);
}

TEST_F(HorizonStoreTest, TheWindowOpensOnTheStoredDivision) {
  EXPECT_EQ(work.periodCount(), 5);
  EXPECT_EQ(period_table_changed(work, d()), 0);
  EXPECT_EQ(horizon_modified(work, *horizonItem, d(), 1), 0) << "opening and closing with OK changes nothing";
  // Months count from 1 at the start of the strip, so month 3 is March 2001.
  const DivisionButtons buttons = update_division_buttons(work, 3);
  EXPECT_TRUE(buttons.removeEnd) << "March 2001 lies in the half-year ending in June";
}

TEST(HorizonChangeList, SelectedMessagesCopyAsLines) {
  HorizonWorkRecord work;
  work.changeMessages = {"Land - 01/2001 - joined", "Buildings\tnew - 01/2001 - joined", "Loan - moved",
                         "Other - moved"};
  struct Case {
    std::vector<int> rows;
    const char* text;
  };
  // The copy takes every row from the first to the last selected one; tabs
  // become blanks. Row 0 is the heading (no language loaded here: empty).
  const Case cases[] = {
      {{1, 2, 3}, "Land - 01/2001 - joined\nBuildings new - 01/2001 - joined\nLoan - moved"},
      {{3, 1}, "Land - 01/2001 - joined\nBuildings new - 01/2001 - joined\nLoan - moved"},
      {{4}, "Other - moved"},
      {{}, ""},
      {{5}, ""},
  };
  for (const Case& c : cases) {
    // Only the lowest and highest row matter, so {3, 1} gives the same block as {1, 2, 3}. Row 5
    // lies behind the four messages and yields an empty copy.
    const ChangeListBlock block = change_list_block(c.rows);
    EXPECT_EQ(copy_change_rows(work, block), c.text);
    // The measure counts the line breaks between rows but no terminator: "Other - moved" measures
    // 13.
    EXPECT_EQ(measure_change_rows(work, block), std::string(c.text).size()) << "the measure sizes the copy";
  }
  // Row n shows message n - 1. The tab survives here, since only the copy turns tabs into blanks.
  EXPECT_EQ(change_list_row_text(work, 2), "Buildings\tnew - 01/2001 - joined");
  EXPECT_EQ(change_list_row_text(work, 5), "");
  EXPECT_EQ(change_list_row_text(work, -1), "");
}

}  // namespace
