// The benchmark program's main: the library's own, and then the toolkit
// ended as the program itself ends it, before any static object goes.
#include <benchmark/benchmark.h>

#include "bench/bench_toolkit.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  end_bench_toolkit();
  return 0;
}
