#!/usr/bin/env bash
# The layer check fails on a tree that includes against the layers and
# names each offending include, and only those.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(cmake -DROOT="$root/tests/scripts/layer_fixture" -P "$root/cmake/CheckLayers.cmake" 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the layer check passed a tree with faults"
grep -q "model/reaches_up.h: includes framework/window_context.h" <<<"$out" || fail "model -> framework not named"
grep -q "model/reaches_up.h: includes the Qt header QString" <<<"$out" || fail "Qt in the model not named"
grep -q "framework/reaches_shell.cpp: includes shell/startup.h" <<<"$out" || fail "framework -> shell not named"
grep -q "engine/calc_run.h\|model/records.h\|engine/fine.cpp" <<<"$out" && fail "an allowed include was named"
grep -q "3 include(s) against" <<<"$out" || fail "wrong count of faults"
echo "the layer check named the three faults"
