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

constexpr int screenWidth = 1600, screenHeight = 1000;
// Every table of the results, as far as the template numbers them.
constexpr const char* everyTable = "1-200";

}  // namespace

void TypedSampleWalk::SetUp() {
  pictures = kept_pictures_folder();
  ASSERT_EQ(desktop.start(screenWidth, screenHeight), "");
  ASSERT_TRUE(start_varnok(desktop, folder));
}

void TypedSampleWalk::TearDown() {
  if (HasFailure() && !pictures.empty()) {
    screen_picture(pictures + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                   "-at-the-end.png");
  }
}

void TypedSampleWalk::keep_picture(const std::string& name) const {
  if (!pictures.empty()) screen_picture(pictures + "/typed-" + name + ".png");
}

void TypedSampleWalk::start_new_project() {
  ASSERT_TRUE(close_start_screen(folder)) << text_of(folder.path("stderr.txt"));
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
  ASSERT_TRUE(hands.save_as(folder.path(fileName))) << "the project was not saved";
  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  const std::string errors = text_of(folder.path("stderr.txt"));
  expect_no_sanitizer_report(errors);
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
  EXPECT_EQ(typedTables.size(), shippedTables.size());
}

}  // namespace walk
