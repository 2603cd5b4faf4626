// The production-cost window as the user works with it: the form panel in
// unit and share form, the period grid's linked columns, the period-cost
// column, an item without product, and the store of an emptied record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "model/data_blocks/cost_grid_rules.h"
#include "model/data_blocks/data_blocks.h"
#include "model/data_blocks/sales_data.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/period_table.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/linked_triple_cases.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "user_driver.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/cost_windows.h"

namespace {

constexpr int slot = 1;

class ProductionCostWindow : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::productionCost, productionCostWindow);
  }
  // A construction year 2001 and three production years; products with
  // the given capacity.
  void make_project(int products, double capacity) {
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    HorizonWorkRecord h;
    init_horizon_header(h.horizon);
    enter_construction_start(h, "01/2001");
    enter_construction_years(h, "1");
    enter_production_years(h, "3");
    normalise_horizon_start(h);
    build_period_table(h);
    commit_horizon(h, slots[slot].data);
    project->setProducts(products);
    ProjectData& d = slots[slot].data;
    for (int i = 0; i < products; ++i) d.products[static_cast<std::size_t>(i)].image.capacity = capacity;
    samples::set_currencies(d, "Dinar", "DIN", "Euro", "EUR", 2.0);
    create_item_branch(kindIdentification, 0, slot);
    for (int kind : {kindCurrencies, kindInvestment, kindProductionCosts, kindSales}) create_item_branch(kind, 0, slot);
    slots[slot].productRows[1] = {130.0, 250.0, 240.0, 0.0, 0.0, 0.0, 0.0};
  }
  static InputItem* leaf_below(InputItem* branch) {
    InputItem* p = branch;
    while (p && p->firstChild) p = p->firstChild;
    return p;
  }
  void TearDown() override {
    leave();
    project.reset();
    locale.reset();
    ResultsTest::TearDown();
  }
  void open(InputItem* which) {
    item = which;
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->kind, kindProductionCosts);
    ASSERT_EQ(open_window(WindowKind::productionCost, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    state = recipe_block<CostWindowState>(window);
    ASSERT_NE(state, nullptr);
  }
  // What was typed and not taken by OK is dropped: the fixture answers No.
  void leave() {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    window = nullptr;
    state = nullptr;
  }
  void ok() {
    user::ok(window);
    window = nullptr;
  }
  VgmWidget* form(const char* name) { return Vgm_ChildByName(Vgm_ChildByName(window, "FormPanel"), name); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "GridLBox"); }
  void type_field(const char* name, const std::string& text) { user::enter(form(name), text); }
  std::string field(const char* name) { return user::text(form(name)); }
  // The block of cells selected with the mouse, the text typed and Return.
  void type_cells(int c0, int r0, int c1, int r1, const std::string& text) {
    user::select_cells(grid(), c0, r0, c1, r1);
    user::type(text);
    user::press(keys::Return);
  }
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  // The period's resulting cost as the column beside the grid shows it.
  std::string period_cost(int row) { return user::cell(Vgm_ChildByName(window, "CostLBox"), 1, row); }

  std::unique_ptr<FixedLocale> locale;
  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  CostWindowState* state = nullptr;
};

TEST_F(ProductionCostWindow, UnitFormValuesFollowEachOther) {
  make_project(1, 0.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  EXPECT_EQ(state->product, 1);
  const ProjectData& d = slots[slot].data;
  // Class code 48 shows the construction periods as well.
  EXPECT_EQ(Tkit_ListRowCount(grid()), d.productionPeriods() + (item->classCode == 48 ? d.constructionPeriods() : 0));
  EXPECT_TRUE(user::checked(form("UnitRBut")));
  // Without capacity the share form is not offered.
  EXPECT_FALSE(user::enabled(form("ShareRBut")));
  type_field("QuantityTEd", "2");
  type_field("PriceTEd", "3");
  EXPECT_EQ(field("AmountTEd"), "6.0000");
  type_field("AmountTEd", "9");
  EXPECT_EQ(field("PriceTEd"), "4.5000");
  EXPECT_EQ(field("QuantityTEd"), "2.0000");
  keep_picture(window, "win_pcost_unit_form");
}

// The cost line's quantity, price and amount, each typed alone, follow the
// one rule of the grids: the cases of the typed table that type one field,
// each made first by typing (the amount 0 and the quantity 0 clear all
// three), then read back from the three fields.
TEST_F(ProductionCostWindow, TheCostLineTakesTheCasesOfOneFieldTyped) {
  make_project(1, 0.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  const char* fields[] = {"QuantityTEd", "PriceTEd", "AmountTEd"};
  const auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  const auto shown = [&](int f) {
    double v = 0.0;
    EXPECT_TRUE(user::shown_number(field(fields[f]), &v)) << field(fields[f]);
    return v;
  };
  constexpr double shownPlaces = 5e-5;  // the fields show four decimals
  for (const TypedTripleCase& c : typed_triple_cases()) {
    if (c.first != c.last) continue;
    SCOPED_TRACE(c.what);
    type_field("AmountTEd", "0");
    type_field("QuantityTEd", "0");
    if (c.before.quantity != 0.0) type_field("QuantityTEd", number(c.before.quantity));
    if (c.before.price != 0.0) type_field("PriceTEd", number(c.before.price));
    if (c.before.amount != c.before.quantity * c.before.price) type_field("AmountTEd", number(c.before.amount));
    type_field(fields[c.first], number(c.value));
    EXPECT_NEAR(shown(0), c.windows.quantity, shownPlaces);
    EXPECT_NEAR(shown(1), c.windows.price, shownPlaces);
    EXPECT_NEAR(shown(2), c.windows.amount, shownPlaces);
  }
}

TEST_F(ProductionCostWindow, ShareFormSharesAndThePeriodCost) {
  make_project(1, 400.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  ASSERT_TRUE(user::checked(form("ShareRBut")));
  EXPECT_TRUE(user::enabled(form("ShareRBut")));
  // Neither quantity nor price: the amount stands alone.
  type_field("AmountTEd", "1000");
  EXPECT_EQ(field("AmountTEd"), "1000.0000");
  EXPECT_EQ(field("QuantityTEd"), "0.0000");
  EXPECT_EQ(field("PriceTEd"), "0.0000");
  type_field("QuantityTEd", "1");
  type_field("AmountTEd", "1000");
  EXPECT_EQ(field("AmountTEd"), "1000.0000");
  EXPECT_EQ(field("PriceTEd"), "1000.0000");
  type_field("VariableTEd", "70");
  EXPECT_EQ(field("FixedTEd"), "30.00");
  {
    // A share above 100 % is refused with a word and stays for correction.
    user::Messages messages;
    type_field("VariableTEd", "101");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].number, messageGivenText);
    EXPECT_EQ(field("VariableTEd"), "101");
    EXPECT_EQ(field("FixedTEd"), "30.00");
    type_field("VariableTEd", "70");
    EXPECT_EQ(messages.shown.size(), 1u);
  }
  EXPECT_EQ(field("VariableTEd"), "70.00");
  type_cells(3, 1, 3, 3, "10");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(cell(3, row), "10.00") << row;
  // Sold from the first production period on: every period carries the
  // fixed part (300 of the 1000, the 10 of the period, and the variable
  // part of the period's quantity).
  EXPECT_EQ(period_cost(2), "537.50");
  keep_picture(window, "win_pcost_share_form");
}

// The variable share follows from the amounts in the unit form and is
// typed only in the share form; the product's capacity is shown, never
// typed. Tab from the amount goes on to the next field typed into, Shift+Tab
// back from it up to the escalation passes those that take no typing, and
// keys change nothing there; the form switched back, the share takes the
// focus again.
TEST_F(ProductionCostWindow, TabPassesTheFieldsThatTakeNoTyping) {
  make_project(1, 400.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  const struct {
    const char* form;
    const char* afterAmount;  // the field Tab goes to from the amount
    std::vector<const char*> shownOnly;
  } cases[] = {{"ShareRBut", "VariableTEd", {"CapacityTEd"}},
               {"UnitRBut", "FixedAmountTEd", {"CapacityTEd", "VariableTEd"}},
               {"ShareRBut", "VariableTEd", {"CapacityTEd"}}};
  constexpr int backTabs = 10;  // from the amount past the escalation
  user::Messages messages;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    user::click(form(c.form));
    ASSERT_TRUE(user::checked(form(c.form)));
    user::click(form("AmountTEd"));
    user::tab();
    EXPECT_EQ(user::focused(), form(c.afterAmount));
    user::click(form("AmountTEd"));
    std::set<VgmWidget*> reached;
    for (int i = 0; i < backTabs; ++i) {
      user::back_tab();
      reached.insert(user::focused());
    }
    VgmWidget* escalation = Vgm_ChildByName(Vgm_ChildByName(window, "CurrencyPanel"), "EscalationTEd");
    EXPECT_EQ(reached.count(escalation), 1u) << "Shift+Tab went up the window";
    for (const char* name : c.shownOnly) {
      EXPECT_EQ(reached.count(form(name)), 0u) << name << " took the focus by Tab";
      const std::string shown = field(name);
      user::click(form(name));
      user::type("5");
      EXPECT_EQ(field(name), shown) << name;
    }
  }
}

// The small cost chart beside the form: numbers that do not run together
// and axis titles that fit, for a large capacity and large amounts.
TEST_F(ProductionCostWindow, TheSmallCostChartKeepsItsNumbersApartAndItsTitlesWhole) {
  make_project(1, 48000.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  ASSERT_TRUE(user::checked(form("ShareRBut")));
  type_field("QuantityTEd", "1");
  type_field("AmountTEd", "2500000");
  type_field("VariableTEd", "70");
  keep_picture(window, "win_pcost_chart");
  VgmWidget* chart = form("CostChart");
  ASSERT_NE(chart, nullptr);
  Tkit_ChartUpdate(chart);
  Vgm_ProcessEvents();
  VgmRect plot;
  Tkit_ChartPlotRect(chart, &plot);
  ASSERT_GT(plot.width, 0);
  ASSERT_GT(plot.height, 0);
  struct AxisCase {
    int axis;
    int length;  // the room the axis' numbers share
  } axes[] = {{0, plot.width}, {1, plot.height}};
  for (const AxisCase& a : axes) {
    const std::vector<std::string> labels = Tkit_ChartAxisLabels(chart, a.axis);
    ASSERT_GE(labels.size(), 2u) << a.axis;
    int widest = 0;
    for (const std::string& l : labels) widest = std::max(widest, Tkit_ChartAxisTextWidth(chart, a.axis, 0, l.c_str()));
    // Across the x axis the ticks stand further apart than the widest
    // number is wide (n ticks in the axis: more than length / n apart).
    const int room = a.length / static_cast<int>(labels.size());
    if (a.axis == 0) {
      EXPECT_GT(room, widest) << labels.front() << ".." << labels.back();
    }
    EXPECT_LE(labels.size(), 8u) << a.axis;
    const std::string title = Tkit_ChartAxisTitle(chart, a.axis);
    EXPECT_LE(Tkit_ChartAxisTextWidth(chart, a.axis, 1, title.c_str()), a.length) << title;
  }
}

TEST_F(ProductionCostWindow, TheGridLinksItsColumns) {
  make_project(1, 0.0);
  open(leaf_below(slots[slot].data.products[0].costBranch));
  type_cells(1, 1, 2, 1, "5");
  EXPECT_EQ(cell(1, 1), "5.00");
  EXPECT_EQ(cell(2, 1), "5.00");
  EXPECT_EQ(cell(3, 1), "25.00");
  type_cells(2, 2, 3, 2, "8");
  EXPECT_EQ(cell(1, 2), "1.00");
  EXPECT_EQ(cell(3, 2), "8.00");
  type_cells(4, 3, 4, 3, "40");
  EXPECT_EQ(cell(4, 3), "40.00");
  EXPECT_EQ(cell(5, 3), "60.00");
}

TEST_F(ProductionCostWindow, TheCommonCostItemHasNoFormPanel) {
  make_project(3, 100.0);
  InputItem* common = leaf_below(samples::input(kindProductionCosts, {1}, slot));
  open(common);
  EXPECT_EQ(state->product, -1);
  EXPECT_FALSE(Vgm_IsVisible(Vgm_ChildByName(window, "FormPanel")));
  EXPECT_FALSE(Vgm_IsVisible(Vgm_ChildByName(window, "CostPanel")));
  keep_picture(window, "win_pcost_without_product");
}

// A product's own cost items follow its quantity; a product sold by
// amounts alone has none, so what they cost per unit of it counts 0. Its
// cost window says so and where its costs go instead; a product sold by
// quantity, one not sold at all and the costs common to all products show
// no note.
TEST_F(ProductionCostWindow, AProductSoldByAmountsAloneSaysItHasNoQuantities) {
  constexpr int textNoQuantities = 1921;
  make_project(3, 100.0);
  const auto sell = [&](int product, double quantity, double price, double amount) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, product, slot);
    for (SalesEntry& e : block->entries) e = SalesEntry{quantity, price, amount, 0.0, 0.0, 0.0};
    samples::give(samples::input(kindSales, {product}, slot), std::move(block));
  };
  sell(1, 500.0, 12.0, 6000.0);
  sell(2, 0.0, 0.0, 300000.0);
  struct Case {
    const char* what;
    InputItem* costs;
    bool note;
  };
  const ProjectData& d = slots[slot].data;
  const Case cases[] = {
      {"sold by quantity", leaf_below(d.products[0].costBranch), false},
      {"sold by amounts alone", leaf_below(d.products[1].costBranch), true},
      {"not sold", leaf_below(d.products[2].costBranch), false},
      {"common to all products", leaf_below(samples::input(kindProductionCosts, {1}, slot)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.costs);
    VgmWidget* note = Vgm_ChildByName(window, "QuantityNoteStatic");
    EXPECT_EQ(user::shown(note), c.note);
    if (c.note) {
      EXPECT_EQ(user::text(note), text_by_number(textNoQuantities, 0));
      keep_picture(window, "win_pcost_amounts_only_product");
    }
    leave();
  }
}

TEST_F(ProductionCostWindow, AnEmptiedRecordIsDroppedAndAChangeInvalidatesResults) {
  make_project(1, 0.0);
  InputItem* leaf = leaf_below(slots[slot].data.products[0].costBranch);
  open(leaf);
  type_field("QuantityTEd", "2");
  type_field("PriceTEd", "3");
  slots[slot].resultsValid = 1;
  ok();
  ASSERT_NE(leaf->data, nullptr);
  EXPECT_EQ(leaf->dataState, 0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  const auto* stored = dynamic_cast<const CostData*>(leaf->data.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->image.amount, 6.0);
  EXPECT_TRUE(stored->entries.empty());  // entries all zero are not stored

  open(leaf);
  type_field("QuantityTEd", "0");
  type_field("PriceTEd", "0");
  ok();
  EXPECT_EQ(leaf->data, nullptr);
  EXPECT_EQ(leaf->dataState, 1);
}

}  // namespace

namespace {

struct ViewSeen {
  std::vector<std::string> cells;
  std::string quantity, price, amount, fixedAmount, shown, title;
  bool shareAfterConvert = false;
};
ViewSeen* seen = nullptr;

void look_at_view(VgmWidget* view) {
  auto* s = recipe_block<CostWindowState>(view);
  if (s && seen) {
    VgmWidget* form = Vgm_ChildByName(view, "FormPanel");
    const int row = 1 + (s->firstEntryOffset == 0 ? slots[s->slot].data.constructionPeriods() : 0);
    for (int c = 1; c <= 3; ++c) seen->cells.push_back(user::cell(Vgm_ChildByName(view, "GridLBox"), c, row));
    seen->quantity = Tkit_EditText(Vgm_ChildByName(form, "QuantityTEd"));
    seen->price = Tkit_EditText(Vgm_ChildByName(form, "PriceTEd"));
    seen->amount = Tkit_EditText(Vgm_ChildByName(form, "AmountTEd"));
    seen->fixedAmount = Tkit_EditText(Vgm_ChildByName(form, "FixedAmountTEd"));
    seen->shown = Tkit_EditText(Vgm_ChildByName(view, "ShownTEd"));
    seen->title = Vgm_WindowTitle(view);
    render_test_picture(view, "win_pcost_view");
    user::click(Vgm_ChildByName(form, "ShareRBut"));
    seen->shareAfterConvert = user::checked(Vgm_ChildByName(form, "ShareRBut"));
  }
  user::ok(view);
}

TEST_F(ProductionCostWindow, TheViewAppliesTheChangesAndStoresNothing) {
  make_project(1, 50.0);
  InputItem* leaf = leaf_below(slots[slot].data.products[0].costBranch);
  auto block = std::make_unique<CostData>();
  init_cost_data(*block, 1, slot);
  block->image.form = costUnitForm;
  block->image.quantity = 2.0;
  block->image.unitPrice = 3.0;
  block->image.amount = 6.0;
  block->image.fixedAmount = 1000.0;
  const int first = slots[slot].data.constructionPeriods() + 1;  // the first production period
  CostEntry& e = block->entries[static_cast<std::size_t>(first)];
  e.extraQuantity = 100.0;
  e.unitPrice = 5.0;
  e.extraAmount = 500.0;
  samples::give(leaf, std::move(block));
  register_window(WindowKind::productionCostView, productionCostView);
  slots[slot].fileName = "BRICKS.VPR";

  ViewSeen view;
  seen = &view;
  Vgm_SetModalHook(look_at_view);
  WindowRequest request;
  request.kind = WindowKind::productionCostView;
  request.object = leaf;
  request.slot = slot;
  request.values[0] = 1000;
  request.values[1] = -2000;
  open_window(request);
  Vgm_SetModalHook(nullptr);
  seen = nullptr;

  EXPECT_EQ(view.quantity, "2.2000");
  EXPECT_EQ(view.price, "2.4000");
  EXPECT_EQ(view.amount, "5.2800");
  EXPECT_EQ(view.fixedAmount, "880.0000");
  EXPECT_EQ(view.shown, "Data with changes");
  // The title's " - " is followed by the project, as in the input window.
  EXPECT_EQ(view.title.rfind("Production cost - BRICKS.VPR (", 0), 0u) << view.title;
  EXPECT_TRUE(view.shareAfterConvert);
  ASSERT_GE(view.cells.size(), 3u);
  EXPECT_EQ(view.cells[0], "110.00");
  EXPECT_EQ(view.cells[1], "4.00");
  EXPECT_EQ(view.cells[2], "440.00");
  // Converting in the view leaves the item as it was.
  const auto* stored = dynamic_cast<const CostData*>(leaf->data.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->image.form, costUnitForm);
  EXPECT_EQ(stored->image.fixedAmount, 1000.0);
  EXPECT_EQ(leaf->window, nullptr);
  EXPECT_EQ(leaf->workCopy, nullptr);
}

}  // namespace

namespace {

struct TypedCost {
  const char* what;
  std::vector<int> key;
  const char* quantity;
  const char* price;
  const char* fixedAmount;  // null: not typed
};

// The brick plant's costs typed into its emptied items are the records
// the sample generator writes: the materials per unit, the workers' fixed
// costs per period.
TEST_F(ProductionCostWindow, TheBrickPlantsCostsTypedAreTheGeneratorsRecords) {
  project = std::make_unique<TemplateSlot>(slot);
  ASSERT_TRUE(project->loaded());
  samples::build_single_product_plant(slot);
  const TypedCost cases[] = {
      {"materials 1.1", {1, 1}, "1", "22", nullptr},
      {"workers 1.5.1", {1, 5, 1}, "1", "0", "240000"},
  };
  for (const TypedCost& c : cases) {
    SCOPED_TRACE(c.what);
    ItemKey key;
    for (std::size_t i = 0; i < c.key.size(); ++i) key.bytes[i] = static_cast<std::uint8_t>(c.key[i]);
    InputItem* costItem = find_item(treeInput, kindProductionCosts, key, slot);
    ASSERT_NE(costItem, nullptr);
    ASSERT_NE(costItem->data, nullptr);
    const CostDataImage made = static_cast<CostData&>(*costItem->data).image;
    costItem->data.reset();
    costItem->dataState = 1;
    open(costItem);
    user::click(form("UnitRBut"));
    type_field("QuantityTEd", c.quantity);
    type_field("PriceTEd", c.price);
    if (c.fixedAmount) type_field("FixedAmountTEd", c.fixedAmount);
    ok();
    ASSERT_NE(costItem->data, nullptr);
    const CostDataImage typed = static_cast<CostData&>(*costItem->data).image;
    EXPECT_EQ(typed.form, made.form);
    EXPECT_EQ(double{typed.quantity}, double{made.quantity});
    EXPECT_EQ(double{typed.unitPrice}, double{made.unitPrice});
    EXPECT_EQ(double{typed.amount}, double{made.amount});
    EXPECT_EQ(double{typed.fixedAmount}, double{made.fixedAmount});
    EXPECT_EQ(double{typed.variablePercent}, double{made.variablePercent});
    EXPECT_EQ(typed.productNumber, made.productNumber);
  }
}

}  // namespace

namespace {

// What the sensitivity window's cost page shows of a sample's cost item: the
// form panel and, for the first period with an amount, that amount as the
// grid shows it and as it is stored.
struct SampleViewSeen {
  std::string quantity, price, amount, fixedAmount;
  std::string periodAmount;
  CostEntry stored{};
  bool found = false;
};
SampleViewSeen* sampleSeen = nullptr;

void look_at_sample_view(VgmWidget* view) {
  auto* s = recipe_block<CostWindowState>(view);
  if (s && sampleSeen) {
    VgmWidget* form = Vgm_ChildByName(view, "FormPanel");
    sampleSeen->quantity = Tkit_EditText(Vgm_ChildByName(form, "QuantityTEd"));
    sampleSeen->price = Tkit_EditText(Vgm_ChildByName(form, "PriceTEd"));
    sampleSeen->amount = Tkit_EditText(Vgm_ChildByName(form, "AmountTEd"));
    sampleSeen->fixedAmount = Tkit_EditText(Vgm_ChildByName(form, "FixedAmountTEd"));
    for (int row = 1; row <= s->rowCount && !sampleSeen->found; ++row) {
      const int e = row - s->leadingRow + s->firstEntryOffset;
      if (e < 0 || e >= static_cast<int>(s->work.entries.size())) continue;
      const CostEntry& entry = s->work.entries[static_cast<std::size_t>(e)];
      if (entry.extraAmount == 0.0) continue;
      sampleSeen->stored = entry;
      sampleSeen->periodAmount = user::cell(Vgm_ChildByName(view, "GridLBox"), costColumnAmount, row);
      sampleSeen->found = true;
    }
  }
  user::ok(view);
}

// The view of a cost item as the sensitivity window's cost page opens it:
// quantities up 10 %, prices down 20 % (hundredths of a percent).
SampleViewSeen open_sample_view(InputItem* costItem, int slot) {
  SampleViewSeen seenHere;
  sampleSeen = &seenHere;
  Vgm_SetModalHook(look_at_sample_view);
  WindowRequest request;
  request.kind = WindowKind::productionCostView;
  request.object = costItem;
  request.slot = slot;
  request.values[0] = 1000;
  request.values[1] = -2000;
  open_window(request);
  Vgm_SetModalHook(nullptr);
  sampleSeen = nullptr;
  return seenHere;
}

InputItem* cost_item(std::vector<int> path, int slot) {
  ItemKey key;
  for (std::size_t i = 0; i < path.size(); ++i) key.bytes[i] = static_cast<std::uint8_t>(path[i]);
  return find_item(treeInput, kindProductionCosts, key, slot);
}

InputItem* first_leaf_with_amount(InputItem* branch) {
  for (InputItem* p = branch ? branch->firstChild : nullptr; p; p = p->nextSibling) {
    if (p->firstChild) {
      if (InputItem* found = first_leaf_with_amount(p)) return found;
      continue;
    }
    const auto* block = dynamic_cast<const CostData*>(p->data.get());
    if (!block) continue;
    for (const CostEntry& e : block->entries) {
      if (e.extraAmount != 0.0) return p;
    }
  }
  return nullptr;
}

// The brick plant's materials (per unit: Q 1, P 22) and workers (fixed
// 240000) seen with both changes.
TEST_F(ProductionCostWindow, TheSampleCostsShowTheirChangedValues) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", slot));
  register_window(WindowKind::productionCostView, productionCostView);
  InputItem* materials = cost_item({1, 1}, slot);
  InputItem* workers = cost_item({1, 5, 1}, slot);
  ASSERT_NE(materials, nullptr);
  ASSERT_NE(workers, nullptr);
  const SampleViewSeen m = open_sample_view(materials, slot);
  EXPECT_EQ(m.quantity, "1.1000");
  EXPECT_EQ(m.price, "17.6000");
  EXPECT_EQ(m.amount, "19.3600");
  const SampleViewSeen w = open_sample_view(workers, slot);
  EXPECT_EQ(w.fixedAmount, "211200.0000");
  EXPECT_EQ(materials->window, nullptr);
  EXPECT_EQ(workers->window, nullptr);
}

// The dairy's common costs hold amounts without quantity and price: the
// view shows them moved by both changes, as applying them stores them.
TEST_F(ProductionCostWindow, TheDairysCommonCostsShowTheirChangedAmount) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", slot));
  register_window(WindowKind::productionCostView, productionCostView);
  InputItem* common = first_leaf_with_amount(cost_item({1}, slot));
  ASSERT_NE(common, nullptr) << "a common cost with an amount";
  const SampleViewSeen c = open_sample_view(common, slot);
  ASSERT_TRUE(c.found) << "a common cost with an amount";
  EXPECT_EQ(double{c.stored.extraQuantity}, 0.0);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.2f", c.stored.extraAmount * 1.1 * 0.8);
  EXPECT_EQ(c.periodAmount, expected);
}

}  // namespace
