// The panel navigation keys of a multi-line text field: Tab and Shift+Tab
// would type into the field, so the window says where they take the focus.
#pragma once

struct VgmWidget;

// On the field's panel-navigation event (Ev_PanelNavigation), the key for
// the next field gives child nextChild of the field's window the focus, the
// key for the previous one child previousChild. Returns true when the key
// moved the focus (it is then consumed), false for any other event or key.
bool move_panel_focus(VgmWidget* field, int event, int nextChild, int previousChild);
