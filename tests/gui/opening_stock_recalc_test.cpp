// The opening stock typed into the per-product parameters window reaches
// the calculation: the brick plant switched to detailed production
// planning in its identification window, an opening stock of bricks typed
// into the stock page, stored and calculated again.
#include <gtest/gtest.h>

#include <vector>

#include "economic_fixture.h"
#include "engine/table_reader.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr int kindIdentificationWindow = 2;
constexpr int kindParametersWindow = 27;
constexpr int productTable = 101;  // production and sales of product 1, per production year
constexpr int openingStockRow = 334;
constexpr int productionRow = 335;
constexpr int closingStockRow = 336;
constexpr int soldRow = 337;
constexpr int stockQuantityColumn = 1;
constexpr int firstProductRow = 1;

class OpeningStockRecalc : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::identification, identificationWindow);
    register_window(WindowKind::productParameters, productParametersWindow);
    samples::free_slot(slot);
    load_project("examples/brick_plant.Q30", slot);
  }
  void recalculate() {
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
  }
  static std::vector<double> row_of(int key) {
    open_work_files(slot);
    const ReadTable t = read_table(productTable);
    close_work_files();
    const ReadRow* row = t.top(key);
    EXPECT_NE(row, nullptr) << key;
    return row ? std::vector<double>(row->cells.begin(), row->cells.begin() + 3) : std::vector<double>{};
  }
};

TEST_F(OpeningStockRecalc, TheTypedOpeningStockLowersTheFirstProduction) {
  recalculate();
  // The brick plant keeps 15 days of a year's sales in stock.
  EXPECT_EQ(row_of(soldRow), (std::vector<double>{22800, 32300, 38000}));
  EXPECT_EQ(row_of(openingStockRow)[0], 0.0);
  const std::vector<double> production = row_of(productionRow);
  EXPECT_DOUBLE_EQ(production[0], 22800 + 950);

  open(kindIdentificationWindow, samples::input(kindIdentification, {}, slot));
  user::click(in("OptionsPanel", "WithRBut"));
  ASSERT_FALSE(user::checked(in("OptionsPanel", "WithoutRBut")));
  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  InputItem* parameters = slots[slot].data.itemRoots[rootProductOpening];
  ASSERT_NE(parameters, nullptr) << "detailed planning adds the per-product parameters";

  open(kindParametersWindow, parameters);
  VgmWidget* grid = w("OLBox");
  user::type_into_cell(grid, stockQuantityColumn, firstProductRow, "1000");
  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  ASSERT_NE(slots[slot].data.products[0].parameters, nullptr);
  EXPECT_EQ(slots[slot].data.products[0].parameters->stockQuantity, 1000.0);
  EXPECT_EQ(slots[slot].resultsValid, 0);

  recalculate();
  // Hand computation: the 1 000 bricks in stock at the start are 1 000
  // fewer to make in the first year; the closing stocks stay 15 days.
  EXPECT_EQ(row_of(openingStockRow)[0], 1000.0);
  EXPECT_DOUBLE_EQ(row_of(productionRow)[0], 22800 + 950 - 1000);
  EXPECT_EQ(row_of(productionRow)[1], production[1]);
  EXPECT_DOUBLE_EQ(row_of(closingStockRow)[0], 950.0);
}

}  // namespace
