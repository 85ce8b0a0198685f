// Runtime/GfxDevice/Metal/GpuProgramMetal.h
#pragma once
#include "Runtime/GfxDevice/GpuProgram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class GpuProgramOutput;
class GpuProgramParameters;
class MetalFunction;
class MetalLibrary;

// One vertex or fragment function of the Metal device, compiled at run time from shading-language
// text: an offline-compiled program string ("metal_vs"/"metal_fs" and a separator before the text)
// or generated text. Fog is patched into copies of a program string's text, one function per fog
// mode, made on first use; a variant that cannot be made falls back to the unfogged function.
class GpuProgramMetal : public GpuProgram {
public:
    static constexpr int32_t kKindVertex = 1;
    static constexpr int32_t kKindFragment = 2;
    static constexpr int kFogModeCount = 4;

    // Always a program; one that did not compile, or a text too short to hold one, is unsupported.
    static std::unique_ptr<GpuProgramMetal> CreateFromProgramText(const char* programText);
    // Null when the text does not compile or lacks the entry point.
    static std::unique_ptr<GpuProgramMetal> CreateFromSource(int32_t kind, const std::string& sourceText,
                                                             const char* entryName);
    static std::unique_ptr<GpuProgramMetal> CreateFromLibrary(int32_t kind, const MetalLibrary& library,
                                                              const char* entryName);

    // The values go into the kind's part of the device's current constant block; the textures
    // that follow them in the block are set on the device.
    void ApplyGpuProgram(const GpuProgramParameters& parameters, const uint8_t* values) override;

    // Modes 0 and below, and modes whose variant failed, give the unfogged function.
    const std::shared_ptr<MetalFunction>& GetFunctionForFog(int fogMode);
    uint32_t GetFailedVariantMask() const { return m_FailedVariants; }

    // Writes the values of the table's first constant buffer into the block of blockSize bytes:
    // read in order from values, or, without them, from the device's built-in values. A parameter
    // that would reach past the block is skipped and reported.
    static void WriteConstants(const GpuProgramParameters& parameters, const uint8_t* values, uint8_t* block,
                               size_t blockSize);
    // Count components of the type: 0 float, 1 and above 4 int32, 2 one byte each, 3 half, 4 int16.
    static void WriteConstantValue(uint8_t* destination, int32_t type, const float* floats, int32_t count);

private:
    explicit GpuProgramMetal(int32_t kind);
    // Into function slot m; false, reported, when the library lacks it.
    bool TakeEntryPoint(const MetalLibrary* library, const char* name, int slot);

    std::array<std::shared_ptr<MetalFunction>, kFogModeCount> m_Functions;
    std::string m_Source;
    uint32_t m_FailedVariants = 0;
};

// Compiles on the frame state's device; a failed compile prints its error and the source, and
// answers null.
std::shared_ptr<MetalLibrary> CompileMetalLibrary(const std::string& sourceText);
// The factory's constructor for program strings on the Metal renderer.
std::unique_ptr<GpuProgram> CreateGpuProgramMetal(const char* text, GpuProgramOutput& output);

} // namespace Orvex
