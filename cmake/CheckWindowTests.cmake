# cmake -DROOT=<source folder> -P CheckWindowTests.cmake
# Fails when a window test does what no user can, naming every offending
# line. A window test acts through tests/gui/user_driver.h: keys to the
# focused widget, clicks on a widget's point. It does not
# - set a field's text, a grid's cursor or selection, a notebook's page, a
#   combo box's choice, a check box or the focus by the toolkit's setters;
# - press a button by the toolkit's call (it presses a button no user could
#   reach: covered, out of view, in a window behind);
# - send a widget the events of a user's input (focus, keys, cell clicks,
#   button presses, the edit context a focused widget sets) by hand, to a
#   widget named or one a call finds;
# - assign to a window's state block (recipe_block<...>(w), editor_state(w),
#   win_pri_state(w), the editor fixtures' open_editor(item), or a pointer or reference bound to one): a test that
#   set the production-cost window's editTyped itself passed while every
#   typed quantity was thrown away.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckWindowTests.cmake")
endif()

# The folders of tests that open windows.
set(testFolders tests/gui tests/app)

# Files that may set widgets, each for a reason: the driver itself; the
# driver's own test, which gives a field the text a window fills it with
# to show that typing replaces it; the support that defines the low-level
# helpers; the toolkit's own test of its windows, whose subject is the
# toolkit's button press and modal run.
set(exempt
  tests/gui/gui_test_support.cpp
  tests/gui/gui_test_support.h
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
  Ev_OutlinePress Ev_ChartMousePress Ev_ChartMouseRelease Ev_ChartContextMenu)
list(JOIN inputEvents "|" eventPattern)
# The widget an event goes to: a name, or a call that finds one
# (Vgm_ChildByName(window, "ValueLBox"), Vgm_Child(Vgm_Child(w, 1), 0)),
# its commas inside the call's parentheses.
set(eventTarget "([^,()]|\\(([^()]|\\([^()]*\\))*\\))*")
# The calls that give a window's state block.
set(statePattern "recipe_block[ \t]*<[^>]*>[ \t]*\\([^()]*\\)|editor_state[ \t]*\\([^()]*\\)|win_pri_state[ \t]*\\([^()]*\\)|open_editor[ \t]*\\([^()]*\\)")
# What follows a state block when something is assigned into it: a path of
# members, then an assignment, an increment or a changing call.
set(memberPath "((->|\\.)[A-Za-z_][A-Za-z0-9_]*(@L[^@]*@R)?)+")
set(change "[ \t]*([-+*/|&^]?=[^=]|\\+\\+|--)|\\.(push_back|emplace_back|clear|erase|insert|assign|resize|pop_back)[ \t]*\\(")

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
  if(NOT whole MATCHES "${setterPattern}|${pressPattern}|Res_SendEvent|recipe_block|editor_state|win_pri_state|open_editor")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  read_code_lines("${file}" lines)
  # The names bound to a state block: "auto* state = recipe_block<...>(w)",
  # "s = editor_state(w)", "auto& s = *recipe_block<...>(w)".
  set(bound "")
  foreach(entry IN LISTS lines)
    if(entry MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*[*&]?[ \t]*(${statePattern})")
      list(APPEND bound "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES bound)
  foreach(entry IN LISTS lines)
    string(REGEX MATCH "^[0-9]+" n "${entry}")
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${setterPattern})[ \t]*\\(")
      list(APPEND found "${relative}:${n}: sets a widget with ${CMAKE_MATCH_2}@S type, click or choose through the user driver")
    endif()
    if(entry MATCHES "(^|[^A-Za-z0-9_])(${pressPattern})[ \t]*\\(")
      list(APPEND found "${relative}:${n}: presses a button with ${CMAKE_MATCH_2}@S click it through the user driver")
    endif()
    if(entry MATCHES "Res_SendEvent(Data)?[ \t]*\\(${eventTarget},[ \t]*(${eventPattern})[^A-Za-z0-9_]")
      list(APPEND found "${relative}:${n}: sends ${CMAKE_MATCH_4} by hand@S the user driver's keys and clicks give it")
    endif()
    set(assigns FALSE)
    if(entry MATCHES "(${statePattern})${memberPath}(${change})")
      set(assigns TRUE)
    endif()
    foreach(name IN LISTS bound)
      if(entry MATCHES "(^|[^A-Za-z0-9_])${name}${memberPath}(${change})" OR
         entry MATCHES "(\\+\\+|--)[ \t]*${name}${memberPath}")
        set(assigns TRUE)
      endif()
    endforeach()
    if(assigns)
      list(APPEND found "${relative}:${n}: assigns to a window's state@S do what a user does and read what the window shows")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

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
foreach(relative IN LISTS notYetConverted)
  if(NOT relative IN_LIST listed)
    fault("${relative}: listed as not yet converted, but there is no such file")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} place(s) where a window test does what no user can (tests/gui/user_driver.h)")
endif()
