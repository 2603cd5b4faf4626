// Handles of GUI objects as the model keeps them: opaque, so that the model
// and the engine build without any GUI library. The GUI layers cast them to
// their own types.
#pragma once

using WindowHandle = void*;       // a window (project window, dialog, list window)
using WidgetHandle = void*;       // a child widget of a window
using OutlineLineHandle = void*;  // a line of an outline widget
using MenuHandle = void*;         // a menu bar or popup menu
