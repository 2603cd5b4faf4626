// An item typed as amounts alone (no quantity, no unit price) valued in the
// economic analysis as a user values it in the running program, on the
// fish cannery: its outline line clicked, Edit > Add economic counterparts,
// Calculate; the valuation opened from the counterpart's line, a conversion
// factor typed, OK, Calculate. The counterpart alone leaves the economic
// indicators (table 90) as they were: the amounts count at a factor of 1.
// A factor typed is shown and kept (the economic unit value stays 0, and
// the window says why) and values the amounts: with 0.7 the item's
// economic present value is 0.7 of what it was at 1, 0 typed taking all of
// it away. The counterpart's factor used to be 0, which took the item's
// whole present value out of the economic costs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calculation_driver.h"
#include "engine/table_reader.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "open_project_fixture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr int economicIndicatorTable = 90;
constexpr int netValueRow = 438;
// The cells of a row of table 90 that add up present values: at financial
// prices, at economic prices, the conversion premium, and economic with
// the premium (1 and 3 are ratios, 8 and 9 rates).
constexpr int financialCell = 0, economicCell = 2, premiumCell = 4, withPremiumCell = 5;
constexpr int textHandNote = 1740, textUnpricedNote = 1741;

struct AmountOnlyCase {
  const char* what;
  const char* key;  // the item's kind, then its key bytes
  int row;          // the item's row of table 90
};
const AmountOnlyCase cases[] = {
    {"the energy common to both products", "10.1.4", 349},
    {"the pre-production expenditures", "9.8", 402},
};

// Table 90's rows by key, each with its cells, children after their parent.
using Rows = std::vector<std::pair<int, std::vector<double>>>;
void flatten(const std::vector<ReadRow>& rows, Rows* out) {
  for (const ReadRow& r : rows) {
    const int key = r.node.key;  // the row node is packed
    out->emplace_back(key, r.cells);
    flatten(r.children, out);
  }
}

Rows indicators(int slot) {
  open_work_files(slot);
  const ReadTable t = read_table(economicIndicatorTable);
  close_work_files();
  EXPECT_TRUE(t.found);
  Rows rows;
  flatten(t.rows, &rows);
  return rows;
}

double cell(const Rows& rows, int key, int cell) {
  for (const auto& [k, cells] : rows) {
    if (k == key && cell < static_cast<int>(cells.size())) return cells[static_cast<std::size_t>(cell)];
  }
  ADD_FAILURE() << "table 90 has no row " << key;
  return 0.0;
}

class AmountOnlyValuation : public OpenProjectTest {
 protected:
  void run(const std::function<void()>& steps) {
    OpenProjectTest::run(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30", [&] {
      ASSERT_EQ(slots[slot].resultsValid, 1) << "opening calculates";
      ASSERT_NE(slots[slot].detailedWindows, 0) << "the items open their windows";
      steps();
    });
  }
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }
  // Calculate, then View > Input items: the outline shows the results
  // after a calculation.
  void calculate() {
    ASSERT_TRUE(calculation_driver::calculate(project_window()));
    ASSERT_EQ(slots[slot].resultsValid, 1);
    ASSERT_TRUE(user::choose_command(project_window(), commandViewInputs));
    ASSERT_EQ(slots[slot].viewMode, 1);
  }

  // The valuation of the counterpart opened from its outline line.
  VgmWidget* open_valuation(InputItem* counterpart) {
    if (!outline_driver::double_click_item(counterpart, slot)) return nullptr;
    VgmWidget* window = Tkit_MdiActiveWindow();
    return window && counterpart->window == window ? window : nullptr;
  }
  static VgmWidget* value_field(VgmWidget* window, const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(window, "ValuesPanel"), name);
  }
  // The factor typed into the valuation, taken, and stored with OK.
  void value_at(InputItem* counterpart, const std::string& factor, const std::string& picture) {
    VgmWidget* window = open_valuation(counterpart);
    ASSERT_NE(window, nullptr) << "the valuation does not open";
    user::enter(value_field(window, "FactorTEd"), factor);
    EXPECT_EQ(user::text(value_field(window, "FactorTEd")), factor + (factor.find('.') == std::string::npos ? ".00" : "0"))
        << "the factor typed is kept";
    EXPECT_EQ(user::text(value_field(window, "EconomicTEd")), "0.00") << "no unit value to convert";
    EXPECT_TRUE(user::checked(value_field(window, "HandCBut")));
    EXPECT_TRUE(user::shown(value_field(window, "UnpricedNoteStatic")));
    if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, picture);
    user::ok(window);
    ASSERT_FALSE(Vgm_WindowExists(window));
  }
};

TEST_F(AmountOnlyValuation, TheCounterpartCountsAtFactorOneAndATypedFactorIsKeptAndValuesTheAmounts) {
  run([&] {
    for (const AmountOnlyCase& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = unchanged::item_of_key(c.key, slot);
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(item->linkedItem, nullptr) << "the sample values it already";
      const Rows before = indicators(slot);

      // The counterpart added from the menu, on the item's line.
      ASSERT_TRUE(outline_driver::click_item(item, slot));
      ASSERT_TRUE(user::choose_command(project_window(), commandEconomicCounterparts));
      InputItem* counterpart = item->linkedItem;
      ASSERT_NE(counterpart, nullptr) << "no counterpart added";
      ASSERT_NO_FATAL_FAILURE(calculate());
      const Rows atOne = indicators(slot);
      EXPECT_EQ(atOne, before) << "the amounts count as at a factor of 1";

      // The valuation as it opens: the amounts are valued at factor 1.
      {
        VgmWidget* window = open_valuation(counterpart);
        ASSERT_NE(window, nullptr) << "the valuation does not open";
        EXPECT_EQ(user::text(value_field(window, "FinancialTEd")), "0.00");
        EXPECT_EQ(user::text(value_field(window, "FactorTEd")), "1.00");
        EXPECT_EQ(user::text(value_field(window, "EconomicTEd")), "0.00");
        EXPECT_FALSE(user::checked(value_field(window, "HandCBut")));
        EXPECT_TRUE(user::shown(value_field(window, "HandNoteStatic")));
        EXPECT_EQ(user::text(value_field(window, "HandNoteStatic")), text_by_number(textHandNote, 0));
        EXPECT_TRUE(user::shown(value_field(window, "UnpricedNoteStatic")));
        EXPECT_EQ(user::text(value_field(window, "UnpricedNoteStatic")), text_by_number(textUnpricedNote, 0));
        if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("amount-only valuation opened, ") + c.what);
        user::cancel(window);
        ASSERT_FALSE(Vgm_WindowExists(window)) << "Cancel of an unchanged valuation asks nothing";
      }

      ASSERT_NO_FATAL_FAILURE(value_at(counterpart, "0.7", std::string("amount-only valuation at 0.7, ") + c.what));
      ASSERT_NE(item->economicData, nullptr);
      EXPECT_DOUBLE_EQ(item->economicData->conversionFactor, 0.7) << "the project holds the factor typed";
      EXPECT_EQ(item->economicData->economicValue, 0.0);
      ASSERT_NO_FATAL_FAILURE(calculate());
      const Rows atTyped = indicators(slot);

      ASSERT_NO_FATAL_FAILURE(value_at(counterpart, "0", std::string("amount-only valuation at 0, ") + c.what));
      ASSERT_NO_FATAL_FAILURE(calculate());
      const Rows atZero = indicators(slot);

      // The item's present value at economic prices: all of it at 1, none
      // at 0, 0.7 of it at 0.7; in the item's row and in the net value.
      const double present = cell(atOne, c.row, economicCell) - cell(atZero, c.row, economicCell);
      EXPECT_GT(std::abs(present), 1.0) << "the item has a present value";
      for (int row : {c.row, netValueRow}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(atTyped, row, financialCell), cell(atOne, row, financialCell)) << "financial prices stay";
        for (int k : {economicCell, premiumCell, withPremiumCell}) {
          const double one = cell(atOne, row, k), zero = cell(atZero, row, k), typed = cell(atTyped, row, k);
          EXPECT_NEAR(typed - zero, 0.7 * (one - zero), 1e-6 * (1.0 + std::abs(one))) << "cell " << k;
        }
      }
      // The net value rises by 0.3 of the costs' present value.
      EXPECT_NEAR(cell(atTyped, netValueRow, economicCell) - cell(atOne, netValueRow, economicCell), 0.3 * present,
                  1e-6 * (1.0 + std::abs(present)));
    }
    EXPECT_EQ(shownBoxes, std::vector<int>{});
  });
}

// The valuation of such an item offers the factor only: the price modes,
// a typed economic value and the calculator value one unit, and the item
// has no quantity, so they are dimmed and a note says why; a click on the
// dimmed price radio chooses nothing. A price mode stored before (a
// shadow price plus a percent, as a project valued earlier holds it) shows
// dimmed and calculates as the factor mode: the amounts at the factor, the
// price's own term 0 (table 90 as at factor 1, not the amount twice). The
// factor radio takes the item back to the factor mode.
TEST_F(AmountOnlyValuation, TheValuationOffersTheFactorOnlyAndAStoredPriceModeCountsAsTheFactor) {
  constexpr int textUnitModesNote = 1920;
  constexpr int storedPriceMode = 1;  // a shadow price plus a percent
  run([&] {
    for (const AmountOnlyCase& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = unchanged::item_of_key(c.key, slot);
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(outline_driver::click_item(item, slot));
      ASSERT_TRUE(user::choose_command(project_window(), commandEconomicCounterparts));
      InputItem* counterpart = item->linkedItem;
      ASSERT_NE(counterpart, nullptr) << "no counterpart added";
      ASSERT_NO_FATAL_FAILURE(calculate());
      const Rows atFactor = indicators(slot);

      const auto mode = [&](VgmWidget* window, const char* name) {
        return Vgm_ChildByName(Vgm_ChildByName(window, "ModePanel"), name);
      };
      const auto expect_per_unit_dimmed = [&](VgmWidget* window) {
        const std::pair<const char*, VgmWidget*> perUnit[] = {
            {"the price radio", mode(window, "PriceRBut")},
            {"the mode combo", mode(window, "ModeCBox")},
            {"the typed value's radio", Vgm_ChildByName(Vgm_ChildByName(window, "Mode4Panel"), "TypedRBut")},
            {"the economic value", value_field(window, "EconomicTEd")},
            {"the calculator", value_field(window, "CalcBut")},
        };
        for (const auto& [what, widget] : perUnit) EXPECT_FALSE(user::enabled(widget)) << what << " is offered";
        EXPECT_TRUE(user::shown(value_field(window, "UnitModesNoteStatic")));
        EXPECT_EQ(user::text(value_field(window, "UnitModesNoteStatic")), text_by_number(textUnitModesNote, 0));
      };

      // As the counterpart is added: the factor mode, nothing else to choose.
      {
        VgmWidget* window = open_valuation(counterpart);
        ASSERT_NE(window, nullptr) << "the valuation does not open";
        EXPECT_TRUE(user::checked(mode(window, "FinancialRBut")));
        EXPECT_TRUE(user::enabled(mode(window, "FinancialRBut")));
        expect_per_unit_dimmed(window);
        user::click(mode(window, "PriceRBut"));
        EXPECT_TRUE(user::checked(mode(window, "FinancialRBut"))) << "the dimmed price radio was chosen";
        EXPECT_TRUE(user::shown(Vgm_ChildByName(window, "Mode4Panel")));
        if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("amount-only factor only, ") + c.what);
        user::cancel(window);
        ASSERT_FALSE(Vgm_WindowExists(window)) << "a click on a dimmed radio changed the valuation";
      }

      // A price mode stored before, with a price and a percent.
      ASSERT_NE(item->economicData, nullptr);
      EconItemRecord& stored = *item->economicData;
      stored.valuationMode = storedPriceMode;
      stored.unitValueModes01 = 40.0;
      stored.unitValueMode3B = 25.0;
      ASSERT_NO_FATAL_FAILURE(calculate());
      EXPECT_EQ(indicators(slot), atFactor) << "the stored price mode counts as the factor mode";
      {
        VgmWidget* window = open_valuation(counterpart);
        ASSERT_NE(window, nullptr) << "the valuation does not open";
        EXPECT_TRUE(user::checked(mode(window, "PriceRBut")));
        EXPECT_TRUE(user::shown(Vgm_ChildByName(window, "Mode1Panel")));
        EXPECT_FALSE(user::enabled(Vgm_ChildByName(window, "Mode1Panel"))) << "its price is offered";
        expect_per_unit_dimmed(window);
        if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("amount-only stored price mode, ") + c.what);
        user::click(mode(window, "FinancialRBut"));
        EXPECT_TRUE(user::shown(Vgm_ChildByName(window, "Mode4Panel")));
        EXPECT_FALSE(user::shown(Vgm_ChildByName(window, "Mode1Panel")));
        EXPECT_EQ(user::text(value_field(window, "FactorTEd")), "1.00") << "the factor stays";
        user::ok(window);
        ASSERT_FALSE(Vgm_WindowExists(window));
      }
      EXPECT_EQ(item->economicData->valuationMode, 4) << "back in the factor mode";
      EXPECT_DOUBLE_EQ(item->economicData->conversionFactor, 1.0);
      ASSERT_NO_FATAL_FAILURE(calculate());
      EXPECT_EQ(indicators(slot), atFactor);
    }
    EXPECT_EQ(shownBoxes, std::vector<int>{});
  });
}

}  // namespace
