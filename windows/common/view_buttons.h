// The buttons of a read-only view of an item: the pocket calculator, after
// which the focus goes back to the button that closes the view, and that
// button, which closes the view as a cancel (a view stores nothing).
#pragma once

struct VgmWidget;

long open_view_calculator(VgmWidget* button, int event, void* data, int closeButton);
template <int closeButton>
long view_calculator_event(VgmWidget* button, int event, void* data) {
  return open_view_calculator(button, event, data, closeButton);
}

long close_view_event(VgmWidget* button, int event, void* data);
