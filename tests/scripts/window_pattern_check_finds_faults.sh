#!/usr/bin/env bash
# The window pattern check fails on a tree whose windows leave the pattern,
# names each offending line, and keeps its list of files not yet migrated
# exact.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
fixture="$root/tests/scripts/window_pattern_fixture"
out=$(cmake -DROOT="$fixture" "-DNOT_YET_MIGRATED=results/listed_but_done.cpp;results/gone.cpp" \
      -P "$root/cmake/CheckWindowPattern.cmake" 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the pattern check passed a tree with faults"
grep -q "shell/bad_dialog.cpp:3: names a window kind" <<<"$out" || fail "a kind outside the kinds header not named"
grep -q "shell/bad_dialog.cpp:5: reaches a child by a literal number" <<<"$out" || fail "a child by number not named"
grep -q "shell/bad_dialog.cpp:6: runs a modal loop of its own" <<<"$out" || fail "a modal loop not named"
grep -q "shell/menu_command.cpp:5: a bare command number" <<<"$out" || fail "a bare command not named"
grep -q "window_kinds.h:7: kind 29 is named twice" <<<"$out" || fail "a kind named twice not found"
grep -q "window_kinds.h:8: the name project is given twice" <<<"$out" || fail "a name given twice not found"
grep -q "results/listed_but_done.cpp: follows the pattern now" <<<"$out" || fail "a migrated file still listed not named"
grep -q "results/gone.cpp: listed as not yet migrated, but there is no such file" <<<"$out" || fail "a listed file that is gone not named"
grep -q "windows/own_state.cpp:3: keeps an opening's values in a variable of the file" <<<"$out" ||
  fail "a pending variable not named"
grep -q "windows/own_state.cpp:6: keeps an opening's values in a variable of the file" <<<"$out" ||
  fail "a pending variable after its struct not named"
grep -q "windows/own_state.cpp:12: a recipe that can change" <<<"$out" || fail "a mutable recipe not named"
grep -q "windows/own_state.cpp:14: a recipe that can change" <<<"$out" || fail "a mutable static recipe not named"
grep -q "windows/own_state.cpp:18: a state_of or slot_of of its own" <<<"$out" || fail "an own state_of not named"
grep -q "windows/own_state.cpp:19: a state_of or slot_of of its own" <<<"$out" || fail "an own slot_of not named"
grep -q "windows/own_accessors.cpp:3: a function that only hands on the window's block or slot" <<<"$out" ||
  fail "a function that only returns the window's block not named"
grep -q "windows/own_accessors.cpp:6: a function that only hands on the window's block or slot" <<<"$out" ||
  fail "a function that only returns the window's slot not named"
grep -q "windows/own_accessors.cpp:\(9\|1[0-9]\):" <<<"$out" && fail "a function that does more than hand on the block or slot was named"
for n in 3 4 5; do
  grep -q "windows/own_kinds.cpp:$n: a field kind or edit permission of its own" <<<"$out" ||
    fail "a field kind or edit permission of a window's own (line $n) not named"
done
grep -q "windows/own_kinds.cpp:7: an edit-context kind as a bare number" <<<"$out" || fail "a bare kind not named"
grep -q "windows/own_kinds.cpp:8: an edit-context kind as a bare number" <<<"$out" || fail "a kind cast from a number not named"
grep -q "framework/own_ways.cpp:5: an edit-context kind as a bare number" <<<"$out" ||
  fail "a bare kind in the framework not named"
grep -q "framework/own_ways.cpp:[34]:" <<<"$out" && fail "the framework's own modal loop or slot_of was named"
grep -q "good_dialog" <<<"$out" && fail "a file on the pattern was named"
grep -q "22 place(s) outside the window pattern" <<<"$out" || fail "wrong count of faults"
echo "the window pattern check named the twenty-two faults"
