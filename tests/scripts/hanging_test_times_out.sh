#!/usr/bin/env bash
# A test that hangs is stopped at its own timeout and reported as failed,
# by name, though ctest runs its whole suite in one process: the probe of
# the folder tests/timeouts hangs when asked to. It runs here as the build
# registered it (timeouts and label included), from a test file of its own,
# so that this run leaves the build's test logs alone. The watchdog of the
# test main must stop it, not ctest at the entry's longer timeout.
set -u
build="$1"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'include("%s/tests/test_timeouts_include.cmake")\n' "$build" > "$probe/CTestTestfile.cmake"
out=$(VARNOK_TEST_HANG=1 ctest --test-dir "$probe" -L '^timeouts$' --output-on-failure 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the hanging test was not reported as failed"
grep -q "\[ TIMEOUT  \] the test Timeouts.HangsWhenAskedTo ran longer than its timeout of 5 s" <<<"$out" ||
  fail "the watchdog did not stop the hanging test at its own timeout, naming it"
if grep -q "\*\*\*Timeout" <<<"$out"; then fail "ctest, not the watchdog, stopped the hanging test"; fi
grep -q "1 tests failed out of 1" <<<"$out" || fail "not exactly the one entry of the hanging test ran and failed"
grep -q "\[       OK \] Timeouts.PassesBeforeTheHang" <<<"$out" ||
  fail "the test before the hanging one did not run and pass in the same process"
echo "the watchdog stopped the hanging test at its own timeout and named it"
