// A block names its cost centre by the centre's key path, which the reader
// follows from the first top-level cost-centre item. A second top-level
// cost-centre item in front of the first (as a damaged file can bring) puts
// the first one's centres out of reach of their paths: they are written as
// none, which reads back as the default cost centre, so that what was read
// is written again byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "model/data_blocks/data_blocks.h"
#include "support/project_file_fixture.h"

namespace {

using example_project::input;

// The 8 bytes of the cost-centre path in the header of an item's block.
std::string cost_centre_path(const std::string& bytes, int kind, ItemKey key) {
  const std::size_t block = file_bytes::record_of(bytes, kind, key).record.dataOffset;
  EXPECT_NE(block, 0u);
  return bytes.substr(block + offsetof(ItemDataHeader, costCentre), sizeof ItemDataHeader::costCentre);
}

const InputItem* centre_of(int kind, ItemKey key, int slot) {
  const InputItem* item = find_item(treeInput, kind, key, slot);
  EXPECT_TRUE(item && item->data);
  return item && item->data ? item->data->costCentreItem : nullptr;
}

class CostCentrePathTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    ASSERT_TRUE(project.loaded());
    example_project::build_full_project(project);
  }
};

TEST_F(CostCentrePathTest, CentresOutOfReachOfTheirPathsAreWrittenAsTheDefault) {
  ProjectData& d = slots[source].data;
  const std::string none(keyLength, '\0');
  const std::string three = std::string(1, '\3') + std::string(keyLength - 1, '\0');
  ASSERT_EQ(centre_of(kindInvestment, {3}, source), input(kindCostCentres, {3}, source));
  EXPECT_EQ(cost_centre_path(project_file_bytes(source), kindInvestment, {3}), three);

  // An empty top-level cost-centre item, sorted in front of the first one.
  auto shadow = std::make_unique<InputItem>();
  shadow->kind = kindCostCentres;
  shadow->level = 1;
  link_item_sorted(d.inputRoot, shadow.release());
  ASSERT_EQ(find_item(treeInput, kindCostCentres, ItemKey{3}, source), nullptr);

  const std::string written = project_file_bytes(source);
  EXPECT_EQ(cost_centre_path(written, kindInvestment, {3}), none) << "a centre other than the default";
  EXPECT_EQ(cost_centre_path(written, kindInvestment, {1}), none) << "the default centre";
  ASSERT_EQ(read_bytes(written), 0);
  const std::string again = project_file_bytes(target);
  ASSERT_EQ(again.size(), written.size());
  const auto differ = std::mismatch(again.begin(), again.end(), written.begin()).first;
  EXPECT_EQ(differ, again.end()) << "written again, it differs at byte " << differ - again.begin();

  const InputItem* defaultCentre = slots[target].data.itemRoots[22];
  ASSERT_NE(defaultCentre, nullptr);
  EXPECT_EQ(defaultCentre->kind, kindCostCentres);
  EXPECT_EQ(centre_of(kindInvestment, {1}, target), defaultCentre);
  EXPECT_EQ(centre_of(kindInvestment, {3}, target), defaultCentre);
}

}  // namespace
