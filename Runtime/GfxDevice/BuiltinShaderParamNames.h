// Runtime/GfxDevice/BuiltinShaderParamNames.h
#pragma once
#include <cstdint>

namespace Orvex {

// The names and numbering of the uniforms the engine supplies to every shader program, and the
// registry through which shader property names are recognised as these built-ins.

constexpr int32_t kBuiltinVectorParamCount = 118;
constexpr int32_t kBuiltinMatrixParamCount = 15;
constexpr int32_t kBuiltinInstanceMatrixParamCount = 15;
constexpr int32_t kBuiltinInstanceVectorParamCount = 1;
constexpr int32_t kBuiltinTextureParamCount = 14;

// Null for an index outside the family.
const char* GetBuiltinVectorParamName(int32_t index);
const char* GetBuiltinMatrixParamName(int32_t index);
const char* GetBuiltinInstanceMatrixParamName(int32_t index);
const char* GetBuiltinTextureParamName(int32_t index);

// Builds the five name lists (the vector and matrix lists with their extra accepted names), each
// sorted by name; building again starts over.
void BuildBuiltinParamRegistry();
void DestroyBuiltinParamRegistry();

// Each answers whether the name is in its list and then stores its index; otherwise, and while the
// registry is not built, answers false and leaves outIndex alone.
bool FindBuiltinInstanceMatrixParamIndex(const char* name, int32_t& outIndex);
bool FindBuiltinInstanceVectorParamIndex(const char* name, int32_t& outIndex);
bool FindBuiltinVectorParamIndex(const char* name, int32_t& outIndex);
bool FindBuiltinMatrixParamIndex(const char* name, int32_t& outIndex);
bool FindBuiltinTextureParamIndex(const char* name, int32_t& outIndex);

} // namespace Orvex
