#include "engine/calc_run.h"

#include "engine/calc_driver.h"
#include "engine/calc_input_check.h"
#include "engine/calc_state.h"
#include "engine/period_maps.h"
#include "model/project_slot.h"
#include "model/results_validity.h"
#include "model/store/currency_factors.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"

std::int16_t& calcMode = calcState.calcMode;
std::vector<double>& productSummary = calcState.productSummary;
std::int16_t& unitFactorSubstituted = calcState.unitFactorSubstituted;

namespace {

bool full_run() { return calcMode == calcWithProgress || calcMode == calcSilent; }

bool calculate(int slot) {
  ProjectSlot& s = slots[slot];
  // Inputs that would put NaN or infinity into a table are refused before
  // anything is written, in every mode: a silent run would otherwise leave
  // tables that look valid.
  const CalcInputCheck check = check_calculation_inputs(slot);
  if (check.message != calcInputsUsable) {
    show_error_box(check.message, check.name.c_str());
    s.calcWarnings[warningInputsRefused] = 1;
    results_no_longer_hold(s, StaleCause::runUnfinished);
    return false;
  }
  build_period_maps(slot);
  keep_currency_factors(slot);

  // Each pass clears the write-error flag at its start, so a failure of the
  // pre-pass is remembered here: the main pass then works from product data
  // derived from missing tables.
  bool writeFailed = false;
  if (s.data.image.lastProductDerived == 1 && calcMode != calcDeriveProduct) {
    const std::int16_t mode = calcMode;
    calcMode = calcDeriveProduct;
    // The main pass creates the store anew at once: the pre-pass's tables
    // never go to the files.
    calculate_slot(slot, StoreUse::memory);
    calcMode = mode;
    writeFailed = workFileError != 0;
  }
  // A switching step's tables are read only through the store, and the
  // search's closing run writes the files. The partial runs before some
  // input windows (modes 3 and 4) are made for the figures they leave in
  // the project (the derived product's programme, the production rows):
  // their tables go with the run, and the store keeps what the last full
  // run wrote, which the results windows go on showing.
  const bool partial = calcMode == calcDeriveProduct || calcMode == calcProductionRows;
  calculate_slot(slot, calcMode == calcSwitchingStep || partial ? StoreUse::memory : StoreUse::files);
  if (partial) forget_work_files_in_memory();
  if (workFileError) writeFailed = true;

  // A failed write is reported in every mode, not only with progress: a
  // silent run would otherwise leave incomplete tables that look valid.
  if (writeFailed) {
    s.calcWarnings[warningWriteFailed] = 1;
    results_no_longer_hold(s, StaleCause::runUnfinished);
  }
  forget_currency_factors();
  free_period_maps(slot);
  return !writeFailed;
}

}  // namespace

bool run_project_calculation(int slot) {
  ProjectSlot& s = slots[slot];
  // The warnings are those of the last calculation of the project as it
  // stands: a full run raises them afresh. A partial run works on another
  // state of the project (a switching step's moved prices) or stops short
  // of the tables that warn: the warnings of the last full run stay, and of
  // its own only what left the results not valid (a refusal, a failed
  // write), which is reported in every mode.
  const auto kept = s.calcWarnings;
  if (full_run()) s.calcWarnings.fill(0);
  const bool whole = calculate(slot);
  if (!full_run()) {
    const auto raised = s.calcWarnings;
    s.calcWarnings = kept;
    for (const int stopped : {warningWriteFailed, warningInputsRefused}) {
      if (raised[stopped] != 0) s.calcWarnings[stopped] = 1;
    }
  }
  return whole;
}
