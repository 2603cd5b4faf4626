// The check every window test carries (tests/support/state): a project file
// that does not read back to the same bytes fails the test that saved it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "model/project_file/project_file.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"
#include "tools/samples/sample_projects.h"

namespace {

constexpr int slot = 1;

struct Case {
  const char* what;
  void (*build)(int slot);
  void (*damage)(ProjectData& data);
  const char* failure;  // a part of the failure's text; none for a sound save
};

const Case cases[] = {
    {"the brick plant as made", samples::build_single_product_plant, [](ProjectData&) {}, nullptr},
    {"a product from period 0, which the reader refuses", samples::build_single_product_plant,
     [](ProjectData& d) { d.products[0].image.firstPeriod = 0; }, "is refused on reading"},
    // Saved as none, which reads back as the first centre.
    {"an item charged to an item that is no cost centre", samples::build_multi_product_plant,
     [](ProjectData& d) {
       InputItem* investment = d.itemRoot(rootInvestment);
       while (investment->firstChild) investment = investment->firstChild;
       investment->data->costCentreItem = d.itemRoot(rootInvestment);
     },
     "reads back to other bytes"},
};

TEST(SavedFileCheck, ASaveThatDoesNotReadBackFailsTheTest) {
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemplateSlot project(slot);
    ASSERT_TRUE(project.loaded());
    c.build(slot);
    c.damage(slots[slot].data);
    const std::string path = folder.path("plant.Q30");
    if (c.failure) {
      EXPECT_NONFATAL_FAILURE(write_project_file(path.c_str(), slot), c.failure);
    } else {
      EXPECT_EQ(write_project_file(path.c_str(), slot), 1);
    }
  }
}

}  // namespace
