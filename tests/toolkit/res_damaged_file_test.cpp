// Damaged resource files are refused with a message naming the file and
// the line; nothing a file holds makes the reader crash.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "toolkit/core/res.h"

#include <string>

namespace {

// One damaged file: text is its whole content, and what labels the case in the failure output.
struct DamageCase {
  const char* what;
  const char* text;
  int line;             // the line the message must name
  const char* message;  // a piece of the message
};

const DamageCase damageCases[] = {
    {"quote left open", "module m\nstrings L {\n  1 \"open\n}\n", 3, "quoted text not closed"},
    {"unknown escape", "module m\nwindow W text=\"a\\qb\"\n", 2, "unknown escape \\q"},
    {"block never closed", "module m\nwindow W {\n  edit E\n", 2, "not closed"},
    {"close without block", "module m\n}\n", 2, "without an open block"},
    {"close with more on its line", "module m\nwindow W {\n  edit E }\n", 3, "alone on its line"},
    {"open brace inside a line", "module m\nwindow W { edit E\n", 2, "must end its line"},
    {"resource before any module", "strings L {\n}\n", 1, "outside a module"},
    {"module without a name", "module\n", 1, "module needs a name"},
    {"module twice", "module m\nmodule M\n", 2, "appears twice (first at line 1)"},
    {"resource without a name", "module m\nstrings\n", 2, "strings needs a name"},
    {"resource twice", "module m\nstrings L\nwindow l\n", 3, "appears twice in module m"},
    {"entry index not a number", "module m\nstrings L {\n  x1 \"a\"\n}\n", 3, "starts with its index"},
    {"entry index too large", "module m\nstrings L {\n  65536 \"a\"\n}\n", 3, "0 to 65535"},
    {"entry index negative", "module m\nstrings L {\n  -1 \"a\"\n}\n", 3, "starts with its index"},
    {"entry without text", "module m\nstrings L {\n  4\n}\n", 3, "entry 4 has no text"},
    {"entry index twice", "module m\nstrings L {\n  4 \"a\"\n\n  4 \"b\"\n}\n", 5,
     "index 4 appears twice (first at line 3)"},
    {"entry with attribute", "module m\nstrings L {\n  4 \"a\" x=1\n}\n", 3, "only its index and its text"},
    {"attribute twice", "module m\nwindow W a=1 a=2\n", 2, "attribute a appears twice"},
    {"attribute without value", "module m\nwindow W a=\n", 2, "attribute a has no value"},
    {"equals sign alone", "module m\nwindow W a=1 = 3\n", 2, "without an attribute name"},
    {"name after attribute", "module m\nwindow a=1 W\n", 2, "unexpected \"W\""},
    {"line starting with text", "module m\n\"text\"\n", 2, "must start with a kind"},
    {"not UTF-8", "module m\nstrings L {\n  1 \"caf\xE9\"\n}\n", 3, "not UTF-8"},
    {"overlong UTF-8", "module m\nwindow W t=\"\xC0\xAF\"\n", 2, "not UTF-8"},
    {"nothing but comments", "# only a comment\n\n", 2, "holds no module"},
    {"brace alone opening a block", "module m\nwindow W\n{\n", 3, "must start with a kind"},
};

TEST(ResDamagedFile, MessageNamesTheFileAndTheLine) {
  TempFolder temp;
  for (const DamageCase& c : damageCases) {
    std::string path = temp.writeFile("damaged.res", c.text);
    ResFile* file = Res_OpenFile(path.c_str());
    EXPECT_EQ(file, nullptr) << c.what;
    // file is null when the case passes. Should a damaged text be accepted, closing it keeps it
    // from staying open during the later cases.
    Res_CloseFile(file);
    std::string expected = path + ":" + std::to_string(c.line) + ": ";
    std::string message = Res_LastErrorText();
    // rfind with position 0 matches only at the start, so the message must begin with path and
    // line, as in damaged.res:3: for the open quote.
    EXPECT_EQ(message.rfind(expected, 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
}

TEST(ResDamagedFile, ZeroByteIsNotText) {
  // The count keeps the zero byte in the string, which would otherwise end before it: 9 bytes for
  // the first line, 8 for window W and the zero itself make 18.
  ResFile* file = Res_OpenMemory(std::string("module m\nwindow W\0\n", 18), "zero.res");
  EXPECT_EQ(file, nullptr);
  Res_CloseFile(file);
  EXPECT_EQ(std::string(Res_LastErrorText()), "zero.res:2: a zero byte is not text");
}

TEST(ResDamagedFile, DeepNestingIsRefusedNotRecursedInto) {
  std::string text = "module m\nwindow W {\n";
  for (int i = 0; i < 40; ++i) text += "panel P {\n";
  ResFile* file = Res_OpenMemory(text, "deep.res");
  EXPECT_EQ(file, nullptr);
  Res_CloseFile(file);
  EXPECT_NE(std::string(Res_LastErrorText()).find("deep.res:34: blocks are nested too deeply"), std::string::npos)
      << Res_LastErrorText();
}

TEST(ResDamagedFile, MissingFileIsNamed) {
  TempFolder temp;
  std::string path = temp.path("no-such-file.res");
  EXPECT_EQ(Res_OpenFile(path.c_str()), nullptr);
  // No line number follows the path, as there is no text to count lines in.
  EXPECT_NE(std::string(Res_LastErrorText()).find(path + ": cannot be read"), std::string::npos) << Res_LastErrorText();
}

TEST(ResDamagedFile, DamagedModuleInTheFolderGivesNullAndNamesTheLine) {
  TempFolder temp;
  // The text ends inside the block. The test opens no file itself: Res_LoadResource finds the
  // module in the folder, and the parse error must come through the same error text.
  temp.writeFile("modules/bad.res", "module bad\nstrings L {\n  1 \"a\"\n");
  Res_SetModuleFolder(temp.path("modules").c_str());
  EXPECT_EQ(Res_LoadResource("bad", "L"), nullptr);
  EXPECT_NE(std::string(Res_LastErrorText()).find("bad.res:2: block opened here is not closed"), std::string::npos)
      << Res_LastErrorText();
  // The folder is a setting that outlasts the test, so later tests must not inherit this one.
  Res_SetModuleFolder(nullptr);
}

// Every prefix of a valid file is either read or refused with a message
// naming the file; under the sanitizers this also shows that no cut reads
// outside the text.
TEST(ResDamagedFile, FileCutAtEveryLengthNeverCrashes) {
  const std::string valid =
      "\xEF\xBB\xBF# a file with every construct\r\n"
      "module q3_test\r\n"
      "strings Dialog {\r\n"
      "  0 \"Ab\\\"c\\\\\" \"d\xC3\xA9\"\r\n"
      "  12 \"\xE2\x82\xAC\"\r\n"
      "}\r\n"
      "window Win1 title=\"T\" w=10 {\r\n"
      "  panel P {\r\n"
      "    edit E role=edit\r\n"
      "  }\r\n"
      "}\r\n"
      "module q3_other\r\n"
      "menu M\r\n";
  int accepted = 0;
  // The range takes in the empty text and the uncut one.
  for (std::size_t length = 0; length <= valid.size(); ++length) {
    ResFile* file = Res_OpenMemory(valid.substr(0, length), "cut.res");
    if (file) {
      ++accepted;
      for (const char* module : {"q3_test", "q3_other"}) {
        for (const char* name : {"Dialog", "Win1", "M"}) {
          ResHandle* resource = Res_LoadResource(module, name);
          // One index below and one above the valid range are asked for as well. When the cut lost
          // the resource, the handle is null and its count 0, which still asks for -1 and 0.
          for (int i = -1; i < Res_ListCount(resource) + 1; ++i) Res_ListString(resource, i);
          Res_Free(resource);
        }
      }
      Res_CloseFile(file);
    } else {
      // The line depends on where the cut falls, so only the name is checked.
      EXPECT_EQ(std::string(Res_LastErrorText()).rfind("cut.res:", 0), 0u) << "length " << length;
    }
  }
  // Without this, a reader that refused every text would pass the loop.
  EXPECT_GT(accepted, 0);
  ResFile* whole = Res_OpenMemory(valid, "whole.res");
  ASSERT_NE(whole, nullptr) << Res_LastErrorText();
  ResHandle* dialog = Res_LoadResource("q3_test", "Dialog");
  ASSERT_NE(dialog, nullptr);
  // The two texts on the entry line are joined with nothing between them, and the two-byte UTF-8
  // character arrives as the single byte E9 of code page 1252.
  EXPECT_STREQ(Res_ListString(dialog, 0), "Ab\"c\\d\xE9");
  EXPECT_STREQ(Res_ListString(dialog, 12), "\x80");
  Res_Free(dialog);
  Res_CloseFile(whole);
}

}  // namespace
