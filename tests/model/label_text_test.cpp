#include "model/text/label_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/settings_record.h"
#include "model/text/languages.h"
#include "toolkit/core/core.h"

namespace {

class LabelTextTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRtl_ = interfaceRtl;
    savedLanguage_ = interfaceLanguage;
    savedOutput_ = settings.outputLanguageSetting;
    std::memcpy(savedTable_, interfaceUpperTable, sizeof savedTable_);
  }
  void TearDown() override {
    interfaceRtl = savedRtl_;
    reportRtl = 0;
    interfaceLanguage = savedLanguage_;
    settings.outputLanguageSetting = savedOutput_;
    std::memcpy(interfaceUpperTable, savedTable_, sizeof savedTable_);
    std::memset(outputUpperTable, 0, sizeof outputUpperTable);
    set_upper_case_table(nullptr);
  }
  int savedRtl_ = 0;
  int savedLanguage_ = 0;
  std::int16_t savedOutput_ = 0;
  unsigned char savedTable_[256] = {};
};

struct ColonCase {
  int rtl;
  const char* text;
  int add;
  const char* result;
};

// Hand-built from the rules of each writing direction.
const ColonCase colonCases[] = {
    {0, "Total", 1, "Total:"},
    {0, "Total:", 1, "Total:"},
    {0, "Total:", 0, "Total"},
    {0, "Total", 0, "Total"},
    {0, "", 1, ":"},
    {0, "", 0, ""},
    {0, "a:b", 0, "a:b"},
    {0, "Total::", 0, "Total:"},  // only the last character is looked at
    {1, "Total:", 1, ":Total"},
    {1, "Total", 1, ":Total"},
    {1, ":To:tal:", 0, "Total"},
    {1, "", 1, ""},
    {1, "Total", 0, "Total"},
};

TEST_F(LabelTextTest, ColonFollowsTheWritingDirection) {
  for (const ColonCase& c : colonCases) {
    interfaceRtl = c.rtl;
    reportRtl = 1 - c.rtl;  // the other flag must not count
    std::string text = c.text;
    set_label_colon(text, c.add, 0);
    EXPECT_EQ(text, c.result) << "rtl " << c.rtl << " text \"" << c.text << "\" add " << c.add;
    // The output flag takes the output language's direction.
    interfaceRtl = 1 - c.rtl;
    reportRtl = c.rtl;
    text = c.text;
    set_label_colon(text, c.add, 1);
    EXPECT_EQ(text, c.result) << "output, rtl " << c.rtl << " text \"" << c.text << "\"";
  }
}

TEST_F(LabelTextTest, UpperCaseThroughTheLanguageTable) {
  // The toolkit upper-cases ASCII letters; the language's table then maps
  // every byte to itself, except 'E' which becomes '3'.
  static unsigned char asciiUpper[256];
  for (int b = 0; b < 256; ++b) asciiUpper[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
  set_upper_case_table(asciiUpper);
  for (int b = 0; b < 256; ++b) interfaceUpperTable[b] = static_cast<unsigned char>(b);
  interfaceUpperTable[static_cast<unsigned char>('E')] = '3';
  interfaceLanguage = 1;
  char text[] = "Reserve";
  upper_case_text(text, 0);
  EXPECT_STREQ(text, "R3S3RV3");

  for (int language : {24, 25, 26, 29, 34}) {
    interfaceLanguage = language;
    std::string kept = "Reserve";
    upper_case_text(kept, 0);
    EXPECT_EQ(kept, "Reserve") << "language " << language;
  }

  // The output flag tests the output language; a table not loaded (all 0)
  // maps nothing and cuts nothing.
  interfaceLanguage = 24;
  settings.outputLanguageSetting = 1;
  std::string printed = "total";
  upper_case_text(printed, 1);
  EXPECT_EQ(printed.size(), 5u);
  EXPECT_EQ(printed, "TOTAL");
}

}  // namespace
