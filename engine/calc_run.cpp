#include "engine/calc_run.h"

#include "engine/calc_driver.h"
#include "engine/calc_input_check.h"
#include "engine/calc_state.h"
#include "engine/period_maps.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"

std::int16_t& calcMode = calcState.calcMode;
std::vector<double>& productSummary = calcState.productSummary;
std::int16_t& unitFactorSubstituted = calcState.unitFactorSubstituted;

bool run_project_calculation(int slot) {
  ProjectSlot& s = slots[slot];
  if (calcMode == calcWithProgress) s.calcWarnings.fill(0);
  // Inputs that would put NaN or infinity into a table are refused before
  // anything is written, in every mode: a silent run would otherwise leave
  // tables that look valid.
  const CalcInputCheck check = check_calculation_inputs(slot);
  if (check.message != calcInputsUsable) {
    show_error_box(check.message, check.name.c_str());
    s.calcWarnings[warningInputsRefused] = 1;
    s.resultsValid = 0;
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
    s.resultsValid = 0;
  }
  forget_currency_factors();
  free_period_maps(slot);
  return !writeFailed;
}
