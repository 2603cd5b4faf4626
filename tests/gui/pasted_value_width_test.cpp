// A value that reaches a table editor's cell by the clipboard (a paste, a
// cut, a share copied out) leaves its column as wide as typing the same
// value would: the number shows whole, and a column emptied narrows again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "table_editor_fixture.h"
#include "toolkit/gui/vgm_draw.h"

namespace {

using namespace table_editor_tests;

// The brick plant's equity editor on its period page.
class PastedValueWidthTest : public TableEditorTest {
 protected:
  void SetUp() override {
    TableEditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
    InputItem* item = equity_item({1, 21, 21}, 0);  // "Founder A"
    ASSERT_NE(item, nullptr);
    w = open_editor(WindowKind::equityEditor, item, equityEntry);
    ASSERT_NE(w, nullptr);
    s = state(w);
    ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
    row = row_of(s, item);
    ASSERT_GT(row, 0);
  }
  VgmWidget* g() const { return grid(s, 1); }
  int width(int column) const { return user::cell_rect(g(), column, row).width; }
  int text_width(int column) const {
    return Vgm_TextWidth(user::cell_format(g(), column, row).font.c_str(), user::cell(g(), column, row).c_str());
  }
  void type_at(int column, const std::string& text) {
    select(g(), {{column, row}});
    type(s, g(), text);
  }

  VgmWidget* w = nullptr;
  TableEditorState* s = nullptr;
  int row = 0;
};

TEST_F(PastedValueWidthTest, TheColumnIsFittedAsAfterTyping) {
  struct Case {
    const char* what;
    const char* before;  // typed into the cell first, if anything
    std::function<void(int column)> action;
    const char* shown;  // what the cell shows after the action
  };
  const Case cases[] = {
      {"typed", nullptr, [this](int c) { type_at(c, "1200000"); }, "1200000.00"},
      {"pasted", nullptr,
       [this](int c) {
         // Copied in another program, then the cell clicked and pasted.
         user::put_on_clipboard("1200000");
         commands.answer_paste("100");
         select(g(), {{c, row}});
         paste(w, "1200000");
       },
       "1200000.00"},
      {"a share of 40 % copied out", "1200000",
       [this](int c) {
         commands.answer_share("40");
         select(g(), {{c, row}});
         copy_block(w, 3);
       },
       "720000.00"},
      {"cut", "1200000",
       [this](int c) {
         select(g(), {{c, row}});
         copy_block(w, 2);
       },
       "0.00"},
  };
  // The construction periods' columns, one for each case.
  int column = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++column;
    if (c.before) type_at(column, c.before);
    c.action(column);
    ASSERT_EQ(user::cell(g(), column, row), c.shown);
    const int afterAction = width(column);
    EXPECT_GT(afterAction, text_width(column)) << "the number is cut";
    // The same value typed: the width typing gives.
    type_at(column, std::string(c.shown).substr(0, std::string(c.shown).find('.')));
    EXPECT_EQ(afterAction, width(column));
  }
  EXPECT_TRUE(render_test_picture(w, "equity_editor_pasted_widths"));
}

}  // namespace
