# Configures a small scratch project, with and without planted links that break its layer table,
# and fails unless the link check passes the first and names every planted link in the second:
#   cmake -DORVEX_SCRATCH_DIR=<folder> -P cmake/Tests/PlantUpwardLink.cmake
# The project enables no language, so configuring it takes no compiler; generating its programs
# would fail, which is why the clean run is judged by the line printed after the check.
cmake_minimum_required(VERSION 3.20)
get_filename_component(scripts "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT ORVEX_SCRATCH_DIR)
    message(FATAL_ERROR "Pass -DORVEX_SCRATCH_DIR=<scratch folder>.")
endif()
# The generator of the build running the test, so the scratch configure needs no other build tool.
set(generator "")
if(ORVEX_GENERATOR)
    set(generator -G "${ORVEX_GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${ORVEX_MAKE_PROGRAM}")
endif()
set(root "${ORVEX_SCRATCH_DIR}/Project")
file(REMOVE_RECURSE "${ORVEX_SCRATCH_DIR}")
file(MAKE_DIRECTORY "${root}/cmake")
file(COPY "${scripts}/LayerRules.cmake" "${scripts}/LayerLinks.cmake" DESTINATION "${root}/cmake")

set(files
    "cmake/Layers.cmake" [=[
orvex_layer(Runtime/Core)
orvex_layer(Runtime/Testing        USES Runtime/Core TEST_SUPPORT)
orvex_layer(Runtime/ObjectModel    USES Runtime/Core)
orvex_layer(Runtime/GfxDevice      USES Runtime/ObjectModel)
orvex_layer(Runtime/GfxDevice/GLES USES Runtime/GfxDevice)
orvex_layer(Runtime/Audio          USES Runtime/ObjectModel)
]=]
    "CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.20)
project(LayerLinkFixture LANGUAGES NONE)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_SOURCE_DIR}/cmake")
include(LayerLinks)
add_library(GTest::gtest INTERFACE IMPORTED)
foreach(dir Runtime/Core Runtime/Testing Runtime/ObjectModel Runtime/GfxDevice Runtime/GfxDevice/GLES Runtime/Audio)
    add_subdirectory(${dir})
endforeach()
if(PLANT)
    add_library(Stray INTERFACE)
endif()
orvex_check_layer_links()
message(STATUS "Layer links as the table allows")
]=]
    "Runtime/Core/CMakeLists.txt" [=[
add_library(OrvexCore INTERFACE)
add_library(Orvex::Core ALIAS OrvexCore)
# A test program marked as the test helpers mark theirs, though its source is not in a Tests folder.
add_executable(OrvexCoreTests LogTests.cpp)
set_target_properties(OrvexCoreTests PROPERTIES ORVEX_TEST_CODE TRUE)
target_link_libraries(OrvexCoreTests PRIVATE OrvexCore OrvexTestMain GTest::gtest)
if(PLANT)
    target_link_libraries(OrvexCore INTERFACE OrvexObjectModel)
    add_executable(OrvexCoreTool Tool.cpp)
    target_link_libraries(OrvexCoreTool PRIVATE OrvexCore OrvexTestMain)
endif()
]=]
    "Runtime/Testing/CMakeLists.txt" [=[
add_library(OrvexTestMain INTERFACE)
target_link_libraries(OrvexTestMain INTERFACE Orvex::Core GTest::gtest)
]=]
    "Runtime/ObjectModel/CMakeLists.txt" [=[
add_library(OrvexObjectModel INTERFACE)
target_link_libraries(OrvexObjectModel INTERFACE Orvex::Core m $<BUILD_INTERFACE:OrvexCore>)
add_library(OrvexObjectModelFakes INTERFACE Tests/Fakes.h)
target_link_libraries(OrvexObjectModelFakes INTERFACE OrvexObjectModel OrvexTestMain)
add_subdirectory(Tests)
if(PLANT)
    add_library(OrvexObjectModelMixed INTERFACE Object.h Tests/Fakes.h)
    target_link_libraries(OrvexObjectModelMixed INTERFACE OrvexObjectModel OrvexTestMain)
endif()
]=]
    "Runtime/ObjectModel/Tests/CMakeLists.txt" [=[
add_library(OrvexObjectModelTestHelpers INTERFACE Helpers.h)
target_link_libraries(OrvexObjectModelTestHelpers INTERFACE OrvexObjectModel OrvexTestMain)
]=]
    "Runtime/GfxDevice/CMakeLists.txt" [=[
add_library(OrvexGfxDevice INTERFACE)
target_link_libraries(OrvexGfxDevice INTERFACE OrvexObjectModel)
if(PLANT)
    target_link_libraries(OrvexGfxDevice INTERFACE OrvexGfxDeviceGLES)
endif()
]=]
    "Runtime/GfxDevice/GLES/CMakeLists.txt" [=[
add_library(OrvexGfxDeviceGLES INTERFACE)
target_link_libraries(OrvexGfxDeviceGLES INTERFACE OrvexGfxDevice)
]=]
    "Runtime/Audio/CMakeLists.txt" [=[
add_library(OrvexAudio INTERFACE)
target_link_libraries(OrvexAudio INTERFACE OrvexObjectModel)
if(PLANT)
    # From another directory, so the link sits between CMake's directory markers.
    target_link_libraries(OrvexCore INTERFACE OrvexAudio)
endif()
]=]
)
while(files)
    list(POP_FRONT files path content)
    file(WRITE "${root}/${path}" "${content}")
endwhile()
foreach(source Runtime/Core/LogTests.cpp Runtime/Core/Tool.cpp Runtime/ObjectModel/Object.h
               Runtime/ObjectModel/Tests/Fakes.h Runtime/ObjectModel/Tests/Helpers.h)
    file(WRITE "${root}/${source}" "")
endforeach()

set(problems "")
foreach(plant OFF ON)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${root}" -B "${ORVEX_SCRATCH_DIR}/Build${plant}" -DPLANT=${plant} ${generator}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(plant)
        set(expected
            "Runtime/Core/CMakeLists.txt: target OrvexCore (area Runtime/Core) may not link OrvexObjectModel (area Runtime/ObjectModel)"
            "Runtime/Core/CMakeLists.txt: target OrvexCore (area Runtime/Core) may not link OrvexAudio (area Runtime/Audio)"
            "Runtime/Core/CMakeLists.txt: target OrvexCoreTool (area Runtime/Core) may not link OrvexTestMain (area Runtime/Testing)"
            "Runtime/GfxDevice/CMakeLists.txt: target OrvexGfxDevice (area Runtime/GfxDevice) may not link OrvexGfxDeviceGLES (area Runtime/GfxDevice/GLES)"
            "Runtime/ObjectModel/CMakeLists.txt: target OrvexObjectModelMixed (area Runtime/ObjectModel) may not link OrvexTestMain (area Runtime/Testing)"
            "CMakeLists.txt: target Stray belongs to no area")
        foreach(line IN LISTS expected)
            string(FIND "${out}" "${line}" at)
            if(at LESS 0)
                list(APPEND problems "planted: output lacks: ${line}")
            endif()
        endforeach()
        if(rc EQUAL 0 OR out MATCHES "Layer links as the table allows")
            list(APPEND problems "planted: the configure went on past the check")
        endif()
        string(REGEX MATCHALL "may not link|belongs to no area" found "${out}")
        list(LENGTH found found_count)
        list(LENGTH expected expected_count)
        if(NOT found_count EQUAL expected_count)
            list(APPEND problems "planted: ${found_count} findings where ${expected_count} were planted")
        endif()
    elseif(NOT out MATCHES "Layer links as the table allows" OR out MATCHES "may not link|belongs to no area")
        list(APPEND problems "clean: the check did not pass")
    endif()
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "The link check missed planted faults:\n  ${text}\noutput of the ${plant} run:\n${out}")
    endif()
endforeach()
message(STATUS "The link check finds every planted link and passes the clean project.")
