#!/usr/bin/env bash
# The window-test check fails on a tree whose window tests set widgets, send
# a user's events by hand (to a widget named or found by a call), press
# buttons by the toolkit's call, reach past the user's way in (keys to a
# named widget, a command, a handler, a scroll, a size, a tool-bar button,
# the outline's cursor, a press, a pointer move, a branch, a scroll, a line's
# menu command, a dialog's run, a clipboard hook, the outline's view, a
# table's inclusion or the opening of a line by hand), assign to a window's
# state, its edit context or an item's working copy (also as a whole, or by
# handing it to a call of the program that changes it), or set the
# whole-branch option, the results' validity, a table's inclusion, a
# running calculation or the backups' minutes, opens an item's window (or
# assigns one by hand), runs a backup's tick or refreshes an outline's
# branch by the program's call, names each offending line,
# passes the reads and the calls a file is allowed, and keeps its lists of
# files exact.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
fixture="$root/tests/scripts/window_test_fixture"
listed="tests/gui/listed_test.cpp;tests/gui/converted_test.cpp;tests/gui/gone_test.cpp"
allowed="tests/gui/allowed_bypass_test.cpp=Vgm_MoveWidget;tests/gui/converted_test.cpp=Vgm_MoveWidget"
allowed="$allowed;tests/gui/clipboard_allowed_test.cpp=editContext;tests/gui/clipboard_allowed_test.cpp=clipboardHook"
allowed="$allowed;tests/gui/converted_test.cpp=editContext;tests/gui/converted_test.cpp=clipboardHook"
allowed="$allowed;tests/gui/results_allowed_test.cpp=resultsValid;tests/gui/results_allowed_test.cpp=toggle41"
allowed="$allowed;tests/gui/converted_test.cpp=resultsValid"
allowed="$allowed;tests/gui/results_allowed_test.cpp=nodeState;tests/gui/converted_test.cpp=backupMinutes"
byHand="tests/gui/results_listed_test.cpp;tests/gui/converted_test.cpp"
out=$(cmake -DROOT="$fixture" "-DNOT_YET_CONVERTED=$listed" "-DALLOWED_BYPASSES=$allowed" "-DRESULTS_VALID_BY_HAND=$byHand" \
  -P "$root/cmake/CheckWindowTests.cmake" 2>&1)
status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[[ $status -ne 0 ]] || fail "the check passed a tree with faults"
bad=tests/gui/bad_window_test.cpp
expect() { grep -q "$1" <<<"$out" || fail "$2"; }
grep -q "$bad:4:" <<<"$out" && fail "binding a state block to a name was named"
expect "$bad:5: assigns to a window's state" "a flag set in a state bound to a name not named"
expect "$bad:6: sets a widget with Tkit_EditSetText" "a field's text set not named"
expect "$bad:7: sends Ev_FocusLost by hand" "a focus event sent by hand not named"
expect "$bad:8: sets a widget with Tkit_ListSetCursor" "a grid's cursor set not named"
expect "$bad:9: sets a widget with Vgm_SetFocus" "the focus set not named"
expect "$bad:10: assigns to a window's state" "an assignment through recipe_block not named"
expect "$bad:11: assigns to a window's state" "an increment of the state not named"
expect "$bad:12: assigns to a window's state" "a compound assignment into a row not named"
expect "$bad:13: assigns to a window's state" "a changing call on the state not named"
expect "$bad:19: sends Ev_FocusGot by hand" "a focus event sent to a widget found by a call not named"
expect "$bad:20: sends Ev_CommitEdit by hand" "the edit context set by hand not named"
expect "$bad:21: presses a button with Tkit_ButtonPress" "a button pressed by the toolkit's call not named"
expect "$bad:22: sends Ev_CellClick by hand" "a cell click sent to a widget found by nested calls not named"
expect "$bad:26: assigns to a window's state" "an assignment through recipe_state not named"
expect "$bad:28: assigns to a window's state" "a write through a name bound by recipe_state not named"
for line in 1 2 14 15 16 23 27; do
  grep -q "$bad:$line:" <<<"$out" && fail "line $line (a comment, a read, a refresh) was named"
done
bypass=tests/gui/bypass_window_test.cpp
expect "$bypass:8: press_key sends a key to the widget it names" "a key sent to a named widget not named"
expect "$bypass:9: type_key gives the widget the focus" "a key typed on a widget given the focus not named"
expect "$bypass:10: handle_mini_button calls the mini button's handler" "a mini button's handler called not named"
expect "$bypass:11: sync_input_line fills the input line by hand" "the input line filled by hand not named"
expect "$bypass:12: Vgm_ChooseCommand runs a command that no menu item gave" "a command run by hand not named"
expect "$bypass:13: set_row_expanded unfolds a result row by hand" "a result row unfolded by hand not named"
expect "$bypass:14: show_result_node shows a result node by hand" "a result node shown by hand not named"
expect "$bypass:15: Tkit_AreaScrollTo scrolls by hand" "an area scrolled by hand not named"
expect "$bypass:16: Vgm_MoveWidget sizes a widget by hand" "a widget sized by hand not named"
expect "$bypass:17: update_win_pri_buttons brings the window's buttons up to date by hand" "buttons refreshed by hand not named"
expect "$bypass:18: sends Ev_AreaResized by hand" "a resize sent by hand not named"
expect "$bypass:19: Tkit_ToolBarPress presses a tool-bar button by hand" "a tool-bar button pressed by hand not named"
expect "$bypass:20: Tkit_TreeSetCursor puts the outline's cursor on a line by hand" "the outline's cursor set by hand not named"
expect "$bypass:21: move_outline_cursor makes the outline's cursor line the current one" "the outline's line made current by hand not named"
expect "$bypass:22: Tkit_TreeSimulatePress sends the outline a mouse press by hand" "a press sent to the outline by hand not named"
expect "$bypass:23: run_node_menu_command runs a command of a line's menu by hand" "a line's menu command run by hand not named"
expect "$bypass:24: expand_input_branch opens an outline's branch by hand" "an outline's branch opened by hand not named"
expect "$bypass:25: expand_result_branch opens a results outline's branch by hand" "a results outline's branch opened by hand not named"
expect "$bypass:26: Tkit_TreeSimulateMove sends the outline a pointer move by hand" "a pointer move sent to the outline not named"
expect "$bypass:27: Tkit_TreeSimulateLeave tells the outline the pointer left by hand" "the pointer's leaving sent to the outline not named"
expect "$bypass:28: Tkit_TreeSetScrollState scrolls an outline by hand" "an outline scrolled by hand not named"
grep -q "$bypass:29:" <<<"$out" && fail "reading the outline's scroll was named"
grep -q "$bypass:4:" <<<"$out" && fail "a window's own callback handing its event on was named"
expect "tests/gui/dialog_run_test.cpp:4: Vgm_EndModal ends a dialog's run by hand" "a dialog's run ended by hand not named"
grep -q "dialog_run_test.cpp:[78]:" <<<"$out" && fail "a dialog closed by OK, or the guard against one left open, was named"
clip=tests/gui/clipboard_window_test.cpp
expect "$clip:4: sets the edit context by hand" "the share's percentage set not named"
expect "$clip:6: sets the edit context by hand" "the edit context set through a bound name not named"
expect "$clip:7: sets the edit context by hand" "the edit context replaced through a bound name not named"
expect "$clip:8: sets the edit context by hand" "the recorded block set not named"
expect "$clip:10: calls the clipboard hook copy_grid_selection" "a grid's clipboard hook called not named"
expect "$clip:11: calls the clipboard hook table_editor_paste" "the table editor's clipboard hook called not named"
expect "$clip:12: calls the clipboard hook measureSelection" "a registered module's hook called not named"
expect "$clip:13: calls the clipboard hook measure_win_res_selection" "a window module's own hook called not named"
for line in 1 2 5 9 14; do
  grep -q "$clip:$line:" <<<"$out" && fail "line $line (a comment, the binding, a read, the registration) was named"
done
grep -q "clipboard_allowed_test.cpp:" <<<"$out" && fail "an edit context or a hook a file is allowed was named"
expect "tests/gui/converted_test.cpp: no longer calls editContext" "an edit context allowance no longer used not named"
expect "tests/gui/converted_test.cpp: no longer calls clipboardHook" "a clipboard hook allowance no longer used not named"
grep -q "allowed_bypass_test.cpp:" <<<"$out" && fail "a call a file is allowed was named"
expect "tests/gui/converted_test.cpp: no longer calls Vgm_MoveWidget" "an allowance no longer used not named"
expect "tests/app/walk_step_test.cpp:3: sets a widget with Tkit_ComboSelect" "a combo's choice in tests/app not named"
expect "tests/app/walk_step_test.cpp:4: assigns to a window's state" "an assignment through editor_state not named"
expect "tests/app/walk_step_test.cpp:6: assigns to a window's state" "an assignment into the state an editor fixture opened not named"
grep -q "walk_step_test.cpp:[57]:" <<<"$out" && fail "opening an editor or reading its state was named"
copied=tests/gui/working_copy_test.cpp
expect "$copied:5: assigns to a window's state" "a write through a name bound to a working copy not named"
expect "$copied:6: assigns to a window's state" "a write through the test's function that hands out the copy not named"
expect "$copied:7: assigns to a window's state" "a write to each entry of the copy in a loop not named"
expect "$copied:8: assigns to a window's state" "a write into a working copy cast in place not named"
expect "$copied:10: assigns to a window's state" "a changing call on a copy bound to a pointer not named"
expect "$copied:11: assigns to a window's state" "a write through a fixture's function that hands out the copy not named"
for line in 2 4 9 12 13 14 15 18; do
  grep -q "$copied:$line:" <<<"$out" && fail "line $line of the working-copy test (a binding, a read, a const read) was named"
done
grep -q "working_copy_fixture.h:" <<<"$out" && fail "the fixture's function that hands out the copy was named"
views=tests/gui/outline_state_test.cpp
expect "$views:4: set_view_mode switches the outline's view by hand" "a view switched by hand not named"
expect "$views:5: set_outline_view switches the outline's view by hand" "a view switched by the framework's call not named"
expect "$views:6: switch_result_inclusion switches a result table's inclusion by hand" "an inclusion switched by hand not named"
expect "$views:7: activate_current_line opens the outline's current line by hand" "a line opened by hand not named"
expect "$views:8: sets the whole-branch option by hand" "the whole-branch option set by hand not named"
expect "$views:9: declares the results valid or out of date by hand" "results declared valid by hand not named"
expect "$views:10: declares the results valid or out of date by hand" "results declared out of date through a chain not named"
expect "$views:14: sets the whole-branch option by hand" "the whole-branch option set through the window state not named"
for line in 1 2 11 12 13 15; do
  grep -q "$views:$line:" <<<"$out" && fail "line $line of the outline-state test (a comment, a read, a local) was named"
done
grep -q "results_allowed_test.cpp:\|results_listed_test.cpp:" <<<"$out" && fail "a state a file is allowed, or a listed file, was named"
expect "tests/gui/converted_test.cpp: no longer sets resultsValid" "a state allowance no longer used not named"
expect "tests/gui/converted_test.cpp: no longer declares results valid by hand" "a file listed as declaring results by hand that no longer does not named"
reach=tests/gui/outline_reach_test.cpp
expect "$reach:5: leaves a result table out of the results or takes it in by hand" "a table's inclusion set by hand not named"
expect "$reach:6: declares a calculation running by hand" "a calculation declared running by hand not named"
expect "$reach:7: sets the minutes between backups by hand" "the backups' minutes set by hand not named"
expect "$reach:8: open_node_window opens an item's window by hand" "an item's window opened by hand not named"
expect "$reach:9: backup_tick runs a backup's tick by hand" "a backup's tick run by hand not named"
expect "$reach:10: refresh_outline_branch_of refreshes an outline's branch by hand" "an outline's branch refreshed by hand not named"
expect "$reach:15: Vgm_CloseWindow closes a window by hand" "a window closed by the toolkit's call not named"
expect "$reach:17: opens an item's window by hand" "an item's open window assigned by hand not named"
for line in 1 2 3 11 12 13 14 16 18 19; do
  grep -q "$reach:$line:" <<<"$out" && fail "line $line of the outline-reach test (a comment, a read, a local, another call, the fixture's teardown) was named"
done
expect "tests/gui/converted_test.cpp: no longer sets backupMinutes" "a backup-minutes allowance no longer used not named"
whole=tests/gui/whole_state_test.cpp
expect "$whole:5: hands a window's state to make_loan_table_copy, which changes it" "a working copy handed to a call that fills it not named"
expect "$whole:9: assigns to a window's state" "a whole working copy assigned through a reference not named"
expect "$whole:12: assigns to a window's state" "a write through a reference to a row of the state not named"
expect "$whole:13: assigns to a window's state" "a row of the state assigned at a nested index not named"
expect "$whole:14: assigns to a window's state" "a whole state assigned through its pointer not named"
expect "$whole:15: assigns to a window's state" "a write through a function that hands out a part of the copy not named"
expect "$whole:16: hands a window's state to init_loan_data, which changes it" "a working copy handed to a call through a reference not named"
expect "$whole:17: hands a window's state to apply, which changes it" "a state handed to a module's changing member not named"
for line in 3 4 8 10 11 18 19 20 21 22 23 24 25 26 29 31 32; do
  grep -q "$whole:$line:" <<<"$out" && fail "line $line of the whole-state test (a binding, a read, a pointer moved on, a window handed on) was named"
done
expect "tests/gui/converted_test.cpp: acts as a user now" "a converted file still listed not named"
expect "tests/gui/gone_test.cpp: listed as not yet converted, but there is no such file" "a listed file that is gone not named"
grep -q "good_window_test\|listed_test.cpp:\|user_driver.cpp" <<<"$out" && fail "a file that acts as a user, is listed or is the driver was named"
expect "86 place(s) where a window test does what no user can" "wrong count of faults"
echo "the window-test check named the eighty-six faults"
