// What the parts of the walk's desktop share among themselves (desktop.cpp,
// eyes.cpp, hands.cpp, program_steps.cpp); walks use desktop.h.
#pragma once

#include <string>

#include "desktop.h"
#include "x_client.h"

namespace walk {

// The text as one word of the shell, quoted.
std::string shell_quoted(const std::string& text);
// When a wait begun now gives up: after the bound, or before the test's
// own timeout when that comes sooner.
Deadline state_deadline();
// Fails the test at the line that waited, with the state it did not see,
// the windows shown and a picture of the screen, and ends it (StuckWalk).
[[noreturn]] void report_stuck(const std::string& state, Where where, std::chrono::steady_clock::duration waited);
// A window as a report names it: its id and title.
std::string described(const std::string& window);

}  // namespace walk
