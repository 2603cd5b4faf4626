// The brick plant's sales programme entered through the sales window as a
// user would give what the sample generator writes, its stock days through
// the working-capital window: the block comes out byte for byte the same,
// so the sample's tables are what the windows make.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/nwc_rows.h"

namespace {

constexpr int slot = 2;
constexpr int quantityColumn = 1;
constexpr int priceColumn = 2;

// What the user types for the sales of one product.
struct SalesTyping {
  int currency;  // 0 local; else a foreign currency, in the foreign column
  const char* escalation;
  std::vector<const char*> quantities;  // one per production period
  const char* price;                     // into the price column of every period
  const char* stockDays;                 // in the working-capital window
};

class SalesSamples : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    boxes.showNoticeBox = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::sales, salesWindow);
    register_window(WindowKind::workingCapital, workingCapitalWindow);
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    samples::build_single_product_plant(slot);
  }
  void TearDown() override {
    samples::free_slot(slot);
    locale.reset();
    ResultsTest::TearDown();
  }
  // The cells clicked (the first, then the last with Shift) and the text
  // typed over them, taken by Return.
  static void type_over(VgmWidget* grid, int c0, int r0, int c1, int r1, const char* text) {
    user::select_cells(grid, c0, r0, c1, r1);
    user::type(text);
    user::press(keys::Return);
  }
  static void ok(VgmWidget* window) {
    user::ok(window);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
  }
  // The item's block dropped and its programme typed anew.
  void enter_sales(InputItem* item, const SalesTyping& t) {
    item->data.reset();
    item->dataState = 1;
    ASSERT_EQ(open_window(WindowKind::sales, item, slot), 1);
    auto* window = static_cast<VgmWidget*>(item->window);
    VgmWidget* panel = Vgm_ChildByName(window, "CurrencyPanel");
    user::choose(Vgm_ChildByName(panel, "CurrencyCBox"), t.currency);
    user::click(Vgm_ChildByName(panel, t.currency == 0 ? "LocalRBut" : "ForeignRBut"));
    user::enter(Vgm_ChildByName(panel, "EscalationTEd"), t.escalation);
    VgmWidget* grid = Vgm_ChildByName(window, "SalesLBox");
    const int rows = static_cast<int>(t.quantities.size());
    type_over(grid, priceColumn, 1, priceColumn, rows, t.price);
    for (int r = 1; r <= rows; ++r) {
      type_over(grid, quantityColumn, r, quantityColumn, r, t.quantities[static_cast<std::size_t>(r) - 1]);
    }
    keep_picture(window, "win_sales_brick_plant");
    ok(window);
  }
  // The stock days of the item's product typed on the working capital's sales page.
  void enter_stock_days(InputItem* sales, const char* days) {
    auto* block = dynamic_cast<SalesData*>(sales->data.get());
    ASSERT_NE(block, nullptr);
    InputItem* nwc = samples::input(kindWorkingCapital, {}, slot);
    ASSERT_NE(nwc, nullptr);
    ASSERT_EQ(open_window(WindowKind::workingCapital, nwc, slot), 1);
    auto* window = static_cast<VgmWidget*>(nwc->window);
    user::click_tab(Vgm_ChildByName(window, "NBook"), static_cast<int>(NwcPage::sales));
    const std::vector<NwcRow>& rows = static_cast<NwcRows*>(nwc->workCopy)->of(NwcPage::sales);
    int row = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].target == &block->image.stockCoverage) row = static_cast<int>(i) + 1;
    }
    ASSERT_GT(row, 0);
    type_over(Vgm_ChildByName(window, "LBox"), nwcValueColumn, row, nwcValueColumn, row, days);
    ok(window);
  }
  std::unique_ptr<FixedLocale> locale;
};

void expect_same_sales(const SalesData& typed, const SalesData& generated) {
  const auto* a = reinterpret_cast<const unsigned char*>(&typed.image);
  const auto* b = reinterpret_cast<const unsigned char*>(&generated.image);
  for (std::size_t i = 0; i < sizeof(SalesDataImage); ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
  ASSERT_EQ(typed.entries.size(), generated.entries.size());
  for (std::size_t t = 0; t < typed.entries.size(); ++t) {
    EXPECT_EQ(std::memcmp(&typed.entries[t], &generated.entries[t], sizeof(SalesEntry)), 0)
        << "period " << t + 1 << ": " << typed.entries[t].quantity << " x " << typed.entries[t].unitPrice << " = "
        << typed.entries[t].amount << " against " << generated.entries[t].quantity << " x "
        << generated.entries[t].unitPrice << " = " << generated.entries[t].amount;
  }
}

TEST_F(SalesSamples, TheBrickPlantsSalesTypedGiveTheGeneratorsBlock) {
  InputItem* item = samples::input(kindSales, {1}, slot);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->data, nullptr);
  const auto generated = item->data->clone();
  const auto& g = static_cast<const SalesData&>(*generated);
  SalesTyping typing{0, "0", {"22800", "32300"}, "95", "15"};
  while (typing.quantities.size() < g.entries.size()) typing.quantities.push_back("38000");
  enter_sales(item, typing);
  enter_stock_days(item, typing.stockDays);
  const auto* typed = dynamic_cast<const SalesData*>(item->data.get());
  ASSERT_NE(typed, nullptr);
  expect_same_sales(*typed, g);
}

}  // namespace
