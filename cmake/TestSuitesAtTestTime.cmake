# Run by ctest (cmake/TestSuites.cmake includes it): lists the suites of the test program and
# adds a ctest test for each, which runs the program with --gtest_filter='Suite.*'. The list
# is made again only when the program, its settings or this script are newer than it.
#
# A suite passes when its program exits 0 and is skipped (77, the test program's own exit
# when every case it ran was skipped) when there was nothing it could run; a failing case
# names itself in the output, in GoogleTest's "[  FAILED  ] Suite.Case" lines.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${suites_program}")
    add_test(zarnelo_tests_NOT_BUILT zarnelo_tests_NOT_BUILT)
    return()
endif()

if(NOT EXISTS "${suites_list_file}" OR "${suites_program}" IS_NEWER_THAN "${suites_list_file}"
   OR "${suites_include_file}" IS_NEWER_THAN "${suites_list_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${suites_list_file}")
    execute_process(COMMAND env ${suites_environment} "${suites_program}" --gtest_list_tests
        OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status TIMEOUT 120)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${suites_program} failed (${status}):\n${listing}\n${listing_errors}")
    endif()
    # GoogleTest lists each suite as "Suite." (a parameterised one as "Prefix/Suite."), its
    # cases indented below it.
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(script "# Made by cmake/TestSuitesAtTestTime.cmake from ${suites_program} --gtest_list_tests\n")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
            continue()
        endif()
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script "add_test([==[${suite}]==] [==[${suites_program}]==] [==[--gtest_filter=${suite}.*]==])\n")
        set(serial FALSE)
        if(suite IN_LIST suites_serial)
            set(serial TRUE)
        endif()
        string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${suites_environment}]==] "
            "LABELS [==[${suites_labels}]==] SKIP_RETURN_CODE 77 RUN_SERIAL ${serial})\n")
    endforeach()
    file(WRITE "${suites_list_file}" "${script}")
endif()
include("${suites_list_file}")
