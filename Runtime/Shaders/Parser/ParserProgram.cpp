/*
 * Collects what the lines of a sub-program declare into plain lists that keep the order of the
 * calls. The order matters for vector and matrix parameters: once AddConstantBuffer has run, they
 * go to the newest buffer and no longer to the sub-program's own lists. Textures and bindings stay
 * with the sub-program throughout.
 */
#include "Runtime/Shaders/Parser/ParserProgram.h"

#include "Runtime/Shaders/ShaderKeywords.h"

namespace ShaderLang {

namespace {

constexpr size_t kVectorParamRoom = 8;
constexpr size_t kMatrixParamRoom = 4;
constexpr size_t kTextureParamRoom = 4;

} // namespace

// Only capacity is set aside; the lists start empty and may grow past it.
ParserSubProgram::ParserSubProgram() {
    vectorParams.reserve(kVectorParamRoom);
    matrixParams.reserve(kMatrixParamRoom);
    textureParams.reserve(kTextureParamRoom);
}

void ParserSubProgram::SetKeywords(const std::vector<std::string>& keywords) {
    // Starting from zero makes a second call replace the first set. Bits are joined with OR, so a
    // repeated keyword or another order gives the same mask.
    keywordMask = 0;
    for (const std::string& keyword : keywords)
        keywordMask |= Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create(keyword.c_str()));
}

void ParserSubProgram::AddVectorParam(int32_t type, int32_t index, int32_t count, const std::string& name) {
    // The reference is used for one append only, since a later AddConstantBuffer may move the
    // buffers in memory.
    auto& list = constantBuffers.empty() ? vectorParams : constantBuffers.back().vectorParams;
    list.push_back(ParserParameter{name, type, index, count});
}

void ParserSubProgram::AddMatrixParam(int32_t type, int32_t index, const std::string& name, int32_t rows) {
    auto& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    list.push_back(ParserParameter{name, type, index, rows});
}

void ParserSubProgram::AddTextureParam(int32_t textureIndex, const std::string& name, int32_t dimension,
                                       int32_t samplerIndex) {
    // The stored order differs from the argument order: texture index in field2, sampler index in
    // field3, dimension in field4.
    textureParams.push_back(ParserParameter{name, textureIndex, samplerIndex, dimension});
}

void ParserSubProgram::AddConstantBuffer(const std::string& name, int32_t size) {
    constantBuffers.push_back(ParserConstantBuffer{name, {}, {}, size});
}

void ParserSubProgram::AddConstantBufferBinding(const std::string& name, int32_t index) {
    constantBufferBindings.push_back(ParserBufferBinding{name, index});
}

void ParserSubProgram::AddBufferBinding(const std::string& name, int32_t index) {
    bufferBindings.push_back(ParserBufferBinding{name, index});
}

} // namespace ShaderLang
