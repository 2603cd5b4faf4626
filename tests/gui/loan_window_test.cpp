// The loan window as the user works with it: a new loan's dates, the
// disbursement and rate lists, the conditions, the store and the close
// protocol with the economic mark, the depreciation dialog; on a horizon
// from 31 Dec 2003: construction 2004, production 2005 to 2009, yearly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/items/loan_array.h"
#include "engine/items/loan_schedule.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/data_blocks.h"
#include "model/loans/linked_loans.h"
#include "model/loans/loan_work.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "print/win_print.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"
#include "windows/setup/allocation_windows.h"

namespace {

constexpr int slot = 1;
constexpr int answerStore = 2;
constexpr int answerDiscard = 3;

std::vector<int>* asked = nullptr;
std::vector<std::string>* shownErrors = nullptr;
int closeAnswer = answerDiscard;
std::function<void(VgmWidget*)> modalAction;
void run_modal_action(VgmWidget* w) {
  if (modalAction) modalAction(w);
  else system_close(w);
}

PackedDate date(int d, int m, int y) { return PackedDate::make(d, m, y); }

class LoanWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    ProjectData& d = slots[slot].data;
    create_item_branch(kindIdentification, 0, slot);
    for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindCostCentres, kindInflation, kindPartners,
                     kindDiscounting}) {
      create_item_branch(kind, 0, slot);
    }
    samples::set_horizon(d, {12, 1, 2004, 1, 0, 5, 0, {}});
    samples::set_products(d, {}, false, slot);
    samples::set_currencies(d, "Local currency", "LC", "Euro", "EUR", 4.0);
    d.image.economicEnabled = 1;
    create_item_branch(kindInvestment, 0, slot);
    slots[slot].resultsValid = 1;
    slots[slot].modified = 0;
    asked = &messages;
    closeAnswer = answerDiscard;
    MessageBoxHooks boxes{};
    shownErrors = &errorTexts;
    boxes.showErrorBox = [](int m, const char* text) {
      asked->push_back(m);
      shownErrors->push_back(text ? text : "");
      return 0;
    };
    boxes.showNoticeBox = [](int m, const char*) { asked->push_back(m); return 0; };
    boxes.askOkCancel = [](int m, const char*) { asked->push_back(m); return 0; };
    boxes.askYesAllNoCancel = [](int m, const char*, int) { asked->push_back(m); return closeAnswer; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::loan, loanWindow);
    register_window(WindowKind::loanCostDepreciation, loanDepreciationDialog);
    Vgm_SetModalHook(run_modal_action);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) {
      closeAnswer = answerDiscard;
      user::leave(window);
    }
    Vgm_SetModalHook(nullptr);
    modalAction = nullptr;
    samples::free_slot(slot);
    asked = nullptr;
    shownErrors = nullptr;
    locale.reset();
    ResultsTest::TearDown();
  }

  InputItem* new_loan(int group = 2, int key = 21, const char* name = "Bank loan") {
    return samples::add_user_item(kindFinancing, {group, key}, name, slot);
  }
  void open(InputItem* loan) {
    item = loan;
    ASSERT_EQ(open_window(WindowKind::loan, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    user::activate(window);
  }
  LoanWork& work() { return *static_cast<LoanWork*>(item->workCopy); }
  VgmWidget* w(const char* name) { return Vgm_ChildByName(window, name); }
  VgmWidget* in(const char* parent, const char* name) { return Vgm_ChildByName(w(parent), name); }
  void type(VgmWidget* field, const std::string& text) { user::enter(field, text); }
  void page(int n) { user::click_tab(w("NBook"), n); }
  // A disbursement entered through the edit panel.
  void disburse(const std::string& when, const std::string& amount) {
    user::click(w("FlowNewBut"));
    user::enter(w("AmountDate"), when);
    user::enter(w("Amount"), amount);
    user::click(w("FlowAcceptBut"));
  }
  // The user clicks an entry of a dated list.
  void select_entry(const char* list, int row) { user::click_cell(w(list), 1, row); }
  void ok() { user::ok(window); }
  void cancel() { user::cancel(window); }
  std::string text(const char* name) { return Tkit_EditText(w(name)); }
  const LoanData* committed() { return dynamic_cast<const LoanData*>(item->data.get()); }

  std::unique_ptr<FixedLocale> locale;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  std::vector<int> messages;
  std::vector<std::string> errorTexts;  // the texts of the error boxes shown
};

TEST_F(LoanWindow, ANewLoanShowsItsDefaultDatesAndStoresNothingUnchanged) {
  open(new_loan());
  EXPECT_EQ(text("FirstRepay"), "31/12/2005");
  EXPECT_EQ(text("LastRepay"), "31/12/2005");
  EXPECT_EQ(text("Repaystart"), "31/12/2004");
  EXPECT_EQ(Tkit_ListRowCount(w("LoanLBox")), 1);
  EXPECT_EQ(work().loan.image.capitaliseUntil, date(31, 12, 2004));
  EXPECT_TRUE(messages.empty());
  for (int p = 0; p < 4; ++p) {
    page(p);
    render_test_picture(window, "win_loan_page" + std::to_string(p));
  }
  page(0);
  ok();
  Vgm_ProcessEvents();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

// The loan's name takes every clipboard operation while it has the focus
// and none once it lost it; an accepted line stores nothing yet.
TEST_F(LoanWindow, TheNameOffersTheClipboardWhileItHasTheFocus) {
  open(new_loan());
  VgmWidget* name = w("Description");
  const EditContext& context = slots[slot].editContext;
  user::click(name);
  EXPECT_EQ(context.allowCopy + context.allowCut + context.allowCopyShare + context.allowPaste, 4);
  user::press(keys::Return);
  EXPECT_EQ(item->data, nullptr);
  user::tab();
  EXPECT_EQ(context.allowCopy + context.allowCut + context.allowCopyShare + context.allowPaste, 0);
}

TEST_F(LoanWindow, ALoanWithoutScheduleListsTheWholeHorizon) {
  open(new_loan(3, 21, "Overdraft"));
  EXPECT_EQ(work().loan.image.repaymentType, 2);
  EXPECT_EQ(Tkit_ListRowCount(w("LoanLBox")), 6);
  EXPECT_EQ(text("FirstRepay"), "");
  EXPECT_FALSE(Vgm_IsEnabled(w("FirstRepay")));
  EXPECT_TRUE(Vgm_IsEnabled(w("StartCBox")));
  render_test_picture(window, "win_loan_no_schedule");
}

// The fields that show what the loan's terms work out (the start of the
// repayments, their length in years and months, the last repayment, the
// total disbursed) take no typing: Tab goes round the window past them,
// and a click and keys leave what they show. They took the focus by Tab,
// in the look of fields that are typed into.
TEST_F(LoanWindow, TheWorkedOutFieldsArePassedByTabAndTakeNoKeys) {
  open(new_loan());
  const std::vector<const char*> workedOut = {"Repaystart", "LengthYRepay", "LengthMRepay", "LastRepay", "Total"};
  constexpr int roundOfTabs = 40;  // more than the fields of the window
  std::set<VgmWidget*> reached;
  user::click(w("FirstRepay"));
  for (int i = 0; i < roundOfTabs; ++i) {
    user::tab();
    reached.insert(user::focused());
  }
  EXPECT_EQ(reached.count(w("NumbRepay")), 1u) << "Tab stops at the fields typed into";
  EXPECT_EQ(reached.count(w("Description")), 1u) << "Tab goes round the window";
  for (const char* name : workedOut) {
    SCOPED_TRACE(name);
    EXPECT_EQ(reached.count(w(name)), 0u) << "Tab stopped there";
    const std::string shown = text(name);
    user::click(w(name));
    user::type("9");
    user::press(keys::Backspace);
    EXPECT_EQ(text(name), shown);
  }
  EXPECT_EQ(work().loan.image.repaymentCount, 1);
}

TEST_F(LoanWindow, DisbursementsCountInTheirPeriodAndAreStored) {
  open(new_loan());
  page(1);
  disburse("15/03/2004", "1000");
  EXPECT_EQ(work().loan.image.drawingCount, 1);
  EXPECT_EQ(text("Total"), "1,000.00 ");
  render_test_picture(window, "win_loan_disbursed");
  ok();
  Vgm_ProcessEvents();
  ASSERT_NE(committed(), nullptr);
  EXPECT_EQ(item->dataState, 0);
  ASSERT_EQ(committed()->drawings.size(), 1u);
  EXPECT_EQ(committed()->drawings[0].date, date(15, 3, 2004));
  EXPECT_DOUBLE_EQ(committed()->periodDrawings[1], 1000.0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

// A drawing date the loan does not take is refused with a word naming the
// days it takes; the typed text stays for correction and Accept holds
// until the date is corrected: the list never takes another date than the
// one typed.
TEST_F(LoanWindow, AcceptRefusesADateTheDrawingsDoNotTakeUntilItIsCorrected) {
  const std::string rule = "Date takes a date from 01/01/2004 to 31/12/2004, written as DD/MM/YYYY.";
  struct Case {
    const char* why;
    const char* wrong;
  };
  // The horizon: construction 2004, the loan's repayment starting on 31/12/2004.
  const Case cases[] = {
      {"no day of the calendar", "31/13/2004"},
      {"after the repayment start", "15/01/2005"},
      {"before the construction start", "15/12/2003"},
  };
  open(new_loan());
  page(1);
  VgmWidget* field = w("AmountDate");
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    messages.clear();
    errorTexts.clear();
    user::click(w("FlowNewBut"));
    type(field, "15/03/2004");
    type(w("Amount"), "500");
    // The wrong date still standing in the field at Accept.
    user::click(field);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::type(c.wrong);
    user::click(w("FlowAcceptBut"));
    ASSERT_EQ(messages, std::vector<int>{messageGivenText});
    EXPECT_NE(errorTexts.front().find(rule), std::string::npos) << errorTexts.front();
    EXPECT_EQ(text("AmountDate"), c.wrong);
    EXPECT_EQ(user::focused(), field);
    EXPECT_EQ(work().loan.drawings.size(), static_cast<std::size_t>(stored));
    // Accept again with the date unchanged: the word again, nothing stored.
    user::click(w("FlowAcceptBut"));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(work().loan.drawings.size(), static_cast<std::size_t>(stored));
    // Corrected, the drawing goes in with the corrected date.
    user::click(field);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::type("15/04/2004");
    user::click(w("FlowAcceptBut"));
    EXPECT_EQ(messages.size(), 2u);
    ++stored;
    ASSERT_EQ(work().loan.drawings.size(), static_cast<std::size_t>(stored));
    EXPECT_EQ(work().loan.drawings.back().date, date(15, 4, 2004));
  }
  EXPECT_DOUBLE_EQ(work().loan.periodDrawings[0], 0.0);
  EXPECT_DOUBLE_EQ(work().loan.periodDrawings[1], 1500.0);
  EXPECT_EQ(text("Total"), "1,500.00 ");
  ok();
  Vgm_ProcessEvents();
  ASSERT_NE(committed(), nullptr);
  ASSERT_EQ(committed()->drawings.size(), 3u);
  for (const auto& drawing : committed()->drawings) EXPECT_EQ(drawing.date, date(15, 4, 2004));
}

TEST_F(LoanWindow, DeletingTheOnlyEntryFocusesNew) {
  open(new_loan());
  user::activate(window);
  page(1);
  disburse("15/03/2004", "1000");
  select_entry("FlowLBox", 1);
  user::click(w("FlowDeleteBut"));
  EXPECT_EQ(work().loan.drawings.size(), 0u);
  EXPECT_EQ(text("Total"), "0.00 ");
  EXPECT_EQ(user::focused(), w("FlowNewBut"));
}

TEST_F(LoanWindow, ARenameAloneKeepsTheResultsValidADataChangeDoesNot) {
  open(new_loan());
  page(1);
  disburse("15/03/2004", "1000");
  ok();
  Vgm_ProcessEvents();
  slots[slot].resultsValid = 1;
  open(item);
  type(w("Description"), "Renamed loan");
  ok();
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].resultsValid, 1);
  open(item);
  page(2);
  type(w("CapIntTEd"), "12.3456");
  EXPECT_EQ(text("CapIntTEd"), "12.35");
  ok();
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(committed()->image.capitalisedShare, 1234);
  open(item);
  EXPECT_EQ(text("CapIntTEd"), "12.34");
}

TEST_F(LoanWindow, CancelAfterAChangeAsksAndNoKeepsTheCommittedLoan) {
  open(new_loan());
  page(1);
  disburse("15/03/2004", "1000");
  ok();
  Vgm_ProcessEvents();
  open(item);
  page(1);
  disburse("15/06/2004", "50");
  messages.clear();
  closeAnswer = answerDiscard;
  cancel();
  Vgm_ProcessEvents();
  EXPECT_EQ(messages, std::vector<int>{1});
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(committed()->drawings.size(), 1u);
}

TEST_F(LoanWindow, TheDefaultsAgainFreeTheBlock) {
  open(new_loan());
  page(1);
  disburse("15/03/2004", "1000");
  ok();
  Vgm_ProcessEvents();
  open(item);
  page(1);
  select_entry("FlowLBox", 1);
  user::click(w("FlowDeleteBut"));
  EXPECT_EQ(work().loan.drawings.size(), 0u);
  EXPECT_TRUE(user::enabled(w("OkBut")));
  ok();
  Vgm_ProcessEvents();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
}

TEST_F(LoanWindow, TheLocalCurrencyTakesTheFeesLocal) {
  open(new_loan());
  user::choose(w("CurrCBox"), 1);
  VgmWidget* fees = w("CurrPanel");
  EXPECT_TRUE(user::enabled(Vgm_ChildByName(fees, "ForeignRBut")));
  page(3);
  user::click(Vgm_ChildByName(fees, "ForeignRBut"));
  EXPECT_TRUE(user::checked(Vgm_ChildByName(fees, "ForeignRBut")));
  user::choose(w("CurrCBox"), 0);
  EXPECT_TRUE(user::checked(Vgm_ChildByName(fees, "LocalRBut")));
  EXPECT_FALSE(user::enabled(Vgm_ChildByName(fees, "ForeignRBut")));
  page(3);
  render_test_picture(window, "win_loan_fees_local");
  page(1);
  disburse("15/03/2004", "10");
  ok();
  Vgm_ProcessEvents();
  EXPECT_EQ(committed()->image.feeColumn, 0);
}

TEST_F(LoanWindow, AForeignLoanSwitchedToLocalGetsItsMarkBackOnNo) {
  InputItem* loan = new_loan();
  samples::give(loan, [] {
    auto block = std::make_unique<LoanData>();
    init_loan_data(*block, 0, slot);
    block->image.header.currency = 1;
    block->image.header.currencyColumn = 1;
    return block;
  }());
  loan->linkedItemRef = 1;
  loan->economicLinkable = 1;
  open(loan);
  user::click(in("SourcePanel", "LocalRBut"));
  EXPECT_EQ(item->linkedItemRef, 0u);
  closeAnswer = answerDiscard;
  cancel();
  Vgm_ProcessEvents();
  EXPECT_EQ(item->linkedItemRef, 1u);
  EXPECT_EQ(item->economicLinkable, 1);
}

TEST_F(LoanWindow, TheDepreciationDialogCouplesRateAndLife) {
  open(new_loan());
  page(2);
  modalAction = [this](VgmWidget* dialog) {
    VgmWidget* life = Vgm_ChildByName(dialog, "LifeTEd");
    VgmWidget* rate = Vgm_ChildByName(dialog, "RateTEd");
    // The straight line's rate for 11 years doubles too: 100 / its rate
    // comes out a hair below 11, and the dialog kept 9.09.
    user::choose(Vgm_ChildByName(dialog, "MethodCBox"), 0);
    type(life, "11");
    EXPECT_EQ(user::text(rate), "9.09");
    user::choose(Vgm_ChildByName(dialog, "MethodCBox"), 2);
    EXPECT_EQ(user::text(rate), "18.18");
    user::choose(Vgm_ChildByName(dialog, "MethodCBox"), 0);
    type(life, "8");
    EXPECT_EQ(user::text(rate), "12.50");
    user::choose(Vgm_ChildByName(dialog, "MethodCBox"), 2);
    EXPECT_EQ(user::text(rate), "25.00");
    render_test_picture(dialog, "win_loan_depreciation");
    user::choose(Vgm_ChildByName(dialog, "MethodCBox"), 3);
    EXPECT_EQ(user::text(rate), "");
    EXPECT_FALSE(user::enabled(rate));
    EXPECT_EQ(Tkit_ComboItemText(Vgm_ChildByName(dialog, "DeprStartCBox"), 0), "01/2005");
    user::ok(dialog);
  };
  user::click(w("InterestDeprBut"));
  EXPECT_EQ(work().loan.image.interestDepreciation.method, 3);
  EXPECT_DOUBLE_EQ(work().loan.image.interestDepreciation.life, 8.0);
  EXPECT_EQ(work().loan.image.interestDepreciation.start, date(1, 1, 2005));
}

// A stored rate without a life stays when a method is chosen: the loan
// depreciates by its rate then, where an investment's window clears it.
TEST_F(LoanWindow, AMethodChosenKeepsARateWithoutALife) {
  InputItem* loan = new_loan();
  samples::give(loan, [] {
    auto block = std::make_unique<LoanData>();
    init_loan_data(*block, 0, slot);
    block->image.interestDepreciation.rate = 12.0;
    block->image.interestDepreciation.life = 0.0;
    return block;
  }());
  open(loan);
  page(2);
  modalAction = [](VgmWidget* dialog) {
    VgmWidget* rate = Vgm_ChildByName(dialog, "RateTEd");
    for (const int method : {methodStraightOnCost, methodDeclining, methodStraightLessSalvage}) {
      SCOPED_TRACE(method);
      user::choose(Vgm_ChildByName(dialog, "MethodCBox"), method);
      EXPECT_EQ(user::text(rate), "12.00");
    }
    user::ok(dialog);
  };
  user::click(w("InterestDeprBut"));
  EXPECT_EQ(work().loan.image.interestDepreciation.method, methodStraightLessSalvage);
  EXPECT_DOUBLE_EQ(work().loan.image.interestDepreciation.rate, 12.0);
}

// The interest page labels the capitalised share as the loan editor heads
// it, and each depreciation dialog says what it depreciates.
TEST_F(LoanWindow, TheInterestAndFeePagesNameWhatTheyHold) {
  open(new_loan());
  user::click_tab(w("NBook"), 2);
  EXPECT_EQ(Tkit_EditLabel(in("IntTemplate", "CapIntTEd")), "Capitalised interest (%):");
  std::vector<std::string> titles;
  modalAction = [&titles](VgmWidget* dialog) {
    titles.push_back(Vgm_WindowTitle(dialog));
    user::cancel(dialog);
  };
  user::click(w("InterestDeprBut"));
  user::click_tab(w("NBook"), 3);
  user::click(w("FeeDeprBut"));
  EXPECT_EQ(titles, (std::vector<std::string>{"Interest depreciation", "Fee depreciation"}));
}

// The loan window in front carries the project's menus with their marks:
// Options ticks the kind of windows the project opens (here the input
// windows), as the project window's menu does. The main window is the
// active one, as on a desktop, so the window is active as it shows.
TEST_F(LoanWindow, ItsOptionsMenuTicksTheKindOfWindowsInUse) {
  for (int classic : {1, 0}) {
    SCOPED_TRACE(classic);
    slots[slot].detailedWindows = static_cast<std::int16_t>(classic);
    activate_window(mainWindow);
    open(new_loan(2, 21 + classic));
    VgmMenuBar* bar = context_of_window(window)->menuBar;
    ASSERT_NE(bar, nullptr);
    for (auto [command, ticked] : {std::pair{39, classic}, std::pair{40, 1 - classic}}) {
      const MenuPosition at = find_menu_command(bar, command);
      ASSERT_NE(at.menu, nullptr);
      EXPECT_EQ(Vgm_MenuItemChecked(at.menu, at.index), ticked) << command;
    }
    user::cancel(window);
    Vgm_ProcessEvents();
  }
}

TEST_F(LoanWindow, TheConditionsFollowTheDateRules) {
  open(new_loan());
  user::choose(w("RepayCBox"), 2);
  type(w("FirstRepay"), "31/03/2005");
  type(w("NumbRepay"), "7");
  EXPECT_EQ(text("LastRepay"), "30/09/2006");
  EXPECT_EQ(text("LengthYRepay"), "1");
  EXPECT_EQ(text("LengthMRepay"), "9");
  EXPECT_EQ(text("Repaystart"), "31/12/2004");
  user::choose(w("TypeCBox"), 0);
  EXPECT_EQ(text("Repaystart"), "31/03/2005");
  type(w("FirstRepay"), "30/06/2005");
  EXPECT_EQ(text("FirstRepay"), "30/06/2005");
  // A day that is no month's last is refused with a word and stays for
  // correction; the date shown before, typed over it, stands again.
  type(w("FirstRepay"), "29/06/2005");
  EXPECT_EQ(text("FirstRepay"), "29/06/2005");
  EXPECT_EQ(messages, std::vector<int>{messageGivenText});
  ASSERT_EQ(errorTexts.size(), 1u);
  EXPECT_EQ(errorTexts[0].substr(0, errorTexts[0].find('\n')),
            "First repayment takes the last day of a month from 31/01/2005 to 31/12/2010, written as DD/MM/YYYY.");
  type(w("FirstRepay"), "30/06/2005");
  EXPECT_EQ(text("FirstRepay"), "30/06/2005");
  messages.clear();
  type(w("FirstRepay"), "31/12/2010");
  EXPECT_EQ(text("FirstRepay"), "31/12/2009");
  EXPECT_EQ(text("Repaystart"), "31/12/2009");
  EXPECT_EQ(messages, std::vector<int>{19});
  render_test_picture(window, "win_loan_conditions");
}

TEST_F(LoanWindow, WithAPeriodBeforeTheHorizonTheFirstRowCountsEarlyDisbursements) {
  user::ProgramCommands commands;
  slots[slot].data.image.stbEnabled = 1;
  open(new_loan());
  page(1);
  disburse("15/11/2003", "70");
  disburse("15/03/2004", "30");
  VgmWidget* rows = w("LoanLBox");
  EXPECT_EQ(Tkit_ListRowCount(rows), 2);
  EXPECT_EQ(text("Total"), "100.00 ");
  // The clipboard copies the per-period rows with the clipboard's decimals:
  // the column's cells selected (its heading takes no click).
  EXPECT_EQ(user::cell(rows, 1, 0), "Disbursed");
  user::select_cells(rows, 1, 1, 1, Tkit_ListRowCount(rows));
  EXPECT_EQ(user::copy_with(window, commandCopy), "70.000000\n30.000000");
  // The list is no grid to edit: Cut is dimmed.
  EXPECT_FALSE(user::command_offered(window, commandCut));
  render_test_picture(window, "win_loan_before_horizon");
}

TEST_F(LoanWindow, AFullListDimsNew) {
  open(new_loan(3, 21, "Overdraft"));
  page(1);
  for (int i = 0; i < maxLoanDrawings; ++i) disburse("01/06/2004", "1");
  EXPECT_EQ(work().loan.image.drawingCount, maxLoanDrawings);
  EXPECT_FALSE(Vgm_IsEnabled(w("FlowNewBut")));
}

// Test doubles of the cost-centre picker and the allocation dialog: what
// they were asked for, and the node the picker chooses.
WindowRequest lastPickerRequest;
AllocationRequest lastAllocation;
InputItem* pickedNode = nullptr;
int allocationRuns = 0;
int fake_picker(const WindowRequest& request) {
  lastPickerRequest = request;
  auto* allocation = static_cast<AllocationRequest*>(request.first);
  lastAllocation = *allocation;
  if (!pickedNode) return 0;
  allocation->chosenCentre = pickedNode;
  return 1;
}
// The products the key must serve, counted from the request's flags.
int flagged_products = 0;
int fake_allocation(const WindowRequest& request) {
  lastPickerRequest = request;
  const auto* allocation = static_cast<const AllocationRequest*>(request.first);
  flagged_products = 0;
  for (int i = 0; allocation->productFlags && i < 20; ++i) flagged_products += allocation->productFlags[i] != 0;
  ++allocationRuns;
  return 1;
}

TEST_F(LoanWindow, TheCostCentreButtonTakesThePickersChoice) {
  slots[slot].data.image.costCentresEnabled = 1;
  InputItem node{};
  pickedNode = &node;
  register_window(WindowKind::costCentrePicker, WindowModule{.open = fake_picker});
  open(new_loan());
  EXPECT_TRUE(Vgm_IsEnabled(w("CostBut")));
  user::click(w("CostBut"));
  EXPECT_EQ(lastPickerRequest.kind, WindowKind::costCentrePicker);
  EXPECT_EQ(lastPickerRequest.object, item);
  EXPECT_EQ(lastAllocation.product, -1);
  EXPECT_EQ(work().loan.costCentreItem, &node);
  pickedNode = nullptr;
  user::leave(window);
  window = nullptr;
}

TEST_F(LoanWindow, TheAllocationButtonNeedsMoreThanOneProduct) {
  slots[slot].data.image.allocationKeysEnabled = 1;
  allocationRuns = 0;
  register_window(WindowKind::allocationKeys, WindowModule{.open = fake_allocation});
  samples::set_products(slots[slot].data, {"Bricks"}, false, slot);
  open(new_loan());
  EXPECT_FALSE(Vgm_IsEnabled(w("CostBut")));
  user::leave(window);
  samples::set_products(slots[slot].data, {"Bricks", "Tiles"}, false, slot);
  open(item);
  ASSERT_TRUE(Vgm_IsEnabled(w("CostBut")));
  user::click(w("CostBut"));
  EXPECT_EQ(allocationRuns, 1);
  EXPECT_EQ(lastPickerRequest.kind, WindowKind::allocationKeys);
  EXPECT_EQ(flagged_products, 2);
}

// Opening the open window again shows the button for the project's
// settings as they are now: dimmed for a key over one product, usable once
// the project works with cost centres.
TEST_F(LoanWindow, TheCostButtonFollowsTheSettingsWhenOpenedAgain) {
  slots[slot].data.image.allocationKeysEnabled = 1;
  samples::set_products(slots[slot].data, {"Bricks"}, false, slot);
  open(new_loan());
  EXPECT_FALSE(Vgm_IsEnabled(w("CostBut")));
  slots[slot].data.image.costCentresEnabled = 1;
  open(item);
  EXPECT_TRUE(Vgm_IsEnabled(w("CostBut")));
}

// The printed form of a loan with a committed block.
class LoanForm : public LoanWindow {
 protected:
  InputItem* loan_with(std::function<void(LoanData&)> edit) {
    InputItem* loan = new_loan();
    auto block = std::make_unique<LoanData>();
    init_loan_data(*block, 0, slot);
    edit(*block);
    samples::give(loan, std::move(block));
    return loan;
  }
  void build(InputItem* loan) {
    PrintPageRequest request;
    request.pageKind = pageForm;
    request.object = loan;
    request.slot = slot;
    load_output_language(1, slot);
    languageLoaded = true;
    ASSERT_EQ(make_win_loan_print_page(request, &page), 1);
  }
  void TearDown() override {
    if (page.release) page.release();
    if (page.ownWindow) tear_down_window(page.ownWindow);
    if (languageLoaded) unload_output_language(1, slot);
    LoanWindow::TearDown();
  }
  std::string field(const char* name) { return Tkit_EditText(Vgm_ChildByName(page.document, name)); }
  int top(const char* name) {
    VgmRect r{};
    Vgm_GetRect(Vgm_ChildByName(page.document, name), &r);
    return r.y;
  }
  PrintPage page;
  bool languageLoaded = false;
};

TEST_F(LoanForm, ALoanWithoutDataPrintsNothing) {
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = new_loan();
  request.slot = slot;
  PrintPage none;
  EXPECT_EQ(make_win_loan_print_page(request, &none), 0);
}

TEST_F(LoanForm, TheFormListsEveryDisbursementAndTotalsThePositiveOnes) {
  InputItem* loan = loan_with([](LoanData& l) {
    l.drawings = {{1000.0, date(15, 3, 2004)}, {-200.0, date(15, 6, 2004)}};
    l.rateChanges = {{8.0, date(1, 1, 2004)}};
    l.image.drawingCount = 2;
    l.image.rateChangeCount = 1;
    l.image.startMonth = 2;
  });
  build(loan);
  EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(page.document, "DisbLBox")), 2);
  EXPECT_EQ(field("DisbursedTEd"), "1,000.00");
  EXPECT_EQ(field("MonthTEd"), "28.2.");
  EXPECT_EQ(field("FirstTEd"), "31/12/2005");
  EXPECT_EQ(Tkit_StaticText(Vgm_ChildByName(page.document, "ConditionsStatic")), "CONDITIONS:");
  // A loan at level 3 prints no ancestors: the currency moves up 60, and
  // without cost centres and allocation keys the conditions 40 more.
  EXPECT_EQ(loan->level, 3);
  EXPECT_EQ(top("CurrencyTEd"), 135 - 60);
  EXPECT_EQ(top("ConditionsStatic"), 235 - 60 - 40);
  render_test_picture(page.ownWindow, "win_loan_print");
}

TEST_F(LoanForm, ALoanWithoutSchedulePrintsDashes) {
  build(loan_with([](LoanData& l) { l.image.repaymentType = 2; }));
  EXPECT_EQ(field("FirstTEd"), "---");
  EXPECT_EQ(field("CountTEd"), "---");
  EXPECT_EQ(field("DurationTEd"), "---");
  EXPECT_NE(field("TypeTEd"), "---");
}

// The repayment type picked by its name gives the schedule the name says,
// and the printed form names it as the window did. Hand computation:
// 1,000,000 drawn on 1 January 2004 at 8 %, five yearly repayments from
// 2005: the annuity pays 1,000,000 x 0.08 / (1 - 1.08^-5) = 250,456.45 a
// year (principal 170,456.45 first, 231,904.12 last); equal principal
// repayments are 200,000 a year; the repayment at the end repays all after
// the horizon (row 7), paying interest until then.
TEST_F(LoanForm, EachRepaymentTypeIsNamedForTheScheduleItGives) {
  struct Case {
    const char* label;
    std::vector<double> principal;  // repaid in 2005 .. 2009 and after the horizon
    std::vector<double> payment;    // principal and interest in 2005 .. 2009, where equal
  };
  const double annuity = 250456.45;
  const Case cases[] = {
      {"Annuity (equal payments)", {170456.45, 184092.97, 198820.41, 214726.04, 231904.12, 0.0}, std::vector<double>(5, annuity)},
      {"Equal principal repayments", {200000.0, 200000.0, 200000.0, 200000.0, 200000.0, 0.0}, {}},
      {"Repayment at the end", {0.0, 0.0, 0.0, 0.0, 0.0, 1000000.0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InputItem* loan = loan_with([](LoanData& l) {
      l.drawings = {{1000000.0, date(1, 1, 2004)}};
      l.rateChanges = {{8.0, date(1, 1, 2004)}};
      l.image.drawingCount = 1;
      l.image.rateChangeCount = 1;
      l.image.repaymentFrequency = 0;
      l.image.repaymentCount = 5;
      l.image.firstRepayDate = date(31, 12, 2005);
    });
    open(loan);
    // The user picks the type by its name in the list.
    VgmWidget* type = w("TypeCBox");
    ASSERT_TRUE(user::choose(type, std::string(c.label)));
    ASSERT_EQ(user::chosen(type), c.label);
    ok();
    Vgm_ProcessEvents();
    ASSERT_NE(committed(), nullptr);
    const ProjectData& d = slots[slot].data;
    LoanArray array(d.periodCount());
    compute_loan_schedule(*committed(), d.periods.data(), d.periodCount(), array);
    // Row 1 is 2004, the year of the drawing; rows 2 to 6 the repayments,
    // row 7 the year after the horizon.
    ASSERT_EQ(d.periodCount(), 6);
    for (int r = 2; r <= 7; ++r) {
      const std::size_t k = static_cast<std::size_t>(r - 2);
      const double principal = array.at(r, loanPrincipalRepaid, columnTotal);
      EXPECT_NEAR(principal, c.principal[k], 0.005) << r;
      if (!c.payment.empty() && r <= 6) {
        EXPECT_NEAR(principal + array.at(r, loanInterestCharged, columnTotal), c.payment[k], 0.005) << r;
      }
    }
    build(loan);
    EXPECT_EQ(field("TypeTEd"), c.label);
    if (page.release) page.release();
    if (page.ownWindow) tear_down_window(page.ownWindow);
    page = PrintPage{};
    unload_output_language(1, slot);
    languageLoaded = false;
  }
}

// The loans of the economic analysis (item 17/4).
class LinkedLoans : public LoanWindow {
 protected:
  void SetUp() override {
    LoanWindow::SetUp();
    register_window(WindowKind::linkedLoans, linkedLoansWindow);
    economic = samples::input(kindEconomic, {4}, slot);
    ASSERT_NE(economic, nullptr);
  }
  // A loan with its drawings, marked when linked.
  InputItem* loan(int group, std::initializer_list<int> key, const char* name, std::vector<double> amounts,
                  bool linked, int currency = 0) {
    InputItem* item = key.size() == 0 ? slots[slot].data.itemRoot(group == 2 ? 19 : 20)
                                      : samples::add_user_item(kindFinancing, key, name, slot);
    auto block = std::make_unique<LoanData>();
    init_loan_data(*block, group == 3 ? 1 : 0, slot);
    block->image.header.currency = static_cast<std::uint8_t>(currency);
    for (double a : amounts) block->drawings.push_back({a, date(15, 3, 2004)});
    block->image.drawingCount = static_cast<std::int16_t>(amounts.size());
    samples::give(item, std::move(block));
    item->linkedItemRef = linked ? 1 : 0;
    item->economicLinkable = 1;
    return item;
  }
  std::vector<std::string> names(const LinkedLoanList& list) {
    std::vector<std::string> out;
    for (const auto& e : list.entries) out.push_back(e.name);
    return out;
  }
  // Runs the list with the action, then OK.
  void run(std::function<void(VgmWidget*)> action) {
    modalAction = [action](VgmWidget* dialog) {
      if (action) action(dialog);
      user::ok(dialog);
    };
    open_window(WindowKind::linkedLoans, economic, slot);
  }
  // The row from its heading to its last cell.
  static void select(VgmWidget* dialog, int row) {
    VgmWidget* box = Vgm_ChildByName(dialog, "LoansLBox");
    user::select_cells(box, 0, row, Tkit_ListColumnCount(box), row);
  }
  InputItem* economic = nullptr;
};

TEST_F(LinkedLoans, ARootFollowsItsDescendantsAndTheFirstRootComesFirst) {
  loan(3, {3, 21}, "Second group", {50.0}, true);
  InputItem* parent = loan(2, {2, 21}, "Parent", {10.0}, true);
  loan(2, {2, 21, 21}, "Child", {100.0, -20.0, 0.0}, true);
  loan(2, {2, 22}, "Not linked", {5.0}, false);
  (void)parent;
  const LinkedLoanList list = collect_linked_loans(slot);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Child", "Parent", "Second group"}));
  EXPECT_DOUBLE_EQ(list.entries[0].total, 100.0);
}

TEST_F(LinkedLoans, RemovingTheLastRowMovesTheSelectionUp) {
  InputItem* a = loan(2, {2, 21}, "Loan A", {100.0, -20.0, 0.0}, true, 1);
  InputItem* b = loan(2, {2, 22}, "Loan B", {200.0}, true);
  run([](VgmWidget* dialog) {
    VgmWidget* box = Vgm_ChildByName(dialog, "LoansLBox");
    EXPECT_EQ(Tkit_ListRowCount(box), 2);
    EXPECT_FALSE(Vgm_IsEnabled(Vgm_ChildByName(dialog, "RemoveBut")));
    render_test_picture(dialog, "win_eflo");
    select(dialog, 2);
    EXPECT_TRUE(Vgm_IsEnabled(Vgm_ChildByName(dialog, "RemoveBut")));
    user::click(Vgm_ChildByName(dialog, "RemoveBut"));
    EXPECT_EQ(Tkit_ListRowCount(box), 1);
    EXPECT_TRUE(Tkit_ListIsSelected(box, 1, 1));
  });
  EXPECT_EQ(a->linkedItemRef, 1u);
  EXPECT_EQ(b->linkedItemRef, 0u);
  EXPECT_EQ(b->economicLinkable, 1);
  EXPECT_EQ(economic->dataState, 0);
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

TEST_F(LinkedLoans, TheTotalCountsOnlyPositiveDisbursementsAndCopyUsesTheClipboardsDecimals) {
  loan(2, {2, 21}, "Loan A", {100.0, -20.0, 0.0}, true, 1);
  user::ProgramCommands commands;
  run([](VgmWidget* dialog) {
    select(dialog, 1);
    // The clipboard's keys: Ctrl+C copies; the list is no grid to edit, so
    // Ctrl+X and Ctrl+Shift+C (a share) copy nothing.
    const struct {
      int key, modifiers;
      const char* copied;
    } cases[] = {{keys::C, keys::Control, "\tLoan A\t100.000000\tEUR"},
                 {keys::X, keys::Control, ""},
                 {keys::C, keys::Control | keys::Shift, ""}};
    for (const auto& c : cases) {
      user::put_on_clipboard("");
      user::press(c.key, c.modifiers);
      EXPECT_EQ(user::clipboard(), c.copied) << c.key << " " << c.modifiers;
    }
  });
}

TEST_F(LinkedLoans, RemovingTheOnlyRowLeavesAnEmptyListAndANewItem) {
  InputItem* a = loan(2, {2, 21}, "Loan A", {100.0}, true);
  run([](VgmWidget* dialog) {
    select(dialog, 1);
    user::click(Vgm_ChildByName(dialog, "RemoveBut"));
    EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(dialog, "LoansLBox")), 0);
    EXPECT_FALSE(Vgm_IsEnabled(Vgm_ChildByName(dialog, "RemoveBut")));
  });
  EXPECT_EQ(a->linkedItemRef, 0u);
  EXPECT_EQ(economic->dataState, 1);
}

TEST_F(LinkedLoans, ASelectionOutsideTheRowsRemovesNothing) {
  InputItem* a = loan(2, {2, 21}, "Loan A", {100.0}, true);
  run([](VgmWidget* dialog) {
    // The headings clicked: no loan's row is selected.
    user::click_cell(Vgm_ChildByName(dialog, "LoansLBox"), 1, 0);
    user::click(Vgm_ChildByName(dialog, "RemoveBut"));
  });
  EXPECT_EQ(a->linkedItemRef, 1u);
  LinkedLoanList list = collect_linked_loans(slot);
  EXPECT_FALSE(remove_linked_loan(list, 1));
  EXPECT_FALSE(remove_linked_loan(list, -1));
  EXPECT_EQ(a->linkedItemRef, 1u);
}

TEST_F(LinkedLoans, WithoutLinkedLoansTheItemIsNewAndPrintsNothing) {
  loan(2, {2, 21}, "Loan A", {100.0}, false);
  run(nullptr);
  EXPECT_EQ(economic->dataState, 1);
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = economic;
  request.slot = slot;
  PrintPage page;
  EXPECT_EQ(make_win_eflo_print_page(request, &page), 0);
}

TEST_F(LinkedLoans, AForeignLoanSwitchedToLocalAndBackIsListedAgain) {
  InputItem* a = loan(2, {2, 21}, "Loan A", {100.0}, true, 1);
  static_cast<LoanData*>(a->data.get())->image.header.currencyColumn = 1;
  open(a);
  user::click(in("SourcePanel", "LocalRBut"));
  EXPECT_TRUE(collect_linked_loans(slot).entries.empty());
  closeAnswer = answerDiscard;
  cancel();
  Vgm_ProcessEvents();
  window = nullptr;
  EXPECT_EQ(names(collect_linked_loans(slot)), std::vector<std::string>{"Loan A"});
}

// A new loan starts from the defaults' capitalised share as it was typed
// there: 0.29 shows as 0.29 (not 0.28, which 0.29 x 100 cut to a whole
// number gave), and a Tab through the field leaves the loan untouched, so
// that Cancel asks nothing.
TEST_F(LoanWindow, ANewLoanShowsTheDefaultCapitalisedShareAndATabChangesNothing) {
  settings.defaultCapitalisedShare = 0.29;
  open(new_loan());
  page(2);
  VgmWidget* share = w("CapIntTEd");
  EXPECT_EQ(user::text(share), "0.29");
  render_test_picture(window, "win_loan_default_share");
  user::click(share);
  user::tab();
  EXPECT_NE(user::focused(), share);
  EXPECT_EQ(user::text(share), "0.29");
  user::cancel(window);
  Vgm_ProcessEvents();
  EXPECT_TRUE(messages.empty()) << "nothing was changed";
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(item->data, nullptr);
}


// What a field shows as the keys reach it without Tab (New's proposed
// date, a fee's value after the page switch) is replaced by what is typed,
// not added to: "01/01/200415/03/2004" and "0.0001.25" were refused.
TEST_F(LoanWindow, KeysTypedAfterNewOrAPageSwitchReplaceTheShownValue) {
  open(new_loan());
  page(1);
  user::click(w("FlowNewBut"));
  EXPECT_EQ(user::focused(), w("AmountDate"));
  EXPECT_FALSE(user::text(w("AmountDate")).empty()) << "New proposes a date";
  user::type("15/03/2004");
  user::tab();
  user::type("1000");
  user::tab();
  user::click(w("FlowAcceptBut"));
  EXPECT_TRUE(errorTexts.empty()) << (errorTexts.empty() ? "" : errorTexts[0]);
  ASSERT_EQ(work().loan.drawings.size(), 1u);
  EXPECT_EQ(work().loan.drawings[0].date, date(15, 3, 2004));
  EXPECT_DOUBLE_EQ(work().loan.drawings[0].amount, 1000.0);

  page(2);
  user::click(w("CapIntTEd"));
  page(3);
  ASSERT_EQ(user::focused(), w("Commision")) << "the focus follows to the page shown";
  user::type("1.25");
  user::tab();
  EXPECT_TRUE(errorTexts.empty()) << (errorTexts.empty() ? "" : errorTexts[0]);
  EXPECT_EQ(user::text(w("Commision")), "1.250");
  ok();
  Vgm_ProcessEvents();
  ASSERT_NE(committed(), nullptr);
  EXPECT_DOUBLE_EQ(committed()->image.commissionPercent, 1.25);
  ASSERT_EQ(committed()->drawings.size(), 1u);
  EXPECT_EQ(committed()->drawings[0].date, date(15, 3, 2004));
}

// Tab goes from control to control in reading order: down the left
// column (the name, the source, the notebook's page), then down the right
// column (the periods' list, the cost button), then OK and
// Cancel; Shift+Tab goes back the same way; the fields the window works
// out (the repayment start, the lengths, the last repayment, the total)
// are read-only and Tab passes them. The lists take no entries and
// let Tab pass: the keys stayed in the periods' list, going from cell to
// cell; the cost button came before the total above it, the right column
// before the notebook, and the capitalisation below the share before the
// depreciation button beside it. Each page: how the keys get there, then
// the controls in the order Tab reaches them (the dimmed ones skipped).
TEST_F(LoanWindow, TabGoesFromControlToControlInReadingOrder) {
  slots[slot].data.image.costCentresEnabled = 1;
  settings.defaultCapitalisedShare = 0.5;
  struct PageWalk {
    int page;
    const char* clicked;
    std::vector<std::string> order;
  };
  const std::vector<std::string> rightColumn = {"LoanLBox", "CostBut"};
  const PageWalk walks[] = {
      {0,
       "Description",
       {"Description", "CurrCBox", "LocalRBut", "NBook", "TypeCBox", "RepayCBox", "FirstRepay", "NumbRepay"}},
      // New puts the keys into the entry panel's date.
      {1, "FlowNewBut", {"AmountDate", "Amount", "FlowNewBut", "FlowAcceptBut", "FlowLBox"}},
      {2, "CapIntTEd", {"CapIntTEd", "InterestDeprBut", "CapitalizeCBox"}},
      {3, "Commision", {"Commision", "Agency", "Guarantee", "OtherFee", "LocalRBut", "FeeDeprBut"}},
  };
  open(new_loan());
  for (const PageWalk& walk : walks) {
    SCOPED_TRACE("page " + std::to_string(walk.page));
    page(walk.page);
    user::click(w(walk.clicked));
    std::vector<std::string> order = walk.order;
    order.insert(order.end(), rightColumn.begin(), rightColumn.end());
    order.push_back(walk.page == 1 ? "CancelBut" : "OkBut");  // OK waits for the entry's Accept
    const auto shown = [] { return user::focused() ? std::string(Vgm_WidgetName(user::focused())) : std::string(); };
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      ASSERT_EQ(shown(), order[i]);
      user::tab();
      EXPECT_EQ(shown(), order[i + 1]) << "Tab from " << order[i];
      user::back_tab();
      EXPECT_EQ(shown(), order[i]) << "Shift+Tab from " << order[i + 1];
      user::tab();
    }
    if (walk.page == 1) user::click(w("FlowAcceptBut"));
  }
}

}  // namespace
