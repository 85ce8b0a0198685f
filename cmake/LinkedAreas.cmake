# orvex_write_linked_areas(<target> <file>): writes, once every directory is configured, a source
# that hands the start-up's door check the project libraries the target links directly or through
# others, so that an area counts as built exactly when the program links it.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/LayerLinks.cmake")

function(_orvex_linked_areas_of target out)
    set(found "")
    set(pending "${target}")
    while(pending)
        list(POP_FRONT pending current)
        orvex_direct_link_targets(${current} items)
        foreach(item IN LISTS items)
            if(NOT item IN_LIST found)
                list(APPEND found "${item}")
                list(APPEND pending "${item}")
            endif()
        endforeach()
    endwhile()
    list(SORT found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(_orvex_write_linked_areas_now target file)
    _orvex_linked_areas_of(${target} areas)
    set(text "// Written by the build (cmake/LinkedAreas.cmake): the libraries ${target} links.\n")
    string(APPEND text "#include \"Classes/PlayerLinkedAreas.h\"\n\n#include \"Runtime/Core/Utilities/ModuleAreaDoors.h\"\n\n")
    string(APPEND text "namespace Orvex {\nnamespace {\n\nconst char* const kLinkedAreas[] = {\n")
    foreach(area IN LISTS areas)
        string(APPEND text "    \"${area}\",\n")
    endforeach()
    string(APPEND text "};\n\n} // namespace\n\nvoid DeclareLinkedAreas() {\n    SetLinkedAreas(kLinkedAreas);\n}\n\n} // namespace Orvex\n")
    # Rewritten only when the list changes, so a re-run of CMake rebuilds nothing.
    file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()

function(orvex_write_linked_areas target file)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _orvex_write_linked_areas_now \"${target}\" \"${file}\")")
    target_sources(${target} PRIVATE "${file}")
    # Not marked GENERATED: the file is written while configuring, and a generated source would be
    # deleted by a clean, which no build step writes again.
    set_source_files_properties("${file}" TARGET_DIRECTORY ${target} PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
