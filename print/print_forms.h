// The printed forms of the input windows (page kind pageForm): each input
// window module that has a form registers its builder under its window
// kind, and printing chooses the form of an item by the item's kind and key
// bytes. An item whose window has no form in this version prints nothing
// and counts as handled.
#pragma once

#include <optional>

#include "framework/window_kinds.h"
#include "print/win_print.h"

struct InputItem;

// The window whose form prints an item: by its kind and key bytes (and, for
// the sales of a derived last product, the project's products); none for an
// item without a form.
std::optional<WindowKind> print_form_window(const InputItem* item, int slot);

// Registers the form builder of an input window (its "WinPrint" filled with
// the item's values); null removes it.
void set_print_form_builder(WindowKind window, PrintPageBuilder builder);
PrintPageBuilder print_form_builder(WindowKind window);
// Forgets every form builder (tests).
void clear_print_form_builders();

// The builder of page kind pageForm: the form of the request's item, or
// nothing to print.
int build_input_form(const PrintPageRequest& request, PrintPage* page);
