// The window modules of the economic analysis: what the window table registers.
#pragma once

#include <string>

#include "framework/window_registry.h"

// win_eflo: the loans taken into the economic analysis (modal).
extern const WindowModule linkedLoansWindow;

// win_eglo: the economic settings (item 17/1).
extern const WindowModule economicSettingsWindow;

// win_ecal: the economic value calculator (modal) on the item's working
// copy, which begins with its EconItemRecord.
extern const WindowModule valueCalculatorWindow;

// win_eout: the economic valuation of an output item (below 17/2).
extern const WindowModule outputValuationWindow;

// win_einp: the economic valuation of an input item (below 17/3/1, 17/3/2).
extern const WindowModule inputValuationWindow;

// win_eemp: the employment figures (item 17/5/5).
extern const WindowModule employmentWindow;

// win_etax: the economic tax rates (modal, item 17/3/3).
extern const WindowModule economicTaxRatesWindow;

// win_eind: an economic user item (Win1) and its read-only view with a
// change (Win2, modal; the change in hundredths of a percent in values[1]).
extern const WindowModule economicUserItemWindow;
extern const WindowModule economicUserItemView;
// The text the view shows in a cell of its grid.
std::string user_item_view_text(VgmWidget* view, int row, int column);

// win_dsp Win3: the overview of the economic outputs or inputs (kind 30).
extern const WindowModule economicOverviewWindow;

struct PrintPage;
struct PrintPageRequest;
// The printed list of the linked loans (item 17/4); none without one.
int make_win_eflo_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed economic settings (item 17/1); none without a committed record.
int make_win_eglo_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed employment figures (item 17/5/5); none while the item is new.
int make_win_eemp_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed economic tax rates; none without the tax block.
int make_win_etax_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed economic user item; none without its block.
int make_win_eind_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed valuation of an output item (level 3 and below) and of an
// input item (level 4 and below); none without the linked item's record.
int make_win_eout_print_page(const PrintPageRequest& request, PrintPage* page);
int make_win_einp_print_page(const PrintPageRequest& request, PrintPage* page);
