// The sample projects' equity and subsidies entered through the equity and
// subsidies windows as a user would give what the sample generator writes:
// the blocks come out byte for byte the same.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"

namespace {

// Each test loads the template into project slot 2, lets a sample builder fill it, and hands
// check() a table of what to type. For each entry check() finds the item by its key, clones the
// builder's block, has enter() type it anew through the item's window, and compares the two. The
// clone must come before enter(), which destroys the item's block.
constexpr int slot = 2;
constexpr int amountColumn = 1;  // paid in; a subsidy's only column

struct PeriodAmount {
  int period;
  const char* amount;
};

// What the user types for an equity or a subsidy item.
struct FinancingTyping {
  // The list does not own its numbers: they live until the end of the check() call they are
  // written in, so a typing must not be kept beyond that call.
  std::initializer_list<int> key;
  WindowKind kind;
  int currency;  // 0 local; else a foreign currency, in the foreign column
  std::vector<PeriodAmount> amounts;
};

class FinancingSamples : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    boxes.showNoticeBox = [](int, const char*) { return 0; };
    boxes.askOkCancel = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::equity, equityWindow);
    register_window(WindowKind::subsidies, subsidiesWindow);
  }
  void TearDown() override {
    // The slot is freed while the fixed locale and the box hooks still stand; the base fixture,
    // set up first, goes last.
    samples::free_slot(slot);
    locale.reset();
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  void build(void (*sample)(int)) {
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    sample(slot);
  }
  static VgmWidget* w(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }
  // The block dropped and typed anew through the window.
  void enter(InputItem* item, const FinancingTyping& t) {
    // With the old block gone, a window that stores nothing cannot pass by leaving the generator's
    // values in place.
    item->data.reset();
    item->dataState = 1;
    ASSERT_EQ(open_window(t.kind, item, slot), 1);
    auto* window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    VgmWidget* currency = w(window, "CurrencyPanel");
    user::choose(w(currency, "CurrencyCBox"), t.currency);
    user::click(w(currency, t.currency == 0 ? "LocalRBut" : "ForeignRBut"));
    VgmWidget* grid = w(window, t.kind == WindowKind::equity ? "EquLBox" : "SubsLBox");
    // A leading row holds the amounts before the first period where it is shown.
    const int leadingRow = slots[slot].data.image.stbEnabled == 1 ? 1 : 0;
    // Period 3 goes to row 3, or to row 4 where the leading row is shown; rows of unlisted periods
    // are not typed into.
    for (const PeriodAmount& a : t.amounts) user::type_into_cell(grid, amountColumn, a.period + leadingRow, a.amount);
    user::ok(window);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
  }
  void check(const std::vector<FinancingTyping>& typings) {
    for (const FinancingTyping& t : typings) {
      InputItem* item = samples::input(kindFinancing, t.key, slot);
      ASSERT_NE(item, nullptr);
      ASSERT_NE(item->data, nullptr);
      SCOPED_TRACE(item->nameNumber);
      const auto generated = item->data->clone();
      enter(item, t);
      // The cast gives null for a missing block as well as for one of another type, so both stop
      // the comparison at the next line.
      const auto* typed = dynamic_cast<const FinancingData*>(item->data.get());
      ASSERT_NE(typed, nullptr);
      const auto& made = static_cast<const FinancingData&>(*generated);
      const auto* a = reinterpret_cast<const unsigned char*>(&typed->image);
      const auto* b = reinterpret_cast<const unsigned char*>(&made.image);
      for (std::size_t i = 0; i < sizeof(FinancingDataImage); ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
      // The counts must agree first: memcmp takes its length from the typed entries and would read
      // past the end of a shorter generated list.
      ASSERT_EQ(typed->entries.size(), made.entries.size());
      EXPECT_EQ(std::memcmp(typed->entries.data(), made.entries.data(), typed->entries.size() * sizeof(FinancingEntry)),
                0);
    }
  }
  std::unique_ptr<FixedLocale> locale;
};

// One item is in local currency and one in foreign currency 1, so both radio buttons are used.
TEST_F(FinancingSamples, TheBrickPlantsEquityTypedGivesTheGeneratorsBlocks) {
  build(samples::build_single_product_plant);
  check({{{1, 21, 21}, WindowKind::equity, 0, {{1, "1100000"}, {2, "1500000"}}},
         {{1, 21, 22}, WindowKind::equity, 1, {{1, "150000"}, {2, "100000"}}}});
}

// The equity skips periods 2 and 4, which tests gaps between typed rows; the subsidies go through
// the other window and its grid.
TEST_F(FinancingSamples, TheDairysEquityAndSubsidiesTypedGiveTheGeneratorsBlocks) {
  build(samples::build_multi_product_plant);
  check({{{1, 21}, WindowKind::equity, 0, {{1, "400000"}, {3, "900000"}, {5, "1000000"}}},
         {{1, 22, 1}, WindowKind::subsidies, 0, {{4, "200000"}}},
         {{1, 22, 2}, WindowKind::subsidies, 0, {{8, "20000"}, {10, "20000"}}}});
}

// Three items with a single amount in period 1, the second alone in foreign currency.
TEST_F(FinancingSamples, TheFishCannerysPartnersEquityTypedGivesTheGeneratorsBlocks) {
  build(samples::build_joint_venture);
  check({{{1, 1}, WindowKind::equity, 0, {{1, "3000000"}}},
         {{1, 2}, WindowKind::equity, 1, {{1, "1400000"}}},
         {{1, 3}, WindowKind::equity, 0, {{1, "1500000"}}}});
}

}  // namespace
