// What the modal windows of the comparison and the sensitivity analysis
// share: ending the run with a close reason, the window's own events, and
// freeing and closing the window afterwards.
#pragma once

#include <memory>

#include "framework/window_context.h"

struct VgmWidget;

// Loads a modal window (the active child remembered first) with a context
// of the kind for the slot and a new private block of type Block, which it
// returns (null when the window cannot be loaded).
VgmWidget* load_modal_window(const char* module, const char* name, int kind, void* object, int slot);
template <class Block>
Block* load_modal_window(const char* module, const char* name, int kind, void* object, int slot, VgmWidget** window) {
  *window = load_modal_window(module, name, kind, object, slot);
  if (!*window) return nullptr;
  auto block = std::make_unique<Block>();
  Block* b = block.get();
  context_of_window(*window)->privateData = std::move(block);
  return b;
}

// Sets closeReason and ends the modal run with it as the code.
void end_modal_with(VgmWidget* window, int reason);
// The window's own events: keys and activation as every window; a menu or
// tool-bar command to the shell's dispatch when dispatch is set, else the
// default handling.
long modal_window_event(VgmWidget* window, int event, void* data, bool dispatch = false);
// After the run: the context freed, the window closed, closeReason idle.
void close_modal_window(VgmWidget* window);
