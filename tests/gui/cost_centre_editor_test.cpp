// The cost-centre table editor: yes and no per product written through the
// subtree and up to the centres of level 3 and deeper, the clipboard, and
// the cost items a change leaves misfitting listed before anything is stored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/cost_links.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/records/currency_record.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/setup/allocation_windows.h"

namespace {

// Drives the cost-centre table editor with clicks, menu commands and pasted text on a
// three-product template project. SetUp builds one chain of centres, area over kilns over dryer,
// all serving the three products. A test opens the editor on a centre, changes cells and compares
// two places: the work copies, which show an edit at once, and the stored data, which change only
// once OK goes through. Modal windows reach run_list, which hands them to the current listAction,
// so a test sets that before it clicks OK.
constexpr int slot = 1;
constexpr int centreEntry = 1;
constexpr int yesEntry = 0;
constexpr int noEntry = 1;
// What the test does with the next modal window. While it is empty, run_list closes the window,
// which for the list of misfitting items means Cancel.
std::function<void(VgmWidget*)> listAction;
int listsShown = 0;
// The modal hook, in the user's place: it has to bring the window to an end. The count shows a
// test whether a list came up, and how often.
void run_list(VgmWidget* w) {
  ++listsShown;
  if (listAction) listAction(w);
  else system_close(w);
}

class CostCentreEditor : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::costCentreEditor, costCentreEditor);
    register_window(WindowKind::costLinks, costLinkList);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    // Three products, since work_flags and flags_of read just the first three flags.
    project->setProducts(3);
    project->setHorizon(1, 4);
    ProjectData& d = slots[slot].data;
    d.image.costCentresEnabled = 1;
    d.image.allocationKeysEnabled = 1;
    make_currency_table(d);
    d.image.allocationKeyCount = 6;
    make_allocation_keys(d, slot);
    // The branches must exist before samples::input can find a centre or an item in them.
    for (int kind : {kindIdentification, kindCostCentres, kindInvestment, kindProductionCosts})
      create_item_branch(kind, 0, slot);
    area = samples::input(kindCostCentres, {1}, slot);
    ASSERT_NE(area, nullptr);
    give_flags(area, {1, 1, 1});
    // A centre's level is one more than the number of its key entries: {1} is level 2, {1, 21}
    // level 3 and {1, 21, 21} level 4. Kilns and Dryer thus lie below the level whose flags the
    // editor leaves alone.
    kilns = samples::add_user_item(kindCostCentres, {1, 21}, "Kilns", slot);
    ASSERT_NE(kilns, nullptr);
    give_flags(kilns, {1, 1, 1});
    dryer = samples::add_user_item(kindCostCentres, {1, 21, 21}, "Dryer", slot);
    ASSERT_NE(dryer, nullptr);
    give_flags(dryer, {1, 1, 1});
    listsShown = 0;
    Vgm_SetModalHook(run_list);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    listAction = nullptr;
    if (window && Vgm_WindowExists(window)) {
      listAction = [](VgmWidget* w) { user::ok(w); };
      user::leave(window);
    }
    // The window is left before the slot goes, because the editor's rows point at items of that
    // slot.
    project.reset();
    ResultsTest::TearDown();
  }
  // Replaces the centre's block, freeing the one it had. All flags are cleared first, so a product
  // the list doesn't reach is not served; the first entry is product 1, at index 0.
  static void give_flags(InputItem* centre, std::initializer_list<int> flags) {
    auto data = std::make_unique<CostCentreData>();
    for (auto& f : data->image.productFlags) f = 0;
    int p = 0;
    for (int f : flags) data->image.productFlags[p++] = static_cast<std::int16_t>(f);
    centre->data = std::move(data);
  }
  // The flags as edited in the open editor, not yet stored. The work copy is cast unchecked, so
  // this is for centres the open editor holds.
  static std::vector<int> work_flags(const InputItem* centre) {
    const auto* d = static_cast<const CostCentreData*>(centre->workCopy);
    return {d->image.productFlags[0], d->image.productFlags[1], d->image.productFlags[2]};
  }
  // The stored flags, which stay as they were until an OK is carried through.
  static std::vector<int> flags_of(const InputItem* centre) {
    const auto* d = dynamic_cast<const CostCentreData*>(centre->data.get());
    return {d->image.productFlags[0], d->image.productFlags[1], d->image.productFlags[2]};
  }
  // Opens the editor on the centre and fills window and s. A failed ASSERT returns from this
  // helper only, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void open(InputItem* centre) {
    WindowRequest request;
    request.kind = WindowKind::costCentreEditor;
    request.object = centre;
    request.groupEntry = centreEntry;
    request.slot = slot;
    open_window(request);
    Vgm_ProcessEvents();
    // Group entries count from 1, the array from 0.
    window = static_cast<VgmWidget*>(slots[slot].data.groupWindow[centreEntry - 1]->window);
    ASSERT_NE(window, nullptr);
    s = editor_state(window);
  }
  // The editor's OK clicked.
  void click_ok() {
    user::click(Vgm_Child(window, s->member->children.okButton));
    Vgm_ProcessEvents();
  }
  // The grid row that shows the item, or -1. The search starts at row 1, so row 0 is never
  // returned and a test can check for a row above 0.
  int row_of(const InputItem* item) const {
    for (int r = 1; r < s->rowCount(); ++r) {
      if (s->rows[static_cast<std::size_t>(r)].item == item) return r;
    }
    return -1;
  }
  // Selects the product cells (product 1..3, row) and chooses yes or no
  // in the combo the focus cell shows.
  void choose(std::vector<std::pair<int, int>> cells, int entry) {
    // The combo belongs to the focus cell, so the cells are selected before it is looked up; the
    // entry chosen then applies to the selection.
    select(cells);
    VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
    ASSERT_TRUE(Vgm_IsVisible(combo));
    user::choose(combo, entry);
    Vgm_ProcessEvents();
  }
  // The block from the first to the last cell, the first the focus cell: a
  // click on the last, a Shift+click on the first.
  void select(std::vector<std::pair<int, int>> cells) {
    // Only the first and last pair count, and the list must not be empty. For {1, d}, {2, d} the
    // click lands on product 2 and the Shift+click on product 1; a single cell gets both.
    VgmWidget* g = editor_value_grid(*s, 0);
    user::select_cells(g, cells.back().first, cells.back().second, cells.front().first, cells.front().second);
    Vgm_ProcessEvents();
  }
  // Edit > Copy or Cut (mode 1, 2) chosen: the text put on the clipboard.
  std::string copy_block(int mode) { return user::copy_with(window, mode == 1 ? commandCopy : commandCut); }
  // The text put on the clipboard by another program and Edit > Paste chosen.
  void paste(const std::string& text) { user::paste_text(window, text); }
  // A production-cost item of product 1 charged to the centre.
  InputItem* charged_cost(InputItem* centre) {
    for (InputItem* p = slots[slot].data.itemRoot(3)->firstChild; p; p = p->nextSibling) {
      // Goes down the first children to a leaf, as the block is given to an item without
      // sub-items.
      InputItem* leaf = p;
      while (leaf && leaf->firstChild) leaf = leaf->firstChild;
      // The first key entry is the product number plus one, so 2 picks the items of product 1.
      if (!leaf || p->key[0] != 2) continue;
      auto block = std::make_unique<CostData>();
      init_cost_data(*block, 1, slot);
      block->costCentreItem = centre;
      samples::give(leaf, std::move(block));
      return leaf;
    }
    return nullptr;
  }

  user::ProgramCommands commands;
  std::unique_ptr<TemplateSlot> project;
  InputItem* area = nullptr;
  InputItem* kilns = nullptr;
  InputItem* dryer = nullptr;
  // Set to null by a test whose OK closed the editor, so that TearDown leaves it alone.
  VgmWidget* window = nullptr;
  TableEditorState* s = nullptr;
};

TEST_F(CostCentreEditor, NoGoesThroughTheSubtreeAndUpToLevelThreeNeverToTheLastProduct) {
  ASSERT_NO_FATAL_FAILURE(open(dryer));
  EXPECT_TRUE(render_test_picture(window, "cost_centre_editor"));
  const int a = row_of(area), k = row_of(kilns), d = row_of(dryer);
  ASSERT_TRUE(a > 0 && k > a && d > k);
  choose({{1, d}}, noEntry);
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(work_flags(kilns), (std::vector<int>{0, 1, 1}));  // from its one sub-centre
  EXPECT_EQ(work_flags(area), (std::vector<int>{1, 1, 1}));   // level 2 keeps its own
  // A change on Kilns goes down as well: Dryer, at {0, 1, 1}, loses product 2 and both end at {0,
  // 0, 1}.
  choose({{2, k}}, noEntry);
  EXPECT_EQ(work_flags(kilns), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{0, 0, 1}));
  {
    // The last product it serves stays, with a word.
    user::Messages boxes;
    // Product 3 is the only one left in {0, 0, 1}, so this No is refused.
    choose({{3, d}}, noEntry);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].number, messageGivenText);
    EXPECT_EQ(boxes.shown[0].argument, std::string(item_name(dryer->nameNumber, dryer->listKind, 0, slot)) +
                                           " serves at least one product: the product it serves last stays.");
  }
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{0, 0, 1}));
  {
    // Level 2 serves every product and is not written, with a word.
    user::Messages boxes;
    choose({{1, a}}, noEntry);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].number, messageGivenText);
    EXPECT_EQ(boxes.shown[0].argument,
              std::string(item_name(area->nameNumber, area->listKind, 0, slot)) +
                  " is a main cost centre and serves every product: a product is taken away on the centres below it.");
  }
  EXPECT_EQ(work_flags(area), (std::vector<int>{1, 1, 1}));
  // Yes travels up like No: Dryer goes from {0, 0, 1} to {1, 0, 1} and Kilns follows.
  choose({{1, d}}, yesEntry);
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(work_flags(kilns), (std::vector<int>{1, 0, 1}));
}

TEST_F(CostCentreEditor, ACutGivesYesAndCopiedCellsPasteBack) {
  ASSERT_NO_FATAL_FAILURE(open(dryer));
  const int d = row_of(dryer);
  choose({{1, d}}, noEntry);
  select({{1, d}, {2, d}});
  const std::string copied = copy_block(1);
  // Dryer is at {0, 1, 1} here, so the two cells read no and yes, with a tab between the columns.
  EXPECT_EQ(copied, std::string(text_by_number(893, 0)) + "\t" + text_by_number(892, 0));
  // Cutting doesn't empty a cell but sets it to yes, so product 1 comes back and product 2 stays.
  copy_block(2);
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{1, 1, 1}));
  select({{1, d}, {2, d}});
  paste(copied);
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{0, 1, 1}));
  // Typed words are read like copied ones. The block selected above still holds, so product 1 gets
  // yes and product 2 no.
  paste("yes\tno");
  EXPECT_EQ(work_flags(dryer), (std::vector<int>{1, 0, 1}));
}

TEST_F(CostCentreEditor, OkListsACostItemTheCentreNoLongerServesAndMovesItUpWhenConfirmed) {
  InputItem* cost = charged_cost(dryer);
  ASSERT_NE(cost, nullptr);
  ASSERT_NO_FATAL_FAILURE(open(dryer));
  // The cost item is of product 1, which Dryer stops serving, so the item no longer fits its
  // centre.
  choose({{1, row_of(dryer)}}, noEntry);
  // Cancelled: the editor stays open, nothing is stored.
  listAction = [](VgmWidget* w) { system_close(w); };
  click_ok();
  EXPECT_EQ(listsShown, 1);
  ASSERT_TRUE(Vgm_WindowExists(window));
  EXPECT_EQ(flags_of(dryer), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(cost->data->costCentreItem, dryer);
  // Confirmed: the item moves to the level-2 centre and the flags are stored.
  listAction = [](VgmWidget* w) { user::ok(w); };
  click_ok();
  // The cancelled OK left the item misfitting, so the second OK lists it again.
  EXPECT_EQ(listsShown, 2);
  // The item passes over Kilns, which lost product 1 along with its only sub-centre; area is the
  // nearest centre above that still serves it.
  EXPECT_EQ(cost->data->costCentreItem, area);
  EXPECT_EQ(flags_of(dryer), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(flags_of(kilns), (std::vector<int>{0, 1, 1}));
  window = nullptr;
}

TEST_F(CostCentreEditor, AUserKeyThatNoLongerMatchesItsCentreFallsBackToTheDefault) {
  ProjectData& data = slots[slot].data;
  const std::int16_t flags[3] = {1, 1, 1};
  // Key 6 is made over products 1 to 3, the same set Dryer serves at the start.
  init_allocation_key(data.allocationKeys[6], 6, flags, slot);
  data.allocationKeys[6].image.defined = 1;
  InputItem* investment = nullptr;
  for (int k = 1; k <= 9 && !investment; ++k) {
    InputItem* item = samples::input(kindInvestment, {k}, slot);
    // Takes the first item that has neither sub-items nor a block, so nothing already there is
    // overwritten.
    if (!item || item->firstChild || item->data) continue;
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    block->costCentreItem = dryer;
    block->image.header.allocationKeyNumber = 6;
    samples::give(item, std::move(block));
    investment = item;
  }
  ASSERT_NE(investment, nullptr);
  ASSERT_NO_FATAL_FAILURE(open(dryer));
  // Dryer now serves {1, 1, 0} while key 6 covers {1, 1, 1}, so the key no longer matches its
  // centre.
  choose({{3, row_of(dryer)}}, noEntry);
  listAction = [](VgmWidget* w) { user::ok(w); };
  click_ok();
  EXPECT_EQ(listsShown, 1);
  EXPECT_EQ(investment->data->header()->allocationKeyNumber, settings.defaultKeyNumber);
  window = nullptr;
}

}  // namespace
