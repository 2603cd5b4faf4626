// The switching-value search on sample 1 (the single-product plant): its
// net present value taken to 0 by lowering the prices of its whole sales
// branch in up to 99 steps. Once from an empty cache (a reduced calculation
// per step), once with every step's value known (only the closing full
// calculation). The counters report the step calculations of each.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_folder.h"
#include "bench/loaded_project.h"
#include "results/switching.h"
#include "tools/samples/sample_projects.h"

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

}  // namespace
