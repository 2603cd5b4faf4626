// The discounting window: a new item's cells, what each cell accepts on
// the two pages, the not-set button, a typed value over the rows of the
// partners, cut and a copied share, the date list, the first store making
// the remaining input branches, and the printed form.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/partner_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "print/win_print.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_disc_rows.h"

namespace {

// Drives the discounting window through simulated user input and compares the text drawn in the
// grid, the work copy behind the open item, and the discount block and partner records in the
// slot. A test first makes the input branches, then opens the window, selects cells and types;
// accepted values land in the work copy, and what the slot holds is checked for a change after
// ok(). The sample tests start from generated projects instead and compare whole records byte for
// byte, after retyping the rates or after opening the stored ones.
constexpr int slot = 1;
// Number of the text shown in place of a rate that is not set; not_set() looks it up, so the
// window checks do not depend on its wording.
constexpr int textNotSet = 573;

class DiscountingWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::discounting, discountingWindow);
    // This horizon gives a yearCount() of 12, the figure the cut and share test asserts before it
    // uses the number itself.
    project->setHorizon(1, 11);
  }
  // The set-up items up to the discounting item, which is new; the
  // investment branch is not made yet.
  void make_items(int partners) {
    // The partner branch goes in before the discounting item. Rows 1 and 2 of the grid are there
    // without partners; partners[i] gets row i + 3.
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies}) create_item_branch(kind, 0, slot);
    if (partners > 0) {
      create_item_branch(kindPartners, 0, slot);
      project->setPartners(partners);
    }
    create_item_branch(kindDiscounting, 0, slot);
    item = find_item(1, kindDiscounting, ItemKey{}, slot);
    ASSERT_NE(item, nullptr);
  }
  void open() { open_on_item(WindowKind::discounting); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "DiscLBox"); }
  VgmWidget* line() { return Vgm_ChildByName(window, "InputTEd"); }
  // Reads through the item on each call and does not check the pointer, so the tests use it only
  // between open() and the closing of the window.
  DiscountWork& work() { return *static_cast<DiscountWork*>(item->workCopy); }
  int years() const { return slots[slot].data.yearCount(); }
  // p is used as the tab's index, so the page constants passed here have to follow the order of
  // the tabs.
  void page(int p) {
    user::click_tab(Vgm_ChildByName(window, "NBook"), p);
    shownPage = p;
  }
  // A cell as the grid draws it on the page shown.
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c0, r0, c1, r1); }
  // Typed over the selection and taken with Return.
  void type(const std::string& text) {
    // No widget is named here, so a select() has to come first to put the keys on the cells meant.
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Cut or Copy a share: what went to the clipboard.
  std::string copied(int command) {
    // Emptied first, because a command that copies nothing would otherwise hand back the text of
    // the one before it.
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  void ok() { user::ok(window); }
  std::string not_set() const { return text_by_number(textNotSet, 0); }

  user::ProgramCommands commands;
  int shownPage = discountRatePage;
};

TEST_F(DiscountingWindow, ANewItemShowsItsDefaults) {
  make_items(0);
  // A copy taken before open(), so that a write to the slot's block while the window opens would
  // show in the memcmp at the end.
  const DiscountBlock before = slots[slot].data.discount();
  open();
  EXPECT_EQ(Tkit_ListRowCount(grid()), 2);
  const std::string yearText = std::to_string(years());
  for (int row : {1, 2}) {
    EXPECT_EQ(cell(1, row), "0.00");
    EXPECT_EQ(cell(2, row), yearText);
  }
  keep_picture(window, "win_disc");
  page(1);
  for (int row : {1, 2}) {
    for (int column : {1, 2}) EXPECT_EQ(cell(column, row), not_set()) << column << "," << row;
  }
  keep_picture(window, "win_disc_page2");
  // The date list marks the default date (the end of the first accounting
  // year); the project keeps its block until a store.
  DiscountBlock defaults{};
  // The expected date is worked out in a separate block, which leaves the slot's own block
  // untouched for the comparison that follows.
  init_discount_data(defaults, slot);
  EXPECT_EQ(Tkit_ComboSelected(Vgm_ChildByName(window, "DateCBox")), discount_date_entry(defaults.discountDate, slot));
  EXPECT_EQ(std::memcmp(&slots[slot].data.discount(), &before, sizeof before), 0);
}

// The window's own title and the project's name read apart.
TEST_F(DiscountingWindow, ItsTitleNamesTheProjectAfterASeparator) {
  make_items(0);
  slots[slot].fileName = "brick_plant.Q30";
  open();
  // rfind with position 0 matches only at the start of the title, so this is a prefix test; what
  // stands after the opening bracket is left open.
  EXPECT_EQ(Vgm_WindowTitle(window).rfind("Discounting - brick_plant.Q30 (", 0), 0u) << Vgm_WindowTitle(window);
}

// One entry typed into one cell; where taken is false the cell has to keep its former value. On
// the first page column 1 is the discount rate and column 2 the years, on the second page column 1
// is reinvestRate and column 2 financeRate.
struct TypedCase {
  int page, column, row;
  const char* typed;
  bool taken;
};

TEST_F(DiscountingWindow, EachCellTakesWhatItsRuleAllows) {
  make_items(0);
  open();
  // Together with the 0 this brackets the range of years: with 12 years, 13 is the first count too
  // large and 0 the first too small, while 5 lies inside.
  const std::string tooMany = std::to_string(years() + 1);
  // The entries share one open window, so their order matters: the -1 comes after the 4 in the
  // same cell, and the 4 has to survive it.
  const TypedCase cases[] = {
      {discountRatePage, 2, 2, "0", false},          {discountRatePage, 2, 2, tooMany.c_str(), false},
      {discountRatePage, 2, 2, "5", true},           {discountRatePage, 1, 1, "-3", false},
      {discountRatePage, 1, 1, "7.5", true},         {returnRatePage, 1, 1, "-2", false},
      {returnRatePage, 1, 1, "4", true},             {returnRatePage, 1, 1, "-1", false},
      {returnRatePage, 2, 2, "6", true},
  };
  for (const TypedCase& c : cases) {
    page(c.page);
    select(c.column, c.row, c.column, c.row);
    // Read after the page and the cell are chosen but before typing, since a refused entry is
    // judged against this value.
    const double before = *discount_cell(work(), c.page, c.column, c.row);
    type(c.typed);
    const double after = *discount_cell(work(), c.page, c.column, c.row);
    // std::stod throws on text that is no number, so the not-set word has to be mapped to its
    // value before it is reached.
    const double typed = c.typed == not_set() ? rateNotSet : std::stod(c.typed);
    EXPECT_EQ(after, c.taken ? typed : before) << c.page << " " << c.column << "," << c.row << " " << c.typed;
  }
  EXPECT_EQ(work().row(1)->reinvestRate, 4.0) << "a typed -1 is a negative rate, not the word";
}

// The first view's evaluation years are the project's, worked out: the
// cell shows the year count, the input line is empty and dimmed over it
// and typing there goes nowhere (it stood usable and dropped what was
// typed). The second view's years take a value.
TEST_F(DiscountingWindow, TheFirstViewsYearsAreWorkedOut) {
  make_items(0);
  open();
  const std::string yearText = std::to_string(years());
  const double kept = work().row(1)->years;
  select(2, 1, 2, 1);
  EXPECT_EQ(cell(2, 1), yearText);
  EXPECT_FALSE(user::enabled(line()));
  EXPECT_EQ(user::text(line()), "");
  keep_picture(window, "win_disc_first_years");
  type("5");
  EXPECT_EQ(user::focused(), grid());
  EXPECT_EQ(cell(2, 1), yearText);
  // The cell's text alone would not show a change here, because it is worked out from the project;
  // the value in the work copy is therefore compared too.
  EXPECT_EQ(work().row(1)->years, kept);
  select(2, 2, 2, 2);
  EXPECT_TRUE(user::enabled(line()));
  EXPECT_EQ(user::text(line()), yearText);
  type("5");
  EXPECT_EQ(cell(2, 2), "5");
}

TEST_F(DiscountingWindow, TheNotSetWordAndButtonSetNoRate) {
  make_items(0);
  open();
  VgmWidget* button = Vgm_ChildByName(window, "NotSetBut");
  select(1, 1, 1, 1);
  EXPECT_FALSE(Vgm_IsEnabled(button)) << "only on the second page";
  page(returnRatePage);
  // Both rates of row 1 get the 3, so that the button, used on column 2 alone, can be seen to
  // leave column 1 at 3.
  select(1, 1, 2, 1);
  type("3");
  EXPECT_EQ(work().row(1)->financeRate, 3.0);
  EXPECT_TRUE(Vgm_IsEnabled(button));
  select(2, 1, 2, 1);
  // The button's effect is first read in the input line, as the word; the rate itself is checked
  // after Return has taken that word.
  user::click(button);
  EXPECT_EQ(user::text(line()), not_set());
  user::press(keys::Return);
  EXPECT_EQ(work().row(1)->financeRate, rateNotSet);
  EXPECT_EQ(work().row(1)->reinvestRate, 3.0);
  select(1, 1, 1, 1);
  type(not_set());
  EXPECT_EQ(work().row(1)->reinvestRate, rateNotSet);
  // The input line shows a rate that is not set as the word.
  select(1, 1, 1, 1);
  EXPECT_EQ(user::text(line()), not_set());
}

TEST_F(DiscountingWindow, ATypedValueFillsThePartnersRows) {
  make_items(1);
  open();
  ASSERT_EQ(Tkit_ListRowCount(grid()), 3);
  EXPECT_FALSE(cell(0, 3).empty());
  // Two columns by three rows make six cells. The 5 goes into five of them; the years of row 1 are
  // worked out and stay at the year count.
  select(1, 1, 2, 3);
  type("5");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(work().row(row)->discountRate, 5.0) << row;
  EXPECT_EQ(cell(2, 1), std::to_string(years()));
  EXPECT_EQ(work().row(2)->years, 5.0);
  EXPECT_EQ(work().row(3)->years, 5.0);
  keep_picture(window, "win_disc_partner");
  ok();
  // Row 3 of the grid is partners[0], while the block's discountYears is the 5 of row 2 and not
  // the 12 shown in row 1. The braces in the checks pass a copied value to EXPECT_EQ, which takes
  // its arguments by reference, and they refuse a narrowing conversion.
  const PartnerRecordImage partner = slots[slot].data.partners[0].image;
  const DiscountBlock stored = slots[slot].data.discount();
  EXPECT_EQ(double{partner.discountRate}, 5.0);
  EXPECT_EQ(int{partner.evaluationYears}, 5);
  EXPECT_EQ(int{stored.discountYears}, 5);
  EXPECT_EQ(double{stored.discountRate}, 5.0);
}

TEST_F(DiscountingWindow, CutAndASharedCopyKeepTheRules) {
  make_items(0);
  open();
  // The expected 12.0 further down is written as a number, so the test stops here if the horizon
  // gives another count.
  ASSERT_EQ(years(), 12);
  select(2, 2, 2, 2);
  type("10");
  // This one answer serves the share commands that follow: 50 % of 10 copies 5 and leaves 5.
  commands.answer_share("50");
  // The cell clicked again: the grid, not the input line, has the focus.
  select(2, 2, 2, 2);
  EXPECT_EQ(copied(commandCopyShare), "5.000000");
  EXPECT_EQ(work().row(2)->years, 5.0);
  select(2, 2, 2, 2);
  // Half of 1 is copied as 0.5, and the 0.5 remaining is below one year, so the cell returns to 12
  // instead of keeping a fraction.
  type("1");
  select(2, 2, 2, 2);
  EXPECT_EQ(copied(commandCopyShare), "0.500000");
  EXPECT_EQ(work().row(2)->years, 12.0) << "less than a year left goes back to the year count";
  select(2, 2, 2, 2);
  type("4");
  select(2, 2, 2, 2);
  // Cutting the 4 does not leave 0 years, which the cell would refuse if typed; it goes back to
  // the full 12.
  copied(commandCut);
  EXPECT_EQ(work().row(2)->years, 12.0);

  page(returnRatePage);
  select(1, 1, 1, 1);
  // A rate that is not set has no half: the word is copied whole and the rate stays as it was.
  EXPECT_EQ(copied(commandCopyShare), not_set());
  EXPECT_EQ(work().row(1)->reinvestRate, rateNotSet);
  select(1, 1, 2, 2);
  // Cut treats rates differently from years: a cut rate becomes 0.00, even where it was not set
  // before. Two opposite corners of the block stand for the four cells.
  copied(commandCut);
  EXPECT_EQ(cell(1, 1), "0.00");
  EXPECT_EQ(cell(2, 2), "0.00");
}

TEST_F(DiscountingWindow, APasteNeverSetsNotSetAndStopsAtTheLastRow) {
  make_items(0);
  open();
  page(returnRatePage);
  select(1, 1, 1, 1);
  commands.answer_paste("", user::PasteReach::toTheEnd);
  // Three lines of two values meet a grid of two rows, pasted from the top left cell. 2, 3 and 4
  // land, the -1 leaves financeRate of row 1 not set, and the line with 5 and 6 falls below the
  // last row.
  user::put_on_clipboard("2\t-1\n3\t4\n5\t6");
  // Cleared so that the comparison counts only what the paste itself reports.
  messages.clear();
  user::choose_command(window, commandPaste);
  // The -1 left out is told, as every paste tells what it left out.
  EXPECT_EQ(messages, std::vector<int>{messageGivenText});
  EXPECT_EQ(work().row(1)->reinvestRate, 2.0);
  EXPECT_EQ(work().row(1)->financeRate, rateNotSet);
  EXPECT_EQ(work().row(2)->reinvestRate, 3.0);
  EXPECT_EQ(work().row(2)->financeRate, 4.0);
}

TEST_F(DiscountingWindow, TheFirstStoreMakesTheBranchesAndTheChosenDate) {
  make_items(0);
  // Made sure of beforehand, since finding the branch after ok() proves something only if it was
  // absent until then.
  ASSERT_FALSE(item_exists(kindInvestment, nullptr, slot));
  // Set to valid so that the 0 expected after the store is a real change.
  slots[slot].resultsValid = 1;
  open();
  VgmWidget* dates = Vgm_ChildByName(window, "DateCBox");
  ASSERT_EQ(Tkit_ComboCount(dates), slots[slot].data.periodCount() + 1);
  // Entry and period share the index: entry 3 is stored as base 3 and as the end date of
  // periods[3].
  user::choose(dates, 3);
  // A change of the display settings keeps the chosen entry.
  Res_SendEvent(window, Ev_Refresh);
  EXPECT_EQ(Tkit_ComboSelected(dates), 3);
  ok();
  const DiscountBlock stored = slots[slot].data.discount();
  EXPECT_EQ(int{stored.discountDateBase}, 3);
  EXPECT_TRUE(stored.discountDate == slots[slot].data.periods[3].end);
  EXPECT_EQ(item->dataState, 0);
  EXPECT_TRUE(item_exists(kindInvestment, nullptr, slot));
  EXPECT_TRUE(item_exists(kindProductionCosts, nullptr, slot));
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(DiscountingWindow, ThePrintedFormHasTwoTablesOfTheRows) {
  make_items(2);
  // No window is opened in this test, so the block is filled in the slot directly, with one rate
  // set apart from the defaults to be found again in the print.
  init_discount_data(slots[slot].data.discount(), slot);
  slots[slot].data.discount().discountRate3 = 6.0;
  load_output_language(1, slot);
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  PrintPage page;
  ASSERT_EQ(make_win_disc_print_page(request, &page), 1);
  // Two rows without partners and two partners give four rows in each table.
  for (const char* name : {"RatesLBox", "ReturnLBox"}) {
    EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(page.document, name)), 4) << name;
  }
  const DiscountWork work = make_discount_work(nullptr, slot);
  // Print cells are addressed by row and then column, the reverse of cell(). Row 0 holds the
  // headings and column 1 the row names, so a value stands one column further right than in the
  // window.
  EXPECT_EQ(discount_print_cell_text(work, returnRatePage, 1, 2, slot), "6.00");
  EXPECT_EQ(discount_print_cell_text(work, returnRatePage, 1, 3, slot), "not set");
  EXPECT_EQ(discount_print_cell_text(work, discountRatePage, 1, 3, slot), std::to_string(years()));
  EXPECT_EQ(discount_print_cell_text(work, discountRatePage, 0, 3, slot), "Years");
  EXPECT_FALSE(discount_print_cell_text(work, discountRatePage, 4, 1, slot).empty());
  render_test_picture(page.ownWindow, "win_disc_print");
  // The release callback may be empty and is therefore tested first; it runs while the page's
  // window still exists.
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  unload_output_language(1, slot);
}

// The samples' discounting typed into the window of a new item, as a user
// sets a project up, gives the generator's records.
class DiscountingSamples : public DiscountingWindow {
 protected:
  // Calls SettingsDialogTest directly and so passes over the set-up of DiscountingWindow: no
  // horizon is set here, and the slot stays a plain template for the sample to fill.
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::discounting, discountingWindow);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
  }
  // Builds the sample, keeps its records and puts the item back to new.
  void build(void (*sample)(int)) {
    sample(slot);
    item = find_item(1, kindDiscounting, ItemKey{}, slot);
    ASSERT_NE(item, nullptr);
    ProjectData& d = slots[slot].data;
    // The generated records are copied before the reset below overwrites them; they are what the
    // typed project has to match.
    generated = d.discount();
    for (int i = 0; i < d.image.partnerCount; ++i) generatedPartners.push_back(d.partners[static_cast<std::size_t>(i)].image);
    init_discount_data(d.discount(), slot);
    // init_discount_data fills in a default date as well. It is emptied again, so the date
    // compared in the end has to come from the window.
    d.discount().discountDate = PackedDate{};
    // Only the rates are reset. The partners' evaluationYears keep the generated value, and the
    // sample tests do not type them.
    for (PartnerRecord& p : d.partners) {
      p.image.discountRate = 0.0;
      p.image.reinvestRate = rateNotSet;
      p.image.financeRate = rateNotSet;
    }
    item->dataState = 1;
  }
  void type_cell(int p, int column, int row, const char* text) {
    page(p);
    select(column, row, column, row);
    type(text);
  }
  // memcmp also covers the fields no test types, so a stray change anywhere in a record fails; the
  // two named checks only make a common mismatch readable.
  void expect_generated() {
    const DiscountBlock stored = slots[slot].data.discount();
    EXPECT_EQ(std::memcmp(&stored, &generated, sizeof stored), 0);
    EXPECT_EQ(double{stored.discountRate}, double{generated.discountRate});
    EXPECT_EQ(int{stored.discountDateBase}, int{generated.discountDateBase});
    for (std::size_t i = 0; i < generatedPartners.size(); ++i) {
      const PartnerRecordImage& p = slots[slot].data.partners[i].image;
      EXPECT_EQ(std::memcmp(&p, &generatedPartners[i], sizeof p), 0) << "partner " << i;
    }
  }

  DiscountBlock generated{};
  // build() appends without clearing, so it is to be called once in a test.
  std::vector<PartnerRecordImage> generatedPartners;
};

// Kept at namespace level because the lambda that counts has no captures and can reach only a
// variable with static storage.
int questionsAsked = 0;


// An item still marked new whose block holds the samples' rates (a file
// written so): the window shows the stored rates, Cancel asks nothing, and
// OK keeps every rate and marks the item complete.
TEST_F(DiscountingSamples, AStoredBlockOfAnItemMarkedNewIsShownAndKept) {
  // A null reinvest or finance means that the sample leaves this rate unset, and the cell has to
  // show the word.
  struct Case {
    const char* name;
    void (*sample)(int);
    const char* rate;       // row 1 on the first page
    const char* reinvest;   // row 1 on the second page
    const char* finance;
  } cases[] = {
      {"brick plant", samples::build_single_product_plant, "10.00", nullptr, nullptr},
      {"fish cannery", samples::build_joint_venture, "9.00", "6.00", "8.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Released before the next one is made: in a plain assignment the new TemplateSlot would be
    // constructed first and the old one destroyed after it, both on the same slot.
    project.reset();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    c.sample(slot);
    item = find_item(1, kindDiscounting, ItemKey{}, slot);
    ASSERT_NE(item, nullptr);
    // Unlike build(), this marks the item new but leaves its rates in place.
    item->dataState = 1;
    ProjectData& d = slots[slot].data;
    const DiscountBlock stored = d.discount();
    std::vector<PartnerRecordImage> partners;
    for (int i = 0; i < d.image.partnerCount; ++i) partners.push_back(d.partners[static_cast<std::size_t>(i)].image);
    MessageBoxHooks hooks{};
    questionsAsked = 0;
    // Answers No instead of waiting for a user, so a question asked wrongly shows up in the count.
    hooks.askYesAllNoCancel = [](int, const char*, int) {
      ++questionsAsked;
      return answerNo;
    };
    set_message_box_hooks(hooks);

    open();
    shownPage = discountRatePage;
    EXPECT_EQ(cell(1, 1), c.rate);
    page(returnRatePage);
    EXPECT_EQ(cell(1, 1), c.reinvest ? std::string(c.reinvest) : not_set());
    EXPECT_EQ(cell(2, 1), c.finance ? std::string(c.finance) : not_set());
    keep_picture(window, std::string("win_disc_stored_") + (c.reinvest ? "fish" : "brick"));
    user::cancel(window);
    // Lets pending events run, so that the closing is done before the window is looked up.
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window)) << "Cancel closes the window";
    EXPECT_EQ(questionsAsked, 0) << "Cancel on the untouched window asks nothing";
    EXPECT_EQ(std::memcmp(&d.discount(), &stored, sizeof stored), 0);

    open();
    user::ok(window);
    Vgm_ProcessEvents();
    // OK has closed this window; the pointer is dropped before the next sample opens its own.
    window = nullptr;
    EXPECT_EQ(std::memcmp(&d.discount(), &stored, sizeof stored), 0) << "OK keeps the stored rates";
    for (std::size_t i = 0; i < partners.size(); ++i) {
      EXPECT_EQ(std::memcmp(&d.partners[i].image, &partners[i], sizeof partners[i]), 0) << "partner " << i;
    }
    EXPECT_EQ(item->dataState, 0);
    EXPECT_EQ(questionsAsked, 0);
  }
}

TEST_F(DiscountingSamples, TheBrickPlantsRateTyped) {
  build(samples::build_single_product_plant);
  open();
  // One entry is enough, so the rest of the block, the date included, has to come out of the
  // window's defaults.
  type_cell(discountRatePage, 1, 1, "10");
  ok();
  expect_generated();
}

TEST_F(DiscountingSamples, TheFishCannerysRatesTyped) {
  build(samples::build_joint_venture);
  // Three partners take rows 3 to 5, which the entries below rely on; row 2 is not typed and keeps
  // its default.
  ASSERT_EQ(generatedPartners.size(), 3u);
  open();
  type_cell(discountRatePage, 1, 1, "9");
  type_cell(discountRatePage, 1, 3, "11");
  type_cell(discountRatePage, 1, 4, "8");
  type_cell(discountRatePage, 1, 5, "6");
  type_cell(returnRatePage, 1, 1, "6");
  type_cell(returnRatePage, 2, 1, "8");
  ok();
  expect_generated();
}

}  // namespace
