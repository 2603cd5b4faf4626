// The window modules of financing and taxes: what the window table
// registers.
#pragma once

#include "framework/window_registry.h"

// win_equ: an equity contribution.
extern const WindowModule equityWindow;
// win_subs: a subsidy.
extern const WindowModule subsidiesWindow;
// win_jv: the joint-venture partners.
extern const WindowModule partnersWindow;

struct PrintPage;
struct PrintPageRequest;
// The printed forms of an equity contribution and of a subsidy.
int make_win_equ_print_page(const PrintPageRequest& request, PrintPage* page);
int make_win_subs_print_page(const PrintPageRequest& request, PrintPage* page);
// The printed list of the joint-venture partners.
int make_win_jv_print_page(const PrintPageRequest& request, PrintPage* page);
