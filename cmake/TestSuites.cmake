# One ctest test per GoogleTest suite: `zarnelo_add_test_suites(target ...)` makes the test
# program run once per suite (--gtest_filter='Suite.*'), so that its start-up (the sanitizers,
# Qt, fontconfig) is paid once a suite, not once a case. The suites are listed when ctest
# runs, from the program as it was last built (cmake/TestSuitesAtTestTime.cmake).
#
#   zarnelo_add_test_suites(zarnelo_tests
#       ENVIRONMENT "NAME=value" ...          every suite's environment
#       SERIAL Suite ...                      suites that run with nothing beside them
#       LABELS label ...)
function(zarnelo_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT;SERIAL;LABELS")
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(suites_program [==[$<TARGET_FILE:${target}>]==])
set(suites_list_file [==[${base}.cmake]==])
set(suites_include_file [==[${base}_include.cmake]==])
set(suites_environment [==[${arg_ENVIRONMENT}]==])
set(suites_serial [==[${arg_SERIAL}]==])
set(suites_labels [==[${arg_LABELS}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/TestSuitesAtTestTime.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
