// Runtime/GfxDevice/GfxThreadableDeviceNull.h
#pragma once
#include "Runtime/GfxDevice/GfxDeviceNullOf.h"

namespace Orvex {

// A threadable device that draws nothing, for tests and benchmarks that measure or record the
// callers rather than a graphics API.
class GfxThreadableDeviceNull : public GfxDeviceNullOf<GfxThreadableDevice> {
public:
    void SetRunsOnRenderThread(bool) override {}
    bool IsCombineModeSupported(uint32_t) override { return true; }
    void SetTextureCombinersThreadable(TextureCombiners*, const GfxTextureBinding*,
                                       const ColorRGBAf*) override {}
    void SetShadersThreadable(const void*, GpuProgram* const[kShaderStageCount],
                              const GpuProgramParameters* const[kShaderStageCount],
                              const uint8_t* const[kShaderStageCount]) override {}
    std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void*, int32_t) override { return nullptr; }
    int32_t RegisterNativeTextureThreadable(TextureID, intptr_t) override { return 0; }
};

} // namespace Orvex
