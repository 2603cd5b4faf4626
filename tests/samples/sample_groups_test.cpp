// No item of a shipped sample that has sub-items holds data of its own: no
// window opens on such a group (the input windows open on its sub-items),
// the structure editor drops a group's block as it splits it among the new
// sub-items, and the calculation sums the sub-items only. Data there would
// be a figure no user could have typed nor see. The cost centres keep their
// product flags and the derived product's sales programme its share tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/data_blocks/item_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"
#include "support/template_slot.h"
#include "tools/samples/sample_projects.h"

namespace {

bool may_hold_data_as_group(const InputItem& item) {
  return item.kind == kindCostCentres || item.data->type() == ItemDataType::SalesProgramme;
}

std::string key_text(const InputItem& item) {
  std::string text = "kind " + std::to_string(item.kind) + ", key";
  for (int i = 0; i < keyLength && item.key[i] != 0; ++i) text += " " + std::to_string(item.key[i]);
  return text;
}

void collect_groups_with_data(const InputItem* item, std::string& found) {
  for (; item != nullptr; item = item->nextSibling) {
    if (item->firstChild != nullptr && item->data && !may_hold_data_as_group(*item)) {
      found += key_text(*item) + "\n";
    }
    collect_groups_with_data(item->firstChild, found);
  }
}

class SampleGroupTest : public testing::TestWithParam<samples::SampleFile> {};

TEST_P(SampleGroupTest, NoGroupItemHoldsDataOfItsOwn) {
  const samples::SampleFile& f = GetParam();
  TemplateSlot slot(0);
  ASSERT_TRUE(slot.loaded());
  const std::string path = (std::filesystem::path(VARNOK_SOURCE_DIR) / "examples" / f.fileName).string();
  std::string templateName;
  ASSERT_EQ(read_project_file(path.c_str(), &templateName, slot.slot()), 0) << path;
  std::string found;
  collect_groups_with_data(slots[slot.slot()].data.inputRoot, found);
  EXPECT_EQ(found, "") << f.fileName << ": groups holding data of their own";
}

INSTANTIATE_TEST_SUITE_P(Examples, SampleGroupTest, testing::ValuesIn(samples::sample_files()),
                         [](const testing::TestParamInfo<samples::SampleFile>& param) {
                           return std::filesystem::path(param.param.fileName).stem().string();
                         });

}  // namespace
