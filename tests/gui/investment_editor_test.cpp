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

#include "user_driver.h"
#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/item_edits.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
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

namespace {

constexpr int investmentEntry = 2;
constexpr int depreciationPage = 1;
constexpr int periodsPage = 2;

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
    dialogRequests.clear();
    dialogSetsProceeds = false;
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

  static InvestmentData& copy(InputItem* i) { return *static_cast<InvestmentData*>(i->workCopy); }

  // The period column of the first entry with an amount.
  static int amount_column(TableEditorState* s, InputItem* i) {
    const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
    for (std::size_t e = 0; e < copy(i).entries.size(); ++e) {
      if (copy(i).entries[e].amount != 0.0) return static_cast<int>(e) + lead;
    }
    (void)s;
    return -1;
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
  DepreciationParams& d = copy(plant).image.depreciation;
  ASSERT_NO_FATAL_FAILURE(choose(s, 1, r, 2));
  EXPECT_EQ(d.method, 2);
  d.life = 10.0;
  d.rate = 20.0;
  put(s, {{3, r}}, "25");
  EXPECT_DOUBLE_EQ(d.rate, 25.0);
  EXPECT_DOUBLE_EQ(d.life, 10.0);
  put(s, {{3, r}}, "5");
  EXPECT_DOUBLE_EQ(d.life, 40.0);
  ASSERT_NO_FATAL_FAILURE(choose(s, 1, r, 0));
  put(s, {{3, r}}, "25");
  EXPECT_DOUBLE_EQ(d.life, 4.0);
  // Rate, life and salvage at once: each column by its own rule.
  put(s, {{3, r}, {4, r}, {5, r}}, "20");
  EXPECT_DOUBLE_EQ(d.rate, 5.0);
  EXPECT_DOUBLE_EQ(d.life, 20.0);
  EXPECT_DOUBLE_EQ(d.salvage, 20.0);
  {
    // A salvage above 100 % and a negative rate are refused with a word,
    // and given up with Escape.
    user::Messages boxes;
    put(s, {{5, r}}, "120");
    EXPECT_EQ(boxes.shown.size(), 1u);
    user::press(keys::Escape);
    EXPECT_DOUBLE_EQ(d.salvage, 20.0);
    put(s, {{3, r}}, "-3");
    EXPECT_EQ(boxes.shown.size(), 2u);
    user::press(keys::Escape);
    EXPECT_DOUBLE_EQ(d.rate, 5.0);
  }
  ASSERT_NO_FATAL_FAILURE(choose(s, 1, r, 3));
  EXPECT_EQ(text(s, r, 3, depreciationPage), "---");
}

TEST_F(InvestmentEditorTest, PeriodRulesKeepTheAmount) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* plant = item({4});
  TableEditorState* s = open_editor(plant);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, plant);
  const int c = s->lastColumn[periodsPage];
  InvestmentEntry& e = copy(plant).entries[static_cast<std::size_t>(c - (slots[0].data.image.stbEnabled == 1 ? 1 : 0))];
  put(s, {{c, r}}, "4");
  put(s, {{c, r + 1}}, "2.5");
  EXPECT_DOUBLE_EQ(e.amount, 10.0);
  put(s, {{c, r + 2}}, "20");
  EXPECT_DOUBLE_EQ(e.unitPrice, 5.0);
  put(s, {{c, r}, {c, r + 1}, {c, r + 2}}, "2");
  EXPECT_DOUBLE_EQ(e.quantity, 4.0);
  put(s, {{c, r}, {c, r + 1}, {c, r + 2}}, "0");
  EXPECT_DOUBLE_EQ(e.amount, 0.0);
  put(s, {{c, r + 2}}, "700");
  EXPECT_DOUBLE_EQ(e.amount, 700.0);
  EXPECT_DOUBLE_EQ(e.quantity, 0.0);
}

TEST_F(InvestmentEditorTest, DisposalDetailsOpenForPeriodsWithAnAmount) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int r = row_of(s, land);
  const int c = amount_column(s, land);
  ASSERT_GT(c, 0);
  dialogSetsProceeds = true;
  s->member->activated(*s, periodsPage, c, r + 3);
  ASSERT_EQ(dialogRequests.size(), 1u);
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  EXPECT_EQ(dialogRequests[0].object, &copy(land).entries[static_cast<std::size_t>(c - lead)]);
  EXPECT_EQ(dialogRequests[0].values[0], c - lead);
  EXPECT_EQ(dialogRequests[0].values[1], lead);
  EXPECT_DOUBLE_EQ(copy(land).entries[static_cast<std::size_t>(c - lead)].residualValue, 5000.0);
  // No amount, no dialog; nor on a value row.
  const int empty = c + 1 <= s->lastColumn[periodsPage] ? c + 1 : c - 1;
  s->member->activated(*s, periodsPage, empty, r + 3);
  s->member->activated(*s, periodsPage, c, r);
  EXPECT_EQ(dialogRequests.size(), 1u);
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
  const int c = amount_column(s, land);
  ASSERT_GT(c, 0);
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  const int empty = c + 1 <= s->lastColumn[periodsPage] ? c + 1 : c - 1;
  ASSERT_EQ(copy(land).entries[static_cast<std::size_t>(empty - lead)].amount, 0.0);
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
  EXPECT_EQ(dialogRequests[0].object, &copy(land).entries[static_cast<std::size_t>(c - lead)]);
  EXPECT_EQ(dialogRequests[0].values[0], c - lead);
  EXPECT_EQ(dialogRequests[0].values[1], lead);
}

TEST_F(InvestmentEditorTest, CommitDropsAnItemBackAtItsDefaults) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* land = item({1});
  ASSERT_NE(land->data, nullptr);
  TableEditorState* s = open_editor(land);
  ASSERT_NE(s, nullptr);
  for (InvestmentEntry& e : copy(land).entries) e.quantity = e.unitPrice = e.amount = 0.0;
  copy(land).image.depreciation.life = 12.0;
  close_editor(closeOk);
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
  for (InvestmentEntry& e : copy(linked).entries) {
    e.quantity = e.unitPrice = e.amount = 0.0;
  }
  close_editor(closeOk);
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
  counterpart->window = mainWindow;  // as if its window were open
  EXPECT_EQ(open_editor(item({1})), nullptr);
  counterpart->window = nullptr;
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
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  InvestmentEntry& e = copy(plant).entries[static_cast<std::size_t>(c - lead)];
  e.quantity = 4000.0;
  e.unitPrice = 2.5;
  e.amount = 10000.0;
  VgmWidget* g = editor_value_grid(*s, periodsPage);
  slots[0].editContext.changePercent = 30.0;
  select(g, {{c, r}, {c, r + 1}, {c, r + 2}});
  const long n = table_editor_measure(window);
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  table_editor_copy(window, buffer.data(), 3);
  EXPECT_NEAR(e.quantity, 2800.0, 1e-6);
  EXPECT_NEAR(e.amount, 7000.0, 1e-6);
  InvestmentEntry& target = copy(plant).entries[static_cast<std::size_t>(c - lead - 1)];
  target = e;
  target.quantity = target.unitPrice = target.amount = 0.0;
  slots[0].editContext.pastePercent = 50.0;
  slots[0].editContext.pasteOption = 0;
  select(g, {{c - 1, r}, {c - 1, r + 1}, {c - 1, r + 2}});
  table_editor_paste(window, buffer.data());
  EXPECT_NEAR(target.quantity, 600.0, 1e-6);
  EXPECT_NEAR(target.unitPrice, 2.5, 1e-9);
  EXPECT_NEAR(target.amount, 1500.0, 1e-6);
}

}  // namespace
