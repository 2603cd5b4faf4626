// The window modules of the sales and working-capital input: what the
// window table registers.
#pragma once

#include "framework/window_registry.h"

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
