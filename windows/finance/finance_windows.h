// The window modules of financing and taxes: what the window table
// registers.
#pragma once

#include "framework/window_registry.h"

struct PrintPage;
struct PrintPageRequest;

// win_loan: the loan (Win1) and the depreciation of its capitalised
// interest or fees (Win2).
extern const WindowModule loanWindow;
extern const WindowModule loanDepreciationDialog;
// The printed form of a loan.
int make_win_loan_print_page(const PrintPageRequest& request, PrintPage* page);

// win_equ: an equity contribution.
extern const WindowModule equityWindow;
// win_subs: a subsidy.
extern const WindowModule subsidiesWindow;
// win_jv: the joint-venture partners.
extern const WindowModule partnersWindow;
// The printed forms of an equity contribution and of a subsidy.
int make_win_equ_print_page(const PrintPageRequest& request, PrintPage* page);
int make_win_subs_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed list of the joint-venture partners.
int make_win_jv_print_page(const PrintPageRequest& request, PrintPage* page);
// win_dist: the distribution of the financing.
extern const WindowModule distributionWindow;
