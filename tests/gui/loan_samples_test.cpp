// The sample projects' loans entered through the loan window as a user
// would give what the sample generator writes, and the fish cannery's
// export credit in the list of the loans of the economic analysis.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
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
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"

namespace {

// Each test loads the template into slot 2, lets a sample builder fill it and then works the real
// windows through the user driver. Modal dialogs run inside the call that opens them, so control
// comes back through the modal hook to run_dialog, which hands the dialog to dialogAction. The
// action therefore has to be set before the click or open_window that brings the dialog up.
constexpr int slot = 2;
std::function<void(VgmWidget*)> dialogAction;
// With no action set, the dialog is closed at once instead of waiting for input.
void run_dialog(VgmWidget* w) {
  if (dialogAction) dialogAction(w);
  else system_close(w);
}

// Both texts go in as keystrokes, so dates are day/month/year to match the locale fixed in SetUp.
struct DatedText {
  const char* date;
  const char* value;
};

// What the user types for a loan.
struct LoanEntry {
  int currency;
  // Sets two radio pairs in enter(), the loan's source and the currency of its fees, so an entry
  // cannot mix the two.
  bool foreign;
  int type;
  const char* firstRepayment;
  const char* repayments;
  std::vector<DatedText> disbursements;
  std::vector<DatedText> rates;
  const char* capitalised;  // null: none
  const char* commission;
  const char* agency;
  const char* guarantee;
};

class LoanSamples : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    // The boxes are answered without being shown and their texts are dropped; a refused entry
    // shows up only as a window left open or a block that differs.
    boxes.showNoticeBox = [](int, const char*) { return 0; };
    boxes.askOkCancel = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::loan, loanWindow);
    register_window(WindowKind::loanCostDepreciation, loanDepreciationDialog);
    register_window(WindowKind::linkedLoans, linkedLoansWindow);
    Vgm_SetModalHook(run_dialog);
  }
  // An action may hold references to a test's locals and still be set when the body ends, so hook
  // and action go first.
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    dialogAction = nullptr;
    samples::free_slot(slot);
    locale.reset();
    ResultsTest::TearDown();
  }
  void build(void (*sample)(int)) {
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    sample(slot);
  }
  VgmWidget* w(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }
  // A drawing or a rate change: New, its date and value typed, Accept.
  void add(VgmWidget* window, const char* prefix, const DatedText& e) {
    // The prefix names the buttons, and its first letter picks the fields: "Flow" gives
    // FlowNewBut, AmountDate, Amount and FlowAcceptBut. The matching notebook page must already be
    // in front.
    const std::string p = prefix;
    user::click(w(window, (p + "NewBut").c_str()));
    user::enter(w(window, prefix[0] == 'F' ? "AmountDate" : "InterestDate"), e.date);
    user::enter(w(window, prefix[0] == 'F' ? "Amount" : "InterestRate"), e.value);
    user::click(w(window, (p + "AcceptBut").c_str()));
  }
  // Straight line over 5 years in the depreciation dialog.
  void depreciation(VgmWidget* window, const char* button) {
    dialogAction = [this](VgmWidget* dialog) {
      user::choose(w(dialog, "MethodCBox"), 0);
      user::enter(w(dialog, "LifeTEd"), "5");
      user::ok(dialog);
    };
    user::click(w(window, button));
    // Cleared so that a later, unexpected dialog is not filled in as a depreciation.
    dialogAction = nullptr;
  }
  // The loan's block dropped and typed anew through the window.
  void enter(InputItem* item, const LoanEntry& e) {
    // Without its block the item opens as a new loan, so no generated value can slip into the
    // typed one. The caller must have cloned the block before this.
    item->data.reset();
    item->dataState = 1;
    ASSERT_EQ(open_window(WindowKind::loan, item, slot), 1);
    auto* window = static_cast<VgmWidget*>(item->window);
    user::choose(w(window, "CurrCBox"), e.currency);
    // SourcePanel and CurrPanel both hold a ForeignRBut and a LocalRBut, so the button is looked
    // up inside its panel.
    user::click(Vgm_ChildByName(w(window, "SourcePanel"), e.foreign ? "ForeignRBut" : "LocalRBut"));
    user::choose(w(window, "TypeCBox"), e.type);
    user::enter(w(window, "FirstRepay"), e.firstRepayment);
    user::enter(w(window, "NumbRepay"), e.repayments);
    // The conditions come before the drawings because the window refuses a drawing dated after the
    // repayment start, which follows from the first repayment.
    user::click_tab(w(window, "NBook"), 1);
    for (const DatedText& d : e.disbursements) add(window, "Flow", d);
    user::click_tab(w(window, "NBook"), 2);
    for (const DatedText& r : e.rates) add(window, "Interest", r);
    // A null share leaves the field untouched, so the loan keeps the default share the window gave
    // it.
    if (e.capitalised) user::enter(w(window, "CapIntTEd"), e.capitalised);
    depreciation(window, "InterestDeprBut");
    user::click_tab(w(window, "NBook"), 3);
    // Needs the loan's currency chosen earlier: with the local currency the window forces local
    // fees and dims the foreign button.
    user::click(Vgm_ChildByName(w(window, "CurrPanel"), e.foreign ? "ForeignRBut" : "LocalRBut"));
    user::enter(w(window, "Commision"), e.commission);
    user::enter(w(window, "Agency"), e.agency);
    user::enter(w(window, "Guarantee"), e.guarantee);
    depreciation(window, "FeeDeprBut");
    user::ok(window);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
  }
  std::unique_ptr<FixedLocale> locale;
};

// Compares exactly, with no tolerance: the image byte by byte, so a failure names the offset, and
// the dated lists bit for bit. The sizes are asserted first because memcmp reads the typed list's
// length from both.
void expect_same_loan(const LoanData& typed, const LoanData& generated) {
  const auto* a = reinterpret_cast<const unsigned char*>(&typed.image);
  const auto* b = reinterpret_cast<const unsigned char*>(&generated.image);
  for (std::size_t i = 0; i < sizeof(LoanDataImage); ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
  ASSERT_EQ(typed.drawings.size(), generated.drawings.size());
  EXPECT_EQ(std::memcmp(typed.drawings.data(), generated.drawings.data(), typed.drawings.size() * sizeof(DatedAmount)), 0);
  ASSERT_EQ(typed.rateChanges.size(), generated.rateChanges.size());
  EXPECT_EQ(std::memcmp(typed.rateChanges.data(), generated.rateChanges.data(),
                        typed.rateChanges.size() * sizeof(DatedAmount)),
            0);
  EXPECT_EQ(typed.periodDrawings, generated.periodDrawings);
}

TEST_F(LoanSamples, TheBrickPlantsLoansTypedGiveTheGeneratorsBlocks) {
  build(samples::build_single_product_plant);
  // The first loan has two drawings, 600,000 and 500,000, under one rate; the second has one
  // drawing and two rates, 6 and then 6.5 from 2031. Between them both lists are typed with more
  // than one entry.
  struct Case {
    std::initializer_list<int> key;
    LoanEntry entry;
  } cases[] = {
      {{2, 21},
       {0, false, 1, "31/12/2029", "8", {{"01/07/2027", "600000"}, {"01/03/2028", "500000"}}, {{"01/07/2027", "9"}},
        "100", "0.5", "1", "0"}},
      {{2, 22},
       {1, true, 0, "31/12/2029", "5", {{"01/04/2028", "200000"}}, {{"01/04/2028", "6"}, {"01/01/2031", "6.5"}},
        nullptr, "0", "0", "1"}},
  };
  for (const Case& c : cases) {
    InputItem* item = samples::input(kindFinancing, c.key, slot);
    ASSERT_NE(item, nullptr);
    const auto generated = item->data->clone();
    enter(item, c.entry);
    // The cast gives null when OK stored no block, which the assertion catches before the
    // comparison.
    const auto* typed = dynamic_cast<const LoanData*>(item->data.get());
    ASSERT_NE(typed, nullptr);
    SCOPED_TRACE(item->nameNumber);
    expect_same_loan(*typed, static_cast<const LoanData&>(*generated));
  }
}

TEST_F(LoanSamples, TheFishCannerysExportCreditIsInTheEconomicAnalysis) {
  build(samples::build_joint_venture);
  InputItem* economic = samples::input(kindEconomic, {4}, slot);
  ASSERT_NE(economic, nullptr);
  std::string listed;
  user::ProgramCommands commands;
  dialogAction = [&](VgmWidget* dialog) {
    // The row from its heading to its last cell.
    user::select_cells(Vgm_ChildByName(dialog, "LoansLBox"), 0, 1, Tkit_ListColumnCount(Vgm_ChildByName(dialog, "LoansLBox")), 1);
    // Ctrl+C.
    user::put_on_clipboard("");
    // The clipboard was emptied just before, so the text read next comes from this key press.
    user::press(keys::C, keys::Control);
    listed = user::clipboard();
    render_test_picture(dialog, "win_eflo_fish_cannery");
    user::ok(dialog);
  };
  open_window(WindowKind::linkedLoans, economic, slot);
  // The leading tab is the row's empty heading cell; the name, the total with six decimals and the
  // currency follow.
  EXPECT_EQ(listed, "\tExport credit\t2,600,000.000000\tEUR");
  // State 0 goes with a list that holds a loan; an empty list would leave the item at 1.
  EXPECT_EQ(economic->dataState, 0);
}

}  // namespace
