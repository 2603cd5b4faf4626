// The calculation driver: every item computation and table builder of a
// project slot in one fixed order, with progress around each result table.
#pragma once

#include <functional>

struct InputItem;

// Where a run keeps its table store: in the working files, or in memory
// only when nobody reads its tables from the files (the pre-pass that
// derives the last product, a step of a switching search).
enum class StoreUse { files, memory };

// Calculates the slot: creates its table store, runs the fixed order (as far
// as calcMode lets it), then closes the store and releases every array and
// buffer of the run. Called only by run_project_calculation, which builds
// the period maps around it.
void calculate_slot(int slot, StoreUse use = StoreUse::files);

// Releases the computed array of the item and of every item below it.
void free_item_arrays(InputItem* item);

// Called as each step of the order starts, with its number (1 to 66) and
// the product of a per-product step (else 0): lets a caller see which steps
// a run took. Empty by default.
using CalcStepTrace = std::function<void(int step, int product)>;
void set_calc_step_trace(CalcStepTrace trace);
