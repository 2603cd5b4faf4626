// What the settings dialogs share: combos of numbered texts, numbers shown
// and read in the user's form, the list of installed languages and the edit
// fields' common events.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/field_kinds.h"

struct VgmWidget;

// Child b of child a (b < 0: child a itself).
VgmWidget* dialog_child(VgmWidget* window, int a, int b = -1);
// The slot of the window's context.
int dialog_slot(VgmWidget* widget);

// A text into a fixed field of a record, cut to fit, terminated.
void copy_text(char* field, std::size_t size, const std::string& text);

// Empties the combo, adds texts first .. first + count - 1 (values 0 ..
// count - 1), selects `selected` when it is one of them, and aligns it in
// the reading direction.
void fill_text_combo(VgmWidget* combo, int first, int count, int selected);
// Selects the item carrying value (nothing when none does).
void select_combo_value(VgmWidget* combo, long value);

// A real printed with the decimals in the user's form, fitted to the field.
void show_real(VgmWidget* edit, double value, int decimals);
// The field's number in the user's form: 1 when it reads.
int read_real(VgmWidget* edit, double* value);
// The field's text as a whole 32-bit integer (blanks around it allowed).
int read_integer(VgmWidget* edit, long* value);
void show_integer(VgmWidget* edit, long value);

// The installed languages (languagePresent) in ascending order.
std::vector<int> installed_languages();
// Fills a combo with texts 162 + n of the languages and selects the one of
// language `selected`; returns its position (0 when it is not listed).
int fill_language_combo(VgmWidget* combo, const std::vector<int>& languages, int selected);

// The installed font families, and the position of a stored face in a face
// combo: 0 for an empty face or one that is not installed, else 1 + the
// family's index.
const std::vector<std::string>& font_families();
int face_position(const char* face);
// The family at a face position ("" for 0).
std::string face_at(int position);

// The common events of a dialog's edit field: focus got declares the field
// in the edit context, focus lost runs check and clears it, an accepted
// entry runs check, a press may open the right-to-left entry (rtl), the
// rest goes to the field's own handling. copyOnly: a real field that
// allows copy and paste only.
long settings_field_event(VgmWidget* edit, int event, void* data, FieldKind fieldKind, void (*check)(VgmWidget*),
                          bool rtl, bool copyOnly = false);
