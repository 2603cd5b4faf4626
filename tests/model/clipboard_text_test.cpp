#include "model/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CellCase {
  const char* text;
  int line;
  int column;
  int found;
  const char* cell;  // expected cell text when found
};

// Cells by tab, rows by line feed; hand-built texts.
const CellCase cellCases[] = {
    {"a\tb\nc", 0, 1, 1, "b"},
    {"a\tb\nc", 1, 0, 1, "c"},
    {"a\tb\nc", 0, 0, 1, "a"},
    {"a\tb\nc", 0, 2, 0, ""},  // no third cell in line 0
    {"a\tb\nc", 2, 0, 0, ""},  // no third line
    {"a\nb\tc", 0, 1, 0, ""},  // the tab belongs to line 1, not line 0
    {"a\tb\nc\td", 1, 1, 1, "d"},
    {"a\t\tc", 0, 1, 1, ""},  // an empty cell between two tabs
    {"a\tb\n", 1, 0, 1, ""},  // the empty last line after a final line feed
    {"", 0, 0, 1, ""},
};

TEST(ClipboardCell, FindsCellsByLineAndColumn) {
  for (const CellCase& c : cellCases) {
    char out[32] = "unchanged";
    const int found = get_clipboard_cell(c.text, c.line, c.column, out, sizeof out);
    SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" cell (" << c.line << ", " << c.column << ")");
    EXPECT_EQ(found, c.found);
    if (c.found) {
      EXPECT_STREQ(out, c.cell);
    } else {
      EXPECT_STREQ(out, "unchanged");
    }
  }
}

TEST(ClipboardCell, CutsToTheBufferSize) {
  char out[4];
  ASSERT_EQ(get_clipboard_cell("abcdef\tg", 0, 0, out, sizeof out), 1);
  EXPECT_STREQ(out, "abc");
}

// A paste reads a cell up to its 200th character: a cell of that length
// whole, a longer one cut there with one character more that marks it as
// cut, the next cell unharmed by the cut.
TEST(ClipboardCell, APasteReadsTwoHundredCharactersOfACell) {
  const std::string full(pasteCellLength, '7');
  struct Case {
    std::string text;
    int column;
    bool found;
    std::string cell;
    bool cut;
  };
  const Case cases[] = {
      {full + "\tx", 0, true, full, false},
      {full + "89\tx", 0, true, full + "8", true},
      {full + "8\tx", 0, true, full + "8", true},
      {full + "89\tx", 1, true, "x", false},
      {"a\t\tc", 1, true, "", false},
      {"a\tb", 2, false, "unchanged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << " of a text of " << c.text.size() << " characters");
    std::string cell = "unchanged";
    EXPECT_EQ(read_paste_cell(c.text.c_str(), 0, c.column, &cell), c.found);
    EXPECT_EQ(cell, c.cell);
    EXPECT_EQ(paste_cell_cut(cell), c.cut);
  }
}

TEST(ClipboardText, AppendsCellsWithBlanksForTabsAndLineFeeds) {
  std::string buffer;
  char cell[] = "x\ty";
  append_clipboard_text(buffer, cell);
  EXPECT_EQ(buffer, "x y");
  EXPECT_STREQ(cell, "x y");  // the caller's cell text is changed too
  append_clipboard_tab(buffer);
  append_clipboard_text(buffer, std::string_view("p\nq"));
  append_clipboard_newline(buffer);
  append_clipboard_text(buffer, std::string_view("r"));
  EXPECT_EQ(buffer, "x y\tp q\nr");

  char back[8];
  ASSERT_EQ(get_clipboard_cell(buffer.c_str(), 0, 1, back, sizeof back), 1);
  EXPECT_STREQ(back, "p q");
  ASSERT_EQ(get_clipboard_cell(buffer.c_str(), 1, 0, back, sizeof back), 1);
  EXPECT_STREQ(back, "r");
}

}  // namespace
