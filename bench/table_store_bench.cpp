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

// One table of `rows` top-level rows with values, as a builder writes it.
void write_table(int table, int rows, std::int32_t* nodes, std::int32_t* values) {
  TableRecord record = make_table_record();
  record.rootNode = *nodes;
  std::int32_t first = *nodes;
  *nodes += rows;
  std::vector<double> cells(rowWidth);
  for (int i = 0; i < rows; ++i) {
    RowNode node{};
    init_row_node(&node, nodes, 0, 3, 1000 + i);
    for (int c = 0; c < rowWidth; ++c) cells[static_cast<std::size_t>(c)] = i * 0.5 + c;
    store_node_row(&node, cells.data(), rowWidth, values, valuesPerPeriod);
    node.nextSibling = i + 1 < rows ? first + i + 1 : 0;
    write_row_node(static_cast<std::uint32_t>(first + i), node);
  }
  record.nodeCount = static_cast<std::int16_t>(rows);
  record.rowCount = static_cast<std::int16_t>(rows);
  record.rowWidth = rowWidth;
  record.valueFileType = valuesPerPeriod;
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
