// The window modules of the project set-up: what the window table registers.
#pragma once

#include "framework/window_registry.h"

// win_edit: the share of a copy (Win2), the percentage of a paste (Win3),
// renaming an item (Win4).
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

struct PrintPage;
struct PrintPageRequest;
// The printed form of the project identification.
int make_win_pid_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the currencies.
int make_win_curr_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed form of the planning horizon.
int make_win_phor_print_page(const PrintPageRequest& request, PrintPage* page);

// win_stb: the per-product parameters, the opening values of the products
// and of the project.
extern const WindowModule productParametersWindow;
