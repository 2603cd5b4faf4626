# Tests as a build might register them, each kept by the timeout check or
# named by it. test_probe is a program of this folder, as a test program is
# of the build (the check writes it beside); nothing runs.
add_test(without_timeout /bin/true)
set_tests_properties(without_timeout PROPERTIES LABELS checks)
add_test(without_label /bin/true)
set_tests_properties(without_label PROPERTIES TIMEOUT 300)
add_test(script_with_both /bin/true)
set_tests_properties(script_with_both PROPERTIES TIMEOUT 300 LABELS checks)
add_test(suite_without_test_timeout "${CMAKE_CURRENT_LIST_DIR}/test_probe" --gtest_filter=Probe.*)
set_tests_properties(suite_without_test_timeout PROPERTIES TIMEOUT 900 LABELS probe ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
add_test(suite_stopped_before_its_test "${CMAKE_CURRENT_LIST_DIR}/test_probe" --gtest_filter=Early.*)
set_tests_properties(suite_stopped_before_its_test PROPERTIES TIMEOUT 300 LABELS probe
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOK_TEST_TIMEOUT=300")
add_test(suite_with_both "${CMAKE_CURRENT_LIST_DIR}/test_probe" --gtest_filter=Kept.*)
set_tests_properties(suite_with_both PROPERTIES TIMEOUT 900 LABELS probe
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOK_TEST_TIMEOUT=300")
add_test(walk_entry_too_long "${CMAKE_CURRENT_LIST_DIR}/test_probe" --gtest_filter=Walk.*)
set_tests_properties(walk_entry_too_long PROPERTIES TIMEOUT 3600 LABELS walk
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOK_TEST_TIMEOUT=1800")
add_test(walk_entry_in_time "${CMAKE_CURRENT_LIST_DIR}/test_probe" --gtest_filter=Walk.*)
set_tests_properties(walk_entry_in_time PROPERTIES TIMEOUT 1800 LABELS walk
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOK_TEST_TIMEOUT=900")
