// The table store: writing rows as a builder does and fetching them by key
// path as readers do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

constexpr std::int16_t rowWidth = 24;  // 20 periods

// The shape of one kind of table: its value file and row width.
struct TableShape {
  std::int16_t type = valuesPerPeriod;
  std::int16_t width = rowWidth;
};

// One table of `rows` top-level rows with values, as a builder writes it;
// `values` is the row counter of the shape's value file.
void write_table(int table, int rows, std::int32_t* nodes, std::int32_t* values, TableShape shape = {}) {
  TableRecord record = make_table_record();
  record.rootNode = *nodes;
  std::int32_t first = *nodes;
  *nodes += rows;
  std::vector<double> cells(static_cast<std::size_t>(shape.width));
  for (int i = 0; i < rows; ++i) {
    RowNode node{};
    init_row_node(&node, nodes, 0, 3, 1000 + i);
    for (int c = 0; c < shape.width; ++c) cells[static_cast<std::size_t>(c)] = i * 0.5 + c;
    store_node_row(&node, cells.data(), shape.width, values, shape.type);
    node.nextSibling = i + 1 < rows ? first + i + 1 : 0;
    write_row_node(static_cast<std::uint32_t>(first + i), node);
  }
  record.nodeCount = static_cast<std::int16_t>(rows);
  record.rowCount = static_cast<std::int16_t>(rows);
  record.rowWidth = shape.width;
  record.valueFileType = shape.type;
  write_table_record(static_cast<std::uint32_t>(table), record);
}

// A new store for slot 0 holding `tables` tables of `rows` rows; left open.
void write_store(int tables, int rows) {
  workFileError = 0;
  create_work_files(0);
  std::int32_t nodes = 1;
  std::int32_t values = 1;
  for (int t = 1; t <= tables; ++t) write_table(t, rows, &nodes, &values);
}

// The store of a project at the limits of the horizon: 192 planning
// periods, 61 accounting years, 72 production periods and 54 production
// years, 200 tables of 60 rows per period and as many per year, 60 of 30
// rows per production period and per production year (about 28 MB).
void write_large_store() {
  workFileError = 0;
  create_work_files(0);
  std::int32_t nodes = 1;
  std::int32_t perPeriod = 1, perYear = 1, perProductionPeriod = 1, perProductionYear = 1;
  int table = 1;
  for (int t = 0; t < 200; ++t) {
    write_table(table++, 60, &nodes, &perPeriod, {valuesPerPeriod, 196});
    write_table(table++, 60, &nodes, &perYear, {valuesPerYear, 65});
  }
  for (int t = 0; t < 60; ++t) {
    write_table(table++, 30, &nodes, &perProductionPeriod, {valuesPerProductionPeriod, 76});
    write_table(table++, 30, &nodes, &perProductionYear, {valuesPerProductionYear, 58});
  }
}

void BM_WriteLargeStore(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    write_large_store();
    close_work_files();
  }
  const WorkFileBytes bytes = read_work_file_bytes(folder.path(), 0);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(total_size(bytes)));
  state.SetLabel(std::to_string(total_size(bytes)) + " bytes");
}
BENCHMARK(BM_WriteLargeStore)->Unit(benchmark::kMillisecond);

void BM_WriteLargeStoreFloor(benchmark::State& state) {
  BenchFolder folder;
  write_large_store();
  close_work_files();
  const WorkFileBytes bytes = read_work_file_bytes(folder.path(), 0);
  for (auto _ : state) write_floor(folder.path(), bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(total_size(bytes)));
}
BENCHMARK(BM_WriteLargeStoreFloor)->Unit(benchmark::kMillisecond);

void BM_WriteTables(benchmark::State& state) {
  BenchFolder folder;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    write_store(10, rows);
    close_work_files();
  }
  state.SetItemsProcessed(state.iterations() * 10 * rows);
}
BENCHMARK(BM_WriteTables)->Arg(20)->Arg(200);

// The same bytes as BM_WriteTables writes, one write per file.
void BM_WriteTablesFloor(benchmark::State& state) {
  BenchFolder folder;
  const int rows = static_cast<int>(state.range(0));
  write_store(10, rows);
  close_work_files();
  const WorkFileBytes bytes = read_work_file_bytes(folder.path(), 0);
  for (auto _ : state) write_floor(folder.path(), bytes);
  state.SetItemsProcessed(state.iterations() * 10 * rows);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(total_size(bytes)));
}
BENCHMARK(BM_WriteTablesFloor)->Arg(20)->Arg(200);

void BM_FetchRows(benchmark::State& state) {
  BenchFolder folder;
  const int rows = static_cast<int>(state.range(0));
  write_store(1, rows);
  RowNode node;
  std::vector<double> row;
  std::int16_t width = 0;
  int key = 0;
  for (auto _ : state) {
    std::int32_t keys[1] = {1000 + key};
    std::int16_t subKeys[1] = {3};
    benchmark::DoNotOptimize(fetch_table_row(1, keys, subKeys, 0, &node, &row, &width));
    key = (key + 7) % rows;
  }
  close_work_files();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchRows)->Arg(20)->Arg(200);

}  // namespace
