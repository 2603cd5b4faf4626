// The brick plant's investment entered through the investment window as a
// user would give what the sample generator writes: the blocks come out
// byte for byte the same, so the sample's tables are what the window makes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/invest_windows.h"

namespace {

constexpr int slot = 2;
// The grid's first three value columns are quantity, unit price and amount. Only the amount is
// typed here, so quantity and price keep their opening values.
constexpr int amountColumn = 3;

// The period counts from 1 and leaves out any leading row; enter() adds that offset when it picks
// the grid row.
struct PeriodAmount {
  int period;
  const char* amount;
};

// What the user types for an investment item.
struct InvestmentTyping {
  int currency;  // 0 local; else a foreign currency, in the foreign column
  const char* escalation;
  int method;        // 0 straight line, 2 declining balance
  const char* life;  // null: none typed
  std::vector<PeriodAmount> amounts;
};

// Builds the generated plant afresh for each test, with the investment window registered so that
// enter() can open it on the plant's items.
class InvestmentSamples : public ResultsTest {
 protected:
  // The base fixture comes first, then the locale and the message box hooks, so that no box waits
  // for a user. The template must load before the plant is built in the slot; a failed load ends
  // the set-up there.
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    boxes.showNoticeBox = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::investment, investmentWindow);
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    samples::build_single_product_plant(slot);
  }
  void TearDown() override {
    samples::free_slot(slot);
    locale.reset();
    ResultsTest::TearDown();
  }
  static VgmWidget* in(VgmWidget* parent, const char* name) { return Vgm_ChildByName(parent, name); }
  // The item's block dropped and typed anew through the window.
  void enter(InputItem* item, const InvestmentTyping& t) {
    // With no block and the state of a new item, the window opens on defaults. Otherwise the
    // generated values would already be in the fields, and a value the typing missed would go
    // unnoticed.
    item->data.reset();
    item->dataState = 1;
    ASSERT_EQ(open_window(WindowKind::investment, item, slot), 1);
    auto* window = static_cast<VgmWidget*>(item->window);
    const auto* state = recipe_block<InvestmentWindowState>(window);
    ASSERT_NE(state, nullptr);
    VgmWidget* currency = in(window, "CurrencyPanel");
    user::choose(in(currency, "CurrencyCBox"), t.currency);
    user::click(in(currency, t.currency == 0 ? "LocalRBut" : "ForeignRBut"));
    user::enter(in(currency, "EscalationTEd"), t.escalation);
    VgmWidget* depreciation = in(window, "DepreciationPanel");
    // The method is chosen before the life is typed because the rate that follows from a life
    // depends on it: a life of 8 gives 12.50 under method 1 but can give 25.00 under method 2.
    user::choose(in(depreciation, "MethodCBox"), t.method);
    if (t.life) user::enter(in(depreciation, "LifeTEd"), t.life);
    for (const PeriodAmount& a : t.amounts) {
      // Row 0 holds the headings, so period 2 is row 2, or row 3 when the grid has a leading row.
      user::type_into_cell(in(window, "GridLBox"), amountColumn, a.period + state->leadingRow, a.amount);
    }
    user::ok(window);
    // The window is gone only once the pending events have run; window and state must not be used
    // after this.
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
  }
  std::unique_ptr<FixedLocale> locale;
};

// Compares bits rather than values, so even 0.0 and -0.0 would differ. The image is checked byte
// by byte to report each differing offset. The entry counts must match first, since memcmp reads
// the typed length from both arrays.
void expect_same_investment(const InvestmentData& typed, const InvestmentData& generated) {
  const auto* a = reinterpret_cast<const unsigned char*>(&typed.image);
  const auto* b = reinterpret_cast<const unsigned char*>(&generated.image);
  for (std::size_t i = 0; i < sizeof(InvestmentDataImage); ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
  ASSERT_EQ(typed.entries.size(), generated.entries.size());
  EXPECT_EQ(std::memcmp(typed.entries.data(), generated.entries.data(), typed.entries.size() * sizeof(InvestmentEntry)),
            0);
}

TEST_F(InvestmentSamples, TheBrickPlantsInvestmentTypedGivesTheGeneratorsBlocks) {
  struct Case {
    std::initializer_list<int> key;
    InvestmentTyping typing;
  } cases[] = {
      {{1}, {0, "4", 0, nullptr, {{1, "150000"}}}},
      {{2}, {0, "4", 0, "20", {{1, "80000"}}}},
      {{3}, {0, "4", 0, "25", {{1, "600000"}, {2, "450000"}}}},
      {{4}, {1, "2", 2, "10", {{1, "300000"}, {2, "500000"}}}},
      {{5}, {1, "2", 0, "5", {{2, "60000"}}}},
      {{7}, {0, "4", 2, "8", {{2, "90000"}}}},
      {{8}, {0, "4", 0, "5", {{2, "70000"}}}},
  };
  for (const Case& c : cases) {
    InputItem* item = samples::input(kindInvestment, c.key, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->data, nullptr);
    SCOPED_TRACE(item->nameNumber);
    // The copy is taken before enter(), which drops the item's block.
    const auto generated = item->data->clone();
    enter(item, c.typing);
    const auto* typed = dynamic_cast<const InvestmentData*>(item->data.get());
    // A fatal failure inside enter() returns only from enter(). If it happened before the store,
    // the block is still missing and this check ends the test.
    ASSERT_NE(typed, nullptr);
    expect_same_investment(*typed, static_cast<const InvestmentData&>(*generated));
  }
}

}  // namespace
