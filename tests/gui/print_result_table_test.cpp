// Printed result tables: the loans example's tables in the PDF as the
// store holds them, the layout that fills every page's width, the texts of
// special rows, detail levels and the rules of a block.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print_results_fixture.h"
#include "result_store_writer.h"
#include "results/print_summary_page.h"
#include "results/print_table_page.h"
#include "support/tables_tool.h"
#include "toolkit/gui/vgm_draw.h"

namespace {

// The base SetUp calculates the loans example in slot 0, which the tests of whole runs print.
// Tests that need known cells build a small project in slot 1 with StoreWriter instead, and mostly
// check the loaded or laid out record without a PDF.
class PrintTableTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    // A fatal assertion in a helper leaves only that helper. The macro makes SetUp return as well,
    // so the test body does not run on a project that was not calculated.
    ASSERT_NO_FATAL_FAILURE(calculate_loans_example());
  }
  // The numbers of a table's rows as varnok-tables prints them.
  static std::vector<std::string> tool_numbers(int table) {
    int status = 0;
    // The tool takes a range of tables, so table 7 alone is asked for as "7-7".
    const std::string out = tables_tool::run_tool(tables_tool::data_folder() + "/example_loans_project.Q30",
                                                  std::to_string(table) + "-" + std::to_string(table), &status);
    std::vector<std::string> numbers;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // the table line
    std::getline(lines, line);  // the headings
    while (std::getline(lines, line)) {
      // Cuts the line at its first '#'. Without one, find gives npos and substr keeps the whole
      // line.
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string word;
      // On a line of fewer than two words the stream has already failed here, so the loop below
      // adds nothing.
      words >> word >> word;  // the key path and the status
      while (words >> word) numbers.push_back(word);
    }
    return numbers;
  }
};

TEST_F(PrintTableTest, LoansTableSevenPrintsItsRowsAsStored) {
  ResultNode* node = node_of_table(0, 24, {3, 1});
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->periodTable, 7);
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 0;  // only the per-period table
  slots[0].data.image.printOptionB = 0;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 1);
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  EXPECT_NE(text.find("Bank loan"), std::string::npos) << text;
  EXPECT_NE(text.find("Drawings"), std::string::npos);
  EXPECT_NE(text.find("Agency fee"), std::string::npos);
  // A number must stand as a word of its own, between blanks or at an end of the text: 12 is not
  // found inside 3125. This works because the fixture switches off thousands groups, which could
  // split or punctuate a number.
  for (const std::string& number : tool_numbers(7)) {
    if (number == "0") continue;
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)" + number + "(\\s|$)"))) << number << "\n" << text;
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-result-table"));
  EXPECT_TRUE(keep_page_picture(2, "printed-result-table-2"));
}

TEST_F(PrintTableTest, ALongTableGoesOnWithItsTitleAndHeadingsOnEveryPage) {
  settings.margins[1] = 640;  // a body of a few lines
  apply_page_setup(0);
  ResultNode* node = node_of_table(0, 24, {3, 1});
  ASSERT_NE(node, nullptr);
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 0;
  slots[0].data.image.printOptionB = 0;  // every row
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  const int pages = pdf_pages();
  ASSERT_GE(pages, 4);
  int withDrawings = 0, withFees = 0, withFeesRow = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::string text = pdf_text(page);
    EXPECT_NE(text.find("LOANS - LOCAL CURRENCY"), std::string::npos) << page;
    EXPECT_NE(text.find("Production"), std::string::npos) << page;
    // Adds the result of the comparison, so a page counts once however often the word stands on
    // it.
    withDrawings += text.find("Drawings") != std::string::npos;
    withFees += text.find("Other fees") != std::string::npos;
    // Matches the capitalised whole word only, so "Other fees" and "Agency fee" do not count as
    // this row.
    withFeesRow += std::regex_search(text, std::regex("\\bFees\\b"));
    // The columns take two pages side by side, so the first rows lie on pages 1 and 2 and must not
    // come again further down.
    if (page > 2) {
      EXPECT_EQ(text.find("Drawings"), std::string::npos) << page;
    }
  }
  // The rows go on from page to page: the first and the last row lie on
  // different rows of pages.
  EXPECT_EQ(withDrawings, 2);
  EXPECT_EQ(withFees, 2);
  // A row cut off by the page break is not drawn in part above it.
  EXPECT_EQ(withFeesRow, 2);
  // Each band of rows takes two pages across, so the total is even: three bands would make 6
  // pages.
  EXPECT_EQ(pages % 2, 0);
  EXPECT_TRUE(keep_page_picture(2, "printed-result-table-continued"));
}

TEST_F(PrintTableTest, SpecialCellsAndCalendarYearsInTheOutputLanguage) {
  constexpr int s = 1;
  make_project(s, 1, 4, 2004);
  {
    StoreWriter w(s);
    // Both -100 cells are expected to print text 978, in the 'i' row as well as in the 'e' row.
    // The next cell of the 'e' row holds 2 and prints as dashes.
    w.table(1, {{12, 3, 'i', {-100.0}, {}}, {14, 3, 'e', {-100.0, 2, 3, 4, 5, 6, 7, 8}, {}}, {15, 3, 'd', {1, 2}, {}}});
    w.node(0, [](RowNode& n) { n.rowMark = 3; });
    TableRecord t{};
    read_table_record(1, &t);
    t.columnGroups[0].columnKind = 3;  // the planning periods
    write_table_record(1, t);
  }
  PrintTableRecord record;
  // Loaded after the block above has ended, so the writer is already destroyed when the table is
  // read.
  load_print_table(record, 1, 0, s);
  ASSERT_EQ(record.data.visibleCount, 3);
  int negative = 0;
  // Row 0 of a record is the heading and column 0 the names, so the first value of the first
  // stored row is cell 1, 1.
  EXPECT_EQ(format_print_table_cell(record, 1, 1, &negative), text_by_number(978, 1));
  EXPECT_EQ(format_print_table_cell(record, 2, 1, &negative), text_by_number(978, 1));
  EXPECT_EQ(format_print_table_cell(record, 2, 2, &negative), "---");
  // A column of a January to December period is headed by its year.
  const std::string heading = format_print_table_cell(record, 0, 1, &negative);
  // The year must be all that follows the first line break. With no break, npos + 1 wraps to 0 and
  // the whole heading is compared.
  EXPECT_EQ(heading.substr(heading.find('\n') + 1), "2004") << heading;
  // The unit line names the currency, except under tables 86 and 87.
  {
    StoreWriter w(s);
    w.table(86, {{15, 3, 'd', {1, 2}, {}}});
  }
  // No print run is active here, so the test starts the measuring and loads the fonts of the slot
  // itself. It releases them in the opposite order at the end.
  Vgm_BeginPrintMeasure();
  load_print_fonts(s);
  ASSERT_TRUE(layout_print_table(record, 2000));
  EXPECT_NE(record.unitLine.find("Dollar"), std::string::npos) << record.unitLine;
  PrintTableRecord ratios;
  load_print_table(ratios, 86, 0, s);
  ASSERT_TRUE(layout_print_table(ratios, 2000));
  EXPECT_EQ(ratios.unitLine, "");
  EXPECT_EQ(ratios.unitHeight, 0);
  free_print_fonts();
  Vgm_EndPrintMeasure();
}

TEST_F(PrintTableTest, DetailLevelsAndTheRulesOfABlock) {
  constexpr int s = 1;
  make_project(s, 1, 4, 2004);
  {
    StoreWriter w(s);
    w.table(1, {{20, 3, 'd', {1}, {{21, 3, 'd', {2}, {{22, 3, 'd', {3}, {}}}}, {23, 3, 'd', {4}, {}}}},
                {24, 3, 'd', {5}, {}}});
    // The mark sits on row 20, which opens the block, but its two lines belong under the last row
    // of the block that is shown.
    w.node(0, [](RowNode& n) { n.blockEnd = 2; });
  }
  struct Case {
    int level;
    bool expanded;
    std::vector<int> linesBelow;
  };
  // At level 0 all five rows show and the lines fall under row 23, the fourth. At levels 1 and 2
  // only rows 20 and 24 remain, so the lines move up under row 20. With the flag set, level 2
  // shows four rows and the lines follow the third. The expanded case has to come last, because
  // its flag is written to the store and would still be there for a later case.
  for (const Case& c :
       {Case{0, false, {0, 0, 0, 2, 0}}, Case{1, false, {2, 0}}, Case{2, false, {2, 0}}, Case{2, true, {0, 0, 2, 0}}}) {
    if (c.expanded) {
      open_work_files(s);
      RowNode n{};
      read_row_node(1, &n);
      n.expandFlag = 1;
      write_row_node(1, n);
      close_work_files();
    }
    PrintTableRecord record;
    load_print_table(record, 1, c.level, s);
    // Comparing the whole vectors also checks how many rows are visible.
    EXPECT_EQ(record.linesBelow, c.linesBelow) << "level " << c.level;
  }
}

// The rules under a row lie below its text, not across it: a row that
// closes blocks is taller than its text by the room of its rules, and
// every row leaves room for the one rule a page ends with.
TEST_F(PrintTableTest, TheRulesUnderARowLeaveItsTextClear) {
  constexpr int s = 1;
  make_project(s, 1, 4, 2004);
  {
    StoreWriter w(s);
    w.table(1, {{20, 3, 'd', {1}, {}}, {24, 3, 'd', {5}, {}}});
    w.node(0, [](RowNode& n) { n.blockEnd = 3; });
  }
  PrintTableRecord record;
  load_print_table(record, 1, 0, s);
  ASSERT_EQ(record.linesBelow, (std::vector<int>{3, 0}));
  ASSERT_TRUE(layout_print_table(record, 2000));
  int w = 0, text = 0;
  // A box this wide keeps the text on one line, so the measured height is that of a single line.
  VgmRect box{0, 0, 2000, 1000};
  Vgm_MeasureTextInFont("Font23", "Row 20", &box, VgmText_Left | VgmText_Top, &w, &text);
  // Two units for each rule: three rules need 6 units beyond the text. The second row closes no
  // block but still needs 2, for the rule at the end of a page.
  EXPECT_GE(record.rowHeights[0], text + 3 * 2);
  EXPECT_GE(record.rowHeights[1], text + 2);
}

TEST_F(PrintTableTest, ValueColumnsFillEveryPageAndNamesWiderThanThePageStop) {
  constexpr int s = 1;
  make_project(s, 1, 8, 2004);  // 9 periods: 12 value columns with the totals
  {
    StoreWriter w(s);
    w.table(1, {{20, 3, 'd', {1234567.0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}}});
  }
  Vgm_BeginPrintMeasure();
  load_print_fonts(s);
  PrintTableRecord record;
  load_print_table(record, 1, 0, s);
  record.title = "TABLE";
  // The column of names is counted in the record's columns and is taken off here.
  const int columns = static_cast<int>(record.data.columns.size()) - 1;
  ASSERT_EQ(columns, 12);
  int width = 100;
  while (width < 5000 && (!layout_print_table(record, width) || record.columnsPerPage < 5)) ++width;
  ASSERT_EQ(record.columnsPerPage, 5);
  for (int w = width; w < width + 40; ++w) {
    ASSERT_TRUE(layout_print_table(record, w));
    // From here on a sixth column fits, and the sums below hold for five only.
    if (record.columnsPerPage != 5) break;
    // The value columns share one width, so units that five columns cannot divide evenly must go
    // to the names. Otherwise a strip of the page would stay empty.
    EXPECT_EQ(record.nameWidth + 5 * record.columnWidth, w);
    // Twelve columns at five a page leave two for the third page.
    EXPECT_EQ(print_table_page_columns(record), (std::vector<int>{5, 5, 2}));
  }
  // No room for one value column beside the names.
  EXPECT_FALSE(layout_print_table(record, 60));
  free_print_fonts();
  Vgm_EndPrintMeasure();
}

// A title longer than a line wraps in the title block, which grows by its
// lines: with one line's room the first lines were cut off above it.
TEST_F(PrintTableTest, ATitleLongerThanALineMakesItsBlockAsTallAsItsLines) {
  constexpr int s = 1;
  make_project(s, 1, 8, 2004);
  {
    StoreWriter w(s);
    w.table(1, {{20, 3, 'd', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}}});
  }
  Vgm_BeginPrintMeasure();
  load_print_fonts(s);
  PrintTableRecord record;
  load_print_table(record, 1, 0, s);
  constexpr int pageWidth = 500;
  record.title = "TABLE";
  ASSERT_TRUE(layout_print_table(record, pageWidth));
  const int oneLine = record.titleHeight;
  record.title = "PRODUCTION COSTS - COSTS COMMON TO ALL PRODUCTS - FOREIGN CURRENCY - FOREIGN CURRENCY";
  // Guards the test itself: a title that fitted on the line would not wrap, and the height check
  // would prove nothing.
  ASSERT_GT(Vgm_TextWidth("Font24", record.title.c_str()), pageWidth);
  ASSERT_TRUE(layout_print_table(record, pageWidth));
  // The block need not be an exact multiple, so two units are allowed for: if one line takes 14,
  // the wrapped title needs at least 26.
  EXPECT_GE(record.titleHeight, 2 * oneLine - 2) << oneLine;
  // On a page wide enough for it the title keeps one line.
  ASSERT_TRUE(layout_print_table(record, 4 * pageWidth));
  EXPECT_EQ(record.titleHeight, oneLine);
  free_print_fonts();
  Vgm_EndPrintMeasure();
}

TEST_F(PrintTableTest, NamesWiderThanThePageShowMessage35AndStopTheRun) {
  settings.margins[0] = 280;
  settings.margins[2] = 280;
  apply_page_setup(0);
  ResultNode* node = node_of_table(0, 24, {3, 1});
  ASSERT_NE(node, nullptr);
  add_print_list_entry(entryResultNode, node, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 0);
  // Exactly one message is expected; a second one, such as one for each page tried, would fail
  // here.
  EXPECT_EQ(errors, std::vector<std::string>{"35:"});
  EXPECT_EQ(pdf_pages(), 0);
}

TEST_F(PrintTableTest, ARemarkOfAHundredLinesEndsEveryPageAtAWholeLine) {
  std::string remark;
  // Counting from 1001 gives every line a number of four digits, and the last line has no break
  // after it, so the remark has exactly 100 lines.
  for (int i = 1; i <= 100; ++i) remark += "Remark line " + std::to_string(1000 + i) + (i < 100 ? "\n" : "");
  // Remarks are stored by the number of the table's node less 4, so node 24 has index 20.
  slots[0].data.remarks[24 - 4] = remark;
  slots[0].data.image.printOptionA = 1;
  ResultNode* node = node_of_table(0, 24, {3, 1});
  ASSERT_NE(node, nullptr);
  PrintListEntry* entry = add_print_list_entry(entryResultNode, node, 0, 0);
  entry->printMain = 0;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  std::vector<int> seen;
  int remarkPages = 0;
  for (int page = 1; page <= pdf_pages(); ++page) {
    std::istringstream lines(pdf_text(page));
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, std::regex("Remark line (\\d+)"))) continue;
      // A second match on the same line would mean that two remark lines were printed at the same
      // height.
      EXPECT_EQ(line.find("Remark line", m.position(0) + 1), std::string::npos) << line;
      seen.push_back(std::stoi(m[1]) - 1000);
      any = true;
    }
    remarkPages += any;
  }
  EXPECT_GE(remarkPages, 2);
  std::vector<int> all(100);
  for (int i = 0; i < 100; ++i) all[static_cast<std::size_t>(i)] = i + 1;
  std::string list;
  for (int n : seen) list += std::to_string(n) + " ";
  // One comparison finds a line lost at a page break, a line printed on both pages and lines out
  // of order.
  EXPECT_EQ(seen, all) << list;
}

TEST_F(PrintTableTest, TheSummaryPrintsWithoutAnEmptyDescriptionAndWithATallPartnerLine) {
  Vgm_BeginPrintMeasure();
  load_print_fonts(0);
  PrintSummaryRecord without;
  slots[0].data.description.reset();
  slots[0].data.image.jvEnabled = 0;
  size_summary_page(without, 500, 0);
  EXPECT_EQ(without.descriptionHeight, 0);
  EXPECT_EQ(without.partnerLineHeight, without.lineHeight);
  // The line count without description, taken from the record itself so that the test does not
  // depend on how many lines each part has. It serves again below for the summary with a
  // description.
  const int lines = without.lineCount[0] - 1 + without.lineCount[1] + without.lineCount[2] + 4;
  EXPECT_EQ(without.height, lines * without.lineHeight);
  PrintSummaryRecord with;
  slots[0].data.description = "A plant for bricks.";
  slots[0].data.image.jvEnabled = 1;
  size_summary_page(with, 500, 0);
  EXPECT_EQ(with.partnerLineHeight, 2 * with.lineHeight);
  EXPECT_EQ(with.descriptionHeight % with.lineHeight, 0);
  // The partner line is now two lines tall, which adds one line, and the description adds its own
  // height. With 20 lines of 10 units and a description of 30, that makes 21 * 10 + 30 = 240.
  EXPECT_EQ(with.height, (lines + 1) * with.lineHeight + with.descriptionHeight);
  free_print_fonts();
  Vgm_EndPrintMeasure();

  ResultNode* summary = node_of_table(0, 20, {});
  ASSERT_NE(summary, nullptr);
  add_print_list_entry(entryResultNode, summary, 0, 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_GE(pdf_pages(), 1);
  const std::string text = pdf_text(1);
  EXPECT_NE(text.find("A plant for bricks."), std::string::npos) << text;
  EXPECT_TRUE(keep_page_picture(1, "printed-summary"));
}

}  // namespace
