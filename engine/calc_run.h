// The calculation run of a project slot: the one entry point through which
// the program calculates, and the state that lives for one run.
#pragma once

#include <cstdint>
#include <vector>

// The kind of run, set by the caller just before run_project_calculation
// and put back to 0 right after it:
//   0 full run with progress (the calculation window): events run between
//     tables, the user can cancel, a failed write stops the run;
//   1 full run, silent (opening a project, the end of a switching search);
//   2 silent; builds only what the indicators of tables 57 (58) read and
//     stops after them (each step of a switching search, whose closing
//     full run then builds the whole store again);
//   3 silent; with a derived last product, stops once its data is derived;
//   4 silent; stops after the products' production rows.
extern std::int16_t& calcMode;

enum CalcModeKind : std::int16_t {
  calcWithProgress = 0,
  calcSilent = 1,
  calcSwitchingStep = 2,
  calcDeriveProduct = 3,
  calcProductionRows = 4,
};

// The warnings the run itself raises (text number 1260 + index).
inline constexpr int warningWriteFailed = 0;
inline constexpr int warningInputsRefused = 12;  // "an inconsistency in the data": nothing was calculated
inline constexpr int warningCancelled = 19;      // raised by the calculation window

// The per-product summary figures that the per-product tables before tables
// 88 and 89 fill and those two tables read: (productCount + 1) x 17, then
// (productCount + 1) x 20 reals while the driver holds them; empty otherwise.
extern std::vector<double>& productSummary;

// 1 while a run has replaced an economic conversion factor of exactly 1.0
// by 2.0 (it is put back at the end of the run).
extern std::int16_t& unitFactorSubstituted;

// Calculates the slot in the current calcMode: builds the period maps, runs
// the driver (first in mode 3 when the last product is derived), frees the
// maps. Afterwards the slot's working files hold the tables. A full run
// (modes 0 and 1) clears calcWarnings and raises the warnings of the project
// as it stands; a partial run (modes 2 to 4) leaves those of the last full
// run, whatever its own tables raised, and adds only what leaves the
// results not valid. A write into the table store that failed, in any
// mode, raises warning 0 and clears resultsValid. Inputs that cannot be
// calculated (a currency rate not above 0, a number that is not finite) are
// refused first: the error box names the currency or item, warning 12 is
// raised, resultsValid cleared and nothing calculated. The result is true
// when the tables were written whole: callers mark the results valid only
// then (and when the user did not cancel).
bool run_project_calculation(int slot);
