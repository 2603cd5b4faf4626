// The table store as text and the comparison of two such texts.
#include <gtest/gtest.h>

#include <string>

#include "model/store/table_dump.h"
#include "support/store_fixture.h"

namespace {

// Builds a small store of two tables in slot 0, turns it into text with dump_table_store and holds
// that text against expectations written by hand. SetUp runs before each test, so they all start
// from the same tables 2 and 5. compare_table_dumps takes a tolerance and a completeness flag;
// without the flag, tables that the expectation leaves out are ignored.
class TableDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    create_work_files(0);
    // One node counter serves both tables because they share the node file, while each value file
    // numbers its own rows from 1.
    std::int32_t nodes = 1;
    std::int32_t perProduct = 1;
    std::int32_t perPeriod = 1;
    // Row 401 is given status d but no cells, and the dump lists it as z. Sub key 5 is printed, as
    // in 9001/5, while sub key 3 is left out.
    write_test_table(
        2, valuesPerProduct, 3,
        {{395, 3, 'd', {1.5, 0, -2}, {{401, 3, 'd', {}, {}}, {331, 3, 'r', {7, 8, 9}, {}}}}, {9001, 5, 'h', {}, {}}},
        &nodes, &perProduct, 414);
    write_test_table(5, valuesPerPeriod, 5, {{100, 3, 'd', {0, 10, 20, 30, 0}, {}}}, &nodes, &perPeriod, 320);
    close_work_files();
  }
  StoreFolder folder;
};

TEST_F(TableDumpTest, ListsEveryWrittenTableWithItsRows) {
  std::string dump = dump_table_store(0);
  // Table 1 was never written (a zero record): it is not listed.
  const std::string expected =
      "table 2 title 414 file 4 width 3 rows 2\n"
      "  395 d 1.5 0 -2\n"
      "    395>401 z\n"
      "    395>331 r 7 8 9\n"
      "  9001/5 h\n"
      "table 5 title 320 file 0 width 5 rows 1\n"
      "  100 d 0 10 20 30 0\n";
  std::string report;
  EXPECT_EQ(compare_table_dumps(expected, dump, 1e-12, true, &report), 0) << report << dump;
  EXPECT_EQ(dump.find("table 1 "), std::string::npos);
}

TEST_F(TableDumpTest, ASmallExpectationChecksOnlyWhatItLists) {
  std::string dump = dump_table_store(0);
  std::string report;
  EXPECT_EQ(compare_table_dumps("table 5 width 5\n  100 d 0 10 20 30 0\n", dump, 1e-12, false, &report), 0) << report;
}

TEST_F(TableDumpTest, ReportsEachDifference) {
  std::string dump = dump_table_store(0);
  // Each expectation holds a single difference, so the result is 1 each time. Cells count from 0:
  // 30 is the fourth cell of row 100 and is reported as cell 3.
  struct Case {
    const char* expected;
    const char* says;
  } cases[] = {
      {"table 5\n  100 d 0 10 20 30.01 0\n", "cell 3 is 30, expected 30.01"},
      {"table 5\n  100 z\n", "status d, expected z"},
      {"table 5\n  200 d 1\n", "row 200: missing"},
      {"table 7\n", "table 7: missing"},
      {"table 5 width 6\n", "width is 5, expected 6"},
      {"table 2\n  395>401 z\n  395>331 r 7 8\n", "3 cells, expected 2"},
  };
  for (const Case& c : cases) {
    std::string report;
    EXPECT_EQ(compare_table_dumps(c.expected, dump, 1e-9, false, &report), 1) << c.expected;
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
  }
  std::string report;
  // Complete: table 2 is in the store but not in the expectation.
  EXPECT_EQ(compare_table_dumps("table 5\n  100 d 0 10 20 30 0\n", dump, 1e-9, true, &report), 1) << report;
  EXPECT_NE(report.find("table 2: not expected"), std::string::npos) << report;
}

TEST_F(TableDumpTest, ATolerancePassesRoundingButNotACent) {
  std::string dump = dump_table_store(0);
  // The first value is off by 1e-10, inside the tolerance of 1e-9, the second by 0.01. The report
  // may be null.
  EXPECT_EQ(compare_table_dumps("table 5\n  100 d 0 10 20 30.0000000001 0\n", dump, 1e-9, false, nullptr), 0);
  EXPECT_EQ(compare_table_dumps("table 5\n  100 d 0 10 20 30.01 0\n", dump, 1e-9, false, nullptr), 1);
}

}  // namespace
