# cmake -DROOT=<source folder> -P CheckWindowPattern.cmake
# Fails when a window module leaves the one window pattern
# (docs/window-framework.md), naming every offending line:
# - a window file runs a modal loop of its own (Vgm_RunModal: only the
#   framework runs dialogs) or reaches a child by a literal number
#   (Vgm_Child(window, 3): children go by the names of their layout);
# - the command dispatch or the menu rules switch on a bare command number;
# - a window kind is given a number outside framework/window_kinds.h, or two
#   kinds there share a number;
# - a window file hands an opening's values to its fill through a variable
#   of the file (pending...): the fill reads them from its request;
# - a recipe is not a constant (what changes while a window is open belongs
#   to the window's context, not to the description two windows share);
# - a window file defines its own state_of or slot_of: the framework gives
#   recipe_state<Block>(widget) and slot_of(widget);
# - a function only hands on recipe_block<Block>(Vgm_WindowOf(...)) or
#   slot_of(Vgm_WindowOf(...)) under a name of its own: callers use
#   recipe_state and slot_of, which find the window themselves;
# - a file defines field kinds or edit permissions of its own (their one
#   type is framework/field_kinds.h), or gives set_edit_context a kind as a
#   bare number.
# The framework is scanned too, but it owns the modal loop of the dialogs
# and defines slot_of.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckWindowPattern.cmake")
endif()

# The folders of window modules.
set(windowFolders shell windows results editors print framework)

# Files of results/ and print/ whose windows still run their own modal loop
# or reach children by number; each moves onto the pattern with the rework
# of its window, and then leaves this list.
set(notYetMigrated
)

# A check of another tree gives its own list.
if(DEFINED NOT_YET_MIGRATED)
  set(notYetMigrated ${NOT_YET_MIGRATED})
endif()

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

# The lines of a window file outside the pattern, as messages.
function(window_file_faults file relative out)
  read_code_lines("${file}" lines)
  set(found "")
  set(framework OFF)
  if(relative MATCHES "^framework/")
    set(framework ON)
  endif()
  # A return of the window's block or slot (the widget tested for null or
  # not), and the head of a function whose body opens on its line.
  set(windowReturn "return[ \t]+([A-Za-z_][A-Za-z0-9_]*[ \t]*\\?[ \t]*)?(recipe_block[ \t]*<[^>]*>|slot_of)[ \t]*\\([ \t]*Vgm_WindowOf[ \t]*\\(.*\\)[ \t]*(:[ \t]*(nullptr|0|NULL)[ \t]*)?@S")
  set(functionHead "\\)[ \t]*(const[ \t]*)?(noexcept[ \t]*)?{[ \t]*$")
  set(controlHead "^[ \t]*(}[ \t]*)?(else[ \t]+)?(if|for|while|switch|catch)[ \t]*\\(")
  set(headLine "")      # the last code line, when it opened a function body
  set(onlyReturn "")    # that head's number, when the body so far is that return
  foreach(entry IN LISTS lines)
    string(REGEX MATCH "^[0-9]+" n "${entry}")
    string(REGEX REPLACE "^[0-9]+:" "" code "${entry}")
    if(NOT code MATCHES "^[ \t]*$")
      if(onlyReturn AND code MATCHES "^[ \t]*}")
        list(APPEND found "${relative}:${onlyReturn}: a function that only hands on the window's block or slot@S call recipe_state<Block>(widget) or slot_of(widget) instead")
      endif()
      set(onlyReturn "")
      if(headLine AND code MATCHES "^[ \t]*${windowReturn}[ \t]*$")
        set(onlyReturn "${headLine}")
      endif()
      set(headLine "")
      if(code MATCHES "${functionHead}" AND NOT code MATCHES "${controlHead}")
        set(headLine "${n}")
      endif()
    endif()
    if(entry MATCHES "Vgm_RunModal[ \t]*\\(" AND NOT framework)
      list(APPEND found "${relative}:${n}: runs a modal loop of its own@S a dialog runs through its recipe")
    endif()
    if(entry MATCHES "Vgm_Child[ \t]*\\([^,()]*(\\([^()]*\\))?[^,()]*,[ \t]*[0-9]")
      list(APPEND found "${relative}:${n}: reaches a child by a literal number@S use the layout's child names")
    endif()
    if(entry MATCHES "constexpr[^=]*[ \t](kind[A-Z][A-Za-z0-9_]*|[A-Za-z0-9_]*[Ww]indowKinds?)[ \t]*(@L[^@]*@R)?[ \t]*=[ \t]*{?[ \t]*[0-9]")
      list(APPEND found "${relative}:${n}: names a window kind outside framework/window_kinds.h")
    endif()
    # A variable of the file (its line starts at the margin, as nothing
    # inside a function or a struct does), or one declared after a struct.
    if(entry MATCHES "^[0-9]+:[A-Za-z_][^(]*[ \t*&]pending[A-Za-z0-9_]*[ \t]*(=|@S|,|{|@L)"
       OR entry MATCHES "^[0-9]+:}[ \t]*pending[A-Za-z0-9_]*[ \t]*(=|@S|,|{)")
      list(APPEND found "${relative}:${n}: keeps an opening's values in a variable of the file@S the fill reads its request")
    endif()
    if(entry MATCHES "^[0-9]+:(static[ \t]+)?WindowRecipe[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(=|@S|{)"
       OR entry MATCHES "static[ \t]+WindowRecipe[ \t]")
      list(APPEND found "${relative}:${n}: a recipe that can change@S make it const")
    endif()
    if(entry MATCHES "^[0-9]+:[ \t]*(static[ \t]+|inline[ \t]+)?(const[ \t]+)?[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*[*&]?[ \t]+(state_of|slot_of)[ \t]*\\("
       AND NOT entry MATCHES "^[0-9]+:[ \t]*return[ \t]" AND NOT framework)
      list(APPEND found "${relative}:${n}: a state_of or slot_of of its own@S use the framework's recipe_state and slot_of")
    elseif(code MATCHES "\\)[ \t]*(const[ \t]*)?{[ \t]*${windowReturn}[ \t]*}")
      list(APPEND found "${relative}:${n}: a function that only hands on the window's block or slot@S call recipe_state<Block>(widget) or slot_of(widget) instead")
    endif()
    if(entry MATCHES "(constexpr|const|enum)[^=(]*[ \t{,](field(Text|Integer|Real)[A-Za-z0-9_]*|[A-Za-z0-9_]*[Ff]ieldKind[A-Za-z0-9_]*|allowed|forbidden|edit(ReadOnly|Allowed|Forbidden)[A-Za-z0-9_]*)[ \t]*=[ \t]*-?[0-9]")
      list(APPEND found "${relative}:${n}: a field kind or edit permission of its own@S use FieldKind and EditPermissions (framework/field_kinds.h)")
    endif()
    if(entry MATCHES "set_edit_context[ \t]*\\([ \t]*-?[0-9]" OR entry MATCHES "static_cast<[ \t]*FieldKind[ \t]*>[ \t]*\\([ \t]*-?[0-9]")
      list(APPEND found "${relative}:${n}: an edit-context kind as a bare number@S name it (FieldKind)")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(listed "")
foreach(folder IN LISTS windowFolders)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    # The import of predecessor projects has no windows.
    if(relative MATCHES "^shell/predecessor/")
      continue()
    endif()
    window_file_faults("${file}" "${relative}" found)
    if(relative IN_LIST notYetMigrated)
      list(APPEND listed "${relative}")
      if(NOT found)
        fault("${relative}: follows the pattern now@S take it off the list of files not yet migrated")
      endif()
      continue()
    endif()
    foreach(message IN LISTS found)
      fault("${message}")
    endforeach()
  endforeach()
endforeach()
foreach(relative IN LISTS notYetMigrated)
  if(NOT relative IN_LIST listed)
    fault("${relative}: listed as not yet migrated, but there is no such file")
  endif()
endforeach()

# The command dispatch and the menu rules switch on named commands.
foreach(relative shell/menu_command.cpp framework/menu_rules.cpp framework/menu_build.cpp)
  if(NOT EXISTS "${ROOT}/${relative}")
    continue()
  endif()
  read_code_lines("${ROOT}/${relative}" lines)
  foreach(entry IN LISTS lines)
    string(REGEX MATCH "^[0-9]+" n "${entry}")
    if(entry MATCHES "case[ \t]+[0-9]+[ \t]*:")
      fault("${relative}:${n}: a bare command number; name it in framework/commands.h")
    endif()
  endforeach()
endforeach()

# Every kind is named once, with a number of its own.
set(kindsHeader "${ROOT}/framework/window_kinds.h")
if(EXISTS "${kindsHeader}")
  read_code_lines("${kindsHeader}" lines)
  set(numbers "")
  set(names "")
  foreach(entry IN LISTS lines)
    if(entry MATCHES "^([0-9]+):[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*([0-9]+)[ \t]*,")
      set(n "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      set(number "${CMAKE_MATCH_3}")
      if(number IN_LIST numbers)
        fault("framework/window_kinds.h:${n}: kind ${number} is named twice (${name})")
      endif()
      if(name IN_LIST names)
        fault("framework/window_kinds.h:${n}: the name ${name} is given twice")
      endif()
      list(APPEND numbers "${number}")
      list(APPEND names "${name}")
    endif()
  endforeach()
else()
  fault("framework/window_kinds.h is missing")
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} place(s) outside the window pattern (docs/window-framework.md)")
endif()
