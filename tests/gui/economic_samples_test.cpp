// The fish cannery's economic inputs typed end to end: its valuations, the
// economic settings, the employment figures, the user items and the
// economic tax rate entered through their windows on the cannery without
// them give the records the sample generator writes, byte for byte, and the
// same project file; so the sample's economic tables are what the windows
// make.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "economic_fixture.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/tree/input_item.h"
#include "shell/item_structure.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int kindSettings = 31;
constexpr int kindEmployment = 34;
constexpr int kindOutput = 35;
constexpr int kindInput = 36;
constexpr int kindUserItem = 32;
constexpr int generatedSlot = 2;

// What the analyst types into an item's valuation window.
struct Valuation {
  int kind;  // of the valued item
  int key0;
  int key1;                 // 0: a key of one byte
  const char* factor;       // into the conversion factor, or null
  const char* borderPrice;  // into a traded output's price, or null
};
constexpr Valuation valuations[] = {
    {kindInvestment, 1, 0, "0.6", nullptr},       // the land
    {kindInvestment, 3, 0, "0.85", nullptr},      // the buildings
    {kindInvestment, 4, 0, nullptr, nullptr},     // the imported lines at their price
    {kindProductionCosts, 2, 1, "0.9", nullptr},  // the raw tuna
    {kindSales, 1, 0, nullptr, "2800"},           // the canned tuna's border price in euros
    {kindSales, 2, 0, "1.1", nullptr},            // the fish meal
};

InputItem* valued_item(const Valuation& v, int slot) {
  return v.key1 ? samples::input(v.kind, {v.key0, v.key1}, slot) : samples::input(v.kind, {v.key0}, slot);
}

// The cell of each employment figure: (column, row), as the grid shows them.
struct Cell {
  int column;
  int row;
};
constexpr Cell figureCells[10] = {{1, 2}, {1, 3}, {2, 2}, {2, 3}, {2, 4}, {1, 6}, {1, 7}, {2, 6}, {2, 7}, {2, 8}};

template <class T>
std::vector<unsigned char> bytes_of(const T& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof(T)};
}

class CanneryEconomics : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicSettings, economicSettingsWindow);
    register_window(WindowKind::employment, employmentWindow);
    register_window(WindowKind::economicInput, inputValuationWindow);
    register_window(WindowKind::economicOutput, outputValuationWindow);
    register_window(WindowKind::economicUserItem, economicUserItemWindow);
    register_window(WindowKind::economicTaxes, economicTaxRatesWindow);
    samples::free_slot(slot);
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    samples::build_joint_venture_finances(slot);
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), generatedSlot));
    samples::build_joint_venture(generatedSlot);
  }
  void TearDown() override {
    samples::free_slot(generatedSlot);
    EconomicWindowTest::TearDown();
  }
  static InputItem* generated(int kind, std::initializer_list<int> key) {
    return samples::input(kind, key, generatedSlot);
  }
  static InputItem* typed(int kind, std::initializer_list<int> key) { return samples::input(kind, key, slot); }
  // A value typed over the cells of column c0 from row r0 to r1 (a click
  // on the last, a Shift+click on the first, which the grid then frames)
  // and taken with Return.
  void type_on_grid(VgmWidget* grid, int c0, int r0, int r1, const std::string& text) {
    user::select_cells(grid, c0, r1, c0, r0);
    user::type(text);
    user::press(keys::Return);
  }
  // The item's counterpart added as the command does, then its valuation
  // typed and stored with OK.
  void value(const Valuation& v) {
    InputItem* valued = valued_item(v, slot);
    ASSERT_NE(valued, nullptr);
    ASSERT_EQ(valued->linkedItem, nullptr);
    add_counterparts_in_chain(valued, 1, slot);
    ASSERT_NE(valued->linkedItem, nullptr);
    if (!v.factor && !v.borderPrice) return;
    const bool output = v.kind == kindSales;
    open(output ? kindOutput : kindInput, valued->linkedItem);
    if (v.borderPrice) type(in("Mode2Panel", "PriceTEd"), v.borderPrice);
    if (v.factor) type(in("ValuesPanel", "FactorTEd"), v.factor);
    ok();
    EXPECT_FALSE(Vgm_WindowExists(window));
  }
  static void expect_same_counterpart(const InputItem* typedItem, const InputItem* generatedItem) {
    ASSERT_NE(typedItem, nullptr);
    ASSERT_NE(generatedItem, nullptr);
    const InputItem* a = typedItem->linkedItem;
    const InputItem* b = generatedItem->linkedItem;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::memcmp(a->key, b->key, sizeof a->key), 0);
    EXPECT_EQ(a->nameNumber, b->nameNumber);
    EXPECT_EQ(a->listKind, b->listKind);
    EXPECT_EQ(a->dataState, b->dataState);
    ASSERT_NE(typedItem->economicData, nullptr);
    ASSERT_NE(generatedItem->economicData, nullptr);
    const EconItemRecord& x = *typedItem->economicData;
    const EconItemRecord& y = *generatedItem->economicData;
    EXPECT_EQ(bytes_of(x), bytes_of(y)) << "factor " << x.conversionFactor << " against " << y.conversionFactor
                                        << ", value " << x.economicValue << " against " << y.economicValue;
  }
};

TEST_F(CanneryEconomics, TheValuationsTypedGiveTheGeneratorsRecords) {
  for (const Valuation& v : valuations) {
    SCOPED_TRACE(testing::Message() << "kind " << v.kind << ", key " << v.key0 << "." << v.key1);
    ASSERT_NO_FATAL_FAILURE(value(v));
    expect_same_counterpart(valued_item(v, slot), valued_item(v, generatedSlot));
  }
}

TEST_F(CanneryEconomics, TheSettingsAndEmploymentTypedGiveTheGeneratorsRecord) {
  open(kindSettings, economic({1}));
  type(in("FactorPanel", "FactorTEd"), "1.2");
  type(in("RatePanel", "RateTEd"), "7");
  render_test_picture(window, "win_eglo_fish_cannery");
  ok();
  open(kindEmployment, economic({5, 5}));
  const EconomicSettings& target = *slots[generatedSlot].data.economicSettings;
  for (int f = 0; f < 10; ++f) {
    const double figure = target.employmentAmounts[f];  // the record is packed
    if (figure == 0.0) continue;
    const Cell& c = figureCells[f];
    type_on_grid(w("EmpLBox"), c.column, c.row, c.row, std::to_string(static_cast<long long>(figure)));
  }
  render_test_picture(window, "win_eemp_fish_cannery");
  ok();
  ASSERT_NE(slots[slot].data.economicSettings, nullptr);
  const EconomicSettings& stored = *slots[slot].data.economicSettings;
  const double factor = stored.currencyFactors[0].factor, reciprocal = stored.currencyFactors[0].rate;
  EXPECT_EQ(factor, 1.2);
  EXPECT_EQ(reciprocal, 1.0 / 1.2);
  EXPECT_EQ(bytes_of(stored), bytes_of(target));
  EXPECT_EQ(economic({1})->dataState, generated(kindEconomic, {1})->dataState);
  EXPECT_EQ(economic({5, 5})->dataState, generated(kindEconomic, {5, 5})->dataState);
}

TEST_F(CanneryEconomics, TheUserItemsAndTheTaxRateTypedGiveTheGeneratorsBlocks) {
  const ProjectData& d = slots[slot].data;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto* target = dynamic_cast<const EconUserData*>(generated(kindEconomic, {5, k})->data.get());
    ASSERT_NE(target, nullptr);
    open(kindUserItem, economic({5, k}));
    // Every production year is a whole year: one value for all of them.
    const int first = d.constructionPeriods() + 1;
    const double perYear = target->values[static_cast<std::size_t>(first - 1)];
    type_on_grid(w("ValueLBox"), 1, first, d.periodCount(), std::to_string(static_cast<long long>(perYear)));
    ok();
    const auto* block = dynamic_cast<const EconUserData*>(economic({5, k})->data.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytes_of(block->image), bytes_of(target->image));
    EXPECT_EQ(block->values, target->values);
    EXPECT_EQ(economic({5, k})->dataState, generated(kindEconomic, {5, k})->dataState);
  }
  auto* tax = dynamic_cast<TaxData*>(typed(kindTaxes, {1})->data.get());
  ASSERT_NE(tax, nullptr);
  tax->image.taxPercent = 0.0;
  modalAction = [](VgmWidget* dialog) {
    type(Vgm_ChildByName(dialog, "RateATEd"), "25");
    user::ok(dialog);
  };
  open_window(WindowKind::economicTaxes, economic({3, 3}), slot);
  const auto* target = dynamic_cast<const TaxData*>(generated(kindTaxes, {1})->data.get());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(bytes_of(tax->image), bytes_of(target->image));
  EXPECT_EQ(economic({3, 3})->dataState, generated(kindEconomic, {3, 3})->dataState);
}

// All of it together: the project file the windows leave is the sample's.
TEST_F(CanneryEconomics, EverythingTypedGivesTheSampleFile) {
  for (const Valuation& v : valuations) ASSERT_NO_FATAL_FAILURE(value(v));
  open(kindSettings, economic({1}));
  type(in("FactorPanel", "FactorTEd"), "1.2");
  type(in("RatePanel", "RateTEd"), "7");
  ok();
  open(kindEmployment, economic({5, 5}));
  const EconomicSettings& target = *slots[generatedSlot].data.economicSettings;
  for (int f = 0; f < 10; ++f) {
    const double figure = target.employmentAmounts[f];
    if (figure != 0.0)
      type_on_grid(w("EmpLBox"), figureCells[f].column, figureCells[f].row, figureCells[f].row,
                   std::to_string(static_cast<long long>(figure)));
  }
  ok();
  const ProjectData& d = slots[slot].data;
  for (int k = 1; k <= 4; ++k) {
    const auto* user = dynamic_cast<const EconUserData*>(generated(kindEconomic, {5, k})->data.get());
    ASSERT_NE(user, nullptr);
    open(kindUserItem, economic({5, k}));
    const double perYear = user->values[static_cast<std::size_t>(d.constructionPeriods())];
    type_on_grid(w("ValueLBox"), 1, d.constructionPeriods() + 1, d.periodCount(),
                 std::to_string(static_cast<long long>(perYear)));
    ok();
  }
  dynamic_cast<TaxData&>(*typed(kindTaxes, {1})->data).image.taxPercent = 0.0;
  modalAction = [](VgmWidget* dialog) {
    type(Vgm_ChildByName(dialog, "RateATEd"), "25");
    user::ok(dialog);
  };
  open_window(WindowKind::economicTaxes, economic({3, 3}), slot);
  const std::string typedFile = project_file_bytes(slot);
  const std::string generatedFile = project_file_bytes(generatedSlot);
  ASSERT_EQ(typedFile.size(), generatedFile.size());
  std::size_t firstDifference = 0;
  while (firstDifference < typedFile.size() && typedFile[firstDifference] == generatedFile[firstDifference])
    ++firstDifference;
  EXPECT_EQ(firstDifference, typedFile.size()) << "the files differ from byte " << firstDifference;
}

}  // namespace
