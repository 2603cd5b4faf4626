// A text field of an input window that the user types into: right to left
// where the interface is, and the edit menu offers its text while it has
// the focus.
#pragma once

struct VgmWidget;

long text_field_event(VgmWidget* field, int event, void* data);

// The edit menu's part of a text field's event: on taking the focus the
// menu offers every edit of its text, on losing it none.
void offer_text_while_focused(VgmWidget* field, int event);
