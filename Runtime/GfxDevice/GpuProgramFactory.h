// Runtime/GfxDevice/GpuProgramFactory.h
#pragma once
#include <cstdint>
#include <memory>

namespace Orvex {

class GpuProgram;
class GpuProgramOutput;

// Turns program texts into the device's programs: the text's prefix tells the kind, the renderer
// whether it can be used; the back ends enter the constructors of their kinds.
enum class GpuProgramFamily : int32_t {
    // Built from the text after its "!!GLES" or "!!GLES3" prefix.
    GLSLES = 0,
    // Built from the whole text.
    Metal = 1,
};
using GpuProgramConstructor = std::unique_ptr<GpuProgram> (*)(const char* text, GpuProgramOutput& output);

// Null removes the entry.
void SetGpuProgramConstructor(GpuProgramFamily family, GpuProgramConstructor constructor);

// The renderer of the device that executes commands decides; unknown and empty texts are recorded
// in the output's errors.
std::unique_ptr<GpuProgram> CreateGpuProgram(const char* text, GpuProgramOutput& output);
// Asks the main device's renderer; every text is supported without a real device (renderer 4).
bool IsGpuProgramTextSupported(const char* text);

} // namespace Orvex
