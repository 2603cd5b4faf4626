#!/usr/bin/env bash
# A test that hangs is stopped at its timeout and reported as failed: the
# probe of the folder tests/timeouts hangs when asked to. It runs here as
# the build registered it (its timeout and label included), from a test
# file of its own, so that this run leaves the build's test logs alone.
set -u
build="$1"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'include("%s/tests/test_timeouts[1]_include.cmake")\n' "$build" > "$probe/CTestTestfile.cmake"
out=$(VARNOK_TEST_HANG=1 ctest --test-dir "$probe" -L '^timeouts$' --output-on-failure 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the hanging test was not reported as failed"
grep -q "Timeouts.HangsWhenAskedTo .*\*\*\*Timeout" <<<"$out" || fail "the hanging test was not stopped at its timeout"
grep -q "1 tests failed out of 1" <<<"$out" || fail "not exactly the one hanging test ran and failed"
echo "the hanging test was stopped at its timeout and failed"
