// The currency window: the list and its rate statements, refused rates,
// which currency may be deleted, what keeps results valid, and a deletion
// carried through every reference to a later currency.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "print/win_print.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_curr_list.h"

namespace {

constexpr int slot = 1;

// The record is reset first, so nothing of an earlier currency remains. Names and codes too long
// for their fields are cut and still end in a null. The rates read as rateA of this currency being
// worth rateB of the first one.
void set_currency(CurrencyRecord& c, const char* name, const char* code, double rateA, double rateB) {
  init_currency_record(c, 0);
  std::snprintf(c.image.name, sizeof c.image.name, "%s", name);
  std::snprintf(c.image.code, sizeof c.image.code, "%s", code);
  c.image.rateA = rateA;
  c.image.rateB = rateB;
}

// Runs the currency window on a sample plant cut down to one currency. Tests that need more
// currencies write them into the project before open(), or type them through add_currency()
// afterwards.
class CurrencyWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::currencies, currencyWindow);
    register_window(WindowKind::currencyNotes, currencyNotesDialog);
    samples::build_single_product_plant(slot);
    item = samples::input(kindCurrencies, {}, slot);
    ASSERT_NE(item, nullptr);
    item->dataState = 0;
    // XYZ alone, as a new project has it.
    ProjectData& d = slots[slot].data;
    for (CurrencyRecord& c : d.currencies) init_currency_record(c, 0);
    set_currency(d.currencies[0], "Xyz dollar", "XYZ", 1.0, 1.0);
    d.image.currencyCount = 1;
    d.image.accountingCurrency = 0;
    settings.slotCurrency[slot] = 0;
    // Currencies are referred to by their place in the array, and the places above 0 have just
    // been cleared. Every reference set here goes back to 0 so that none points at an empty
    // record.
    samples::for_each_item(d.inputRoot, [](InputItem* p) {
      if (p->data && p->data->header()) p->data->header()->currency = 0;
      if (p->data && p->data->type() == ItemDataType::Investment) {
        // An investment entry holds a currency for its residual value apart from the one in the
        // block's header, so both need the reset.
        for (InvestmentEntry& e : static_cast<InvestmentData&>(*p->data).entries) e.residualCurrency = 0;
      }
      if (p->economicData) p->economicData->unitCurrency = 0;
    });
    if (d.economicSettings) {
      d.economicSettings->reportCurrency = 0;
      d.economicSettings->employmentCurrency = 0;
    }
  }
  void TearDown() override {
    // The default currency lives in the settings and not in the project, and some tests set it to
    // 2 or 3. It is put back so that the next test doesn't start with it.
    settings.slotCurrency[slot] = 0;
    ItemWindowTest::TearDown();
  }
  void open() { open_on_item(WindowKind::currencies); }
  VgmWidget* child(const char* name) { return Vgm_ChildByName(window, name); }
  VgmWidget* input(const char* name) { return Vgm_ChildByName(child("InputPanel"), name); }
  VgmWidget* list() { return child("CurrencyLBox"); }
  // The window's own copy of the currencies, reached through the item. Edits and deletions show
  // here at once and get to the project's data only with OK, so the tests read work() before the
  // store and slots[slot].data after it.
  CurrencyWorkBlock& work() { return *static_cast<CurrencyWorkBlock*>(item->workCopy); }
  void press(const char* name) {
    user::click(child(name));
    Vgm_ProcessEvents();
  }
  // List rows count from 1 and records from 0: row 2 is currencies[1].
  void select_row(int row) { user::click_cell(list(), 1, row); }
  // Types a whole currency and accepts it into the working copy, without storing it in the
  // project. The name is made from the code, so "ABC" gives "ABC money", the name the test of the
  // results' unit looks for.
  void add_currency(const char* code, const char* rateA, const char* rateB) {
    press("NewBut");
    enter(input("NameTEd"), std::string(code) + " money");
    enter(input("CodeTEd"), code);
    enter(input("RateATEd"), rateA);
    enter(input("RateBTEd"), rateB);
    press("AcceptBut");
  }
  bool enabled(const char* name) { return Vgm_IsEnabled(child(name)) != 0; }

};

TEST_F(CurrencyWindow, ANewCurrencyShowsItsStatement) {
  open();
  select_row(1);
  EXPECT_FALSE(enabled("DeleteBut")) << "the only currency";
  add_currency("ABC", "2", "3.1");
  ASSERT_EQ(work().currencyCount, 2);
  // Record 1 is the new currency, and its rates 2 and 3.1 stand on the two sides of the statement.
  // Record 0 is the currency the others are stated in, so it has no statement of its own.
  EXPECT_EQ(currency_statement(work(), 1, 4, 0), "2.0000 ABC = 3.1000 XYZ");
  EXPECT_EQ(currency_statement(work(), 0, 4, 0), "");
  keep_picture(window, "win_curr");
}

// The unit of the results reads with the accounting currency it counts, in
// the window as the accounting currency changes and on the printed form.
TEST_F(CurrencyWindow, TheUnitOfTheResultsNamesTheCurrencyItCounts) {
  open();
  VgmWidget* unit = Vgm_ChildByName(child("AccountingPanel"), "UnitCBox");
  EXPECT_EQ(user::chosen(unit), "Units of Xyz dollar");
  add_currency("ABC", "2", "3.1");
  // The new currency becomes the accounting currency.
  user::click_cell(list(), 1, 2);
  // The button acts on the row chosen just before, here row 2, the new currency. Only then do the
  // unit's choices carry its name.
  user::click(child("AccountingBut"));
  ASSERT_TRUE(user::choose(unit, std::string("Thousands of ABC money")));
  keep_picture(window, "win_curr_unit");
  user::ok(window);
  // The unit is stored as a power of ten, so thousands give 3; the accounting currency is stored
  // as a record's place, so the second row gives 1.
  EXPECT_EQ(slots[slot].data.image.unitExponent, 3);
  EXPECT_EQ(slots[slot].data.image.accountingCurrency, 1);
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  // The form's texts need the output language loaded before the page is made; it is unloaded only
  // after the page's window is gone.
  load_output_language(1, slot);
  PrintPage page;
  ASSERT_EQ(make_win_curr_print_page(request, &page), 1);
  EXPECT_EQ(user::text(Vgm_ChildByName(page.document, "UnitTEd")), "Thousands of ABC money");
  // The release function is optional, and where there is one it runs before the window it belongs
  // with is torn down.
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  unload_output_language(1, slot);
}

// Every label of the entry panel ends with its colon, as "Name:" beside them
// does: "Code" and "Exchange rate" stood bare. The printed form adds its own
// colon to the same text and shows one only.
TEST_F(CurrencyWindow, EveryLabelEndsWithItsOneColon) {
  open();
  for (const char* field : {"WhatTEd", "NameTEd", "CodeTEd", "RateATEd"}) {
    const std::string label = Tkit_EditLabel(input(field));
    ASSERT_FALSE(label.empty()) << field;
    EXPECT_EQ(label.back(), ':') << field << ": " << label;
  }
  EXPECT_EQ(Tkit_EditLabel(input("CodeTEd")), "Code:");
  EXPECT_EQ(Tkit_EditLabel(input("RateATEd")), "Exchange rate:");
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  load_output_language(1, slot);
  PrintPage page;
  ASSERT_EQ(make_win_curr_print_page(request, &page), 1);
  EXPECT_EQ(Tkit_EditLabel(Vgm_ChildByName(page.document, "NoteBTEd")), "Exchange rate:");
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  unload_output_language(1, slot);
}

// A rate that is no number above 0 is refused with a word and stays in the
// field for correction; the panel's rate stays as it was.
TEST_F(CurrencyWindow, ARefusedRateStaysForCorrectionWithAWord) {
  open();
  press("NewBut");
  // A good rate goes in first, so that there is a known value, 2.5, which the refused entries must
  // leave alone.
  enter(input("RateATEd"), "2.5");
  for (const char* typed : {"0", "-2", "abc"}) {
    // Counting the messages before each entry shows that each refusal speaks exactly once, and not
    // that an earlier message is still there.
    const std::size_t said = messages.size();
    enter(input("RateATEd"), typed);
    EXPECT_EQ(Tkit_EditText(input("RateATEd")), typed);
    ASSERT_EQ(messages.size(), said + 1) << typed;
    EXPECT_EQ(messages.back(), messageGivenText) << typed;
    EXPECT_EQ(work().editRateA, 2.5) << typed;
  }
}

TEST_F(CurrencyWindow, DeleteIsDimmedForTheFirstUsedAccountingAndDefaultCurrency) {
  ProjectData& d = slots[slot].data;
  set_currency(d.currencies[1], "Used", "USE", 1.0, 2.0);
  set_currency(d.currencies[2], "Accounting", "ACC", 1.0, 2.0);
  set_currency(d.currencies[3], "Default", "DEF", 1.0, 2.0);
  set_currency(d.currencies[4], "Free", "FRE", 1.0, 2.0);
  d.image.currencyCount = 5;
  d.image.accountingCurrency = 2;
  settings.slotCurrency[slot] = 3;
  // One investment with data is enough to make record 1 a used currency; the first one found takes
  // the reference.
  InputItem* invest = nullptr;
  samples::for_each_item(d.inputRoot, [&](InputItem* p) {
    if (!invest && p->kind == kindInvestment && p->data) invest = p;
  });
  ASSERT_NE(invest, nullptr);
  invest->data->header()->currency = 1;
  open();
  // In row order: the first currency, the one the investment uses, the accounting currency, the
  // default for new data, and the free one. Each of the first four has one reason of its own to be
  // kept, so a lost check shows up in its own row.
  const bool expected[] = {false, false, false, false, true};
  for (int row = 1; row <= 5; ++row) {
    select_row(row);
    EXPECT_EQ(enabled("DeleteBut"), expected[row - 1]) << row;
  }
}

TEST_F(CurrencyWindow, TextsKeepResultsValidARateDoesNot) {
  ProjectData& d = slots[slot].data;
  set_currency(d.currencies[1], "Abc", "ABC", 1.0, 2.0);
  d.image.currencyCount = 2;
  slots[slot].resultsValid = 1;
  open();
  select_row(2);
  press("ChangeBut");
  enter(input("NameTEd"), "Abc pound");
  enter(input("CodeTEd"), "ABP");
  press("AcceptBut");
  press("OkBut");
  EXPECT_STREQ(d.currencies[1].image.code, "ABP");
  EXPECT_EQ(slots[slot].resultsValid, 1);

  // OK has stored the texts and closed the window, so it is opened afresh. The results are still
  // marked valid at this point, which means the 0 checked at the end comes from the rate alone.
  open();
  select_row(2);
  press("ChangeBut");
  enter(input("RateBTEd"), "2.5");
  press("AcceptBut");
  press("OkBut");
  EXPECT_EQ(static_cast<double>(d.currencies[1].image.rateB), 2.5);
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

// Of XYZ, ABC, DEF and GHI, deleting ABC moves DEF and GHI down one place:
// every reference to them, the economic factors and the currency of new
// data follow, so an item in DEF stays in DEF.
TEST_F(CurrencyWindow, DeletingACurrencyRenumbersEveryReference) {
  ProjectData& d = slots[slot].data;
  set_currency(d.currencies[1], "Abc", "ABC", 1.0, 2.0);
  set_currency(d.currencies[2], "Def", "DEF", 1.0, 3.0);
  set_currency(d.currencies[3], "Ghi", "GHI", 1.0, 4.0);
  d.image.currencyCount = 4;
  // The references start on both currencies that will move: places 3 (GHI) and 2 (DEF). After the
  // deletion they must be 2 and 1.
  d.image.accountingCurrency = 3;
  settings.slotCurrency[slot] = 2;
  InputItem* invest = nullptr;
  samples::for_each_item(d.inputRoot, [&](InputItem* p) {
    // The type is checked along with the kind because the block is cast to InvestmentData below.
    if (!invest && p->kind == kindInvestment && p->data && p->data->type() == ItemDataType::Investment) invest = p;
  });
  ASSERT_NE(invest, nullptr);
  auto& block = static_cast<InvestmentData&>(*invest->data);
  block.image.header.currency = 2;
  ASSERT_FALSE(block.entries.empty());
  block.entries[0].residualCurrency = 3;
  // A project may have no economic settings; they are made here so that the report currency and
  // the factors are covered too.
  if (!d.economicSettings) d.economicSettings = std::make_unique<EconomicSettings>();
  d.economicSettings->reportCurrency = 3;
  // The factors are held by currency place, so DEF's 0.75 has to move from place 2 to place 1
  // together with its record.
  d.economicSettings->currencyFactors[2].factor = 0.75;
  open();
  select_row(2);
  // The answer is queued before the press, since the question comes up while the button is being
  // handled.
  answers.push_back(0);
  press("DeleteBut");
  ASSERT_EQ(work().currencyCount, 3);
  // The working copy renumbers its own accounting currency at once, from 3 to 2, while the items'
  // references wait for OK.
  EXPECT_EQ(work().accountingCurrency, 2);
  EXPECT_EQ(block.image.header.currency, 2) << "nothing moves before the store";
  press("OkBut");
  EXPECT_EQ(d.image.currencyCount, 3);
  // Each reference is followed to its record and the code compared. That holds only if the records
  // and the references moved by the same step, which a check of the bare numbers would not show.
  EXPECT_STREQ(d.currencies[block.image.header.currency].image.code, "DEF");
  EXPECT_STREQ(d.currencies[block.entries[0].residualCurrency].image.code, "GHI");
  EXPECT_STREQ(d.currencies[d.economicSettings->reportCurrency].image.code, "GHI");
  EXPECT_STREQ(d.currencies[d.image.accountingCurrency].image.code, "GHI");
  EXPECT_STREQ(d.currencies[settings.slotCurrency[slot]].image.code, "DEF");
  EXPECT_EQ(static_cast<double>(d.economicSettings->currencyFactors[1].factor), 0.75);
}

TEST_F(CurrencyWindow, CancelledDeletionChangesNothing) {
  ProjectData& d = slots[slot].data;
  set_currency(d.currencies[1], "Abc", "ABC", 1.0, 2.0);
  set_currency(d.currencies[2], "Def", "DEF", 1.0, 3.0);
  d.image.currencyCount = 3;
  settings.slotCurrency[slot] = 2;
  open();
  select_row(2);
  answers.push_back(answerOk);
  press("DeleteBut");
  ASSERT_EQ(work().currencyCount, 2) << "deleted in the window";
  // Left without keeping the changes: the question answered No.
  user::Messages boxes;
  // The answer is set before leaving the window, because leaving is what asks whether to store the
  // changes.
  boxes.answer(answerNo);
  user::leave(window);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].number, messageStoreChanges);
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(d.image.currencyCount, 3);
  // A stored deletion of record 1 would have moved this default from 2 to 1, so the unchanged 2
  // shows that the renumbering never reached the settings.
  EXPECT_EQ(settings.slotCurrency[slot], 2);
}

TEST_F(CurrencyWindow, ThePrintedTableHasARowPerCurrency) {
  ProjectData& d = slots[slot].data;
  set_currency(d.currencies[1], "Abc", "ABC", 2.0, 3.1);
  set_currency(d.currencies[2], "Def", "DEF", 1.0, 3.0);
  d.image.currencyCount = 3;
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  load_output_language(1, slot);
  PrintPage page;
  ASSERT_EQ(make_win_curr_print_page(request, &page), 1);
  VgmWidget* grid = Vgm_ChildByName(page.document, "CurrenciesLBox");
  EXPECT_EQ(Tkit_ListRowCount(grid), 3);
  // This working copy is made straight from the project; no window has been opened in this test.
  const CurrencyWorkBlock work = make_currency_work(slot);
  const std::string first = currency_print_cell_text(work, 1, 1);
  const std::string other = currency_print_cell_text(work, 2, 1);
  // The first column sets the first currency apart from the others, which share one text; rows 2
  // and 3 are therefore compared with each other.
  EXPECT_NE(first, other);
  EXPECT_EQ(currency_print_cell_text(work, 3, 1), other);
  // The printed rows count from 1 as well, so row 2 is record 1, and row 1, the first currency,
  // leaves its statement empty.
  EXPECT_EQ(currency_print_cell_text(work, 2, 4), "2.0000 ABC = 3.1000 XYZ");
  EXPECT_EQ(currency_print_cell_text(work, 1, 4), "");
  render_test_picture(page.ownWindow, "win_curr_print");
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
  unload_output_language(1, slot);
}

// The brick plant's euro (4 local units to the euro) typed as a new
// currency after the local one gives the generator's record.
TEST_F(CurrencyWindow, TheBrickPlantsEuroTyped) {
  ProjectData generated;
  samples::set_currencies(generated, "Local currency", "LC", "Euro", "EUR", 4.0);
  ProjectData& d = slots[slot].data;
  // The local currency is copied from the generator, so only the euro's record comes from typing.
  d.currencies[0].image = generated.currencies[0].image;
  open();
  press("NewBut");
  enter(input("NameTEd"), "Euro");
  enter(input("CodeTEd"), "EUR");
  enter(input("RateATEd"), "1");
  enter(input("RateBTEd"), "4");
  press("AcceptBut");
  press("OkBut");
  ASSERT_EQ(d.image.currencyCount, 2);
  for (std::size_t c = 0; c < 2; ++c) {
    const CurrencyRecordImage& typed = d.currencies[c].image;
    const CurrencyRecordImage& made = generated.currencies[c].image;
    EXPECT_STREQ(typed.name, made.name) << c;
    EXPECT_STREQ(typed.code, made.code) << c;
    // The rates are compared exactly: typing "1" and "4" must give the very values the generator
    // stores for 4 local units to the euro.
    EXPECT_EQ(double{typed.rateA}, double{made.rateA}) << c;
    EXPECT_EQ(double{typed.rateB}, double{made.rateB}) << c;
  }
}

}  // namespace
