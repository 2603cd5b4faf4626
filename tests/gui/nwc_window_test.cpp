// The net working capital window: days and turnover typed, cut and pasted
// page by page, the product rows of the cost branches, the fixed values
// and the store into the committed blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/nwc_rows.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "user_driver.h"

namespace {

constexpr int slot = 1;
constexpr int secondStockName = 151;
constexpr int templateNames = 3;

class NwcWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::workingCapital, workingCapitalWindow);
    samples::build_single_product_plant(slot);
    item = samples::input(kindWorkingCapital, {}, slot);
    ASSERT_NE(item, nullptr);
  }
  void open() { open_on_item(WindowKind::workingCapital); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "LBox"); }
  VgmWidget* notebook() { return Vgm_ChildByName(window, "NBook"); }
  NwcRows& rows() { return *static_cast<NwcRows*>(item->workCopy); }
  void page(NwcPage p) { user::click_tab(notebook(), static_cast<int>(p)); }
  // The grid row (1-based) of the stock page's second product row.
  int finished_stock_row() {
    const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
    for (std::size_t i = 0; i < stock.size(); ++i) {
      if (stock[i].nameNumber == secondStockName && stock[i].listKind == templateNames) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c0, r0, c1, r1); }
  // Typed over the selection and accepted with Return.
  void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  // Edit > Cut or Edit > Copy a share: what went to the clipboard.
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

  user::ProgramCommands commands;
};

TEST_F(NwcWindow, OneProductHasItsTwoStockRowsInTheFirstBranch) {
  open();
  const int r = finished_stock_row();
  ASSERT_GT(r, 0);
  ProductRecordImage& product = slots[slot].data.products[0].image;
  const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
  EXPECT_EQ(stock[static_cast<std::size_t>(r) - 1].target, &product.coverageDaysB);
  EXPECT_EQ(stock[static_cast<std::size_t>(r) - 2].target, &product.coverageDaysA);
  int productRows = 0;
  for (const NwcRow& row : stock) productRows += row.itemRow ? 0 : 1;
  EXPECT_EQ(productRows, 2);
  EXPECT_FALSE(rows().of(NwcPage::sales).empty());
  keep_picture(window, "win_nwc_stock");
}

TEST_F(NwcWindow, DaysAndTurnoverAreOneValue) {
  open();
  const int r = finished_stock_row();
  select(1, r, 1, r);
  type("30");
  EXPECT_EQ(cell(1, r), "30.00");
  EXPECT_EQ(cell(2, r), "12.00");
  select(2, r, 2, r);
  type("4");
  EXPECT_EQ(cell(1, r), "90.00");
  select(2, r, 2, r);
  type("0");
  EXPECT_EQ(cell(1, r), "0.00");
  // Days are never negative: a minus typed is refused with a word, the
  // entry stays in the input line for correction and the cell keeps 0.
  {
    user::Messages boxes;
    select(1, r, 1, r);
    type("-5");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].number, messageGivenText);
    EXPECT_EQ(user::text(Vgm_ChildByName(window, "InputTEd")), "-5");
    EXPECT_EQ(cell(1, r), "0.00");
    type("5");
    EXPECT_EQ(cell(1, r), "5.00");
  }
  // Both columns take only 0, and say so.
  user::Messages boxes;
  select(1, r, 2, r);
  type("7");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].argument.substr(0, boxes.shown[0].argument.find('\n')),
            "Days and Turnover stand for one value: selected together they take only 0. Select one of them to type "
            "another number.");
  EXPECT_EQ(cell(1, r), "5.00");
}

TEST_F(NwcWindow, TypingDownAColumnSkipsHeadings) {
  open();
  const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
  const int n = static_cast<int>(stock.size());
  select(1, 1, 1, n);
  type("45");
  for (int r = 1; r <= n; ++r) {
    const NwcRow& row = stock[static_cast<std::size_t>(r) - 1];
    if (row.heading) {
      EXPECT_FALSE(row.target);
      EXPECT_EQ(cell(1, r), "---") << r;
    } else {
      EXPECT_EQ(cell(1, r), "45.00") << r;
    }
  }
}

TEST_F(NwcWindow, FixedValuesCutAndPaste) {
  open();
  page(NwcPage::fixed);
  ASSERT_EQ(Tkit_ListRowCount(grid()), 4);
  select(2, 3, 2, 3);
  EXPECT_FALSE(copied(commandCut).empty());
  EXPECT_EQ(cell(1, 3), "10.00") << "a percentage is not cut from the turnover column";
  select(1, 3, 1, 3);
  copied(commandCut);
  EXPECT_EQ(cell(1, 3), "0.00");
  select(1, 1, 1, 1);
  copied(commandCut);
  char defaultDays[32];
  std::snprintf(defaultDays, sizeof defaultDays, "%.2f", settings.defaultCoverage);
  EXPECT_EQ(cell(1, 1), defaultDays) << "the default days come back";
  paste_at(1, 4, 1, 4, "150");
  EXPECT_EQ(cell(1, 4), "150.00");
  {
    // Typed percentages stay within 100: a higher one is refused by the
    // row's name.
    user::Messages boxes;
    select(1, 4, 1, 4);
    type("120");
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string said = boxes.shown[0].argument.substr(0, boxes.shown[0].argument.find('\n'));
    EXPECT_EQ(said, user::cell(grid(), 0, 4) + " takes a percentage from 0 to 100.");
    EXPECT_EQ(cell(1, 4), "150.00");
  }
  // The paste dialog's percentage.
  commands.answer_paste("50");
  paste_at(2, 2, 2, 2, "360");
  EXPECT_EQ(cell(1, 2), "2.00");
  select(1, 1, 2, 2);
  EXPECT_EQ(copied(commandCopyShare), "");
  keep_picture(window, "win_nwc_fixed");
  slots[slot].resultsValid = 1;
  ok();
  EXPECT_FLOAT_EQ(slots[slot].data.image.nwcDaysD, 150.0f);
  EXPECT_FLOAT_EQ(slots[slot].data.image.nwcDaysB, 2.0f);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(NwcWindow, ProductDaysAreStoredAndAnUntouchedWindowStoresNothing) {
  open();
  const int r = finished_stock_row();
  select(1, r, 1, r);
  type("30");
  ok();
  EXPECT_FLOAT_EQ(slots[slot].data.products[0].image.coverageDaysB, 30.0f);
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  window = nullptr;
  open();
  ok();
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 0);
}

// After a page switch by its tab the cell the grid frames takes what is
// typed, whatever had the focus when the tab was clicked; a value still
// standing in the input line goes into the page it was typed for.
TEST_F(NwcWindow, AfterAPageSwitchTheFramedCellTakesTyping) {
  struct Case {
    const char* what;
    const char* before;  // typed into the stock row first (null: the cell only clicked)
    bool accepted;       // ... and accepted with Return
  };
  const Case cases[] = {
      {"the grid had the focus", nullptr, false},
      {"a value accepted with Return", "40", true},
      {"a value still standing in the input line", "40", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    const int r = finished_stock_row();
    select(1, r, 1, r);
    if (c.before) user::type(c.before);
    if (c.accepted) user::press(keys::Return);
    page(NwcPage::fixed);
    user::type("150");
    user::tab();
    EXPECT_EQ(cell(1, 1), "150.00");
    ok();
    ASSERT_FALSE(Vgm_WindowExists(window));
    window = nullptr;
    EXPECT_FLOAT_EQ(slots[slot].data.image.nwcDaysA, 150.0f);
    if (c.before) {
      EXPECT_FLOAT_EQ(slots[slot].data.products[0].image.coverageDaysB, 40.0f);
    }
  }
}

// The cell shown selected takes what is typed: at opening and after a
// switch to a page whose first row is a product's heading ("---"), the
// first cell with a value is framed. The heading was framed, and the
// digits typed there went nowhere.
TEST_F(NwcWindow, TheFramedCellHoldsAValueAtOpeningAndAfterAPageSwitch) {
  open();
  user::activate(window);
  struct Case {
    const char* what;
    int page;  // the page switched to first (none: as opened)
    const char* typed;
  };
  constexpr int asOpened = -1;
  const Case cases[] = {
      {"at opening", asOpened, "7"},
      {"on the liabilities page", static_cast<int>(NwcPage::liabilities), "8"},
      {"back on the stocks page", static_cast<int>(NwcPage::stock), "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.page != asOpened) page(static_cast<NwcPage>(c.page));
    ASSERT_EQ(cell(1, 1), "---") << "the page starts with a heading";
    EXPECT_GT(user::cell_rect(grid(), 1, 1).height, 0) << "the heading that names the rows stays in sight";
    int first = 2;
    while (cell(1, first) == "---") ++first;
    const std::string before = cell(1, first);
    type(c.typed);
    EXPECT_EQ(cell(1, first), std::string(c.typed) + ".00") << "was " << before;
  }
}

// A value typed on after one was accepted with Return is a new value: the
// digits went into the input line and vanished from the cell.
TEST_F(NwcWindow, TypingOnAfterReturnChangesTheCellAgain) {
  open();
  const int r = finished_stock_row();
  select(1, r, 1, r);
  type("30");
  type("5");
  EXPECT_EQ(cell(1, r), "305.00");
  user::press(keys::Backspace);
  user::tab();
  EXPECT_EQ(cell(1, r), "30.00");
}

TEST_F(NwcWindow, SalesPageShowsTheSalesItemsDays) {
  open();
  page(NwcPage::sales);
  ASSERT_GT(Tkit_ListRowCount(grid()), 0);
  bool found = false;
  for (int r = 1; r <= Tkit_ListRowCount(grid()); ++r) found = found || cell(1, r) == "15.00";
  EXPECT_TRUE(found);
  keep_picture(window, "win_nwc_sales");
}

// A product's stocks and receivables are its costs over their days: the
// rows of a product that has no costs of its own and no share of the
// common costs say so after their names. The fish cannery's two products,
// the fish meal with and without its cost items, with and without
// allocation keys.
class NwcWindowTwoProducts : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::workingCapital, workingCapitalWindow);
    samples::build_joint_venture(slot);
    item = samples::input(kindWorkingCapital, {}, slot);
    ASSERT_NE(item, nullptr);
  }
  void open() { open_on_item(WindowKind::workingCapital); }
  // The names the page's grid shows that end with the note.
  std::vector<std::string> noted_rows(NwcPage p) {
    user::click_tab(Vgm_ChildByName(window, "NBook"), static_cast<int>(p));
    VgmWidget* grid = Vgm_ChildByName(window, "LBox");
    const std::string note = text_by_number(noCostsNote, 0);
    std::vector<std::string> names;
    for (int r = 1; r <= Tkit_ListRowCount(grid); ++r) {
      const std::string name = user::cell(grid, 0, r);
      if (name.size() >= note.size() && name.compare(name.size() - note.size(), note.size(), note) == 0) {
        names.push_back(name);
      }
    }
    return names;
  }
  static constexpr int noCostsNote = 1940;
};

TEST_F(NwcWindowTwoProducts, RowsOfAProductWithoutCostsOfItsOwnSaySo) {
  struct Case {
    const char* what;
    bool mealCosts;       // the fish meal keeps its cost items
    bool allocationKeys;  // the common costs are shared by keys
    std::size_t stockRows, salesRows;
  } cases[] = {
      {"both products with costs of their own", true, false, 0, 0},
      {"the fish meal without cost items", false, false, 2, 1},
      {"the fish meal without cost items, the keys share the common costs", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectData& d = slots[slot].data;
    // The fish meal's cost branch (key 3): its items with or without data.
    samples::for_each_item(samples::input(kindProductionCosts, {3}, slot), [&](InputItem* i) {
      if (!c.mealCosts && i->data && i->data->type() == ItemDataType::Cost) i->data.reset();
    });
    d.image.allocationKeysEnabled = static_cast<std::int16_t>(c.allocationKeys ? 1 : 0);
    open();
    EXPECT_EQ(noted_rows(NwcPage::stock).size(), c.stockRows);
    EXPECT_EQ(noted_rows(NwcPage::sales).size(), c.salesRows);
    if (c.stockRows != 0) keep_picture(window, "win_nwc_no_costs");
    user::cancel(window);
  }
}

}  // namespace
