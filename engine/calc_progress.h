// The progress report of a calculation run. The calculation window installs
// the hook that lets pending events run and marks its progress list; the
// engine itself shows nothing.
#pragma once

#include <cstdint>
#include <functional>

struct ResultNode;

// The calculation window's cancel flag: its Start button clears it, its
// Cancel button sets it while a run with progress lasts.
extern std::int16_t& calcCancelled;

// What the calculation window does at a table boundary of a run with
// progress: let pending events run, then mark the node's entry of its
// progress list as running (phase 1) or done (phase 0). A node without an
// entry, or null, changes nothing.
using CalcProgressHook = std::function<void(ResultNode* node, int phase, int slot)>;
// Installs the hook (an empty one: nothing to show, as in tests).
void set_calc_progress_hook(CalcProgressHook hook);

// Phase 1: the table of the node starts; phase 0: it is finished. In the
// silent modes (calcMode not 0) the result is 1 at once and nothing else
// happens. Otherwise the hook runs, and the result is 0 when a write into
// the table store failed or the user cancelled (the driver then ends the
// run), else 1.
int report_calc_progress(ResultNode* node, int phase, int slot);
