// Runtime/GfxDevice/GLES/FixedFunctionProgramCachesGLES.h
#pragma once
// The generated fixed-function shaders and programs of one OpenGL ES device kind, each kept from
// its first use until released. The vertex and fragment shader caches compare only the fields
// their text depends on, so programs whose states differ elsewhere share the shader.
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"

#include <cstddef>
#include <map>
#include <memory>

namespace Orvex {

// Orders by light types, matrix bits, cube bits, unit count, light count, fog mode and flags,
// then each unit's texgen mode and combiners.
struct FixedFunctionVertexKeyLess {
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
// Orders by cube bits, unit count, fog mode and alpha test, then the units.
struct FixedFunctionFragmentKeyLess {
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
// The vertex fields with the alpha test before the flags, then the units.
struct FixedFunctionProgramKeyLess {
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};

class FixedFunctionProgramCachesGLES {
public:
    FixedFunctionProgramCachesGLES() = default;
    FixedFunctionProgramCachesGLES(const FixedFunctionProgramCachesGLES&) = delete;
    FixedFunctionProgramCachesGLES& operator=(const FixedFunctionProgramCachesGLES&) = delete;
    ~FixedFunctionProgramCachesGLES() { Forget(); }

    // The state's program; on a miss the shaders missing from their caches are generated and
    // compiled (a shader that fails to compile is cached all the same) and the program linked.
    FixedFunctionProgramGLES& GetProgram(const FixedFunctionState& state, int32_t glslVersion,
                                         int32_t& currentProgram);
    // Deletes every shader and program and empties the three caches.
    void Release();
    // Empties the caches without deleting the GL objects, for when the context is gone or going.
    void Forget();

    size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
    size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }
    size_t GetProgramCount() const { return m_Programs.size(); }

private:
    template <typename Cache, typename Generator>
    uint32_t FindOrCompileShader(Cache& cache, const FixedFunctionState& state, uint32_t kind,
                                 int32_t glslVersion, Generator generate);

    std::map<FixedFunctionState, uint32_t, FixedFunctionVertexKeyLess> m_VertexShaders;
    std::map<FixedFunctionState, uint32_t, FixedFunctionFragmentKeyLess> m_FragmentShaders;
    std::map<FixedFunctionState, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionProgramKeyLess>
        m_Programs;
};

// The OpenGL ES 2.0 and 3.0 devices' caches (GLSL ES 1.00 and 3.00 texts), for the life of the
// process. The runtime's clean-up forgets them while engine memory, which their records live in,
// still exists.
FixedFunctionProgramCachesGLES& GetGLES2FixedFunctionCaches();
FixedFunctionProgramCachesGLES& GetGLES3FixedFunctionCaches();

} // namespace Orvex
