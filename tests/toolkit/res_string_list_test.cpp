// Resource files: string lists by index, modules found by name, language
// files holding a module of another name, and the tree of other kinds.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "toolkit/core/codepage.h"
#include "toolkit/core/res.h"

#include <string>

namespace {

const char* const languageSource =
    "# A language file: module V3_DIAL1 in the file V3_D1.DAT\n"
    "module V3_DIAL1\n"
    "\n"
    "strings Dialog {\n"
    "  0    \"Project\"\n"
    "  6    \"Café\"\n"
    "  7    \"\"\n"
    "  988  \"145\"\n"
    "  1001 \"Line one\\nLine two\\t\\\"quoted\\\" \\\\\"\n"
    "  1002 \"a long text \"\n"
    "       \"is not continued on the next line\"\n"
    "}\n";

// Tests keep an opened file in file_ and leave closing to TearDown, which runs even when an ASSERT
// ends the test early. Code page, module folder and opened files outlast a single test, so each
// one starts from 1252 and leaves no folder or file behind.
class ResFileTest : public ::testing::Test {
 protected:
  void SetUp() override { set_ansi_code_page(1252); }
  void TearDown() override {
    Res_CloseFile(file_);
    Res_SetModuleFolder(nullptr);
    set_ansi_code_page(1252);
  }
  TempFolder temp_;
  // Must go back to null when a test closes the file itself; TearDown would otherwise close it a
  // second time.
  ResFile* file_ = nullptr;
};

TEST_F(ResFileTest, LanguageFileHoldsItsDialogModuleByIndex) {
  // The second text line of entry 1002 is not a continuation: it is an
  // entry line of its own without an index, so the file is refused there.
  std::string broken = temp_.writeFile("V3_D1.DAT", languageSource);
  ASSERT_EQ(Res_OpenFile(broken.c_str()), nullptr);
  EXPECT_NE(std::string(Res_LastErrorText()).find("V3_D1.DAT:11:"), std::string::npos) << Res_LastErrorText();

  std::string source = languageSource;
  // The 10 characters are a quote, a line feed, seven spaces and a quote. Replacing them with
  // quote, space, quote puts both texts of entry 1002 on one line, where they are joined.
  source.replace(source.find("\"\n       \""), 10, "\" \"");
  std::string path = temp_.writeFile("V3_D1.DAT", source);
  file_ = Res_OpenFile(path.c_str());
  ASSERT_NE(file_, nullptr) << Res_LastErrorText();

  // The module is found by the name on its module line; the file name V3_D1.DAT plays no part.
  ResHandle* dialog = Res_LoadResource("V3_DIAL1", "Dialog");
  ASSERT_NE(dialog, nullptr) << Res_LastErrorText();
  EXPECT_STREQ(Res_ListString(dialog, 0), "Project");
  EXPECT_STREQ(Res_ListString(dialog, 6), "Caf\xE9");  // "é" becomes byte 0xE9 of code page 1252
  EXPECT_STREQ(Res_ListString(dialog, 7), "");         // an empty entry is there, and empty
  EXPECT_STREQ(Res_ListString(dialog, 988), "145");
  EXPECT_STREQ(Res_ListString(dialog, 1001), "Line one\nLine two\t\"quoted\" \\");
  EXPECT_STREQ(Res_ListString(dialog, 1002), "a long text is not continued on the next line");
  // The count is the highest index plus one (1002 + 1), not the number of entries present, which
  // is six.
  EXPECT_EQ(Res_ListCount(dialog), 1003);
  Res_Free(dialog);
}

TEST_F(ResFileTest, MissingEntryIsNullSoCallersUseTheSharedEmptyText) {
  file_ = Res_OpenMemory("module m\nstrings L {\n  2 \"two\"\n  5 \"five\"\n}\n", "m.res");
  ASSERT_NE(file_, nullptr) << Res_LastErrorText();
  ResHandle* list = Res_LoadResource("m", "L");
  ASSERT_NE(list, nullptr);
  // Gaps inside the list (3), the index just past the end (6) and values far outside on either
  // side all give null. Null is distinct from an entry that is present but empty, which gives "".
  struct Case {
    int index;
    const char* expected;  // null: no such entry
  } cases[] = {{-1, nullptr}, {0, nullptr}, {1, nullptr},     {2, "two"},        {3, nullptr},
               {5, "five"},   {6, nullptr}, {65535, nullptr}, {1 << 30, nullptr}};
  for (const Case& c : cases) {
    const char* got = Res_ListString(list, c.index);
    if (c.expected) {
      EXPECT_STREQ(got, c.expected) << "index " << c.index;
    } else {
      EXPECT_EQ(got, nullptr) << "index " << c.index;
    }
  }
  EXPECT_EQ(Res_ListCount(list), 6);
  // A null handle behaves like an empty list, so these two calls need no check after a failed
  // load.
  EXPECT_EQ(Res_ListString(nullptr, 2), nullptr);
  EXPECT_EQ(Res_ListCount(nullptr), 0);
  Res_Free(list);
}

TEST_F(ResFileTest, TextsFollowTheCodePageInForceWhenLoaded) {
  file_ = Res_OpenMemory("module m\nstrings L {\n  1 \"é ж €\"\n}\n", "m.res");
  ASSERT_NE(file_, nullptr);
  // Code-page bytes: 1252 has é (E9) and € (80) but no ж; 1251 has ж (E6)
  // and € (88) but no é.
  struct Case {
    int codePage;
    const char* expected;
  } cases[] = {{1252, "\xE9 ? \x80"}, {1251, "? \xE6 \x88"}};
  // The file is opened once and loaded twice, so the different bytes show that conversion happens
  // in Res_LoadResource and not on opening. The code page must therefore be set before the load.
  for (const Case& c : cases) {
    ASSERT_EQ(set_ansi_code_page(c.codePage), 1);
    ResHandle* list = Res_LoadResource("m", "L");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(Res_ListString(list, 1), c.expected) << "code page " << c.codePage;
    Res_Free(list);
  }
}

TEST_F(ResFileTest, ModulesAreFoundInTheModuleFolderWithoutRegardToCase) {
  // The file name differs in case from the requested q3_colors, and Color1 from color1. Nothing is
  // opened by hand: the load itself searches the folder.
  temp_.writeFile("modules/Q3_Colors.RES", "module q3_colors\ncolor Color1 rgb=\"255,0,0\"\n");
  Res_SetModuleFolder(temp_.path("modules").c_str());
  ResHandle* colour = Res_LoadResource("q3_colors", "color1");
  ASSERT_NE(colour, nullptr) << Res_LastErrorText();
  EXPECT_EQ(Res_Definition(colour)->attribute("rgb"), "255,0,0");
  Res_Free(colour);

  // A failed load names what was not found: the resource when the module exists, otherwise the
  // module.
  EXPECT_EQ(Res_LoadResource("q3_colors", "Color2"), nullptr);
  EXPECT_NE(std::string(Res_LastErrorText()).find("Color2"), std::string::npos) << Res_LastErrorText();
  EXPECT_EQ(Res_LoadResource("q3_missing", "Color1"), nullptr);
  EXPECT_NE(std::string(Res_LastErrorText()).find("q3_missing"), std::string::npos) << Res_LastErrorText();
}

TEST_F(ResFileTest, ChangedModuleFileIsReadAgain) {
  std::string path = temp_.writeFile("modules/m.res", "module m\nstrings L {\n  1 \"old\"\n}\n");
  Res_SetModuleFolder(temp_.path("modules").c_str());
  ResHandle* before = Res_LoadResource("m", "L");
  ASSERT_NE(before, nullptr);
  // Same path, new content, while the first handle is still held: the next load must notice the
  // change and the older handle must not.
  temp_.writeFile("modules/m.res", "module m\nstrings L {\n  1 \"newer text\"\n}\n");
  ResHandle* after = Res_LoadResource("m", "L");
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(Res_ListString(before, 1), "old");  // a loaded list keeps its texts
  EXPECT_STREQ(Res_ListString(after, 1), "newer text");
  Res_Free(before);
  Res_Free(after);
}

TEST_F(ResFileTest, OpenedFileComesBeforeTheModuleFolderAndHandlesOutliveIt) {
  temp_.writeFile("modules/m.res", "module m\nstrings L {\n  1 \"from the folder\"\n}\n");
  Res_SetModuleFolder(temp_.path("modules").c_str());
  // Module M and list l answer to m and L, and the name other.dat plays no part in the lookup.
  file_ = Res_OpenMemory("module M\nstrings l {\n  1 \"from the file\"\n}\n", "other.dat");
  ASSERT_NE(file_, nullptr);
  ResHandle* list = Res_LoadResource("m", "L");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(Res_ListString(list, 1), "from the file");
  Res_CloseFile(file_);
  file_ = nullptr;
  EXPECT_STREQ(Res_ListString(list, 1), "from the file");
  // With the file closed, the same request falls through to the folder.
  ResHandle* again = Res_LoadResource("m", "L");
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(Res_ListString(again, 1), "from the folder");
  Res_Free(list);
  Res_Free(again);
}

TEST_F(ResFileTest, OneFileMayHoldSeveralModules) {
  // Both modules hold a list A: names need to be unique only within their module.
  file_ = Res_OpenMemory(
      "module first\nstrings A {\n  0 \"a\"\n}\n"
      "module second\nstrings A {\n  0 \"b\"\n}\n",
      "two.res");
  ASSERT_NE(file_, nullptr) << Res_LastErrorText();
  ResHandle* a = Res_LoadResource("first", "A");
  ResHandle* b = Res_LoadResource("second", "A");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(Res_ListString(a, 0), "a");
  EXPECT_STREQ(Res_ListString(b, 0), "b");
  Res_Free(a);
  Res_Free(b);
}

TEST_F(ResFileTest, DuplicateIsIndependentOfTheOriginal) {
  file_ = Res_OpenMemory("module m\nstrings L {\n  4 \"four\"\n}\n", "m.res");
  ASSERT_NE(file_, nullptr);
  ResHandle* list = Res_LoadResource("m", "L");
  ResHandle* copy = Res_Duplicate(list);
  // The original is freed first, so that a copy still leaning on its texts would be caught.
  Res_Free(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(Res_ListString(copy, 4), "four");
  EXPECT_EQ(Res_ListCount(copy), 5);
  Res_Free(copy);
  EXPECT_EQ(Res_Duplicate(nullptr), nullptr);
  Res_Free(nullptr);
}

TEST_F(ResFileTest, WindowLayoutIsATreeWithChildrenInIndexOrder) {
  file_ = Res_OpenMemory(
      "module win_loan\n"
      "window Win1 title=\"Loan\" width=420 height=300 {\n"
      "  text  Label0 role=label text=\"Amount\"\n"
      "  edit  AmountTEd role=edit maxLength=20\n"
      "  panel DatesPanel {\n"
      "    edit StartTEd role=edit\n"
      "  }\n"
      "  button OkBut role=ok text=\"OK\"\n"
      "}\n",
      "win_loan.res");
  ASSERT_NE(file_, nullptr) << Res_LastErrorText();
  ResHandle* window = Res_LoadResource("win_loan", "Win1");
  ASSERT_NE(window, nullptr);
  const ResNode* node = Res_Definition(window);
  EXPECT_EQ(node->kind, "window");
  EXPECT_EQ(node->name, "Win1");
  EXPECT_EQ(node->attribute("title"), "Loan");
  EXPECT_EQ(node->attribute("missing", "fallback"), "fallback");
  EXPECT_FALSE(node->hasAttribute("missing"));
  ASSERT_EQ(node->children.size(), 4u);
  // Children keep the order of the file. StartTEd belongs to DatesPanel and is not among the four.
  const char* names[] = {"Label0", "AmountTEd", "DatesPanel", "OkBut"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(node->children[i].name, names[i]) << "child " << i;
  EXPECT_EQ(node->children[1].attribute("maxLength"), "20");
  EXPECT_EQ(node->children[2].children.at(0).name, "StartTEd");
  // With the module line as 1, the window is on 2, the label and the edit on 3 and 4, the panel on
  // 5 to 7 and the button on 8.
  EXPECT_EQ(node->children[3].line, 8);
  EXPECT_NE(node->child("button", "OkBut"), nullptr);
  EXPECT_EQ(Res_ListString(window, 0), nullptr);  // not a string list
  EXPECT_EQ(Res_ListCount(window), 0);
  Res_Free(window);
}

// Runs without the fixture, so it sets the code page and the module folder itself and clears the
// folder at the end.
TEST(BuiltServerFolder, CommonStringsHoldTheProgramTexts) {
  set_ansi_code_page(1252);
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  ResHandle* common = Res_LoadResource("q3_strings", "Copyright");
  ASSERT_NE(common, nullptr) << Res_LastErrorText();
  // Text 0 is entry 3 and texts 1 to 5 are entries 6 to 10.
  for (int entry : {3, 6, 7, 8, 9, 10}) {
    // Building a std::string from a null pointer is undefined, so a missing entry must end the
    // test before the size is taken.
    ASSERT_NE(Res_ListString(common, entry), nullptr) << "entry " << entry;
    EXPECT_GT(std::string(Res_ListString(common, entry)).size(), 0u) << "entry " << entry;
  }
  EXPECT_STREQ(Res_ListString(common, 3), "Varnok");
  EXPECT_NE(std::string(Res_ListString(common, 9)).find("\xA9"), std::string::npos);  // the copyright sign in 1252
  EXPECT_EQ(Res_ListString(common, 4), nullptr);
  Res_Free(common);
  Res_SetModuleFolder(nullptr);
}

}  // namespace
