// Cost centres switched on and off in the identification's further options,
// clicked as a user does, on the project files as they are saved: with the
// option on every block that can name a centre names the first one (the
// pre-production item too), so that the project calculates the same before
// and after a save; with it off no block names a centre any more, and the
// save reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/store/table_dump.h"
#include "model/store/work_files.h"
#include "model/tree/cost_centre_refs.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "settings_fixture.h"
#include "support/empty_slot.h"
#include "user_driver.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int slot = 1;
constexpr int answerNo = 3;

// The blocks that name a centre, each with the centre it names.
std::vector<std::pair<const InputItem*, const InputItem*>> centre_blocks(int s) {
  std::vector<std::pair<const InputItem*, const InputItem*>> blocks;
  for_each_item_block(s, [&](InputItem& item) {
    if (names_cost_centre(item, slots[s].data)) blocks.emplace_back(&item, item.data->costCentreItem);
  });
  return blocks;
}

std::string name_of(const InputItem* item) {
  std::string key;
  for (int i = 0; i < keyLength && item->key[i] != 0; ++i) key += (key.empty() ? "" : ",") + std::to_string(item->key[i]);
  return "kind " + std::to_string(item->kind) + " key " + key;
}

class CostCentreSwitch : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::identification, identificationWindow);
    register_window(WindowKind::identificationOptions, identificationOptionsDialog);
    for (int n = 0; n < slotCount; ++n) reset_slot(n);
  }
  void TearDown() override {
    delete_work_files();
    for (int n = 0; n < slotCount; ++n) empty_project_slot(n);
    SettingsDialogTest::TearDown();
  }
  // Reads a project file into the slot as opening it does, with its results tree.
  static void open(const std::string& path, int s) {
    std::string templateFile;
    ASSERT_EQ(read_project_file(path.c_str(), &templateFile, s), 0) << path;
    slots[s].templateName = templateFile.substr(0, templateFile.find('.'));
    slots[s].fileName = fs::path(path).filename().string();
    ASSERT_EQ(build_result_tree(20, 3, s), 1);
    slots[s].resultTreeValid = 1;
  }
  // Every table, as the calculate command writes them: on the results tree
  // built anew when a store dropped it.
  static std::string calculated(int s) {
    if (!slots[s].data.resultRoot) {
      EXPECT_EQ(build_result_tree(20, 3, s), 1);
      slots[s].resultTreeValid = 1;
    }
    calcMode = calcSilent;
    const bool whole = run_project_calculation(s);
    calcMode = calcWithProgress;
    EXPECT_TRUE(whole);
    EXPECT_EQ(slots[s].calcWarnings[warningInputsRefused], 0);
    return dump_table_store(s);
  }
  // Identification > further options: the check boxes named are clicked,
  // then OK in both windows.
  void click_further_options(const std::vector<const char*>& boxes) {
    InputItem* item = find_item(treeInput, kindIdentification, nullptr, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(open_window(WindowKind::identification, item, slot), 1);
    VgmWidget* window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    bool clicked = false;
    then([&](VgmWidget* dialog) {
      for (const char* box : boxes) user::click(Vgm_ChildByName(dialog, box));
      keep_picture(dialog, "win_pid_options_centres");
      user::ok(dialog);
      clicked = true;
    });
    user::click(Vgm_ChildByName(Vgm_ChildByName(window, "AnalysisPanel"), "MoreBut"));
    EXPECT_TRUE(clicked) << "the further options opened";
    user::ok(window);
    if (Vgm_WindowExists(window)) {
      ADD_FAILURE() << "the identification window did not close";
      answers.push_back(answerNo);
      user::leave(window);
    }
  }
  std::string saved_path(const std::string& name) const { return folder->workFolder() + "/" + name; }
};

// The fish cannery (two products) with cost centres and allocation keys
// switched on: the calculation of the project as it is and of its save are
// the same, and every block names the first centre, the pre-production item
// too. Switched on, off and on again: the second time the branch is made
// anew, whatever the sample held with the option off.
TEST_F(CostCentreSwitch, SwitchedOnTheProjectCalculatesTheSameAfterASave) {
  open(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30", slot);
  ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.productCount(), 2);
  ASSERT_EQ(d.image.costCentresEnabled, 0);
  std::vector<const char*> boxes = {"CostCentresCBut"};
  if (d.image.allocationKeysEnabled == 0) boxes.push_back("KeysCBut");
  click_further_options(boxes);
  ASSERT_EQ(d.image.allocationKeysEnabled, 1);
  ASSERT_EQ(d.image.costCentresEnabled, 1);
  click_further_options({"CostCentresCBut"});
  ASSERT_EQ(d.image.costCentresEnabled, 0);
  ASSERT_EQ(d.itemRoot(rootCostCentres), nullptr);
  click_further_options({"CostCentresCBut"});
  ASSERT_EQ(d.image.costCentresEnabled, 1);

  InputItem* first = d.itemRoot(rootCostCentreFirst);
  ASSERT_NE(first, nullptr);
  const InputItem* preProduction = d.itemRoot(rootPreProduction);
  ASSERT_NE(preProduction, nullptr);
  ASSERT_TRUE(preProduction->data && names_cost_centre(*preProduction, d)) << "the pre-production item has a block";
  const auto blocks = centre_blocks(slot);
  EXPECT_GT(blocks.size(), 5u);
  for (const auto& [item, centre] : blocks) EXPECT_EQ(centre, first) << name_of(item);

  const std::string before = calculated(slot);
  // Saved and opened again in the same slot under the same name: the
  // tables name both.
  const std::string path = saved_path("fish_cannery.Q30");
  ASSERT_EQ(write_project_file(path.c_str(), slot), 1);
  empty_project_slot(slot);
  open(path, slot);
  const std::string after = calculated(slot);
  EXPECT_TRUE(before == after) << "the save changed the tables";
  InputItem* firstAfter = slots[slot].data.itemRoot(rootCostCentreFirst);
  ASSERT_NE(firstAfter, nullptr);
  for (const auto& [item, centre] : centre_blocks(slot)) EXPECT_EQ(centre, firstAfter) << name_of(item);
}

// Every project file with cost centres, switched off: no block names a
// centre (the deleted centres are freed, and a save reads what a block
// names), and the save reads back to the same bytes.
TEST_F(CostCentreSwitch, SwitchedOffNoBlockNamesACentreAndTheSaveReadsBack) {
  std::vector<std::string> files;
  for (const char* folderName : {"examples", "tests/data"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(VARNOK_SOURCE_DIR) / folderName)) {
      if (entry.path().extension() == ".Q30") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  int withCentres = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    open(path, slot);
    if (slots[slot].data.image.costCentresEnabled == 0) {
      empty_project_slot(slot);
      continue;
    }
    ++withCentres;
    ASSERT_FALSE(centre_blocks(slot).empty());
    click_further_options({"CostCentresCBut"});
    EXPECT_EQ(slots[slot].data.image.costCentresEnabled, 0);
    EXPECT_EQ(find_item(treeInput, kindCostCentres, nullptr, slot), nullptr);
    for (const auto& [item, centre] : centre_blocks(slot)) EXPECT_EQ(centre, nullptr) << name_of(item);
    const std::string first = project_file_bytes(slot);
    empty_project_slot(slot);
    std::string name;
    ASSERT_EQ(read_project_bytes(first, &name, slot), 0);
    for (const auto& [item, centre] : centre_blocks(slot)) EXPECT_EQ(centre, nullptr) << name_of(item);
    EXPECT_TRUE(project_file_bytes(slot) == first) << "the save does not read back to the same bytes";
    empty_project_slot(slot);
  }
  EXPECT_GE(withCentres, 2) << "the dairy and the full example have cost centres";
}

}  // namespace
