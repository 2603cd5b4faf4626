// Counts how often a widget is painted: a window whose drawing asks for its
// own redraw paints again on every turn of the event loop.
#pragma once

#include <functional>

struct VgmWidget;

// The paint events the widget and its children get while the steps run.
int paints_while(VgmWidget* widget, const std::function<void()>& steps);
