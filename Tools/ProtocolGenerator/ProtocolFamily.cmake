set(ORVEX_GENERATED_RECORD_COMPILE_OPTIONS "" CACHE STRING "Compile options added to the generated protocol records (a list)")

# orvex_add_protocol_library(<target> FAMILIES <name> <folder> [<name> <folder>...] [LINKS ...])
# A static library of the generated classes of the families, each from the schema tables of its
# folder. One generator run reads them all, since a record may name a class of another family; it
# rewrites only the files whose text changed, so a new line rebuilds what it touches. The class
# names are read from the tables at configure time (a changed table configures again).
function(orvex_add_protocol_library target)
    cmake_parse_arguments(ARG "" "" "FAMILIES;LINKS" ${ARGN})
    set(root "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(sources "")
    set(outputs "")
    set(all_schemas "")
    set(arguments "")
    set(pairs ${ARG_FAMILIES})
    while(pairs)
        list(POP_FRONT pairs family schema_folder)
        list(APPEND arguments "${family}" "${schema_folder}")
        file(GLOB schemas CONFIGURE_DEPENDS "${schema_folder}/*.schema")
        list(SORT schemas)
        list(APPEND all_schemas ${schemas})
        set(classes "")
        foreach(schema IN LISTS schemas)
            file(STRINGS "${schema}" lines REGEX "^[ \t]*[a-z]")
            foreach(line IN LISTS lines)
                string(REGEX MATCH "^[ \t]*([a-z][a-z0-9_]*)" _ "${line}")
                list(APPEND classes "${CMAKE_MATCH_1}")
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES classes)
        set(folder "${root}/Assets/protocol/${family}")
        string(SUBSTRING "${family}" 0 1 first)
        string(TOUPPER "${first}" first)
        string(SUBSTRING "${family}" 1 -1 rest)
        list(APPEND outputs "${folder}/${first}${rest}Classes.h")
        foreach(class IN LISTS classes)
            list(APPEND sources "${folder}/${class}.cpp")
            list(APPEND outputs "${folder}/${class}.h")
        endforeach()
    endwhile()
    set(stamp "${root}/.generated-${target}")
    add_custom_command(
        OUTPUT "${stamp}"
        BYPRODUCTS ${sources} ${outputs}
        COMMAND ProtocolGenerator ${arguments} "${root}"
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ProtocolGenerator ${all_schemas}
        COMMENT "Generating the protocol classes of ${target}"
        VERBATIM)
    add_library(${target} STATIC ${sources} "${stamp}")
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC OrvexNet ${ARG_LINKS})
    # Thousands of small generated functions: the sanitized presets compile them at -Og.
    target_compile_options(${target} PRIVATE ${ORVEX_GENERATED_RECORD_COMPILE_OPTIONS})
    # A generated source defines only its class's members, so larger batches cannot clash, and each
    # batch compiles the codec templates every record uses once for more records.
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 32)
endfunction()

# orvex_add_protocol_vocabulary(<target> TABLE <file> NAMED <enumeration>...)
# A static library of the shared vocabularies: a header of constants per enumeration, the
# result-code enumerations ("error_code.<group>") in one header, and KeyToString for the NAMED ones.
function(orvex_add_protocol_vocabulary target)
    cmake_parse_arguments(ARG "" "TABLE" "NAMED" ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_TABLE}")
    file(STRINGS "${ARG_TABLE}" lines REGEX "^[ \t]*[a-z]")
    set(enumerations "")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^[ \t]*([a-z][a-z0-9_.]*)" _ "${line}")
        list(APPEND enumerations "${CMAKE_MATCH_1}")
    endforeach()
    list(REMOVE_DUPLICATES enumerations)

    set(root "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(folder "${root}/Assets/protocol/vocabulary")
    set(sources "")
    set(headers "")
    foreach(enumeration IN LISTS enumerations)
        if(enumeration MATCHES "^error_code\\.")
            set(headers_codes "${folder}/error_code.h")
        else()
            list(APPEND headers "${folder}/${enumeration}.h")
            if(enumeration IN_LIST ARG_NAMED)
                list(APPEND sources "${folder}/${enumeration}.cpp")
            endif()
        endif()
    endforeach()
    set(stamp "${folder}/.generated")
    add_custom_command(
        OUTPUT "${stamp}"
        BYPRODUCTS ${sources} ${headers} ${headers_codes}
        COMMAND ProtocolGenerator --vocabulary "${ARG_TABLE}" "${root}" ${ARG_NAMED}
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ProtocolGenerator "${ARG_TABLE}"
        COMMENT "Generating the protocol vocabularies"
        VERBATIM)
    add_library(${target} STATIC ${sources} "${stamp}")
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC OrvexNet)
endfunction()
