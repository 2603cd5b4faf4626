// The production-cost table editor on the loans example: its pages, the
// unit/share rules, the form switch, the period page's construction cells,
// the clipboard rules and the commit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/cost_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/records/allocation_key.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print_results_fixture.h"
#include "single_editor_fixture.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int costEntry = 3;
constexpr int unitSharePage = 1;
constexpr int periodsPage = 2;

using single_editor_tests::Rule;
using single_editor_tests::SingleEditorTest;
using single_editor_tests::rule_under;

class CostEditorTest : public SingleEditorTest {
 protected:
  CostEditorTest() : SingleEditorTest(WindowKind::productionCostEditor, productionCostEditor, costEntry) {}

  InputItem* cost_item(std::initializer_list<int> key) { return samples::input(kindProductionCosts, key, 0); }

  // Edit > Copy, Cut or Copy a share (mode 1, 2, 3) chosen on the
  // editor's selection: the text it put on the clipboard.
  static std::string copy_block(VgmWidget* w, int mode) {
    static constexpr int commands[] = {0, commandCopy, commandCut, commandCopyShare};
    return user::copy_with(w, commands[mode]);
  }
  // The text put on the clipboard by another program and Edit > Paste
  // chosen on the editor's selection.
  static void paste(VgmWidget* w, const std::string& text) { user::paste_text(w, text); }
  // The editor's OK clicked.
  void click_ok() {
    user::click(Vgm_Child(window, editor_state(window)->member->children.okButton));
    Vgm_ProcessEvents();
  }

  // Types the cost line of an item in share form on the unit/share page
  // (shown): quantity, price and amount to 0 together, then the price and
  // the quantity (the amount follows them), then the variable share.
  static void type_share_line(TableEditorState* s, int row, const char* quantity, const char* price,
                              const char* variable) {
    put(s, {{1, row}, {1, row + 1}, {1, row + 2}}, "0");
    put(s, {{1, row + 1}}, price);
    put(s, {{1, row}}, quantity);
    put(s, {{1, row + 3}}, variable);
  }

  user::ProgramCommands commands;

  static CostDataImage& line_of(InputItem* item) { return static_cast<CostData*>(item->workCopy)->image; }
  static CostEntry& entry_of(InputItem* item, int e) {
    return static_cast<CostData*>(item->workCopy)->entries[static_cast<std::size_t>(e)];
  }
};

TEST_F(CostEditorTest, PagesShowTheirCellsAndPictures) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* materials = cost_item({2, 1});
  InputItem* staff = cost_item({1, 9, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rows[static_cast<std::size_t>(row_of(s, materials))].rowType, 1);
  EXPECT_TRUE(render_test_picture(window, "cost_editor_parameters"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  const int m = row_of(s, materials), st = row_of(s, staff);
  EXPECT_EQ(text(s, st, 1, unitSharePage), "---");  // common to all products
  EXPECT_EQ(text(s, m, 2, unitSharePage), text_by_number(614, 0));
  EXPECT_EQ(text(s, m + 4, 0, unitSharePage), text_by_number(923, 0));
  EXPECT_TRUE(render_test_picture(window, "cost_editor_unit_share"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  EXPECT_TRUE(render_test_picture(window, "cost_editor_periods"));
}

// Light rules separate the five rows of an item on the unit/share and
// period pages and only the first row on the parameter page; the item's
// block ends in a full rule.
TEST_F(CostEditorTest, LightRulesFollowThePage) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* materials = cost_item({2, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  const int m = row_of(s, materials);
  ASSERT_GT(m, 0);
  using enum Rule;
  const std::vector<Rule> firstOnly{light, none, none, none, full}, everyRow{light, light, light, light, full};
  struct Case {
    int page;
    std::vector<Rule> rules;
  };
  for (const Case& k : {Case{parameterPage, firstOnly}, Case{unitSharePage, everyRow}, Case{periodsPage, everyRow}}) {
    SCOPED_TRACE(k.page);
    ASSERT_NO_FATAL_FAILURE(show_page(s, k.page));
    VgmWidget* g = editor_value_grid(*s, k.page);
    const int column = s->lastColumn[k.page];
    for (int k2 = 0; k2 < 5; ++k2) {
      EXPECT_EQ(rule_under(g, column, m + k2), k.rules[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
    }
  }
  // The name grid: the light rule under the currency of the first row only.
  VgmWidget* names = editor_name_grid(*s);
  const std::vector<Rule> nameColumn{none, none, none, none, full};
  for (int k2 = 0; k2 < 5; ++k2) {
    EXPECT_EQ(rule_under(names, currencyColumnOfNames, m + k2), firstOnly[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
    EXPECT_EQ(rule_under(names, iconColumn, m + k2), nameColumn[static_cast<std::size_t>(k2)]) << "row " << k2 + 1;
  }
}

// The leaves of an item, depth first.
void leaves(InputItem* item, std::vector<InputItem*>& out) {
  for (; item; item = item->nextSibling) {
    if (!item->firstChild) out.push_back(item);
    leaves(item->firstChild, out);
  }
}

// The first common item and the first item of a product among the leaves
// of the production costs.
void common_and_product_items(ProjectData& data, InputItem** common, InputItem** ofProduct) {
  std::vector<InputItem*> items;
  leaves(data.itemRoot(rootProductionCosts)->firstChild, items);
  *common = *ofProduct = nullptr;
  for (InputItem* i : items) {
    if (i->key[0] == 1 && !*common) *common = i;
    if (i->key[0] == 2 && !*ofProduct) *ofProduct = i;
  }
}

// The centre's entry chosen in the combo, found by the name it shows
// (indented by its depth); false when the list does not offer it.
bool offers_centre(VgmWidget* combo, const InputItem* centre, int* entry) {
  const std::string name = item_name(centre->nameNumber, centre->listKind, 0, 0);
  for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
    std::string shown = Tkit_ComboItemText(combo, k);
    shown.erase(0, shown.find_first_not_of(' '));
    if (shown == name) {
      *entry = k;
      return true;
    }
  }
  return false;
}

void choose_centre(VgmWidget* combo, const InputItem* centre) {
  int entry = 0;
  ASSERT_TRUE(offers_centre(combo, centre, &entry)) << item_name(centre->nameNumber, centre->listKind, 0, 0);
  user::choose(combo, entry);
  Vgm_ProcessEvents();
}

// The combo's entry that stands for the value (an allocation key's number).
void choose_value(VgmWidget* combo, long value) {
  for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
    if (Tkit_ComboItemValue(combo, k) == value) {
      user::choose(combo, k);
      Vgm_ProcessEvents();
      return;
    }
  }
  ADD_FAILURE() << "no entry of value " << value;
}

// The product flags of a centre, given as the project holds them.
void give_centre_flags(InputItem* centre, const std::vector<std::int16_t>& flags) {
  if (!dynamic_cast<CostCentreData*>(centre->data.get())) centre->data = std::make_unique<CostCentreData>();
  auto& own = static_cast<CostCentreData&>(*centre->data).image.productFlags;
  for (std::size_t p = 0; p < std::size(own); ++p) own[p] = p < flags.size() ? flags[p] : 0;
}

TEST_F(CostEditorTest, ParameterPageAssignsCentresAndKeys) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  ProjectData& data = slots[0].data;
  ASSERT_TRUE(data.image.costCentresEnabled && data.image.allocationKeysEnabled);
  ASSERT_GE(data.productCount(), 2);
  // Keys on without keys: the opening builds the six built-in ones.
  data.image.allocationKeyCount = 0;
  InputItem* common = nullptr;
  InputItem* ofProduct = nullptr;
  common_and_product_items(data, &common, &ofProduct);
  ASSERT_NE(common, nullptr);
  ASSERT_NE(ofProduct, nullptr);
  // The project as a file may hold it: a common item without a centre, and
  // of the first two centres one that serves only the item's product and
  // one that serves all the others.
  ASSERT_NE(common->data, nullptr);
  common->data->costCentreItem = nullptr;
  InputItem* root = data.itemRoot(rootCostCentres);
  ASSERT_NE(root->firstChild, nullptr);
  ASSERT_NE(root->firstChild->nextSibling, nullptr);
  InputItem* serving = root->firstChild;
  InputItem* refusing = root->firstChild->nextSibling;
  const int product = ofProduct->key[0] - 1;
  std::vector<std::int16_t> onlyProduct(static_cast<std::size_t>(data.productCount()), 0);
  onlyProduct[static_cast<std::size_t>(product - 1)] = 1;
  give_centre_flags(serving, onlyProduct);
  std::vector<std::int16_t> allOthers(onlyProduct.size(), 1);
  allOthers[static_cast<std::size_t>(product - 1)] = 0;
  give_centre_flags(refusing, allOthers);

  TableEditorState* s = open_editor(ofProduct);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(data.image.allocationKeyCount, 6);
  EXPECT_EQ(s->lastColumn[parameterPage], 4);
  const int c = row_of(s, common), p = row_of(s, ofProduct);
  ASSERT_LT(c, p);
  EXPECT_EQ(text(s, p, 4, parameterPage), "---");
  EXPECT_NE(text(s, c, 4, parameterPage), "---");
  EXPECT_FALSE(text(s, c, 4, parameterPage).empty());
  // The centre combo of a block over products: the first six top-level
  // centres and their subtrees.
  VgmWidget* g = editor_value_grid(*s, parameterPage);
  VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
  select(g, {{3, c}, {3, p}});
  ASSERT_TRUE(Vgm_IsVisible(combo));
  int top = 0;
  for (InputItem* centre = root->firstChild; centre && top < 6; centre = centre->nextSibling) ++top;
  EXPECT_GE(Tkit_ComboCount(combo), top);
  EXPECT_TRUE(render_test_picture(window, "cost_editor_centres"));

  // A key chosen for the common item without centre first gives it the
  // root's first child.
  CostData& cc = *static_cast<CostData*>(common->workCopy);
  select(g, {{4, c}});
  ASSERT_TRUE(Vgm_IsVisible(combo));
  ASSERT_NO_FATAL_FAILURE(choose_value(combo, 2));
  EXPECT_EQ(cc.costCentreItem, root->firstChild);
  EXPECT_EQ(cc.image.header.allocationKeyNumber, 2);

  // The item of a product is offered only the centres that serve it.
  CostData& pc = *static_cast<CostData*>(ofProduct->workCopy);
  select(g, {{3, p}});
  ASSERT_TRUE(Vgm_IsVisible(combo));
  int entry = 0;
  EXPECT_FALSE(offers_centre(combo, refusing, &entry));
  ASSERT_NO_FATAL_FAILURE(choose_centre(combo, serving));
  EXPECT_EQ(pc.costCentreItem, serving);
  // Chosen for a block over products, a centre that does not serve the
  // item's product is not taken there; the common item takes it.
  select(g, {{3, c}, {3, p}});
  ASSERT_NO_FATAL_FAILURE(choose_centre(combo, refusing));
  EXPECT_EQ(pc.costCentreItem, serving);
  EXPECT_EQ(cc.costCentreItem, refusing);
}

// After a centre change a user key no longer allowed by the centre's
// products becomes the default key.
TEST_F(CostEditorTest, ACentreChangeGivesAKeyItNoLongerAllowsTheDefault) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  ProjectData& data = slots[0].data;
  ASSERT_TRUE(data.image.costCentresEnabled && data.image.allocationKeysEnabled);
  ASSERT_GT(data.image.allocationKeyCount, 0);
  ASSERT_GT(data.allocationKeys.size(), 6u);
  InputItem* common = nullptr;
  InputItem* ofProduct = nullptr;
  common_and_product_items(data, &common, &ofProduct);
  ASSERT_NE(common, nullptr);
  ASSERT_NE(common->data, nullptr);
  // As the project may hold them: the first centre serves products 1 and
  // 3, the second product 2; user key 6 is of products 1 and 3, and the
  // common item is charged to the first centre by key 6.
  InputItem* root = data.itemRoot(rootCostCentres);
  ASSERT_NE(root->firstChild, nullptr);
  ASSERT_NE(root->firstChild->nextSibling, nullptr);
  InputItem* first = root->firstChild;
  InputItem* other = root->firstChild->nextSibling;
  const std::vector<std::int16_t> oneAndThree{1, 0, 1};
  std::vector<std::int16_t> flags(static_cast<std::size_t>(data.productCount()), 0);
  for (std::size_t k = 0; k < flags.size() && k < oneAndThree.size(); ++k) flags[k] = oneAndThree[k];
  give_centre_flags(first, flags);
  give_centre_flags(other, {0, 1});
  init_allocation_key(data.allocationKeys[6], 6, flags.data(), 0);
  data.allocationKeys[6].image.defined = 1;
  common->data->costCentreItem = first;
  common->data->header()->allocationKeyNumber = 6;

  TableEditorState* s = open_editor(common);
  ASSERT_NE(s, nullptr);
  const int c = row_of(s, common);
  const std::string userKey = text(s, c, 4, parameterPage);
  EXPECT_FALSE(userKey.empty());
  VgmWidget* g = editor_value_grid(*s, parameterPage);
  VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
  select(g, {{3, c}});
  ASSERT_TRUE(Vgm_IsVisible(combo));
  ASSERT_NO_FATAL_FAILURE(choose_centre(combo, other));
  CostData& cc = *static_cast<CostData*>(common->workCopy);
  EXPECT_EQ(cc.costCentreItem, other);
  EXPECT_EQ(cc.image.header.allocationKeyNumber, settings.defaultKeyNumber);
  EXPECT_NE(text(s, c, 4, parameterPage), userKey);
}

TEST_F(CostEditorTest, UnitSharePageRules) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* materials = cost_item({2, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  const int m = row_of(s, materials);
  CostDataImage& i = line_of(materials);
  type_share_line(s, m, "4000", "2.5", "60");
  // Both share rows: only 50 is taken.
  put(s, {{1, m + 3}, {1, m + 4}}, "60");
  EXPECT_DOUBLE_EQ(i.variablePercent, 60.0);
  put(s, {{1, m + 3}, {1, m + 4}}, "50");
  EXPECT_DOUBLE_EQ(i.variablePercent, 50.0);
  EXPECT_DOUBLE_EQ(i.fixedPercent, 50.0);
  // The variable share alone: within 0..100.
  put(s, {{1, m + 3}}, "30");
  EXPECT_DOUBLE_EQ(i.variablePercent, 30.0);
  EXPECT_DOUBLE_EQ(i.fixedPercent, 70.0);
  put(s, {{1, m + 3}}, "120");
  EXPECT_DOUBLE_EQ(i.variablePercent, 30.0);
  // Quantity, price and amount together: 0 and 1 only.
  put(s, {{1, m}, {1, m + 1}, {1, m + 2}}, "1");
  EXPECT_DOUBLE_EQ(i.quantity, 1.0);
  EXPECT_DOUBLE_EQ(i.unitPrice, 1.0);
  EXPECT_DOUBLE_EQ(i.amount, 1.0);
  put(s, {{1, m}, {1, m + 1}, {1, m + 2}}, "2");
  EXPECT_DOUBLE_EQ(i.quantity, 1.0);
  EXPECT_DOUBLE_EQ(i.amount, 1.0);
  // An amount alone with quantity and price 0 stands alone.
  put(s, {{1, m}, {1, m + 1}, {1, m + 2}}, "0");
  put(s, {{1, m + 2}}, "500");
  EXPECT_DOUBLE_EQ(i.amount, 500.0);
  EXPECT_DOUBLE_EQ(i.quantity, 0.0);
  EXPECT_DOUBLE_EQ(i.unitPrice, 0.0);
}

TEST_F(CostEditorTest, FormSwitchConvertsTheLine) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  slots[0].data.products[0].image.capacity = 1000.0;
  InputItem* materials = cost_item({2, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  const int m = row_of(s, materials);
  CostDataImage& i = line_of(materials);
  type_share_line(s, m, "4000", "2.5", "60");
  VgmWidget* g = editor_value_grid(*s, unitSharePage);
  VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
  // The focus cell set first: the grid's focus shows the combo for it.
  auto focus_form_cell = [&]() { select(g, {{2, m}}); };
  auto choose_form = [&](int value) {
    focus_form_cell();
    ASSERT_TRUE(Vgm_IsVisible(combo));
    for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
      if (Tkit_ComboItemValue(combo, k) == value) user::choose(combo, k);
    }
    Vgm_ProcessEvents();
  };
  ASSERT_NO_FATAL_FAILURE(choose_form(1));
  EXPECT_EQ(i.form, 1);
  EXPECT_NEAR(i.quantity, 2.4, 1e-9);
  EXPECT_DOUBLE_EQ(i.unitPrice, 2.5);
  EXPECT_NEAR(i.amount, 6.0, 1e-9);
  EXPECT_NEAR(i.fixedAmount, 4000.0, 1e-9);
  EXPECT_DOUBLE_EQ(i.variablePercent, 100.0);
  EXPECT_TRUE(render_test_picture(window, "cost_editor_unit_form"));
  // In unit form both share rows take the fixed amount.
  put(s, {{1, m + 3}, {1, m + 4}}, "60");
  EXPECT_DOUBLE_EQ(i.fixedAmount, 60.0);
  put(s, {{1, m + 4}}, "4000");
  ASSERT_NO_FATAL_FAILURE(choose_form(0));
  EXPECT_EQ(i.form, 0);
  EXPECT_NEAR(i.quantity, 4000.0, 1e-6);
  EXPECT_DOUBLE_EQ(i.unitPrice, 2.5);
  EXPECT_NEAR(i.amount, 10000.0, 1e-6);
  EXPECT_NEAR(i.variablePercent, 60.0, 1e-9);
  EXPECT_NEAR(i.fixedPercent, 40.0, 1e-9);
  // Without capacity (the editor opened again on a product that has none)
  // the combo offers the unit form only.
  click_ok();
  slots[0].data.products[0].image.capacity = 0.0;
  s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  g = editor_value_grid(*s, unitSharePage);
  combo = Vgm_Child(window, s->member->children.inputCombo);
  focus_form_cell();
  ASSERT_TRUE(Vgm_IsVisible(combo));
  ASSERT_EQ(Tkit_ComboCount(combo), 1);
  EXPECT_EQ(Tkit_ComboItemText(combo, 0), text_by_number(615, 0));
}

TEST_F(CostEditorTest, PeriodPageHidesConstructionCells) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  // As the project may hold them: an item without construction costs and
  // one with.
  InputItem* materials = cost_item({2, 1});
  InputItem* built = cost_item({2, 2});
  ASSERT_NE(built, nullptr);
  materials->classCode = 0;
  built->classCode = 48;
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, periodsPage));
  const int m = row_of(s, materials), b = row_of(s, built);
  const int construction = slots[0].data.constructionPeriods();
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  ASSERT_GE(construction + lead, 1);
  EXPECT_EQ(text(s, m, 1, periodsPage), "---");
  const double before = entry_of(materials, 1 - lead).extraQuantity;
  put(s, {{1, m}}, "7");
  EXPECT_DOUBLE_EQ(entry_of(materials, 1 - lead).extraQuantity, before);
  // An item with construction costs takes its values there.
  EXPECT_NE(text(s, b, 1, periodsPage), "---");
  EXPECT_EQ(text(s, b + 3, 1, periodsPage), "---");
  put(s, {{1, b}}, "7");
  EXPECT_DOUBLE_EQ(entry_of(built, 1 - lead).extraQuantity, 7.0);
  // A production period: shares.
  const int c = construction + lead + 1;
  put(s, {{c, m + 3}}, "30");
  EXPECT_DOUBLE_EQ(entry_of(materials, c - lead).variablePercent, 30.0);
  EXPECT_DOUBLE_EQ(entry_of(materials, c - lead).fixedPercent, 70.0);
}

TEST_F(CostEditorTest, ClipboardCutShareAndPaste) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  slots[0].data.products[0].image.capacity = 1000.0;
  InputItem* materials = cost_item({2, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  const int m = row_of(s, materials);
  VgmWidget* g = editor_value_grid(*s, unitSharePage);
  CostDataImage& i = line_of(materials);
  // A cut of the five values.
  settings.defaultEntryForm = 1;
  type_share_line(s, m, "4000", "2.5", "60");
  select(g, {{1, m}, {1, m + 1}, {1, m + 2}, {1, m + 3}, {1, m + 4}});
  copy_block(window, 2);
  EXPECT_DOUBLE_EQ(i.quantity, 1.0);
  EXPECT_DOUBLE_EQ(i.unitPrice, 0.0);
  EXPECT_DOUBLE_EQ(i.amount, 0.0);
  EXPECT_DOUBLE_EQ(i.variablePercent, 100.0);
  EXPECT_DOUBLE_EQ(i.fixedPercent, 0.0);
  settings.defaultEntryForm = 0;
  // A 30 % share of the three values.
  type_share_line(s, m, "4000", "2.5", "60");
  commands.answer_share("30");
  select(g, {{1, m}, {1, m + 1}, {1, m + 2}});
  const std::string copied = copy_block(window, 3);
  double q = 0, p = 0, a = 0;
  char sep1 = 0, sep2 = 0;
  std::string plain = copied;
  for (char& ch : plain) {
    if (ch == ',') ch = '.';
  }
  ASSERT_EQ(std::sscanf(plain.c_str(), "%lf%c%lf%c%lf", &q, &sep1, &p, &sep2, &a), 5) << copied;
  EXPECT_NEAR(q, 1200.0, 1e-6);
  EXPECT_NEAR(p, 2.5, 1e-9);
  EXPECT_NEAR(a, 3000.0, 1e-6);
  EXPECT_NEAR(i.quantity, 2800.0, 1e-6);
  EXPECT_NEAR(i.amount, 7000.0, 1e-6);
  // Pasted at 50 % onto another item of product 1 in share form.
  InputItem* other = nullptr;
  for (int r = 1; r < s->rowCount(); ++r) {
    const EditorRow& row = s->rows[static_cast<std::size_t>(r)];
    if (row.rowType == 1 && row.item != materials && row.item->key[0] == 2) {
      other = row.item;
      break;
    }
  }
  ASSERT_NE(other, nullptr);
  const int o = row_of(s, other);
  type_share_line(s, o, "0", "0", "100");
  commands.answer_paste("50");
  select(g, {{1, o}, {1, o + 1}, {1, o + 2}});
  paste(window, copied);
  CostDataImage& oi = line_of(other);
  EXPECT_NEAR(oi.quantity, 600.0, 1e-6);
  EXPECT_NEAR(oi.unitPrice, 2.5, 1e-9);
  EXPECT_NEAR(oi.amount, 1500.0, 1e-6);
  // 60 into both share rows: 60/40.
  commands.answer_paste("100");
  select(g, {{1, o + 3}, {1, o + 4}});
  paste(window, "60\n60");
  EXPECT_DOUBLE_EQ(oi.variablePercent, 60.0);
  EXPECT_DOUBLE_EQ(oi.fixedPercent, 40.0);
  // A value with its form cell switches a unit-form item, quantity unscaled.
  // In unit form with no fixed amount.
  select(g, {{2, o}});
  VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
  ASSERT_TRUE(Vgm_IsVisible(combo));
  for (int k = 0; k < Tkit_ComboCount(combo); ++k) {
    if (Tkit_ComboItemValue(combo, k) == 1) user::choose(combo, k);
  }
  Vgm_ProcessEvents();
  ASSERT_EQ(oi.form, 1);
  ASSERT_DOUBLE_EQ(oi.unitPrice, 2.5);
  put(s, {{1, o + 3}, {1, o + 4}}, "0");
  ASSERT_DOUBLE_EQ(oi.fixedAmount, 0.0);
  select(g, {{1, o}, {2, o}});
  const std::string row = "400\t" + std::string(text_by_number(614, 0));
  paste(window, row);
  EXPECT_EQ(oi.form, 0);
  EXPECT_NEAR(oi.quantity, 400.0, 1e-9);
  EXPECT_NEAR(oi.amount, 1000.0, 1e-9);
}

TEST_F(CostEditorTest, CommitFreesAnEmptiedItem) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* workers = cost_item({3, 5, 1});
  ASSERT_NE(workers->data, nullptr);
  TableEditorState* s = open_editor(workers);
  ASSERT_NE(s, nullptr);
  // Every value of its line and its periods cut.
  const int w = row_of(s, workers);
  for (int page : {unitSharePage, periodsPage}) {
    ASSERT_NO_FATAL_FAILURE(show_page(s, page));
    select(editor_value_grid(*s, page), {{1, w}, {page == unitSharePage ? 1 : s->lastColumn[page], w + 4}});
    copy_block(window, 2);
  }
  click_ok();
  EXPECT_EQ(workers->data, nullptr);
  EXPECT_EQ(workers->dataState, 1);
  EXPECT_EQ(slots[0].modified, 1);
  // An item with a line only keeps no period entries.
  InputItem* materials = cost_item({2, 1});
  s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  const int m = row_of(s, materials);
  put(s, {{1, m}}, "1.5");
  ASSERT_NO_FATAL_FAILURE(show_page(s, unitSharePage));
  put(s, {{1, m}}, "123");
  click_ok();
  EXPECT_DOUBLE_EQ(static_cast<CostData*>(materials->data.get())->image.header.escalationRate, 1.5);
  ASSERT_NE(materials->data, nullptr);
  EXPECT_TRUE(static_cast<CostData*>(materials->data.get())->entries.empty());
}

// The samples store items whose periods hold nothing with period entries of
// zeros: the editor opened and closed with OK takes them for unchanged, so
// it commits nothing and Cancel asks nothing.
TEST_F(CostEditorTest, AnUntouchedEditorChangesNothing) {
  for (const char* project : {"tests/data/example_loans_project.Q30", "examples/brick_plant.Q30"}) {
    SCOPED_TRACE(project);
    ASSERT_NO_FATAL_FAILURE(load_project(project, 0));
    InputItem* first = slots[0].data.itemRoot(rootProductionCosts)->firstChild;
    while (first && first->firstChild) first = first->firstChild;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(open_editor(first), nullptr);
    EXPECT_EQ(table_editor_save(window, 1), 0);
    click_ok();
    EXPECT_EQ(slots[0].modified, 0);
    // Opened again and left by Cancel: it closes without a question.
    ASSERT_NE(open_editor(first), nullptr);
    VgmWidget* editor = window;
    user::click(Vgm_Child(editor, editor_state(editor)->member->children.cancelButton));
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(editor));
    EXPECT_EQ(slots[0].modified, 0);
  }
}

TEST_F(CostEditorTest, PrintedTableShowsFiveLinesPerItemWithValues) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* materials = cost_item({2, 1});
  TableEditorState* s = open_editor(materials);
  ASSERT_NE(s, nullptr);
  EditorPrintTable table;
  make_editor_print_rows(*s, table);
  int materialsLines = 0;
  for (const EditorPrintLine& l : table.lines) {
    if (l.row >= row_of(s, materials) && l.row < row_of(s, materials) + 5 && l.rowType != 0) ++materialsLines;
  }
  EXPECT_EQ(materialsLines, 5);
  EXPECT_EQ(table.lastColumn, s->lastColumn[0] + s->lastColumn[1] + s->lastColumn[2] + 3);
  bool sawQuantity = false;
  for (int l = 1; l <= table.lastLine; ++l) {
    for (int c = 0; c <= table.lastColumn; ++c) {
      if (editor_print_cell_text(*s, table, l, c) == "300.0000") sawQuantity = true;
    }
  }
  EXPECT_TRUE(sawQuantity);
}

}  // namespace
