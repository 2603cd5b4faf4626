// The printed forms of the input windows (page kind pageForm): each input
// window module that has a form names it in its WindowModule (printForm),
// and printing chooses the form of an item by the item's kind and key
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

// The form of a window kind: the printForm of its registered module, or
// null.
PrintPageBuilder print_form_builder(WindowKind window);

// The builder of page kind pageForm: the form of the request's item, or
// nothing to print.
int build_input_form(const PrintPageRequest& request, PrintPage* page);
