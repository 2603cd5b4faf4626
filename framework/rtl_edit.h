// Edit fields and combo boxes in right-to-left languages: the fields that
// take no typing of their own (option bit 2) go through the right-to-left
// entry popup and are drawn right-aligned by the program.
#pragma once

struct VgmWidget;

// Right to left only: the field takes no typing (option bit 2) and the
// background "Color4"; make_edit_ltr undoes it (background "Color1").
void make_edit_rtl(VgmWidget* edit);
void make_edit_ltr(VgmWidget* edit);
// Right to left only: the field takes typing in its own place, reading
// right to left with its text at the right, as the entry popup reads. For a
// text written at length (a remark), whose dialog's Escape and OK must
// reach it as they do left to right: the popup's modal run kept them off.
void make_edit_typed_rtl(VgmWidget* edit);
// The common drawing hook of the edit fields: every callback of an edit
// field passes its events here; all but 175 (draw) go to the field's own
// handling.
long handle_edit_event(VgmWidget* edit, int event);
// Event 104 of an edit field: the right-to-left entry, or the normal handling.
long handle_rtl_edit_event(VgmWidget* edit);
// The entry popup's result for a field that uses it (right to left, option
// bit 2), else 0. Never passes the event on.
int open_rtl_entry(VgmWidget* edit);
// Draws an edit field's text right-aligned in right-to-left mode (inside
// its draw event); otherwise the field draws itself.
void paint_rtl_field_text(VgmWidget* widget);
// The common combo-box callback: the combo's own handling, and after event
// 110 its text drawn in the reading direction.
long handle_combo_event(VgmWidget* combo, int event);
// Text field and list of a combo box in its own colours and font, aligned
// in the reading direction. Called after every filling.
void style_combo_box(VgmWidget* combo);

// The names other windows know these by.
inline void set_grid_header_style(VgmWidget* combo) { style_combo_box(combo); }
inline long handle_list_event(VgmWidget* combo, int event) { return handle_combo_event(combo, event); }

// The right-to-left entry popup belongs to the shell, which installs it
// here: it opens over the field and returns non-zero on OK (having put the
// text into the field). The default answers 0.
using RtlEntryHook = int (*)(VgmWidget* edit);
void set_rtl_entry_hook(RtlEntryHook hook);
