// Runtime/GfxDevice/Metal/FixedFunctionProgramsMetal.h
#pragma once
#include <utility>

namespace Orvex {

class GpuProgramMetal;
class GpuProgramParameters;
struct FixedFunctionState;

// The generated programs of fixed-function passes, made once per distinct state and kept for the
// process: one cache of vertex and one of fragment programs, each keyed by the fields its generator
// reads, so one program of a kind serves states that differ only elsewhere. A state whose programs
// did not compile keeps a null entry, so its failure is reported once and its draws are skipped.
class FixedFunctionProgramsMetal {
public:
    // Vertex and fragment program; either may be null.
    static std::pair<GpuProgramMetal*, GpuProgramMetal*> GetFixedFunctionPrograms(const FixedFunctionState& state);
    // The two parameter tables every generated program shares, built on first use.
    static const GpuProgramParameters& GetVertexParameters();
    static const GpuProgramParameters& GetFragmentParameters();
};

} // namespace Orvex
