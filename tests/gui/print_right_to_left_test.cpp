// Printed lists in a report language written right to left are mirrored:
// the column of names stands at the right edge of the page and the columns
// of values follow leftwards; in a left-to-right language the names stand
// at the left. An input listing, a table editor's table and a result table,
// read back from the PDF word by word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "pdf_reading.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

// Language 24 is written right to left; the report keeps the interface's
// texts when its own language file is missing.
constexpr int rightToLeftLanguage = 24;
constexpr int english = 1;

// A value's word: a number, a percentage or a month ("01/2029").
bool is_value(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '%' || c == '/';
  });
}

class PrintRightToLeft : public PrintResultsTest {
 protected:
  void TearDown() override {
    if (editor && Vgm_WindowExists(editor)) {
      // Printing changed nothing: the editor closes without a question.
      user::Messages messages;
      EXPECT_TRUE(user::leave(editor));
      EXPECT_TRUE(messages.shown.empty());
    }
    PrintResultsTest::TearDown();
  }
  // Prints the print list (or the owner's table) in the report language.
  void print(int language, VgmWidget* owner = nullptr) {
    settings.outputLanguageSetting = static_cast<std::int16_t>(language);
    ASSERT_EQ(run_print_list(owner, 0), 1);
    EXPECT_TRUE(errors.empty());
    ASSERT_GE(pdf_pages(), 1);
  }
  // The words of the first page's line that holds the word, left to right:
  // the name stands at one end of it, and the value nearest the other end
  // (a text column such as a depreciation method may end the line) lies on
  // the other side of it.
  void expect_names_at(bool right, const std::string& word, const std::string& picture) {
    double width = 0;
    const std::vector<pdf_reading::Word> words = pdf_reading::page_words(pdfPath(), 1, &width);
    auto at = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == word; });
    ASSERT_NE(at, words.end()) << word << " is not on the page:\n" << pdf_text(1);
    std::vector<pdf_reading::Word> line;
    for (const auto& w : words) {
      if (std::abs(w.yMin - at->yMin) < 1.0) line.push_back(w);
    }
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    ASSERT_GE(line.size(), 2u);
    const auto& name = right ? line.back() : line.front();
    auto values = line;
    values.erase(std::remove_if(values.begin(), values.end(), [](const auto& w) { return !is_value(w.text); }),
                 values.end());
    ASSERT_FALSE(values.empty()) << pdf_text(1);
    const auto& value = right ? values.front() : values.back();
    EXPECT_FALSE(is_value(name.text)) << name.text << "\n" << pdf_text(1);
    if (right)
      EXPECT_LT(value.xMax, name.xMin) << value.text << "\n" << pdf_text(1);
    else
      EXPECT_GT(value.xMin, name.xMax) << value.text << "\n" << pdf_text(1);
    // The names' column reaches the page's edge, less its margin.
    if (right)
      EXPECT_GT(name.xMax, 0.8 * width) << name.text;
    else
      EXPECT_LT(name.xMin, 0.2 * width) << name.text;
    EXPECT_TRUE(keep_page_picture(1, picture));
  }

  VgmWidget* editor = nullptr;
};

TEST_F(PrintRightToLeft, AnInputListingIsMirrored) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  add_print_list_entry(entryInputItem, samples::input(kindWorkingCapital, {}, 0), 0, 0);
  print(english);
  expect_names_at(false, "30.00", "listing_left_to_right");
  print(rightToLeftLanguage);
  expect_names_at(true, "30.00", "listing_right_to_left");
}

TEST_F(PrintRightToLeft, ATableEditorsTableIsMirrored) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  register_window(WindowKind::investmentEditor, investmentEditor);
  register_editor_print_pages();
  MessageBoxHooks hooks{};
  hooks.askYesAllNoCancel = [](int, const char*, int) { return 3; };
  set_message_box_hooks(hooks);
  slots[0].detailedWindows = 0;
  WindowRequest request;
  request.kind = WindowKind::investmentEditor;
  request.object = samples::input(kindInvestment, {1}, 0);
  request.groupEntry = 2;
  request.slot = 0;
  ASSERT_EQ(open_window(request), 1);
  editor = static_cast<VgmWidget*>(slots[0].data.groupWindow[1]->window);
  ASSERT_NE(editor, nullptr);
  print(english, editor);
  expect_names_at(false, "Land", "editor_table_left_to_right");
  print(rightToLeftLanguage, editor);
  expect_names_at(true, "Land", "editor_table_right_to_left");
}

TEST_F(PrintRightToLeft, AResultTableIsMirrored) {
  ASSERT_NO_FATAL_FAILURE(calculate_loans_example());
  add_print_list_entry(entryResultNode, node_of_table(0, 24, {3, 1}), 0, 0);
  print(english);
  expect_names_at(false, "Drawings", "result_table_left_to_right");
  print(rightToLeftLanguage);
  expect_names_at(true, "Drawings", "result_table_right_to_left");
}

}  // namespace
