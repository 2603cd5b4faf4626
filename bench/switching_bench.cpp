// The switching-value search on sample 1 (the single-product plant): its
// net present value taken to 0 by lowering the prices of its whole sales
// branch in up to 99 steps. Once from an empty cache (a reduced calculation
// per step), once with every step's value known (only the closing full
// calculation). The counters report the step calculations of each. Then a
// search of 40 steps on the brick plant and on the large project.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/loaded_project.h"
#include "model/project_file/project_file.h"
#include "results/switching.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = LoadedProject::slot;

// The search's services without questions: every box answered OK.
SwitchingServices silent_services() {
  SwitchingServices services = default_switching_services();
  services.askOkCancel = [](int, const char*) { return 0; };
  services.showError = [](int, const char*) {};
  return services;
}

void BM_SwitchingSearch(benchmark::State& state) {
  const bool cacheFull = state.range(0) == 1;
  BenchFolder folder;
  LoadedProject sample(std::string(VARNOK_SOURCE_DIR) + "/examples/" + samples::sample_files()[0].fileName);
  if (!sample.loaded() || !LoadedProject::calculate()) {
    state.SkipWithError("sample 1 cannot be calculated");
    return;
  }
  InputItem* sales = slots[slot].data.itemRoot(9);
  if (!sales) {
    state.SkipWithError("sample 1 has no sales branch");
    return;
  }
  const SwitchingServices services = silent_services();
  std::vector<SwitchingEntry> entries;
  int stepRuns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    entries.clear();
    insert_switching_entry(&entries, 0, sales);
    apply_typed_steps(&entries, {true}, 0, -99);
    SwitchingSearch search;
    search.targetKind = targetB;
    search.baseValue = fetch_npv_indicator(slot);
    search.targetValue = 0.0;
    search.entries = &entries;
    if (cacheFull) run_switching_search(&search, slot, services);  // fills the values
    search.stepRuns = 0;
    state.ResumeTiming();
    run_switching_search(&search, slot, services);
    stepRuns = search.stepRuns;
  }
  state.counters["step_runs"] = stepRuns;
  state.SetLabel(cacheFull ? "cache full" : "empty cache");
}
BENCHMARK(BM_SwitchingSearch)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A search of 40 steps, every one of them calculated: the prices of the
// whole sales branch lowered 1 % at a time towards a net present value
// that no step reaches, from an empty cache, with the closing full run.
// 0: the brick plant (sample 1); 1: the large project. per_step_ms is the
// search's time over its steps (the closing run included).
void BM_SwitchingSearch40(benchmark::State& state) {
  const bool large = state.range(0) == 1;
  std::string path = std::string(VARNOK_SOURCE_DIR) + "/examples/" + samples::sample_files()[0].fileName;
  BenchFolder largeFolder;
  if (large) {
    path = largeFolder.path() + "/large.Q30";
    set_server_folder();
    if (!samples::load_template(server_folder(), 1)) {
      state.SkipWithError("the template cannot be loaded");
      return;
    }
    samples::build_large_project(1);
    write_project_file(path.c_str(), 1);
    samples::free_slot(1);
  }
  BenchFolder folder;
  LoadedProject project(path);
  if (!project.loaded() || !LoadedProject::calculate()) {
    state.SkipWithError("the project cannot be calculated");
    return;
  }
  InputItem* sales = slots[slot].data.itemRoot(9);
  if (!sales) {
    state.SkipWithError("the project has no sales branch");
    return;
  }
  constexpr int steps = 40;
  const SwitchingServices services = silent_services();
  std::vector<SwitchingEntry> entries;
  int stepRuns = 0;
  double elapsedMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    entries.clear();
    insert_switching_entry(&entries, 0, sales);
    apply_typed_steps(&entries, {true}, 0, -steps);
    SwitchingSearch search;
    search.targetKind = targetB;
    search.baseValue = fetch_npv_indicator(slot);
    search.targetValue = -1e300;
    search.entries = &entries;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run_switching_search(&search, slot, services);
    elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stepRuns = search.stepRuns;
  }
  state.counters["step_runs"] = stepRuns;
  state.counters["per_step_ms"] = stepRuns > 0 ? elapsedMs / stepRuns : 0.0;
  state.SetLabel(large ? "large project" : "brick plant");
}
BENCHMARK(BM_SwitchingSearch40)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
