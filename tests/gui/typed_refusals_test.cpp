// An entry a field does not take is refused with a word, as a user meets
// it: typed through the keys and the field left by Tab, a message names the
// field and what it takes, the typed text stays in the field with the
// focus, OK stores nothing and says so again; the corrected text, typed
// over it, is taken, and after OK the project holds it. A panel's button
// that takes its entry into the window's list holds it likewise. Each field
// of the cost line, the sales' escalation, the economic settings and
// valuations, the economic rates, the products' capacity and factor, the
// currencies' rates, the planning horizon's counts and division, the
// loan's capitalised interest and fees and its depreciation dialog's rate
// and life went back to the old value without a word (a division field
// kept its text, unread), and so did a drawing date the loan does not take,
// and the structure editor's share typed into its grid; the loan's drawing
// and rate counted a text that is no number as 0, and a tax bracket's lower
// limit kept the one proposed; a tax rate above 100 % was taken; the
// loan's first repayment and number of repayments went back without a
// word; a negative return rate of the discounting window was taken. The corrected entry and what the project then holds
// are the typed-field table's row of the field; a dialog's is stored by its
// window's OK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/text/messages.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"

namespace {

using typed::Program;
using typed::Row;
using typed::Table;
using typed::Way;

constexpr const char* fishCannery = "examples/fish_cannery.Q30";

constexpr const char* fullExample = "tests/data/example_full_project.Q30";

struct Refusal {
  const Table& (*table)();
  const char* way;
  const char* field;
  const char* corrected;  // the typed-field row's entry, after the refusal
  const char* wrong;
  const char* says;  // the message's first line
  // The button that takes a panel's entry into the window's list (none: the
  // field's value goes straight into the window's working copy).
  const char* takes = nullptr;
  const char* file = fishCannery;
  // What the project holds after the corrected entry, where the rows
  // before it here leave another horizon than the typed-field table's
  // (none: the row's).
  const char* holds = nullptr;
  // A grid's input line, where the text typed into the row's cell stays
  // (none: the field is a text field).
  const char* line = nullptr;
  // The field's window is a modal dialog of its own: its OK stores.
  bool modal = false;
};

// The texts the program has for these fields (their labels, without the
// colon) and the bounds each field keeps.
const Refusal refusals[] = {
    // The depreciation's fields show again together whenever one is taken:
    // a refused life was overwritten by the old one as the focus came back.
    {typed::invest_table, "investment", "DepreciationPanel/LifeTEd", "8", "-10",
     "Length takes a number of years of 0 or more."},
    {typed::invest_table, "investment", "DepreciationPanel/LifeTEd", "8", "ten",
     "Length takes a number of years of 0 or more."},
    // The proceeds of a disposal showed 0 for a text that is no number
    // or a negative one, without a word.
    {typed::invest_table, "disposal", "ValueTEd", "750", "-750", "Proceeds given takes a number of 0 or more."},
    {typed::invest_table, "disposal", "ValueTEd", "750", "7S0", "Proceeds given takes a number of 0 or more."},
    {typed::invest_table, "production cost", "CurrencyPanel/EscalationTEd", "3", "3%", "Escalation takes a number."},
    {typed::invest_table, "production cost", "FormPanel/QuantityTEd", "1", "one", "Quantity takes a number."},
    {typed::invest_table, "production cost", "FormPanel/PriceTEd", "30", "30 EUR", "Unit price takes a number."},
    {typed::invest_table, "production cost", "FormPanel/AmountTEd", "65000", "6S000", "Amount takes a number."},
    {typed::invest_table, "production cost", "FormPanel/VariableTEd", "70", "170",
     "Variable (%) takes a percentage from 0 to 100."},
    {typed::invest_table, "production cost", "FormPanel/FixedTEd", "40", "x", "Fixed (%) takes a percentage from 0 to 100."},
    {typed::invest_table, "production cost", "FormPanel/FixedAmountTEd", "12000", "12k", "Fixed per year takes a number."},
    {typed::invest_table, "sales", "CurrencyPanel/EscalationTEd", "1.5", "1,5 %", "Escalation takes a number."},
    {typed::economic_table, "economic settings", "FactorPanel/FactorTEd", "0.8", "0", "Standard conversion factor takes a number above 0."},
    {typed::economic_table, "economic settings", "FactorPanel/ReciprocalTEd", "2", "-2",
     "Shadow exchange rate factor takes a number above 0."},
    {typed::economic_table, "economic settings", "RatePanel/RateTEd", "11", "8x", "Economic discount rate (%) takes a percentage."},
    {typed::economic_table, "economic user item", "CurrencyPanel/RateTEd", "2.5", "two", "Escalation takes a number."},
    {typed::economic_table, "output", "Mode2Panel/PriceTEd", "3.5", "3,5,", "Unit price takes a number."},
    {typed::economic_table, "output", "ValuesPanel/FactorTEd", "0.9", "O.9", "Conversion factor takes a number."},
    {typed::economic_table, "output", "ValuesPanel/EconomicTEd", "2.75", "2.75.", "Economic unit value takes a number."},
    // The traded share takes any number, as the calculator gives it: only
    // what is no number is refused.
    {typed::economic_table, "output", "ValuesPanel/TradedTEd", "60", "sixty", "Traded share (%) takes a percentage."},
    {typed::economic_table, "value calculator", "ValueLBox", "40", "140",
     "Traded share (%) takes a percentage from 0 to 100.", nullptr, fishCannery, nullptr, "InputTEd"},
    {typed::economic_table, "input", "Mode1Panel/PriceTEd", "30", "3O", "Unit price takes a number."},
    {typed::economic_table, "input", "Mode1Panel/PercentTEd", "8", "8 %", "Plus (%) takes a percentage."},
    {typed::economic_table, "input", "PercentPanel/ItemPercentTEd", "20", "120",
     "Share of the price (%) takes a percentage from -100 to 100."},
    {typed::economic_table, "input", "PercentPanel/Reduction1TEd", "10", "-10",
     "Reductions (%) takes a percentage from 0 to 100."},
    {typed::set_up_table, "products", "ProductPanel/CapacityTEd", "125000", "8x", "Capacity takes a number of 0 or more.",
     "ApplyBut"},
    {typed::set_up_table, "products", "ProductPanel/FactorTEd", "0.75", "-0.75", "Factor takes a number of 0 or more.",
     "ApplyBut", fullExample},
    {typed::set_up_table, "currencies", "InputPanel/RateATEd", "10", "ten", "Exchange rate (EUR) takes a number above 0.",
     "AcceptBut"},
    {typed::set_up_table, "currencies", "InputPanel/RateBTEd", "1.25", "0", "Exchange rate (LC) takes a number above 0.",
     "AcceptBut"},
    // A share over 100 was dropped without a word (the item is split by the
    // corrected entry: one row of it here).
    {typed::set_up_table, "structure of an investment", "SubLBox", "60", "150",
     "Share (%) takes a percentage from 0 to 100.", nullptr, fullExample, nullptr, "InputTEd", true},
    // The escalation's lead years gave way to the years before without a
    // word.
    {typed::set_up_table, "further options", "LeadYearsTEd", "3", "120", "Escalation before the start takes a whole number from 0 to 99."},
    // A negative discount rate and years beyond the project's were left
    // out without a word.
    {typed::set_up_table, "discounting", "DiscLBox", "9.5", "-9.5", "Discount rate (%) takes a percentage of 0 or more.",
     nullptr, fishCannery, nullptr, "InputTEd"},
    {typed::set_up_table, "discounting", "DiscLBox", "7", "99", "Years takes a whole number from 1 to 11.", nullptr,
     fishCannery, nullptr, "InputTEd"},
    // A negative return rate was taken without a word; the word "not set"
    // stands for one and is still taken.
    {typed::set_up_table, "discounting", "DiscLBox", "6.5", "-6.5",
     "Reinvestment rate (%) takes a percentage of 0 or more.", nullptr, fishCannery, nullptr, "InputTEd"},
    {typed::set_up_table, "discounting", "DiscLBox", "5.25", "-1", "Finance rate (%) takes a percentage of 0 or more.",
     nullptr, fishCannery, nullptr, "InputTEd"},
    {typed::set_up_table, "planning horizon", "ProductionPanel/DetailTEd", "6", "six",
     "Months in detail takes a whole number from 0 to 24."},
    {typed::set_up_table, "planning horizon", "ProductionPanel/YearsTEd", "12", "1,5",
     "Production phase length (years) takes a whole number from 1 to 50."},
    {typed::set_up_table, "planning horizon", "ConstructionPanel/YearsTEd", "2", "two",
     "Construction phase length (years) takes a whole number of 0 or more."},
    {typed::set_up_table, "planning horizon", "ConstructionPanel/MonthsTEd", "6", "6m",
     "Construction phase length (months) takes a whole number from 0 to 11."},
    {typed::set_up_table, "planning horizon", "DivisionPanel/CountTEd", "2", "q", "Number of periods takes a whole number.",
     "ApplyBut"},
    {typed::set_up_table, "planning horizon", "DivisionPanel/OtherTEd", "5", "q", "Other length takes a whole number.",
     "ApplyBut", fishCannery, "17"},
    {typed::finance_table, "loan", "CapIntTEd", "50", "8x", "Capitalised interest (%) takes a percentage from 0 to 100."},
    {typed::finance_table, "loan", "Commision", "1.5", "1.5%", "Commission (%) takes a number."},
    {typed::finance_table, "loan", "FlowEditPanel/Amount", "7000", "7,000 EUR", "Amount takes a number.",
     "FlowAcceptBut"},
    {typed::finance_table, "loan", "InterestEditPanel/InterestRate", "7.5", "7.5%", "Rate takes a number.",
     "InterestAcceptBut"},
    {typed::finance_table, "loan", "FlowEditPanel/AmountDate", "06/30/2027", "13/45/2027",
     "Date takes a date from 01/01/2027 to 12/31/2031, written as MM/DD/YYYY.", "FlowAcceptBut"},
    // A real day the loan's drawings do not take: after the horizon.
    {typed::finance_table, "loan", "FlowEditPanel/AmountDate", "06/30/2027", "06/30/2035",
     "Date takes a date from 01/01/2027 to 12/31/2031, written as MM/DD/YYYY.", "FlowAcceptBut"},
    {typed::finance_table, "tax brackets", "EditPanel/LimitTEd", "250000", "25x000", "Lower limit takes a number above 0.",
     "AcceptBut"},
    // A tax rate above the whole profit was taken, and the counts of the
    // tax years went back to the old ones without a word.
    {typed::finance_table, "taxes", "TaxLBox", "35", "150", "Rate (%) takes a percentage from 0 to 100.", nullptr,
     fishCannery, nullptr, "InputTEd"},
    // The planning horizon's row above left twelve production years.
    {typed::finance_table, "tax years", "HolidayTEd", "2", "2.5", "Tax-holiday years takes a whole number from 0 to 12."},
    {typed::finance_table, "tax years", "LossTEd", "5", "99", "Loss carried forward takes a whole number from 0 to 12."},
    {typed::finance_table, "interest depreciation", "DeprPanel/RateTEd", "20", "-20",
     "Rate takes a percentage of 0 or more."},
    {typed::finance_table, "fee depreciation", "DeprPanel/LifeTEd", "4", "four",
     "Length takes a number of years of 0 or more."},
    // The first repayment and the number of repayments went back to the
    // old ones without a word. Last of the loan's rows: the corrected date
    // moves the repayment start, which bounds the drawings' dates above.
    // The planning horizon's rows above left construction to 06/2029 and
    // the period after the horizon to 12/2041; the corrected first
    // repayment, 12/31/2030, leaves yearly repayments room to 2200.
    {typed::finance_table, "loan", "FirstRepay", "12/31/2030", "31/12/2030",
     "First repayment takes the last day of a month from 07/31/2029 to 12/31/2041, written as MM/DD/YYYY."},
    {typed::finance_table, "loan", "NumbRepay", "12", "five", "Number of repayments takes a whole number from 1 to 171."},
};

const Row* row_of(const Table& table, const Refusal& r) {
  for (const typed::Group& g : table.groups)
    for (const Row& row : g.rows)
      if (std::string(row.way) == r.way && std::string(row.field) == r.field && std::string(row.typed) == r.corrected)
        return &row;
  return nullptr;
}

const Way* way_of(const Table& table, const char* name) {
  for (const Way& w : table.ways)
    if (std::string(w.name) == name) return &w;
  return nullptr;
}

// The message's first line: the field and what it takes.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The list of what a new horizon refitted, which its store brings, is read
// and closed by its OK; a window without one by its close box.
void close_modal(VgmWidget* w) {
  if (VgmWidget* ok = Vgm_ChildByName(w, "OkBut"))
    user::click(ok);
  else
    system_close(w);
  user::end_left_open(w, "OK or its close box");
}

// A window is left when it is gone or, a dialog, its run has ended.
bool left(VgmWidget* window) { return !Vgm_WindowExists(window) || modal_run_ended(window); }

// The refusal and its correction in the window or dialog of the field:
// refused, kept, held at OK (and at the button that takes a panel's entry),
// then corrected and taken by OK.
void refuse_in(VgmWidget* window, const Refusal& r, const Row* row, user::Messages& messages) {
  if (row->before) row->before(window);
  VgmWidget* grid = r.line ? typed::child(window, r.field) : nullptr;
  VgmWidget* field = typed::child(window, r.line ? r.line : r.field);
  ASSERT_NE(field, nullptr);

  if (grid)
    user::type_into_cell(grid, row->column, row->row, r.wrong);
  else
    user::enter(field, r.wrong);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].number, messageGivenText);
  EXPECT_EQ(first_line(messages.shown[0].argument), r.says);
  EXPECT_EQ(user::text(field), r.wrong) << "the typed text stays for correction";
  EXPECT_EQ(user::focused(), field);
  if (std::getenv("VARNOK_TEST_PICTURES")) {
    std::string name = std::string("typed_refusal_") + r.way + "_" + r.field;
    for (char& c : name) c = (c == ' ' || c == '/') ? '_' : c;
    render_test_picture(window, name);
  }
  // Neither the panel's button nor OK takes the entry while it stands:
  // each says why again.
  std::size_t said = 1;
  if (r.takes) {
    user::click(typed::child(window, r.takes));
    EXPECT_EQ(messages.shown.size(), ++said) << r.takes << " took a refused entry";
    EXPECT_EQ(user::text(field), r.wrong);
    EXPECT_EQ(user::focused(), field);
  }
  // A window whose OK waits for the panel's button shows it dimmed.
  VgmWidget* ok = typed::child(window, "OkBut");
  if (!r.takes || (ok && user::enabled(ok))) {
    user::ok(window);
    EXPECT_FALSE(left(window)) << "OK took a refused entry";
    EXPECT_EQ(messages.shown.size(), ++said);
    EXPECT_EQ(user::text(field), r.wrong);
  }

  // Corrected, the entry is taken and stored.
  if (grid) {
    // Typed over the line's text, which the refusal left selected (Home
    // and End move to another cell there); Return takes it into the cell.
    user::type(row->typed);
    user::press(keys::Return);
    EXPECT_EQ(user::cell(grid, row->column, row->row), row->shown);
  } else {
    user::enter(field, row->typed);
    EXPECT_EQ(user::text(field), row->shown);
  }
  EXPECT_EQ(messages.shown.size(), said) << "the corrected entry was refused";
  if (row->after) row->after(window);
  for (int answer : row->answers) messages.answer(answer);
  user::ok(window);
  EXPECT_TRUE(left(window)) << "OK did not take the corrected entry";
}

// The dialog's refusal, where its modal run begins; any other modal
// window on the way is closed.
const Refusal* dialogRefusal = nullptr;
const Row* dialogRow = nullptr;
WindowKind dialogKind{};
user::Messages* dialogMessages = nullptr;

void refuse_in_dialog(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (dialogRefusal && ctx && ctx->kind == dialogKind) {
    const Refusal* r = dialogRefusal;
    dialogRefusal = nullptr;
    refuse_in(w, *r, dialogRow, *dialogMessages);
    user::end_left_open(w, "the corrected entry's OK");
    return;
  }
  close_modal(w);
}

// Each refusal of the project file's rows; a dialog's corrected entry is
// stored by its window's OK.
void refuse_then_correct(const char* file) {
  const Program p = typed::open_program(file);
  ASSERT_GE(p.slot, 0);
  for (const Refusal& r : refusals) {
    if (std::string(r.file) != file) continue;
    SCOPED_TRACE(std::string(r.way) + " " + r.field + " typed \"" + r.wrong + "\"");
    const Row* row = row_of(r.table(), r);
    const Way* way = way_of(r.table(), r.way);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(way, nullptr);
    user::Messages messages;
    if (way->dialogOfWindow || r.modal) {
      dialogRefusal = &r;
      dialogRow = row;
      dialogKind = way->kind;
      dialogMessages = &messages;
      Vgm_SetModalHook(refuse_in_dialog);
      way->open(p);
      Vgm_SetModalHook(nullptr);
      EXPECT_EQ(dialogRefusal, nullptr) << "the dialog did not open";
      dialogRefusal = nullptr;
      if (r.modal) {
        EXPECT_EQ(row->stored(p), r.holds ? r.holds : row->holds);
        continue;
      }
      VgmWidget* window = Tkit_MdiActiveWindow();
      ASSERT_NE(window, nullptr);
      user::ok(window);
      ASSERT_FALSE(Vgm_WindowExists(window)) << "OK did not store the dialog's entry";
    } else {
      Vgm_SetModalHook(close_modal);
      way->open(p);
      VgmWidget* window = Tkit_MdiActiveWindow();
      ASSERT_NE(window, nullptr);
      refuse_in(window, r, row, messages);
      Vgm_SetModalHook(nullptr);
      ASSERT_FALSE(Vgm_WindowExists(window)) << "OK did not store the corrected entry";
    }
    EXPECT_EQ(row->stored(p), r.holds ? r.holds : row->holds);
  }
}

TEST_F(TypedFieldsTest, AnEntryTheFieldDoesNotTakeIsRefusedKeptAndThenCorrected) {
  runWithSteps([&] { refuse_then_correct(fishCannery); });
}

// A click on another page's tab does not hide a refused entry: the message
// comes, and the page of the field stays in front with the entry and the
// focus in it, where the field went out of sight and OK said why again
// with nothing to correct in view. Corrected, the other page opens.
TEST_F(TypedFieldsTest, ARefusedEntryKeepsItsPageInFront) {
  runWithSteps([&] {
    const Program p = typed::open_program(fishCannery);
    ASSERT_GE(p.slot, 0);
    const Way* way = way_of(typed::finance_table(), "loan");
    ASSERT_NE(way, nullptr);
    user::Messages messages;
    way->open(p);
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_NE(window, nullptr);
    VgmWidget* pages = typed::child(window, "NBook");
    VgmWidget* interest = typed::child(window, "CapIntTEd");
    constexpr int interestPage = 2, feePage = 3;
    user::click_tab(pages, interestPage);
    user::enter(interest, "8x");
    ASSERT_EQ(messages.shown.size(), 1u);
    user::click_tab(pages, feePage);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(user::shown(interest)) << "the refused entry went out of sight";
    EXPECT_EQ(user::focused(), interest);
    EXPECT_EQ(user::text(interest), "8x");
    user::enter(interest, "50");
    user::click_tab(pages, feePage);
    EXPECT_FALSE(user::shown(interest));
    EXPECT_EQ(messages.shown.size(), 2u);
    messages.answer(answerNo);
    user::cancel(window);
    EXPECT_FALSE(Vgm_WindowExists(window));
  });
}

TEST_F(TypedFieldsTest, TheFullExamplesFieldsRefuseAnEntryTheyDoNotTake) {
  runWithSteps([&] { refuse_then_correct(fullExample); });
}

}  // namespace
