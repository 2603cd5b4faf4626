// The sales programme of a derived last product: the quantities follow the
// shares down the periods, shares outside 0 to 100 and negative prices are
// refused, an amount needs a quantity sold; cut, share copies and pastes;
// the store; the printed form's rows and its text on paper.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/share_tree.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "print/print_forms.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/win_print.h"
#include "print_results_fixture.h"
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
#include "windows/invest/invest_windows.h"
#include "windows/invest/programme_rules.h"
#include "told_messages.h"
#include "user_driver.h"

namespace {

constexpr int slot = 1;
constexpr int answerNoToStore = 3;

// The dairy: whey drinks (product 3) are derived from milk and cheese.
class DerivedSalesWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::derivedProductSales, derivedProductSalesWindow);
    samples::build_multi_product_plant(slot);
    item = samples::input(kindSales, {3}, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(committed(), nullptr);
    ASSERT_GE(slots[slot].data.productionPeriods(), 3);
  }
  SalesProgrammeData* committed() { return dynamic_cast<SalesProgrammeData*>(item->data.get()); }
  // Derived quantities of the first periods (the rest 0), every share 100
  // and price p, the chain run as the calculation leaves it.
  void derive(std::vector<double> quantities, double price = 0.0) {
    SalesProgrammeData& b = *committed();
    for (std::size_t k = 0; k < programme_periods(b); ++k) {
      b.shareEntries[k].available = k < quantities.size() ? quantities[k] : 0.0;
      b.shareEntries[k].share = 100.0;
      b.entries[k].unitPrice = price;
    }
    b.shareEntries[0].carried = b.shareEntries[0].available;
    recompute_programme_from(b, 0);
  }
  void open() { open_on_item(WindowKind::derivedProductSales); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "QSLBox"); }
  // The window closed by Cancel without storing, and opened again.
  void reopen() {
    {
      user::Messages boxes;
      boxes.answer(answerNoToStore);
      user::cancel(window);
    }
    ASSERT_FALSE(Vgm_WindowExists(window));
    open();
  }
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  static std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }
  // The columns: available, share, sold, price, amount.
  std::string available(int r) { return cell(1, r); }
  std::string share(int r) { return cell(2, r); }
  std::string sold(int r) { return cell(3, r); }
  std::string price(int r) { return cell(4, r); }
  std::string amount(int r) { return cell(5, r); }
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c0, r0, c1, r1); }
  // Typed over the selection and accepted with Return.
  void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Copy, Cut or Copy a share: what went to the clipboard.
  std::string copied(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  // Edit > Paste into the block, the text copied before it was selected.
  void paste_at(int c0, int r0, int c1, int r1, const char* text) {
    user::put_on_clipboard(text);
    select(c0, r0, c1, r1);
    user::choose_command(window, commandPaste);
  }
  void ok() { user::ok(window); }
  void expect_chain(std::vector<double> avail, std::vector<double> soldQuantities, const std::string& what) {
    for (std::size_t k = 0; k < avail.size(); ++k) {
      const int r = static_cast<int>(k) + 1;
      EXPECT_EQ(available(r), number(avail[k])) << what << " available, period " << r;
      EXPECT_EQ(sold(r), number(soldQuantities[k])) << what << " sold, period " << r;
    }
  }

  user::ProgramCommands commands;
};

TEST_F(DerivedSalesWindow, ShareOfAPeriodCarriesTheRestIntoTheNext) {
  derive({100, 100, 100});
  open();
  expect_chain({100, 100, 100}, {100, 100, 100}, "all sold");
  select(2, 1, 2, 1);
  type("60");
  expect_chain({100, 140, 100}, {60, 140, 100}, "60 % in period 1");
  keep_picture(window, "win_cdm_win2");
}

TEST_F(DerivedSalesWindow, APriceMakesTheAmountsOfTheQuantitiesSold) {
  derive({65, 125, 120}, 4.0);
  open();
  select(2, 1, 2, 1);
  type("50");
  expect_chain({65, 157.5, 120}, {32.5, 157.5, 120}, "50 % in period 1");
  const double amounts[] = {130, 630, 480};
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(amount(r), number(amounts[r - 1])) << "period " << r;
}

// What a typed value does by the column it goes into.
TEST_F(DerivedSalesWindow, TypedValuesOutsideTheirRangeChangeNothing) {
  struct Case {
    const char* what;
    int column;
    const char* typed;
    double share, price, amount;  // of period 2 afterwards
  };
  const Case cases[] = {
      {"share above 100", 2, "150", 100, 2, 200},
      {"negative price", 4, "-1", 100, 2, 200},
      {"negative amount", 5, "-1", 100, 2, 200},
      {"not a number", 2, "abc", 100, 2, 200},
      {"into the quantity sold", 3, "7", 100, 2, 200},
      {"into the quantity available", 1, "7", 100, 2, 200},
      {"a price", 4, "3", 100, 3, 300},
      {"an amount", 5, "500", 100, 5, 500},
      {"no share", 2, "0", 0, 2, 0},
  };
  derive({100, 100, 100}, 2.0);
  open();
  for (const Case& c : cases) {
    select(c.column, 2, c.column, 2);
    type(c.typed);
    EXPECT_EQ(share(2), number(c.share)) << c.what;
    EXPECT_EQ(price(2), number(c.price)) << c.what;
    EXPECT_EQ(amount(2), number(c.amount)) << c.what;
    if (c.share == 0.0) {
      // A share of 0 carries everything on.
      EXPECT_EQ(available(3), number(200.0));
    }
    reopen();
  }
}

// The quantities available and sold are worked out from the shares: a key
// typed on them is not taken, as on a cell without a value, where the
// input line took it and Return then dropped it without a word; the line
// is empty and dimmed there.
TEST_F(DerivedSalesWindow, KeysOnTheWorkedOutQuantitiesAreNotTaken) {
  derive({100, 100, 100}, 2.0);
  open();
  VgmWidget* line = Vgm_ChildByName(window, "Inputline");
  for (int column : {1, 3}) {
    user::click_cell(grid(), column, 2);
    // The input line stands for no value there: empty and dimmed.
    EXPECT_FALSE(user::enabled(line)) << "column " << column;
    EXPECT_EQ(user::text(line), "") << "column " << column;
    user::type("7");
    EXPECT_EQ(user::text(line), "") << "column " << column;
    EXPECT_EQ(user::focused(), grid()) << "column " << column;
  }
  // A share takes a value: the line shows it, usable.
  user::click_cell(grid(), programmeShare, 2);
  EXPECT_TRUE(user::enabled(line));
  double shown = 0.0;
  EXPECT_TRUE(user::shown_number(user::text(line), &shown));
  EXPECT_EQ(shown, 100.0);
  // A block that holds a share takes the value for it.
  select(1, 2, 2, 2);
  type("40");
  EXPECT_EQ(share(2), number(40.0));
  EXPECT_EQ(available(2), number(100.0));
  EXPECT_EQ(sold(2), number(40.0));
}

// Where nothing is sold the amount follows the quantity as it does (0 at
// any price) and takes no keys, as the quantities take none: a typed
// amount set the price and the amount to 0 without a word. The price
// stays for a share that sells; where something is sold an amount is
// taken and gives the price.
TEST_F(DerivedSalesWindow, AnAmountWhereNothingIsSoldTakesNoKeys) {
  // Period 1 sells all 100, period 2 has nothing to sell.
  derive({100, 0, 0}, 2.0);
  open();
  VgmWidget* line = Vgm_ChildByName(window, "Inputline");
  user::click_cell(grid(), programmeAmount, 2);
  const std::string shown = user::text(line);
  user::type("500");
  EXPECT_EQ(user::text(line), shown) << "the keys went to the input line";
  EXPECT_EQ(user::focused(), grid());
  user::press(keys::Return);
  EXPECT_EQ(price(2), number(2.0));
  EXPECT_EQ(amount(2), number(0.0));

  // A block of amounts over both periods: the period that sells takes it.
  select(programmeAmount, 1, programmeAmount, 2);
  type("500");
  EXPECT_EQ(amount(1), number(500.0));
  EXPECT_EQ(price(1), number(5.0));
  EXPECT_EQ(price(2), number(2.0));
  EXPECT_EQ(amount(2), number(0.0));

  // A share of 60 % in period 1 carries 40 into period 2, which then sells
  // and takes an amount.
  select(programmeShare, 1, programmeShare, 1);
  type("60");
  EXPECT_EQ(sold(2), number(40.0));
  EXPECT_EQ(amount(2), number(80.0));
  select(programmeAmount, 2, programmeAmount, 2);
  type("100");
  EXPECT_EQ(price(2), number(2.5));
  EXPECT_EQ(amount(2), number(100.0));

  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  EXPECT_DOUBLE_EQ(committed()->entries[0].amount, 300.0);
  EXPECT_DOUBLE_EQ(committed()->entries[0].unitPrice, 5.0);
  EXPECT_DOUBLE_EQ(committed()->entries[1].amount, 100.0);
  EXPECT_DOUBLE_EQ(committed()->entries[1].unitPrice, 2.5);
  EXPECT_DOUBLE_EQ(committed()->entries[2].unitPrice, 2.0);
}

// The clipboard leaves a price where nothing is sold as the keys do: a cut
// or a share of the amount alone, and a pasted amount, change nothing there.
TEST_F(DerivedSalesWindow, TheClipboardKeepsThePriceWhereNothingIsSold) {
  derive({100, 0, 0}, 2.0);
  open();
  select(programmeAmount, 2, programmeAmount, 2);
  copied(commandCut);
  EXPECT_EQ(price(2), number(2.0));
  commands.answer_share("40");
  select(programmeAmount, 2, programmeAmount, 2);
  copied(commandCopyShare);
  EXPECT_EQ(price(2), number(2.0));
  paste_at(programmeAmount, 2, programmeAmount, 2, "500");
  EXPECT_EQ(price(2), number(2.0));
  EXPECT_EQ(amount(2), number(0.0));
  // A cut of price and amount takes the price too.
  select(programmePrice, 2, programmeAmount, 2);
  copied(commandCut);
  EXPECT_EQ(price(2), number(0.0));
}

TEST_F(DerivedSalesWindow, CutsSharesAndPastes) {
  derive({100, 100, 100}, 2.0);
  open();
  // A cut share becomes 0 and carries the quantity on; the available
  // quantities copy as 0.
  select(1, 1, 2, 1);
  EXPECT_EQ(copied(commandCut), "0.000000\t100.000000");
  EXPECT_EQ(share(1), number(0.0));
  expect_chain({100, 200, 100}, {0, 200, 100}, "cut share");
  EXPECT_EQ(amount(1), number(0.0));

  // A share of 40 % of period 3's share, quantity, price and amount (the
  // share dialog's percentage).
  commands.answer_share("40");
  select(2, 3, 5, 3);
  EXPECT_EQ(copied(commandCopyShare), "40.000000\t40.000000\t2.000000\t80.000000");
  EXPECT_EQ(share(3), number(60.0));
  EXPECT_EQ(sold(3), number(60.0));

  // A copy changes nothing.
  select(4, 2, 5, 2);
  EXPECT_EQ(copied(commandCopy), "2.000000\t400.000000");
  EXPECT_EQ(amount(2), number(400.0));

  // Pasting share and price at 50 % (the paste dialog's percentage): the
  // share is scaled, the price not.
  commands.answer_paste("50");
  paste_at(2, 1, 4, 1, "80\t999\t3");
  EXPECT_EQ(share(1), number(40.0));
  EXPECT_EQ(sold(1), number(40.0));
  EXPECT_EQ(price(1), number(3.0));
  EXPECT_EQ(available(2), number(160.0));
  // A share scaled above 100 is left out, and the paste says so.
  commands.answer_paste("200");
  {
    user::Messages boxes;
    paste_at(2, 1, 2, 1, "80");
    EXPECT_EQ(boxes.shown.size(), 1u);
  }
  EXPECT_EQ(share(1), number(40.0));
}

// A pasted share outside 0 to 100 %, or a negative price or amount, leaves
// its period as it was, and the paste says so once it is done: one message
// that counts the values left out by column, names their periods and says
// what each takes. They were left out without a word. What the cells take
// stays taken.
TEST_F(DerivedSalesWindow, APasteTellsTheValuesItDidNotTake) {
  const std::string share = "Share sold (%) takes a percentage from 0 to 100.";
  struct Shown {
    int column, row;
    double value;
  };
  const struct {
    const char* what;
    const char* percent;  // the paste dialog's
    int column, lastColumn;  // the block over periods 1 to 3
    const char* pasted;
    std::string told;  // "": no message
    std::vector<Shown> shown;
  } cases[] = {
      {"shares taken", "100", programmeShare, programmeShare, "40\n60\n0", "",
       {{programmeShare, 1, 40}, {programmeShare, 2, 60}, {programmeShare, 3, 0}}},
      {"a share above 100", "100", programmeShare, programmeShare, "40\n150\n60",
       "A pasted value was not taken, in 01/2029: " + share,
       {{programmeShare, 1, 40}, {programmeShare, 2, 100}, {programmeShare, 3, 60}}},
      {"shares scaled above 100", "200", programmeShare, programmeShare, "80\n30\n51",
       "2 pasted values were not taken, in 07/2028, 07/2029: " + share,
       {{programmeShare, 1, 100}, {programmeShare, 2, 60}, {programmeShare, 3, 100}}},
      {"a negative price and a negative amount", "100", programmePrice, programmeAmount, "-1\t500\n3\t-7\n4\t8",
       "A pasted value was not taken, in 07/2028: Unit price takes a number of 0 or more.\n"
       "A pasted value was not taken, in 01/2029: Amount takes a number of 0 or more.",
       {{programmePrice, 1, 5}, {programmeAmount, 1, 500}, {programmePrice, 2, 3}, {programmeAmount, 2, 300},
        {programmeAmount, 3, 8}}},
  };
  derive({100, 100, 100}, 2.0);
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    commands.answer_paste(c.percent);
    std::vector<user::Message> told;
    {
      user::Messages boxes;
      paste_at(c.column, 1, c.lastColumn, 3, c.pasted);
      told = boxes.shown;
    }
    EXPECT_EQ(told, user::told_as_given(c.told));
    for (const Shown& v : c.shown) EXPECT_EQ(cell(v.column, v.row), number(v.value)) << v.column << ", " << v.row;
    reopen();
  }
}

TEST_F(DerivedSalesWindow, OkStoresTheArraysAndKeepsTheShareOfTheTree) {
  derive({100, 100, 100}, 2.0);
  committed()->image.value = 80.0;
  slots[slot].resultsValid = 1;
  open();
  select(2, 1, 2, 1);
  type("60");
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_DOUBLE_EQ(committed()->shareEntries[0].share, 60.0);
  EXPECT_DOUBLE_EQ(committed()->shareEntries[1].carried, 140.0);
  EXPECT_DOUBLE_EQ(committed()->entries[1].amount, 280.0);
  EXPECT_DOUBLE_EQ(committed()->image.value, 80.0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(item->dataState, 0);
}

TEST_F(DerivedSalesWindow, OkWithoutChangesKeepsTheResults) {
  derive({100, 100, 100}, 2.0);
  slots[slot].resultsValid = 1;
  open();
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

// A figure the window shows as OK is pressed is the figure it shows again,
// after the calculation has run the share tree over the programme. Each
// amount lies on a half cent (hand computation: available x share x
// price), where the same products taken in another order differ in the
// last bit and show a cent apart: the window's chain showed the first
// three a cent above what the calculation then left, the fourth a cent
// below. The typed amounts come back as typed over awkward quantities.
TEST_F(DerivedSalesWindow, FiguresShownAtOkAreShownAgainAfterTheCalculation) {
  struct Case {
    const char* what;
    double available, price;  // of every period, shares 100 before
    int column;               // typed over periods 1 to 3
    const char* typed;
    int period;
    const char* shown;
  };
  const Case cases[] = {
      {"share 7 of 150 at 0.15", 150, 0.15, programmeShare, "7", 1, "1.57"},
      {"share 9 of 125 at 600, third period", 125, 600, programmeShare, "9", 3, "18,482.17"},
      {"share 7 of 150 at 4.55", 150, 4.55, programmeShare, "7", 1, "47.77"},
      {"share 29 of 100 at 2.50, second period", 100, 2.5, programmeShare, "29", 2, "123.98"},
      {"amount over 1762.467 at 90 %", 1762.467, 600, programmeAmount, "951732.17", 2, "951,732.17"},
      {"amount over a third", 1.0 / 3.0, 600, programmeAmount, "0.01", 1, "0.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    derive({c.available, c.available, c.available}, c.price);
    if (c.column == programmeAmount) {
      for (ShareEntry& e : committed()->shareEntries) e.share = 90.0;
      recompute_programme_from(*committed(), 0);
    }
    open();
    select(c.column, 1, c.column, 3);
    type(c.typed);
    const std::string atOk = amount(c.period);
    ok();
    ASSERT_FALSE(Vgm_WindowExists(window));
    recompute_share_tree(item, item, 100.0, slot);
    open();
    EXPECT_EQ(atOk, c.shown);
    EXPECT_EQ(amount(c.period), atOk);
    {
      user::Messages boxes;
      boxes.answer(answerNoToStore);
      user::cancel(window);
    }
    ASSERT_FALSE(Vgm_WindowExists(window));
  }
}

// The dairy's whey programme typed in (shares 90, price 600) over what the
// calculation derived is the programme the sample generator writes, to the
// last bit.
TEST_F(DerivedSalesWindow, TheDairysWheyProgrammeTypedInIsTheGenerators) {
  const SalesProgrammeData reference = *committed();
  auto block = std::make_unique<SalesProgrammeData>();
  init_sales_programme_data(*block, 3, slot);
  for (std::size_t k = 0; k < programme_periods(*block); ++k) {
    block->shareEntries[k].available = reference.shareEntries[k].available;
  }
  block->shareEntries[0].carried = block->shareEntries[0].available;
  recompute_programme_from(*block, 0);
  item->data = std::move(block);
  open();
  const int rows = slots[slot].data.productionPeriods();
  select(2, 1, 2, rows);
  type("90");
  select(4, 1, 4, rows);
  type("600");
  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  const SalesProgrammeData& stored = *committed();
  for (std::size_t k = 0; k < programme_periods(reference); ++k) {
    // To the last bit: a figure a bit apart shows a cent apart on a half cent.
    EXPECT_EQ(stored.shareEntries[k].carried, reference.shareEntries[k].carried) << "period " << k + 1;
    EXPECT_EQ(stored.shareEntries[k].share, 90.0) << "period " << k + 1;
    EXPECT_EQ(stored.entries[k].quantity, reference.entries[k].quantity) << "period " << k + 1;
    EXPECT_EQ(stored.entries[k].unitPrice, 600.0) << "period " << k + 1;
    EXPECT_EQ(stored.entries[k].amount, reference.entries[k].amount) << "period " << k + 1;
  }
}

// ---- the printed form ----------------------------------------------------------------------

class DerivedSalesPage : public DerivedSalesWindow {
 protected:
  // The form prints in the report language: here the interface's.
  void SetUp() override {
    DerivedSalesWindow::SetUp();
    savedOutput = outputStrings;
    outputStrings = interfaceStrings;
  }
  void TearDown() override {
    outputStrings = savedOutput;
    DerivedSalesWindow::TearDown();
  }
  ResHandle* savedOutput = nullptr;
  int rows() {
    PrintPageRequest request;
    request.pageKind = pageForm;
    request.object = item;
    request.slot = slot;
    PrintPage page;
    if (make_win_cdm_print_page2(request, &page) != 1) return 0;
    const int n = Tkit_ListRowCount(Vgm_ChildByName(page.document, "SalesLBox"));
    if (keepPicture) keep_picture(page.ownWindow, "win_cdm_print2");
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
    return n;
  }
  bool keepPicture = false;
};

TEST_F(DerivedSalesPage, RowsRunToTheLastPeriodWithAValueOrAShare) {
  const int periods = slots[slot].data.productionPeriods();
  ASSERT_GE(periods, 6);
  derive({});
  keepPicture = true;
  EXPECT_EQ(rows(), periods) << "shares of 100 print every period";
  keepPicture = false;
  derive({100, 100, 100, 100}, 2.0);
  for (std::size_t k = 4; k < programme_periods(*committed()); ++k) {
    committed()->shareEntries[k].share = 0.0;
    committed()->entries[k].unitPrice = 0.0;
  }
  recompute_programme_from(*committed(), 0);
  EXPECT_EQ(rows(), 4);
  committed()->shareEntries.clear();
  EXPECT_EQ(rows(), 1);
  item->data.reset();
  EXPECT_EQ(rows(), 0) << "no page without data";
}

using DerivedSalesPrint = PrintResultsTest;

TEST_F(DerivedSalesPrint, TheDairysWheyProgrammePrintsItsShares) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
  register_window(WindowKind::derivedProductSales, derivedProductSalesWindow);
  InputItem* whey = samples::input(kindSales, {3}, 0);
  ASSERT_NE(whey, nullptr);
  add_print_list_entry(entryInputItem, whey, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  // A form prints as a picture of its page (nothing to read back).
  EXPECT_GE(pdf_pages(), 1);
  EXPECT_TRUE(keep_page_picture(1, "win_cdm_printed"));
  clear_window_registry();
}

}  // namespace
