// The window modules of the project set-up: what the window table registers.
#pragma once

#include <string>

#include "framework/window_registry.h"

// win_edit: the structure editor (Win1, modal), the share of a copy (Win2), the percentage of a paste (Win3),
// renaming an item (Win4).
extern const WindowModule structureEditor;
extern const WindowModule sharePercentDialog;
extern const WindowModule pastePercentDialog;
extern const WindowModule renameDialog;

// win_pid: the project identification (Win1) and its further options
// (Win2, modal, on Win1's working copy).
extern const WindowModule identificationWindow;
extern const WindowModule identificationOptionsDialog;

// win_curr: the currencies (Win1) and their two notes (Win2, modal).
extern const WindowModule currencyWindow;
extern const WindowModule currencyNotesDialog;

// win_infl: the inflation rates per currency and accounting year.
extern const WindowModule inflationWindow;

// win_phor: the planning horizon (Win1) and the list of what a refit of
// the item data changed (Win2).
extern const WindowModule planningHorizonWindow;
extern const WindowModule horizonChangeList;

// win_disc: the discount date and rates.
extern const WindowModule discountingWindow;
// win_prod: the product list.
extern const WindowModule productListWindow;

struct PrintPage;
struct PrintPageRequest;
// The printed form of the project identification.
int make_win_pid_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the currencies.
int make_win_curr_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the planning horizon.
int make_win_phor_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the discounting data.
int make_win_disc_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the product list, and a cell of its grid (columns
// from 1: 6 with a derived last product, else 5).
int make_win_prod_print_page(const PrintPageRequest& request, PrintPage* page);
std::string product_print_cell_text(int row, int column, int columns, int slot);

// win_stb: the per-product parameters, the opening values of the products
// and of the project.
extern const WindowModule productParametersWindow;
