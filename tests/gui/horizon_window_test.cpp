// The planning-horizon window as the user works with it: typed values and
// the periods they give, refused values, the month strip's divisions, the
// store with its question and change list, the printed form, and the
// sample projects' horizons typed into the window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/message_box_window.h"
#include "framework/window_registry.h"
#include "model/data_blocks/data_blocks.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_print_rows.h"
#include "model/horizon/period_table.h"
#include "model/text/languages.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "print/win_print.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr int slot = 1;
constexpr int answerOk = 0;
constexpr int answerCancel = 1;

// The box hooks are plain functions without access to the fixture, so they record through this
// pointer. SetUp aims it at the fixture's messages and TearDown clears it; the recorders use it
// unchecked, so a box may only appear between the two.
std::vector<int>* asked = nullptr;
int okCancelAnswer = answerOk;
// What the next modal run does (the change list).
std::function<void(VgmWidget*)> modalAction;
// Stands in for the modal loop. A modal window for which the test has set no action is closed at
// once, so an unexpected one cannot leave the test waiting for a user.
void run_modal_action(VgmWidget* w) {
  if (modalAction) {
    modalAction(w);
  } else {
    system_close(w);
  }
}

// Questions and errors go into the same list, in the order they appear, so a test that expects it
// empty rules out both kinds at once.
int record_question(int message, const char*) {
  asked->push_back(message);
  return okCancelAnswer;
}
std::vector<std::string>* saidTexts = nullptr;
int record_error(int message, const char* text) {
  asked->push_back(message);
  // A null text is kept as an empty string, because building a std::string from a null pointer is
  // undefined.
  if (saidTexts) saidTexts->push_back(text ? text : "");
  return 0;
}

std::string date_text(PackedDate d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// A period as "start-end (months)" with dates as d/m/yyyy.
std::string period_text(const PeriodEntry& e) {
  return date_text(e.start) + "-" + date_text(e.end) + " (" + std::to_string(e.months) + ")";
}

// Reads the project's stored periods, not the window's work copy, so it shows an edit only after
// OK has committed it. The list has two entries more than the period count: entry 0 before the
// first period and one after the last.
std::vector<std::string> committed_periods() {
  std::vector<std::string> out;
  for (const PeriodEntry& e : slots[slot].data.periods) out.push_back(period_text(e));
  return out;
}

// Drives the planning-horizon window through simulated user input and looks at two states: the
// work copy that the open window edits, and the slot's data that OK writes. Message boxes are
// replaced by recorders, so a test sets okCancelAnswer beforehand and checks messages afterwards.
class HorizonWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // The tests type dates such as 01/2001 and compare texts such as 04/2005, so the date format
    // has to be pinned before a window reads or shows one.
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    asked = &messages;
    saidTexts = &said;
    okCancelAnswer = answerOk;
    MessageBoxHooks boxes{};
    boxes.showErrorBox = record_error;
    boxes.askOkCancel = record_question;
    // Windows the test leaves open close without storing.
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::planningHorizon, planningHorizonWindow);
    register_window(WindowKind::horizonChanges, horizonChangeList);
    fresh_project();
  }
  // A new project of the template: the default horizon, no period table.
  void fresh_project() {
    // The old project must be gone before the new one is made. With the assignment alone, the new
    // TemplateSlot would be constructed first and the old one's destructor would run afterwards,
    // on the same slot.
    project.reset();
    project = std::make_unique<TemplateSlot>(slot);
    init_horizon_header(slots[slot].data.horizon());
    project->setProducts(1);
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindHorizon, 0, slot);
    // Looked up again for each project: the pointer belongs to the input tree just built, and one
    // kept from the previous project would dangle.
    item = samples::input(kindHorizon, {}, slot);
  }
  void TearDown() override {
    // A window left open by a test, or by a failed assertion, is closed first, while the project
    // and the item it edits still exist.
    if (window && Vgm_WindowExists(window)) {
      okCancelAnswer = answerOk;
      // The action may be a lambda that refers to local variables of the test body, which has
      // ended by now. It is dropped before leaving the window could open a modal list; the hook
      // then simply closes that list.
      modalAction = nullptr;
      Vgm_SetModalHook(run_modal_action);
      user::leave(window);
    }
    Vgm_SetModalHook(nullptr);
    modalAction = nullptr;
    project.reset();
    asked = nullptr;
    saidTexts = nullptr;
    locale.reset();
    ResultsTest::TearDown();
  }

  void open() {
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(open_window(WindowKind::planningHorizon, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }
  // The lookup goes through the panel because names repeat: the construction and the production
  // panel both have a YearsTEd.
  VgmWidget* field(const char* panel, const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(window, panel), name);
  }
  void type(const char* panel, const char* name, const std::string& text) { user::enter(field(panel, name), text); }
  // Months count from 1 but the combo's entries from 0, so March (3) chooses entry 2.
  void closing_month(int month) { user::choose(Vgm_ChildByName(window, "ClosingCBox"), month - 1); }
  // Fills in the window's main fields as a user would, closing month first. Nothing reaches the
  // project until ok() follows, and the detail months are left as they are.
  void horizon(int closing, const char* start, int years, int months, int productionYears) {
    closing_month(closing);
    type("ConstructionPanel", "StartTEd", start);
    type("ConstructionPanel", "YearsTEd", std::to_string(years));
    type("ConstructionPanel", "MonthsTEd", std::to_string(months));
    type("ProductionPanel", "YearsTEd", std::to_string(productionYears));
  }
  void ok() { user::ok(window); }
  // The cast is unchecked and the reference leads into the item's work copy, so call it only after
  // open() and do not keep the reference once the window has closed.
  HorizonWorkRecord& work() { return *static_cast<HorizonWorkRecord*>(item->workCopy); }
  std::vector<std::string> work_periods() {
    std::vector<std::string> out;
    for (int k = 0; k <= work().periodCount() + 1; ++k) out.push_back(period_text(work().period(k)));
    return out;
  }
  VgmWidget* strip() { return Vgm_ChildByName(window, "StripLBox"); }
  // Strip columns count months from 1. With a horizon starting in January 2001, column 12 is
  // December 2001 and column 13 January 2002.
  void select_month(int column) { user::click_cell(strip(), column, 1); }
  // The selected month is where the division starts, so it is chosen first; then come the period
  // length and how many such periods follow one another. Only the Apply button changes the work
  // copy.
  void divide(const char* lengthButton, int column, int count) {
    select_month(column);
    user::click(Vgm_ChildByName(window, lengthButton));
    user::enter(Vgm_ChildByName(window, "CountTEd"), std::to_string(count));
    user::click(Vgm_ChildByName(window, "ApplyBut"));
  }
  // Lists all production periods of the work copy, including those after the detail months.
  // Construction periods come first in the table, so with one of them and four production periods
  // the loop takes entries 2 to 5.
  std::vector<std::string> detail_periods() {
    std::vector<std::string> out;
    const HorizonHeader& h = work().horizon;
    for (int k = h.constructionPeriods + 1; k <= h.constructionPeriods + h.productionPeriods; ++k) {
      out.push_back(period_text(work().period(k)));
    }
    return out;
  }

  std::unique_ptr<FixedLocale> locale;
  std::unique_ptr<TemplateSlot> project;
  // Owned by the project's input tree, not by the fixture.
  InputItem* item = nullptr;
  // Tests set this back to null once the window has closed, so that TearDown has nothing left to
  // close.
  VgmWidget* window = nullptr;
  std::vector<int> messages;
  std::vector<std::string> said;  // the texts of the error boxes
};

// Each case is typed into a new project, stored with OK and compared with the committed table. In
// the second case, 18 months from July 2004 are cut at the March closing into 9 and 9. Production
// starts in January 2006 with a 3-month period up to the next closing, which counts as the first
// of its 5 periods. That makes 7 periods in 6 business years: the year ending March 2006 holds
// two, and yearlyTables is 1. In the other cases each year has one period and it is 0.
TEST_F(HorizonWindow, TypedHorizonsGiveTheirPeriods) {
  struct Case {
    int closing;
    const char* start;
    int years, months, production;
    std::vector<std::string> periods;  // entries 0 .. periodCount + 1
    int constructionPeriods, productionPeriods, yearCount, yearlyTables;
  } cases[] = {
      {12, "01/2001", 1, 0, 10,
       {"31/12/2000-31/12/2000 (0)", "1/1/2001-31/12/2001 (12)", "1/1/2002-31/12/2002 (12)",
        "1/1/2003-31/12/2003 (12)", "1/1/2004-31/12/2004 (12)", "1/1/2005-31/12/2005 (12)",
        "1/1/2006-31/12/2006 (12)", "1/1/2007-31/12/2007 (12)", "1/1/2008-31/12/2008 (12)",
        "1/1/2009-31/12/2009 (12)", "1/1/2010-31/12/2010 (12)", "1/1/2011-31/12/2011 (12)",
        "1/1/2012-31/12/2012 (12)"},
       1, 10, 11, 0},
      {3, "07/2004", 1, 6, 5,
       {"30/6/2004-30/6/2004 (0)", "1/7/2004-31/3/2005 (9)", "1/4/2005-31/12/2005 (9)", "1/1/2006-31/3/2006 (3)",
        "1/4/2006-31/3/2007 (12)", "1/4/2007-31/3/2008 (12)", "1/4/2008-31/3/2009 (12)",
        "1/4/2009-31/3/2010 (12)", "1/4/2010-31/3/2011 (12)"},
       2, 5, 6, 1},
      {6, "09/2000", 0, 0, 3,
       {"31/8/2000-31/8/2000 (0)", "1/9/2000-30/6/2001 (10)", "1/7/2001-30/6/2002 (12)",
        "1/7/2002-30/6/2003 (12)", "1/7/2003-30/6/2004 (12)"},
       0, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fresh_project();
    open();
    horizon(c.closing, c.start, c.years, c.months, c.production);
    // Only the second case has two construction periods, so the picture is taken once, of the
    // horizon with broken years.
    if (c.constructionPeriods == 2) render_test_picture(window, "win_phor_typed");
    ok();
    EXPECT_FALSE(Vgm_WindowExists(window));
    window = nullptr;
    EXPECT_TRUE(messages.empty()) << "no question before the first horizon";
    EXPECT_EQ(committed_periods(), c.periods);
    const HorizonHeader& h = slots[slot].data.horizon();
    EXPECT_EQ(h.constructionPeriods, c.constructionPeriods);
    EXPECT_EQ(h.productionPeriods, c.productionPeriods);
    // The entries before and after the horizon are not counted: the first case lists 13 entries
    // for 1 + 10 = 11 periods.
    EXPECT_EQ(h.periodCount, c.constructionPeriods + c.productionPeriods);
    EXPECT_EQ(h.yearCount, c.yearCount);
    EXPECT_EQ(h.yearlyTables, c.yearlyTables);
    EXPECT_EQ(item->dataState, 0);
  }
}

// A count the horizon does not take is refused as a text that does not
// read: the message says why, and the typed text stays in its field, which
// keeps the focus, until it is corrected (a production of -3 years put the
// old 10 back and the focus moved on, where letters kept their text).
TEST_F(HorizonWindow, RefusedValuesKeepTheTypedTextAndSayWhy) {
  open();
  horizon(12, "01/2001", 1, 0, 10);
  // Text that is no number gets this message about the field, while a number out of range, such as
  // 51 or -3, gets the message of its own rule.
  const std::string wholeYears = "Production phase length (years) takes a whole number from 1 to 50.";
  struct Case {
    const char* panel;
    const char* name;
    const char* text;
    std::string says;  // how the message begins
    const char* corrected;
  } cases[] = {
      {"ConstructionPanel", "MonthsTEd", "12", message_text(messageConstructionMonths, nullptr), "0"},
      {"ProductionPanel", "YearsTEd", "51", message_text(messageProductionYears, nullptr), "10"},
      {"ProductionPanel", "YearsTEd", "-3", message_text(messageProductionYears, nullptr), "10"},
      {"ProductionPanel", "YearsTEd", "abc", wholeYears, "10"},
      {"ProductionPanel", "DetailTEd", "25", message_text(messageDetailMonths, nullptr), "0"},
      // Ten years and one month of construction.
      {"ConstructionPanel", "YearsTEd", "10", "", "10"},
      {"ConstructionPanel", "MonthsTEd", "1", message_text(messageConstructionTooLong, nullptr), "0"},
  };
  // The cases share one window and build on each other. The 10 construction years are accepted and
  // stay in place, and only because of them is the single month in the last case refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    messages.clear();
    said.clear();
    VgmWidget* typedInto = field(c.panel, c.name);
    type(c.panel, c.name, c.text);
    // An empty text marks an entry that must be accepted. Its correction is not used.
    if (c.says.empty()) {
      EXPECT_TRUE(messages.empty());
      continue;
    }
    ASSERT_EQ(messages, (std::vector<int>{messageGivenText}));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // beginning; the message may go on after it.
    EXPECT_EQ(said.front().rfind(c.says, 0), 0u) << said.front();
    EXPECT_EQ(user::text(typedInto), c.text);
    EXPECT_EQ(user::focused(), typedInto);
    // The typed text stands selected: the correction replaces it.
    user::type(c.corrected);
    user::tab();
    // Still the one message from the refusal: the correction must not raise another.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(user::text(typedInto), c.corrected);
  }
  EXPECT_EQ(work().productionYears(), 10);
  // A year alone starts in the month after the closing month.
  closing_month(3);
  // With March as closing month the business year begins in April, so 2005 alone becomes 04/2005.
  type("ConstructionPanel", "StartTEd", "2005");
  EXPECT_EQ(user::text(field("ConstructionPanel", "StartTEd")), "04/2005");
}

TEST_F(HorizonWindow, TheStripDividesTheDetailMonths) {
  open();
  horizon(12, "01/2001", 1, 0, 3);
  // The 18 detail months run from January 2002 to June 2003. Their end falls inside 2003, which is
  // why the standard periods split that year into two halves.
  type("ProductionPanel", "DetailTEd", "18");
  const std::vector<std::string> standard = {"1/1/2002-31/12/2002 (12)", "1/1/2003-30/6/2003 (6)",
                                             "1/7/2003-31/12/2003 (6)", "1/1/2004-31/12/2004 (12)"};
  EXPECT_EQ(detail_periods(), standard);
  // Three months twice from July 2002 (column 12 + 7).
  divide("QuarterRBut", 19, 2);
  EXPECT_EQ(detail_periods(), (std::vector<std::string>{"1/1/2002-30/6/2002 (6)", "1/7/2002-30/9/2002 (3)",
                                                         "1/10/2002-31/12/2002 (3)", "1/1/2003-30/6/2003 (6)",
                                                         "1/7/2003-31/12/2003 (6)", "1/1/2004-31/12/2004 (12)"}));
  // Counts the production periods within the detail months: the half-year, the two quarters and
  // the first half of 2003. With the second half of 2003, the year 2004 and one construction
  // period the total is 7.
  EXPECT_EQ(work().horizon.leadingProductionPeriods, 4);
  EXPECT_EQ(work().periodCount(), 7);
  // From the standard, six months once from October 2002.
  user::click(Vgm_ChildByName(window, "ResetBut"));
  EXPECT_EQ(detail_periods(), standard);
  // Column 22 is October 2002. Six months from there would run to March 2003, but a period may not
  // cross the year end, so they become 3 and 3. April to June 2003 is what remains of the detail
  // months.
  divide("HalfRBut", 22, 1);
  const std::vector<std::string> divided = {"1/1/2002-30/9/2002 (9)",  "1/10/2002-31/12/2002 (3)",
                                            "1/1/2003-31/3/2003 (3)",  "1/4/2003-30/6/2003 (3)",
                                            "1/7/2003-31/12/2003 (6)", "1/1/2004-31/12/2004 (12)"};
  EXPECT_EQ(detail_periods(), divided);
  select_month(22);
  render_test_picture(window, "win_phor_strip_divided");
  VgmWidget* remove = Vgm_ChildByName(window, "RemoveBut");
  select_month(23);  // November 2002: its period ends in December
  EXPECT_FALSE(user::enabled(remove));
  select_month(29);  // May 2003: its period ends with the detail months
  EXPECT_FALSE(user::enabled(remove));
  // This period ends in March 2003, neither at a year end nor at the end of the detail months, so
  // its boundary can go. Removing it joins January to March with April to June.
  select_month(26);  // February 2003
  EXPECT_TRUE(user::enabled(remove));
  user::click(remove);
  EXPECT_EQ(detail_periods()[2], "1/1/2003-30/6/2003 (6)");
  user::click(Vgm_ChildByName(window, "ResetBut"));
  EXPECT_EQ(detail_periods(), standard);
}

// A committed horizon of 2001 as two half-years and production 2002 to
// 2004, with investment items whose periods the refit will join.
class HorizonStore : public HorizonWindow {
 protected:
  void SetUp() override {
    HorizonWindow::SetUp();
    // The old horizon is made with the model's own functions, without the window, giving 2
    // construction and 3 production periods.
    HorizonWorkRecord old;
    init_horizon_header(old.horizon);
    enter_construction_start(old, "01/2001");
    enter_production_years(old, "3");
    apply_period_division(old, 1, 6, -1);
    normalise_horizon_start(old);
    build_period_table(old);
    commit_horizon(old, slots[slot].data);
    create_item_branch(kindInvestment, 0, slot);
    ASSERT_EQ(build_result_tree(20, 0, slot), 1);
    // Starting values chosen so that a store shows: the item is complete, the results are valid
    // and the project is unmodified. A refit has to turn the last two round.
    item->dataState = 0;
    slots[slot].resultsValid = 1;
    slots[slot].modified = 0;
  }
  // An investment item whose two half-years carry different disposal
  // settings: joining them logs one message.
  bool give_investment(std::initializer_list<int> key) {
    InputItem* investment = samples::input(kindInvestment, key, slot);
    if (!investment || investment->firstChild) return false;
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    block->entries[1].amount = 200.0;
    block->entries[2].amount = 600.0;
    // Only the second half-year gets a residual value; this is the difference that makes joining
    // the two log its message.
    block->entries[2].residualValue = 50.0;
    samples::give(investment, std::move(block));
    return true;
  }
};

TEST_F(HorizonStore, CancelKeepsTheEditsAndOkRefitsAndListsTheChanges) {
  int given = 0;
  // Tries keys 1 to 6 and stops at three filled items, as some keys may be missing or have
  // children. Three items mean three messages in the change list later.
  for (int k = 1; k <= 6 && given < 3; ++k) given += give_investment({k}) ? 1 : 0;
  ASSERT_EQ(given, 3);
  ASSERT_EQ(samples::input(kindProducts, {}, slot), nullptr);
  open();
  // Resetting joins the two half-years of 2001 into one period, so the work copy falls from 5
  // periods to 4 while the project keeps its 5.
  user::click(Vgm_ChildByName(window, "ResetBut"));
  okCancelAnswer = answerCancel;
  ok();
  EXPECT_EQ(messages, (std::vector<int>{messagePeriodTableChanged}));
  ASSERT_TRUE(Vgm_WindowExists(window)) << "Cancel keeps the window";
  EXPECT_EQ(work().periodCount(), 4) << "with its edits";
  EXPECT_EQ(slots[slot].data.periodCount(), 5);

  int listRows = -1;
  std::string copied;
  user::ProgramCommands commands;  // Ctrl+C copies as in the program
  Vgm_SetModalHook(run_modal_action);
  // Runs inside the second ok(), while the change list is open. Results are carried out in local
  // variables because the list is gone once ok() returns.
  modalAction = [&](VgmWidget* list) {
    VgmWidget* grid = Vgm_ChildByName(list, "MessagesLBox");
    listRows = Tkit_ListRowCount(grid);
    user::select_cells(grid, 1, 1, 1, 3);
    // Emptied first, so that whatever is read afterwards can only come from the copy command.
    user::put_on_clipboard("");
    user::press(keys::C, keys::Control);
    copied = user::clipboard();
    render_test_picture(list, "win_phor_changes");
    user::ok(list);
  };
  messages.clear();
  okCancelAnswer = answerOk;
  // The first OK was broken off by Cancel, so the close protocol is put back to idle before the
  // window is closed again.
  closeReason = closeIdle;
  ok();
  EXPECT_EQ(messages, (std::vector<int>{messagePeriodTableChanged}));
  EXPECT_FALSE(Vgm_WindowExists(window));
  window = nullptr;
  EXPECT_EQ(listRows, 3);
  // Line breaks stand between the rows, so three copied rows have two breaks and the count starts
  // at 1. An empty clipboard counts as 0.
  int lines = copied.empty() ? 0 : 1;
  for (char c : copied) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 3) << copied;
  EXPECT_EQ(slots[slot].data.periodCount(), 4);
  // There was no products branch before the test opened the window; storing the horizon has
  // created it.
  EXPECT_NE(samples::input(kindProducts, {}, slot), nullptr);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

// The reference year does not alter the period table, so there is nothing to refit: no question
// and no change list, although an investment is present whose half-years would log a message if
// joined.
TEST_F(HorizonStore, OnlyTheReferenceYearAsksNothing) {
  give_investment({1});
  open();
  user::choose(Vgm_ChildByName(window, "ReferenceCBox"), 2);
  int lists = 0;
  Vgm_SetModalHook(run_modal_action);
  modalAction = [&](VgmWidget* w) {
    ++lists;
    system_close(w);
  };
  ok();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(lists, 0);
  EXPECT_FALSE(Vgm_WindowExists(window));
  window = nullptr;
  EXPECT_EQ(slots[slot].data.horizon().referenceYearIndex, 2);
  EXPECT_EQ(slots[slot].data.periodCount(), 5);
}

// Kept outside the test because the hook that counts is a lambda without captures, which cannot
// reach the test's local variables.
int saveQuestions = 0;

// An item still marked new over a stored horizon (a file written so):
// Cancel on the untouched window asks nothing and leaves it new; OK stores
// the same horizon without a refit and marks it complete.
TEST_F(HorizonStore, AnItemMarkedNewOverAStoredHorizonAsksNothingOnCancel) {
  item->dataState = 1;
  // A copy, not a reference: it must keep the old periods even if a store replaces those in the
  // slot.
  const std::vector<PeriodEntry> periods = slots[slot].data.periods;
  MessageBoxHooks boxes{};
  boxes.showErrorBox = record_error;
  boxes.askOkCancel = record_question;
  saveQuestions = 0;
  boxes.askYesAllNoCancel = [](int, const char*, int) {
    ++saveQuestions;
    return 3;
  };
  set_message_box_hooks(boxes);
  // Cancel has to come first, as it leaves the item new for the second pass. After OK the item is
  // complete, and Cancel would no longer be tried on a new one.
  for (const char* button : {"CancelBut", "OkBut"}) {
    SCOPED_TRACE(button);
    open();
    user::click(Vgm_ChildByName(window, button));
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
    window = nullptr;
    EXPECT_EQ(saveQuestions, 0);
    EXPECT_TRUE(messages.empty()) << "no refit asked";
    ASSERT_EQ(slots[slot].data.periods.size(), periods.size());
    for (std::size_t k = 0; k < periods.size(); ++k) {
      EXPECT_EQ(period_text(slots[slot].data.periods[k]), period_text(periods[k])) << k;
    }
  }
  EXPECT_EQ(item->dataState, 0) << "OK completes the item";
}

TEST_F(HorizonWindow, ThePrintedPageShortensTheYears) {
  // Two years of construction and eight of production give periods 1 to 10. Rows 1 to 3 show the
  // construction and the first production year, periods 4 to 9 shrink into one row, and period 10
  // closes the table.
  project->setHorizon(2, 8);
  load_output_language(1, slot);
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  PrintPage page;
  ASSERT_EQ(make_win_phor_print_page(request, &page), 1);
  VgmWidget* grid = Vgm_ChildByName(page.document, "PeriodsLBox");
  ASSERT_EQ(Tkit_ListRowCount(grid), 5);
  // Periods 1, 2 and 3, the years between as "..." of 12 months, period 10.
  std::vector<std::string> shown;
  for (const PeriodPrintRow& r : period_print_rows(slots[slot].data.horizon())) {
    shown.push_back(r.ellipsis ? "..." : std::to_string(r.period));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "...", "10"}));
  const std::vector<PeriodPrintRow> rows = period_print_rows(slots[slot].data.horizon());
  // The arguments are column, then row, both from 1: row 4 is the shortened one, with dots in
  // column 2 and its months in column 4.
  EXPECT_EQ(period_print_cell_text(slots[slot].data, rows, 2, 4), "...");
  EXPECT_EQ(period_print_cell_text(slots[slot].data, rows, 4, 4), "12");
  EXPECT_EQ(Tkit_StaticText(Vgm_ChildByName(page.document, "PeriodsStatic")), "Planning periods");
  render_test_picture(page.ownWindow, "win_phor_print");
  // The release callback is optional, and it runs while the page's window still exists.
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  unload_output_language(1, slot);
}

// Checks that two ways to a horizon agree: typing it into the window, and the sample generator's
// set_horizon on a separate ProjectData that never enters a slot.
TEST_F(HorizonWindow, TheSamplesHorizonsTypedGiveTheGeneratorsHorizon) {
  struct Case {
    const char* name;
    samples::HorizonInput input;
  } cases[] = {{"brick_plant", {12, 1, 2027, 2, 0, 10, 0, {}}}, {"fish_cannery", {12, 1, 2027, 1, 0, 10, 0, {}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_project();
    open();
    // The start is written out here and not taken from the case, so a case with another start
    // month or year needs this text changed too.
    horizon(c.input.closingMonth, "01/2027", c.input.constructionYears, c.input.constructionMonths,
            c.input.productionYears);
    ok();
    window = nullptr;
    ProjectData expected;
    samples::set_horizon(expected, c.input);
    const HorizonHeader& e = expected.horizon();
    const HorizonHeader& a = slots[slot].data.horizon();
    EXPECT_EQ(date_text(e.horizonStart), date_text(a.horizonStart));
    EXPECT_EQ(date_text(e.constructionStart), date_text(a.constructionStart));
    EXPECT_EQ(date_text(e.constructionEnd), date_text(a.constructionEnd));
    EXPECT_EQ(date_text(e.productionStart), date_text(a.productionStart));
    EXPECT_EQ(date_text(e.horizonEnd), date_text(a.horizonEnd));
    EXPECT_EQ(e.referenceYearIndex, a.referenceYearIndex);
    EXPECT_EQ(e.constructionYears, a.constructionYears);
    EXPECT_EQ(e.constructionMonths, a.constructionMonths);
    EXPECT_EQ(e.productionYears, a.productionYears);
    EXPECT_EQ(e.constructionPeriods, a.constructionPeriods);
    EXPECT_EQ(e.productionPeriods, a.productionPeriods);
    EXPECT_EQ(e.leadingProductionPeriods, a.leadingProductionPeriods);
    EXPECT_EQ(e.periodCount, a.periodCount);
    EXPECT_EQ(e.yearCount, a.yearCount);
    EXPECT_EQ(e.productionMonths, a.productionMonths);
    EXPECT_EQ(e.yearlyTables, a.yearlyTables);
    // Sizes are asserted first because the loop uses one index for both tables.
    ASSERT_EQ(expected.periods.size(), slots[slot].data.periods.size());
    for (std::size_t k = 0; k < expected.periods.size(); ++k) {
      EXPECT_EQ(period_text(expected.periods[k]), period_text(slots[slot].data.periods[k])) << k;
    }
  }
}

}  // namespace
