// The window modules of the economic analysis: what the window table registers.
#pragma once

#include "framework/window_registry.h"

// win_eflo: the loans taken into the economic analysis (modal).
extern const WindowModule linkedLoansWindow;

struct PrintPage;
struct PrintPageRequest;
// The printed list of the linked loans (item 17/4); none without one.
int make_win_eflo_print_page(const PrintPageRequest& request, PrintPage* page);
