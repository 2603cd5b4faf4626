// The program's ANSI code page and the conversions at the toolkit's edge.
#include <gtest/gtest.h>

#include "toolkit/core/codepage.h"

#include <string>

namespace {

class CodePageTest : public ::testing::Test {
 protected:
  void TearDown() override { set_ansi_code_page(1252); }
};

struct ConversionCase {
  int codePage;
  const char* utf8;
  const char* ansi;  // the bytes of the code page (from the code page's table)
};

TEST_F(CodePageTest, Utf8ToAnsiGivesTheCodePageBytes) {
  const ConversionCase cases[] = {
      {1252, "plain ASCII", "plain ASCII"},
      {1252, "\xC3\xA9", "\xE9"},  // é
      {1252,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xFC\xDF"
       "e"},                               // Grüße
      {1252, "\xE2\x82\xAC 5", "\x80 5"},  // € is 0x80 in 1252
      {1252, "\xC2\xA0", "\xA0"},          // no-break space
      {1252, "\xD0\xB6", "?"},             // ж: not in 1252
      {1252,
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},                     // an emoji: one '?' for four bytes
      {1251, "\xD0\xB6", "\xE6"},  // ж in 1251
      {1251, "\xC3\xA9", "?"},     // é: not in 1251
      {1256, "\xD8\xB9", "\xDA"},  // Arabic ain in 1256
  };
  for (const ConversionCase& c : cases) {
    ASSERT_EQ(set_ansi_code_page(c.codePage), 1) << c.codePage;
    EXPECT_EQ(utf8_to_ansi(c.utf8), c.ansi) << "code page " << c.codePage << ", text " << c.utf8;
  }
}

TEST_F(CodePageTest, BytesThatAreNotUtf8BecomeQuestionMarks) {
  struct Case {
    std::string utf8, ansi;
  } cases[] = {
      {"caf\xE9", "caf?"},  // a lone Latin-1 byte
      {"\xC3", "?"},        // a character cut off at the end
      {"a\xE2\x82"
       "b",
       "a?b"},                                           // a character cut off in the middle
      {std::string("a\0b", 3), std::string("a\0b", 3)},  // a zero byte is kept as it is
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_to_ansi(c.utf8), c.ansi);
}

TEST_F(CodePageTest, AnsiToUtf8RoundTrips) {
  const ConversionCase cases[] = {
      {1252, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xE9t\xE9 \x80"},
      {1251, "\xD0\x96\xD0\xB6", "\xC6\xE6"},
  };
  for (const ConversionCase& c : cases) {
    ASSERT_EQ(set_ansi_code_page(c.codePage), 1);
    EXPECT_EQ(ansi_to_utf8(c.ansi), c.utf8);
    EXPECT_EQ(utf8_to_ansi(ansi_to_utf8(c.ansi)), c.ansi);
  }
  set_ansi_code_page(1252);
  EXPECT_EQ(ansi_to_utf8("\x81"), "?");  // 0x81 is not defined in 1252
}

TEST_F(CodePageTest, SettingIsProgramWideAndRefusesUnknownPages) {
  EXPECT_EQ(ansi_code_page(), 1252);
  EXPECT_EQ(code_page_charset(1252), "CP1252");
  EXPECT_EQ(set_ansi_code_page(1250), 1);
  EXPECT_EQ(ansi_code_page(), 1250);
  EXPECT_EQ(set_ansi_code_page(99999), 0);
  EXPECT_EQ(ansi_code_page(), 1250);
}

TEST_F(CodePageTest, LongTextsConvertWhole) {
  std::string utf8, ansi;
  for (int i = 0; i < 5000; ++i) {
    utf8 += "\xE2\x82\xAC\xC3\xA9x";
    ansi += "\x80\xE9x";
  }
  EXPECT_EQ(utf8_to_ansi(utf8), ansi);
  EXPECT_EQ(ansi_to_utf8(ansi), utf8);
}

}  // namespace
