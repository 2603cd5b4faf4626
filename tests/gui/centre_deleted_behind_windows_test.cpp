// A cost centre deleted on the outline while a window or table editor over
// an item assigned to it stands open: the window's working copy, which OK
// stores as the item's block, held the freed centre, so that the save that
// followed wrote its path from freed memory and the editors' grids painted
// its name. The deletion reaches the open copies as it reaches the
// committed blocks: after OK the item names the level-2 centre above, and
// the saved file reads back to the same bytes (the saved-file check of
// every window test reads and writes it again).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editors/table_editor.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "support/empty_slot.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int answerYes = 2;
// The sales editor's parameter grid: the escalation.
constexpr int escalationColumn = 1;
// The slot the altered dairy is made in before the program opens it.
constexpr int makingSlot = 4;

// The second level-2 centre and the user's centre below it.
const std::initializer_list<int> secondCentre = {2};
const std::initializer_list<int> workshopKey = {2, 21};

struct Case {
  const char* what;
  bool editors;  // the table editors chosen (else the classic windows)
  int kind;
  std::vector<int> key;
  WindowKind window;  // what Return on the item's line opens
};

// Production-cost item 1.4, investment 1, the adjustments of taxes (the
// year-pair window), sales item 1, the user's loan.
const Case cases[] = {
    {"production-cost window", false, kindProductionCosts, {1, 4}, WindowKind::productionCost},
    {"investment window", false, kindInvestment, {1}, WindowKind::investment},
    {"year-pair window", false, kindTaxes, {3}, WindowKind::depreciationAdditions},
    {"loan window", false, kindFinancing, {2, 21}, WindowKind::loan},
    {"production-cost editor", true, kindProductionCosts, {1, 4}, WindowKind::productionCostEditor},
    {"investment editor", true, kindInvestment, {1}, WindowKind::investmentEditor},
    {"sales editor", true, kindSales, {1}, WindowKind::salesEditor},
    {"loan editor", true, kindFinancing, {2, 21}, WindowKind::loanEditor},
};

InputItem* item_at(int kind, const std::vector<int>& key, int slot) {
  switch (key.size()) {
    case 1: return samples::input(kind, {key[0]}, slot);
    case 2: return samples::input(kind, {key[0], key[1]}, slot);
    default: return nullptr;
  }
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The row of a grid whose first column shows the item's name; -1 when none.
int row_named(VgmWidget* names, const InputItem* item, int slot) {
  const std::string name = item_name(item->nameNumber, item->listKind, 0, slot);
  for (int r = 1; names && r <= Tkit_ListRowCount(names); ++r) {
    if (user::cell(names, 1, r) == name) return r;
  }
  return -1;
}

// The window that Return on the item's line opens (the project window's
// active child); null, with a failure, when it is not of the kind expected.
VgmWidget* open_over(InputItem* item, WindowKind expected, int slot) {
  if (!outline_driver::press_return_on(item, slot)) {
    ADD_FAILURE() << "Return on the item's line";
    return nullptr;
  }
  VgmWidget* window = Tkit_MdiActiveWindow();
  const WindowContext* opened = context_of_window(window);
  if (!opened || opened->kind != expected) {
    ADD_FAILURE() << "no window of the kind opened over the item";
    return nullptr;
  }
  return window;
}

class CentreDeletedBehindWindows : public StartupTest {
 protected:
  // The dairy with "Workshop", a centre of the user's under the second
  // centre, to which every item of the cases that can name a centre in its
  // file is assigned; saved beside the test as the user would have it.
  std::string make_project() {
    const std::string dairy = std::string(VARNOK_SOURCE_DIR) + "/examples/dairy.Q30";
    std::string templateFile;
    EXPECT_EQ(read_project_file(dairy.c_str(), &templateFile, makingSlot), 0);
    slots[makingSlot].templateName = templateFile.substr(0, templateFile.find('.'));
    InputItem* workshop = samples::add_user_item(kindCostCentres, workshopKey, "Workshop", makingSlot);
    EXPECT_NE(workshop, nullptr);
    if (workshop) {
      auto centre = std::make_unique<CostCentreData>();
      set_product_flags(centre->image.productFlags, makingSlot);
      workshop->data = std::move(centre);
    }
    for (const Case& c : cases) {
      InputItem* item = item_at(c.kind, c.key, makingSlot);
      EXPECT_TRUE(item && item->data) << c.what;
      if (item && item->data && c.kind != kindSales) item->data->costCentreItem = workshop;
    }
    const std::string path = folder->path("WORKSHOP.Q30");
    EXPECT_EQ(write_project_file(path.c_str(), makingSlot), 1);
    empty_project_slot(makingSlot);
    return path;
  }
};

TEST_F(CentreDeletedBehindWindows, TheOpenCopiesTakeTheLevelTwoCentreAndTheSaveReadsBack) {
  runWithSteps([&] {
    user::Messages messages;
    const std::string path = make_project();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const int slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(slot, 0);
      auto* projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      if (c.editors) {
        ASSERT_TRUE(user::choose_command(projectWindow, commandTableEditors));
      }
      InputItem* item = item_at(c.kind, c.key, slot);
      InputItem* workshop = samples::input(kindCostCentres, workshopKey, slot);
      InputItem* levelTwo = samples::input(kindCostCentres, secondCentre, slot);
      ASSERT_TRUE(item && item->data && workshop && levelTwo);
      // A sales block keeps no centre in the file; the sales editor's copy
      // takes the one its item holds while the project is open.
      if (c.kind == kindSales) item->data->costCentreItem = workshop;
      ASSERT_EQ(item->data->costCentreItem, workshop);

      VgmWidget* window = open_over(item, c.window, slot);
      ASSERT_NE(window, nullptr);
      if (c.kind == kindSales) {
        // The sales editor stores an item's copy only when its values
        // changed: the escalation typed on the parameter page.
        const int row = row_named(Vgm_ChildByName(window, "SalesLBox"), item, slot);
        ASSERT_GT(row, 0) << "the sales item's row";
        user::type_into_cell(Vgm_ChildByName(window, "SalesLBox2"), escalationColumn, row, "1.5");
      }

      messages.answer(answerYes);
      ASSERT_TRUE(outline_driver::choose_from_item_menu(workshop, slot, commandDelete));
      ASSERT_EQ(samples::input(kindCostCentres, workshopKey, slot), nullptr) << "the centre was not deleted";
      // The window shows its copy again (the editors' grids name the centre).
      user::activate(window);
      Vgm_ProcessEvents();
      user::ok(window);
      ASSERT_FALSE(Vgm_WindowExists(window));
      EXPECT_EQ(item->data->costCentreItem, levelTwo);

      ASSERT_TRUE(user::choose_command(projectWindow, commandSave));
      const std::string saved = file_bytes(path);
      ASSERT_FALSE(saved.empty());
      EXPECT_EQ(project_file_bytes(slot), saved) << "saved twice";
      if (c.kind != kindSales) {
        // Read back, the item names the second centre by its key path.
        constexpr int readSlot = makingSlot;
        std::string templateFile;
        ASSERT_EQ(read_project_bytes(saved, &templateFile, readSlot), 0);
        InputItem* read = item_at(c.kind, c.key, readSlot);
        ASSERT_TRUE(read && read->data && read->data->costCentreItem);
        EXPECT_EQ(read->data->costCentreItem, samples::input(kindCostCentres, secondCentre, readSlot));
        empty_project_slot(readSlot);
      }
      ASSERT_TRUE(user::choose_command(projectWindow, commandCloseProject));
      // The next case starts from the file with the centre again.
      std::filesystem::remove(path);
      ASSERT_EQ(make_project(), path);
    }
  });
}

// The centre column of an editor: its combo filled when the cell is
// clicked, then a centre deleted on the outline. The combo stood on with
// its old list, the deleted centre among it, for a cell no longer selected:
// whatever was chosen there was not taken, and OK stored the old centre
// without a word. Back in the editor the bar stands for no cell until one
// is clicked; then the combo lists the centres the project has now, and
// the centre chosen is the one OK stores.
struct CentreColumn {
  const char* what;
  int kind;
  std::vector<int> key;
  WindowKind window;
  int column;           // the centre column of the first page's value grid
  const char* picture;  // the pictures' names begin so
};

const CentreColumn centreColumns[] = {
    {"production-cost editor", kindProductionCosts, {1, 4}, WindowKind::productionCostEditor, 3, "centre_deleted_cost"},
    {"investment editor", kindInvestment, {1}, WindowKind::investmentEditor, 3, "centre_deleted_investment"},
    {"loan editor", kindFinancing, {2, 21}, WindowKind::loanEditor, 2, "centre_deleted_loan"},
};

// The entries of a combo as it shows them, without their indentation.
std::vector<std::string> combo_entries(VgmWidget* combo) {
  std::vector<std::string> entries;
  for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
    std::string shown = Tkit_ComboItemText(combo, k);
    shown.erase(0, shown.find_first_not_of(' '));
    entries.push_back(shown);
  }
  return entries;
}

int entry_of(const std::vector<std::string>& entries, const std::string& name) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k] == name) return static_cast<int>(k);
  }
  return -1;
}

TEST_F(CentreDeletedBehindWindows, TheEditorsCentreListFollowsTheDeletionAndTheChosenCentreIsStored) {
  runWithSteps([&] {
    user::Messages messages;
    const std::string path = make_project();
    for (const CentreColumn& c : centreColumns) {
      SCOPED_TRACE(c.what);
      const int slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(slot, 0);
      auto* projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      ASSERT_TRUE(user::choose_command(projectWindow, commandTableEditors));
      InputItem* item = item_at(c.kind, c.key, slot);
      InputItem* workshop = samples::input(kindCostCentres, workshopKey, slot);
      InputItem* administration = samples::input(kindCostCentres, {3}, slot);
      ASSERT_TRUE(item && item->data && workshop && administration);
      const std::string workshopName = item_name(workshop->nameNumber, workshop->listKind, 0, slot);
      const std::string administrationName = item_name(administration->nameNumber, administration->listKind, 0, slot);

      VgmWidget* window = open_over(item, c.window, slot);
      ASSERT_NE(window, nullptr);
      const TableEditorState* editor = editor_state(window);
      ASSERT_NE(editor, nullptr);
      VgmWidget* values = editor_value_grid(*editor, parameterPage);
      VgmWidget* combo = Vgm_Child(window, editor->member->children.inputCombo);
      const int row = row_named(editor_name_grid(*editor), item, slot);
      ASSERT_GT(row, 0) << "the item's row";

      user::click_tab(Vgm_Child(window, editor->member->children.notebook), parameterPage);
      user::click_cell(values, c.column, row);
      ASSERT_TRUE(Vgm_IsVisible(combo));
      const std::vector<std::string> before = combo_entries(combo);
      EXPECT_NE(entry_of(before, workshopName), -1) << "the list as the cell was clicked";

      messages.answer(answerYes);
      ASSERT_TRUE(outline_driver::choose_from_item_menu(workshop, slot, commandDelete));
      ASSERT_EQ(samples::input(kindCostCentres, workshopKey, slot), nullptr) << "the centre was not deleted";
      const std::size_t shownBefore = messages.shown.size();
      user::activate(window);
      Vgm_ProcessEvents();
      EXPECT_FALSE(Vgm_IsVisible(combo)) << "a list made before the deletion, for no cell";
      // The cell names the centre its item took, whole.
      const std::string taken = user::cell(values, c.column, row);
      int width = 0, height = 0;
      Vgm_MeasureTextInRect(values, taken.c_str(), nullptr, 0, &width, &height);
      EXPECT_LE(width, Tkit_ListColumnWidth(values, c.column)) << taken;
      EXPECT_TRUE(render_test_picture(window, std::string(c.picture) + "_back"));
      user::click_cell(values, c.column, row);
      ASSERT_TRUE(Vgm_IsVisible(combo));
      EXPECT_TRUE(render_test_picture(window, std::string(c.picture) + "_clicked"));
      const std::vector<std::string> after = combo_entries(combo);
      EXPECT_EQ(entry_of(after, workshopName), -1) << "the deleted centre is still offered";
      EXPECT_EQ(after.size() + 1, before.size());

      const int chosen = entry_of(after, administrationName);
      ASSERT_GE(chosen, 0);
      user::choose(combo, chosen);
      Vgm_ProcessEvents();
      EXPECT_EQ(user::cell(values, c.column, row), administrationName) << "the cell shows the chosen centre";
      user::ok(window);
      ASSERT_FALSE(Vgm_WindowExists(window));
      EXPECT_EQ(item->data->costCentreItem, administration);
      EXPECT_EQ(messages.shown.size(), shownBefore) << "a word for a choice that was taken";

      ASSERT_TRUE(user::choose_command(projectWindow, commandSave));
      ASSERT_TRUE(user::choose_command(projectWindow, commandCloseProject));
      std::filesystem::remove(path);
      ASSERT_EQ(make_project(), path);
    }
  });
}

}  // namespace
