// Runtime/Shaders/Parser/ParserProgram.h
#pragma once
// The compiled GPU programs of one Program block: one sub-program per platform and keyword
// combination, with the parameter bindings its lines declare.
#include "Runtime/Shaders/Parser/ParserChannelBindings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {

// Vector parameters: (name, data type, index, component count); matrix parameters: (name, data
// type, index, rows); texture parameters: (name, texture index, sampler index, dimension).
struct ParserParameter {
    std::string name;
    int32_t field2 = 0;
    int32_t field3 = 0;
    int32_t field4 = 0;
};

struct ParserConstantBuffer {
    std::string name;
    std::vector<ParserParameter> matrixParams;
    std::vector<ParserParameter> vectorParams;
    int32_t size = 0;
};

struct ParserBufferBinding {
    std::string name;
    int32_t index = 0;
};

struct ParserSubProgram {
    enum DataType : int32_t { kFloat = 0, kInt = 1, kBool = 2, kHalf = 3, kShort = 4 };

    ParserSubProgram();

    // The mask is rebuilt from the names; a keyword without a bit index sets nothing.
    void SetKeywords(const std::vector<std::string>& keywords);
    // Into the last constant buffer once there is one, else the sub-program's own lists.
    void AddVectorParam(int32_t type, int32_t index, int32_t count, const std::string& name);
    void AddMatrixParam(int32_t type, int32_t index, const std::string& name, int32_t rows);
    void AddTextureParam(int32_t textureIndex, const std::string& name, int32_t dimension, int32_t samplerIndex);
    void AddConstantBuffer(const std::string& name, int32_t size);
    void AddConstantBufferBinding(const std::string& name, int32_t index);
    void AddBufferBinding(const std::string& name, int32_t index);

    std::string text;
    ParserChannelBindings channelBindings;
    uint64_t keywordMask = 0;
    std::vector<ParserParameter> vectorParams;
    std::vector<ParserParameter> matrixParams;
    std::vector<ParserParameter> textureParams;
    std::vector<ParserBufferBinding> bufferBindings;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferBinding> constantBufferBindings;
};

struct ParserProgram {
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

} // namespace ShaderLang
