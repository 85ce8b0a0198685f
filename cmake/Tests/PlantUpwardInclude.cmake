# Runs the include check on small scratch trees with planted faults and fails unless each is found:
#   cmake -DORVEX_SCRATCH_DIR=<folder> -P cmake/Tests/PlantUpwardInclude.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(scripts "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT ORVEX_SCRATCH_DIR)
    message(FATAL_ERROR "Pass -DORVEX_SCRATCH_DIR=<scratch folder>.")
endif()

set(table [=[
orvex_layer(Runtime/Core)
orvex_layer(Runtime/Testing               USES Runtime/Core TEST_SUPPORT)
orvex_layer(Runtime/ObjectModel           USES Runtime/Core)
orvex_layer(Runtime/GfxDevice             USES Runtime/ObjectModel)
orvex_layer(Runtime/GfxDevice/GLES        USES Runtime/GfxDevice)
orvex_layer(Runtime/Audio                 USES Runtime/ObjectModel)
orvex_layer(Tools/ContentBuilder          USES Runtime/ObjectModel TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/EngineDemo USES Runtime/Audio Tools/ContentBuilder)
orvex_layer(Platform/AppFramework         USES Runtime/Core)
orvex_layer(Assets/net                    USES Runtime/Core)
orvex_layer(Assets/protocol/account       USES Assets/net)
orvex_system_header(REGEX "^(pthread|semaphore)\\.h$" ALLOWED Platform Runtime/Core:sources Runtime/GfxDevice/GLES)
orvex_system_header(REGEX "^GLES2/" ALLOWED Runtime/GfxDevice/GLES Runtime/Audio:tests)
orvex_system_header(REGEX "^curl/" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^openssl/ssl\\.h$" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^openssl/" ALLOWED Platform Runtime/Core:sources Tools *:tests)
orvex_system_header(REGEX "^(sys/socket\\.h|plist/)" ALLOWED Platform Tools *:tests)
orvex_system_header_allowance(REGEX "^curl/" FILES Runtime/Audio/Fetch.cpp)
orvex_include_macro(FT_FREETYPE_H freetype/freetype.h)
orvex_include_macro(GLES_HEADER GLES2/gl2.h)
orvex_include_macro(OBJECT_HEADER Runtime/ObjectModel/Object.h)
]=])

# A tree that keeps every rule, including the allowances that are easy to get wrong.
set(clean_files
    "Runtime/Core/Log.h" "#pragma once\n"
    "Runtime/Core/Log.cpp" "#include \"Runtime/Core/Log.h\"\n#include \"Log.h\"\n#include <cstdio>\n#include \"gtest/gtest.h\"\n"
    "Runtime/Core/Memory/Allocator.cpp" "// Block allocator.\n#include \"Runtime/Core/Log.h\"\n"
    "Runtime/Core/Tests/LogTests.cpp" "#include \"Runtime/Core/Log.h\"\n#include \"Runtime/Testing/ConsoleCapture.h\"\n"
    "Runtime/Testing/ConsoleCapture.h" "#pragma once\n#include \"Runtime/Core/Log.h\"\n"
    "Runtime/ObjectModel/Object.h" "#pragma once\n  #  include \"Runtime/Core/Log.h\"\n"
    "Runtime/ObjectModel/Object.cpp" "#include \"Runtime/ObjectModel/Object.h\"\n// #include \"Runtime/Audio/AudioSource.h\" once lived here\n"
    "Runtime/GfxDevice/GfxDevice.h" "#pragma once\n#include \"Runtime/ObjectModel/Object.h\"\n"
    "Runtime/GfxDevice/GLES/GfxDeviceGLES.h" "#pragma once\n#include \"Runtime/GfxDevice/GfxDevice.h\"\n"
    "Runtime/Audio/AudioSource.h" "#pragma once\n#include \"Runtime/ObjectModel/Object.h\"\n"
    "Runtime/Audio/Benchmarks/MixerBenchmark.cpp" "#include \"Tools/ContentBuilder/Writer.h\"\n#include \"Runtime/Testing/ConsoleCapture.h\"\n"
    "Runtime/Audio/Fuzz/ClipFuzzer.cpp" "#include \"Runtime/Testing/ConsoleCapture.h\"\n"
    "Tools/ContentBuilder/Writer.h" "#pragma once\n#include \"Runtime/ObjectModel/Object.h\"\n"
    "Tools/ContentBuilder/EngineDemo/DemoData.cpp" "#include \"Tools/ContentBuilder/Writer.h\"\n#include \"Runtime/Audio/AudioSource.h\"\n"
    # System headers where their rules allow them: a folder with its headers, a folder's sources
    # and tests but not its headers, an area's tests; names that only resemble a ruled one are free.
    "Platform/AppFramework/Clock.h" "#pragma once\n#include <pthread.h>\n"
    "Runtime/Core/Threads/Thread.cpp" "#include <pthread.h>\n#include <semaphore.h>\n"
    "Runtime/Core/Tests/ThreadTests.cpp" "#include <pthread.h>\n"
    "Runtime/GfxDevice/GLES/GLES.h" "#pragma once\n#include <GLES2/gl2.h>\n#include <semaphore.h>\n"
    "Runtime/Audio/Tests/MixerTests.cpp" "#include <GLES2/gl2.h>\n"
    "Runtime/ObjectModel/Names.cpp" "#include <pthread.hpp>\n#include <mypthread.h>\n#include <GLES2x/a.h>\n#include <cstdio>\n"
    # The platform's libraries: in Platform/, libcrypto in the core's sources, anywhere in Tools/
    # and in every area's tests; an allowance lets its file include what its pattern names.
    "Platform/AppFramework/Net.h" "#pragma once\n#include <sys/socket.h>\n#include <openssl/ssl.h>\n#include <plist/plist.h>\n"
    "Runtime/Core/Memory/Digest.cpp" "#include <openssl/evp.h>\n"
    "Tools/ContentBuilder/Upload.cpp" "#include <curl/curl.h>\n#include <openssl/ssl.h>\n"
    "Assets/net/Tests/LinkTests.cpp" "#include <curl/curl.h>\n#include <sys/socket.h>\n"
    "Runtime/ObjectModel/Benchmarks/SaveBenchmark.cpp" "#include <plist/plist.h>\n"
    "Runtime/Audio/Fetch.cpp" "#include <curl/curl.h>\n"
    "build/Runtime/Core/Stale.cpp" "#include \"Runtime/Audio/AudioSource.h\"\n"
    ".git/Runtime/Core/Stale.cpp" "#include \"Runtime/Audio/AudioSource.h\"\n"
    "Scratch/CMakeCache.txt" "# A build tree.\n"
    "Scratch/Runtime/Core/Stale.cpp" "#include \"Runtime/Audio/AudioSource.h\"\n"
    # Project files named beside or above the including file, in angle brackets, or generated at
    # build time (absent from the tree), where the table allows them; a path that leaves the root
    # names no project file.
    "Runtime/Core/Memory/Pool.h" "#pragma once\n#include \"../Log.h\"\n#include \"../../../../Outside.h\"\n"
    "Runtime/Audio/AudioClip.cpp" "#include <Runtime/Audio/AudioSource.h>\n#include \"AudioSource.h\"\n"
    "Assets/net/Link.h" "#pragma once\n#include \"Runtime/Core/Log.h\"\n"
    "Assets/protocol/account/Bar.cpp" "#include \"Assets/protocol/account/AccountClasses.h\"\n#include <Assets/net/Link.h>\n"
    # Every kind of source is read; a computed include the table names is followed as its header.
    "Runtime/ObjectModel/Fields.inc" "#include \"Runtime/Core/Log.h\"\n"
    "Runtime/ObjectModel/Handle.hpp" "#pragma once\n#include \"Runtime/Core/Log.h\"\n"
    "Runtime/GfxDevice/GLES/Shapes.inl" "#include GLES_HEADER\n#include OBJECT_HEADER\n"
    "Runtime/Audio/Glyphs.cpp" "#include <ft2build.h>\n#include FT_FREETYPE_H\n"
)

# make_tree(<name> <table> <path> <content> ...): a scratch root with the check scripts and the table.
# Contents must not be empty: an empty list element would vanish and shift the pairs.
function(make_tree name table_text)
    set(root "${ORVEX_SCRATCH_DIR}/${name}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/cmake")
    file(COPY "${scripts}/LayerRules.cmake" "${scripts}/CheckLayers.cmake" DESTINATION "${root}/cmake")
    file(WRITE "${root}/cmake/Layers.cmake" "${table_text}")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs path content)
        file(WRITE "${root}/${path}" "${content}")
    endwhile()
endfunction()

# expect_check(<name> PASS|FAIL [<text that must appear>...])
function(expect_check name outcome)
    set(root "${ORVEX_SCRATCH_DIR}/${name}")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DORVEX_SOURCE_DIR=${root}" -P "${root}/cmake/CheckLayers.cmake"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(problems "")
    if(outcome STREQUAL "PASS" AND NOT rc EQUAL 0)
        list(APPEND problems "expected the check to pass, it exited with ${rc}")
    elseif(outcome STREQUAL "FAIL" AND rc EQUAL 0)
        list(APPEND problems "expected the check to fail, it passed")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${out}" "${expected}" at)
        if(at LESS 0)
            list(APPEND problems "output lacks: ${expected}")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "\n    " text)
        set_property(GLOBAL APPEND PROPERTY PLANT_FAILURES "${name}:\n    ${text}\n  output:\n${out}")
    endif()
endfunction()

# Test code may use the area's test support, benchmarks and fuzzers count as test code, Tools/ may
# use test support, and build trees, hidden folders, comments and non-root paths are not sources.
make_tree(Clean "${table}" ${clean_files})
expect_check(Clean PASS "Layering:")

# The planted include sits below a commented-out copy of itself, so the line must be the real one.
make_tree(UpwardInclude "${table}" ${clean_files}
    "Runtime/Core/Memory/Allocator.cpp"
    "// Block allocator.\n#include \"Runtime/Core/Log.h\"\n// #include \"Runtime/ObjectModel/Object.h\" is upward\n#include \"Runtime/ObjectModel/Object.h\"\n")
expect_check(UpwardInclude FAIL
    "Runtime/Core/Memory/Allocator.cpp:4: area Runtime/Core may not use area Runtime/ObjectModel (#include \"Runtime/ObjectModel/Object.h\")")

# An upward include is found in every kind of source, and a computed include is followed as the
# header the table names for its macro, or refused when the table names none.
set(kind_files "")
set(kind_findings "")
foreach(extension IN ITEMS h cpp inl y re inc hpp)
    list(APPEND kind_files "Runtime/Core/Kinds/Planted.${extension}" "// Upward.\n#include \"Runtime/ObjectModel/Object.h\"\n")
    list(APPEND kind_findings
        "Runtime/Core/Kinds/Planted.${extension}:2: area Runtime/Core may not use area Runtime/ObjectModel (#include \"Runtime/ObjectModel/Object.h\")")
endforeach()
make_tree(EveryKindOfSource "${table}" ${clean_files} ${kind_files}
    "Runtime/Core/Kinds/Computed.cpp"
    "#include \"Runtime/Core/Log.h\"\n#include OBJECT_HEADER\n#  include AUDIO_SOURCE_H\n#include HEADER_OF(Audio)\n"
    "Runtime/Audio/Kinds/Computed.cpp" "#include GLES_HEADER\n")
expect_check(EveryKindOfSource FAIL ${kind_findings}
    "Runtime/Core/Kinds/Computed.cpp:2: area Runtime/Core may not use area Runtime/ObjectModel (#include OBJECT_HEADER)"
    "Runtime/Core/Kinds/Computed.cpp:3: area Runtime/Core may not include a computed name the table maps to no header (#include AUDIO_SOURCE_H)"
    "Runtime/Core/Kinds/Computed.cpp:4: area Runtime/Core may not include a computed name the table maps to no header (#include HEADER_OF(Audio))"
    "Runtime/Audio/Kinds/Computed.cpp:1: area Runtime/Audio may not include <GLES2/gl2.h>"
    "11 layering findings")

# Every finding of one run is listed, not just the first.
make_tree(EachFinding "${table}" ${clean_files}
    "Runtime/GfxDevice/Upload.cpp" "#include \"Runtime/GfxDevice/GLES/GfxDeviceGLES.h\"\n"
    "Runtime/ObjectModel/ObjectCapture.cpp" "#include \"Runtime/ObjectModel/Object.h\"\n#include \"Runtime/Testing/ConsoleCapture.h\"\n"
    "Runtime/Audio/TestsExtra/Probe.cpp" "#include \"Runtime/Testing/ConsoleCapture.h\"\n"
    "Runtime/Core/Tests/WriterTests.cpp" "#include \"Runtime/Core/Log.h\"\n\n#include \"Tools/ContentBuilder/Writer.h\"\n"
    "Runtime/Core/Tests/AudioTests.cpp"
    "#if AUDIO\n#include \"Runtime/Audio/AudioSource.h\"\n#else\n#include \"Runtime/Audio/AudioSource.h\"\n#endif\n"
    "Tools/ContentBuilder/Writer.cpp" "#include \"Tools/ContentBuilder/Writer.h\"\n#include \"Runtime/Audio/AudioSource.h\"\n"
    "Stray/Loose.cpp" "#include \"Runtime/Core/Log.h\"\n")
expect_check(EachFinding FAIL
    # The longest folder prefix decides the area, so GLES is above its parent.
    "Runtime/GfxDevice/Upload.cpp:1: area Runtime/GfxDevice may not use area Runtime/GfxDevice/GLES"
    "Runtime/ObjectModel/ObjectCapture.cpp:2: area Runtime/ObjectModel may not use area Runtime/Testing"
    "Runtime/Audio/TestsExtra/Probe.cpp:1: area Runtime/Audio may not use area Runtime/Testing"
    # Test support that needs more than the area may use stays closed to the area's tests.
    "Runtime/Core/Tests/WriterTests.cpp:3: area Runtime/Core may not use area Tools/ContentBuilder"
    # Each of two identical lines is reported at its own line.
    "Runtime/Core/Tests/AudioTests.cpp:2: area Runtime/Core may not use area Runtime/Audio"
    "Runtime/Core/Tests/AudioTests.cpp:4: area Runtime/Core may not use area Runtime/Audio"
    "Tools/ContentBuilder/Writer.cpp:2: area Tools/ContentBuilder may not use area Runtime/Audio"
    "Stray/Loose.cpp: belongs to no area")

# Upward includes that do not spell the path from the root: beside or above the including file,
# in angle brackets, and headers generated at build time, of an area or of none.
make_tree(ResolvedInclude "${table}" ${clean_files}
    "Runtime/Core/Memory/Arena.cpp" "#include \"../Log.h\"\n#include \"../../ObjectModel/Object.h\"\n"
    "Runtime/GfxDevice/Upload.cpp" "#include \"GfxDevice.h\"\n#include \"GLES/GfxDeviceGLES.h\"\n"
    "Runtime/ObjectModel/Tests/AudioTests.cpp" "#include <cstdio>\n#include <Runtime/Audio/AudioSource.h>\n"
    "Assets/net/Link.cpp" "#include \"Assets/net/Link.h\"\n#include \"Assets/protocol/account/AccountClasses.h\"\n"
    "Runtime/Core/Tests/RecordTests.cpp" "#include \"Assets/protocol/sample/SampleClasses.h\"\n")
expect_check(ResolvedInclude FAIL
    "Runtime/Core/Memory/Arena.cpp:2: area Runtime/Core may not use area Runtime/ObjectModel (#include \"../../ObjectModel/Object.h\")"
    "Runtime/GfxDevice/Upload.cpp:2: area Runtime/GfxDevice may not use area Runtime/GfxDevice/GLES (#include \"GLES/GfxDeviceGLES.h\")"
    "Runtime/ObjectModel/Tests/AudioTests.cpp:2: area Runtime/ObjectModel may not use area Runtime/Audio (#include <Runtime/Audio/AudioSource.h>)"
    "Assets/net/Link.cpp:2: area Assets/net may not use area Assets/protocol/account (#include \"Assets/protocol/account/AccountClasses.h\")"
    "Runtime/Core/Tests/RecordTests.cpp:1: area Runtime/Core may not use area (none) (#include \"Assets/protocol/sample/SampleClasses.h\")"
    "5 layering findings")

# A ruled system header outside the places allowed: in a core header, below a commented-out copy,
# in an area's code where only its tests may, and in the tests of an area below the allowed one.
make_tree(SystemHeader "${table}" ${clean_files}
    "Runtime/Core/Threads/Thread.h" "#pragma once\n#include <pthread.h>\n"
    "Runtime/ObjectModel/Loader.cpp" "#include <cstdio>\n// #include <semaphore.h> was here\n #  include <semaphore.h>\n"
    "Runtime/Audio/AudioGL.cpp" "#include <GLES2/gl2.h>\n"
    "Runtime/GfxDevice/Tests/GfxTests.cpp" "#include \"Runtime/GfxDevice/GfxDevice.h\"\n#include <GLES2/gl2.h>\n")
expect_check(SystemHeader FAIL
    "Runtime/Core/Threads/Thread.h:2: area Runtime/Core may not include <pthread.h>"
    "Runtime/ObjectModel/Loader.cpp:3: area Runtime/ObjectModel may not include <semaphore.h>"
    "Runtime/Audio/AudioGL.cpp:1: area Runtime/Audio may not include <GLES2/gl2.h>"
    "Runtime/GfxDevice/Tests/GfxTests.cpp:2: area Runtime/GfxDevice may not include <GLES2/gl2.h>")

# The platform's libraries in the system outside Platform/: in an area's code, in a core header
# where only its sources may include libcrypto, TLS in the core's sources, in a folder that only
# resembles a test folder, and in an allowed file beyond what its allowance names.
make_tree(PlatformLibrary "${table}" ${clean_files}
    "Runtime/Audio/Loader.cpp" "#include <cstdio>\n#include <curl/curl.h>\n"
    "Runtime/Core/Memory/Digest.h" "#pragma once\n#include <openssl/evp.h>\n"
    "Runtime/Core/Memory/Digest.hpp" "#pragma once\n#include <openssl/evp.h>\n"
    "Runtime/Core/Memory/Digest.inc" "#include <openssl/evp.h>\n"
    "Runtime/Core/Memory/Tls.cpp" "#include <openssl/evp.h>\n#include <openssl/ssl.h>\n"
    "Assets/net/TestsExtra/Probe.cpp" "#include <sys/socket.h>\n"
    "Runtime/Audio/Fetch.cpp" "#include <curl/curl.h>\n#include <plist/plist.h>\n")
expect_check(PlatformLibrary FAIL
    "Runtime/Audio/Loader.cpp:2: area Runtime/Audio may not include <curl/curl.h>"
    "Runtime/Core/Memory/Digest.h:2: area Runtime/Core may not include <openssl/evp.h>"
    "Runtime/Core/Memory/Digest.hpp:2: area Runtime/Core may not include <openssl/evp.h>"
    "Runtime/Core/Memory/Digest.inc:1: area Runtime/Core may not include <openssl/evp.h>"
    "Runtime/Core/Memory/Tls.cpp:2: area Runtime/Core may not include <openssl/ssl.h>"
    "Assets/net/TestsExtra/Probe.cpp:1: area Assets/net may not include <sys/socket.h>"
    "Runtime/Audio/Fetch.cpp:2: area Runtime/Audio may not include <plist/plist.h>"
    "7 layering findings")

# Faults of the table itself, each planted by rewriting one row: <name>|<row>|<planted row>|<expected>...
set(table_faults
    "Cycle|orvex_layer(Runtime/Core)|orvex_layer(Runtime/Core USES Runtime/Audio)|the table has a cycle|Runtime/Core -> Runtime/Audio|Runtime/Audio -> Runtime/ObjectModel|Runtime/ObjectModel -> Runtime/Core"
    "UnknownArea|Runtime/Audio                 USES Runtime/ObjectModel|Runtime/Audio USES Runtime/ObjectModel Runtime/Nowhere|area Runtime/Audio uses unknown area Runtime/Nowhere"
    "SupportOutsideTests|Runtime/Audio                 USES Runtime/ObjectModel|Runtime/Audio USES Runtime/ObjectModel Runtime/Testing|area Runtime/Audio uses test-support area Runtime/Testing"
    "TwoRows|orvex_layer(Runtime/Core)|orvex_layer(Runtime/Core)\norvex_layer(Runtime/Core)|area Runtime/Core has more than one row"
    "PlaceOfNoArea|Runtime/Audio:tests)|Runtime/Nowhere:tests)|system-header rule ^GLES2/: place Runtime/Nowhere:tests holds no area of the table"
    "AllTestsOnly|Runtime/Core:sources Tools *:tests)|Runtime/Core:sources Tools *)|system-header rule ^openssl/: place * is not <folder>"
    "AllowanceOutsideAreas|FILES Runtime/Audio/Fetch.cpp)|FILES Stray/Fetch.cpp)|system-header allowance ^curl/: file Stray/Fetch.cpp lies in no area"
    "AllowanceWithoutFiles|FILES Runtime/Audio/Fetch.cpp)|)|system-header allowance|expected REGEX <regex> FILES <file>..."
    "MacroWithoutHeader|orvex_include_macro(FT_FREETYPE_H freetype/freetype.h)|orvex_include_macro(FT_FREETYPE_H)|include macro 'FT_FREETYPE_H': expected <macro> <header>"
    "RuleWithoutPlaces|ALLOWED Runtime/GfxDevice/GLES Runtime/Audio:tests)|)|system-header rule|expected REGEX <regex> ALLOWED <place>..."
)
foreach(fault IN LISTS table_faults)
    string(REPLACE "|" ";" fields "${fault}")
    list(POP_FRONT fields name row planted)
    string(REPLACE "${row}" "${planted}" faulty "${table}")
    make_tree(${name} "${faulty}" ${clean_files})
    expect_check(${name} FAIL ${fields})
endforeach()

get_property(failures GLOBAL PROPERTY PLANT_FAILURES)
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "The include check missed planted faults:\n${text}")
endif()
message(STATUS "The include check finds every planted fault and passes the clean tree.")
