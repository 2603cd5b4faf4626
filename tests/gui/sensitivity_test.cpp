// The simple project calculated for real: its indicators, the comparison
// of two price variants, the sensitivity changes applied and the switching
// search through the calculation, and the windows of the comparison and
// the sensitivity analysis (pictures in $VARNOK_TEST_PICTURES).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/win_pri_select.h"
#include "results/calc_window.h"
#include "results/comparison_chart.h"
#include "results/comparison_print.h"
#include "results/comparison_table.h"
#include "results/diff_choice.h"
#include "results/sensitivity.h"
#include "results/switching.h"
#include "results/win_cdm.h"
#include "results/win_cdm_print.h"
#include "results/win_diff.h"
#include "results/win_sens.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/empty_slot.h"
#include "support/simple_sales_project.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

using namespace example_project;

std::function<void(VgmWidget*)> onModal;
void modal_hook(VgmWidget* window) {
  if (onModal) onModal(window);
}

constexpr int itemNameColumn = 3;     // the switching window's item list
constexpr int salesRow = 3;           // the sales branch in that list
constexpr int entryItemColumn = 1;    // the switching window's entries: the item
constexpr int stepsColumn = 2;        // and its steps
constexpr int priceChangeColumn = 3;  // the sensitivity window's sales page
constexpr int changedColumn = 4;      // its mark of a changed item
constexpr int nameColumn = 0;         // its items' names
constexpr int leafColumn = 1;         // its mark of an item without parts

// The sales branch clicked in the switching window's item list and added
// as an entry.
void add_sales_entry(VgmWidget* w) {
  user::click_cell(Vgm_ChildByName(w, "ItemLBox"), itemNameColumn, salesRow);
  user::click(Vgm_ChildByName(w, "AddBut"));
}

// The caret put into the input line with the mouse, its text cleared by
// Backspace and Delete around the caret (Home and End would move the grid's
// cell) and the new text typed.
void type_over_line(VgmWidget* line, const char* text) {
  constexpr int deleteKey = 0x01000007;
  user::click(line);
  for (std::size_t i = user::text(line).size(); i > 0; --i) {
    user::press(keys::Backspace);
    user::press(deleteKey);
  }
  user::type(text);
}

std::vector<std::string>* asked = nullptr;
int answerOkCancel = 0;
int answerYesNoCancel = 2;
int record_ok_cancel(int message, const char* argument) {
  if (asked) asked->push_back(std::to_string(message) + (argument ? ":" + std::string(argument) : ""));
  return answerOkCancel;
}
int record_yes_no_cancel(int message, const char*) {
  if (asked) asked->push_back(std::to_string(message));
  return answerYesNoCancel;
}

class SensitivityTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    asked = &questions;
    answerOkCancel = 0;
    answerYesNoCancel = 2;
    MessageBoxHooks boxes{};
    boxes.askOkCancel = record_ok_cancel;
    boxes.askYesNoCancel = record_yes_no_cancel;
    set_message_box_hooks(boxes);
    Vgm_SetModalHook(modal_hook);
  }
  void TearDown() override {
    onModal = nullptr;
    asked = nullptr;
    projects.clear();
    ResultsTest::TearDown();
  }

  // The simple project at the unit price in the slot, calculated.
  void simple(int slot, double price, const char* name) {
    projects.push_back(std::make_unique<TemplateSlot>(slot));
    ASSERT_TRUE(projects.back()->loaded());
    build_simple_sales_project(*projects.back(), price);
    slots[slot].fileName = name;
    build_result_tree(20, 3, slot);
    slots[slot].resultTreeValid = 1;
    calculate(slot);
  }

  static double round2(double v) { return std::round(v * 100.0) / 100.0; }

  std::vector<std::unique_ptr<TemplateSlot>> projects;
  std::vector<std::string> questions;
};

TEST_F(SensitivityTest, TheSimpleProjectHasItsIndicators) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  EXPECT_EQ(round2(fetch_npv_indicator(0)), 124.76);
  EXPECT_EQ(round2(fetch_irr_indicator(0)), 15.24);
}

TEST_F(SensitivityTest, ComparisonOfTwoPriceVariants) {
  simple(0, 5.0, "SIMPLE.Q30");
  simple(2, 4.9, "PRICE490.Q30");
  EXPECT_EQ(round2(fetch_npv_indicator(2)), 90.30);
  EXPECT_EQ(round2(fetch_irr_indicator(2)), 13.82);
  ComparisonState s;
  assign_comparison_buttons(&s);
  build_comparison_rows(&s);
  EXPECT_EQ(s.rows[0].order[0], 0);  // slot 0 ranks first
  s.page = 1;
  EXPECT_EQ(comparison_cell_text(s, 3, 1, 0), "0.14");
  EXPECT_EQ(comparison_cell_text(s, 3, 2, 0), "0.10");
}

TEST_F(SensitivityTest, ComparisonWindowInBothOrdersAndItsPrintedPage) {
  user::ProgramCommands commands;
  simple(0, 5.0, "SIMPLE.Q30");
  simple(2, 4.9, "PRICE490.Q30");
  PrintListEntry* added = nullptr;
  onModal = [&](VgmWidget* w) {
    if (!Vgm_WidgetName(w) || std::string(Vgm_ChildByName(w, "OLBox") ? "cdm" : "") != "cdm") return;
    // The title names the project apart from its own words.
    EXPECT_EQ(Vgm_WindowTitle(w).rfind(std::string(text_by_number(1087, 0)) + " - ", 0), 0u) << Vgm_WindowTitle(w);
    // Each project's name reads on the window; its colour is its box's.
    for (int k = 0; k < 2; ++k) {
      VgmWidget* b = Vgm_ChildByName(w, k == 0 ? "Project1CBut" : "Project2CBut");
      EXPECT_GE(Vgm_ContrastRatio(Vgm_WidgetForeColor(b), Vgm_WidgetBackColor(b)), 4.5) << k;
      EXPECT_EQ(Tkit_ButtonMarkColor(b), comparison_project_colour(k)) << k;
    }
    // Unchecking either of two projects changes nothing.
    VgmWidget* second = Vgm_ChildByName(w, "Project2CBut");
    user::click(second);
    EXPECT_TRUE(user::checked(second));
    EXPECT_TRUE(keep_picture(w, "comparison_rank_order"));
    user::click_tab(Vgm_ChildByName(w, "NBook"), 1);
    EXPECT_TRUE(keep_picture(w, "comparison_project_order"));
    // The window's tool bar's Copy: the table goes to the clipboard.
    user::put_on_clipboard("");
    EXPECT_TRUE(user::click_tool(Vgm_ChildByName(w, "TBar"), commandCopy));
    EXPECT_NE(user::clipboard(), "");
    // The chart of the first indicator: each project's bar in its own
    // category, in rank order.
    user::click_tab(Vgm_ChildByName(w, "NBook"), 2);
    VgmWidget* chart = Vgm_ChildByName(w, "Chart");
    EXPECT_NEAR(Tkit_ChartValue(chart, 1, 1), 15.24, 0.005);
    EXPECT_NEAR(Tkit_ChartValue(chart, 2, 2), 13.82, 0.005);
    EXPECT_EQ(Tkit_ChartValue(chart, 1, 2), 0.0);
    EXPECT_EQ(Tkit_ChartSeriesLabel(chart, 2), "PRICE490.Q30");
    // The chart names the project below its bar.
    EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 1), "SIMPLE.Q30");
    EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 2), "PRICE490.Q30");
    // Each project's bar stands out from the chart's ground (3 : 1 at
    // least, as for any graphics a user must make out): a point low in the
    // middle of its category, and the ground beside the bars at its top.
    Vgm_ProcessEvents();
    VgmRect plot;
    Tkit_ChartPlotRect(chart, &plot);
    ASSERT_GT(plot.width, 0);
    const unsigned ground = pixel_at(chart, plot.x + plot.width / 10, plot.y + 2);
    for (int k = 1; k <= 2; ++k) {
      const unsigned bar = pixel_at(chart, plot.x + (2 * k - 1) * plot.width / 10, plot.y + plot.height - 4);
      EXPECT_GE(Vgm_ContrastRatio(bar, ground), 3.0) << k;
    }
    EXPECT_TRUE(keep_picture(w, "comparison_chart"));
    user::click_tab(Vgm_ChildByName(w, "NBook"), 1);
    added = add_to_print_list_command(w, 0);
    user::ok(w);
  };
  EXPECT_EQ(open_win_cdm(0), 1);
  EXPECT_EQ(closeReason, closeIdle);
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added->comparison, nullptr);
  EXPECT_EQ(added->comparison->projectCount, 2);
  EXPECT_STREQ(added->comparison->projectName[1], "PRICE490.Q30");
  load_output_language(1, 0);
  VgmWidget* form = nullptr;
  VgmWidget* panel = nullptr;
  make_win_cdm_print_page(&form, &panel, added->comparison.get(), 700);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Tkit_StaticText(Vgm_ChildByName(form, "Headline")), "Project comparison");
  EXPECT_TRUE(keep_picture(form, "comparison_printed_page"));
  tear_down_window(form);
  unload_output_language(1, 0);
  free_print_list(0);
}

TEST_F(SensitivityTest, TheComparisonProjectChoiceKeepsVariantsApart) {
  simple(0, 5.0, "SIMPLE.Q30");
  simple(1, 4.9, "PRICE490.Q30");
  ResultNode* node = node_of_table(0, 22, {1});
  if (!node) node = table_nodes(0).front();
  node->showsYearTable = 1;
  node->compareSlotA = node->compareSlotB = -1;
  DiffChoice c = make_diff_choice(node, 0);
  ASSERT_EQ(c.offered, (std::vector<int>{1}));
  store_diff_choice(node, c, 1);
  EXPECT_EQ(static_cast<int>(node->compareOnA), 1);
  EXPECT_EQ(static_cast<int>(node->compareSlotA), 1);
  EXPECT_EQ(static_cast<int>(node->compareOnB), 0);  // the per-period variant keeps its own
  EXPECT_EQ(static_cast<int>(node->compareSlotB), -1);
  // Cancel after a change asks message 2; No keeps the stored choice.
  answerYesNoCancel = 3;
  onModal = [](VgmWidget* w) {
    VgmWidget* combo = Vgm_ChildByName(w, "Diff_CBox");
    if (!combo) return;
    user::choose(combo, 0);
    user::click(Vgm_ChildByName(w, "Cancel_But"));
  };
  EXPECT_EQ(open_win_diff(node, 0), 0);
  EXPECT_EQ(questions, (std::vector<std::string>{"2"}));
  EXPECT_EQ(static_cast<int>(node->compareSlotA), 1);
  // A project whose horizon differs is not offered.
  slots[1].data.horizon().horizonEnd.year += 1;
  EXPECT_TRUE(make_diff_choice(node, 0).offered.empty());
  slots[1].data.horizon().horizonEnd.year -= 1;
  // A closed project falls back to entry 0.
  slots[1].resultsValid = 0;
  EXPECT_EQ(make_diff_choice(node, 0).initialEntry, 0);
}

int nodes_below(const InputItem* root) {
  int n = 0;
  for (const InputItem* c = root ? root->firstChild : nullptr; c; c = c->nextSibling) n += 1 + nodes_below(c);
  return n;
}

TEST_F(SensitivityTest, ApplyingChangesOnTheSalesItem) {
  simple(0, 5.0, "SIMPLE.Q30");
  // The economic record follows the financial value once the prices move.
  give_economic_record(simple_sales_item(0), 0.0);
  update_econ_item_record(simple_sales_item(0), 0);
  EXPECT_EQ(simple_sales_item(0)->economicData->financialValue, 5.0);
  SensitivityState s;
  build_sensitivity_lists(&s, 0);
  // One row per node below each branch root.
  EXPECT_EQ(s.entryCount(0) - 1, nodes_below(slots[0].data.itemRoot(1)));
  EXPECT_EQ(s.entryCount(1) - 1, nodes_below(slots[0].data.itemRoot(3)));
  EXPECT_EQ(s.entryCount(2) - 1, nodes_below(slots[0].data.itemRoot(9)));
  EXPECT_EQ(s.entryCount(3), 0);  // no economic analysis
  s.page = 2;
  int row = 0;
  for (int r = 1; r < s.entryCount(2); ++r)
    if (s.entries[2][static_cast<std::size_t>(r)].item == simple_sales_item(0)) row = r;
  ASSERT_GT(row, 0);
  EXPECT_TRUE(set_sensitivity_changes(&s, row, row, 2, 2, 99.99));
  EXPECT_FALSE(set_sensitivity_changes(&s, row, row, 2, 2, 100.0));
  EXPECT_FLOAT_EQ(s.entries[2][static_cast<std::size_t>(row)].changeA, 99.99f);
  set_sensitivity_changes(&s, row, row, 2, 2, 10.0);
  set_sensitivity_changes(&s, row, row, 3, 3, -10.0);
  EXPECT_TRUE(any_change_to_apply(s));
  apply_sensitivity_changes(&s, 0);
  const auto& entries = static_cast<SalesData&>(*simple_sales_item(0)->data).entries;
  EXPECT_NEAR(entries[0].amount, 495.0, 1e-9);
  EXPECT_NEAR(simple_sales_item(0)->economicData->financialValue, 4.5, 1e-12);
  EXPECT_EQ(s.entries[2][static_cast<std::size_t>(row)].changeA, 0.0f);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
  calculate(0);
  EXPECT_EQ(round2(fetch_npv_indicator(0)), 107.53);
  EXPECT_EQ(round2(fetch_irr_indicator(0)), 14.53);
}

// An amount entered without quantity and unit price (the machinery's 1000,
// the staff's 200 a period) moves by both changes; it is never wiped by
// recomputing it from a quantity and price of 0. An entry whose amount is
// its quantity times its price is recomputed from the changed pair.
TEST_F(SensitivityTest, ApplyingChangesKeepsAmountsEnteredWithoutAPrice) {
  simple(0, 5.0, "SIMPLE.Q30");
  InputItem* machinery = input(kindInvestment, {4}, 0);
  InputItem* staff = input(kindProductionCosts, {1, 9, 1}, 0);
  auto& investment = static_cast<InvestmentData&>(*machinery->data);
  InvestmentEntry& priced = investment.entries[2];
  priced.quantity = 2.0;
  priced.unitPrice = 50.0;
  priced.amount = 100.0;
  SensitivityState s;
  build_sensitivity_lists(&s, 0);
  auto row_of = [&](int page, const InputItem* item) {
    for (int r = 1; r < s.entryCount(page); ++r)
      if (s.entries[static_cast<std::size_t>(page)][static_cast<std::size_t>(r)].item == item) return r;
    return 0;
  };
  const int machineryRow = row_of(0, machinery), staffRow = row_of(1, staff);
  ASSERT_GT(machineryRow, 0);
  ASSERT_GT(staffRow, 0);
  s.page = 0;
  set_sensitivity_changes(&s, machineryRow, machineryRow, 2, 2, 10.0);
  set_sensitivity_changes(&s, machineryRow, machineryRow, 3, 3, -10.0);
  s.page = 1;
  set_sensitivity_changes(&s, staffRow, staffRow, 3, 3, 10.0);
  apply_sensitivity_changes(&s, 0);
  EXPECT_NEAR(investment.entries[1].amount, 990.0, 1e-9);
  EXPECT_NEAR(priced.quantity, 2.2, 1e-12);
  EXPECT_NEAR(priced.unitPrice, 45.0, 1e-12);
  EXPECT_NEAR(priced.amount, 99.0, 1e-9);
  EXPECT_NEAR(costs_of(staff).entries[2].extraAmount, 220.0, 1e-9);
}

TEST_F(SensitivityTest, SwitchingSearchThroughTheCalculation) {
  simple(0, 5.0, "SIMPLE.Q30");
  std::vector<SwitchingEntry> list;
  insert_switching_entry(&list, 0, simple_sales_item(0));
  apply_typed_steps(&list, {true}, 0, -20);
  SwitchingSearch search;
  search.targetKind = targetB;
  search.baseValue = fetch_npv_indicator(0);
  search.targetValue = 0.0;
  search.entries = &list;
  ASSERT_TRUE(run_switching_search(&search, 0, default_switching_services()));
  EXPECT_EQ(questions, (std::vector<std::string>{"28:21"}));
  EXPECT_EQ(list[0].stepsDoneB, -8);
  const double expected[] = {107.53, 90.30, 73.07, 55.84, 38.61, 21.37, 4.14, -13.09};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(round2(list[0].valuesB[static_cast<std::size_t>(k)]), expected[k]) << k;
  EXPECT_EQ(search.stepRuns, 8);
  EXPECT_EQ(search.closingRuns, 1);
  for (const SalesEntry& e : static_cast<SalesData&>(*simple_sales_item(0)->data).entries) EXPECT_EQ(e.unitPrice, 5.0);
  EXPECT_EQ(round2(fetch_npv_indicator(0)), 124.76);
  search.stepRuns = 0;
  ASSERT_TRUE(run_switching_search(&search, 0, default_switching_services()));
  EXPECT_EQ(search.stepRuns, 0);
  // The rate of return: target 12 % is crossed at -5, 10 % at -8.
  search.targetKind = targetA;
  search.baseValue = fetch_irr_indicator(0);
  search.targetValue = 12.0;
  ASSERT_TRUE(run_switching_search(&search, 0, default_switching_services()));
  EXPECT_EQ(list[0].stepsDoneA, -5);
  EXPECT_EQ(round2(list[0].valuesA[4]), 11.65);
  search.targetValue = 10.0;
  ASSERT_TRUE(run_switching_search(&search, 0, default_switching_services()));
  EXPECT_EQ(list[0].stepsDoneA, -8);
  EXPECT_EQ(round2(list[0].valuesA[7]), 9.43);
  // Raising the target with this entry asks message 29 first.
  questions.clear();
  search.targetValue = 20.0;
  answerOkCancel = 1;
  EXPECT_FALSE(run_switching_search(&search, 0, default_switching_services()));
  EXPECT_EQ(questions, (std::vector<std::string>{"29"}));
}

// Steps typed into the switching window's input line take effect as the
// change of the sensitivity window does: on Enter and when the line loses
// the focus; while it has the focus its accept and cancel buttons show.
TEST_F(SensitivityTest, StepsTypedIntoTheSwitchingWindowTakeEffect) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  answerYesNoCancel = 3;
  onModal = [&](VgmWidget* w) {
    add_sales_entry(w);
    VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
    VgmWidget* input = Vgm_ChildByName(w, "InputTEd");
    VgmWidget* search = Vgm_ChildByName(w, "SearchBut");
    EXPECT_FALSE(user::enabled(search));  // no steps yet
    user::click_cell(entries, stepsColumn, 1);
    type_over_line(input, "-20");
    ASSERT_EQ(user::focused(), input);
    EXPECT_TRUE(user::shown(Vgm_ChildByName(w, "AcceptIBut")));
    user::press(keys::Return);
    EXPECT_TRUE(user::enabled(search)) << "Enter applies the steps";
    // Zero steps typed and the focus moved on: the search has nothing left.
    user::click_cell(entries, stepsColumn, 1);
    type_over_line(input, "0");
    user::click_cell(Vgm_ChildByName(w, "ItemLBox"), itemNameColumn, salesRow);
    EXPECT_NE(user::focused(), input);
    EXPECT_FALSE(user::enabled(search)) << "leaving the line applies the steps";
    EXPECT_FALSE(user::shown(Vgm_ChildByName(w, "AcceptIBut")));
    user::cancel(w);
  };
  open_win_sens_win2(targetB, 0);
}

// A target typed into the switching window and kept by OK is saved with
// the project: read back, the window offers it again, and the project
// written again is the file as saved. It read back as 0, so that every
// second save differed from the first.
TEST_F(SensitivityTest, ATypedTargetIsSavedWithTheProjectAndOfferedAgainAfterReading) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  struct Case {
    int target;
    const char* typed;
    double expected;
  };
  for (const Case& c : {Case{targetA, "12.5", 12.5}, Case{targetB, "60", 60.0}}) {
    SCOPED_TRACE(c.typed);
    onModal = [&](VgmWidget* w) {
      type_over_line(Vgm_ChildByName(w, "TargetTEd"), c.typed);
      user::ok(w);
    };
    open_win_sens_win2(c.target, 0);
  }
  const std::string saved = project_file_bytes(0);

  constexpr int reopened = 1;
  std::string templateFile;
  ASSERT_EQ(read_project_bytes(saved, &templateFile, reopened), 0);
  slots[reopened].templateName = templateFile.substr(0, templateFile.find('.'));
  EXPECT_EQ(project_file_bytes(reopened), saved) << "saved twice";
  build_result_tree(20, 3, reopened);
  slots[reopened].resultTreeValid = 1;
  calculate(reopened);
  for (const Case& c : {Case{targetA, "12.5", 12.5}, Case{targetB, "60", 60.0}}) {
    SCOPED_TRACE(c.typed);
    double shown = 0.0;
    onModal = [&](VgmWidget* w) {
      EXPECT_TRUE(user::shown_number(user::text(Vgm_ChildByName(w, "TargetTEd")), &shown));
      user::cancel(w);
    };
    open_win_sens_win2(c.target, reopened);
    EXPECT_EQ(shown, c.expected);
  }
  empty_project_slot(reopened);
}

// The five windows that open as large as the main window's area: given a
// new size after they have laid themselves out (as a window manager does),
// their widgets reach to the right and bottom edges.
TEST_F(SensitivityTest, TheLargeWindowsUseTheRoomTheyAreGiven) {
  simple(0, 5.0, "SIMPLE.Q30");
  simple(2, 4.9, "PRICE490.Q30");
  slots[0].viewMode = 1;
  slots[0].currentInputItem = simple_sales_item(0);
  constexpr int width = 1400, height = 900;
  constexpr int edgeRoom = 40;  // the margin below and beside the last widgets
  struct Case {
    const char* name;
    const char* closer;  // the button that ends the run
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"comparison", "OkBut", [] { open_win_cdm(0); }},
      {"sensitivity", "CancelBut", [] { open_win_sens(0); }},
      {"switching", "CancelBut", [] { open_win_sens_win2(targetB, 0); }},
      {"calculation", "CancelBut", [] { open_win_cal(0); }},
      {"print selection", "CancelBut", [] { open_win_pri(WindowKind::project, 0); }},
  };
  for (const Case& c : cases) {
    bool measured = false;
    onModal = [&](VgmWidget* w) {
      if (measured || !Vgm_ChildByName(w, c.closer)) return;
      measured = true;
      const VgmRect reach = grow_and_measure(w, width, height);
      EXPECT_GE(reach.width, width - edgeRoom) << c.name;
      EXPECT_GE(reach.height, height - edgeRoom) << c.name;
      EXPECT_TRUE(keep_picture(w, std::string("grown_") + c.name));
      user::click(Vgm_ChildByName(w, c.closer));
    };
    c.open();
    EXPECT_TRUE(measured) << c.name;
  }
  onModal = nullptr;
}

// The lists end with their last column at their right edge, at the size
// the layout gives them and grown with their window: the room left over
// went to empty columns drawn after the last. The room goes to the column
// of names (the sensitivity list's row headings, the item list's names,
// the entry list's items); the columns of marks, changes, steps and values
// keep their widths ("Changed" and the values grew wide).
TEST_F(SensitivityTest, TheListsEndWithTheirLastColumnAtEverySize) {
  simple(0, 5.0, "SIMPLE.Q30");
  constexpr int lastColumn = 4;
  constexpr int frameRoom = 30;  // a list's frame and vertical scroll bar
  struct List {
    const char* name;
    int namesColumn;
  };
  struct Case {
    const char* name;
    std::vector<List> lists;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"sensitivity", {{"LBox", 0}}, [] { open_win_sens(0); }},
      {"switching", {{"ItemLBox", 3}, {"EntryLBox", 1}}, [] { open_win_sens_win2(targetB, 0); }},
  };
  for (const Case& c : cases) {
    bool measured = false;
    onModal = [&](VgmWidget* w) {
      if (measured || !Vgm_ChildByName(w, "CancelBut")) return;
      measured = true;
      std::map<std::string, std::vector<int>> laidOut;  // the columns' widths at the layout's size
      for (const bool grown : {false, true}) {
        if (grown) grow_and_measure(w, 1400, 900);
        for (const List& l : c.lists) {
          const std::string where = std::string(c.name) + " " + l.name + (grown ? " grown" : "");
          VgmWidget* list = Vgm_ChildByName(w, l.name);
          ASSERT_NE(list, nullptr) << where;
          VgmRect area;
          Vgm_GetRect(list, &area);
          const VgmRect last = user::cell_rect(list, lastColumn, 0);
          ASSERT_GT(last.width, 0) << where;
          EXPECT_LE(last.x + last.width, area.width) << where;
          EXPECT_GE(last.x + last.width, area.width - frameRoom) << where;
          std::vector<int> widths;
          for (int column = 0; column <= lastColumn; ++column) widths.push_back(user::cell_rect(list, column, 0).width);
          if (!grown) {
            laidOut[l.name] = widths;
            continue;
          }
          for (int column = 0; column <= lastColumn; ++column) {
            const int before = laidOut[l.name][static_cast<std::size_t>(column)];
            if (column == l.namesColumn)
              EXPECT_GT(widths[static_cast<std::size_t>(column)], before) << where << ": the names";
            else
              EXPECT_EQ(widths[static_cast<std::size_t>(column)], before) << where << ": column " << column;
          }
        }
      }
      user::click(Vgm_ChildByName(w, "CancelBut"));
    };
    c.open();
    EXPECT_TRUE(measured) << c.name;
  }
  onModal = nullptr;
}

TEST_F(SensitivityTest, SensitivityWindowsOpenOnTheSalesPage) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  slots[0].viewMode = 1;
  slots[0].currentInputItem = simple_sales_item(0);
  slots[0].data.image.sensTargetB = 50.0;
  answerYesNoCancel = 3;
  int runs = 0;
  onModal = [&](VgmWidget* w) {
    ++runs;
    if (Vgm_ChildByName(w, "EntryLBox")) {
      if (runs == 3) {
        // The sales branch in 20 steps down to the target 50.
        add_sales_entry(w);
        user::click_cell(Vgm_ChildByName(w, "EntryLBox"), stepsColumn, 1);
        type_over_line(Vgm_ChildByName(w, "InputTEd"), "-20");
        user::click(Vgm_ChildByName(w, "AcceptIBut"));
        user::click(Vgm_ChildByName(w, "SearchBut"));
        EXPECT_EQ(questions, (std::vector<std::string>{"2", "28:21"}));
        EXPECT_EQ(round2(fetch_npv_indicator(0)), 124.76);  // the project's own results again
        EXPECT_TRUE(keep_picture(w, "switching_values_window"));
        user::ok(w);
        return;
      }
      // An entry added and the window cancelled: message 2, No drops it.
      add_sales_entry(w);
      user::cancel(w);
      return;
    }
    if (!Vgm_ChildByName(w, "LBox")) return;
    EXPECT_EQ(Tkit_NotebookCurrentPage(Vgm_ChildByName(w, "NBook")), 2);
    EXPECT_TRUE(keep_picture(w, "sensitivity_window"));
    user::click(Vgm_ChildByName(w, "SwitchBBut"));
    user::click(Vgm_ChildByName(w, "SwitchBBut"));
    EXPECT_NE(slots[0].data.sensListHead, nullptr);  // OK kept the list while the window is open
    // Apply: the results are no longer valid, both switching buttons dim.
    // The price change typed into its cell (the grid hands the keys to the
    // input line) and taken by the input line's accept button.
    user::click_cell(Vgm_ChildByName(w, "LBox"), priceChangeColumn, 1);
    user::type("-10");
    user::click(Vgm_ChildByName(w, "AcceptIBut"));
    EXPECT_TRUE(user::enabled(Vgm_ChildByName(w, "ApplyBut")));
    user::click(Vgm_ChildByName(w, "ApplyBut"));
    EXPECT_NEAR(static_cast<SalesData&>(*simple_sales_item(0)->data).entries[0].unitPrice, 4.5, 1e-12);
    EXPECT_EQ(slots[0].resultsValid, 0);
    EXPECT_NE(slots[0].data.sensListHead, nullptr);  // the Apply leaves the entries and the target
    EXPECT_EQ(static_cast<double>(slots[0].data.image.sensTargetB), 50.0);
    EXPECT_FALSE(user::enabled(Vgm_ChildByName(w, "SwitchABut")));
    EXPECT_FALSE(user::enabled(Vgm_ChildByName(w, "SwitchBBut")));
    user::ok(w);
  };
  EXPECT_EQ(open_win_sens(0), 1);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(static_cast<double>(slots[0].data.image.sensTargetB), 50.0);  // OK keeps the target
  EXPECT_EQ(slots[0].data.sensListHead, nullptr);                         // freed with the sensitivity window
  EXPECT_EQ(closeReason, closeIdle);
}

// A change typed on after Return in either window's input line is the
// change the cell takes when the line is left: it was taken once per visit
// of the line, so that the digits typed after Return were dropped. The
// line then shows the change of the cell the keys move to.
TEST_F(SensitivityTest, AChangeTypedOnAfterReturnIsTakenWhenTheLineIsLeft) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  slots[0].viewMode = 1;
  slots[0].currentInputItem = simple_sales_item(0);
  answerYesNoCancel = 3;
  std::string change, steps;
  onModal = [&](VgmWidget* w) {
    if (Vgm_ChildByName(w, "EntryLBox")) {
      add_sales_entry(w);
      VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox");
      user::click_cell(entries, stepsColumn, 1);
      type_over_line(Vgm_ChildByName(w, "InputTEd"), "-2");
      user::press(keys::Return);
      user::type("5");
      user::click_cell(Vgm_ChildByName(w, "ItemLBox"), itemNameColumn, salesRow);
      steps = user::cell(entries, stepsColumn, 1);
      user::cancel(w);
      return;
    }
    if (!Vgm_ChildByName(w, "LBox")) return;
    VgmWidget* list = Vgm_ChildByName(w, "LBox");
    user::click_cell(list, priceChangeColumn, 1);
    user::type("-1");
    user::press(keys::Return);
    user::type("5");
    user::tab();
    change = user::cell(list, priceChangeColumn, 1);
    EXPECT_TRUE(keep_picture(w, "sensitivity_window_typed_on"));
    // Back over the cells by the arrow keys: the line shows each cell's
    // change, where it went on showing the one typed.
    VgmWidget* line = Vgm_ChildByName(w, "InputTEd");
    user::press(keys::Left);
    EXPECT_EQ(user::text(line), user::cell(list, priceChangeColumn, 1));
    user::press(keys::Left);
    EXPECT_EQ(user::text(line), user::cell(list, priceChangeColumn - 1, 1));
    user::click(Vgm_ChildByName(w, "SwitchBBut"));
    user::cancel(w);
  };
  open_win_sens(0);
  double v = 0.0;
  ASSERT_TRUE(parse_number_text(change, &v, 0)) << change;
  EXPECT_EQ(v, -15.0) << "the sensitivity window";
  ASSERT_TRUE(parse_number_text(steps, &v, 0)) << steps;
  EXPECT_EQ(v, -25.0) << "the switching window";
}

// A change the cells do not take is refused with a word and stays in the
// input line for correction, where it was dropped without one: 100 % or
// more either way, or no number (its letters reach the line as they are
// typed, where they were lost). Corrected, it is taken. A cell beside the
// changes (the mark of a changed item) starts no entry.
struct RefusedChange {
  std::string typed;
  std::vector<user::Message> said;
  std::string kept;  // what the line shows after Return
  bool lineFocused;
  std::string cell;  // the change the cell shows
};

TEST_F(SensitivityTest, AChangeTheCellsDoNotTakeIsRefusedAndKept) {
  simple(0, 5.0, "SIMPLE.Q30");
  slots[0].resultsValid = 1;
  slots[0].viewMode = 1;
  slots[0].currentInputItem = simple_sales_item(0);
  std::vector<RefusedChange> seen;
  std::string corrected;
  bool markStartsNothing = false;
  struct {
    std::size_t said = 0;  // messages, the refusal's included
    bool listFocused = false;
    std::string line;
  } cancelled;
  onModal = [&](VgmWidget* w) {
    VgmWidget* list = Vgm_ChildByName(w, "LBox");
    if (!list) return;
    VgmWidget* line = Vgm_ChildByName(w, "InputTEd");
    user::Messages boxes;
    for (const char* typed : {"100", "-100", "5x", "1-2"}) {
      boxes.shown.clear();
      user::click_cell(list, priceChangeColumn, 1);
      user::type(typed);
      user::press(keys::Return);
      seen.push_back({typed, boxes.shown, user::text(line), user::focused() == line,
                      user::cell(list, priceChangeColumn, 1)});
      if (std::string(typed) == "5x") {
        EXPECT_TRUE(keep_picture(w, "sensitivity_window_change_refused"));
      }
      user::press(keys::Escape);
    }
    // The line's cancel button gives a refused change up and the list the
    // keys back: the change stayed in the line and was refused again.
    boxes.shown.clear();
    user::click_cell(list, priceChangeColumn, 1);
    user::type("7x");
    user::press(keys::Return);
    user::click(Vgm_ChildByName(w, "CancelIBut"));
    cancelled = {boxes.shown.size(), user::focused() == list, user::text(line)};
    user::click_cell(list, priceChangeColumn - 1, 1);
    cancelled.said = boxes.shown.size();
    // The row's mark of a change takes no typing.
    user::click_cell(list, changedColumn, 1);
    user::type("5");
    markStartsNothing = user::focused() == list;
    // Typed over the refused text, which stands selected.
    user::click_cell(list, priceChangeColumn, 1);
    user::type("100");
    user::press(keys::Return);
    user::type("-99.99");
    user::press(keys::Return);
    corrected = user::cell(list, priceChangeColumn, 1);
    boxes.answer(3);  // the change is not kept
    user::cancel(w);
  };
  open_win_sens(0);
  const std::string says = "Prices (%) takes a percentage from -99.99 to 99.99.";
  ASSERT_EQ(seen.size(), 4u);
  for (const RefusedChange& c : seen) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(c.said.size(), 1u);
    EXPECT_EQ(c.said[0].number, messageGivenText);
    EXPECT_EQ(c.said[0].argument.substr(0, says.size()), says);
    EXPECT_EQ(c.kept, c.typed) << "the typed text stays for correction";
    EXPECT_TRUE(c.lineFocused);
    EXPECT_EQ(c.cell, "0.00");
  }
  EXPECT_EQ(corrected, "-99.99");
  EXPECT_EQ(cancelled.said, 1u) << "no second refusal";
  EXPECT_TRUE(cancelled.listFocused);
  EXPECT_EQ(cancelled.line, "0.00") << "the line shows the cell again";
  EXPECT_TRUE(markStartsNothing);
}

// Either window's input line stands for its list's focus cell only while
// the list has the focus: it shows that cell's value then, and is empty
// and dimmed once the list has lost the focus, where it went on showing
// the last cell's value, ready for typing that no cell would take. In the
// sensitivity window it is dimmed as well on a cell that takes no change
// (an item's mark, the mark of a change), and in the switching window on
// an entry's cells beside its steps, where it stood usable and dropped what
// was typed into it.
struct LineState {
  bool enabled;
  std::string text;
  bool operator==(const LineState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LineState& l) {
  return out << (l.enabled ? "usable" : "dimmed") << " \"" << l.text << "\"";
}
LineState line_state(VgmWidget* line) { return {user::enabled(line), user::text(line)}; }

TEST_F(SensitivityTest, TheInputLineStandsForTheListsCellOnlyWhileTheListHasTheFocus) {
  simple(0, 5.0, "SIMPLE.Q30");
  ASSERT_EQ(slots[0].resultsValid, 1);
  slots[0].viewMode = 1;
  slots[0].currentInputItem = simple_sales_item(0);
  answerYesNoCancel = 3;
  std::vector<std::pair<std::string, LineState>> sensitivity, switching;
  onModal = [&](VgmWidget* w) {
    VgmWidget* line = Vgm_ChildByName(w, "InputTEd");
    if (VgmWidget* entries = Vgm_ChildByName(w, "EntryLBox")) {
      switching.emplace_back("opened", line_state(line));
      add_sales_entry(w);
      user::click_cell(entries, stepsColumn, 1);
      type_over_line(line, "-2");
      user::press(keys::Return);
      switching.emplace_back("steps clicked and typed", line_state(line));
      user::click_cell(entries, entryItemColumn, 1);
      switching.emplace_back("the entry's item clicked", line_state(line));
      user::click(line);
      user::type("5");
      EXPECT_EQ(user::focused(), entries) << "the dimmed line took a click";
      user::click_cell(entries, stepsColumn, 1);
      switching.emplace_back("the steps clicked", line_state(line));
      user::click_cell(Vgm_ChildByName(w, "ItemLBox"), itemNameColumn, salesRow);
      switching.emplace_back("an item clicked", line_state(line));
      EXPECT_TRUE(keep_picture(w, "switching_window_line_dimmed"));
      user::click_cell(entries, stepsColumn, 1);
      switching.emplace_back("the steps clicked again", line_state(line));
      user::cancel(w);
      return;
    }
    VgmWidget* list = Vgm_ChildByName(w, "LBox");
    if (!list) return;
    sensitivity.emplace_back("opened", line_state(line));
    user::click_cell(list, priceChangeColumn, 1);
    user::type("-1");
    user::tab();
    sensitivity.emplace_back("a change typed, Tab to the row's mark of a change", line_state(line));
    user::press(keys::Left);
    sensitivity.emplace_back("Left, back to the change", line_state(line));
    user::click_cell(list, leafColumn, 1);
    sensitivity.emplace_back("the item's mark clicked", line_state(line));
    user::click_cell(list, nameColumn, 1);
    sensitivity.emplace_back("the item's name clicked: its whole line", line_state(line));
    user::click_cell(list, priceChangeColumn, 1);
    answerOkCancel = answerCancel;
    user::click(Vgm_ChildByName(w, "ApplyBut"));
    EXPECT_NE(user::focused(), list);
    sensitivity.emplace_back("Apply clicked, then cancelled", line_state(line));
    EXPECT_TRUE(keep_picture(w, "sensitivity_window_line_dimmed"));
    user::click_cell(list, priceChangeColumn, 1);
    sensitivity.emplace_back("the changed cell clicked", line_state(line));
    user::click(Vgm_ChildByName(w, "SwitchBBut"));
    user::cancel(w);
  };
  open_win_sens(0);
  const std::vector<std::pair<std::string, LineState>> sensitivityExpected = {
      {"opened", {false, ""}},
      {"a change typed, Tab to the row's mark of a change", {false, ""}},
      {"Left, back to the change", {true, "-1.00"}},
      {"the item's mark clicked", {false, ""}},
      {"the item's name clicked: its whole line", {true, ""}},
      {"Apply clicked, then cancelled", {false, ""}},
      {"the changed cell clicked", {true, "-1.00"}},
  };
  const std::vector<std::pair<std::string, LineState>> switchingExpected = {
      {"opened", {false, ""}},
      {"steps clicked and typed", {true, "-2"}},
      {"the entry's item clicked", {false, ""}},
      {"the steps clicked", {true, "-2"}},
      {"an item clicked", {false, ""}},
      {"the steps clicked again", {true, "-2"}},
  };
  EXPECT_EQ(sensitivity, sensitivityExpected);
  EXPECT_EQ(switching, switchingExpected);
}

}  // namespace

namespace {

TEST_F(SensitivityTest, AWideComparisonTablePrintsInPiecesWithTheLabelColumn) {
  simple(0, 5.0, "SIMPLE.Q30");
  simple(1, 4.9, "PRICE490.Q30");
  simple(2, 4.8, "PRICE480.Q30");
  ComparisonState s;
  assign_comparison_buttons(&s);
  build_comparison_rows(&s);
  std::unique_ptr<ComparisonPrintRecord> record(make_comparison_print_record_of(s, 0));
  load_output_language(1, 0);
  VgmWidget* form = nullptr;
  VgmWidget* panel = nullptr;
  make_win_cdm_print_page(&form, &panel, record.get(), 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(comparison_print_pieces(), 2);  // one grid per table
  tear_down_window(form);
  make_win_cdm_print_page(&form, &panel, record.get(), 420);
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(comparison_print_pieces(), 2);
  VgmWidget* second = Vgm_ChildByName(form, "IndLBox2");
  ASSERT_TRUE(Vgm_IsVisible(second));
  VgmRect first{}, next{};
  Vgm_GetRect(Vgm_ChildByName(form, "IndLBox"), &first);
  Vgm_GetRect(second, &next);
  EXPECT_GT(next.y, first.y + first.height - 1);  // below the first piece
  // The form is no wider than the page or its widest table piece (a label
  // column and one project's column here): no page of a blank strip, no
  // chart cut at the page's edge.
  VgmRect whole{}, chart{};
  Vgm_GetRect(panel, &whole);
  Vgm_GetRect(Vgm_ChildByName(form, "Chart"), &chart);
  int widestPiece = 0;
  for (const char* name : {"IndLBox", "IndLBox2", "ProjLBox", "ProjLBox2"}) {
    VgmRect piece{};
    Vgm_GetRect(Vgm_ChildByName(form, name), &piece);
    widestPiece = std::max(widestPiece, piece.x + piece.width + 10);
  }
  EXPECT_LE(whole.width, std::max(420, widestPiece));
  EXPECT_LT(whole.width, 760);
  EXPECT_LE(chart.x + chart.width, 420);
  EXPECT_GT(chart.width, 300);
  EXPECT_TRUE(keep_picture(form, "comparison_printed_pieces"));
  tear_down_window(form);
  unload_output_language(1, 0);
}

}  // namespace
