// The allocation-key dialog and the cost-centre picker as an investment
// item's window opens them: the keys listed for the item's products, a
// user key made, saved and assigned, what the calculation then spreads,
// keys that cannot be deleted or no longer fit, and the centres offered.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/allocation_keys.h"
#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/data_blocks.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/period_table.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "user_driver.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/invest_windows.h"
#include "windows/setup/allocation_windows.h"

namespace {

constexpr int slot = 1;
std::vector<int>* asked = nullptr;
int record(int message, const char*) {
  asked->push_back(message);
  return 0;
}
// Each modal run in turn takes the next action; a run without one closes.
std::vector<std::function<void(VgmWidget*)>> actions;
void run_next(VgmWidget* w) {
  if (actions.empty()) {
    system_close(w);
    return;
  }
  auto action = actions.front();
  actions.erase(actions.begin());
  action(w);
}

class AllocationKeys : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    asked = &messages;
    MessageBoxHooks boxes{};
    boxes.showErrorBox = record;
    boxes.showNoticeBox = record;
    boxes.askOkCancel = record;
    boxes.askYesNoCancel = [](int m, const char* a) { return record(m, a) + 3; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::investment, investmentWindow);
    register_window(WindowKind::allocationKeys, allocationKeyDialog);
    register_window(WindowKind::costCentrePicker, costCentrePicker);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    HorizonWorkRecord h;
    init_horizon_header(h.horizon);
    enter_construction_start(h, "01/2001");
    enter_construction_years(h, "1");
    enter_production_years(h, "4");
    normalise_horizon_start(h);
    build_period_table(h);
    commit_horizon(h, slots[slot].data);
    project->setProducts(3);
    samples::set_currencies(slots[slot].data, "Dinar", "DIN", "Euro", "EUR", 2.0);
    ProjectData& data = slots[slot].data;
    data.image.allocationKeysEnabled = 1;
    data.image.allocationKeyCount = 6;
    make_allocation_keys(data, slot);
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindInvestment, 0, slot);
    for (int k = 1; k <= 9 && !item; ++k) {
      InputItem* candidate = samples::input(kindInvestment, {k}, slot);
      if (candidate && !candidate->firstChild) item = candidate;
    }
    ASSERT_NE(item, nullptr);
    Vgm_SetModalHook(run_next);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    actions.clear();
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    asked = nullptr;
    locale.reset();
    ResultsTest::TearDown();
  }
  void open_investment() {
    ASSERT_EQ(open_window(WindowKind::investment, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    state = recipe_block<InvestmentWindowState>(window);
  }
  // The key dialog over products 1..3 on the investment window's copy.
  void run_keys(std::initializer_list<std::function<void(VgmWidget*)>> steps) {
    actions.assign(steps.begin(), steps.end());
    user::click(Vgm_ChildByName(window, "AllocBut"));
    actions.clear();
  }
  static VgmWidget* editor(VgmWidget* w, const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(w, "EditorPanel"), name);
  }
  static void press(VgmWidget* w, const char* name) { user::click(Vgm_ChildByName(w, name)); }
  static bool enabled(VgmWidget* w, const char* name) { return Vgm_IsEnabled(Vgm_ChildByName(w, name)) != 0; }
  static void click_row(VgmWidget* w, int row) { user::click_cell(Vgm_ChildByName(w, "KeyLBox"), 1, row); }
  // Types the shares of the three products into the key editor: each
  // product's cell clicked, its share typed and taken with Return.
  static void type_shares(VgmWidget* w, std::initializer_list<const char*> values) {
    VgmWidget* grid = editor(w, "ShareLBox");
    int row = 1;
    for (const char* v : values) user::type_into_cell(grid, 1, row++, v);
  }

  std::unique_ptr<FixedLocale> locale;
  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  InvestmentWindowState* state = nullptr;
  std::vector<int> messages;
};

TEST_F(AllocationKeys, TheBuiltInKeysAreListedForThreeProducts) {
  open_investment();
  std::vector<std::string> rows;
  run_keys({[&](VgmWidget* w) {
    for (int r = 1; r <= 7; ++r) {
      rows.push_back(allocation_key_cell(w, 0, r) + "|" + allocation_key_cell(w, 2, r) + "|" +
                     allocation_key_cell(w, 3, r) + "|" + allocation_key_cell(w, 4, r));
    }
    keep_picture(w, "win_all_keys");
    system_close(w);
  }});
  EXPECT_EQ(rows[0], " 1|---|---|---");
  EXPECT_EQ(rows[4], " 5|---|---|---");
  EXPECT_EQ(rows[5], " 6|33.33 %|33.33 %|33.33 %");
  EXPECT_EQ(rows[6], "|||");
}

TEST_F(AllocationKeys, ASavedAndAssignedUserKeySpreadsTheItemsShares) {
  open_investment();
  std::vector<bool> saveUsable;
  run_keys({[&](VgmWidget* w) {
    press(w, "NewBut");
    EXPECT_EQ(allocation_key_cell(w, 2, 7), "");  // not yet a row
    type_shares(w, {"50", "30", "10"});
    saveUsable.push_back(enabled(w, "SaveBut"));
    type_shares(w, {"50", "30", "20"});
    saveUsable.push_back(enabled(w, "SaveBut"));
    keep_picture(w, "win_all_editing");
    press(w, "SaveBut");
    EXPECT_EQ(allocation_key_cell(w, 2, 7), "50.00 %");
    press(w, "AssignBut");
    press(w, "OkBut");
  }});
  EXPECT_EQ(saveUsable, (std::vector<bool>{false, true}));
  EXPECT_EQ(int{state->work.image.header.allocationKeyNumber}, 6);
  // An amount in the first planning period: a quantity of 1 at 100.
  VgmWidget* grid = Vgm_ChildByName(window, "GridLBox");
  const int firstPeriodRow = 1 + state->leadingRow;
  user::type_into_cell(grid, 1, firstPeriodRow, "1");
  user::type_into_cell(grid, 2, firstPeriodRow, "100");
  user::ok(window);
  Vgm_ProcessEvents();
  window = nullptr;
  const std::vector<double> expected[] = {{}, {50, 50, 50, 50}, {30, 30, 30, 30}, {20, 20, 20, 20}};
  for (int p = 1; p <= 3; ++p) {
    std::vector<double> shares = item_allocation_shares(*item, p, slot);
    shares.resize(4);
    EXPECT_EQ(shares, expected[p]) << "product " << p;
  }
}

// A key renamed by Edit and Save: the field of the assigned key names it
// as the list does, where it kept the old name until the dialog was opened
// again; a key that is not the assigned one leaves that field alone.
TEST_F(AllocationKeys, ARenamedAssignedKeyShowsItsNewNameAtOnce) {
  struct Case {
    const char* what;
    bool assignFirst;  // the key made is assigned before it is renamed
  };
  for (const Case c : {Case{"the assigned key", true}, Case{"another key", false}}) {
    SCOPED_TRACE(c.what);
    open_investment();
    std::string before, shown, listed;
    run_keys({[&](VgmWidget* w) {
      press(w, "NewBut");
      type_shares(w, {"50", "30", "20"});
      press(w, "SaveBut");
      if (c.assignFirst) press(w, "AssignBut");
      before = Tkit_EditText(Vgm_ChildByName(w, "AssignedTEd"));
      click_row(w, 7);
      press(w, "EditBut");
      user::enter(editor(w, "KeyNameTEd"), "By floor space");
      press(w, "SaveBut");
      shown = Tkit_EditText(Vgm_ChildByName(w, "AssignedTEd"));
      listed = allocation_key_cell(w, 1, 7);
      if (c.assignFirst) keep_picture(w, "win_all_renamed");
      system_close(w);
    }});
    EXPECT_EQ(listed, "By floor space");
    EXPECT_EQ(shown, c.assignFirst ? listed : before);
    messages.clear();
    user::leave(window);
    window = nullptr;
  }
}

// The clipboard keys in the share line of a new key: the share grid has
// no clipboard of its own, so the keys act on the line's text, which the
// cell takes when the line is left, whether or not the share was taken by
// Return first. The line stood for the grid after Return: a paste there
// was lost, and a copy or cut took nothing.
struct ShareLineCase {
  const char* what;
  int key;                  // Ctrl with it
  bool typedOn;             // 5 typed after Return
  const char* onClipboard;  // put there by another program first
  const char* copied;       // what the clipboard then begins with (null: what was put there)
  double stored;            // the share the saved key holds
};
const ShareLineCase shareLineCases[] = {
    {"after Return, Copy", keys::C, false, "", "7", 7},
    {"after Return, Cut", keys::X, false, "", "7", 0},
    {"after Return, Paste", keys::V, false, "60", nullptr, 60},
    {"typed on after Return", 0, true, "", "", 75},
    {"typed on after Return, Paste", keys::V, true, "60", nullptr, 60},
};

TEST_F(AllocationKeys, TheShareLinesClipboardKeysLoseNothing) {
  open_investment();
  user::ProgramCommands commands;
  for (const ShareLineCase& c : shareLineCases) {
    SCOPED_TRACE(c.what);
    std::string copied, line, kept;
    run_keys({[&](VgmWidget* w) {
      press(w, "NewBut");
      VgmWidget* grid = editor(w, "ShareLBox");
      user::type_into_cell(grid, 1, 1, "7");
      if (c.typedOn) user::type("5");
      user::put_on_clipboard(c.onClipboard);
      if (c.key) user::press(c.key, keys::Control);
      copied = user::clipboard();
      line = user::text(editor(w, "Inputline"));
      user::tab();
      // The rest of the hundred to the second product: Save is usable
      // only when the shares add up to 100.
      char rest[32];
      std::snprintf(rest, sizeof rest, "%g", 100.0 - c.stored);
      user::type_into_cell(grid, 1, 2, rest);
      user::type_into_cell(grid, 1, 3, "0");
      press(w, "SaveBut");
      kept = allocation_key_cell(w, 2, 7);
      system_close(w);
    }});
    const std::string expectedCopy = c.copied ? c.copied : c.onClipboard;
    EXPECT_EQ(copied.rfind(expectedCopy, 0), 0u) << copied;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f %%", c.stored);
    EXPECT_EQ(kept, shown) << "the line showed " << line;
  }
}

TEST_F(AllocationKeys, UsedAndAssignedKeysStayAndForeignKeysAreNotListed) {
  ProjectData& data = slots[slot].data;
  const std::int16_t all[20] = {1, 1, 1};
  const std::int16_t twoOnly[20] = {1, 1, 0};
  for (int k : {6, 7}) {
    AllocationKey& key = data.allocationKeys[static_cast<std::size_t>(k)];
    init_allocation_key(key, k, k == 6 ? all : twoOnly, slot);
    key.image.defined = 1;
  }
  data.image.allocationKeyCount = 8;
  // Another item uses key 6.
  InputItem* other = nullptr;
  for (int k = 1; k <= 9 && !other; ++k) {
    InputItem* candidate = samples::input(kindInvestment, {k}, slot);
    if (candidate && !candidate->firstChild && candidate != item) other = candidate;
  }
  ASSERT_NE(other, nullptr);
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, slot);
  block->image.header.allocationKeyNumber = 6;
  samples::give(other, std::move(block));
  open_investment();
  bool deletable = true, listedSecond = true, assignedDeletable = true;
  run_keys({[&](VgmWidget* w) {
    click_row(w, 7);
    deletable = enabled(w, "DeleteBut");
    listedSecond = !allocation_key_cell(w, 1, 8).empty();
    click_row(w, 6);
    press(w, "AssignBut");
    assignedDeletable = enabled(w, "DeleteBut");
    system_close(w);
  }});
  EXPECT_FALSE(deletable);
  EXPECT_FALSE(listedSecond);
  EXPECT_FALSE(assignedDeletable);
}

TEST_F(AllocationKeys, AnAssignedKeyThatNoLongerFitsGivesWayToTheDefault) {
  ProjectData& data = slots[slot].data;
  const std::int16_t twoOnly[20] = {1, 1, 0};
  init_allocation_key(data.allocationKeys[6], 6, twoOnly, slot);
  data.allocationKeys[6].image.defined = 1;
  data.image.allocationKeyCount = 7;
  // The item holds key 6, which serves products 1 and 2 only.
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, slot);
  block->image.header.allocationKeyNumber = 6;
  samples::give(item, std::move(block));
  open_investment();
  std::string assigned;
  run_keys({[&](VgmWidget* w) {
    assigned = Tkit_EditText(Vgm_ChildByName(w, "AssignedTEd"));
    system_close(w);
  }});
  EXPECT_EQ(messages, (std::vector<int>{11}));
  EXPECT_EQ(assigned, item_name(355 + settings.defaultKeyNumber, 3, 0, slot));
}

// A key number beyond the table (a project file refuses it, a project in
// memory may hold one): the dialog lists the default key as assigned, with
// notice 11, and reads nothing past its list (key 50 is its own scratch
// key, the others lie past its 51 entries).
TEST_F(AllocationKeys, AKeyBeyondTheTableGivesWayToTheDefault) {
  for (int key : {50, 99, 200}) {
    SCOPED_TRACE(key);
    auto block = std::make_unique<InvestmentData>();
    init_investment_data(*block, slot);
    block->image.header.allocationKeyNumber = static_cast<std::uint8_t>(key);
    samples::give(item, std::move(block));
    messages.clear();
    open_investment();
    std::string assigned;
    actions = {[&](VgmWidget* w) {
      assigned = Tkit_EditText(Vgm_ChildByName(w, "AssignedTEd"));
      press(w, "OkBut");
    }};
    user::click(Vgm_ChildByName(window, "AllocBut"));
    actions.clear();
    EXPECT_EQ(messages, (std::vector<int>{11}));
    EXPECT_EQ(assigned, item_name(355 + settings.defaultKeyNumber, 3, 0, slot));
    EXPECT_EQ(int{state->work.image.header.allocationKeyNumber}, settings.defaultKeyNumber);
    messages.clear();
    user::leave(window);
    window = nullptr;
  }
}

TEST_F(AllocationKeys, FiftyKeysDimNew) {
  ProjectData& data = slots[slot].data;
  const std::int16_t all[20] = {1, 1, 1};
  for (int k = 6; k < 50; ++k) {
    init_allocation_key(data.allocationKeys[static_cast<std::size_t>(k)], k, all, slot);
    data.allocationKeys[static_cast<std::size_t>(k)].image.defined = 1;
  }
  data.image.allocationKeyCount = 50;
  open_investment();
  bool newUsable = true;
  run_keys({[&](VgmWidget* w) {
    newUsable = enabled(w, "NewBut");
    system_close(w);
  }});
  EXPECT_FALSE(newUsable);
}

}  // namespace

namespace {

// Cost centres on: area 1 with a workshop for product 1 and a kiln house
// for products 2 and 3.
class CostCentrePicker : public AllocationKeys {
 protected:
  void SetUp() override {
    AllocationKeys::SetUp();
    ProjectData& d = slots[slot].data;
    d.image.costCentresEnabled = 1;
    create_item_branch(kindCostCentres, 0, slot);
    area = samples::input(kindCostCentres, {1}, slot);
    ASSERT_NE(area, nullptr);
    workshop = centre({1, 0, 0}, "Workshop");
    kilns = centre({0, 1, 1}, "Kiln house");
  }
  InputItem* centre(std::initializer_list<int> flags, const char* name) {
    InputItem* c = samples::add_user_item(kindCostCentres, {1}, name, slot);
    auto data = std::make_unique<CostCentreData>();
    for (auto& f : data->image.productFlags) f = 0;
    int p = 0;
    for (int f : flags) data->image.productFlags[p++] = static_cast<std::int16_t>(f);
    c->data = std::move(data);
    return c;
  }
  std::vector<std::string> offered(int product, bool* keyUsable, InputItem** chosen, int pick) {
    std::vector<std::string> names;
    AllocationRequest request;
    InvestmentData work;
    init_investment_data(work, slot);
    request.work = &work;
    request.product = product;
    actions = {[&](VgmWidget* w) {
      VgmWidget* combo = Vgm_ChildByName(w, "CentreCBox");
      for (int i = 0; i < Tkit_ComboCount(combo); ++i) names.push_back(Tkit_ComboItemText(combo, i));
      if (pick >= 0) user::choose(combo, pick);
      *keyUsable = enabled(w, "KeyBut");
      keep_picture(w, "win_all_picker");
      press(w, "OkBut");
    }};
    WindowRequest r;
    r.kind = WindowKind::costCentrePicker;
    r.object = item;
    r.slot = slot;
    r.first = &request;
    open_window(r);
    *chosen = request.chosenCentre;
    return names;
  }
  InputItem* area = nullptr;
  InputItem* workshop = nullptr;
  InputItem* kilns = nullptr;
};

// The picker's key button opens the key dialog on the key the item holds:
// one beyond the table gives way to the default there too.
TEST_F(CostCentrePicker, TheKeyButtonWithAKeyBeyondTheTableGivesTheDefault) {
  AllocationRequest request;
  InvestmentData work;
  init_investment_data(work, slot);
  work.image.header.allocationKeyNumber = 200;
  work.costCentreItem = kilns;
  request.work = &work;
  request.product = -1;
  std::string assigned;
  bool keyUsable = false;
  actions = {[&](VgmWidget* w) {
               keyUsable = enabled(w, "KeyBut");
               if (keyUsable) user::click(Vgm_ChildByName(w, "KeyBut"));
               press(w, "OkBut");
             },
             [&](VgmWidget* w) {
               assigned = Tkit_EditText(Vgm_ChildByName(w, "AssignedTEd"));
               press(w, "OkBut");
             }};
  WindowRequest r;
  r.kind = WindowKind::costCentrePicker;
  r.object = item;
  r.slot = slot;
  r.first = &request;
  open_window(r);
  ASSERT_TRUE(keyUsable) << "a centre of two products offers its keys";
  EXPECT_EQ(messages, (std::vector<int>{11}));
  EXPECT_EQ(assigned, item_name(355 + settings.defaultKeyNumber, 3, 0, slot));
  EXPECT_EQ(int{work.image.header.allocationKeyNumber}, settings.defaultKeyNumber);
}

std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST_F(CostCentrePicker, ASingleProductItemSeesOnlyItsCentresAndNoKeys) {
  bool keyUsable = true;
  InputItem* chosen = nullptr;
  auto has = [](const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names) {
      if (trimmed(n) == name) return true;
    }
    return false;
  };
  std::vector<std::string> names = offered(1, &keyUsable, &chosen, -1);
  EXPECT_TRUE(has(names, "Kiln house"));
  EXPECT_FALSE(has(names, "Workshop"));
  EXPECT_FALSE(keyUsable);
  names = offered(-1, &keyUsable, &chosen, -1);
  EXPECT_TRUE(has(names, "Workshop"));
  int kilnPosition = 0;
  while (trimmed(names[static_cast<std::size_t>(kilnPosition)]) != "Kiln house") ++kilnPosition;
  names = offered(-1, &keyUsable, &chosen, kilnPosition);
  EXPECT_TRUE(keyUsable);
  EXPECT_EQ(chosen, kilns);
}

}  // namespace
