// Printed chart pages: a chart node of the calculated loans example prints
// its chart, its legend and its value list, the numbers as the chart holds
// them; a value table wider than the page is cut into lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "high_return_plant.h"
#include "print_results_fixture.h"
#include "results/chart_definition.h"
#include "results/chart_dialog_state.h"
#include "results/chart_events.h"
#include "results/results_window.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// The text as printed: on one line, without the control bytes of an
// unfilled name.
std::string one_line(std::string s) {
  for (char& c : s) {
    if (c == '\n') c = ' ';
  }
  std::erase_if(s, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
  return s;
}

// pdftotext keeps words, not the blanks between them.
bool has_words(std::string text, std::string words) {
  auto squeeze = [](std::string& t) { std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\n'; }); };
  squeeze(text);
  squeeze(words);
  return text.find(words) != std::string::npos;
}

class PrintChartTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(calculate_loans_example());
  }
  std::string all_text() const {
    std::string text;
    for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
    return text;
  }
};

TEST_F(PrintChartTest, TheInvestmentChartPrintsWithItsLegendAndValues) {
  ResultNode* node = find_result_node(resultTreeResults, 21, ResultKey({5}), 0);
  ASSERT_NE(node, nullptr);
  node->showsYearTable = 0;
  // The chart as the results window shows it per period.
  VgmWidget* window = open_win_res(node, 0);
  ASSERT_NE(window, nullptr);
  Vgm_ProcessEvents();
  VgmWidget* chart = Vgm_ChildByName(window, "Chart");
  ASSERT_NE(chart, nullptr);
  // The printed title names the per-period tables the window leaves out
  // (the report's language is the window's here).
  const std::string shown = Tkit_ChartTitle(chart);
  const std::size_t br = shown.find('\n');
  ASSERT_NE(br, std::string::npos);
  const std::string title = one_line(shown.substr(0, br) + " (" + text_by_number(942, 0) + ")" + shown.substr(br));
  std::vector<std::string> labels;
  for (int s = 1; s <= Tkit_ChartSeriesCount(chart); ++s) labels.push_back(one_line(Tkit_ChartSeriesLabel(chart, s)));
  std::vector<std::string> numbers;
  for (int c = 1; c <= Tkit_ChartCategoryCount(chart); ++c) {
    for (int s = 1; s <= Tkit_ChartSeriesCount(chart); ++s) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.0f", Tkit_ChartValue(chart, c, s));
      if (std::string(buffer) != "0" && std::string(buffer) != "-0") numbers.push_back(buffer);
    }
  }
  user::leave(window);
  ASSERT_FALSE(labels.empty());
  ASSERT_FALSE(numbers.empty());

  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 0;  // only the chart per period
  entry->printPeriods = 1;
  entry->periodsAvailable = 1;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 1);
  const std::string text = all_text();
  // The item's title is the chart's; it heads the value list's label column.
  const std::string info = run_command("pdfinfo '" + pdfPath() + "'");
  EXPECT_NE(info.find("- " + title), std::string::npos) << title << "\n" << info;
  EXPECT_TRUE(has_words(text, title.substr(0, title.find(" ("))));
  // The chart itself prints as texts and lines, its title among them.
  const std::string firstLines = pdf_text(1).substr(0, pdf_text(1).find("Fixed investment"));
  EXPECT_TRUE(has_words(firstLines, title)) << firstLines;
  EXPECT_EQ(run_command("pdfimages -list '" + pdfPath() + "' | tail -n +3"), "");
  for (const std::string& label : labels) EXPECT_TRUE(has_words(text, label)) << label << "\n" << text;
  for (const std::string& number : numbers) {
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)" + number + "(\\s|$)"))) << number << "\n" << text;
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-chart-page"));
}

// A print-list entry of the node's chart with a change prints that change:
// its plus and minus curves, named with their percent, and the kind of
// change in the title; the node itself keeps showing no change.
TEST_F(PrintChartTest, AnEntrysChosenChangeIsPrintedWithoutTouchingTheNode) {
  ResultNode* node = find_result_node(resultTreeResults, 25, ResultKey({2, 2}), 0);
  ASSERT_NE(node, nullptr);
  ASSERT_GE(node->graphKind, 2);
  const std::string component = item_name(349, 3, 0, 0);
  const std::string kind = item_name(669 + node->graphNumbers[1], 3, 0, 0);
  ASSERT_FALSE(component.empty());
  ASSERT_FALSE(kind.empty());
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 2, 0);
  entry->printPeriods = 0;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  const std::string text = all_text();
  EXPECT_TRUE(has_words(text, component + " + 10%")) << text;
  EXPECT_TRUE(has_words(text, component + " - 10%")) << text;
  EXPECT_TRUE(has_words(text, kind)) << text;
  EXPECT_EQ(node->chosenSeries, 0);
  // The same node's entry without a change prints none.
  free_print_list(0);
  entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printPeriods = 0;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_FALSE(has_words(all_text(), component + " + 10%"));
}

// The chart across the loaded projects prints too, each project's series
// named by its file, with the printed title's variant; what the window
// shows of the node is left as it was.
TEST_F(PrintChartTest, TheChartAcrossProjectsPrintsItsProjects) {
  ResultNode* node = find_result_node(resultTreeResults, 21, ResultKey({5}), 0);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(slots[0].data.horizon().yearlyTables);
  CachedGraph* shown = load_cached_graph(node, 2);
  ASSERT_NE(shown, nullptr);
  shown->values = {1.0, 2.0, 3.0};
  shown->readout.matrixInUse = 99;
  const std::int16_t colours = settings.chartPrintColours;
  settings.chartPrintColours = 0;
  add_print_list_entry(entryResultNode, node, variantComparisonChart, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 1);
  const std::string text = all_text();
  EXPECT_TRUE(has_words(text, slots[0].fileName)) << slots[0].fileName << "\n" << text;
  // The run frees its report texts when it ends; the report is in the
  // interface's language here, so the title's variant reads as the interface's.
  EXPECT_TRUE(has_words(text, std::string("(") + text_by_number(941, 0) + ")")) << text;
  EXPECT_EQ(shown->values, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(shown->readout.matrixInUse, 99);
  settings.chartPrintColours = colours;
}

// On a narrow page the value table is cut into lists side by side no more:
// each list repeats the label column, and every value still prints.
TEST_F(PrintChartTest, ANarrowPageCutsTheValueTableIntoLists) {
  settings.margins[0] = 190;
  settings.margins[2] = 190;
  apply_page_setup(0);
  ResultNode* node = find_result_node(resultTreeResults, 21, ResultKey({5}), 0);
  ASSERT_NE(node, nullptr);
  node->showsYearTable = 0;
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 0;
  entry->printPeriods = 1;
  entry->periodsAvailable = 1;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  const std::string text = all_text();
  int labels = 0;
  for (std::size_t at = text.find("2023"); at != std::string::npos; at = text.find("2023", at + 1)) ++labels;
  // Three lists, each with the label column.
  EXPECT_GE(labels, 3) << text;
  for (const char* number : {"550000", "31050", "10076", "3007"}) {
    const std::regex alone(std::string("(^|\\s)") + number + "(\\s|$)");
    EXPECT_TRUE(std::regex_search(text, alone)) << number << "\n" << text;
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-chart-page-narrow"));
}

}  // namespace

namespace {

// The brick plant: a project without yearly tables, whose chart nodes still
// have a per-period record besides their main one.
class PrintSampleChartTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    settings.numberDecimals = 0;
    settings.groupThousands = 0;
    ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
    calculate(0);
    ASSERT_EQ(slots[0].resultsValid, 1);
  }
  // The largest rate ("r.dd %") the PDF names.
  double largest_printed_rate() const {
    std::string text;
    for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
    double top = -1.0;
    const std::regex rate("([0-9]+\\.[0-9]+) %");
    for (std::sregex_iterator it(text.begin(), text.end(), rate), end; it != end; ++it)
      top = std::max(top, std::stod((*it)[1]));
    return top;
  }
};

// The present value against the rate over a narrowed range: its print shows
// the range the window shows, whichever of the node's records the window
// shows, also where the node prints one view only.
TEST_F(PrintSampleChartTest, ThePresentValueCurvePrintsTheRangeTheWindowShows) {
  ASSERT_FALSE(slots[0].data.horizon().yearlyTables);
  ResultNode* node = find_result_node(resultTreeResults, 25, ResultKey({2, 2}), 0);
  ASSERT_NE(node, nullptr);
  for (int shows : {1, 0}) {
    SCOPED_TRACE(shows);
    node->yearGraph.reset();
    node->periodGraph.reset();
    node->showsYearTable = static_cast<std::int16_t>(shows);
    VgmWidget* window = open_win_res(node, 0);
    ASSERT_NE(window, nullptr);
    Vgm_ProcessEvents();
    VgmWidget* chart = Vgm_ChildByName(window, "Chart");
    ASSERT_NE(chart, nullptr);
    // The range dialog's choice: 0 to 40 %.
    CachedGraph* g = load_cached_graph(node, shown_variant(node));
    ASSERT_EQ(g->definition.chartKind, 2);
    PeriodRangeState range = open_period_range(g->definition, shown_variant(node), 0);
    range.to = 4;
    ASSERT_EQ(store_period_range(range), 1);
    refill_result_chart(chart, node, 0);
    const int categories = Tkit_ChartCategoryCount(chart);
    ASSERT_GT(categories, 1);
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, categories, 1), 40.0);
    free_print_list(0);
    add_to_print_list_for_window(window, 0);
    user::leave(window);
    ASSERT_NE(slots[0].data.printListHead, nullptr);
    EXPECT_EQ(run_print_list(nullptr, 0), 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_DOUBLE_EQ(largest_printed_rate(), 40.0);
  }
}

// The income statement's floating bars print as the window shows them: the
// bars named, and the value table's one row, named for the year, holds each
// bar's value (brick plant, 2029: net profit -380,302, income tax 0,
// revenue 2,436,455), not the ends of the bars.
TEST_F(PrintSampleChartTest, TheIncomeBarsPrintTheirValuesForTheYear) {
  constexpr int incomeStatementPerYear = 21;
  ResultNode* node = nullptr;
  for (ResultNode* c : chart_nodes(0))
    if (c->yearTable == incomeStatementPerYear) node = c;
  ASSERT_NE(node, nullptr);
  node->showsYearTable = 1;
  free_print_list(0);
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 1;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 1);
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  // The PDF's font joins "fi" into one glyph.
  for (std::size_t at; (at = text.find("\xEF\xAC\x81")) != std::string::npos;) text.replace(at, 3, "fi");
  for (const char* name : {"Net profit", "Income tax", "Total revenue"}) EXPECT_TRUE(has_words(text, name)) << name;
  // The net profit, -380,301.50 as computed, may round either way.
  EXPECT_TRUE(std::regex_search(text, std::regex("2029\\s+-38030[12]\\s+0\\s+2436455(\\s|$)"))) << text;
  EXPECT_FALSE(std::regex_search(text, std::regex("2030\\s+100(\\s|$)"))) << text;
  EXPECT_TRUE(keep_page_picture(1, "printed-income-bars"));
}

}  // namespace

namespace {

// A project whose rate of return lies above 1000 % a year: its rate against
// changes prints as the window shows it.
class PrintRatesBeyondRangeTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_built_project(build_high_return_plant, "high_return.Q30", 0));
    calculate(0);
    ASSERT_EQ(slots[0].resultsValid, 1);
  }
};

// Each row of the printed value table holds the texts of the Values page's
// row: the rates and the names of the points that are none ("above
// 1000 %"); the printed legend names the curve without any rate so.
TEST_F(PrintRatesBeyondRangeTest, TheValueTableAndLegendPrintWhatTheWindowShows) {
  constexpr int rateAgainstChanges = 3;
  ResultNode* node = nullptr;
  for (ResultNode* c : chart_nodes(0)) {
    if (c->yearTable == 0) continue;
    c->showsYearTable = 1;
    if (load_cached_graph(c, 2)->definition.chartKind == rateAgainstChanges) node = c;
  }
  ASSERT_NE(node, nullptr);
  VgmWidget* window = open_win_res(node, 0);
  ASSERT_NE(window, nullptr);
  Vgm_ProcessEvents();
  user::click_tab(Vgm_ChildByName(window, "ResNBook"), 1);
  VgmWidget* list = Vgm_ChildByName(window, "ValueLBox");
  std::vector<std::string> rows;
  int named = 0;
  for (int r = 1; r <= Tkit_ListRowCount(list); ++r) {
    std::string row;
    for (int c = 0; c <= Tkit_ListColumnCount(list); ++c) {
      row += user::cell(list, c, r) + " ";
      named += user::cell(list, c, r) == "above 1000 %";
    }
    rows.push_back(row);
  }
  std::string withoutRate;
  VgmWidget* chart = Vgm_ChildByName(window, "Chart");
  for (int s = 2; s <= Tkit_ChartSeriesCount(chart); ++s) {
    const std::string label = Tkit_ChartSeriesLabel(chart, s);
    if (label.find(" - no rate within") != std::string::npos) withoutRate = label.substr(0, label.find('\xB1'));
  }
  user::leave(window);
  ASSERT_GT(named, 0);
  ASSERT_FALSE(withoutRate.empty());

  add_print_list_entry(entryResultNode, node, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  for (const std::string& row : rows) EXPECT_TRUE(has_words(text, row)) << row << "\n" << text;
  EXPECT_TRUE(has_words(text, withoutRate)) << withoutRate << "\n" << text;
  EXPECT_TRUE(keep_page_picture(1, "printed-rates-beyond-range"));
}

}  // namespace
