// The window framework's plain state, owned here and put back by
// reset_program_state (model/program_state.h) together with the window
// registry and the framework's hooks, the menu rules' among them. The names
// the windows use (closeReason, batchMode, ...) are references into it.
#pragma once

#include <cstdint>

#include "framework/close_protocol.h"

struct WindowState {
  std::int16_t closeReason = closeIdle;
  int batchMode = 0;
  int deleteAnswer = 2;  // the last answer of a batch of deletions
  int economicDeleteDepth = 0;
  int expandWholeBranch = 0;  // command 41: the outline opens whole branches
};
extern WindowState windowState;
