/*
 * Turns a fixed-function state into a linked GL program, generating and compiling a shader only
 * when no earlier state with the same relevant fields has produced it. GetProgram looks in the
 * program map first; on a miss it takes a vertex and a fragment shader from their own maps,
 * through FindOrCompileShader, and links them. The GLSL version is not part of any key, so one
 * cache object must be asked for one version only. Release is for a live context, Forget for a
 * lost one.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCachesGLES.h"

#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGeneratorGLES.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include <tuple>

namespace Orvex {

namespace {

void ForgetFixedFunctionCaches() {
    GetGLES2FixedFunctionCaches().Forget();
    GetGLES3FixedFunctionCaches().Forget();
}

// There is nothing to set up at start, hence the null first callback; the function-local caches
// construct themselves on first use.
RegisterRuntimeInitializeAndCleanup s_CachesCleanup(nullptr, &ForgetFixedFunctionCaches);

// Only units below the count are compared; the callers compare the counts first.
bool UnitsLess(const FixedFunctionState& a, const FixedFunctionState& b) {
    for (int32_t unit = 0; unit < a.texUnitCount; ++unit) {
        // Compares one unit's three values in order, and the first unit that differs decides. With
        // two units equal in unit 0, the result comes from unit 1 alone.
        const auto left = std::tie(a.texGenModes[unit], a.colorCombiners[unit], a.alphaCombiners[unit]);
        const auto right = std::tie(b.texGenModes[unit], b.colorCombiners[unit], b.alphaCombiners[unit]);
        if (left != right)
            return left < right;
    }
    return false;
}

// The unit count must be among the tuple's fields: UnitsLess is reached only when the tuples are
// equal, so a's count is then b's count too and no unit beyond it is read. Values left in higher
// units therefore cannot split equal states into separate entries.
template <typename Tuple>
bool FieldsThenUnitsLess(const Tuple& left, const Tuple& right, const FixedFunctionState& a,
                         const FixedFunctionState& b) {
    if (left != right)
        return left < right;
    return UnitsLess(a, b);
}

} // namespace

bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const {
    return FieldsThenUnitsLess(
        std::tie(a.lightTypes, a.texMatrixBits, a.cubeBits, a.texUnitCount, a.lightCount, a.fogMode, a.flags),
        std::tie(b.lightTypes, b.texMatrixBits, b.cubeBits, b.texUnitCount, b.lightCount, b.fogMode, b.flags),
        a, b);
}

// Texture matrix bits, lights and flags are left out because the fragment text does not depend on
// them. Any new state field that the fragment generator reads must be added here, or two different
// texts would share one shader.
bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionState& a,
                                              const FixedFunctionState& b) const {
    return FieldsThenUnitsLess(std::tie(a.cubeBits, a.texUnitCount, a.fogMode, a.alphaTest),
                               std::tie(b.cubeBits, b.texUnitCount, b.fogMode, b.alphaTest), a, b);
}

bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const {
    return FieldsThenUnitsLess(std::tie(a.lightTypes, a.texMatrixBits, a.cubeBits, a.texUnitCount,
                                        a.lightCount, a.fogMode, a.alphaTest, a.flags),
                               std::tie(b.lightTypes, b.texMatrixBits, b.cubeBits, b.texUnitCount,
                                        b.lightCount, b.fogMode, b.alphaTest, b.flags),
                               a, b);
}

template <typename Cache, typename Generator>
uint32_t FixedFunctionProgramCachesGLES::FindOrCompileShader(Cache& cache, const FixedFunctionState& state,
                                                             uint32_t kind, int32_t glslVersion,
                                                             Generator generate) {
    const auto found = cache.find(state);
    if (found != cache.end())
        return found->second;
    const uint32_t shader = GL().createShader(kind);
    const int32_t reportKind =
        kind == GL_VERTEX_SHADER ? GlslGpuProgramGLES::kVertexShader : GlslGpuProgramGLES::kFragmentShader;
    // The key compared by this cache must cover whatever the generator reads from the state, since
    // a later hit returns this shader without generating the text again.
    CompileGLSLShader(shader, reportKind, generate(state, glslVersion));
    cache.emplace(state, shader);
    return shader;
}

// The reference stays good while other programs are added, because the map holds pointers; Release
// and Forget end it. A program whose link failed is stored as well, so the same state does not
// link again at the next draw.
FixedFunctionProgramGLES& FixedFunctionProgramCachesGLES::GetProgram(const FixedFunctionState& state,
                                                                     int32_t glslVersion,
                                                                     int32_t& currentProgram) {
    const auto found = m_Programs.find(state);
    if (found != m_Programs.end())
        return *found->second;
    const uint32_t vertex = FindOrCompileShader(m_VertexShaders, state, GL_VERTEX_SHADER, glslVersion,
                                                &GenerateFixedFunctionVertexProgram);
    const uint32_t fragment = FindOrCompileShader(m_FragmentShaders, state, GL_FRAGMENT_SHADER, glslVersion,
                                                  &GenerateFixedFunctionFragmentProgram);
    auto program = std::make_unique<FixedFunctionProgramGLES>(vertex, fragment, currentProgram);
    return *m_Programs.emplace(state, std::move(program)).first->second;
}

void FixedFunctionProgramCachesGLES::Release() {
    // GL keeps a deleted shader alive while it is attached to a program, so deleting the shaders
    // before the programs is allowed; clearing m_Programs then deletes the programs through their
    // destructors.
    for (const auto& entry : m_VertexShaders)
        GL().deleteShader(entry.second);
    for (const auto& entry : m_FragmentShaders)
        GL().deleteShader(entry.second);
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
    m_Programs.clear();
}

void FixedFunctionProgramCachesGLES::Forget() {
    // The names must be zeroed before the map is cleared, as the destructors would otherwise call
    // GL with names of a context that is gone.
    for (auto& entry : m_Programs)
        entry.second->ForgetGLProgram();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
    m_Programs.clear();
}

FixedFunctionProgramCachesGLES& GetGLES2FixedFunctionCaches() {
    static FixedFunctionProgramCachesGLES caches;
    return caches;
}

FixedFunctionProgramCachesGLES& GetGLES3FixedFunctionCaches() {
    static FixedFunctionProgramCachesGLES caches;
    return caches;
}

} // namespace Orvex
