// The calculation window: the modal window that lists the result tables of
// a project, starts the calculation of its slot, marks each table running
// and done while the run writes it, lets the user cancel and records how
// long the run took. The warnings the run raised are listed by the
// warnings list (calc_warnings_window.h).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window_registry.h"
#include "results/calc_warnings_window.h"

struct ResultNode;
struct VgmWidget;

// Runs the window for the slot (whose results tree exists): 1 when Start
// ran a calculation that was neither cancelled nor hit a failed write, 0
// otherwise (Cancel before Start, a cancelled or failed run).
int open_win_cal(int slot);

// The module of the calculation window (kind 64).
extern const WindowModule calculationWindow;

// What the calculate command does around the window: builds the results
// tree when it is missing, runs the window and, after a complete run,
// marks the results valid and puts every node's saved grid positions back
// to the first cell. Returns the window's end code.
int run_calculation_window(int slot);

// The rows of an open calculation window: each table node and its state
// (0 waiting, 2 running, 1 done).
struct CalcListEntry {
  ResultNode* node = nullptr;
  int state = 0;
};
std::vector<CalcListEntry> calc_window_entries(VgmWidget* window);
// The slot's open calculation window; null while none is open.
VgmWidget* calc_window_of(int slot);

// 1 from the press of Start until the window ends.
extern int calcRunning;

// Installs the progress report of the calculation window (the engine's
// progress hook): pending events run, the table's entry is marked and
// redrawn.
void install_calc_progress();
// The clock (milliseconds) by which the progress is drawn at most every
// 40 ms; null puts the system's back. Tests give a clock of their own.
void set_calc_progress_clock(std::uint32_t (*clock)());
// How often the window drew the progress of its last run.
int calc_window_drawings(VgmWidget* window);

// What the calculation window asks of the project window: its backup timer
// stopped before a run and started again after it. Until the shell
// installs them nothing happens.
struct CalcWindowHooks {
  void (*stopBackupTimer)(int slot);
  void (*startBackupTimer)(int slot, int milliseconds);
};
void set_calc_window_hooks(const CalcWindowHooks& hooks);
