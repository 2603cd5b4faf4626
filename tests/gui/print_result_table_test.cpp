// Printed result tables: the loans example's tables in the PDF as the
// store holds them, the layout that fills every page's width, the texts of
// special rows, detail levels and the rules of a block.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/tree/result_tree.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print_results_fixture.h"
#include "results/print_table_page.h"
#include "support/tables_tool.h"
#include "toolkit/gui/vgm_draw.h"

namespace {

class PrintTableTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    settings.numberDecimals = 0;
    settings.groupThousands = 0;
    ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
    calculate(0);
    ASSERT_EQ(slots[0].resultsValid, 1);
  }
  // The numbers of a table's rows as varnok-tables prints them.
  static std::vector<std::string> tool_numbers(int table) {
    int status = 0;
    const std::string out = tables_tool::run_tool(tables_tool::data_folder() + "/example_loans_project.Q30",
                                                  std::to_string(table) + "-" + std::to_string(table), &status);
    std::vector<std::string> numbers;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // the table line
    std::getline(lines, line);  // the headings
    while (std::getline(lines, line)) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string word;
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
  for (const std::string& number : tool_numbers(7)) {
    if (number == "0") continue;
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)" + number + "(\\s|$)"))) << number << "\n" << text;
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-result-table"));
  EXPECT_TRUE(keep_page_picture(2, "printed-result-table-2"));
}

}  // namespace
