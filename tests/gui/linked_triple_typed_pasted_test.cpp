// The quantity, unit price and amount of one period, typed into and pasted
// over as a user does in each of the six places that show them: the
// investment, sales and production-cost windows (the three are columns of
// a period's row) and their table editors (rows of an item, in a period's
// column), on the full example. Every case of the typed and the pasted
// tables (tests/support/linked_triple_cases.h) first makes its triple by
// typing (0 over all three, then the quantity, the price and, for an
// amount alone, the amount), then types or pastes over its fields through
// the keys and Edit > Paste, and reads the three cells back. After OK the
// window opened anew shows the last case's triple: what the project holds.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "editor_rows.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "open_project_fixture.h"
#include "support/linked_triple_cases.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int desktopWidth = 1600, desktopHeight = 1000;

// Where a caller shows the three: a window in the columns of a period's
// row, a table editor in the rows of an item, in a period's column.
struct Caller {
  const char* what;
  WindowKind kind;
  bool editor;
  const char* grid;
  const char* names;  // an editor's grid of the items' names
  int page;           // an editor's page of the three (a window: -1)
  int kindOfItem;
  bool (*wanted)(const InputItem*);
  // The periods shown: every planning period, after the leading one where
  // the project has it, or the production periods alone. The cases are
  // typed into the first production period.
  bool allPeriods;
};

bool any_item(const InputItem*) { return true; }
// A cost of the first product: the costs common to all products have no
// quantity, price and amount of their own on the editor's page.
bool first_product_cost(const InputItem* i) { return i->key[0] == 2; }

const Caller callers[] = {
    {"investment window", WindowKind::investment, false, "GridLBox", nullptr, -1, kindInvestment, any_item, true},
    {"sales window", WindowKind::sales, false, "SalesLBox", nullptr, -1, kindSales, any_item, false},
    {"production-cost window", WindowKind::productionCost, false, "GridLBox", nullptr, -1, kindProductionCosts,
     first_product_cost, true},
    {"investment editor", WindowKind::investmentEditor, true, "InvestLBox1", "InvestLBox", 2, kindInvestment, any_item,
     true},
    {"sales editor", WindowKind::salesEditor, true, "SalesLBox1", "SalesLBox", 1, kindSales, any_item, false},
    {"production-cost editor", WindowKind::productionCostEditor, true, "PcostLBox1", "PcostLBox", 2,
     kindProductionCosts, first_product_cost, true},
};

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A pasted cell: the number, or the case's text that brings none (a blank,
// or a text that is no number).
std::string pasted_cell(const std::optional<double>& v, const char* notRead) {
  return v ? number_text(*v) : notRead;
}

class TypedAndPastedInEachPlace : public OpenProjectTest, public testing::WithParamInterface<Caller> {
 protected:
  void run(const std::function<void()>& steps) {
    OpenProjectTest::run(tables_tool::data_folder() + "/example_full_project.Q30", [&] {
      grow_and_measure(Vgm_MainWindow(), desktopWidth, desktopHeight);
      steps();
    });
  }
  const Caller& caller() const { return GetParam(); }
  int lead() const { return slots[slot].data.image.stbEnabled == 1 ? 1 : 0; }

  InputItem* find_item() const {
    InputItem* found = nullptr;
    samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (found || i->level == 0 || i->firstChild || !i->data || i->kind != caller().kindOfItem) return;
      if (node_window_kind(i, slot) == caller().kind && caller().wanted(i)) found = i;
    });
    return found;
  }

  // The table editors or the windows chosen from the menu, as the caller
  // needs them.
  void choose_windows_or_editors() const {
    const bool editors = slots[slot].detailedWindows == 0;
    if (editors != caller().editor) {
      user::choose_command(projectViews[slot].projectWindow, caller().editor ? commandTableEditors : commandClassicWindows);
    }
  }

  // The caller's window opened from the item's line; its grid and the
  // quantity's cell.
  bool open(InputItem* item) {
    if (!outline_driver::double_click_item(item, slot)) return false;
    window = Tkit_MdiActiveWindow();
    if (!window) return false;
    if (caller().editor) user::click_tab(Vgm_ChildByName(window, "NBook"), caller().page);
    grid = Vgm_ChildByName(window, caller().grid);
    if (!grid) return false;
    const ProjectData& data = slots[slot].data;
    const int firstProduction = caller().allPeriods ? lead() + data.constructionPeriods() + 1 : 1;
    column = caller().editor ? firstProduction : 1;
    row = caller().editor ? editor_rows::item_first_row(window, caller().names, item, slot) : firstProduction;
    return row > 0;
  }

  // The cell of field f (0 quantity, 1 price, 2 amount).
  int column_of(int f) const { return caller().editor ? column : column + f; }
  int row_of(int f) const { return caller().editor ? row + f : row; }

  // The fields first..last selected, the focus on the first.
  void select(int first, int last) const {
    user::select_cells(grid, column_of(last), row_of(last), column_of(first), row_of(first));
  }
  void type_over(int first, int last, const std::string& text) const {
    select(first, last);
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  CostTriple shown() const {
    double v[3] = {};
    for (int f = 0; f < 3; ++f) {
      const std::string text = user::cell(grid, column_of(f), row_of(f));
      EXPECT_TRUE(user::shown_number(text, &v[f])) << "field " << f << " shows \"" << text << "\"";
    }
    return {v[0], v[1], v[2]};
  }

  // The triple made by typing, as a user makes it.
  void make(const CostTriple& t) const {
    type_over(tripleQuantity, tripleAmount, "0");
    if (t.quantity != 0.0) type_over(tripleQuantity, tripleQuantity, number_text(t.quantity));
    if (t.price != 0.0) type_over(triplePrice, triplePrice, number_text(t.price));
    if (t.amount != t.quantity * t.price) type_over(tripleAmount, tripleAmount, number_text(t.amount));
    expect_shows(t, "made by typing");
  }

  void expect_shows(const CostTriple& want, const std::string& what) const {
    // The cells show two decimals.
    constexpr double shownCent = 0.005;
    const CostTriple got = shown();
    EXPECT_NEAR(got.quantity, want.quantity, shownCent) << what << ": the quantity";
    EXPECT_NEAR(got.price, want.price, shownCent) << what << ": the price";
    EXPECT_NEAR(got.amount, want.amount, shownCent) << what << ": the amount";
  }

  // The clipboard's text of the fields pasted over: a window's are a row's
  // cells, an editor's a column's.
  std::string clipboard_of(const PastedTripleCase& c) const {
    const std::optional<double> in[3] = {c.in.quantity, c.in.price, c.in.amount};
    std::string text;
    for (int f = c.first; f <= c.last; ++f) {
      if (f > c.first) text += caller().editor ? "\n" : "\t";
      text += pasted_cell(in[f], c.notRead);
    }
    return text;
  }

  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  int column = 0, row = 0;
};

TEST_P(TypedAndPastedInEachPlace, QuantityPriceAndAmountKeepTheirRule) {
  run([&] {
    user::ProgramCommands commands;
    choose_windows_or_editors();
    InputItem* item = find_item();
    ASSERT_NE(item, nullptr) << "no item for " << caller().what;
    ASSERT_TRUE(open(item)) << caller().what << " does not open on its item";
    for (const TypedTripleCase& c : typed_triple_cases()) {
      SCOPED_TRACE(std::string("typed: ") + c.what);
      make(c.before);
      type_over(c.first, c.last, number_text(c.value));
      expect_shows(caller().editor ? c.editors : c.windows, "typed");
    }
    CostTriple last{};
    int toldNotRead = 0;
    for (const PastedTripleCase& c : pasted_triple_cases()) {
      SCOPED_TRACE(std::string("pasted: ") + c.what);
      make(c.before);
      commands.answer_paste(number_text(c.factor * 100.0));
      select(c.first, c.last);
      user::paste_text(window, clipboard_of(c));
      expect_shows(c.after, "pasted");
      if (*c.notRead) ++toldNotRead;
      last = c.after;
    }
    if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("typed and pasted, ") + caller().what);
    user::ok(window);
    Vgm_ProcessEvents();
    ASSERT_FALSE(Vgm_WindowExists(window)) << "OK does not close";
    ASSERT_TRUE(open(item));
    expect_shows(last, "opened anew");
    user::cancel(window);
    // A number over all three that the place does not take is refused with
    // a word: the windows' 1 twice and 7, the editors' 7 (they take 1); a
    // pasted text that is no number is left out and told.
    const std::size_t typedRefused = caller().editor ? 1 : 3;
    EXPECT_EQ(shownBoxes, std::vector<int>(typedRefused + static_cast<std::size_t>(toldNotRead), messageGivenText));
  });
}

INSTANTIATE_TEST_SUITE_P(Callers, TypedAndPastedInEachPlace, testing::ValuesIn(callers),
                         [](const testing::TestParamInfo<Caller>& param) {
                           std::string name = param.param.what;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
