// The user-template writer: the records of the user items of a project
// made from the standard template.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "shell/file_dialogs.h"
#include "support/example_project.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"

namespace {

using example_project::add_user_item;

// Copies the two bytes with memcpy, so the offset need not be aligned, and widens them as a signed
// value in the machine's byte order. Nothing checks the range: offset + 2 must lie within bytes.
int word_at(const std::string& bytes, std::size_t offset) {
  std::int16_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 2);
  return v;
}

// Reads up to the first NUL, so the bytes after a shorter name don't matter.
std::string text_at(const std::string& bytes, std::size_t offset) { return std::string(bytes.c_str() + offset); }

class UserTemplate : public ::testing::Test {
 protected:
  TempFolder temp;
  std::string path = temp.path("mine.Q3N");

  // Expects a loaded slot. The tests add their user items only after this has created the
  // branches.
  void buildProject(TemplateSlot& t, int products, bool derived) {
    t.setProducts(products, derived);
    create_item_branch(kindIdentification, 0, t.slot());
    create_item_branch(kindInvestment, 0, t.slot());
    create_item_branch(kindProductionCosts, 0, t.slot());
    slots[t.slot()].data.image.templateIndex = 1;
  }
};

TEST_F(UserTemplate, ProjectWithoutUserItemsGivesHeadAndEmptyRecord) {
  TemplateSlot t;
  ASSERT_TRUE(t.loaded());
  buildProject(t, 1, false);
  ASSERT_EQ(write_user_template(path.c_str(), "Q3_IND", 1, t.slot()), 0);
  const std::string bytes = tables_tool::file_contents(path);
  // Records are 86 bytes long: 2 * 86 = 172, the head and one record more.
  ASSERT_EQ(bytes.size(), 172u);
  EXPECT_EQ(word_at(bytes, 2), 0);
  EXPECT_EQ(word_at(bytes, 8), 1);
  EXPECT_EQ(text_at(bytes, 24), "Q3_IND");
  EXPECT_EQ(bytes.substr(86), std::string(86, '\0'));
}

TEST_F(UserTemplate, UserItemsAreWrittenInTheOrderOfTheirAreas) {
  TemplateSlot t;
  ASSERT_TRUE(t.loaded());
  buildProject(t, 1, false);
  // The cost item is added before the investment, so a writer that kept the order of adding would
  // put Fuel first and fail below.
  ASSERT_NE(add_user_item(kindProductionCosts, {1, 4, 21}, "Fuel", t.slot()), nullptr);
  ASSERT_NE(add_user_item(kindInvestment, {4, 21}, "Crane", t.slot()), nullptr);
  ASSERT_EQ(write_user_template(path.c_str(), "Q3_IND", 1, t.slot()), 0);
  const std::string bytes = tables_tool::file_contents(path);
  // 4 * 86 = 344: the two items take the third and fourth records, at 172 and 258.
  ASSERT_EQ(bytes.size(), 344u);
  EXPECT_EQ(word_at(bytes, 2), 2);
  EXPECT_EQ(text_at(bytes, 2 * 86 + 24), "Crane");
  EXPECT_EQ(text_at(bytes, 3 * 86 + 24), "Fuel");
  EXPECT_EQ(word_at(bytes, 3 * 86), kindProductionCosts);
  // One product: a cost record carries key[0] 2.
  EXPECT_EQ(static_cast<int>(bytes[3 * 86 + 2]), 2);
  EXPECT_EQ(static_cast<int>(bytes[3 * 86 + 3]), 4);
  EXPECT_EQ(static_cast<int>(bytes[3 * 86 + 4]), 21);
}

TEST_F(UserTemplate, CostRecordsOfTheDerivedLastProductCarryKeyThree) {
  TemplateSlot t;
  ASSERT_TRUE(t.loaded());
  buildProject(t, 2, true);
  // The key of the last branch is read from the tree, so the test doesn't assume how the derived
  // product is numbered.
  InputItem* last = slots[t.slot()].data.itemRoot(3)->firstChild;
  while (last->nextSibling) last = last->nextSibling;
  ASSERT_NE(add_user_item(kindProductionCosts, {last->key[0], 4, 21}, "Fuel", t.slot()), nullptr);
  ASSERT_EQ(write_user_template(path.c_str(), "Q3_IND", 1, t.slot()), 0);
  const std::string bytes = tables_tool::file_contents(path);
  const int count = word_at(bytes, 2);
  ASSERT_GE(count, 1);
  bool sawDerived = false;
  for (int r = 0; r < count; ++r) {
    // Two records precede the items, so r = 0 reads at 172.
    const std::size_t at = static_cast<std::size_t>(r + 2) * 86;
    // One matching record is enough; other Fuel records may carry another key.
    if (text_at(bytes, at + 24) == "Fuel" && bytes[at + 2] == 3) sawDerived = true;
  }
  EXPECT_TRUE(sawDerived);
}

TEST_F(UserTemplate, AFailedWriteLeavesTheOldTemplateWhole) {
  TemplateSlot t;
  ASSERT_TRUE(t.loaded());
  buildProject(t, 1, false);
  // A folder stands where the file goes: nothing can replace it.
  temp.writeFile("old.Q3N/inside", "kept");
  EXPECT_NE(write_user_template(temp.path("old.Q3N").c_str(), "Q3_IND", 1, t.slot()), 0);
  EXPECT_EQ(tables_tool::file_contents(temp.path("old.Q3N/inside")), "kept");
  // The folder old.Q3N passes, having no dot after Q3N; a leftover such as old.Q3N.x would fail.
  for (const std::string& name : TempFolder::namesIn(temp.root())) EXPECT_EQ(name.find(".Q3N."), std::string::npos);
}

}  // namespace
