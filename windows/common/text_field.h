// A text field of an input window that the user types into: right to left
// where the interface is, and the edit menu offers its text while it has
// the focus.
#pragma once

struct VgmWidget;

long text_field_event(VgmWidget* field, int event, void* data);
