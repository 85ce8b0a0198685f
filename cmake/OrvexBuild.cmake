# Compiler settings and the helpers every area uses to declare its tests, benchmarks and fuzzers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# Programs are position-dependent: a position-independent sanitized program applies about a million
# relocations to its instrumented data at every start (half a short test's time, and CTest starts a
# process for each test file), and carries them on disk (a fifth of its size).
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
include(CheckPIESupported)
check_pie_supported()

# Unity builds compile each target's sources in batches of 32, which cuts the cold build by sharing
# header parsing and template instances, while a one-file change still rebuilds only its own batch:
# a sanitized batch of 16 compiles in about 0.84 of two batches of 8, and one of 32 in 0.84 of two
# of 16. A source's file-local names must therefore differ from those of its target's other sources:
# a test file keeps its helpers and cases in a namespace named after the file.
option(ORVEX_UNITY_BUILD "Compile each target's sources in unity batches" ON)
set(CMAKE_UNITY_BUILD ${ORVEX_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)

# The cache keys leave out where the checkout lies (paths below its root are hashed relative to it,
# the working folder not at all), so a fresh clone compiles from the cache of an earlier one.
find_program(ORVEX_CCACHE ccache)
if(ORVEX_CCACHE)
    set(ORVEX_CCACHE_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        "${ORVEX_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${ORVEX_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVEX_CCACHE_LAUNCHER})
endif()

# mold links the sanitized build's programs in about a quarter of the default linker's time; where it
# is not installed the default linker is used.
find_program(ORVEX_MOLD mold)
if(ORVEX_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# Every test program links most of the engine with its line tables; compressed, a build takes about a
# third less disk, which the small disks of the build machines need.
add_link_options(-Wl,--compress-debug-sections=zlib)

# Results the engine fixes bit for bit must not depend on the compiler fusing operations. Every
# program is threaded, and every unit compiles with -pthread, so that libraries whose packages ask
# for it and those that do not can share one precompiled header.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra -pthread)
# __FILE__, the script frames read from it and the debug information name sources from the checkout's
# root, wherever it lies: the unity batches include their sources by absolute path, and the compiler
# cache can then still reuse objects across clones.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
if(ORVEX_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
# GCC collects its garbage whenever its heap has grown by a share set by the machine's memory; with a
# heap of a gigabyte before the first collection and doubling between them it collects far less
# often, which takes about 7 % off a compile (paired runs of ten batches) for 10-20 % more of its
# memory: the heaviest unit here peaks at about 2.3 GB.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()
# GCC 12's -Wrestrict misfires on std::string concatenation once optimisation inlines it (GCC bug
# 105329), as do its -Wstringop-overflow, -Wstringop-overread and -Warray-bounds on vector inserts
# and copies whose sizes the optimiser's range analysis loses; the sanitized builds keep them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<CONFIG:Release>:-Wno-restrict> $<$<CONFIG:Release>:-Wno-stringop-overflow>
                        $<$<CONFIG:Release>:-Wno-array-bounds> $<$<CONFIG:Release>:-Wno-stringop-overread>)
endif()

# Of the undefined-behaviour checks the build leaves out the two that cost the most to compile (about
# a quarter of a sanitized compile) and find the least here: a null dereference already stops the
# address checker with a stack trace, and x86-64 loads and stores misaligned data as it does aligned.
if(ORVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Each memory access calls the address checker instead of testing its shadow inline: a seventh off
    # a sanitized compile (a quiet core, three heavy batches), for the same checks and slower code
    # that the tests, which mostly wait on peers and X servers, hardly feel.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(--param=asan-instrumentation-with-call-threshold=0)
    endif()
endif()
if(ORVEX_THREAD_SANITIZER)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(ORVEX_BUILD_FUZZERS)
    # Instrument all engine code for coverage; only the fuzz targets link the fuzzer's main. Clang 14's
    # function-type check leaves in a coroutine's resume and destroy clones a prologue offset to the
    # original function, which coverage puts in a section of its own, so no unit with a coroutine
    # assembles; GCC has no such check, so the fuzz build checks what the sanitized build does.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Tools/fuzz.sh reads the targets from here, one a line: the program, then its corpus folders,
    # separated by tabs.
    set(ORVEX_FUZZER_LIST "${CMAKE_BINARY_DIR}/Fuzzers.txt")
    file(WRITE "${ORVEX_FUZZER_LIST}" "")
endif()

find_package(Threads REQUIRED)
if(ORVEX_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(ORVEX_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

# Without the compiler cache, test and benchmark programs compile with a precompiled header that all
# of them share: their framework's header, the standard headers they include most, and the core's
# most included headers. It cuts a tenth off their compile time, but the cache cannot store a compile
# that uses it (and no two builds make the same header), so builds with the cache leave it off. Of
# the engine only the core is in it: every area may include the core, so no program sees through it
# a header its own area may not include.
if(ORVEX_CCACHE AND NOT "$ENV{CCACHE_DISABLE}")
    set(ORVEX_PRECOMPILED_DEFAULT OFF)
else()
    set(ORVEX_PRECOMPILED_DEFAULT ON)
endif()
option(ORVEX_PRECOMPILED_HEADERS "Compile test and benchmark programs with shared precompiled headers"
    ${ORVEX_PRECOMPILED_DEFAULT})
set(ORVEX_SHARED_HEADERS
    <algorithm> <atomic> <chrono> <cstdint> <cstring> <filesystem> <functional> <memory> <mutex> <string>
    <thread> <vector>
    "${CMAKE_SOURCE_DIR}/Runtime/Core/Memory/DynamicArray.h"
    "${CMAKE_SOURCE_DIR}/Runtime/Core/Utilities/Log.h"
    "${CMAKE_SOURCE_DIR}/Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
)

# _orvex_use_shared_header(<target> <header target> [<framework target> <framework header>]): the
# header target is made on first use (it must exist before a target can reuse its header), with the
# flags every target of its kind is compiled with; test and benchmark programs add their framework.
function(_orvex_use_shared_header target header_target)
    if(NOT ORVEX_PRECOMPILED_HEADERS)
        return()
    endif()
    if(NOT TARGET ${header_target})
        set(source "${CMAKE_BINARY_DIR}/${header_target}.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "")
        add_library(${header_target} OBJECT "${source}")
        target_include_directories(${header_target} PRIVATE ${CMAKE_SOURCE_DIR})
        set(framework_header "")
        if(ARGC GREATER 2)
            set_target_properties(${header_target} PROPERTIES ORVEX_TEST_CODE TRUE)
            target_link_libraries(${header_target} PRIVATE ${ARGV2} Threads::Threads)
            set(framework_header ${ARGV3})
        endif()
        target_precompile_headers(${header_target} PRIVATE ${framework_header} ${ORVEX_SHARED_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${header_target})
endfunction()

# orvex_precompile_library_headers(): the engine's libraries compile with a precompiled header of
# their own, the shared one without a framework, which takes about a twelfth off their compile. It
# goes to each library compiled with the configuration's flags alone: test code, the generated
# records and position-independent modules have flags of their own, which the header would not fit.
# Called once every directory is configured, after orvex_apply_test_code_compile_options.
function(orvex_precompile_library_headers)
    _orvex_layer_collect_targets("${CMAKE_SOURCE_DIR}" targets)
    get_property(test_code GLOBAL PROPERTY ORVEX_TEST_CODE_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
        _orvex_layer_target_dir(${target} dir)
        if(type MATCHES "^(STATIC|OBJECT)_LIBRARY$" AND NOT target IN_LIST test_code AND NOT pic
           AND NOT options MATCHES "(^|;)-O" AND NOT dir STREQUAL "<outside>")
            _orvex_use_shared_header(${target} OrvexLibraryHeaders)
        endif()
    endforeach()
endfunction()

# The one bound on a test's time: it ends a test that hangs and nothing else, since no test waits
# for a time or compares one; a loaded machine may take many times an idle one's time.
set(ORVEX_TEST_TIME_LIMIT 1800)

# What every test of a directory that declares tests through these functions runs with, given at
# the directory's end: the time limit above, and a home of its own below the directory's build
# folder, so that no run reads or writes the user's (the player keeps its preferences, caches and
# settings there) and parallel tests share no file. A test that sets HOME itself keeps its own.
# Caches of the libraries tests load (the media kit's plug-in registry, the GL driver's shaders)
# are shared by every test of the build rather than made again in each home.
function(orvex_give_tests_defaults)
    get_property(scheduled DIRECTORY PROPERTY ORVEX_TEST_DEFAULTS_SCHEDULED)
    if(NOT scheduled)
        set_property(DIRECTORY PROPERTY ORVEX_TEST_DEFAULTS_SCHEDULED TRUE)
        cmake_language(DEFER CALL _orvex_set_test_defaults)
    endif()
endfunction()

function(_orvex_set_test_defaults)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set_tests_properties(${test} PROPERTIES TIMEOUT ${ORVEX_TEST_TIME_LIMIT})
        get_test_property(${test} ENVIRONMENT environment)
        if(NOT environment MATCHES "(^|;)HOME=")
            set(home "${CMAKE_CURRENT_BINARY_DIR}/TestHomes/${test}")
            file(MAKE_DIRECTORY "${home}")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "HOME=${home}" "XDG_DATA_HOME=${home}/share"
                "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/TestCaches")
        endif()
    endforeach()
endfunction()

# orvex_add_tests(<name> SOURCES ... LINKS ... [LABELS ...] [MAIN <library>])
# One GoogleTest executable; CTest runs each test file's cases in a process of their own.
function(orvex_add_tests name)
    if(NOT ORVEX_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LINKS;LABELS" ${ARGN})
    # The ThreadSanitizer build holds only the concurrency tests.
    if(ORVEX_THREAD_SANITIZER AND NOT "concurrency" IN_LIST ARG_LABELS)
        return()
    endif()
    if(NOT ARG_MAIN)
        set(ARG_MAIN OrvexTestMain)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES ORVEX_TEST_CODE TRUE)
    set_property(GLOBAL APPEND PROPERTY ORVEX_CHECK_TARGETS ${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} ${ARG_MAIN} GTest::gtest GTest::gmock Threads::Threads)
    _orvex_use_shared_header(${name} OrvexTestHeaders GTest::gtest <gtest/gtest.h>)
    _orvex_add_test_shards(${name} "${ARG_LABELS}")
    orvex_give_tests_defaults()
endfunction()

# _orvex_add_test_shards(<program> <labels>): CTest lists the program's cases when it starts and runs
# each test file's in a process (cmake/TestShards.cmake).
function(_orvex_add_test_shards name labels)
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_shards_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${CMAKE_SOURCE_DIR}/cmake/TestShards.cmake]==])
orvex_add_test_shards(PROGRAM [==[$<TARGET_FILE:${name}>]==] NAME [==[${name}]==]
    WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] SHARD_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_shards.cmake]==]
    TIMEOUT ${ORVEX_TEST_TIME_LIMIT} HOMES [==[${CMAKE_CURRENT_BINARY_DIR}/TestHomes]==]
    CACHES [==[${CMAKE_BINARY_DIR}/TestCaches]==]
    LABELS [==[${labels}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# orvex_add_test_support(<name> SOURCES ... LINKS ...)
# Support sources that several test and benchmark programs share, compiled once into a library. Its
# sources stay an object each, so that a program takes only those it uses.
function(orvex_add_test_support name)
    if(NOT (ORVEX_BUILD_TESTS OR ORVEX_BUILD_BENCHMARKS))
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# orvex_add_benchmark(<name> SOURCES ... LINKS ...)
# CTest does not time a benchmark but runs each of its cases once (label "benchmark"), so that a
# benchmark that faults is found in the sanitized build.
function(orvex_add_benchmark name)
    if(NOT ORVEX_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES ORVEX_TEST_CODE TRUE)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} OrvexBenchmarkMain benchmark::benchmark Threads::Threads)
    _orvex_use_shared_header(${name} OrvexBenchmarkHeaders benchmark::benchmark <benchmark/benchmark.h>)
    set_property(GLOBAL APPEND PROPERTY ORVEX_BENCHMARK_TARGETS ${name})
    if(ORVEX_BUILD_TESTS)
        # A minimal time of zero stops each case after its first iteration, and cases that fix their
        # iterations or input sizes take the least (Runtime/Testing/BenchmarkOnce.h); some still build
        # large fixtures first. Among the longest tests, they go first, so that a run does not end
        # waiting on one started last.
        add_test(NAME ${name}.Once COMMAND ${name} --benchmark_min_time=0)
        set_tests_properties(${name}.Once PROPERTIES LABELS benchmark COST 100
            ENVIRONMENT ORVEX_BENCHMARK_ONCE=1)
        orvex_give_tests_defaults()
    endif()
endfunction()

# orvex_add_fuzzer(<name> SOURCES ... LINKS ... MAX_LEN <bytes> [SEEDS <folder> <target that writes it>...])
# A parser's fuzz target. Its corpus (seeds, and every input that ever made it fail) is checked in
# beside its source, in Corpus/<name>/; SEEDS adds the files directly inside each folder that the
# build writes, real files of the format made by the project's own writers. MAX_LEN is the longest input worth generating for its format (libFuzzer's
# -max_len): larger than its seeds and limits, small enough that each run stays quick. The fuzz build links libFuzzer's main and lists the target for Tools/fuzz.sh; a
# test build links the replay main instead, and CTest runs the corpus through it (label "fuzz"),
# so every test run replays each input under the sanitizers without compiling the tree again.
function(orvex_add_fuzzer name)
    if(NOT ORVEX_BUILD_FUZZERS AND (NOT ORVEX_BUILD_TESTS OR ORVEX_THREAD_SANITIZER))
        return()
    endif()
    cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;LINKS;SEEDS" ${ARGN})
    if(NOT ARG_MAX_LEN)
        message(FATAL_ERROR "orvex_add_fuzzer(${name}): MAX_LEN is missing")
    endif()
    list(GET ARG_SOURCES 0 first_source)
    get_filename_component(source_folder "${first_source}" DIRECTORY)
    set(folders "${CMAKE_CURRENT_SOURCE_DIR}/${source_folder}/Corpus/${name}")
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES ORVEX_TEST_CODE TRUE)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    # The fuzz build's targets only read their seeds when Tools/fuzz.sh runs them, so there the seeds
    # are a target of their own (OrvexFuzzSeeds): compiling the targets alone, as CI does, builds and
    # runs none of the seeds' writers (the content builder takes in the whole game).
    while(ARG_SEEDS)
        list(POP_FRONT ARG_SEEDS seed_folder seed_target)
        list(APPEND folders "${seed_folder}")
        if(ORVEX_BUILD_FUZZERS)
            set_property(GLOBAL APPEND PROPERTY ORVEX_FUZZ_SEED_TARGETS ${seed_target})
        else()
            add_dependencies(${name} ${seed_target})
        endif()
    endwhile()
    set_property(GLOBAL APPEND PROPERTY ORVEX_CHECK_TARGETS ${name})
    if(ORVEX_BUILD_FUZZERS)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        list(JOIN folders "\t" listed)
        file(APPEND "${ORVEX_FUZZER_LIST}" "${CMAKE_CURRENT_BINARY_DIR}/${name}\t${ARG_MAX_LEN}\t${listed}\n")
    else()
        target_link_libraries(${name} PRIVATE OrvexFuzzReplayMain)
        add_test(NAME ${name}.Corpus COMMAND ${name} ${folders})
        set_tests_properties(${name}.Corpus PROPERTIES LABELS fuzz)
        orvex_give_tests_defaults()
    endif()
endfunction()

# Compile options for test code (test, benchmark and fuzz programs, and libraries whose sources all
# sit in test folders), after the configuration's own. The ci preset gives it -O0: nearly all of a
# sanitized compile is code generation, a test's own code runs briefly, and the sanitizers check
# every access at any level. It also leaves out the test code's line tables (its failures name
# their lines themselves) and the checks of its stack variables' scopes, together a fifth of its
# compile, and the undefined-behaviour checks of the test code's own arithmetic, a further fifth
# to a quarter; the engine keeps all of them, and the configuration's -O1 (the tsan preset compiles
# everything at -Og, as its few threaded tests run after everything else).
set(ORVEX_TEST_CODE_COMPILE_OPTIONS "" CACHE STRING "Compile options added to test code (a list)")

# orvex_apply_test_code_compile_options(): gives test code the options, once orvex_check_layer_links
# has sorted the targets.
function(orvex_apply_test_code_compile_options)
    if(NOT ORVEX_TEST_CODE_COMPILE_OPTIONS)
        return()
    endif()
    get_property(targets GLOBAL PROPERTY ORVEX_TEST_CODE_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            target_compile_options(${target} PRIVATE ${ORVEX_TEST_CODE_COMPILE_OPTIONS})
        endif()
    endforeach()
endfunction()

# orvex_add_checks_target(): a target "OrvexChecks" that builds just the test programs and fuzz
# targets of this configuration, so the ThreadSanitizer and fuzz builds compile only what they run;
# "OrvexBenchmarks", every benchmark program, which CI builds in the release build without its
# test programs; and in the fuzz build "OrvexFuzzSeeds", the files the build writes as the
# targets' seeds.
function(orvex_add_checks_target)
    get_property(targets GLOBAL PROPERTY ORVEX_CHECK_TARGETS)
    add_custom_target(OrvexChecks)
    if(targets)
        add_dependencies(OrvexChecks ${targets})
    endif()
    get_property(benchmarks GLOBAL PROPERTY ORVEX_BENCHMARK_TARGETS)
    add_custom_target(OrvexBenchmarks)
    if(benchmarks)
        add_dependencies(OrvexBenchmarks ${benchmarks})
    endif()
    if(ORVEX_BUILD_FUZZERS)
        get_property(seeds GLOBAL PROPERTY ORVEX_FUZZ_SEED_TARGETS)
        add_custom_target(OrvexFuzzSeeds)
        if(seeds)
            list(REMOVE_DUPLICATES seeds)
            add_dependencies(OrvexFuzzSeeds ${seeds})
        endif()
    endif()
endfunction()
