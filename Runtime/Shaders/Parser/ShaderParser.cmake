# The shader language: scanner, grammar, parse tree and combiner decoding, part of OrvexShaders
# (the shader asset's build calls into it). Included from Runtime/Shaders so that the generated
# sources belong to the directory that owns the library.
find_program(ORVEX_BISON bison REQUIRED)
find_program(ORVEX_RE2C re2c REQUIRED)

set(ORVEX_SHADER_PARSER_GEN ${CMAKE_CURRENT_BINARY_DIR}/Parser)
file(MAKE_DIRECTORY ${ORVEX_SHADER_PARSER_GEN})
add_custom_command(
    OUTPUT ${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.cpp ${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.h
    COMMAND ${ORVEX_BISON} -Wall -Werror -o ${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.cpp
            --header=${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.h ${CMAKE_CURRENT_SOURCE_DIR}/Parser/ShaderGrammar.y
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Parser/ShaderGrammar.y
    COMMENT "Generating the shader language parser"
    VERBATIM)
add_custom_command(
    OUTPUT ${ORVEX_SHADER_PARSER_GEN}/ShaderScanner.cpp
    COMMAND ${ORVEX_RE2C} -c -b -W -Werror --no-generation-date -o ${ORVEX_SHADER_PARSER_GEN}/ShaderScanner.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/Parser/ShaderScanner.re
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Parser/ShaderScanner.re ${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.h
    COMMENT "Generating the shader language scanner"
    VERBATIM)
# The parser skeleton's macros stay out of the other sources' combined translation units.
set_source_files_properties(${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.cpp ${ORVEX_SHADER_PARSER_GEN}/ShaderScanner.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_sources(OrvexShaders PRIVATE
    ${ORVEX_SHADER_PARSER_GEN}/ShaderGrammar.cpp
    ${ORVEX_SHADER_PARSER_GEN}/ShaderScanner.cpp
    Parser/ParserChannelBindings.cpp
    Parser/ParserProgram.cpp
    Parser/ParserProperty.cpp
    Parser/ParserRenderState.cpp
    Parser/ShaderParseContext.cpp
    Parser/ShaderParseError.cpp
    Parser/PassConversion.cpp
    Parser/ShaderBuild.cpp
    Parser/ShaderLanguageServices.cpp
    Parser/ShaderParser.cpp
    Parser/SubShaderConversion.cpp
    Parser/TempStringPool.cpp
)
target_include_directories(OrvexShaders PRIVATE ${ORVEX_SHADER_PARSER_GEN})

orvex_add_tests(OrvexShaderParserTests
    SOURCES
        Parser/Tests/ParseTreeDump.cpp
        Parser/Tests/ShaderScannerTests.cpp
        Parser/Tests/ShaderGrammarTests.cpp
        Parser/Tests/ParseTreeTests.cpp
        Parser/Tests/DecodedCombinerTests.cpp
        Parser/Tests/ShaderBuildTests.cpp
        Tests/ShaderTestEnvironment.cpp
    LINKS OrvexShaders OrvexGfxDeviceTestSupport OrvexTestMain
)
if(TARGET OrvexShaderParserTests)
    target_include_directories(OrvexShaderParserTests PRIVATE ${ORVEX_SHADER_PARSER_GEN})
endif()

# Seeded with the shader texts the content builder stores.
set(ORVEX_SHADER_TEXT_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/ShaderTextSeeds)
add_custom_command(OUTPUT ${ORVEX_SHADER_TEXT_SEEDS}/ForwardLit
    COMMAND OrvexBuildEngineDemo -shadertexts ${ORVEX_SHADER_TEXT_SEEDS}
    DEPENDS OrvexBuildEngineDemo
    COMMENT "Writing the content builder's shader texts as the shader fuzzer's seeds")
add_custom_target(ShaderTextSeedFiles DEPENDS ${ORVEX_SHADER_TEXT_SEEDS}/ForwardLit)
orvex_add_fuzzer(ShaderBuildFuzzer MAX_LEN 8192 SOURCES Parser/Fuzz/ShaderBuildFuzzer.cpp
    LINKS OrvexShaders OrvexGfxDeviceTestSupport SEEDS ${ORVEX_SHADER_TEXT_SEEDS} ShaderTextSeedFiles)

orvex_add_benchmark(OrvexShaderParserBenchmarks
    SOURCES Parser/Benchmarks/ShaderParseBenchmarks.cpp
    LINKS OrvexShaders
)
