// Runtime/GfxDevice/Metal/FixedFunctionShaderGeneratorMetal.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

struct FixedFunctionState;

// The shading-language text of the programs that stand in for fixed-function passes on Metal,
// made from the condensed state, and the two constant blocks every such program reads.

// One row of a constant block: its type, member, size and the built-in parameter it holds.
struct FixedFunctionConstantRow {
    const char* type;
    std::string member;
    int32_t offset;
    int32_t size;
    std::string builtinName;
};

// Both blocks declare 1424 bytes.
constexpr int32_t kFixedFunctionBlockSize = 1424;
const FixedFunctionConstantRow* GetFixedFunctionVertexRows(int32_t& count);
const FixedFunctionConstantRow* GetFixedFunctionFragmentRows(int32_t& count);

void GenerateFixedFunctionVertexProgram(std::string& out, const FixedFunctionState& state);
void GenerateFixedFunctionFragmentProgram(std::string& out, const FixedFunctionState& state);
// Both bodies behind the library header; or one of them.
std::string BuildFixedFunctionSource(const FixedFunctionState& state);
std::string BuildFixedFunctionVertexSource(const FixedFunctionState& state);
std::string BuildFixedFunctionFragmentSource(const FixedFunctionState& state);

} // namespace Orvex
