#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each one for
# the given number of seconds (default 20) on its seed corpus under
# fuzz/corpus/<target without "fuzz_">. New inputs go to build/fuzz/corpus,
# never into the committed seeds; a crash leaves its input in
# build/fuzz/artifacts and makes the script fail.
#
#   bash scripts/fuzz.sh [seconds per target] [target ...]
#
# With VARNOK_FUZZ_RUNS=N (as CI does) each target instead makes exactly N
# runs from a fixed random seed on a fresh work corpus, so that a run
# finds the same inputs on every machine and CI's verdict does not depend
# on luck; the seconds then only cap a slow machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build="$root/build/fuzz"

if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: seconds must be a whole number: $seconds" >&2
  exit 2
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in "$root"/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOK_FUZZ=ON -DVARNOK_TESTS=OFF -DVARNOK_BENCH=OFF >/dev/null
# The project-file target reads the templates of the server folder the build writes.
cmake --build "$build" --target varnok_server_files "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export VARNOK_SERVER_DIR="$build/server"

failed=()
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/${target#fuzz_}"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  [[ -d $seeds ]] || { echo "fuzz: no seed corpus $seeds" >&2; failed+=("$target"); continue; }
  limits=(-max_total_time="$seconds")
  if [[ -n ${VARNOK_FUZZ_RUNS:-} ]]; then
    rm -rf "$work" && mkdir -p "$work"
    limits=(-runs="$VARNOK_FUZZ_RUNS" -seed=1 -max_total_time="$seconds")
    echo "fuzz: $target for $VARNOK_FUZZ_RUNS runs"
  else
    echo "fuzz: $target for ${seconds}s"
  fi
  if ! "$build/fuzz/$target" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$seeds" >"$build/$target.log" 2>&1; then
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -h "^stat::number_of_executed_units\|^Done" "$build/$target.log" || true
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
