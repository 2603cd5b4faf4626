// The calculation window on the large project: a run with its progress
// drawn (Start pressed in the window, offscreen) against the same run
// without a window. The progress should cost little beside the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/bench_folder.h"
#include "bench/bench_toolkit.h"
#include "bench/loaded_project.h"
#include "framework/window_framework.h"
#include "model/text/languages.h"
#include "results/calc_window.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

bool toolkitStarted = false;

// The toolkit once for the whole benchmark program, offscreen; main ends it.
bool start_toolkit() {
  static const bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "varnok_bench";
    static char* argv[] = {name, nullptr};
    Vgm_Start(argc, argv);
    toolkitStarted = true;
    set_server_folder();
    Res_SetModuleFolder(server_folder().c_str());
    if (load_interface_language(1, 1) != 1) return false;
    install_window_framework();
    install_calc_progress();
    return true;
  }();
  return started;
}

const std::string& large_project() {
  static BenchFolder folder;
  static const std::string path = [] {
    const std::string p = folder.path() + "/large.Q30";
    if (samples::load_template(server_folder(), 1)) {
      samples::build_large_project(1);
      write_project_file(p.c_str(), 1);
      samples::free_slot(1);
    }
    return p;
  }();
  return path;
}

// Start in the calculation window; the list of warnings a run may end with
// is closed at once.
void press_start(VgmWidget* window) {
  if (VgmWidget* start = Vgm_ChildByName(window, "StartBut"))
    Tkit_ButtonPress(start);
  else
    Vgm_EndModal(window, 0);
}

// A clock 50 ms on at every look: the window draws every table's start and
// end, as it did before its drawing followed the clock.
std::uint32_t hurried_clock() {
  static std::uint32_t now = 0;
  return now += 50;
}

// range(0): 1 the progress at every table, 0 by the clock.
void BM_CalculateInTheWindow(benchmark::State& state) {
  if (!start_toolkit()) {
    state.SkipWithError("the toolkit cannot start");
    return;
  }
  BenchFolder folder;
  LoadedProject project(large_project());
  if (!project.loaded()) {
    state.SkipWithError("the project cannot be read");
    return;
  }
  Vgm_SetModalHook(press_start);
  const bool everyTable = state.range(0) == 1;
  set_calc_progress_clock(everyTable ? hurried_clock : nullptr);
  for (auto _ : state) {
    if (open_win_cal(LoadedProject::slot) != 1) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  Vgm_SetModalHook(nullptr);
  set_calc_progress_clock(nullptr);
  state.SetLabel(everyTable ? "large project, progress drawn for every table" : "large project, progress by the clock");
}

void BM_CalculateSilently(benchmark::State& state) {
  BenchFolder folder;
  LoadedProject project(large_project());
  if (!project.loaded()) {
    state.SkipWithError("the project cannot be read");
    return;
  }
  for (auto _ : state) {
    if (!LoadedProject::calculate()) {
      state.SkipWithError("the table store could not be written");
      break;
    }
  }
  state.SetLabel("large project, no window");
}

BENCHMARK(BM_CalculateInTheWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateSilently)->Unit(benchmark::kMillisecond);

}  // namespace

void end_bench_toolkit() {
  if (!toolkitStarted) return;
  toolkitStarted = false;
  Vgm_ProcessEvents();
  Vgm_Stop();
}
