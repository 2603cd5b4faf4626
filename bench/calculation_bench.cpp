// A full calculation of each example project, silent as the sensitivity
// analysis runs it dozens of times, and the floor of writing the working
// files it leaves with one write per file.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "engine/calc_run.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"

namespace {

constexpr int slot = 0;

// The example project loaded into slot 0 with its results tree, and the
// folders the calculation needs.
class LoadedExample {
 public:
  explicit LoadedExample(const char* name) {
    const std::string server = std::string(built_server_folder()) + "/";
    std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
    std::memcpy(paths.serverFolder, server.data(), std::min(server.size(), sizeof paths.serverFolder - 1));
    rebuild_settings_record(settings, paths.workFolder);
    interfaceLanguage = 1;
    install_tree_free_hooks();
    reset_slot(slot);
    const std::string path = std::string(VARNOK_SOURCE_DIR) + "/tests/data/" + name;
    std::string templateFile;
    loaded_ = read_project_file(path.c_str(), &templateFile, slot) == 0;
    if (!loaded_) return;
    ProjectSlot& s = slots[slot];
    s.templateName = templateFile.substr(0, templateFile.find('.'));
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
  }
  ~LoadedExample() {
    delete_work_files();
    free_slot_data(0, slot);
    reset_slot(slot);
  }
  LoadedExample(const LoadedExample&) = delete;
  LoadedExample& operator=(const LoadedExample&) = delete;

  bool loaded() const { return loaded_; }

  // One silent run; false when it did not write its tables.
  static bool calculate() {
    calcMode = calcSilent;
    run_project_calculation(slot);
    calcMode = calcWithProgress;
    return slots[slot].calcWarnings[warningWriteFailed] == 0;
  }

 private:
  bool loaded_ = false;
};

const char* const examples[] = {"example_project.Q30", "example_loans_project.Q30"};

void BM_CalculateExample(benchmark::State& state) {
  BenchFolder folder;
  LoadedExample example(examples[state.range(0)]);
  if (!example.loaded()) {
    state.SkipWithError("the example project cannot be read");
    return;
  }
  for (auto _ : state) {
    if (!LoadedExample::calculate()) {
      state.SkipWithError("the table store could not be written");
      break;
    }
  }
  state.SetLabel(examples[state.range(0)]);
}
BENCHMARK(BM_CalculateExample)->DenseRange(0, 1);

// The bytes one calculation of the example leaves, one write per file.
void BM_CalculateExampleFloor(benchmark::State& state) {
  BenchFolder folder;
  WorkFileBytes bytes;
  {
    LoadedExample example(examples[state.range(0)]);
    if (!example.loaded() || !LoadedExample::calculate()) {
      state.SkipWithError("the example project cannot be calculated");
      return;
    }
    bytes = read_work_file_bytes(folder.path(), slot);
  }
  for (auto _ : state) write_floor(folder.path(), bytes);
  state.SetLabel(std::string(examples[state.range(0)]) + ", " + std::to_string(total_size(bytes)) + " bytes");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(total_size(bytes)));
}
BENCHMARK(BM_CalculateExampleFloor)->DenseRange(0, 1);

}  // namespace
