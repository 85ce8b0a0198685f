# CTest checks of the layer table: the tree's own includes, and the checks themselves on scratch
# trees with planted faults (so a check that finds nothing cannot pass unnoticed).
if(NOT ORVEX_BUILD_TESTS OR ORVEX_THREAD_SANITIZER)
    return()
endif()

add_test(NAME LayeringCheck.Tree
    COMMAND "${CMAKE_COMMAND}" "-DORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
add_test(NAME LayeringCheck.PlantedUpwardInclude
    COMMAND "${CMAKE_COMMAND}" "-DORVEX_SCRATCH_DIR=${CMAKE_BINARY_DIR}/LayeringCheck/Includes"
            -P "${CMAKE_CURRENT_LIST_DIR}/Tests/PlantUpwardInclude.cmake")
add_test(NAME LayeringCheck.PlantedUpwardLink
    COMMAND "${CMAKE_COMMAND}" "-DORVEX_SCRATCH_DIR=${CMAKE_BINARY_DIR}/LayeringCheck/Links"
            "-DORVEX_GENERATOR=${CMAKE_GENERATOR}" "-DORVEX_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}"
            -P "${CMAKE_CURRENT_LIST_DIR}/Tests/PlantUpwardLink.cmake")
orvex_give_tests_defaults()
