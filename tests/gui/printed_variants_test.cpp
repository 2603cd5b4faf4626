// Result tables printed one after another in one run each print whole: a
// table printed after one of more pages across or down ends its last page
// where its own columns and rows end, not where the earlier table's next
// page began. Each case prints its entries in one run and holds every
// printed table against its window's copy.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/result_tree.h"
#include "print/print_fonts.h"
#include "printed_tables_fixture.h"

namespace {

struct Entry {
  int group;
  int key0, key1;  // the node's key path (key1 0 for a group's node)
};

struct VariantsCase {
  const char* name;
  std::vector<Entry> entries;
  bool shortPages = false;  // a body of a few lines: every table runs down several pages
};

// fish_cannery: the cash flow for financial planning in all currencies,
// then in foreign and in local currency (keys 1.1, 1.3, 1.2), the income
// statement (3.1), whose columns are the production years only, and the
// return on total investment (2.1). On short pages the tables run down
// pages of different counts.
const VariantsCase variantsCases[] = {
    {"the three currency variants of the cash flow", {{25, 1, 0}}},
    {"wide then narrow", {{25, 1, 1}, {25, 3, 1}}},
    {"narrow then wide", {{25, 3, 1}, {25, 1, 1}}},
    {"narrow, wide, narrow", {{25, 1, 2}, {25, 1, 1}, {25, 1, 2}}},
    {"long then short", {{25, 1, 1}, {25, 3, 1}}, true},
    {"short then long", {{25, 3, 1}, {25, 1, 1}}, true},
    {"long, short, long", {{25, 1, 1}, {25, 2, 1}, {25, 1, 1}}, true},
};

// The top margin (points) that leaves a body of a few lines on an A4 page.
constexpr double shortPageTop = 600;

void PrintTo(const VariantsCase& c, std::ostream* out) { *out << c.name; }

class PrintedVariantsTest : public PrintedTablesTest, public ::testing::WithParamInterface<VariantsCase> {};

TEST_P(PrintedVariantsTest, EveryTableOfTheRunPrintsAllItsColumnsAndRows) {
  if (GetParam().shortPages) {
    settings.margins[1] = shortPageTop;
    apply_page_setup(0);
  }
  ASSERT_NO_FATAL_FAILURE(load_calculated("examples/fish_cannery.Q30"));
  std::vector<PrintedItem> items;
  for (const Entry& e : GetParam().entries) {
    ResultNode* node = e.key1 ? node_of_table(0, e.group, {e.key0, e.key1}) : node_of_table(0, e.group, {e.key0});
    ASSERT_NE(node, nullptr) << e.group;
    for (const PrintedItem& item : add_entry(node)) items.push_back(item);
  }
  ASSERT_TRUE(print_list());
  EXPECT_TRUE(errors.empty());
  for (const std::string& difference : printed_differences(items)) ADD_FAILURE() << difference;
  EXPECT_TRUE(keep_page_picture(pdf_pages(), std::string("printed-variants-") + std::to_string(pdf_pages())));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintedVariantsTest, ::testing::ValuesIn(variantsCases),
                         [](const ::testing::TestParamInfo<VariantsCase>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
