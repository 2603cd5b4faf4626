// Whole calculations: reading each project, a full silent calculation with
// the table store (as the sensitivity analysis runs it dozens of times)
// against the floor of writing what it leaves, the first calculation of a
// fresh process against a fresh process's floor, and two floors for the
// store bytes a calculation leaves: one write per file, and the same
// records and rows written again through the store's own calls with nothing
// computed. The projects are the examples of the tests, the samples of
// examples/ and the large project the generator makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/loaded_project.h"
#include "engine/calc_run.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/table_records.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = LoadedProject::slot;

// The projects by number: the test examples, the samples, the large one
// (written once into a folder of its own).
std::vector<std::string> project_paths() {
  static const std::vector<std::string> projects = [] {
    // The large project's folder makes itself the work folder; the
    // caller's comes back afterwards.
    char workFolder[sizeof paths.workFolder];
    std::memcpy(workFolder, paths.workFolder, sizeof workFolder);
    static BenchFolder largeFolder;
    std::vector<std::string> list = {std::string(VARNOK_SOURCE_DIR) + "/tests/data/example_project.Q30",
                                     std::string(VARNOK_SOURCE_DIR) + "/tests/data/example_loans_project.Q30"};
    for (const samples::SampleFile& f : samples::sample_files()) {
      list.push_back(std::string(VARNOK_SOURCE_DIR) + "/examples/" + f.fileName);
    }
    const std::string large = largeFolder.path() + "/large.Q30";
    if (samples::load_template(server_folder(), 1)) {
      samples::build_large_project(1);
      write_project_file(large.c_str(), 1);
      samples::free_slot(1);
    }
    list.push_back(large);
    std::memcpy(paths.workFolder, workFolder, sizeof workFolder);
    return list;
  }();
  return projects;
}

std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void BM_ReadProject(benchmark::State& state) {
  const std::string path = project_paths()[static_cast<std::size_t>(state.range(0))];
  set_server_folder();
  for (auto _ : state) {
    reset_slot(slot);
    std::string templateFile;
    if (read_project_file(path.c_str(), &templateFile, slot) != 0) {
      state.SkipWithError("the project cannot be read");
      break;
    }
    free_slot_data(0, slot);
  }
  reset_slot(slot);
  state.SetLabel(name_of(path));
}

// The floor of a store in this process: the median of `runs` writes of its
// bytes, one write per file, in microseconds.
double floor_us(const BenchFolder& folder, const WorkFileBytes& bytes, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    write_floor(folder.path(), bytes);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A calculation repeated in one process, and against it the floor of
// writing the bytes it leaves in the store, measured in the same run:
// x_floor is the calculation's time over the floor's.
void BM_Calculate(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = project_paths()[static_cast<std::size_t>(state.range(0))];
  LoadedProject project(path);
  if (!project.loaded()) {
    state.SkipWithError("the project cannot be read");
    return;
  }
  // The first calculation of a process is BM_FirstCalculation's.
  if (!LoadedProject::calculate()) {
    state.SkipWithError("the table store could not be written");
    return;
  }
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!LoadedProject::calculate()) {
      state.SkipWithError("the table store could not be written");
      break;
    }
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  if (state.iterations() > 0) {
    const double floor = floor_us(folder, read_work_file_bytes(folder.path(), slot), 15);
    state.counters["floor_us"] = floor;
    state.counters["x_floor"] = total / static_cast<double>(state.iterations()) / floor;
  }
  state.SetLabel(name_of(path));
}

// What a fresh process of varnok-bench-run prints for one run: wall and
// processor nanoseconds, page faults; false when it failed.
struct FreshRun {
  double ms = 0.0;
  double faults = 0.0;
};
bool run_fresh(const std::string& arguments, FreshRun* run) {
  const std::string command = std::string(VARNOK_BENCH_RUN) + " " + arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  long long ns = 0, cpu = 0;
  long faults = 0, peak = 0;
  const int got = std::fscanf(pipe, "%lld %lld %ld %ld", &ns, &cpu, &faults, &peak);
  const int status = ::pclose(pipe);
  if (got != 4 || status != 0) return false;
  run->ms = static_cast<double>(ns) / 1e6;
  run->faults = static_cast<double>(faults);
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The first calculation of a process (a user's after opening the project):
// each iteration a new process that reads the project and calculates it
// once, and in turn a new process that computes as many doubles as the
// store holds into memory of its own and writes them into nine files, the
// floor. The time is the calculation's alone; x_floor is the median over
// the floor's median, faults the calculation's page faults.
void BM_FirstCalculation(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = project_paths()[static_cast<std::size_t>(state.range(0))];
  std::string sizes;
  {
    LoadedProject project(path);
    if (!project.loaded() || !LoadedProject::calculate()) {
      state.SkipWithError("the project cannot be calculated");
      return;
    }
    for (const std::string& bytes : read_work_file_bytes(folder.path(), slot)) sizes += " " + std::to_string(bytes.size());
  }
  std::vector<double> calculations, floors, faults;
  for (auto _ : state) {
    FreshRun floor, calculation;
    if (!run_fresh("floor " + folder.path() + sizes, &floor) || !run_fresh("calculate " + path, &calculation)) {
      state.SkipWithError("varnok-bench-run failed");
      break;
    }
    floors.push_back(floor.ms);
    calculations.push_back(calculation.ms);
    faults.push_back(calculation.faults);
    state.SetIterationTime(calculation.ms / 1e3);
  }
  if (!calculations.empty()) {
    state.counters["floor_ms"] = median(floors);
    state.counters["x_floor"] = median(calculations) / median(floors);
    state.counters["faults"] = median(faults);
  }
  state.SetLabel(name_of(path));
}

// What one calculation of the project leaves in the store: its files'
// bytes, and its records and rows to write again through the store.
struct StoreContent {
  WorkFileBytes bytes;
  std::vector<TableRecord> tables;
  std::vector<RowNode> nodes;
  // Per value file, its rows in order with their widths.
  std::map<std::pair<int, std::int32_t>, std::vector<double>> rows;
  std::size_t rowBytes = 0;
};

bool capture_store(const std::string& path, const BenchFolder& folder, StoreContent* content) {
  LoadedProject project(path);
  if (!project.loaded() || !LoadedProject::calculate()) return false;
  content->bytes = read_work_file_bytes(folder.path(), slot);
  open_work_files(slot);
  for (std::uint32_t t = 1, n = count_table_records(); t <= n; ++t) {
    TableRecord record{};
    read_table_record(t, &record);
    content->tables.push_back(record);
  }
  for (std::uint32_t n = 1, count = count_row_nodes(); n <= count; ++n) {
    RowNode node{};
    read_row_node(n, &node);
    content->nodes.push_back(node);
  }
  // Each value row once, with the width of the table its node belongs to
  // (a table's nodes follow its root node up to the next table's).
  std::vector<const TableRecord*> byRoot;
  for (const TableRecord& record : content->tables) {
    if (record.rootNode > 0) byRoot.push_back(&record);
  }
  std::sort(byRoot.begin(), byRoot.end(), [](auto* a, auto* b) { return a->rootNode < b->rootNode; });
  std::size_t owner = 0;
  for (std::size_t n = 1; n <= content->nodes.size() && !byRoot.empty(); ++n) {
    while (owner + 1 < byRoot.size() && static_cast<std::size_t>(byRoot[owner + 1]->rootNode) <= n) ++owner;
    const TableRecord& record = *byRoot[owner];
    const std::int32_t row = content->nodes[n - 1].valueRow;  // a packed field: copied, not bound
    const int file = record.valueFileType;
    const std::int16_t width = record.rowWidth;
    const auto key = std::make_pair(file, row);
    if (row <= 0 || width <= 0 || content->rows.count(key)) continue;
    std::vector<double> cells(static_cast<std::size_t>(width));
    if (read_value_row(static_cast<std::int16_t>(file), width, cells.data(), row)) {
      content->rowBytes += cells.size() * sizeof(double);
      content->rows.emplace(key, std::move(cells));
    }
  }
  close_work_files();
  return true;
}

// The store content of the benchmark's project; false (the benchmark
// skipped) when it cannot be calculated.
bool captured(benchmark::State& state, const BenchFolder& folder, StoreContent* content, std::string* name) {
  const std::string path = project_paths()[static_cast<std::size_t>(state.range(0))];
  *name = name_of(path);
  if (capture_store(path, folder, content)) return true;
  state.SkipWithError("the project cannot be calculated");
  return false;
}

// The floor of the store: the bytes a calculation leaves, one write per file.
void BM_CalculateFloor(benchmark::State& state) {
  BenchFolder folder;
  StoreContent content;
  std::string name;
  if (!captured(state, folder, &content, &name)) return;
  for (auto _ : state) write_floor(folder.path(), content.bytes);
  state.SetLabel(name + ", " + std::to_string(total_size(content.bytes)) + " bytes");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(total_size(content.bytes)));
}

// The floor through the store's own calls: the same tables, nodes and value
// rows written into a new set of files, nothing computed.
void BM_CalculateStoreFloor(benchmark::State& state) {
  BenchFolder folder;
  StoreContent content;
  std::string name;
  if (!captured(state, folder, &content, &name)) return;
  for (auto _ : state) {
    create_work_files(slot);
    for (const auto& [key, cells] : content.rows) {
      append_value_row(static_cast<std::int16_t>(key.first), static_cast<std::int16_t>(cells.size()), cells.data());
    }
    for (std::size_t n = 0; n < content.nodes.size(); ++n) {
      write_row_node(static_cast<std::uint32_t>(n + 1), content.nodes[n]);
    }
    for (std::size_t t = 0; t < content.tables.size(); ++t) {
      write_table_record(static_cast<std::uint32_t>(t + 1), content.tables[t]);
    }
    close_work_files();
  }
  const std::size_t bytes =
      content.rowBytes + content.nodes.size() * sizeof(RowNode) + content.tables.size() * sizeof(TableRecord);
  state.SetLabel(name + ", " + std::to_string(bytes) + " bytes");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  delete_work_files();
}

// 0, 1 the test examples; 2 to 4 the samples; 5 the large project.
constexpr int lastProject = 5;
BENCHMARK(BM_ReadProject)->DenseRange(0, lastProject);
BENCHMARK(BM_Calculate)->DenseRange(0, lastProject)->Unit(benchmark::kMicrosecond);
// The dairy and the large project, each in fresh processes.
BENCHMARK(BM_FirstCalculation)->Arg(3)->Arg(lastProject)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateFloor)->DenseRange(0, lastProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateStoreFloor)->DenseRange(0, lastProject)->Unit(benchmark::kMicrosecond);

}  // namespace
