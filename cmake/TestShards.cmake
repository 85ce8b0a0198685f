# Read by CTest (not by the configure step): lists a GoogleTest program's cases and adds one CTest
# test a test file, `<program>/<file>`, which runs that file's cases in one process (a file of more
# than ORVEX_SHARD_CASES cases in several, `<program>/<file>.2` and on). A process a case spent most
# of a sanitized test run starting and ending programs; a file's cases share their environments
# (`FileEnvironments`) and were written beside one another. The list is kept beside the program and
# made again only when the program is newer.

cmake_policy(VERSION 3.25)

set(ORVEX_SHARD_CASES 32)
set(_ORVEX_TEST_SHARDS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

# orvex_add_test_shards(PROGRAM <path> NAME <name> WORKING_DIRECTORY <folder> SHARD_FILE <path>
#                       TIMEOUT <seconds> HOMES <folder> CACHES <folder> [LABELS <label>...])
# Files are named from the checkout's root, as the program records them. Each test gets a home of
# its own below HOMES, as every other test of the build does (orvex_give_tests_defaults).
function(orvex_add_test_shards)
    cmake_parse_arguments(ARG "" "PROGRAM;NAME;WORKING_DIRECTORY;SHARD_FILE;TIMEOUT;HOMES;CACHES" "LABELS"
        ${ARGN})
    if(NOT EXISTS "${ARG_PROGRAM}")
        add_test("${ARG_NAME}_NOT_BUILT" "${ARG_NAME}_NOT_BUILT")
        return()
    endif()
    if(NOT EXISTS "${ARG_SHARD_FILE}" OR "${ARG_PROGRAM}" IS_NEWER_THAN "${ARG_SHARD_FILE}" OR
       "${_ORVEX_TEST_SHARDS_SCRIPT}" IS_NEWER_THAN "${ARG_SHARD_FILE}" OR
       "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ARG_SHARD_FILE}")
        _orvex_write_test_shards()
    endif()
    include("${ARG_SHARD_FILE}")
endfunction()

# Lists the program's cases by file (GoogleTest's JSON listing names each case's file), in the order
# the program runs them, and writes the tests; reads the caller's arguments.
function(_orvex_write_test_shards)
    set(listing "${ARG_SHARD_FILE}.json")
    execute_process(COMMAND "${ARG_PROGRAM}" --gtest_list_tests "--gtest_output=json:${listing}"
        WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}" TIMEOUT 60
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS "${listing}")
        message(FATAL_ERROR "Listing the cases of ${ARG_PROGRAM} failed (${result}):\n${output}")
    endif()
    file(READ "${listing}" json)
    file(REMOVE "${listing}")

    set(files "")
    string(JSON suite_count LENGTH "${json}" testsuites)
    math(EXPR last_suite "${suite_count} - 1")
    foreach(suite_index RANGE ${last_suite})
        string(JSON suite GET "${json}" testsuites ${suite_index})
        string(JSON suite_name GET "${suite}" name)
        string(JSON case_count LENGTH "${suite}" testsuite)
        math(EXPR last_case "${case_count} - 1")
        foreach(case_index RANGE ${last_case})
            string(JSON case_name GET "${suite}" testsuite ${case_index} name)
            string(JSON case_file GET "${suite}" testsuite ${case_index} file)
            # The compiler cache names a source it compiles outside the unity batches by its path
            # from the build folder.
            string(REGEX REPLACE "^(\\.\\./)+" "" case_file "${case_file}")
            if(suite_name MATCHES "^DISABLED_|/DISABLED_" OR case_name MATCHES "^DISABLED_")
                continue()
            endif()
            string(MAKE_C_IDENTIFIER "${case_file}" key)
            if(NOT DEFINED cases_${key})
                list(APPEND files "${case_file}")
            endif()
            list(APPEND cases_${key} "${suite_name}.${case_name}")
        endforeach()
    endforeach()

    set(script "")
    set(names "")
    foreach(case_file IN LISTS files)
        get_filename_component(stem "${case_file}" NAME_WE)
        set(name "${ARG_NAME}/${stem}")
        if(name IN_LIST names)
            string(REPLACE "/" "." dotted "${case_file}")
            set(name "${ARG_NAME}/${dotted}")
        endif()
        list(APPEND names "${name}")
        string(MAKE_C_IDENTIFIER "${case_file}" key)
        set(cases ${cases_${key}})
        set(size ${ORVEX_SHARD_CASES})
        list(LENGTH cases count)
        math(EXPR last_case "${count} - 1")
        set(part 1)
        foreach(first RANGE 0 ${last_case} ${size})
            list(SUBLIST cases ${first} ${size} shard)
            set(shard_name "${name}")
            if(part GREATER 1)
                set(shard_name "${name}.${part}")
            endif()
            list(JOIN shard ":" filter)
            set(home "${ARG_HOMES}/${shard_name}")
            string(APPEND script "add_test([==[${shard_name}]==] [==[${ARG_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
                "set_tests_properties([==[${shard_name}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==]"
                " TIMEOUT ${ARG_TIMEOUT} LABELS [==[${ARG_LABELS}]==]"
                " ENVIRONMENT [==[HOME=${home};XDG_DATA_HOME=${home}/share;XDG_CACHE_HOME=${ARG_CACHES}]==])\n"
                "file(MAKE_DIRECTORY [==[${home}]==])\n")
            math(EXPR part "${part} + 1")
        endforeach()
    endforeach()
    file(WRITE "${ARG_SHARD_FILE}" "${script}")
endfunction()
