// Numbers as the clipboard brings them.
#pragma once

#include <string>

// Reads a number from the clipboard: written with the locale's separators,
// as the program copies, or with the program's, as the user reads them on
// the screen, or grouped in threes by a separator of its own as another
// program writes it ("1,200,000" or "1 200 000" where neither the locale
// nor the program groups thousands) by a blank, a no-break space, an
// apostrophe, a thousands separator, or a point or comma that is not the
// decimal separator. A text with an exponent is no number. True with the
// value.
bool parse_clipboard_number(const std::string& text, double* value);
// The number of a pasted grid cell as read_paste_cell gives it: a cut cell
// is none, whatever its cut text would read as.
bool parse_pasted_number(const std::string& cell, double* value);
