// The window modules of the investment, sales and working-capital items:
// what the window table registers, and the working state they share.
#pragma once

#include <cstdint>

#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/investment_data.h"
#include "windows/invest/cost_line_window.h"

struct InputItem;
struct PrintPage;
struct PrintPageRequest;

// win_inv: the investment window (Win1), the disposal details of one
// period's investment (Win2: object the entry, values[0] its index,
// values[1] the caller's leading-row flag), the read-only view (Win3).
extern const WindowModule investmentWindow;
extern const WindowModule investmentEntryDialog;
extern const WindowModule investmentView;

// The printed form of an investment item.
int make_win_inv_print_page(const PrintPageRequest& request, PrintPage* page);

// The investment window's private block; the item's workCopy is `work`.
struct InvestmentWindowState : CostLineState {
  InvestmentData work;
  int leadingRow = 0;  // 1: the grid shows entry 0 as its first row
  int rows = 0;        // the last data row: periodCount + leadingRow
  ItemData& work_data() override { return work; }
};

// win_sales: the sales programme of one sales item (Win1).
extern const WindowModule salesWindow;

// win_nwc: the net working capital: days of stock, of sales and of
// liabilities and the project's fixed values.
extern const WindowModule workingCapitalWindow;

// win_rem: the remarks of the project, one per topic (modal).
extern const WindowModule remarksDialog;

// win_sales Win2: the sales view of the sensitivity analysis (modal,
// read-only); values[0] and values[1] the changes of the quantities and the
// unit prices in hundredths of a percent.
extern const WindowModule salesView;

// win_cdm Win2: the sales programme of a derived last product (its share
// of the quantity available sold per period, price and amount).
extern const WindowModule derivedProductSalesWindow;

// The printed forms of a sales item: of any product but a derived last
// one, and of a derived last product's programme.
int make_win_sales_print_page(const PrintPageRequest& request, PrintPage* page);
int make_win_cdm_print_page2(const PrintPageRequest& request, PrintPage* page);
