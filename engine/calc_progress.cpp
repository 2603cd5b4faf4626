/*
 * Relays a run's table boundaries to one installed hook and answers whether the run may go on.
 */
#include "engine/calc_progress.h"

#include <utility>

#include "engine/calc_run.h"
#include "engine/calc_state.h"
#include "model/store/work_files.h"

std::int16_t& calcCancelled = calcState.calcCancelled;

namespace {

CalcProgressHook progressHook;

}  // namespace

void set_calc_progress_hook(CalcProgressHook hook) { progressHook = std::move(hook); }

int report_calc_progress(ResultNode* node, int phase, int slot) {
  if (calcMode != 0) return 1;
  if (progressHook) progressHook(node, phase, slot);
  // Tested after the hook, because the events it lets run can set the cancel flag.
  return workFileError || calcCancelled ? 0 : 1;
}
