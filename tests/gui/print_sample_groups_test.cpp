// A result group on the print list (a line of the results outline such as
// "Income statement" that holds tables and charts) prints every table below
// it with its title and its rows: the dairy sample calculated, the group
// added as the outline's node menu adds it, and the PDF's text compared
// with what varnok-tables prints of the same tables.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "results/print_table_page.h"
#include "results/result_table.h"
#include "support/tables_tool.h"

namespace {

constexpr int detailAllRows = 0;
constexpr int detailAsShown = 2;

struct GroupCase {
  const char* name;
  int group;
  int key;  // the group's first key byte
  int detail;
  std::vector<std::string> titles;  // the titles of the tables printed
};

// The numbers of the tables' rows as varnok-tables prints them, each row's
// first `columns` cells; only the top rows when topOnly is set.
std::vector<double> tool_numbers(int table, int columns, bool topOnly) {
  int status = 0;
  const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/dairy.Q30",
                                                std::to_string(table) + "-" + std::to_string(table), &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<double> numbers;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);  // the table line
  std::getline(lines, line);  // the headings
  while (std::getline(lines, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string path, rowStatus;
    words >> path >> rowStatus;
    if (topOnly && path.find('>') != std::string::npos) continue;
    std::string word;
    for (int c = 0; c < columns && words >> word; ++c) numbers.push_back(std::stod(word));
  }
  return numbers;
}

// Every number written on the pages.
std::vector<double> pdf_numbers(const std::string& text) {
  std::vector<double> out;
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    out.push_back(std::stod(it->str()));
  return out;
}

bool printed(const std::vector<double>& pdf, double v) {
  // Two decimals on paper: the printed number is within half a cent.
  for (double p : pdf)
    if (std::fabs(p - v) <= 0.005 + 1e-9 * std::fabs(v)) return true;
  return false;
}

void collect_tables(ResultNode* node, std::vector<ResultNode*>& out) {
  for (ResultNode* n = node; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindTable && n->nodeState == nodeStateCreated) out.push_back(n);
    collect_tables(n->firstChild, out);
  }
}

class PrintSampleGroupTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    settings.numberDecimals = 2;
    settings.groupThousands = 0;
    ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", 0));
    slots[0].fileName = "dairy.Q30";
    calculate(0);
    ASSERT_EQ(slots[0].resultsValid, 1);
  }
};

TEST_F(PrintSampleGroupTest, AGroupPrintsEveryTableBelowItWithItsTitleAndRows) {
  const GroupCase cases[] = {
      {"Income statement", 25, 3, detailAllRows, {"INCOME STATEMENT"}},
      {"Income statement, rows as shown", 25, 3, detailAsShown, {"INCOME STATEMENT"}},
      {"Investment", 21, 1, detailAllRows, {"INVESTMENT - ALL CURRENCIES", "INVESTMENT - LOCAL CURRENCY"}},
      {"Cash flow for financial planning",
       25,
       1,
       detailAllRows,
       {"CASH FLOW FOR FINANCIAL PLANNING - ALL CURRENCIES", "CASH FLOW FOR FINANCIAL PLANNING - LOCAL CURRENCY"}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    free_print_list(0);
    ResultNode* group = find_result_node(resultTreeResults, c.group, ResultKey({c.key}), 0);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->firstChild, nullptr);
    add_print_list_entry(entryResultNode, group, 0, 0);
    slots[0].data.image.printOptionB = static_cast<std::int16_t>(c.detail);
    EXPECT_EQ(run_print_list(nullptr, 0), 1);
    EXPECT_TRUE(errors.empty());
    ASSERT_GE(pdf_pages(), 1);
    std::string text;
    for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
    for (const std::string& title : c.titles) EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
    const std::vector<double> pdf = pdf_numbers(text);
    std::vector<ResultNode*> tables;
    collect_tables(group->firstChild, tables);
    ASSERT_FALSE(tables.empty());
    int checked = 0;
    for (ResultNode* node : tables) {
      for (int perYear : {1, 0}) {
        if (!perYear && !result_node_prints_two_views(node, 0)) continue;
        const int t = print_table_number(node, perYear, 0);
        PrintTableRecord record;
        load_print_table(record, t, c.detail, 0);
        const int columns = static_cast<int>(record.data.columns.size()) - 1;
        ASSERT_GT(columns, 0) << "table " << t;
        for (double v : tool_numbers(t, columns, c.detail != detailAllRows)) {
          if (v == 0.0) continue;
          ++checked;
          EXPECT_TRUE(printed(pdf, v)) << "table " << t << ": " << v;
        }
      }
    }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(keep_page_picture(1, std::string("printed-group-") + std::to_string(c.group) + "-" +
                                         std::to_string(c.key) + "-" + std::to_string(c.detail)));
  }
}

}  // namespace
