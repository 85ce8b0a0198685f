// Runtime/Shaders/Parser/PassConversion.h
#pragma once
// Parsed passes into run-time passes: render state, channel bindings, tags, programs with their
// keyword variants and fixed-function stages, recording every property a pass reads.
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/ShaderValues.h"

#include <cstdint>
#include <vector>

namespace Orvex {
class ShaderErrors;
class Shader;
} // namespace Orvex

namespace ShaderLang {

class Pass;
class PassProgram;
class Program;
class ShaderState;
struct ParserChannelBindings;
struct ParserPass;
struct ParserProgram;
struct ParserRenderState;
struct ParserSubProgram;

class PassConversion {
public:
    // The pass's read properties and the sub-shader's list fill up together.
    PassConversion(std::vector<int32_t>& usedProperties, Orvex::PropertyNamesSet& reads)
        : m_UsedProperties(usedProperties), m_Reads(reads) {}

    // A new pass of the normal kind holding one reference.
    static Pass* ConvertPass(const ParserPass& parsed, Orvex::ShaderErrors& errors,
                             std::vector<int32_t>& usedProperties, Orvex::Shader* shader);
    static void ConvertChannelBindings(const ParserChannelBindings& parsed, Orvex::VertexChannelBindings& out);

    void ConvertShaderState(ShaderState& state, const ParserRenderState& parsed);
    // Ids of -1 and built-in ids are never recorded.
    void RegisterUsedProperty(int32_t id, uint32_t weight);
    // A new program holding one reference.
    Program* ConvertProgram(const ParserProgram& parsed, int32_t stage, int32_t gpuProgramId, Orvex::ShaderErrors& errors);
    PassProgram* CreatePassProgram(const ParserSubProgram& parsed, Orvex::ShaderErrors& errors);

private:
    void RegisterVector(const VectorVal& value);

    std::vector<int32_t>& m_UsedProperties;
    Orvex::PropertyNamesSet& m_Reads;
};

} // namespace ShaderLang
