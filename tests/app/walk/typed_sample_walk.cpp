/*
 * Carries a typed sample from the program's start to a table-by-table check of the saved file. A
 * derived test calls start_new_project, types through hands, then calls calculate_save_and_quit
 * and passes that same file name to expect_tables_of_the_sample, which reads the file the save
 * left in the test's folder. A fatal assertion returns only from the method it is in, so callers
 * that must stop need ASSERT_NO_FATAL_FAILURE.
 */
#include "typed_sample_walk.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/tables_tool.h"

namespace walk {

namespace {

// Every table of the results, as far as the template numbers them.
constexpr const char* everyTable = "1-200";

}  // namespace

void TypedSampleWalk::SetUp() { ASSERT_NO_FATAL_FAILURE(start_program({})); }

// The qualified call reaches the base method; unqualified, this would call itself without end.
// "calculated" is passed on as "typed-calculated".
void TypedSampleWalk::keep_picture(const std::string& name) const { WalkTest::keep_picture("typed-" + name); }

void TypedSampleWalk::start_new_project() {
  ASSERT_NO_FATAL_FAILURE(close_start_screen());
  hands.press("ctrl+n");
  const std::string chooser = hands.dialog("^New project$");
  ASSERT_FALSE(chooser.empty());
  keys(chooser, "Return");  // the industrial template, a new investment
  ASSERT_TRUE(wait_until_gone("^New project$"));
  hands.back_to_main();
}

void TypedSampleWalk::calculate_save_and_quit(const std::string& fileName) {
  ASSERT_TRUE(hands.calculate()) << "the calculation did not end";
  keep_picture("calculated");
  // A failed save returns before ctrl+q, since nothing here answers a question the program might
  // ask on quitting.
  ASSERT_TRUE(hands.save_as(folder.path(fileName))) << "the project was not saved";
  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());
}

void TypedSampleWalk::expect_tables_of_the_sample(const std::string& fileName) const {
  int status = -1;
  const std::string typed = tables_tool::run_tool(folder.path(fileName), everyTable, &status);
  ASSERT_EQ(status, 0) << typed;
  const std::string shipped =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/" + fileName, everyTable, &status);
  ASSERT_EQ(status, 0) << shipped;
  const auto typedTables = tables_tool::read_printout(typed);
  const auto shippedTables = tables_tool::read_printout(shipped);
  // Two empty printouts would otherwise pass: no loop turns, and sizes 0 and 0.
  ASSERT_FALSE(shippedTables.empty());
  for (const auto& [number, table] : shippedTables) {
    const auto other = typedTables.find(number);
    if (other == typedTables.end()) {
      ADD_FAILURE() << "table " << number << " is missing";
      continue;
    }
    EXPECT_EQ(other->second.titleLine, table.titleLine);
    EXPECT_EQ(other->second.order, table.order) << table.titleLine;
    for (const auto& [name, row] : table.rows) {
      const auto typedRow = other->second.rows.find(name);
      if (typedRow == other->second.rows.end()) continue;  // the order says which
      // The numbers, not the line: a column's width follows its widest number.
      EXPECT_EQ(typedRow->second.status, row.status) << table.titleLine << "\n  " << name;
      EXPECT_EQ(typedRow->second.cells, row.cells) << table.titleLine << "\n  " << name << "\n  typed:   "
                                                   << typedRow->second.line << "\n  shipped: " << row.line;
    }
  }
  // The loop visits shipped tables only, so an extra typed one shows up just here, as 41 against
  // 40.
  EXPECT_EQ(typedTables.size(), shippedTables.size());
}

}  // namespace walk
