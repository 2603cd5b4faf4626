// What the modal windows of the comparison and the sensitivity analysis
// share: ending the run with a close reason, the window's own events, and
// freeing and closing the window afterwards.
#pragma once

struct VgmWidget;

// Sets closeReason and ends the modal run with it as the code.
void end_modal_with(VgmWidget* window, int reason);
// The window's own events: keys and activation as every window; a menu or
// tool-bar command to the shell's dispatch when dispatch is set, else the
// default handling.
long modal_window_event(VgmWidget* window, int event, void* data, bool dispatch = false);
// After the run: the context freed, the window closed, closeReason idle.
void close_modal_window(VgmWidget* window);
