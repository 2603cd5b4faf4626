// Every editable field of the financing and tax windows takes what is
// typed: the equity, the subsidies, a loan with its dialogs of the
// depreciation of interest and fees, the joint-venture partners and the
// distribution, the income tax with its brackets and tax years, the tax
// allowances and the depreciation of other assets. A row per field: the
// value typed (or chosen, or clicked), what the field shows when left, and
// what the project holds after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"
#include "windows/finance/tax_work_copy.h"

namespace {

using namespace typed;
using enum WindowKind;

// The paths are relative to the source directory, which open_program puts in front of them. The
// rows count on fixed item keys, grid rows and list entries of these projects, so a change to an
// example can change the expected texts below.
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* brickPlant = "examples/brick_plant.Q30";

// The reference leads into the global slots, so a reader called after OK sees what the project
// holds at that moment, not a copy taken before the entry.
const ProjectData& data(const Program& p) { return slots[p.slot].data; }
// The value at the index, or zeros past the end.
template <class T>
T at(const std::vector<T>& values, std::size_t index) {
  // An index equal to the size is already past the end. With three entries, index 2 gives the last
  // one and index 5 gives T{}, so a row expecting 1000.00 fails with 0.00 instead of reading
  // beyond the vector.
  return index < values.size() ? values[index] : T{};
}

template <class T>
T last(const std::vector<T>& values) {
  return values.empty() ? T{} : values.back();
}

// The item's block; an item without one reads as a block of zeros.
template <class Block>
const Block& block(const Program& p, int kind, std::initializer_list<int> key) {
  // There is one empty block per Block type. It is static because the function returns a
  // reference, which must stay valid after the call.
  static const Block none{};
  const InputItem* i = p.item(kind, key);
  // The cast to a pointer gives null when the item holds a block of another type, so a wrong type
  // also ends in the empty block and not in an exception.
  const Block* b = i && i->data ? dynamic_cast<const Block*>(i->data.get()) : nullptr;
  return b ? *b : none;
}
// The name is not stored in the item itself: it is looked up by name number and list kind in the
// project's slot. A missing item gives "no item", a text that then stands in the row's failure
// message.
std::string name_of(const Program& p, int kind, std::initializer_list<int> key) {
  const InputItem* i = p.item(kind, key);
  return i ? item_name(i->nameNumber, i->listKind, 0, p.slot) : "no item";
}
// The day comes first and nothing is padded with zeros. The date typed as 12/31/2030 is therefore
// expected as 31.12.2030, and the start chosen as 01/2029 as 1.1.2029.
std::string date_of(const PackedDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// ---- equity and subsidies ----------------------------------------------------------------------

const FinancingData& equity_of(const Program& p) { return block<FinancingData>(p, kindFinancing, {1, 1}); }
// The key must stay the one that the way "subsidies" opens in finance_table, or the rows would
// fill in one item and read another.
const FinancingData& subsidy(const Program& p) { return block<FinancingData>(p, kindFinancing, {1, 22, 1}); }

// The grids' row n is the planning period n.
std::vector<Row> equity_rows() {
  // A row gives the way, the field, the entry, the text shown, the reader and the text it must
  // return; for a grid, the column and the row follow. So 250000 typed into column 1, row 2 is
  // read back as entries[2].paidIn. The rows of a group work on one open project, each after the
  // OK of the row before, so their order counts: the 0 expected after LocalRBut shows a change
  // because ForeignRBut has just set 1.
  return {
      {"equity", "CurrencyPanel/RateTEd", "8", "8.00",
       [](const Program& p) { return fixed(equity_of(p).image.returnRate, 2); }, "8.00"},
      {"equity", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(equity_of(p).image.header.currency); }, "1"},
      {"equity", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(equity_of(p).image.header.currencyColumn); }, "1"},
      {"equity", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(equity_of(p).image.header.currencyColumn); }, "0"},
      {"equity", "EquLBox", "250000", "250000.00",
       [](const Program& p) { return fixed(at(equity_of(p).entries, 2).paidIn, 2); }, "250000.00", 1, 2},
      {"equity", "EquLBox", "1000", "1000.00",
       [](const Program& p) { return fixed(at(equity_of(p).entries, 5).paidBack, 2); }, "1000.00", 2, 5},
      {"equity", "EquLBox", "500", "500.00",
       [](const Program& p) { return fixed(at(equity_of(p).entries, 5).fixedReturn, 2); }, "500.00", 3, 5},
      {"equity", "EquLBox", "6", "6.00",
       [](const Program& p) { return fixed(at(equity_of(p).entries, 5).returnRate, 2); }, "6.00", 4, 5},
      {"subsidy of the user's", "NameTEd", "Regional grant", "Regional grant", user_item_name(kindFinancing, {1, 22}),
       "Regional grant"},
      // A subsidy without amounts is no block: the amount first.
      {"subsidies", "SubsLBox", "-2000", "-2000.00",
       [](const Program& p) { return fixed(at(subsidy(p).entries, 3).paidIn, 2); }, "-2000.00", 1, 3},
      {"subsidies", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(subsidy(p).image.header.currency); }, "1"},
      {"subsidies", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(subsidy(p).image.header.currencyColumn); }, "1"},
      {"subsidies", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(subsidy(p).image.header.currencyColumn); }, "0"},
  };
}

// ---- a loan and its depreciation dialogs --------------------------------------------------------

const LoanData& loan_of(const Program& p) { return block<LoanData>(p, kindFinancing, {2, 21}); }

// The amount of the drawing or the rate of the change dated d.m.y; "none"
// when the list has no entry of that date.
std::string amount_at(const std::vector<DatedAmount>& list, int d, int m, int y) {
  // All three parts of the date must match, and the first such entry decides. The drawing rows use
  // 30 June and 30 September 2027, so neither can find the amount that the other one entered.
  for (const DatedAmount& a : list) {
    if (a.date.day == d && a.date.month == m && a.date.year == y) return fixed(a.amount, 2);
  }
  // A word instead of 0.00 tells a missing entry from an entry whose amount is zero.
  return "none";
}

// The loan window is opened anew for each row, so a row whose field lies on a later page turns to
// that page first. What is held can differ in form from what is typed: a capitalised share of 50
// is held as the integer 5000, and the choice 12/2027 as the last day of that month, 31.12.2027,
// while the depreciation start 01/2029 is held as the first day.
std::vector<Row> loan_rows() {
  // A drawing needs both a date and an amount before it is accepted, so two rows share the work.
  // One tests the date and fills in the amount afterwards; the other fills in the date beforehand
  // and tests the amount. Both press FlowNewBut first and FlowAcceptBut last.
  const Inside drawings = click_tab("NBook", 1);
  // The rate changes follow the same pattern as the drawings, with their own New and Accept
  // buttons. The rows on the capitalised interest need only the page itself.
  const Inside interest = click_tab("NBook", 2);
  // The fee page has column buttons of its own under CurrPanel, and they are read from feeColumn.
  // Those under SourcePanel set currencyColumn in the loan's header, so the two pairs must not be
  // mixed up.
  const Inside fees = click_tab("NBook", 3);
  // This makes a step that fills in a companion field, without the check of the shown text that
  // the tested field gets. The lambda keeps the bare pointers, so the arguments must outlive the
  // table, as string literals do.
  const auto typed_in = [](const char* field, const char* text) {
    return [field, text](VgmWidget* w) { user::enter(child(w, field), text); };
  };
  // An earlier row has left repayment type 1 in the project, so this step chooses entry 2 before
  // StartCBox is used. Entry 5 there shows 06/30 and is held as month 6: the number held is one
  // above the entry's index.
  const Inside noSchedule = [](VgmWidget* w) { user::choose(child(w, "TypeCBox"), 2); };
  return {
      {"loan", "Description", "Export credit line", "Export credit line",
       [](const Program& p) {
         // The description is the name of the loan's item in the tree, so it is read through the
         // item and not from the LoanData block.
         return name_of(p, kindFinancing, {2, 21});
       },
       "Export credit line"},
      {"loan", "SourcePanel/CurrCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(loan_of(p).image.header.currency); }, "1"},
      {"loan", "SourcePanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(loan_of(p).image.header.currencyColumn); }, "1"},
      {"loan", "SourcePanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(loan_of(p).image.header.currencyColumn); }, "0"},
      {"loan", "RepayCBox", "#1", "6 months",
       [](const Program& p) { return std::to_string(loan_of(p).image.repaymentFrequency); }, "1"},
      {"loan", "NumbRepay", "12", "12",
       [](const Program& p) { return std::to_string(loan_of(p).image.repaymentCount); }, "12"},
      {"loan", "FirstRepay", "12/31/2030", "12/31/2030",
       [](const Program& p) { return date_of(loan_of(p).image.firstRepayDate); }, "31.12.2030"},
      {"loan", "TypeCBox", "#1", "Annuity (equal payments)",
       [](const Program& p) { return std::to_string(loan_of(p).image.repaymentType); }, "1"},
      // The month of the payments is chosen only for a loan without a schedule.
      {"loan", "StartCBox", "#5", "06/30", [](const Program& p) { return std::to_string(loan_of(p).image.startMonth); },
       "6", 0, 0, noSchedule},
      {"loan", "FlowEditPanel/AmountDate", "06/30/2027", "06/30/2027",
       [](const Program& p) { return amount_at(loan_of(p).drawings, 30, 6, 2027); }, "5000.00", 0, 0,
       both(drawings, click_button("FlowNewBut")),
       both(typed_in("FlowEditPanel/Amount", "5000"), click_button("FlowAcceptBut"))},
      {"loan", "FlowEditPanel/Amount", "7000", "7000.00",
       [](const Program& p) { return amount_at(loan_of(p).drawings, 30, 9, 2027); }, "7000.00", 0, 0,
       both(both(drawings, click_button("FlowNewBut")), typed_in("FlowEditPanel/AmountDate", "09/30/2027")),
       click_button("FlowAcceptBut")},
      {"loan", "InterestEditPanel/InterestDate", "07/01/2028", "07/01/2028",
       [](const Program& p) { return amount_at(loan_of(p).rateChanges, 1, 7, 2028); }, "6.25", 0, 0,
       both(interest, click_button("InterestNewBut")),
       both(typed_in("InterestEditPanel/InterestRate", "6.25"), click_button("InterestAcceptBut"))},
      {"loan", "InterestEditPanel/InterestRate", "7.5", "7.50",
       [](const Program& p) { return amount_at(loan_of(p).rateChanges, 1, 1, 2029); }, "7.50", 0, 0,
       both(both(interest, click_button("InterestNewBut")), typed_in("InterestEditPanel/InterestDate", "01/01/2029")),
       click_button("InterestAcceptBut")},
      {"loan", "CapIntTEd", "50", "50.00",
       [](const Program& p) { return std::to_string(loan_of(p).image.capitalisedShare); }, "5000", 0, 0, interest},
      {"loan", "CapitalizeCBox", "#1", "12/2027",
       [](const Program& p) { return date_of(loan_of(p).image.capitaliseUntil); }, "31.12.2027", 0, 0, interest},
      {"loan", "Commision", "1.5", "1.500",
       [](const Program& p) { return fixed(loan_of(p).image.commissionPercent, 2); }, "1.50", 0, 0, fees},
      {"loan", "Agency", "0.5", "0.500", [](const Program& p) { return fixed(loan_of(p).image.agencyPercent, 2); },
       "0.50", 0, 0, fees},
      {"loan", "Guarantee", "2", "2.000", [](const Program& p) { return fixed(loan_of(p).image.guaranteePercent, 2); },
       "2.00", 0, 0, fees},
      {"loan", "OtherFee", "0.25", "0.250", [](const Program& p) { return fixed(loan_of(p).image.otherFeePercent, 2); },
       "0.25", 0, 0, fees},
      {"loan", "CurrPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(loan_of(p).image.feeColumn); }, "1", 0, 0, fees},
      {"loan", "CurrPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(loan_of(p).image.feeColumn); }, "0", 0, 0, fees},
      {"interest depreciation", "DeprPanel/MethodCBox", "#3", "Sum of the years' digits",
       [](const Program& p) { return std::to_string(loan_of(p).image.interestDepreciation.method); }, "3"},
      {"interest depreciation", "DeprPanel/DeprStartCBox", "#1", "01/2029",
       [](const Program& p) { return date_of(loan_of(p).image.interestDepreciation.start); }, "1.1.2029"},
      {"interest depreciation", "DeprPanel/RateTEd", "20", "20.00",
       [](const Program& p) { return fixed(loan_of(p).image.interestDepreciation.rate, 2); }, "20.00"},
      {"fee depreciation", "DeprPanel/LifeTEd", "4", "4.00",
       [](const Program& p) { return fixed(loan_of(p).image.feeDepreciation.life, 2); }, "4.00"},
  };
}

// ---- partners and distribution -------------------------------------------------------------------

std::vector<Row> partner_rows() {
  // The partner's fields sit in an edit panel beside the list. The step selects the cell in column
  // 1, row 1 and presses EditBut, so that the panel works on the first partner, the one the
  // readers look up as partners[0].
  const Inside firstPartner = click_cell("PartnerLBox", 1, 1, "EditBut");
  // This runs as the row's last step, after the shown text has been checked and before the
  // window's OK.
  const Inside accept = click_button("AcceptBut");
  // The return type is written out because a lambda would otherwise deduce a value and copy the
  // whole record image at each call.
  const auto partner = [](const Program& p) -> const PartnerRecordImage& { return data(p).partners[0].image; };
  return {
      {"partners", "EditPanel/NameTEd", "Harbour board", "Harbour board",
       [=](const Program& p) { return std::string(item_name(partner(p).nameNumber, 1, 0, p.slot)); }, "Harbour board",
       0, 0, firstPartner, accept},
      {"partners", "EditPanel/ForeignRBut", "on", "on",
       [=](const Program& p) { return std::to_string(partner(p).defaultColumn); }, "1", 0, 0, firstPartner, accept},
      {"partners", "EditPanel/LocalRBut", "on", "on",
       [=](const Program& p) { return std::to_string(partner(p).defaultColumn); }, "0", 0, 0, firstPartner, accept},
      {"distribution", "DistributionLBox", "30", "30.00",
       [](const Program& p) { return data(p).distShareA.empty() ? "none" : fixed(data(p).distShareA[0], 2); }, "30.00",
       2, 1},
      {"distribution", "DistributionLBox", "40", "40.00",
       [=](const Program& p) {
         // Grid row 1 is read from the project's distShareA, and grid row 5 from the first
         // partner. Column 1 is the partner's columnOnePercent and the shares start in column 2,
         // so column 2 is index 0 of distShares. The vector can be empty, and then "none" is
         // returned instead of reading its first element.
         return data(p).partners[0].distShares.empty() ? "none" : fixed(data(p).partners[0].distShares[0], 2);
       },
       "40.00", 2, 5},
      {"distribution", "DistributionLBox", "25", "25.00",
       [=](const Program& p) { return fixed(partner(p).columnOnePercent, 2); }, "25.00", 1, 5},
  };
}

// ---- taxes ------------------------------------------------------------------------------------------

const TaxData& tax(const Program& p) { return block<TaxData>(p, kindTaxes, {1}); }
// The allowances (key 2) and the depreciation of other assets (key 3) use the same type of block,
// so the key alone tells them apart. In their grids the row picks the vector and the column the
// year: column 2, row 2 is secondRow[1].
const YearPairData& pair(const Program& p, int key) { return block<YearPairData>(p, kindTaxes, {key}); }

// All the limits are joined into one text, so the row checks the number and order of the brackets
// as well as the new limit. The expected "0.00 250000.00" means two brackets: the first one
// starting at zero and the one added by the row.
std::string bracket_limits(const Program& p) {
  std::string text;
  // The separator goes in front of each limit but the first, so there is no blank at either end.
  // With a line count of zero the text stays empty.
  for (int b = 0; b < tax(p).image.lineCount; ++b) text += (b ? " " : "") + fixed(tax_bracket_limit(tax(p), b), 2);
  return text;
}

// The taxes are booked in the local column: the column buttons are dimmed.
std::vector<Row> tax_rows() {
  // Unlike the equity grids, these have the periods in the columns, so column 1 is index 0 and
  // column 2 is index 1. The two holiday fields are two ways to set one number: typing 2 into
  // HolidayTEd and choosing entry 3 of HolidayCBox are both read from flagA. The rate of 35 is
  // typed before the bracket row adds a line.
  return {
      {"taxes", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(tax(p).image.header.currency); }, "1"},
      {"taxes", "TaxLBox", "1500", "1500.00", [](const Program& p) { return fixed(at(tax(p).yearValues, 0), 2); },
       "1500.00", 1, 1},
      {"taxes", "TaxLBox", "35", "35.00", [](const Program& p) { return fixed(at(tax(p).lineValues[0], 1), 2); },
       "35.00", 2, 2},
      {"tax brackets", "EditPanel/LimitTEd", "250000", "250000.00", bracket_limits, "0.00 250000.00", 0, 0,
       click_button("AddBut"), click_button("AcceptBut")},
      {"tax years", "HolidayTEd", "2", "2", [](const Program& p) { return std::to_string(tax(p).image.flagA); }, "2"},
      {"tax years", "HolidayCBox", "#3", "12/2030", [](const Program& p) { return std::to_string(tax(p).image.flagA); },
       "3"},
      {"tax years", "LossTEd", "5", "5", [](const Program& p) { return std::to_string(tax(p).image.flagC); }, "5"},
      {"allowances", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(pair(p, 2).image.header.currency); }, "1"},
      {"allowances", "YearLBox", "4000", "4000.00",
       [](const Program& p) { return fixed(at(pair(p, 2).firstRow, 0), 2); }, "4000.00", 1, 1},
      {"allowances", "YearLBox", "2500", "2500.00",
       [](const Program& p) { return fixed(at(pair(p, 2).secondRow, 1), 2); }, "2500.00", 2, 2},
      {"depreciation of other assets", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(pair(p, 3).image.header.currency); }, "1"},
      {"depreciation of other assets", "YearLBox", "3000", "3000.00",
       [](const Program& p) { return fixed(at(pair(p, 3).firstRow, 0), 2); }, "3000.00", 1, 1},
      {"depreciation of other assets", "YearLBox", "1200", "1200.00",
       [](const Program& p) { return fixed(at(pair(p, 3).secondRow, 1), 2); }, "1200.00", 2, 2},
  };
}

// The loan's dialog behind a button of one of its pages.
Step loan_dialog(int page, const char* button) {
  // The step that opens the loan window is built once and copied into the lambda, so the table can
  // keep the result after this function has returned.
  const Step open = item_window(kindFinancing, {2, 21});
  // The order is fixed: the loan window must be in front before its page can be turned, and the
  // button is pressed on that page. The entry in the dialog is made by the modal hook of run_rows.
  // The loan window stays open behind it, which is why the ways using this step set their last
  // flag to true.
  return [open, page, button](const Program& p) {
    open(p);
    VgmWidget* w = Tkit_MdiActiveWindow();
    // A failed assertion leaves only this lambda. The row then goes on and also reports that its
    // window did not open.
    ASSERT_NE(w, nullptr);
    click_tab("NBook", page)(w);
    click_button(button)(w);
  };
}

}  // namespace

namespace typed {

// The ways come first, then the groups of rows. A row finds its way by comparing names, so the
// first text of each row must equal the name of a way exactly. A way's list of steps, as for the
// user's subsidy, handles other modal windows that come up before the wanted one: there the
// structure editor is given add_user_item.
const Table& finance_table() {
  // The table is built at the first call and then shared, so the tests all read the same rows.
  // Building it opens no project, since the steps and readers are only stored here and run later.
  static const Table table = {
      {
          {"equity", "win_equ Win1", equity, item_window(kindFinancing, {1, 1})},
          {"equity of the user's", "win_equ Win1", equity, item_window(kindFinancing, {1, 21, 21})},
          {"subsidies", "win_subs Win1", subsidies, item_window(kindFinancing, {1, 22, 1})},
          {"subsidy of the user's",
           "win_subs Win1",
           subsidies,
           user_item_window(kindFinancing, {1, 22}),
           {{structureEditor, add_user_item}}},
          {"loan", "win_loan Win1", loan, item_window(kindFinancing, {2, 21})},
          {"interest depreciation", "win_loan Win2", loanCostDepreciation, loan_dialog(2, "InterestDeprBut"), {}, true},
          {"fee depreciation", "win_loan Win2", loanCostDepreciation, loan_dialog(3, "FeeDeprBut"), {}, true},
          {"partners", "win_jv Win1", partners, item_window(kindPartners)},
          {"distribution", "win_dist Win1", distribution, item_window(kindFinancing, {4})},
          {"taxes", "win_taxes Win1", taxes, item_window(kindTaxes, {1})},
          {"tax brackets", "win_taxes Win2", taxBrackets, button_of(kindTaxes, {1}, "BracketsBut"), {}, true},
          {"tax years", "win_taxes Win3", taxYears, button_of(kindTaxes, {1}, "YearsBut"), {}, true},
          {"allowances", "win_allo Win1", taxAllowances, item_window(kindTaxes, {2})},
          {"depreciation of other assets", "win_dadj Win1", depreciationAdditions, item_window(kindTaxes, {3})},
      },
      {
          {"equity and subsidies", fishCannery, equity_rows()},
          {"a loan and its dialogs", fishCannery, loan_rows()},
          {"partners and distribution", fishCannery, partner_rows()},
          {"taxes", fishCannery, tax_rows()},
          {"equity of the user's",
           brickPlant,
           {{"equity of the user's", "NameTEd", "Founder C", "Founder C",
             [](const Program& p) {
               // This item is reached in the brick plant project, so the group has its own file
               // and cannot be joined to the equity rows above.
               return name_of(p, kindFinancing, {1, 21, 21});
             },
             "Founder C"}}},
      },
  };
  return table;
}

}  // namespace typed

namespace {

// The number is the position in the table's list of groups. A new group belongs at the end of that
// list, or the numbers in these tests must move with it.
TEST_F(TypedFieldsTest, EquityAndSubsidies) { run_group(finance_table(), 0); }
TEST_F(TypedFieldsTest, ALoanAndItsDialogs) { run_group(finance_table(), 1); }
TEST_F(TypedFieldsTest, PartnersAndDistribution) { run_group(finance_table(), 2); }
TEST_F(TypedFieldsTest, Taxes) { run_group(finance_table(), 3); }
// This group has a single row, in a project of its own; it shares only the ways with the other
// tests.
TEST_F(TypedFieldsTest, EquityOfTheUsers) { run_group(finance_table(), 4); }

}  // namespace
