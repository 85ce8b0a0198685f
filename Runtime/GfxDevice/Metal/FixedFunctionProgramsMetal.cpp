/*
 * Finds the vertex and fragment program of a fixed-function state in two process-wide maps, and
 * generates, compiles and stores whichever is missing. The two comparators decide when states
 * count as equal, so they must follow what the shader generator reads. The parameter tables are
 * built from the generator's own constant rows, which keeps their offsets in line with the structs
 * in the generated source.
 */
#include "Runtime/GfxDevice/Metal/FixedFunctionProgramsMetal.h"

#include "Platform/Metal/MetalLibrary.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/FixedFunctionShaderGeneratorMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include <map>
#include <memory>
#include <tuple>

namespace Orvex {
namespace {

using State = FixedFunctionState;

// Per unit below the count: texgen mode and both combiners, unit by unit.
bool UnitsLess(const State& a, const State& b) {
    // Both comparators call this only after finding the unit counts equal, so a's count bounds
    // both sides.
    for (int unit = 0; unit < a.texUnitCount && unit < State::kMaxUnits; ++unit) {
        const auto left = std::tie(a.texGenModes[unit], a.colorCombiners[unit], a.alphaCombiners[unit]);
        const auto right = std::tie(b.texGenModes[unit], b.colorCombiners[unit], b.alphaCombiners[unit]);
        if (left != right)
            return left < right;
    }
    return false;
}

// Holds the fields the vertex source depends on. A field the generator starts to read must be
// added here, or two states needing different source would share one program. The alpha test is
// left out: states differing only there share a vertex program.
struct VertexKeyLess {
    bool operator()(const State& a, const State& b) const {
        const auto left = std::tie(a.lightTypes, a.texMatrixBits, a.cubeBits, a.texUnitCount, a.lightCount, a.fogMode,
                                   a.flags);
        const auto right = std::tie(b.lightTypes, b.texMatrixBits, b.cubeBits, b.texUnitCount, b.lightCount, b.fogMode,
                                    b.flags);
        return left != right ? left < right : UnitsLess(a, b);
    }
};

// Lights, flags and texture matrices do not shape the fragment source, so they are not compared.
struct FragmentKeyLess {
    bool operator()(const State& a, const State& b) const {
        const auto left = std::tie(a.cubeBits, a.texUnitCount, a.fogMode, a.alphaTest);
        const auto right = std::tie(b.cubeBits, b.texUnitCount, b.fogMode, b.alphaTest);
        return left != right ? left < right : UnitsLess(a, b);
    }
};

template <class Less>
using ProgramCache = std::map<State, std::unique_ptr<GpuProgramMetal>, Less>;

ProgramCache<VertexKeyLess>& VertexPrograms() {
    static ProgramCache<VertexKeyLess> cache;
    return cache;
}

ProgramCache<FragmentKeyLess>& FragmentPrograms() {
    static ProgramCache<FragmentKeyLess> cache;
    return cache;
}

// Both names must equal the function names the generator writes into the source.
constexpr const char* kVertexEntry = "ffpMtlVProgMain";
constexpr const char* kFragmentEntry = "ffpMtlFShaderMain";

GpuProgramParameters BuildParameters(const char* blockName,
                                     const FixedFunctionConstantRow* (*rowsOf)(int32_t& count)) {
    GpuProgramParameters parameters;
    int32_t count = 0;
    const FixedFunctionConstantRow* rows = rowsOf(count);
    const int32_t buffer = parameters.AddConstantBuffer(blockName, kFixedFunctionBlockSize);
    for (int32_t i = 0; i < count; ++i) {
        const FixedFunctionConstantRow& row = rows[i];
        // A 64-byte row is a 4x4 float matrix; the other rows are 16 bytes, one float4.
        if (row.size == 64)
            parameters.AddMatrixParam(row.offset, i, row.builtinName.c_str(), 4, 4, buffer, nullptr);
        else
            parameters.AddVectorParam(row.offset, i, 4, row.builtinName.c_str(), buffer, nullptr);
    }
    parameters.PrepareValues();
    return parameters;
}

} // namespace

std::pair<GpuProgramMetal*, GpuProgramMetal*> FixedFunctionProgramsMetal::GetFixedFunctionPrograms(
    const FixedFunctionState& state) {
    auto vertex = VertexPrograms().find(state);
    auto fragment = FragmentPrograms().find(state);
    // Three cases: both missing, only the fragment program missing, only the vertex program
    // missing. A state that differs from a cached one just in its alpha test takes the second and
    // compiles no vertex code. Inserting into a map leaves its other entries in place, so an
    // iterator found above stays valid.
    if (vertex == VertexPrograms().end() && fragment == FragmentPrograms().end()) {
        // One library for both.
        const std::shared_ptr<MetalLibrary> library = CompileMetalLibrary(BuildFixedFunctionSource(state));
        // A null library still stores an entry, so the next lookup finds it and does not compile
        // again.
        vertex = VertexPrograms()
                     .emplace(state, library != nullptr ? GpuProgramMetal::CreateFromLibrary(1, *library, kVertexEntry)
                                                        : nullptr)
                     .first;
        fragment = FragmentPrograms()
                       .emplace(state, library != nullptr
                                           ? GpuProgramMetal::CreateFromLibrary(2, *library, kFragmentEntry)
                                           : nullptr)
                       .first;
    } else if (fragment == FragmentPrograms().end()) {
        fragment = FragmentPrograms()
                       .emplace(state, GpuProgramMetal::CreateFromSource(2, BuildFixedFunctionFragmentSource(state),
                                                                         kFragmentEntry))
                       .first;
    } else if (vertex == VertexPrograms().end()) {
        vertex = VertexPrograms()
                     .emplace(state,
                              GpuProgramMetal::CreateFromSource(1, BuildFixedFunctionVertexSource(state), kVertexEntry))
                     .first;
    }
    // The caches keep ownership; callers must not delete these.
    return {vertex->second.get(), fragment->second.get()};
}

const GpuProgramParameters& FixedFunctionProgramsMetal::GetVertexParameters() {
    static const GpuProgramParameters parameters = BuildParameters("ffpMtlVProgUniform", &GetFixedFunctionVertexRows);
    return parameters;
}

const GpuProgramParameters& FixedFunctionProgramsMetal::GetFragmentParameters() {
    static const GpuProgramParameters parameters =
        BuildParameters("ffpMtlFShaderUniform", &GetFixedFunctionFragmentRows);
    return parameters;
}

} // namespace Orvex
