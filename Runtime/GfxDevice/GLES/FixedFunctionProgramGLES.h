// Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h
#pragma once
// A GLSL program linked from a generated fixed-function vertex and fragment shader, with the
// parameter table and uniform cache its draws upload through. The shaders belong to the caches
// that made them; a program whose link failed keeps GL name 0 and draws nothing.
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BuiltinParamValues;
class UniformBufferListGLES;

class FixedFunctionProgramGLES {
public:
    // Binds the vertex inputs to the buffers' fixed locations, links and, when linked, makes the
    // program current, fills its table, points sampler i at unit i and registers its blocks.
    FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader, int32_t& currentProgram);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Makes the program current and sends the built-in values its table reads.
    void Apply(int32_t& currentProgram, const BuiltinParamValues& values, UniformBufferListGLES& buffers);

    // For a context that is gone: destruction then deletes nothing.
    void ForgetGLProgram() { m_Program = 0; }

    uint32_t GetGLProgram() const { return m_Program; }
    const GpuProgramParameters& GetParameters() const { return m_Parameters; }
    UniformCache& GetUniformCache() { return m_UniformCache; }

private:
    uint32_t m_Program = 0;
    uint32_t m_VertexShader;
    uint32_t m_FragmentShader;
    GpuProgramParameters m_Parameters;
    UniformCache m_UniformCache;
    // Refilled before each draw; kept to spare the allocation.
    std::vector<uint8_t> m_ValueBlock;
};

} // namespace Orvex
