// The investment table editor on the loans example: its pages, the
// depreciation terms and their coupling, the period rules, the disposal
// details, the printed lines, the clipboard and the commit.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "told_messages.h"
#include "user_driver.h"
#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/item_edits.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print_results_fixture.h"
#include "single_editor_fixture.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "tools/samples/sample_setup.h"
#include "windows/economic/economic_windows.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr int investmentEntry = 2;
constexpr int depreciationPage = 1;
constexpr int periodsPage = 2;
// The depreciation page's columns and the rows of an item on the period
// page, from its first.
constexpr int methodColumn = 1, rateColumn = 3, lifeColumn = 4, salvageColumn = 5;
constexpr int quantityRow = 0, priceRow = 1, amountRow = 2, disposalRow = 3;
constexpr int decliningTwice = 2, lifeOnly = 3;

// The disposal dialog stands in: it records its request and, when asked,
// sets a proceeds value as the user would.
std::vector<WindowRequest> dialogRequests;
bool dialogSetsProceeds = false;
int fake_entry_dialog(const WindowRequest& request) {
  dialogRequests.push_back(request);
  if (dialogSetsProceeds) static_cast<InvestmentEntry*>(request.object)->residualValue = 5000.0;
  return 1;
}
const WindowModule fakeEntryDialog = {.open = fake_entry_dialog};

using single_editor_tests::Rule;
using single_editor_tests::SingleEditorTest;
using single_editor_tests::rule_under;

class InvestmentEditorTest : public SingleEditorTest {
 protected:
  InvestmentEditorTest() : SingleEditorTest(WindowKind::investmentEditor, investmentEditor, investmentEntry) {}

  void SetUp() override {
    SingleEditorTest::SetUp();
    register_window(WindowKind::investmentEntry, fakeEntryDialog);
    register_window(WindowKind::sharePercent, sharePercentDialog);
    register_window(WindowKind::pastePercent, pastePercentDialog);
    dialogRequests.clear();
    dialogSetsProceeds = false;
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    SingleEditorTest::TearDown();
  }

  InputItem* item(std::initializer_list<int> key) { return samples::input(kindInvestment, key, 0); }

  static void choose(TableEditorState* s, int column, int row, int value) {
    VgmWidget* g = editor_value_grid(*s, s->page);
    select(g, {{column, row}});
    VgmWidget* combo = Vgm_Child(s->window, s->member->children.inputCombo);
    ASSERT_TRUE(Vgm_IsVisible(combo));
    for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
      if (Tkit_ComboItemValue(combo, k) == value) user::choose(combo, k);
    }
    Vgm_ProcessEvents();
  }

  // The number a cell of the page's value grid shows (a test failure when
  // it shows none).
  static double shown(TableEditorState* s, int column, int row) {
    const std::string text = user::cell(editor_value_grid(*s, s->page), column, row);
    double value = 0.0;
    EXPECT_TRUE(user::shown_number(text, &value)) << "column " << column << ", row " << row << ": " << text;
    return value;
  }

  // The period column of the first period whose amount the item's row on
  // the period page (shown) is not 0, or -1.
  static int amount_column(TableEditorState* s, int r) {
    for (int c = 1; c <= s->lastColumn[periodsPage]; ++c) {
      if (shown(s, c, r + amountRow) != 0.0) return c;
    }
    return -1;
  }

  // The item's quantity, price and amount typed to 0 in every period.
  static void empty_periods(TableEditorState* s, int r) {
    ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
    put(s, {{1, r + quantityRow}, {s->lastColumn[periodsPage], r + amountRow}}, "0");
  }

  // The editor's OK clicked.
  void click_ok() {
    user::click(Vgm_Child(window, editor_state(window)->member->children.okButton));
    Vgm_ProcessEvents();
  }
};

TEST_F(InvestmentEditorTest, PagesShowTheirCellsAndPictures) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  const int r = row_of(s, land);
  ASSERT_GT(r, 0);
  EXPECT_EQ(s->lastColumn[depreciationPage], 5);
  EXPECT_TRUE(render_test_picture(window, "investment_editor_parameters"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, depreciationPage));
  EXPECT_TRUE(Vgm_IsVisible(editor_value_grid(*s, depreciationPage)));
  EXPECT_EQ(text(s, 0, 3, depreciationPage), text_by_number(920, 0));
  EXPECT_TRUE(render_test_picture(window, "investment_editor_depreciation"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  EXPECT_EQ(text(s, r + 3, 0, periodsPage), text_by_number(594, 0));
  EXPECT_TRUE(render_test_picture(window, "investment_editor_periods"));
}

// Light rules separate the four rows of an item on the period page and
// only the first row elsewhere; the item's block ends in a full rule.
TEST_F(InvestmentEditorTest, LightRulesFollowThePage) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  const int r = row_of(s, land);
  ASSERT_GT(r, 0);
  using enum Rule;
  const std::vector<Rule> firstOnly{light, none, none, full}, everyRow{light, light, light, full};
  struct Case {
    int page;
    std::vector<Rule> rules;
  };
  for (const Case& k : {Case{parameterPage, firstOnly}, Case{depreciationPage, firstOnly}, Case{periodsPage, everyRow}}) {
    SCOPED_TRACE(k.page);
    ASSERT_NO_FATAL_FAILURE(show_page(s, k.page));
    VgmWidget* g = editor_value_grid(*s, k.page);
    for (int k2 = 0; k2 < 4; ++k2) EXPECT_EQ(rule_under(g, 1, r + k2), k.rules[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
  }
  // The name grid: the light rule under the currency of the first row only.
  VgmWidget* names = editor_name_grid(*s);
  const std::vector<Rule> nameColumn{none, none, none, full};
  for (int k2 = 0; k2 < 4; ++k2) {
    EXPECT_EQ(rule_under(names, currencyColumnOfNames, r + k2), firstOnly[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
    EXPECT_EQ(rule_under(names, iconColumn, r + k2), nameColumn[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
  }
}

TEST_F(InvestmentEditorTest, RateAndLifeFollowEachOther) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* plant = item({4});
  TableEditorState* s = open_editor(plant);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, depreciationPage));
  const int r = row_of(s, plant);
  VgmWidget* g = editor_value_grid(*s, depreciationPage);
  auto method_shown = [&](int method) { return text_by_number(text_number::depreciation_method_text(method), 0); };
  ASSERT_NO_FATAL_FAILURE(choose(s, methodColumn, r, decliningTwice));
  EXPECT_EQ(user::cell(g, methodColumn, r), method_shown(decliningTwice));
  // Hand computation: with the doubled rate a life of 10 years gives
  // 200 / 10 = 20 %; a rate whose straight life (100 / 25 = 4) is below the
  // life keeps the life; one whose straight life (100 / 5 = 20) is not
  // gives the doubled life 200 / 5 = 40.
  put(s, {{rateColumn, r}}, "0");
  put(s, {{lifeColumn, r}}, "10");
  EXPECT_DOUBLE_EQ(shown(s, rateColumn, r), 20.0);
  put(s, {{rateColumn, r}}, "25");
  EXPECT_DOUBLE_EQ(shown(s, rateColumn, r), 25.0);
  EXPECT_DOUBLE_EQ(shown(s, lifeColumn, r), 10.0);
  put(s, {{rateColumn, r}}, "5");
  EXPECT_DOUBLE_EQ(shown(s, lifeColumn, r), 40.0);
  // Straight line on the cost: 100 / 25 = 4 years.
  ASSERT_NO_FATAL_FAILURE(choose(s, methodColumn, r, 0));
  EXPECT_EQ(user::cell(g, methodColumn, r), method_shown(0));
  put(s, {{rateColumn, r}}, "25");
  EXPECT_DOUBLE_EQ(shown(s, lifeColumn, r), 4.0);
  // Rate, life and salvage at once: each column by its own rule.
  put(s, {{rateColumn, r}, {lifeColumn, r}, {salvageColumn, r}}, "20");
  EXPECT_DOUBLE_EQ(shown(s, rateColumn, r), 5.0);
  EXPECT_DOUBLE_EQ(shown(s, lifeColumn, r), 20.0);
  EXPECT_DOUBLE_EQ(shown(s, salvageColumn, r), 20.0);
  {
    // A salvage above 100 % and a negative rate are refused with a word,
    // and given up with Escape.
    user::Messages boxes;
    put(s, {{salvageColumn, r}}, "120");
    EXPECT_EQ(boxes.shown.size(), 1u);
    user::press(keys::Escape);
    EXPECT_DOUBLE_EQ(shown(s, salvageColumn, r), 20.0);
    put(s, {{rateColumn, r}}, "-3");
    EXPECT_EQ(boxes.shown.size(), 2u);
    user::press(keys::Escape);
    EXPECT_DOUBLE_EQ(shown(s, rateColumn, r), 5.0);
  }
  ASSERT_NO_FATAL_FAILURE(choose(s, methodColumn, r, lifeOnly));
  EXPECT_EQ(user::cell(g, rateColumn, r), "---");
  // After OK the project holds what the page showed last.
  click_ok();
  ASSERT_NE(plant->data, nullptr);
  const DepreciationParams& kept = static_cast<const InvestmentData&>(*plant->data).image.depreciation;
  EXPECT_EQ(kept.method, lifeOnly);
  EXPECT_DOUBLE_EQ(kept.life, 20.0);
  EXPECT_DOUBLE_EQ(kept.salvage, 20.0);
}

TEST_F(InvestmentEditorTest, PeriodRulesKeepTheAmount) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* plant = item({4});
  TableEditorState* s = open_editor(plant);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, plant);
  const int c = s->lastColumn[periodsPage];
  // Hand computation: 4 at 2.5 is 10; an amount of 20 for 4 is 5 each. A
  // value typed into all three rows at once is taken only when it is 0 or
  // 1 (2 leaves the 4); 0 empties the period; an amount alone stands.
  put(s, {{c, r + quantityRow}}, "4");
  put(s, {{c, r + priceRow}}, "2.5");
  EXPECT_DOUBLE_EQ(shown(s, c, r + amountRow), 10.0);
  put(s, {{c, r + amountRow}}, "20");
  EXPECT_DOUBLE_EQ(shown(s, c, r + priceRow), 5.0);
  put(s, {{c, r + quantityRow}, {c, r + amountRow}}, "2");
  EXPECT_DOUBLE_EQ(shown(s, c, r + quantityRow), 4.0);
  put(s, {{c, r + quantityRow}, {c, r + amountRow}}, "0");
  EXPECT_DOUBLE_EQ(shown(s, c, r + amountRow), 0.0);
  put(s, {{c, r + amountRow}}, "700");
  EXPECT_DOUBLE_EQ(shown(s, c, r + amountRow), 700.0);
  EXPECT_DOUBLE_EQ(shown(s, c, r + quantityRow), 0.0);
}

TEST_F(InvestmentEditorTest, GivenDisposalDetailsArePrintedUnderTheirLabels) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, land);
  const int c = amount_column(s, r);
  ASSERT_GT(c, 0);
  const int empty = c + 1 <= s->lastColumn[periodsPage] ? c + 1 : c - 1;
  // The details given in the dialog of the period with the amount.
  dialogSetsProceeds = true;
  user::double_click_cell(editor_value_grid(*s, periodsPage), c, r + disposalRow);
  Vgm_ProcessEvents();
  ASSERT_EQ(dialogRequests.size(), 1u);
  EXPECT_TRUE(render_test_picture(window, "investment_editor_disposal_marker"));
  // Printed: seven lines, the details labelled, "---" without amount.
  EditorPrintTable table;
  make_editor_print_rows(*s, table);
  std::vector<int> lines;
  for (int l = 1; l <= table.lastLine; ++l) {
    if (table.lines[static_cast<std::size_t>(l)].row >= r && table.lines[static_cast<std::size_t>(l)].row <= r + 3) lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 7u);
  const int labels = table.lastColumn - s->lastColumn[periodsPage];
  const int expected[] = {594, 906, 905, 588};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(editor_print_cell_text(*s, table, lines[static_cast<std::size_t>(3 + k)], labels), text_by_number(expected[k], 1));
    EXPECT_EQ(editor_print_cell_text(*s, table, lines[static_cast<std::size_t>(3 + k)], labels + empty), "---");
  }
  EXPECT_EQ(editor_print_cell_text(*s, table, lines[6], labels + c), "5000.00");
}

// A double click on the disposal cell of a period with an
// amount opens the details of that period; on one without, nothing opens.
TEST_F(InvestmentEditorTest, ADoubleClickOnTheDisposalRowOpensTheDetails) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, land);
  const int c = amount_column(s, r);
  ASSERT_GT(c, 0);
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  const int empty = c + 1 <= s->lastColumn[periodsPage] ? c + 1 : c - 1;
  ASSERT_EQ(shown(s, empty, r + amountRow), 0.0);
  VgmWidget* g = editor_value_grid(*s, periodsPage);
  auto double_click = [&](int column, int row) {
    user::double_click_cell(g, column, row);
    Vgm_ProcessEvents();
  };
  ASSERT_NO_FATAL_FAILURE(double_click(empty, r + 3));
  EXPECT_TRUE(dialogRequests.empty());
  ASSERT_NO_FATAL_FAILURE(double_click(c, r));  // the quantity row: no details
  EXPECT_TRUE(dialogRequests.empty());
  ASSERT_NO_FATAL_FAILURE(double_click(c, r + 3));
  ASSERT_EQ(dialogRequests.size(), 1u);
  EXPECT_EQ(dialogRequests[0].kind, WindowKind::investmentEntry);
  EXPECT_NE(dialogRequests[0].object, nullptr);
  EXPECT_EQ(dialogRequests[0].values[0], c - lead);
  EXPECT_EQ(dialogRequests[0].values[1], lead);
}

TEST_F(InvestmentEditorTest, CommitDropsAnItemBackAtItsDefaults) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  ASSERT_NE(land->data, nullptr);
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  const int r = row_of(s, land);
  ASSERT_NO_FATAL_FAILURE(empty_periods(s, r));
  // Depreciation terms alone keep no data.
  ASSERT_NO_FATAL_FAILURE(show_page(s, depreciationPage));
  put(s, {{lifeColumn, r}}, "12");
  click_ok();
  EXPECT_EQ(land->data, nullptr);
  EXPECT_EQ(land->dataState, 1);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
}

// The first leaf below an item.
InputItem* first_leaf(InputItem* item) {
  while (item && item->firstChild) item = item->firstChild;
  return item;
}

TEST_F(InvestmentEditorTest, CommitDeletesTheCounterpartOfAnEmptiedItem) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  InputItem* linked = nullptr;
  std::function<void(InputItem*)> walk = [&](InputItem* i) {
    for (; i && !linked; i = i->nextSibling) {
      if (i->linkedItem && i->data && !i->firstChild) linked = i;
      walk(i->firstChild);
    }
  };
  walk(slots[0].data.itemRoot(rootInvestment)->firstChild);
  if (!linked) {
    linked = first_leaf(slots[0].data.itemRoot(rootInvestment));
    add_economic_item(linked, 0);
  }
  ASSERT_NE(linked, nullptr);
  ASSERT_NE(linked->linkedItem, nullptr);
  ASSERT_NE(linked->data, nullptr);
  TableEditorState* s = open_editor(linked);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(empty_periods(s, row_of(s, linked)));
  click_ok();
  EXPECT_EQ(linked->data, nullptr);
  EXPECT_EQ(linked->linkedItem, nullptr);
  EXPECT_EQ(linked->dataState, 1);
}

TEST_F(InvestmentEditorTest, AnOpenCounterpartRefusesTheEditor) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  InputItem* branch = slots[0].data.itemRoot(rootEconomic);
  ASSERT_NE(branch, nullptr);
  InputItem* inputs = branch->firstChild->nextSibling->nextSibling;
  ASSERT_NE(inputs, nullptr);
  InputItem* counterpart = first_leaf(inputs->firstChild);
  ASSERT_NE(counterpart, nullptr);
  // The counterpart's valuation window open, as its line in the outline
  // opens it.
  register_window(WindowKind::economicInput, inputValuationWindow);
  ASSERT_EQ(open_window(WindowKind::economicInput, counterpart, 0), 1);
  Vgm_ProcessEvents();
  auto* valuation = static_cast<VgmWidget*>(counterpart->window);
  ASSERT_NE(valuation, nullptr);
  EXPECT_EQ(open_editor(item({1})), nullptr);
  // Closed by its Cancel, it lets the investments' editor open.
  user::cancel(valuation);
  Vgm_ProcessEvents();
  ASSERT_FALSE(Vgm_WindowExists(valuation));
  EXPECT_NE(open_editor(item({1})), nullptr);
}

TEST_F(InvestmentEditorTest, ClipboardShareAndPasteOfPeriods) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* plant = item({4});
  TableEditorState* s = open_editor(plant);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, plant);
  const int c = s->lastColumn[periodsPage];
  VgmWidget* g = editor_value_grid(*s, periodsPage);
  // The program's Edit menu, its percentages typed into its own dialogs.
  user::ProgramCommands commands;
  put(s, {{c, r + quantityRow}}, "4000");
  put(s, {{c, r + priceRow}}, "2.5");
  ASSERT_DOUBLE_EQ(shown(s, c, r + amountRow), 10000.0);
  // Hand computation: a share of 30 % of 4000 at 2.5 taken away leaves
  // 2800 and 7000; pasted at 50 % into an empty period, 600 at 2.5, 1500.
  commands.answer_share("30");
  select(g, {{c, r + quantityRow}, {c, r + amountRow}});
  const std::string copied = user::copy_with(window, commandCopyShare);
  EXPECT_FALSE(copied.empty());
  EXPECT_DOUBLE_EQ(shown(s, c, r + quantityRow), 2800.0);
  EXPECT_DOUBLE_EQ(shown(s, c, r + amountRow), 7000.0);
  put(s, {{c - 1, r + quantityRow}, {c - 1, r + amountRow}}, "0");
  commands.answer_paste("50");
  select(g, {{c - 1, r + quantityRow}, {c - 1, r + amountRow}});
  user::paste_text(window, copied);
  EXPECT_DOUBLE_EQ(shown(s, c - 1, r + quantityRow), 600.0);
  EXPECT_DOUBLE_EQ(shown(s, c - 1, r + priceRow), 2.5);
  EXPECT_DOUBLE_EQ(shown(s, c - 1, r + amountRow), 1500.0);
  // After OK the project holds the two periods.
  click_ok();
  ASSERT_NE(plant->data, nullptr);
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  const auto& entries = static_cast<const InvestmentData&>(*plant->data).entries;
  EXPECT_DOUBLE_EQ(entries[static_cast<std::size_t>(c - lead)].amount, 7000.0);
  EXPECT_DOUBLE_EQ(entries[static_cast<std::size_t>(c - 1 - lead)].quantity, 600.0);
  EXPECT_DOUBLE_EQ(entries[static_cast<std::size_t>(c - 1 - lead)].amount, 1500.0);
}

// A pasted rate or life below 0, or a salvage outside 0 to 100 % (as the
// paste dialog's percentage scales it), leaves its cell as it was, and the
// paste says so once it is done: one message, a line per column, what each
// takes. They were left out without a word. What the cells take stays
// taken, and OK stores it.
TEST_F(InvestmentEditorTest, APasteTellsTheDepreciationTermsItDidNotTake) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* plant = item({4});
  TableEditorState* s = open_editor(plant);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, depreciationPage));
  const int r = row_of(s, plant);
  VgmWidget* g = editor_value_grid(*s, depreciationPage);
  user::ProgramCommands commands;
  // Straight line on the cost: a rate of 10 % is a life of 10 years.
  ASSERT_NO_FATAL_FAILURE(choose(s, methodColumn, r, 0));
  // Told with the item's row.
  const std::string notTaken = "A pasted value was not taken, in Plant machinery and equipment: ";
  const std::string rate = notTaken + "Rate (%) takes a percentage of 0 or more.";
  const std::string life = notTaken + "Years takes a number of years of 0 or more.";
  const std::string salvage = notTaken + "Salvage (%) takes a percentage from 0 to 100.";
  const struct {
    const char* what;
    const char* percent;  // the paste dialog's
    int column, lastColumn;
    const char* pasted;
    std::string told;  // "": no message
    double rate, life, salvage;  // shown afterwards
  } cases[] = {
      {"every value taken", "100", rateColumn, salvageColumn, "20\t5\t30", "", 20, 5, 30},
      {"a salvage above 100", "100", salvageColumn, salvageColumn, "120", salvage, 10, 10, 20},
      {"a salvage scaled above 100", "200", salvageColumn, salvageColumn, "60", salvage, 10, 10, 20},
      {"a salvage scaled within 100", "50", salvageColumn, salvageColumn, "150", "", 10, 10, 75},
      {"a negative rate and life", "100", rateColumn, lifeColumn, "-5\t-4", rate + "\n" + life, 10, 10, 20},
      {"a negative rate, the life taken", "100", rateColumn, salvageColumn, "-5\t20\t-1", rate + "\n" + salvage, 5,
       20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    commands.answer_paste("100");
    put(s, {{rateColumn, r}}, "10");
    put(s, {{salvageColumn, r}}, "20");
    commands.answer_paste(c.percent);
    select(g, {{c.column, r}, {c.lastColumn, r}});
    std::vector<user::Message> told;
    {
      user::Messages boxes;
      user::paste_text(window, c.pasted);
      told = boxes.shown;
    }
    EXPECT_EQ(told, user::told_as_given(c.told));
    EXPECT_DOUBLE_EQ(shown(s, rateColumn, r), c.rate);
    EXPECT_DOUBLE_EQ(shown(s, lifeColumn, r), c.life);
    EXPECT_DOUBLE_EQ(shown(s, salvageColumn, r), c.salvage);
  }
  // After OK the project holds what the last paste took.
  click_ok();
  ASSERT_NE(plant->data, nullptr);
  const DepreciationParams& kept = static_cast<const InvestmentData&>(*plant->data).image.depreciation;
  EXPECT_DOUBLE_EQ(kept.rate, 5.0);
  EXPECT_DOUBLE_EQ(kept.life, 20.0);
  EXPECT_DOUBLE_EQ(kept.salvage, 20.0);
}

}  // namespace
