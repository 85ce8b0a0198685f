// Runtime/GfxDevice/GLES/FixedFunctionShaderGeneratorGLES.h
#pragma once
// GLSL ES text for draws without a GPU program: one vertex and one fragment program per
// fixed-function state, emulating vertex lighting, texture-coordinate generation, the texture
// combiners, fog and the alpha test. Version 200 writes GLSL ES 1.00, 300 writes "#version 300 es".
#include <cstdint>
#include <string>

namespace Orvex {

struct FixedFunctionState;

std::string GenerateFixedFunctionVertexProgram(const FixedFunctionState& state, int32_t glslVersion);
std::string GenerateFixedFunctionFragmentProgram(const FixedFunctionState& state, int32_t glslVersion);

// Part 0 assigns the whole colour, 1 its ".rgb", 2 its ".a".
void AppendCombinerStatement(std::string& out, int32_t unit, uint32_t combiner, int32_t part);
void AppendCombinerOperand(std::string& out, int32_t unit, int32_t part, uint32_t modifier, uint32_t source);

// The property names of the two uniform blocks the matrices sit in under uniform blocks:
// "_ffTransform" and "_ffUVTransform", made at start-up.
void InitFixedFunctionBlockNames();
int32_t GetFixedFunctionTransformBlockName();
int32_t GetFixedFunctionUVTransformBlockName();

} // namespace Orvex
