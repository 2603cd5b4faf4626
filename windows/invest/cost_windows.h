// The window modules of the production-cost items and the working state of
// the production-cost window.
#pragma once

#include <string>

#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/cost_forms.h"
#include "windows/invest/cost_line_window.h"

struct InputItem;
struct VgmWidget;

// win_pcost: the production-cost window (Win1, win_pcost.cpp) and its
// read-only view for the sensitivity analysis (Win2, win_pcost_view.cpp:
// values[0] the change of quantities, values[1] of prices, hundredths of a
// percent).
extern const WindowModule productionCostWindow;
extern const WindowModule productionCostView;

// The production-cost window's private block; the item's workCopy is `work`.
struct CostWindowState : CostLineState {
  CostData work;
  int product = -1;            // 1-based, or -1: the item serves no single product
  int rowCount = 0;            // data rows of the period grid
  int leadingRow = 0;          // 1: row 1 shows entry 0
  int firstEntryOffset = 0;    // row r shows entry r - leadingRow + firstEntryOffset
  VgmWidget* sideGrid = nullptr;  // the period-cost column
  VgmWidget* chart = nullptr;
  CostChartPoints chartPoints{};
  // The view: values shown with the sensitivity factors, nothing stored.
  bool view = false;
  double quantityFactor = 1.0;
  double priceFactor = 1.0;
  ItemData& work_data() override { return work; }
  int centre_product() const override { return product; }
};

// The window's parts that its clipboard hooks share.
namespace cost_window {
CostEntry* entry(CostWindowState& s, int row);
void refresh_period_costs(CostWindowState& s);
long measure(VgmWidget* window);
void copy(VgmWidget* window, char* buffer, int mode);
void paste(VgmWidget* window, const char* text);
}  // namespace cost_window

struct PrintPage;
struct PrintPageRequest;
// The printed form of a production-cost item; the rows of its grid (up to
// the last period with a value, at least one) and a cell (columns from 1).
int make_win_pcost_print_page(const PrintPageRequest& request, PrintPage* page);
int cost_print_row_count(const CostData& block, int classCode, int slot);
std::string cost_print_cell_text(const CostData& block, int leadingRow, int firstEntryOffset, int row, int column,
                                 int slot);

// The product an item serves, from its key path: with fewer than two
// products product 1, the branch of key 1 none (-1), else key byte 0 - 1.
int cost_item_product(const InputItem* item, int slot);
