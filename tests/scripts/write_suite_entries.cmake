# cmake -DPROGRAM=<test program> -DSETTINGS=<its settings> -DENTRIES=<file to write> -P write_suite_entries.cmake
# Run after each build of a test program: asks the program for its tests and
# writes its ctest entries, one a suite of tests, a suite of more than
# testsPerEntry tests in shards of that size (gtest's own sharding). Every test of an entry keeps the program's timeout through the
# watchdog of the test main (VARNOK_TEST_TIMEOUT); the entry's own timeout
# is the sum of its tests' and one more for what runs around them, so that
# ctest stops only a process whose watchdog failed to.
cmake_minimum_required(VERSION 3.25)
include("${SETTINGS}")

foreach(variable IN LISTS environment)
  string(REGEX MATCH "^([^=]*)=(.*)$" unused "${variable}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT ${listingTimeout})
if(NOT status EQUAL 0)
  file(REMOVE "${ENTRIES}")
  message(FATAL_ERROR "${PROGRAM} cannot list its tests (${status}):\n${listing}\n${errors}")
endif()

# The listing: a suite's name ending in a dot, then its tests indented, a
# parameter's value after a "#". Disabled tests are counted out, as gtest
# runs them only when asked.
set(suites "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_|/DISABLED_")
      list(APPEND suites "${suite}")
      set("count_${suite}" 0)
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND DEFINED "count_${suite}")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR "count_${suite}" "${count_${suite}} + 1")
    endif()
  endif()
endforeach()

function(quoted text out)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

# One entry: NAME runs the tests of FILTER (gtest's), COUNT of them, the
# shard SHARD of SHARDS when given.
set(entries "# The entries of ${PROGRAM}, written after its build.\n")
function(add_entry name filter count)
  set(entryEnvironment ${environment} "VARNOK_TEST_TIMEOUT=${testTimeout}")
  if(ARGC GREATER 3)
    list(APPEND entryEnvironment "GTEST_TOTAL_SHARDS=${ARGV4}" "GTEST_SHARD_INDEX=${ARGV3}")
  endif()
  math(EXPR entryTimeout "(${count} + 1) * ${testTimeout}")
  quoted("${prefix}${name}" name)
  quoted("${PROGRAM}" program)
  quoted("--gtest_filter=${filter}" filter)
  quoted("${entryEnvironment}" entryEnvironment)
  quoted("${environmentModification}" modification)
  quoted("${labels}" entryLabels)
  string(APPEND entries "add_test(${name} ${program} ${filter})\n"
         "set_tests_properties(${name} PROPERTIES TIMEOUT ${entryTimeout} LABELS ${entryLabels}\n"
         "  ENVIRONMENT ${entryEnvironment}")
  if(environmentModification)
    string(APPEND entries "\n  ENVIRONMENT_MODIFICATION ${modification}")
  endif()
  string(APPEND entries ")\n")
  set(entries "${entries}" PARENT_SCOPE)
endfunction()

# An entry a suite, named by it; a suite too large for one entry has
# several, gtest dealing its tests to them in turn.
set(testCount 0)
foreach(suite IN LISTS suites)
  set(n ${count_${suite}})
  if(n EQUAL 0)
    continue()
  endif()
  math(EXPR testCount "${testCount} + ${n}")
  if(n GREATER testsPerEntry)
    math(EXPR shards "(${n} + ${testsPerEntry} - 1) / ${testsPerEntry}")
    math(EXPR perShard "(${n} + ${shards} - 1) / ${shards}")
    math(EXPR lastShard "${shards} - 1")
    foreach(shard RANGE ${lastShard})
      math(EXPR number "${shard} + 1")
      add_entry("${suite}#${number}" "${suite}.*" ${perShard} ${shard} ${shards})
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*" ${n})
  endif()
endforeach()
if(testCount EQUAL 0)
  file(REMOVE "${ENTRIES}")
  message(FATAL_ERROR "${PROGRAM} lists no tests:\n${listing}")
endif()
file(WRITE "${ENTRIES}" "${entries}")
