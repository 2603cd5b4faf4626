/*
 * Returns the framework to its starting state: plain values, window registry and hooks together.
 */
#include "framework/window_state.h"

#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/program_state.h"

WindowState windowState;

namespace {

void reset_window_state() {
  // Assigned in place, so references into windowState stay valid.
  windowState = WindowState{};
  clear_window_registry();
  set_window_framework_hooks({});
  set_close_protocol_hooks({});
  set_menu_hooks({});
}

const StateReset reset(reset_window_state);

}  // namespace
