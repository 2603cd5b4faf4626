# cmake -DROOT=<source folder> -P CheckWindowTests.cmake
# Fails when a window test does what no user can, naming every offending
# line. A window test acts through tests/gui/user_driver.h: keys to the
# focused widget, clicks on a widget's point. It does not
# - set a field's text, a grid's cursor or selection, a notebook's page, a
#   combo box's choice, a check box or the focus by the toolkit's setters;
# - press a button by the toolkit's call (it presses a button no user could
#   reach: covered, out of view, in a window behind);
# - reach past the way a user takes: keys to a widget it names, a command
#   no menu item gave, a handler, a refresh, a scroll or a size by hand, the
#   outline's cursor, a press, a pointer move or a branch opened on it or
#   its scroll by hand, a line's menu command run without its menu, a
#   dialog's run ended by hand (which would also hide a dialog that its OK
#   or Escape left open), the outline's view, a result table's inclusion
#   or the opening of the current line by hand, a window closed by the
#   toolkit's call (it skips the question a user's way out asks);
# - set the program's state that a user's command sets: the whole-branch
#   option of the View menu, whether the results are valid (a calculation
#   makes them so, a change puts them out of date), a result table's
#   inclusion (its key in the results tree), whether a calculation runs
#   (Calculate, or a window that calculates first) and the minutes between
#   backups (Options > Defaults);
# - open an item's window, run a backup's tick or refresh an outline's
#   branch by the program's call, or assign an item's open window by hand
#   (item->window = w, which stands for a window the user opened): a double
#   click or Return on the line, the backup timer run out (the timers held,
#   Vgm_FireTimer), the store of the input window whose change the branch
#   shows;
# - send a widget the events of a user's input (focus, keys, cell clicks,
#   button presses, the edit context a focused widget sets) by hand, to a
#   widget named or one a call finds;
# - assign to a window's state block (recipe_block<...>(w),
#   recipe_state<...>(w), editor_state(w), the editor fixtures'
#   open_editor(item), an item's working copy, a function that hands one
#   out or a part of one, or a
#   pointer or reference bound to one or to a part of one), also as a whole
#   through a reference, or hand one to a function of the program that takes
#   it to change (LoanData&, not const LoanData&): a test that
#   set the production-cost window's editTyped itself passed while every
#   typed quantity was thrown away;
# - set a slot's edit context (slots[s].editContext, or a name bound to it),
#   which the focused field and the percentage dialogs of the clipboard
#   commands set, or call a window's clipboard hook (measure, copy, paste):
#   the user selects cells and chooses Edit > Copy or Paste or presses the
#   clipboard's keys.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckWindowTests.cmake")
endif()

# The folders of tests that open windows.
set(testFolders tests/gui tests/app)

# Files that may set widgets, each for a reason: the driver itself, which
# ends a dialog left open after reporting it; the driver's own test, which
# gives a field the text a window fills it with to show that typing
# replaces it and ends the run of the dialog its keys went to; the support
# that defines the low-level helpers; the toolkit's own test of its
# windows, whose subject is the toolkit's button press and modal run; the
# toolkit's own test of the cell a list's drawing is told, which finds each
# cell's rectangle by the list's cursor.
set(exempt
  tests/gui/gui_test_support.cpp
  tests/gui/gui_test_support.h
  tests/gui/list_drawn_cell_test.cpp
  tests/gui/toolkit_window_test.cpp
  tests/gui/user_driver.cpp
  tests/gui/user_driver_test.cpp
)

# Window tests not yet rewritten on the driver. Each leaves this list in the
# commit that rewrites it (the check fails while a file on it acts as a
# user already).
set(notYetConverted
)

# A check of another tree gives its own list.
if(DEFINED NOT_YET_CONVERTED)
  set(notYetConverted ${NOT_YET_CONVERTED})
endif()

set(setters
  Tkit_EditSetText Tkit_EditSetCaret Tkit_EditSelectAll
  Tkit_ListSetCursor Tkit_ListSelectCursor Tkit_ListSetFocusCell Tkit_ListSelectRow Tkit_ListSelectColumn
  Tkit_ListSelectAll Tkit_ListDeselectCursor Tkit_ListDeselectRow Tkit_ListDeselectAll
  Tkit_NotebookSetPage Tkit_ButtonSetChecked Tkit_ComboSelect Tkit_ComboChoose
  Vgm_SetFocus send_focus_change)
list(JOIN setters "|" setterPattern)
set(presses Tkit_ButtonPress)
list(JOIN presses "|" pressPattern)
set(inputEvents
  Ev_FocusGot Ev_FocusLost Ev_FocusCellMoved Ev_CellClick Ev_ItemActivated Ev_ItemActivated2 Ev_Key Ev_EditKey
  Ev_EditAccepted Ev_Press Ev_ButtonPressed Ev_ComboChosen Ev_ComboDropped Ev_PageChanged Ev_CommitEdit
  Ev_OutlinePress Ev_ChartMousePress Ev_ChartMouseRelease Ev_ChartContextMenu Ev_AreaResized)
list(JOIN inputEvents "|" eventPattern)
# The widget an event goes to: a name, or a call that finds one
# (Vgm_ChildByName(window, "ValueLBox"), Vgm_Child(Vgm_Child(w, 1), 0)),
# its commas inside the call's parentheses.
set(eventTarget "([^,()]|\\(([^()]|\\([^()]*\\))*\\))*")
# Calls that reach past the user's way in, each with the way a user takes
# ("call=advice"). A window's own callback may hand its event on to the
# input grid's handlers (a line that tests "event == Ev_...").
set(bypasses
  "press_key=sends a key to the widget it names@S focus it by a click or Tab, then user::press or user::type"
  "type_key=gives the widget the focus and a key@S focus it by a click or Tab, then user::press or user::type"
  "handle_mini_button=calls the mini button's handler@S click the button with user::click"
  "sync_input_line=fills the input line by hand@S a click on the cell (user::click_cell) fills it"
  "Vgm_ChooseCommand=runs a command that no menu item gave@S choose it from the window's menu with user::choose_command"
  "set_row_expanded=unfolds a result row by hand@S click the box at the end of its title"
  "show_result_node=shows a result node by hand@S close the window and open it again, or open the node from the outline"
  "Tkit_AreaScrollTo=scrolls by hand@S turn the wheel (wheel_down) or press the keys"
  "Vgm_MoveWidget=sizes a widget by hand@S give the window a new size with user::resize"
  "Tkit_TreeSetCursor=puts the outline's cursor on a line by hand@S click the line with user::click_line or move by the arrow keys"
  "move_outline_cursor=makes the outline's cursor line the current one by hand@S click the line with user::click_line or move by the arrow keys"
  "Tkit_TreeSimulatePress=sends the outline a mouse press by hand@S user::click_line, double_click_line or right_click_line"
  "run_node_menu_command=runs a command of a line's menu by hand@S choose it from the line's menu with user::choose_from_line_menu"
  "expand_input_branch=opens an outline's branch by hand@S click its icon (outline_driver::open_branch), or double-click a line below it"
  "expand_result_branch=opens a results outline's branch by hand@S click its icon (outline_driver::open_result_branch)"
  "Tkit_TreeSimulateMove=sends the outline a pointer move by hand@S user::point_at_line"
  "Tkit_TreeSimulateLeave=tells the outline the pointer left by hand@S user::move_off"
  "Tkit_TreeSetScrollState=scrolls an outline by hand@S turn the wheel (wheel_down) or press the keys"
  "update_win_pri_buttons=brings the window's buttons up to date by hand@S the clicks and keys of the user driver do"
  "Tkit_ToolBarPress=presses a tool-bar button by hand@S click it with user::click_tool"
  "Vgm_EndModal=ends a dialog's run by hand@S close it as a user does (user::ok, user::cancel, Escape, system_close), and guard against a dialog left open with user::end_left_open, which reports it"
  "set_view_mode=switches the outline's view by hand@S choose the view from the View menu with user::choose_command"
  "set_outline_view=switches the outline's view by hand@S choose the view from the View menu with user::choose_command"
  "switch_result_inclusion=switches a result table's inclusion by hand@S press its key (Ctrl+A) on the line in the outline"
  "activate_current_line=opens the outline's current line by hand@S press Return in the outline or double-click the line"
  "open_node_window=opens an item's window by hand@S double-click its line (outline_driver::double_click_item) or press Return on it (outline_driver::press_return_on)"
  "backup_tick=runs a backup's tick by hand@S hold the timers (Vgm_HoldTimers) and run the project window's backup timer out (Vgm_FireTimer)"
  "refresh_outline_branch_of=refreshes an outline's branch by hand@S store the input window whose change the branch shows"
  "Vgm_CloseWindow=closes a window by hand, past the question a user's way out asks@S leave it as a user does (user::leave, user::ok, user::cancel, user::close_box), or tear_down_window for a window no user meets")
# The program's state that only a user's command sets, as "name=advice".
set(programStates
  "toggle41=sets the whole-branch option by hand@S choose it from the View menu with user::choose_command"
  "expandWholeBranch=sets the whole-branch option by hand@S choose it from the View menu with user::choose_command"
  "resultsValid=declares the results valid or out of date by hand@S calculate as the user does (calculation_driver::calculate), or change what they depend on"
  "nodeState=leaves a result table out of the results or takes it in by hand@S press its key (Ctrl+A) on its line in the results tree"
  "calculationRunning=declares a calculation running by hand@S calculate as the user does (calculation_driver::calculate), or open a window that calculates first"
  "backupMinutes=sets the minutes between backups by hand@S type them into Options > Defaults and press OK"
  "window=opens an item's window by hand@S double-click its line (outline_driver::double_click_item) or press Return on it (outline_driver::press_return_on), or choose the menu command that opens it")
# Of these, the ones that are a member of another's block: only the member
# is the program's state (item->window), not a name of its own (a local
# window).
set(memberStates window)
# Files that make one of these calls for a reason of their own, as
# "file=call": the result table's rows without a window (the function's own
# test); a printed page's grid and the stand-in form module's page, which no
# user sizes; the toolkit's own test of a list's columns at a width; the
# command dispatch's own test, whose stand-in windows have no menus and
# which runs numbers that no menu offers and commands where the menu dims
# them; the node dispatch's own table, whose recorders stand for every
# window and which asks the dispatch of every node of the samples in both
# modes.
#
# As "file=toggle41" or "file=resultsValid": the reset of the program's
# state (its own test); the menu's rules and their check marks, whose
# subject is what the menus offer in each state; the close protocol's own
# test, whose stand-in for the store keeps or drops valid results as the
# program's store does; the command dispatch's own test, which starts
# Calculate and the sensitivity analysis from results out of date beside
# its stand-in windows; the own tests of the comparison's columns, of the
# table of projects to compare and of a result table's choice of the
# variant it loads, whose input is which projects hold valid results.
#
# As "file=nodeState": the result trees built for the result windows'
# tests as a calculation leaves them. As "file=calculationRunning": the
# reset of the program's state (its own test). As "file=backupMinutes": the
# defaults dialog's own test and the results windows' fixture, which start
# from known settings; the calculation window's own test, which runs with
# backups off and on beside its stand-in timer hooks; the command
# dispatch's own test, whose stand-in for the defaults dialog stores what
# the dialog would.
#
# As "file=window" (an item's, a result node's or a table editor's open
# window assigned by hand): the node dispatch's own table and the table of
# menu rules, whose stand-ins count only by their presence; the menu's
# rules and their own test of what an open window holds back; the command
# dispatch's own test, whose stand-in windows have no menus and answer its
# store question back; the close protocol's own test, whose stand-in
# windows are closed in a batch and keep or drop the results; the
# comparison's own test, whose stand-in results windows record the refresh
# of their charts and lists.
#
# As "file=clipboardHook": the input grid's own test, whose stand-in window
# module hands its grid to the clipboard as the program's modules do; the
# window registry's own test of the hooks it hands on. As
# "file=editContext": the clipboard command's own test, whose stand-in
# fields declare their kind and cut values; the window context's own test
# of what set_edit_context keeps and clears; the table of menu rules, whose
# states include an input window's focused grid.
set(allowedBypasses
  tests/gui/results_tables_test.cpp=set_row_expanded
  tests/gui/print_financing_form_test.cpp=Vgm_MoveWidget
  tests/gui/print_fixture.cpp=Vgm_MoveWidget
  tests/gui/list_column_layout_test.cpp=Vgm_MoveWidget
  tests/gui/shell_commands_test.cpp=Vgm_ChooseCommand
  tests/gui/input_grid_test.cpp=clipboardHook
  tests/gui/window_registry_test.cpp=clipboardHook
  tests/gui/shell_clipboard_test.cpp=editContext
  tests/gui/window_context_test.cpp=editContext
  tests/gui/menu_rules_table_test.cpp=editContext
  tests/gui/program_state_test.cpp=toggle41
  tests/gui/menu_test.cpp=toggle41
  tests/gui/menu_test.cpp=resultsValid
  tests/gui/menu_rules_table_test.cpp=resultsValid
  tests/gui/close_protocol_test.cpp=resultsValid
  tests/gui/shell_commands_test.cpp=resultsValid
  tests/gui/comparison_test.cpp=resultsValid
  tests/gui/project_comparison_test.cpp=resultsValid
  tests/gui/results_tables_test.cpp=resultsValid
  tests/gui/node_dispatch_table_test.cpp=open_node_window
  tests/gui/test_project.cpp=nodeState
  tests/gui/results_tables_test.cpp=nodeState
  tests/gui/results_grid_colours_test.cpp=nodeState
  tests/gui/program_state_test.cpp=calculationRunning
  tests/gui/settings_defaults_test.cpp=backupMinutes
  tests/gui/results_fixture.cpp=backupMinutes
  tests/gui/results_calc_window_test.cpp=backupMinutes
  tests/gui/shell_commands_test.cpp=backupMinutes
  tests/gui/node_dispatch_table_test.cpp=window
  tests/gui/menu_rules_table_test.cpp=window
  tests/gui/menu_test.cpp=window
  tests/gui/shell_commands_test.cpp=window
  tests/gui/close_protocol_test.cpp=window
  tests/gui/comparison_test.cpp=window)
# A check of another tree gives its own.
if(DEFINED ALLOWED_BYPASSES)
  set(allowedBypasses ${ALLOWED_BYPASSES})
endif()
# Window tests that still declare results valid by hand, not yet rewritten
# to calculate as the user does. Each leaves this list in the commit that
# rewrites it (the check fails while a file on it no longer does so).
set(resultsValidByHand
  tests/gui/cost_centre_window_test.cpp
  tests/gui/currency_window_test.cpp
  tests/gui/derived_product_switch_test.cpp
  tests/gui/derived_sales_window_test.cpp
  tests/gui/discounting_window_test.cpp
  tests/gui/distribution_window_test.cpp
  tests/gui/economic_fixture.cpp
  tests/gui/economic_user_item_test.cpp
  tests/gui/horizon_window_test.cpp
  tests/gui/identification_window_test.cpp
  tests/gui/investment_window_test.cpp
  tests/gui/loan_window_test.cpp
  tests/gui/nwc_window_test.cpp
  tests/gui/output_valuation_test.cpp
  tests/gui/partners_window_test.cpp
  tests/gui/print_selection_test.cpp
  tests/gui/product_parameters_window_test.cpp
  tests/gui/product_propagation_test.cpp
  tests/gui/product_window_test.cpp
  tests/gui/production_cost_window_test.cpp
  tests/gui/remarks_window_test.cpp
  tests/gui/results_fixture.cpp
  tests/gui/sales_window_test.cpp
  tests/gui/sensitivity_test.cpp
  tests/gui/settings_defaults_test.cpp
  tests/gui/structure_editor_test.cpp
  tests/gui/table_editor_test.cpp
  tests/gui/year_pair_windows_test.cpp
)
# A check of another tree gives its own list.
if(DEFINED RESULTS_VALID_BY_HAND)
  set(resultsValidByHand ${RESULTS_VALID_BY_HAND})
endif()
set(stateNames "")
set(freeStateNames "")
foreach(entry IN LISTS programStates)
  string(REGEX REPLACE "=.*$" "" name "${entry}")
  list(APPEND stateNames "${name}")
  if(NOT name IN_LIST memberStates)
    list(APPEND freeStateNames "${name}")
  endif()
endforeach()
list(JOIN freeStateNames "|" statePatternNames)
list(JOIN memberStates "|" memberStatePattern)
set(stateChange "[ \t]*([-+*/|&^]?=[^=]|\\+\\+|--)")
set(bypassNames "")
foreach(entry IN LISTS bypasses)
  string(REGEX REPLACE "=.*$" "" name "${entry}")
  list(APPEND bypassNames "${name}")
endforeach()
list(JOIN bypassNames "|" bypassPattern)
# A slot's edit context, and the clipboard hooks of the window modules and
# the table editors.
set(editContextPattern "slots@L[^@]*@R\\.editContext")
set(hookPattern "(measure|copy|paste)_[A-Za-z0-9_]*selection|table_editor_(measure|copy|paste)|(measure|copy|paste)Selection")
set(hookUse "(^|[^A-Za-z0-9_])(${hookPattern})[ \t]*\\(")
# The calls that give a window's state block, and an item's working copy
# that its open window or editor edits (static_cast<LoanData*>(loan->workCopy)).
set(statePattern "recipe_block[ \t]*<[^>]*>[ \t]*\\([^()]*\\)|editor_state[ \t]*\\([^()]*\\)|recipe_state[ \t]*<[^>]*>[ \t]*\\([^()]*\\)|open_editor[ \t]*\\([^()]*\\)|static_cast[ \t]*<[^>]*>[ \t]*\\([^()]*->[ \t]*workCopy[ \t]*\\)")
# A function of a test or its fixture that hands one of these out
# ("InvestmentData& copy(InputItem* i) { return *static_cast<...>(i->workCopy); }"):
# its calls give the state block as well, in its file and, from a header,
# in every test.
set(functionHead "(^|[^A-Za-z0-9_@])([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\([^()]*\\)[^=@{]*{")

# The names of the functions of a file that hand out a state block, or a
# part of what another of them hands out ("LoanDataImage& image() { return
# copy()->image; }").
function(state_functions lines out)
  set(names "")
  set(pattern "${statePattern}")
  foreach(pass RANGE 3)
    set(found "")
    set(last "")
    foreach(entry IN LISTS lines)
      if(entry MATCHES "${functionHead}")
        set(name "${CMAKE_MATCH_2}")
        if(NOT name MATCHES "^(if|for|while|switch|catch)$")
          set(last "${name}")
        endif()
      endif()
      if(last AND entry MATCHES "(^|[^A-Za-z0-9_])return[ \t]*[*&]?[ \t]*(${pattern})")
        list(APPEND found "${last}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    if("${found}" STREQUAL "${names}")
      break()
    endif()
    set(names "${found}")
    set(pattern "${statePattern}")
    foreach(name IN LISTS names)
      string(APPEND pattern "|${name}[ \t]*\\([^()]*\\)")
    endforeach()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
# What follows a state block when something is assigned into it: a path of
# members, then an assignment, an increment or a changing call.
set(memberPath "((->|\\.)[A-Za-z_][A-Za-z0-9_]*(@L([^@]|@L[^@]*@R)*@R)?)+")
# Where a statement starts: the line's start, after a semicolon, a brace or
# the parenthesis of an if.
set(statementStart "(^[0-9]+:|@S|[{})]|else)")
# The arguments of a call before the one looked at, each without
# parentheses or with one level of them.
set(argumentsBefore "(([^(),]|\\([^()]*\\))*,[ \t]*)*")
set(change "[ \t]*([-+*/|&^]?=[^=]|\\+\\+|--)|\\.(push_back|emplace_back|clear|erase|insert|assign|resize|pop_back)[ \t]*\\(")

# The declarations of the program's functions, read once: whether a call
# that is handed a state block changes it is said by the parameter's type
# (LoanData& changes, const LoanData& reads).
set(programFolders model engine editors windows framework shell toolkit print results tools)
set(programDeclarations "")
foreach(folder IN LISTS programFolders)
  file(GLOB_RECURSE headers "${ROOT}/${folder}/*.h")
  foreach(header IN LISTS headers)
    file(READ "${header}" text)
    string(APPEND programDeclarations "${text}\n")
  endforeach()
endforeach()
string(REPLACE ";" "@S" programDeclarations "${programDeclarations}")

# Whether a function of the program (or a member pointer to one,
# "void (*apply)(TableEditorState& s, ...)") takes its argument at the
# position (0 the first) by a reference or a pointer that is not const.
function(changes_argument callee position out)
  get_property(known GLOBAL PROPERTY "changes_${callee}_${position}" SET)
  if(known)
    get_property(result GLOBAL PROPERTY "changes_${callee}_${position}")
    set(${out} "${result}" PARENT_SCOPE)
    return()
  endif()
  set(result FALSE)
  string(REGEX MATCHALL "[^A-Za-z0-9_.>]${callee}[ \t\n]*\\([^()]*\\)|\\(\\*[ \t]*${callee}[ \t]*\\)[ \t\n]*\\([^()]*\\)" declarations "${programDeclarations}")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^.*\\(([^()]*)\\)$" "\\1" parameters "${declaration}")
    string(REPLACE "," ";" parameters "${parameters}")
    list(LENGTH parameters count)
    if(position LESS count)
      list(GET parameters ${position} parameter)
      # A parameter with a type and a name, by reference or pointer; a
      # window handed on is not its state.
      if(parameter MATCHES "^[ \t\n]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t\n]*[&*]" AND NOT parameter MATCHES "(^|[^A-Za-z0-9_])const([^A-Za-z0-9_]|$)|VgmWidget")
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "changes_${callee}_${position}" "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults 0)
macro(fault text)
  string(REPLACE "@S" ";" shown "${text}")
  message("${shown}")
  math(EXPR faults "${faults} + 1")
endmacro()

# Lines of a file with their numbers ("12:code"); the comment part of each
# line is cut. Semicolons and square brackets, which a CMake list would take
# apart, stand as @S, @L and @R.
function(read_code_lines file out)
  file(READ "${file}" text)
  string(REPLACE ";" "@S" text "${text}")
  string(REPLACE "[" "@L" text "${text}")
  string(REPLACE "]" "@R" text "${text}")
  string(REPLACE "\n" ";" raw "${text}")
  set(result "")
  set(n 0)
  foreach(line IN LISTS raw)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    list(APPEND result "${n}:${code}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The lines of a test file that act as no user can, as messages.
function(test_file_faults file relative out)
  set(found "")
  file(READ "${file}" whole)
  set(quick "${setterPattern}|${pressPattern}|${bypassPattern}|Res_SendEvent|recipe_block|recipe_state|editor_state|open_editor|workCopy|editContext|${hookPattern}|${statePatternNames}|->[ \t]*(${memberStatePattern})")
  if(sharedStateFunctions)
    list(JOIN sharedStateFunctions "|" shared)
    string(APPEND quick "|${shared}")
  endif()
  if(NOT whole MATCHES "${quick}")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  read_code_lines("${file}" lines)
  # This file's calls of the functions that hand out a state block.
  foreach(name IN LISTS sharedStateFunctions)
    string(APPEND statePattern "|${name}[ \t]*\\([^()]*\\)")
  endforeach()
  state_functions("${lines}" own)
  foreach(name IN LISTS own)
    string(APPEND statePattern "|${name}[ \t]*\\([^()]*\\)")
  endforeach()
  # The names bound to a state block: "auto* state = recipe_block<...>(w)",
  # "s = editor_state(w)", "auto& s = *recipe_block<...>(w)", "for (auto& e :
  # copy(item).entries)".
  set(bound "")
  # Of these, the references: assigning to one writes the state ("auto& c =
  # *copy()@S c = LoanData{}"), where a pointer is only bound anew.
  set(references "")
  foreach(entry IN LISTS lines)
    if(entry MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*[=:][ \t]*[*&]?[ \t]*(${statePattern})")
      set(name "${CMAKE_MATCH_1}")
      # A name declared const only reads.
      if(NOT entry MATCHES "const[^=:(]*[ \t*&]${name}[ \t]*[=:]")
        list(APPEND bound "${name}")
        if(entry MATCHES "[^&]&[ \t]*${name}[ \t]*[=:]")
          list(APPEND references "${name}")
        endif()
      endif()
    endif()
  endforeach()
  # The names declared a reference (or a pointer) to a part of one: "auto&
  # row = state->rows[2]", "for (auto& e : s.entries)".
  foreach(pass RANGE 3)
    set(more "")
    list(JOIN bound "|" boundNames)
    foreach(entry IN LISTS lines)
      if(boundNames AND entry MATCHES "[A-Za-z0-9_>][ \t]*[&*][ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*[=:][ \t]*[*&]?[ \t]*(${boundNames})(${memberPath})?[ \t]*(@S|[)]|$)")
        set(name "${CMAKE_MATCH_1}")
        if(NOT name IN_LIST bound AND NOT entry MATCHES "const[^=:(]*[ \t*&]${name}[ \t]*[=:]")
          list(APPEND more "${name}")
          if(entry MATCHES "[^&]&[ \t]*${name}[ \t]*[=:]")
            list(APPEND references "${name}")
          endif()
        endif()
      endif()
    endforeach()
    if(NOT more)
      break()
    endif()
    list(APPEND bound ${more})
  endforeach()
  list(REMOVE_DUPLICATES bound)
  list(REMOVE_DUPLICATES references)
  # A state block handed to a call: dereferenced, a part of it, or a
  # reference bound to it ("init_loan_data(*c, 0, 0)",
  # "fill(state->rows)", "reset(c)"); a pointer handed on is mostly the
  # window's, to a call that finds or reads.
  list(JOIN bound "|" boundNames)
  list(JOIN references "|" referenceNames)
  set(someState "(${statePattern})")
  if(boundNames)
    set(someState "(${statePattern}|${boundNames})")
  endif()
  set(handedState "\\*[ \t]*${someState}|${someState}(->|\\.)[-A-Za-z0-9_>.@]*")
  if(referenceNames)
    string(APPEND handedState "|${referenceNames}")
  endif()
  set(handedArgument "[(,][ \t]*(${handedState})[ \t]*[,)]")
  # The names bound to the edit context: "EditContext& ec = slots[0].editContext".
  set(boundContext "")
  set(contextBinding "([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*[*&]?[ \t]*${editContextPattern}")
  foreach(entry IN LISTS lines)
    if(entry MATCHES "${contextBinding}")
      list(APPEND boundContext "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES boundContext)
  foreach(entry IN LISTS lines)
    string(REGEX MATCH "^[0-9]+" n "${entry}")
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${setterPattern})[ \t]*\\(")
      list(APPEND found "${relative}:${n}: sets a widget with ${CMAKE_MATCH_2}@S type, click or choose through the user driver")
    endif()
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${pressPattern})[ \t]*\\(")
      list(APPEND found "${relative}:${n}: presses a button with ${CMAKE_MATCH_2}@S click it through the user driver")
    endif()
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${bypassPattern})[ \t]*\\(")
      set(call "${CMAKE_MATCH_2}")
      if(NOT entry MATCHES "event[ \t]*==[ \t]*Ev_" AND NOT "${relative}=${call}" IN_LIST allowedBypasses)
        foreach(bypass IN LISTS bypasses)
          if(bypass MATCHES "^${call}=(.*)$")
            list(APPEND found "${relative}:${n}: ${call} ${CMAKE_MATCH_1}")
          endif()
        endforeach()
      endif()
    endif()
    set(state "")
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${statePatternNames})${stateChange}")
      set(state "${CMAKE_MATCH_2}")
      # A local of the same name, declared here, is no state of the program.
      if(entry MATCHES "(auto|int|bool|std::int16_t)[ \t*&]+${state}[ \t]*=")
        set(state "")
      endif()
    elseif(entry MATCHES "(\\+\\+|--)[ \t]*(${statePatternNames})([^A-Za-z0-9_]|$)")
      set(state "${CMAKE_MATCH_2}")
    elseif(entry MATCHES "->[ \t]*(${memberStatePattern})${stateChange}")
      set(state "${CMAKE_MATCH_1}")
    endif()
    if(state)
      if(NOT "${relative}=${state}" IN_LIST allowedBypasses AND
         NOT (state STREQUAL "resultsValid" AND relative IN_LIST resultsValidByHand))
        foreach(known IN LISTS programStates)
          if(known MATCHES "^${state}=(.*)$")
            list(APPEND found "${relative}:${n}: ${CMAKE_MATCH_1}")
          endif()
        endforeach()
      endif()
    endif()
    if(entry MATCHES "Res_SendEvent(Data)?[ \t]*\\(${eventTarget},[ \t]*(${eventPattern})[^A-Za-z0-9_]")
      list(APPEND found "${relative}:${n}: sends ${CMAKE_MATCH_4} by hand@S the user driver's keys, clicks and resize give it")
    endif()
    set(assigns FALSE)
    if(entry MATCHES "(${statePattern})${memberPath}(${change})")
      set(assigns TRUE)
    endif()
    foreach(name IN LISTS bound)
      if(entry MATCHES "(^|[^A-Za-z0-9_])${name}${memberPath}(${change})" OR
         entry MATCHES "(\\+\\+|--)[ \t]*${name}${memberPath}" OR
         entry MATCHES "${statementStart}[ \t]*\\*[ \t]*${name}(${change})")
        set(assigns TRUE)
      endif()
    endforeach()
    foreach(name IN LISTS references)
      if(entry MATCHES "${statementStart}[ \t]*${name}(${change})")
        set(assigns TRUE)
      endif()
    endforeach()
    # A function of the program that changes what it is handed.
    set(call "")
    set(calls "")
    if(entry MATCHES "${handedArgument}")
      string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(${argumentsBefore}(${handedState})[ \t]*[,)]" calls "${entry}")
    endif()
    foreach(candidate IN LISTS calls)
      # The state block is the candidate's last argument: its position is
      # the count of the commas between the call's parentheses before it.
      string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" callee "${candidate}")
      string(REGEX REPLACE "^[^(]*\\(" "" arguments "${candidate}")
      string(REGEX REPLACE "[,)]$" "" arguments "${arguments}")
      string(REGEX REPLACE "\\([^()]*\\)" "" arguments "${arguments}")
      string(REGEX REPLACE "\\([^()]*\\)" "" arguments "${arguments}")
      string(REGEX REPLACE "[^,]" "" commas "${arguments}")
      string(LENGTH "${commas}" position)
      changes_argument("${callee}" ${position} changing)
      if(changing)
        set(call "${callee}")
      endif()
    endforeach()
    if(call)
      list(APPEND found "${relative}:${n}: hands a window's state to ${call}, which changes it@S do what a user does and read what the window shows")
    endif()
    if(assigns)
      list(APPEND found "${relative}:${n}: assigns to a window's state@S do what a user does and read what the window shows")
    endif()
    set(setsContext FALSE)
    if(entry MATCHES "${editContextPattern}(${memberPath})?(${change})")
      set(setsContext TRUE)
    endif()
    foreach(name IN LISTS boundContext)
      if(NOT entry MATCHES "${contextBinding}" AND entry MATCHES "(^|[^A-Za-z0-9_.>])${name}(${memberPath})?(${change})")
        set(setsContext TRUE)
      endif()
    endforeach()
    if(setsContext AND NOT "${relative}=editContext" IN_LIST allowedBypasses)
      list(APPEND found "${relative}:${n}: sets the edit context by hand@S answer the percentage dialogs (user::ProgramCommands) or focus the field that sets it")
    endif()
    if(entry MATCHES "${hookUse}" AND NOT "${relative}=clipboardHook" IN_LIST allowedBypasses)
      list(APPEND found "${relative}:${n}: calls the clipboard hook ${CMAKE_MATCH_2}@S select the cells by clicks, then Edit > Copy, Cut or Paste (user::copy_with, user::paste_text) or the clipboard's keys")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The functions of the tests' headers (the fixtures) that hand out a state
# block.
set(sharedStateFunctions "")
foreach(folder IN LISTS testFolders)
  file(GLOB_RECURSE headers "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS headers)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    if(NOT relative IN_LIST exempt)
      read_code_lines("${file}" lines)
      state_functions("${lines}" names)
      list(APPEND sharedStateFunctions ${names})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES sharedStateFunctions)

set(listed "")
foreach(folder IN LISTS testFolders)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    if(relative IN_LIST exempt)
      continue()
    endif()
    test_file_faults("${file}" "${relative}" found)
    if(relative IN_LIST notYetConverted)
      list(APPEND listed "${relative}")
      if(NOT found)
        fault("${relative}: acts as a user now@S take it off the list of tests not yet converted")
      endif()
      continue()
    endif()
    foreach(message IN LISTS found)
      fault("${message}")
    endforeach()
  endforeach()
endforeach()
foreach(allowed IN LISTS allowedBypasses)
  string(REGEX REPLACE "=.*$" "" relative "${allowed}")
  string(REGEX REPLACE "^.*=" "" call "${allowed}")
  set(text "")
  if(EXISTS "${ROOT}/${relative}")
    file(READ "${ROOT}/${relative}" text)
  endif()
  set(use "(^|[^A-Za-z0-9_])${call}[ \t]*\\(")
  set(verb "calls")
  if(call IN_LIST memberStates)
    set(use "->[ \t]*${call}${stateChange}")
    set(verb "sets")
  elseif(call IN_LIST stateNames)
    set(use "(^|[^A-Za-z0-9_])${call}${stateChange}")
    set(verb "sets")
  elseif(call STREQUAL "editContext")
    set(use "\\.editContext[^A-Za-z0-9_]")
  elseif(call STREQUAL "clipboardHook")
    set(use "${hookUse}")
  endif()
  if(NOT text MATCHES "${use}")
    fault("${relative}: no longer ${verb} ${call}@S take it off the list of files allowed to")
  endif()
endforeach()
foreach(relative IN LISTS resultsValidByHand)
  set(text "")
  if(EXISTS "${ROOT}/${relative}")
    file(READ "${ROOT}/${relative}" text)
  endif()
  if(NOT text MATCHES "(^|[^A-Za-z0-9_])resultsValid${stateChange}")
    fault("${relative}: no longer declares results valid by hand@S take it off the list of tests that still do")
  endif()
endforeach()
foreach(relative IN LISTS notYetConverted)
  if(NOT relative IN_LIST listed)
    fault("${relative}: listed as not yet converted, but there is no such file")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} place(s) where a window test does what no user can (tests/gui/user_driver.h)")
endif()
