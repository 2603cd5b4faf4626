// Every editable field of the set-up windows takes what is typed: the
// project identification and its further options, the planning horizon,
// the products, the currencies, the cost centres and allocation keys, the
// inflation, the discounting and the opening values per product. A row per
// field: the value typed (or chosen, or clicked), what the field shows when
// left, and what the project holds after OK.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "support/investment_amount.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"

namespace {

using namespace typed;
using enum WindowKind;

// Groups 0 and 3 of the table work on the cannery, groups 1 and 2 on the full example. Expected
// values such as the 9 investments or the seventh allocation key come from these files and change
// with them.
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* fullExample = "tests/data/example_full_project.Q30";
// The list kind that item_name gets for the names of products and allocation keys. Their readers
// pass a name number from the record and this constant, while an InputItem brings its own
// listKind.
constexpr int userNames = 1;

const ProjectData& data(const Program& p) { return slots[p.slot].data; }
const ProjectDataImage& image(const Program& p) { return data(p).image; }
// The index counts from 0 and the lists in the windows from 1: the currency picked in row 2 is
// currencies[1]. The same holds for the products in the next helper.
const CurrencyRecordImage& currency(const Program& p, int n) { return data(p).currencies[n].image; }
const ProductRecordImage& product(const Program& p, int n) { return data(p).products[n].image; }
// Takes the item and not a key, because some readers reach theirs by a pointer or by its place
// among the children, such as a cost centre or the ninth investment. Null is allowed.
std::string name_of(const InputItem* i, int slot) {
  return i ? item_name(i->nameNumber, i->listKind, 0, slot) : "no item";
}
std::string flag(int value) { return on_off(value != 0); }
// The count starts at 1, like the rows of the structure window's list. A null parent, a parent
// without children and a number past the last child all give null.
InputItem* nth_child(InputItem* parent, int n) {
  InputItem* i = parent ? parent->firstChild : nullptr;
  // For n = 9 the loop moves on eight times from the first child. The pointer is tested before the
  // count, so a list that is too short ends the loop with null.
  for (; i && n > 1; --n) i = i->nextSibling;
  return i;
}

std::string date_of(const PackedDate& d) {
  // Room for any day, month and year the record's fields can hold.
  char text[32];
  // Day and month get two digits and the year four, so 1 July 2022 becomes 01.07.2022. The size
  // passed keeps the text and its closing zero within the buffer.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

// The OK of the further options only hands the value to the identification window, so the reader
// finds it after that window's OK as well. The order matters: option B is switched on while the
// inflation is still on, and the next row switches the inflation off. With comes before Without,
// so that the second store is a change.
std::vector<Row> identification_rows() {
  const Inside secondProduct = click_cell("ProductLBox", 1, 2, "EditBut");
  const Inside secondCurrency = click_cell("CurrencyLBox", 1, 2, "ChangeBut");
  // An edited currency goes into the list by this button, an edited product by the one below. Both
  // are after steps: they must follow the entry and come before the window's OK.
  const Inside accept = click_button("AcceptBut");
  const Inside apply = click_button("ApplyBut");
  // The project keeps a number where some combo boxes show words. The accounting unit is a power
  // of ten: thousands are stored as 3, since 10 to the power of 3 is 1000.
  return {
      {"identification", "TitleTEd", "Tinned sardines", "Tinned sardines",
       [](const Program& p) { return std::string(image(p).title); }, "Tinned sardines"},
      {"identification", "SubtitleTEd", "Second phase", "Second phase",
       [](const Program& p) { return std::string(image(p).subtitle); }, "Second phase"},
      {"identification", "DescriptionTArea", "A cannery", "A cannery",
       [](const Program& p) { return data(p).description.value_or(""); }, "A cannery"},
      {"further options", "LeadYearsTEd", "3", "3",
       [](const Program& p) { return std::to_string(image(p).escalationLeadYears); }, "3"},
      // The cannery has inflation without its option B.
      {"further options", "OptionBCBut", "on", "on", [](const Program& p) { return flag(image(p).inflationOptionB); },
       "on"},
      {"further options", "InflationCBut", "off", "off",
       [](const Program& p) { return flag(image(p).inflationEnabled); }, "off"},
      {"further options", "CostCBox", "As production costs", "As production costs",
       [](const Program& p) { return std::to_string(image(p).costOptionC); }, "1"},
      {"further options", "CostCentresCBut", "on", "on",
       [](const Program& p) { return flag(image(p).costCentresEnabled); }, "on"},
      {"further options", "KeysCBut", "on", "on", [](const Program& p) { return flag(image(p).allocationKeysEnabled); },
       "on"},
      {"identification", "OptionsPanel/WithRBut", "on", "on",
       [](const Program& p) { return flag(image(p).stbEnabled); }, "on"},
      {"identification", "OptionsPanel/WithoutRBut", "on", "on",
       [](const Program& p) { return flag(image(p).stbEnabled); }, "off"},
      {"identification", "OptionsPanel/DerivedCBut", "on", "on",
       [](const Program& p) { return flag(image(p).lastProductDerived); }, "on"},
      {"identification", "OptionsPanel/JointVentureCBut", "off", "off",
       [](const Program& p) { return flag(image(p).jvEnabled); }, "off"},
      {"identification", "AnalysisPanel/EconomicCBut", "off", "off",
       [](const Program& p) { return flag(image(p).economicEnabled); }, "off"},
      {"products", "ProductPanel/NameTEd", "Sardines in oil", "Sardines in oil",
       [](const Program& p) { return std::string(item_name(product(p, 1).nameNumber, userNames, 0, p.slot)); },
       "Sardines in oil", 0, 0, secondProduct, apply},
      {"products", "ProductPanel/CapacityTEd", "125000", "125000.00",
       [](const Program& p) { return fixed(product(p, 1).capacity, 2); }, "125000.00", 0, 0, secondProduct, apply},
      {"currencies", "InputPanel/NameTEd", "Krone", "Krone",
       [](const Program& p) { return std::string(currency(p, 1).name); }, "Krone", 0, 0, secondCurrency, accept},
      {"currencies", "InputPanel/CodeTEd", "NOK", "NOK",
       [](const Program& p) { return std::string(currency(p, 1).code); }, "NOK", 0, 0, secondCurrency, accept},
      {"currencies", "InputPanel/RateATEd", "10", "10.0000",
       [](const Program& p) { return fixed(currency(p, 1).rateA, 4); }, "10.0000", 0, 0, secondCurrency, accept},
      {"currencies", "InputPanel/RateBTEd", "1.25", "1.2500",
       [](const Program& p) { return fixed(currency(p, 1).rateB, 4); }, "1.2500", 0, 0, secondCurrency, accept},
      {"currencies", "AccountingPanel/UnitCBox", "Thousands of Local currency", "Thousands of Local currency",
       [](const Program& p) { return std::to_string(image(p).unitExponent); }, "3", 0, 0,
       click_cell("CurrencyLBox", 1, 1, "AccountingBut")},
      {"currency notes", "NoteATEd", "Rates of June", "Rates of June",
       [](const Program& p) { return std::string(image(p).currencyLabelA); }, "Rates of June"},
      {"currency notes", "NoteBTEd", "Bank quote", "Bank quote",
       [](const Program& p) { return std::string(image(p).currencyLabelB); }, "Bank quote"},
  };
}

// The part of the investment's amount its first sub-item got, in percent.
std::string first_part_of_split(const Program& p) {
  const InputItem* first = nth_child(p.item(kindInvestment, {1}), 1);
  const InputItem* second = nth_child(p.item(kindInvestment, {1}), 2);
  // The share is taken of the two parts' own sum, so no amount of the project has to be known
  // here: parts of 600 and 400 give 100 * 600 / 1000 = 60.00, and any other amount split in the
  // same ratio gives the same text.
  const double whole = investment_amount_of(first) + investment_amount_of(second);
  // The test avoids a division by zero when the parts hold no amount. The words returned then
  // match no expected value, so the row fails with a readable reason.
  return whole > 0.0 ? fixed(100.0 * investment_amount_of(first) / whole, 2) : "no split";
}

std::vector<Row> cost_centre_rows() {
  // The period boxes do not store the entry's place: entry 1 is stored as 2 by FirstCBox and as 3
  // by LastCBox.
  const Inside secondProduct = click_cell("ProductLBox", 1, 2, "EditBut");
  const Inside firstProduct = click_cell("ProductLBox", 1, 1, "EditBut");
  const Inside apply = click_button("ApplyBut");
  const auto key = [](const Program& p) -> const AllocationKey& { return data(p).allocationKeys[6]; };
  const auto firstInvestment = [](const Program& p) { return p.item(kindInvestment, {1}); };
  return {
      {"products", "ProductPanel/FirstCBox", "#1", "01/2023",
       [](const Program& p) { return std::to_string(product(p, 1).firstPeriod); }, "2", 0, 0, secondProduct, apply},
      {"products", "ProductPanel/LastCBox", "#1", "12/2024",
       [](const Program& p) { return std::to_string(product(p, 1).lastPeriod); }, "3", 0, 0, secondProduct, apply},
      {"products", "ProductPanel/FactorTEd", "0.75", "0.75",
       [](const Program& p) { return fixed(product(p, 0).derivationFactor, 4); }, "0.7500", 0, 0, firstProduct, apply},
      {"cost centre of an investment", "CentreCBox", "#1", "  Production services",
       [=](const Program& p) { return name_of(firstInvestment(p)->data->costCentreItem, p.slot); },
       "Production services"},
      {"allocation keys", "EditorPanel/KeyNameTEd", "By floor space", "By floor space",
       [=](const Program& p) { return std::string(item_name(key(p).image.nameNumber, userNames, 0, p.slot)); },
       "By floor space", 0, 0, click_button("NewBut"), click_button("SaveBut")},
      {"allocation keys", "EditorPanel/ShareLBox", "40", "40.00",
       [=](const Program& p) { return key(p).shares.empty() ? "none" : fixed(key(p).shares.front(), 2); }, "40.00", 1,
       1, click_cell("KeyLBox", 1, 7, "EditBut"),
       [](VgmWidget* w) {
         // The shares must make 100 % before the key is saved.
         user::type_into_cell(child(w, "EditorPanel/ShareLBox"), 1, 2, "60");
         // click_button returns a step that still needs its window, hence the second pair of
         // brackets. Saving comes last, when the 40 of the row and the 60 typed here add up to
         // 100.
         click_button("SaveBut")(w);
       }},
      {"opening values", "OLBox", "250", "250.00",
       [](const Program& p) { return fixed(data(p).products[0].parameters->stockQuantity, 2); }, "250.00", 1, 1},
      {"opening values", "OLBox", "30", "30.00",
       [](const Program& p) { return fixed(data(p).products[0].parameters->stockLocalPercent, 2); }, "30.00", 4, 1},
      {"opening values", "ALBox", "1200", "1200.00",
       [](const Program& p) { return fixed(data(p).products[0].parameters->openAmountLocal, 2); }, "1200.00", 1, 1,
       click_tab("NBook", 1)},
      {"opening values", "ALBox", "45", "45.00",
       [](const Program& p) { return fixed(data(p).stbData->salesOpenDaysLocal, 2); }, "45.00", 1, 2,
       click_tab("NBook", 2)},
      {"opening values", "ALBox", "900", "900.00",
       [](const Program& p) { return fixed(data(p).stbData->liabilitiesOpenForeign, 2); }, "900.00", 2, 1,
       click_tab("NBook", 3)},
      // Add with the count at 0 adds nothing and says what the count takes.
      {"structure",
       "AddPanel/UserRBut",
       "on",
       "on",
       [](const Program& p) { return std::to_string(p.item(kindInvestment)->childCount); },
       "9",
       0,
       0,
       {},
       click_button("AddBut"),
       {messageGivenText}},
      {"structure", "AddPanel/CountTEd", "2", "2",
       [](const Program& p) { return std::to_string(p.item(kindInvestment)->childCount); }, "11", 0, 0,
       click_button("AddPanel/UserRBut"), click_button("AddBut")},
      {"structure", "SubLBox", "Old kiln", "Old kiln",
       [](const Program& p) { return name_of(nth_child(p.item(kindInvestment), 9), p.slot); }, "Old kiln", 1, 9},
      // An item's data split between two new sub-items: the first row holds
      // all of it until its share is typed, the second then takes the rest.
      {"structure of an investment", "SubLBox", "60", "60.00", first_part_of_split, "60.00", 2, 1,
       [](VgmWidget* w) {
         // The count goes in first, because Add with a count of 0 adds nothing, as an earlier row
         // checks. The two new sub-items take rows 1 and 2 of the list: the row's entry puts 60
         // into the first, and the after step puts 40 into the second.
         user::enter(child(w, "AddPanel/CountTEd"), "2");
         click_button("AddBut")(w);
       },
       [](VgmWidget* w) { user::type_into_cell(child(w, "SubLBox"), 2, 2, "40"); }},
      {"rename", "NameTEd", "Solar roof", "Solar roof",
       [](const Program& p) { return name_of(p.item(kindInvestment, {21}), p.slot); }, "Solar roof"},
      {"discounting", "DatePanel/DateCBox", "#1", "12/2020",
       [](const Program& p) { return date_of(data(p).discount().discountDate); }, "31.12.2020"},
  };
}

// The rows change one horizon step by step, so their order is part of the expected values. The
// start 07/2022 is stored as 01.07.2022; June chosen as the closing month then puts the start of
// the horizon at 30.06.2022, the day before the construction begins.
std::vector<Row> horizon_rows() {
  const auto h = [](const Program& p) -> const HorizonHeader& { return data(p).horizon(); };
  // The number of periods is the check on the division tools. The expected counts run 17, 15, 16,
  // 17, 18, 15, 16: each differs from the one before, so a tool that changed nothing would be
  // noticed.
  const auto periods = [=](const Program& p) { return std::to_string(h(p).periodCount); };
  // Each division row clicks this cell first, so that it does not depend on the place in the strip
  // that the row before left chosen.
  const Inside firstMonth = click_cell("DivisionPanel/StripLBox", 1, 1);
  // Makes an after step that types the count and then applies it. Where the entry is the click on
  // a radio button, the count can only follow it; the row that types the count itself needs just
  // the apply button. The lambda keeps the pointer and not the text, so the argument must live as
  // long as the table, as a literal does.
  const auto applied = [](const char* count) {
    return [count](VgmWidget* w) {
      user::enter(child(w, "DivisionPanel/CountTEd"), count);
      click_button("ApplyBut")(w);
    };
  };
  std::vector<Row> rows = {
      {"planning horizon", "ProductionPanel/ReferenceCBox", "#2", "12/2030",
       [=](const Program& p) { return std::to_string(h(p).referenceYearIndex); }, "2"},
      {"planning horizon", "ProductionPanel/DetailTEd", "6", "6",
       [=](const Program& p) { return std::to_string(h(p).productionMonths); }, "6"},
      {"planning horizon", "ProductionPanel/YearsTEd", "12", "12",
       [=](const Program& p) { return std::to_string(h(p).productionYears); }, "12"},
      {"planning horizon", "ConstructionPanel/YearsTEd", "2", "2",
       [=](const Program& p) { return std::to_string(h(p).constructionYears); }, "2"},
      {"planning horizon", "ConstructionPanel/MonthsTEd", "6", "6",
       [=](const Program& p) { return std::to_string(h(p).constructionMonths); }, "6"},
      {"planning horizon", "ConstructionPanel/StartTEd", "07/2022", "07/2022",
       [=](const Program& p) { return date_of(h(p).constructionStart); }, "01.07.2022"},
      {"planning horizon", "ClosingCBox", "June", "June", [=](const Program& p) { return date_of(h(p).horizonStart); },
       "30.06.2022"},
      // The periods the division tools leave, one after the other on the
      // horizon the rows above made, as the program counts them.
      {"planning horizon", "DivisionPanel/CountTEd", "2", "2", periods, "17", 0, 0,
       both(firstMonth, click_button("DivisionPanel/QuarterRBut")), click_button("ApplyBut")},
      {"planning horizon", "DivisionPanel/YearRBut", "on", "on", periods, "15", 0, 0, firstMonth, applied("1")},
      {"planning horizon", "DivisionPanel/HalfRBut", "on", "on", periods, "16", 0, 0, firstMonth, applied("1")},
      {"planning horizon", "DivisionPanel/QuarterRBut", "on", "on", periods, "17", 0, 0, firstMonth, applied("1")},
      {"planning horizon", "DivisionPanel/MonthRBut", "on", "on", periods, "18", 0, 0, firstMonth, applied("1")},
      {"planning horizon", "DivisionPanel/OtherRBut", "on", "on", periods, "15", 0, 0, firstMonth, applied("1")},
      {"planning horizon", "DivisionPanel/OtherTEd", "5", "5", periods, "16", 0, 0,
       both(firstMonth, click_button("DivisionPanel/OtherRBut")), applied("1")},
  };
  // A store that changes the periods asks first, and the refit is taken.
  for (Row& r : rows) {
    // A new reference year changes an index and not the periods, so its store asks nothing and the
    // row keeps its empty lists. The field is a const char*: made a std::string, it is compared by
    // its letters and not by its address.
    if (std::string(r.field) == "ProductionPanel/ReferenceCBox") continue;
    r.messages = {messagePeriodTableChanged};
    // The answer is given outright, so the row does not depend on the question's default.
    r.answers = {answerOk};
  }
  return rows;
}

std::vector<Row> inflation_rows() {
  const auto discount = [](const Program& p) -> const DiscountBlock& { return data(p).discount(); };
  // The grid keeps its name on both pages: row 1, column 1 is discountRate on the first page and
  // discountRate3 on this one, and row 2, column 2 is discountYears there and discountRate6 here.
  const Inside returnPage = click_tab("NBook", 1);
  return {
      {"inflation", "RatesLBox", "4.5", "4.50",
       [](const Program& p) { return fixed(data(p).currencies[0].inflationRates.front(), 2); }, "4.50", 1, 1},
      {"discounting", "DiscLBox", "9.5", "9.50", [=](const Program& p) { return fixed(discount(p).discountRate, 2); },
       "9.50", 1, 1},
      {"discounting", "DiscLBox", "7", "7", [=](const Program& p) { return std::to_string(discount(p).discountYears); },
       "7", 2, 2},
      {"discounting", "DiscLBox", "6.5", "6.50", [=](const Program& p) { return fixed(discount(p).discountRate3, 2); },
       "6.50", 1, 1, returnPage},
      {"discounting", "DiscLBox", "5.25", "5.25", [=](const Program& p) { return fixed(discount(p).discountRate6, 2); },
       "5.25", 2, 2, returnPage},
  };
}

}  // namespace

namespace typed {

// Ways that end in true are dialogs of a document window, so their values pass two OKs, first the
// dialog's and then the window's. One layout can serve several ways: win_edit Win1 is opened on
// the investments as a whole and on investment {1} alone, which gives its list other lines.
const Table& set_up_table() {
  // Built by the first test that asks for it and then shared. The rows and ways hold functions
  // that are given the project when they run, so the table is not tied to one opened project.
  static const Table table = {
      {
          {"identification", "win_pid Win1", identification, item_window(kindIdentification)},
          {"further options",
           "win_pid Win2",
           identificationOptions,
           button_of(kindIdentification, {}, "MoreBut"),
           {},
           true},
          {"products", "win_prod Win1", productList, item_window(kindProducts)},
          {"currencies", "win_curr Win1", currencies, item_window(kindCurrencies)},
          {"currency notes", "win_curr Win2", currencyNotes, button_of(kindCurrencies, {}, "NotesBut"), {}, true},
          {"inflation", "win_infl Win1", inflation, item_window(kindInflation)},
          {"discounting", "win_disc Win1", discounting, item_window(kindDiscounting)},
          {"cost centre", "win_cc Win1", costCentre, item_window(kindCostCentres, {1})},
          {"cost centre of an investment",
           "win_all Win2",
           costCentrePicker,
           button_of(kindInvestment, {1}, "AllocBut"),
           {},
           true},
          {"allocation keys",
           "win_all Win1",
           allocationKeys,
           button_of(kindInvestment, {1}, "AllocBut"),
           {{costCentrePicker,
             [](VgmWidget* w) {
               // The keys are reached through the cost centre picker, a modal window that comes up
               // on the way. Its keys button has to be clicked while the picker is still open, so
               // the picker's own OK comes second.
               click_button("KeyBut")(w);
               user::ok(w);
             }}},
           true},
          {"opening values", "win_stb Win1", productParameters, item_window(kindProductParameters)},
          {"structure", "win_edit Win1", structureEditor, command_on(kindInvestment, {}, commandStructure)},
          {"structure of an investment",
           "win_edit Win1",
           structureEditor,
           command_on(kindInvestment, {1}, commandStructure)},
          {"rename", "win_edit Win4", renameItem, command_on(kindInvestment, {21}, commandRename)},
          {"planning horizon", "win_phor Win1", planningHorizon, item_window(kindHorizon)},
      },
      {
          {"identification, products and currencies", fishCannery, identification_rows()},
          {"inflation and discounting", fullExample, inflation_rows()},
          {"cost centres, keys and opening values", fullExample, cost_centre_rows()},
          {"planning horizon", fishCannery, horizon_rows()},
      },
  };
  return table;
}

}  // namespace typed

namespace {

// The numbers 0 to 3 are the places of the groups in the table's second list and must follow when
// a group is moved there.
TEST_F(TypedFieldsTest, SetUpIdentificationProductsAndCurrencies) { run_group(set_up_table(), 0); }
TEST_F(TypedFieldsTest, SetUpInflationAndDiscounting) { run_group(set_up_table(), 1); }
// The structure window, the rename and the discount date have their rows in this group too.
TEST_F(TypedFieldsTest, SetUpCostCentresKeysAndOpeningValues) { run_group(set_up_table(), 2); }
TEST_F(TypedFieldsTest, SetUpPlanningHorizon) { run_group(set_up_table(), 3); }

}  // namespace

namespace {

// A full date typed where a month and a year go is refused with a word and
// stays for correction; read as a month and a year, "01.07.2022" was
// January of the year 7, and OK stored it.
TEST_F(TypedFieldsTest, TheConstructionStartRefusesAFullDate) {
  runWithSteps([&] {
    // Stands before the project is opened, so that it is in place for the messages of all the
    // steps. It records what is shown and holds the answers to give.
    user::Messages messages;
    const Program p = open_program(fishCannery);
    // The next line uses the slot as an index, so a project that did not open must end the steps
    // here.
    ASSERT_GE(p.slot, 0);
    // A copy, not a reference: a reference would follow the project, and the check after OK would
    // compare the date with itself.
    const HorizonHeader before = data(p).horizon();
    item_window(kindHorizon)(p);
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_NE(window, nullptr);
    VgmWidget* start = child(window, "ConstructionPanel/StartTEd");
    const std::string stored = user::text(start);
    user::enter(start, "01.07.2022");
    // This has to be an ASSERT, because the lines after it read shown[0], which must exist.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].number, messageGivenText);
    EXPECT_NE(messages.shown[0].argument.find("takes a month and a year"), std::string::npos)
        << messages.shown[0].argument;
    EXPECT_EQ(user::text(start), "01.07.2022") << "the typed text stays for correction";
    EXPECT_EQ(user::focused(), start);
    // The picture is made only when the environment variable is set, whatever its value. The
    // checks do not depend on it.
    if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, "typed_fields_refused_construction_start");
    user::ok(window);
    // While the refused text stands, OK has to leave the window open. The date is then compared as
    // well, since an open window alone does not prove that nothing was stored.
    EXPECT_TRUE(Vgm_WindowExists(window)) << "OK stored a refused entry";
    EXPECT_EQ(date_of(data(p).horizon().constructionStart), date_of(before.constructionStart));
    // The refused text erased is no entry: the field shows the start it
    // holds again, without a word.
    const std::size_t refusals = messages.shown.size();
    // The text is erased by keys: End goes to its end, Shift with Home selects back to its
    // beginning, Backspace deletes it and Tab leaves the field. The messages were counted just
    // before, because the OK above may have added one.
    user::click(start);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::press(keys::Backspace);
    user::tab();
    EXPECT_EQ(messages.shown.size(), refusals);
    EXPECT_EQ(user::text(start), stored);
    // A year alone is still taken: the first month of that accounting year.
    user::enter(start, "2023");
    EXPECT_EQ(user::text(start), "01/2023");
    // Set before the cancel, so that a question about the changed start finds its answer ready.
    messages.answers = {answerNo};
    user::cancel(window);
    EXPECT_FALSE(Vgm_WindowExists(window));
  });
}

}  // namespace
