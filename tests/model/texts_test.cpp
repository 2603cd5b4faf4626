#include "model/text/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/project_slot.h"
#include "toolkit/core/res.h"

namespace {

// Two string lists held in memory: "Copyright" with entries 0..10 and an
// interface list "Dialog" with entries 0..9, each text naming its entry.
class TextsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string source = "module t_common\nstrings Copyright {\n";
    for (int i = 0; i <= 10; ++i) source += "  " + std::to_string(i) + " \"copyright " + std::to_string(i) + "\"\n";
    source += "}\nmodule t_dialog\nstrings Dialog {\n";
    for (int i = 0; i <= 9; ++i) source += "  " + std::to_string(i) + " \"dialog " + std::to_string(i) + "\"\n";
    source += "}\n";
    file_ = Res_OpenMemory(source, "texts-test.res");
    ASSERT_NE(file_, nullptr) << Res_LastErrorText();
    commonStrings = Res_LoadResource("t_common", "Copyright");
    interfaceStrings = Res_LoadResource("t_dialog", "Dialog");
    ASSERT_NE(commonStrings, nullptr);
    ASSERT_NE(interfaceStrings, nullptr);
    outputStrings = nullptr;
  }
  void TearDown() override {
    Res_Free(commonStrings);
    Res_Free(interfaceStrings);
    commonStrings = interfaceStrings = outputStrings = nullptr;
    Res_CloseFile(file_);
  }

  ResFile* file_ = nullptr;
};

TEST_F(TextsTest, LowNumbersComeFromTheCommonList) {
  struct Case {
    int n;
    int output;
    const char* text;
  };
  // Number 0 is entry 3 of "Copyright", 1..5 are entries 6..10; the output
  // flag is not looked at below 6.
  const Case cases[] = {
      {0, 0, "copyright 3"},  {1, 0, "copyright 6"}, {5, 0, "copyright 10"},
      {5, 1, "copyright 10"}, {6, 0, "dialog 6"},    {9, 0, "dialog 9"},
  };
  for (const Case& c : cases) EXPECT_STREQ(text_by_number(c.n, c.output), c.text) << "text " << c.n;
}

TEST_F(TextsTest, EveryMissGivesTheSharedEmptyText) {
  EXPECT_EQ(text_by_number(10, 0), emptyText);  // past the end of the list
  EXPECT_EQ(text_by_number(6, 1), emptyText);   // no output language loaded
  EXPECT_EQ(text_by_number(-1, 0), emptyText);
  Res_Free(commonStrings);
  commonStrings = nullptr;
  EXPECT_EQ(text_by_number(0, 0), emptyText);
  EXPECT_STREQ(emptyText, "");
}

TEST_F(TextsTest, OutputTextsComeFromTheOutputList) {
  outputStrings = interfaceStrings;
  EXPECT_STREQ(text_by_number(7, 1), "dialog 7");
  outputStrings = nullptr;
}

class ItemNameTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < slotCount; ++n) reset_slot(n);
  }
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) {
      free_slot_data(0, n);
      reset_slot(n);
    }
  }
};

TEST_F(ItemNameTest, UserNamesStartAtOne) {
  ASSERT_EQ(store_item_name(0, "Plant", 1), 1);
  ASSERT_EQ(store_item_name(0, "Office", 1), 2);
  for (int kind : {0, 1, 2}) {
    EXPECT_STREQ(item_name(1, kind, 0, 1), "Plant");
    EXPECT_STREQ(item_name(2, kind, 1, 1), "Office");
    EXPECT_EQ(item_name(0, kind, 0, 1), emptyText);
    EXPECT_EQ(item_name(3, kind, 0, 1), emptyText);
  }
  EXPECT_EQ(item_name(1, 0, 0, 2), emptyText);  // names belong to their slot
}

TEST_F(ItemNameTest, StoreAppendsAndOverwrites) {
  for (const char* name : {"a", "b", "c", "d"}) store_item_name(0, name, 0);
  ASSERT_EQ(slots[0].dynamicNameCount(), 4);
  // Appending to four names gives number 5; storing 5 again overwrites it.
  EXPECT_EQ(store_item_name(0, "A", 0), 5);
  EXPECT_EQ(store_item_name(5, "B", 0), 5);
  EXPECT_EQ(slots[0].dynamicNameCount(), 5);
  EXPECT_STREQ(item_name(5, 0, 0, 0), "B");
  EXPECT_STREQ(item_name(4, 0, 0, 0), "d");
  // A number that is neither new nor existing stores nothing.
  EXPECT_EQ(store_item_name(9, "X", 0), 0);
  EXPECT_EQ(slots[0].dynamicNameCount(), 5);
}

TEST_F(ItemNameTest, StoreKeepsAtMostSixtyCharacters) {
  const std::string longName(75, 'n');
  const int n = store_item_name(0, longName.c_str(), 0);
  EXPECT_EQ(std::strlen(item_name(n, 0, 0, 0)), 60u);
  EXPECT_EQ(std::string(item_name(n, 0, 0, 0)), longName.substr(0, 60));
  store_item_name(n, "short", 0);
  EXPECT_STREQ(item_name(n, 0, 0, 0), "short");
}

TEST_F(ItemNameTest, ListKindFiveNamesSlotFiles) {
  // Slot 3 holds no project: its reset file name is still its name.
  EXPECT_FALSE(slots[3].inUse());
  EXPECT_STREQ(item_name(3, 5, 0, 0), slots[3].fileName.c_str());
  EXPECT_STREQ(item_name(3, 5, 0, 0), "PROJECT4");
  EXPECT_EQ(item_name(5, 5, 0, 0), emptyText);
  EXPECT_EQ(item_name(-1, 5, 0, 0), emptyText);
}

TEST_F(ItemNameTest, TemplateTextsByNumberAndLanguage) {
  slots[2].templateTexts = {"Project", "Investment", "Sales"};
  EXPECT_STREQ(item_name(0, 3, 0, 2), "Project");
  EXPECT_STREQ(item_name(2, 7, 0, 2), "Sales");
  EXPECT_EQ(item_name(3, 3, 0, 2), emptyText);  // templateTextCount itself is out of range
  EXPECT_EQ(item_name(1, 3, 1, 2), emptyText);  // no output language loaded
  slots[2].reportTexts = &slots[2].templateTexts;
  EXPECT_STREQ(item_name(1, 3, 1, 2), "Investment");
  slots[2].reportTexts = nullptr;
  slots[2].templateTexts.clear();
}

}  // namespace
