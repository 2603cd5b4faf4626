// Texts of widgets by text number, with the alignment and the trailing
// blank of right-to-left languages (interfaceRtl).
#pragma once

#include <string>

struct VgmWidget;

// A titled panel's title: always text n; right-aligned in right to left.
void set_panel_title(VgmWidget* panel, int n, int output);
// The label of an edit field (n <= 0 keeps the field's own label). Right to
// left: label and value right-aligned, a blank after the label.
void set_field_label(VgmWidget* edit, int n, int output);
void set_field_label_direct(VgmWidget* edit, const char* text);
// A static text (n <= 0 keeps its own); right to left: right-aligned with a
// blank after it.
void set_static_text(VgmWidget* text, int n, int output);
void set_static_text_direct(VgmWidget* text, const char* value);
// By the widget's class: a panel's title, a button's label, an edit field's
// label or a static text from text n (empty for n = 0); the right-to-left
// form for edit labels and static texts only when rtlAware. For a notebook,
// page n's title is set again to its present title.
void set_widget_text(VgmWidget* widget, int n, int rtlAware);
// The value of an edit field; when the field had a selected range, the
// whole new text is selected.
void set_edit_text(VgmWidget* edit, const char* text);

// The names other windows know these by.
inline void set_window_title(VgmWidget* panel, int n, int output) { set_panel_title(panel, n, output); }
