# Fails unless -Werror=format refuses a misused call of each printf-like entry of the core, which
# it does only while the entry carries its format attribute, and accepts their correct use:
#   cmake -DCOMPILER=<c++ compiler> -DSOURCE_DIR=<checkout root> -P Runtime/Core/Tests/CheckFormatAttributes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT COMPILER OR NOT SOURCE_DIR)
    message(FATAL_ERROR "Pass -DCOMPILER=<c++ compiler> and -DSOURCE_DIR=<checkout root>.")
endif()
set(probe "${SOURCE_DIR}/Runtime/Core/Tests/FormatAttributeProbe.cpp")
set(entries Format VFormat VSNPrintf PrintConsoleKind PrintfConsole PrintfConsoleError PrintfConsoleAssert
            PrintfConsoleWarning PrintfConsoleLog ReportErrorFormat)

# Compiles the probe with the given definitions; the exit code and diagnostics go to the variables.
function(compile_probe result_var errors_var)
    execute_process(
        COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -Wformat -Werror=format "-I${SOURCE_DIR}" ${ARGN} "${probe}"
        RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

compile_probe(result errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The probe's correct calls do not compile:\n${errors}")
endif()

set(accepted "")
foreach(entry IN LISTS entries)
    compile_probe(result errors "-DPROBE_${entry}")
    if(result EQUAL 0 OR NOT errors MATCHES "-Werror=format")
        list(APPEND accepted "${entry}")
    endif()
endforeach()
if(accepted)
    list(JOIN accepted ", " names)
    message(FATAL_ERROR "-Wformat does not check the arguments of: ${names}")
endif()
message(STATUS "-Wformat checks the arguments of every printf-like entry")
