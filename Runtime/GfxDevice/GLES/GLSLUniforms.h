// Runtime/GfxDevice/GLES/GLSLUniforms.h
#pragma once
// The active uniforms of a linked GLSL program entered into the pass's parameter table, under the
// engine's built-in names where the GLSL name is a built-in one, and the table's values sent
// before a draw through the variant's uniform cache.
#include <cstdint>

namespace Orvex {

class GpuProgramParameters;
class UniformCache;
struct PropertyNamesSet;

// The engine's parameter name for a built-in GLSL uniform name, null for any other.
const char* FindBuiltinGLSLUniformName(const char* name);

// Arrays register one entry per element (name0, name1, ...; at most 99); samplers get the next
// free texture units, set on the program, which must be current, when assigned.
void FillParamsFromGLSLProgram(uint32_t program, GpuProgramParameters& parameters, PropertyNamesSet* names,
                               bool assignSamplers, bool useUniformBlocks);
// Makes the program current through the device's record of the program in use, fills the table
// and registers its constant buffers with the device.
void SetupGLSLProgramUniforms(int32_t& currentProgram, uint32_t program, GpuProgramParameters& parameters,
                              PropertyNamesSet* names);
// Sends each vector and matrix parameter in table order from the value block (16 bytes a vector,
// a count word and 16 floats a matrix); answers where the block's texture bindings begin. The
// device sends its built-in values itself.
const uint8_t* UploadProgramUniforms(UniformCache& cache, const GpuProgramParameters& parameters,
                                     const uint8_t* values);

} // namespace Orvex
