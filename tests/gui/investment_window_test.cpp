// The investment window as the user works with it: the grid's rows, typed
// values over the linked quantity, price and amount columns, the
// depreciation fields, the clipboard, and the store with its effect on the
// results.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/data_blocks.h"
#include "print/win_print.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/period_table.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "results/result_table.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_rules.h"

namespace {

constexpr int slot = 1;
// The investment table, and where a row keeps the first period's value.
constexpr int investmentTable = 1;
constexpr std::size_t firstPeriodValue = 1;

std::vector<int>* asked = nullptr;
int record_notice(int message, const char*) {
  asked->push_back(message);
  return 0;
}

class InvestmentWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    asked = &messages;
    MessageBoxHooks boxes{};
    boxes.showErrorBox = record_notice;
    boxes.showNoticeBox = record_notice;
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::investment, investmentWindow);
    savedEntryForm = settings.defaultEntryForm;
    settings.defaultEntryForm = 0;
    make_project(0);
  }
  // A construction year 2001 and four production years: periods 1 to 5.
  void make_project(int stb) {
    project.reset();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    HorizonWorkRecord h;
    init_horizon_header(h.horizon);
    enter_construction_start(h, "01/2001");
    enter_construction_years(h, "1");
    enter_production_years(h, "4");
    normalise_horizon_start(h);
    build_period_table(h);
    commit_horizon(h, slots[slot].data);
    project->setProducts(1);
    samples::set_currencies(slots[slot].data, "Dinar", "DIN", "Euro", "EUR", 2.0);
    slots[slot].data.image.stbEnabled = static_cast<std::int16_t>(stb);
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindInvestment, 0, slot);
    item = nullptr;
    for (int k = 1; k <= 9 && !item; ++k) {
      InputItem* candidate = samples::input(kindInvestment, {k}, slot);
      if (candidate && !candidate->firstChild) item = candidate;
    }
    ASSERT_NE(item, nullptr);
  }
  void TearDown() override {
    leave_window();
    settings.defaultEntryForm = savedEntryForm;
    project.reset();
    asked = nullptr;
    locale.reset();
    ResultsTest::TearDown();
  }
  void open() {
    ASSERT_EQ(open_window(WindowKind::investment, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    state = recipe_block<InvestmentWindowState>(window);
    ASSERT_NE(state, nullptr);
  }
  // The window left as a user leaves it, its changes not kept.
  void leave_window() {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    window = nullptr;
    state = nullptr;
  }
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
    window = nullptr;
  }

  InvestmentEntry& entry(int row) { return state->work.entries[static_cast<std::size_t>(row - state->leadingRow)]; }
  struct StoredRow {
    int row;
    double q, p, a;
  };
  // The rows' quantity, price and amount as a store left them in the
  // item's block (the window closed without storing first); the window
  // opens on them.
  void give_rows(std::initializer_list<StoredRow> rows) {
    leave_window();
    auto* block = dynamic_cast<InvestmentData*>(item->data.get());
    if (!block) {
      auto made = std::make_unique<InvestmentData>();
      init_investment_data(*made, slot);
      samples::give(item, std::move(made));
      block = dynamic_cast<InvestmentData*>(item->data.get());
    }
    const int leadingRow = slots[slot].data.image.stbEnabled == 1 ? 1 : 0;
    for (const StoredRow& r : rows) {
      InvestmentEntry& e = block->entries[static_cast<std::size_t>(r.row - leadingRow)];
      e.quantity = r.q;
      e.unitPrice = r.p;
      e.amount = r.a;
    }
    open();
  }
  void give_row(int row, double q, double p, double a) { give_rows({{row, q, p, a}}); }
  std::vector<double> row(int r) { return {entry(r).quantity, entry(r).unitPrice, entry(r).amount}; }
  VgmWidget* grid() { return Vgm_ChildByName(window, "GridLBox"); }
  // The block from (c0, r0) to (c1, r1): a click on its last cell, a
  // Shift+click on its first, which the grid then frames.
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c1, r1, c0, r0); }
  // Typed over the selection and taken with Return.
  void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  VgmWidget* depreciation(const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(window, "DepreciationPanel"), name);
  }
  void type_field(const char* name, const std::string& text) { user::enter(depreciation(name), text); }
  std::string field(const char* name) { return user::text(depreciation(name)); }
  // Edit > Copy, Cut or Copy a share: what went to the clipboard.
  std::string copied(int command) { return user::copy_with(window, command); }
  // Edit > Paste of a text copied before.
  void paste(const std::string& text) {
    user::put_on_clipboard(text);
    user::choose_command(window, commandPaste);
  }

  user::ProgramCommands commands;

  std::unique_ptr<FixedLocale> locale;
  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  InvestmentWindowState* state = nullptr;
  std::vector<int> messages;
  int savedEntryForm = 0;
};

TEST_F(InvestmentWindow, TheGridShowsThePeriodsAndTheLeadingRowWithTheOpeningValues) {
  open();
  EXPECT_EQ(state->rows, 5);
  EXPECT_EQ(user::cell(grid(), 0, 1), "01/2001");
  leave_window();
  make_project(1);
  open();
  EXPECT_EQ(state->rows, 6);
  EXPECT_EQ(Tkit_ListRowCount(grid()), 6);
  EXPECT_EQ(user::cell(grid(), 0, 1), text_by_number(590, 0));
  EXPECT_EQ(user::cell(grid(), 0, 2), "01/2001");
  keep_picture(window, "win_inv_leading_row");
}

TEST_F(InvestmentWindow, ANewItemShowsTheDefaultUnitAndStaysNewWhenClosedUnchanged) {
  settings.defaultEntryForm = 1;
  open();
  EXPECT_EQ(user::cell(grid(), 1, 1), "1.00");
  EXPECT_EQ(user::cell(grid(), 2, 1), "0.00");
  ok();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
}

TEST_F(InvestmentWindow, ATypedValueFollowsTheSelectedColumns) {
  struct Case {
    double q, p, a;
    int firstColumn, lastColumn;
    const char* typed;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {0, 2, 0, 3, 3, "500", {250, 2, 500}},   // the quantity from the price
      {0, 0, 0, 3, 3, "500", {0, 0, 500}},     // an amount alone is kept
      {4, 0, 0, 3, 3, "100", {4, 25, 100}},    // the price from the quantity
      {3, 3, 9, 1, 2, "7", {7, 7, 49}},        // quantity and price
      {3, 3, 9, 2, 3, "7", {1, 7, 7}},         // price and amount
      {3, 3, 9, 1, 3, "7", {3, 3, 9}},         // all three: only 0 is taken
      {3, 3, 9, 1, 3, "0", {0, 0, 0}},
      {2, 5, 10, 1, 1, "3", {3, 5, 15}},
      {2, 5, 10, 2, 2, "3", {2, 3, 6}},
      {2, 5, 10, 4, 4, "3", {2, 5, 10}},       // the disposal mark takes no value
      {2, 5, 10, 3, 3, "abc", {2, 5, 10}},     // no number: nothing written
  };
  for (const Case& c : cases) {
    give_row(2, c.q, c.p, c.a);
    select(c.firstColumn, 2, c.lastColumn, 2);
    type(c.typed);
    EXPECT_EQ(row(2), c.expected) << c.typed << " into " << c.firstColumn << "-" << c.lastColumn;
  }
  // A column block over two rows writes both.
  give_rows({{3, 1, 1, 1}, {4, 1, 1, 1}});
  select(1, 3, 2, 4);
  type("2");
  EXPECT_EQ(row(3), (std::vector<double>{2, 2, 4}));
  EXPECT_EQ(row(4), (std::vector<double>{2, 2, 4}));
}

TEST_F(InvestmentWindow, RateAndLifeFollowEachOther) {
  open();
  auto method = [this](int m) { user::choose(depreciation("MethodCBox"), m); };
  method(1);
  type_field("LifeTEd", "8");
  EXPECT_EQ(field("RateTEd"), "12.50");
  method(2);
  // The combo shows the method's whole name ("Declining, then straight
  // line" was cut).
  keep_picture(window, "win_inv_declining_method");
  type_field("RateTEd", "0");
  EXPECT_EQ(field("LifeTEd"), "0.00");
  type_field("LifeTEd", "8");
  EXPECT_EQ(field("RateTEd"), "25.00");
  type_field("RateTEd", "30");
  type_field("LifeTEd", "8");
  EXPECT_EQ(field("RateTEd"), "30.00");
  type_field("RateTEd", "15");
  type_field("LifeTEd", "5");
  EXPECT_EQ(field("RateTEd"), "40.00");
  // A negative life and a salvage above 100 % are refused with a word and
  // stay in their fields until corrected.
  messages.clear();
  type_field("LifeTEd", "-3");
  EXPECT_EQ(field("LifeTEd"), "-3");
  EXPECT_EQ(state->work.image.depreciation.life, 5.0);
  type_field("LifeTEd", "5");
  type_field("SalvageTEd", "20");
  type_field("SalvageTEd", "120");
  EXPECT_EQ(field("SalvageTEd"), "120");
  EXPECT_EQ(state->work.image.depreciation.salvage, 20.0);
  type_field("SalvageTEd", "20");
  EXPECT_EQ(messages, (std::vector<int>{messageGivenText, messageGivenText}));
  method(3);
  EXPECT_EQ(field("RateTEd"), "");
  EXPECT_FALSE(user::enabled(depreciation("RateTEd")));
  user::type_into_cell(grid(), 1, 2, "1");
  user::type_into_cell(grid(), 2, 2, "100");
  EXPECT_EQ(row(2), (std::vector<double>{1, 100, 100}));
  ok();
  ASSERT_NE(item->data, nullptr);
  open();
  EXPECT_EQ(field("RateTEd"), "");
  EXPECT_FALSE(user::enabled(depreciation("RateTEd")));
  keep_picture(window, "win_inv_method3");
}

TEST_F(InvestmentWindow, TheClipboardKeepsTheAmountTheProductOfQuantityAndPrice) {
  commands.answer_share("40");
  give_row(2, 10, 3, 30);
  select(1, 2, 3, 2);
  EXPECT_EQ(copied(commandCopyShare), "4.000000\t3.000000\t12.000000");
  EXPECT_EQ(row(2), (std::vector<double>{6, 3, 18}));

  commands.answer_paste("50");
  ASSERT_EQ(row(3), (std::vector<double>{0, 0, 0}));
  select(1, 3, 3, 3);
  paste("10\t3\t30");
  EXPECT_EQ(row(3), (std::vector<double>{5, 3, 15}));

  for (int last : {3, 4}) {
    give_row(4, 2, 5, 10);
    select(3, 4, last, 4);
    copied(commandCut);
    EXPECT_EQ(row(4), (std::vector<double>{2, 0, 0})) << "cut to column " << last;
  }
  // The measure covers the whole rectangle, headings and the empty mark
  // column included.
  give_row(2, 1, 2, 2);
  select(0, 0, 4, 2);
  commands.answer_share("100");
  const std::string text = copied(commandCopy);
  EXPECT_NE(text.find(text_by_number(587, 0)), std::string::npos);
  EXPECT_NE(text.find("1.000000\t2.000000\t2.000000\t"), std::string::npos);
}

TEST_F(InvestmentWindow, TheStoreCommitsAndADefaultCopyMakesTheItemNewAgain) {
  give_row(1, 4, 250, 0);
  select(1, 1, 1, 1);
  type("4");
  EXPECT_EQ(row(1), (std::vector<double>{4, 250, 1000}));
  keep_picture(window, "win_inv_typed");
  slots[slot].resultsValid = 1;
  ok();
  ASSERT_NE(item->data, nullptr);
  const auto* block = dynamic_cast<const InvestmentData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entries[1].amount, 1000.0);
  EXPECT_EQ(item->dataState, 0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);

  // Values back to their defaults: the block goes, the item is new.
  open();
  select(1, 1, 3, 1);
  type("0");
  ASSERT_EQ(row(1), (std::vector<double>{0, 0, 0}));
  ok();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
}

// What the window stores is what the calculation reads: the investment
// table shows the amount in its period, on the item's row and the total's.
TEST_F(InvestmentWindow, AStoredAmountReachesTheInvestmentTable) {
  give_row(1, 4, 250, 0);
  select(1, 1, 1, 1);
  type("4");
  ok();
  calculate(slot);
  ASSERT_EQ(slots[slot].resultsValid, 1);
  ResultWindowData data;
  load_result_table(investmentTable, data, slot);
  int rowsWithTheAmount = 0;
  for (const ResultRow& r : data.rows) {
    if (r.values.size() > firstPeriodValue && r.values[firstPeriodValue] == 1000.0) ++rowsWithTheAmount;
  }
  free_result_table(data);
  EXPECT_GE(rowsWithTheAmount, 2) << "the item's row and the total";
}

// A block whose currency the project no longer lists (a file from
// elsewhere): the choice shows none, and a store keeps the block's currency
// rather than taking the first one the list shows.
TEST_F(InvestmentWindow, ACurrencyTheListLacksShowsNoneAndIsKept) {
  constexpr std::uint8_t unlisted = 5;  // the project lists two
  give_row(1, 4, 250, 0);
  leave_window();
  item->data->header()->currency = unlisted;
  open();
  VgmWidget* currency = Vgm_ChildByName(Vgm_ChildByName(window, "CurrencyPanel"), "CurrencyCBox");
  EXPECT_EQ(Tkit_ComboSelected(currency), -1);
  EXPECT_EQ(Tkit_ComboCount(currency), 2);
  select(1, 1, 1, 1);
  type("4");
  ok();
  ASSERT_NE(item->data, nullptr);
  EXPECT_EQ(item->data->header()->currency, unlisted);
}

TEST_F(InvestmentWindow, ANameChangeAloneKeepsTheResults) {
  InputItem* own = samples::add_user_item(kindInvestment, {}, "Kiln", slot);
  ASSERT_NE(own, nullptr);
  item = own;
  open();
  user::type_into_cell(grid(), 1, 1, "1");
  user::type_into_cell(grid(), 2, 1, "10");
  ASSERT_EQ(row(1), (std::vector<double>{1, 10, 10}));
  ok();
  slots[slot].resultsValid = 1;
  open();
  user::enter(Vgm_ChildByName(window, "NameTEd"), "Kiln 2");
  ok();
  EXPECT_STREQ(item_name(item->nameNumber, item->listKind, 0, slot), "Kiln 2");
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

TEST_F(InvestmentWindow, TheAllocationButtonIsDimmedWithoutCentresAndKeys) {
  open();
  EXPECT_FALSE(user::enabled(Vgm_ChildByName(window, "AllocBut")));
  leave_window();
  slots[slot].data.image.allocationKeysEnabled = 1;
  project->setProducts(2);
  open();
  EXPECT_TRUE(user::enabled(Vgm_ChildByName(window, "AllocBut")));
  EXPECT_EQ(Tkit_ButtonLabel(Vgm_ChildByName(window, "AllocBut")), text_by_number(592, 0));
}

}  // namespace

namespace {

// What the next modal run (the entry dialog) does with its window.
std::function<void(VgmWidget*)> dialogAction;
void run_dialog_action(VgmWidget* w) {
  if (dialogAction) {
    dialogAction(w);
  } else {
    system_close(w);
  }
}

int yesNoAnswer = 3;
int answer_yes_no(int message, const char*) {
  asked->push_back(message);
  return yesNoAnswer;
}

// Ten periods: a construction year 2001 and nine production years.
class InvestmentEntryDialog : public InvestmentWindow {
 protected:
  void SetUp() override {
    InvestmentWindow::SetUp();
    register_window(WindowKind::investmentEntry, investmentEntryDialog);
    MessageBoxHooks boxes{};
    boxes.showErrorBox = record_notice;
    boxes.showNoticeBox = record_notice;
    boxes.askYesNoCancel = answer_yes_no;
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    project.reset();
    project = std::make_unique<TemplateSlot>(slot);
    HorizonWorkRecord h;
    init_horizon_header(h.horizon);
    enter_construction_start(h, "01/2001");
    enter_construction_years(h, "1");
    enter_production_years(h, "9");
    normalise_horizon_start(h);
    build_period_table(h);
    commit_horizon(h, slots[slot].data);
    project->setProducts(1);
    samples::set_currencies(slots[slot].data, "Dinar", "DIN", "Euro", "EUR", 2.0);
    init_investment_period(entryUnderTest, slots[slot].data.periodCount());
    Vgm_SetModalHook(run_dialog_action);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    dialogAction = nullptr;
    InvestmentWindow::TearDown();
  }
  // Opens the dialog on the entry of period e; during the run `inside`
  // looks at the dialog and ends it.
  void run(int e, const std::function<void(VgmWidget*)>& inside) {
    dialogAction = inside;
    WindowRequest request;
    request.kind = WindowKind::investmentEntry;
    request.object = &entryUnderTest;
    request.slot = slot;
    request.values[0] = e;
    open_window(request);
    dialogAction = nullptr;
  }
  static VgmWidget* panel(VgmWidget* w, const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(w, "DisposalPanel"), name);
  }
  static void press(VgmWidget* w, const char* name) { user::click(Vgm_ChildByName(w, name)); }

  InvestmentEntry entryUnderTest{};
};

TEST_F(InvestmentEntryDialog, TheDisposalListHoldsTheFixedEntriesAndThePeriodEnds) {
  std::vector<std::string> listed;
  run(3, [&](VgmWidget* w) {
    VgmWidget* combo = panel(w, "PeriodCBox");
    for (int i = 0; i < Tkit_ComboCount(combo); ++i) listed.push_back(Tkit_ComboItemText(combo, i));
    keep_picture(w, "win_inv_entry");
    user::choose(combo, 4);  // the end of period 5
    press(w, "OkBut");
  });
  ASSERT_EQ(listed.size(), 2u + 8u);
  EXPECT_EQ(listed[0], text_by_number(118, 0));
  EXPECT_EQ(listed[1], text_by_number(119, 0));
  EXPECT_EQ(listed[2], "12/2003");
  EXPECT_EQ(listed.back(), "12/2010");
  EXPECT_EQ(int{entryUnderTest.disposalPeriod}, 5);
  EXPECT_EQ(int{entryUnderTest.retireWhenDepreciated}, 0);

  int firstPeriodOfLeadingEntry = 0;
  run(0, [&](VgmWidget* w) {
    firstPeriodOfLeadingEntry = Tkit_ComboCount(panel(w, "PeriodCBox")) - 2;
    system_close(w);
  });
  EXPECT_EQ(firstPeriodOfLeadingEntry, 10);
}

TEST_F(InvestmentEntryDialog, RetiredWhenDepreciatedIsStoredAndShownAgain) {
  run(3, [&](VgmWidget* w) {
    user::choose(panel(w, "PeriodCBox"), 1);
    press(w, "OkBut");
  });
  EXPECT_EQ(int{entryUnderTest.disposalPeriod}, 11);
  EXPECT_EQ(int{entryUnderTest.retireWhenDepreciated}, 1);
  int selected = -1;
  run(3, [&](VgmWidget* w) {
    selected = Tkit_ComboSelected(panel(w, "PeriodCBox"));
    system_close(w);
  });
  EXPECT_EQ(selected, 1);
}

// A stored period before the entry's own cannot be shown: nothing is
// selected and OK keeps it.
TEST_F(InvestmentEntryDialog, AnEarlierStoredPeriodIsKeptUnlessChosen) {
  entryUnderTest.disposalPeriod = 4;
  entryUnderTest.retireWhenDepreciated = 0;
  int selected = 0;
  run(5, [&](VgmWidget* w) {
    selected = Tkit_ComboSelected(panel(w, "PeriodCBox"));
    press(w, "OkBut");
  });
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(int{entryUnderTest.disposalPeriod}, 4);
  EXPECT_EQ(int{entryUnderTest.retireWhenDepreciated}, 0);
}

TEST_F(InvestmentEntryDialog, GivenProceedsStartAtZeroAndCancelAsks) {
  bool hidden = false;
  std::string shown;
  run(3, [&](VgmWidget* w) {
    hidden = !user::shown(Vgm_ChildByName(w, "ValueTEd"));
    press(w, "GivenRBut");
    shown = user::text(Vgm_ChildByName(w, "ValueTEd"));
    press(w, "OkBut");
  });
  EXPECT_TRUE(hidden);
  EXPECT_EQ(shown, "0.00");
  const double stored = entryUnderTest.residualValue;
  EXPECT_EQ(stored, 0.0);

  yesNoAnswer = 3;  // No: the entry stays as it was
  messages.clear();
  run(3, [&](VgmWidget* w) {
    user::enter(Vgm_ChildByName(w, "ValueTEd"), "75");
    press(w, "CancelBut");
  });
  EXPECT_EQ(messages, (std::vector<int>{2}));
  const double kept = entryUnderTest.residualValue;
  EXPECT_EQ(kept, 0.0);
}

TEST_F(InvestmentEntryDialog, TheMarkOpensTheDialogOnlyForAnAmountAndShowsChangedDetails) {
  create_item_branch(kindIdentification, 0, slot);
  create_item_branch(kindInvestment, 0, slot);
  item = nullptr;
  for (int k = 1; k <= 9 && !item; ++k) {
    InputItem* candidate = samples::input(kindInvestment, {k}, slot);
    if (candidate && !candidate->firstChild) item = candidate;
  }
  ASSERT_NE(item, nullptr);
  give_row(2, 1, 100, 100);
  int runs = 0;
  dialogAction = [&](VgmWidget* w) {
    ++runs;
    press(w, "GivenRBut");
    press(w, "OkBut");
  };
  for (int row : {1, 2}) user::click_cell(grid(), 4, row);
  dialogAction = nullptr;
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(disposal_details_default(entry(1), slots[slot].data.periodCount()));
  EXPECT_FALSE(disposal_details_default(entry(2), slots[slot].data.periodCount()));
  keep_picture(window, "win_inv_marks");
}

}  // namespace

namespace {

class InvestmentView : public InvestmentEntryDialog {
 protected:
  void SetUp() override {
    InvestmentEntryDialog::SetUp();
    register_window(WindowKind::investmentView, investmentView);
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindInvestment, 0, slot);
    item = nullptr;
    for (int k = 1; k <= 9 && !item; ++k) {
      InputItem* candidate = samples::input(kindInvestment, {k}, slot);
      if (candidate && !candidate->firstChild) item = candidate;
    }
    ASSERT_NE(item, nullptr);
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    block->entries[1].quantity = 5;
    block->entries[1].unitPrice = 100;
    block->entries[1].amount = 500;
    block->entries[2].amount = 1000;  // an amount alone
    samples::give(item, std::move(block));
  }
  // The view's texts of rows 1 and 2 and its title.
  std::vector<std::string> view(int a, int b) {
    std::vector<std::string> seen;
    dialogAction = [&](VgmWidget* w) {
      auto* s = recipe_block<InvestmentWindowState>(w);
      for (int row : {1, 2}) {
        for (int column : {1, 2, 3}) seen.push_back(grid_screen_text(s->bar, column, row));
      }
      seen.push_back(Tkit_EditText(Vgm_ChildByName(w, "TitleTEd")));
      keep_picture(w, a ? "win_inv_view_changed" : "win_inv_view");
      user::ok(w);
    };
    WindowRequest request;
    request.kind = WindowKind::investmentView;
    request.object = item;
    request.slot = slot;
    request.values[0] = a;
    request.values[1] = b;
    open_window(request);
    dialogAction = nullptr;
    return seen;
  }
};

TEST_F(InvestmentView, TheChangesShowWhatApplyingStores) {
  const std::vector<std::string> changed = view(1000, -2000);
  const std::vector<std::string> expected = {"5.50", "80.00", "440.00", "0.00", "0.00", "880.00",
                                             text_by_number(1210, 0)};
  EXPECT_EQ(changed, expected);
  const std::vector<std::string> plain = view(0, 0);
  EXPECT_EQ(plain, (std::vector<std::string>{"5.00", "100.00", "500.00", "0.00", "0.00", "1000.00",
                                             text_by_number(1209, 0)}));
  // Nothing was stored.
  const auto* block = dynamic_cast<const InvestmentData*>(item->data.get());
  EXPECT_EQ(block->entries[1].quantity, 5.0);
  EXPECT_EQ(block->entries[2].amount, 1000.0);
}

}  // namespace

namespace {

// Twelve periods: one construction year and eleven production years.
class InvestmentPrint : public InvestmentWindow {
 protected:
  void SetUp() override {
    InvestmentWindow::SetUp();
    project->setHorizon(1, 11);
    // The form prints in the report language: here the interface's.
    savedOutput = outputStrings;
    outputStrings = interfaceStrings;
  }
  void TearDown() override {
    outputStrings = savedOutput;
    InvestmentWindow::TearDown();
  }
  ResHandle* savedOutput = nullptr;
  void give(std::initializer_list<int> periods) {
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    for (int p : periods) block->entries[static_cast<std::size_t>(p)].amount = 100.0 * p;
    samples::give(item, std::move(block));
  }
  // Builds the page; rows of the two grids and the tops of the form's lines.
  bool build(PrintPage& page) {
    PrintPageRequest request;
    request.pageKind = pageForm;
    request.object = item;
    request.slot = slot;
    return make_win_inv_print_page(request, &page) == 1;
  }
  static int top(const PrintPage& page, const char* name) {
    VgmRect r;
    Vgm_GetRect(Vgm_ChildByName(page.document, name), &r);
    return r.y;
  }
  static void done(PrintPage& page) {
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
  }
};

TEST_F(InvestmentPrint, NoPageWithoutData) {
  PrintPage page;
  EXPECT_FALSE(build(page));
}

TEST_F(InvestmentPrint, TheValueRowsEndAtTheLastAmountAndTheDisposalsListEachInvestment) {
  for (int stb : {0, 1}) {
    slots[slot].data.image.stbEnabled = static_cast<std::int16_t>(stb);
    give({2, 5, 7});
    PrintPage page;
    ASSERT_TRUE(build(page));
    VgmWidget* values = Vgm_ChildByName(page.document, "InvLBox");
    EXPECT_EQ(Tkit_ListRowCount(values), 7 + stb);
    EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(page.document, "DisposalLBox")), 3);
    // Printed whole: no scroll bar covers a row or a column.
    EXPECT_EQ(Tkit_ListShowsEveryCell(values), 1);
    EXPECT_EQ(Tkit_ListShowsEveryCell(Vgm_ChildByName(page.document, "DisposalLBox")), 1);
    if (stb) {
      keep_picture(page.ownWindow, "win_inv_print");
    }
    done(page);
  }
}

// A level-2 item without cost centres and keys: three ancestor lines, the
// centre and the key line close up.
TEST_F(InvestmentPrint, EmptyHeaderLinesCloseUp) {
  give({2});
  ASSERT_EQ(item->level, 2);
  PrintPage page;
  ASSERT_TRUE(build(page));
  EXPECT_EQ(top(page, "CurrencyTEd"), 135 - 60);
  EXPECT_EQ(top(page, "CentreTEd"), 195 - 60);
  EXPECT_EQ(top(page, "KeyTEd"), 215 - 80);
  EXPECT_EQ(top(page, "DepreciationStatic"), 255 - 100);
  EXPECT_EQ(top(page, "MethodTEd"), 275 - 100);
  done(page);
}

}  // namespace

namespace {

void investment_leaves(InputItem* p, std::vector<InputItem*>& out) {
  for (; p; p = p->nextSibling) {
    if (p->kind == kindInvestment && !p->firstChild && p->data) out.push_back(p);
    investment_leaves(p->firstChild, out);
  }
}

// The sample's kilns, the fourth investment of the sensitivity list, hold
// an amount without quantity and price: the view shows it moved by both
// changes, as applying them stores it.
TEST_F(InvestmentView, TheSampleKilnsShowTheirChangedAmount) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", slot));
  std::vector<InputItem*> items;
  investment_leaves(slots[slot].data.inputRoot, items);
  ASSERT_GE(items.size(), 4u);
  item = items[3];
  std::string period1;
  dialogAction = [&](VgmWidget* w) {
    auto* s = recipe_block<InvestmentWindowState>(w);
    period1 = grid_screen_text(s->bar, 3, 1 + s->leadingRow);
    keep_picture(w, "win_inv_view_kilns");
    user::ok(w);
  };
  WindowRequest request;
  request.kind = WindowKind::investmentView;
  request.object = item;
  request.slot = slot;
  request.values[0] = 1000;
  request.values[1] = -2000;
  open_window(request);
  dialogAction = nullptr;
  EXPECT_EQ(period1, "264000.00");
}

}  // namespace
