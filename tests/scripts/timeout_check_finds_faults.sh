#!/usr/bin/env bash
# The timeout check fails on a build whose tests lack a timeout or a label,
# or run a suite of a test program without a timeout for each test shorter
# than the suite's, or give a walk's entry more than 30 minutes, and names
# each such test, and only those.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
# A build of its own: ctest lists a test's command only when the program is
# there, and leaves its files beside the listing.
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cp "$root/tests/scripts/timeout_fixture/CTestTestfile.cmake" "$build/"
printf '#!/bin/sh\n' > "$build/test_probe"
chmod +x "$build/test_probe"
out=$(cmake -DBUILD="$build" -P "$root/tests/scripts/every_test_has_a_timeout.cmake" 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the timeout check passed tests with faults"
grep -q "^without_timeout: has no timeout" <<<"$out" || fail "a test without a timeout not named"
grep -q "^without_label: has no label" <<<"$out" || fail "a test without a label not named"
grep -q "^suite_without_test_timeout: runs .*test_probe without a timeout for each of its tests" <<<"$out" ||
  fail "a suite without a timeout for each test not named"
grep -q "^suite_stopped_before_its_test: stops at 300 s, not later than each of its tests" <<<"$out" ||
  fail "a suite stopped by ctest before the watchdog not named"
grep -q "^walk_entry_too_long: stops at 3600 s, later than a walk's entry may (1800 s)" <<<"$out" ||
  fail "a walk's entry that stops too late not named"
grep -q "^script_with_both\|^suite_with_both\|^walk_entry_in_time" <<<"$out" &&
  fail "a test with its timeouts and label was named"
grep -q "5 of 8 tests lack a timeout or a label" <<<"$out" || fail "wrong count of faults"
echo "the timeout check named the five faults"
