#!/usr/bin/env bash
# Sets up the machine, builds everything with the sanitizers and runs every
# test. Exits non-zero when a test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build/test"
# Tests of windows run headless; test discovery runs the programs too.
export QT_QPA_PLATFORM=offscreen
# The leak check's thread scan can read a bogus dynamic TLS block of a
# library loaded at run time (the print dialog's CUPS) and crash after the
# test has passed; not intercepting __tls_get_addr avoids that scan.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNOK_SANITIZE=ON -DVARNOK_BENCH=ON
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
