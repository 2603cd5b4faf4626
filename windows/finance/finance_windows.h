// The window modules of the financing: what the window table registers.
#pragma once

#include "framework/window_registry.h"

// win_loan: the loan (Win1) and the depreciation of its capitalised
// interest or fees (Win2).
extern const WindowModule loanWindow;
extern const WindowModule loanDepreciationDialog;

struct PrintPage;
struct PrintPageRequest;
// The printed form of a loan.
int make_win_loan_print_page(const PrintPageRequest& request, PrintPage* page);
