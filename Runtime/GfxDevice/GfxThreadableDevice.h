// Runtime/GfxDevice/GfxThreadableDevice.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"

namespace Orvex {

// The base of the real devices: the device operations plus those a render thread uses, where the
// caller has already taken every value from the property sheets.
class GfxThreadableDevice : public GfxDevice {
public:
    // The render thread says it has taken the device, device creation that it has not.
    virtual void SetRunsOnRenderThread(bool /*runsOnRenderThread*/) {}
    virtual bool IsCombineModeSupported(uint32_t /*combiner*/) { return true; }
    // The fixed-function stages with each unit's binding and constant colour already taken from the
    // sheet; devices bind each unit through ApplyTexEnvOnUnit.
    virtual void SetTextureCombinersThreadable(TextureCombiners* /*combiners*/,
                                               const GfxTextureBinding* /*bindings*/,
                                               const ColorRGBAf* /*constantColors*/) {}
    // Per stage: the program, its parameter table and its prepared value block; null where unused.
    // The first argument is not read.
    virtual void SetShadersThreadable(const void* /*unused*/,
                                      GpuProgram* const /*programs*/[kShaderStageCount],
                                      const GpuProgramParameters* const /*parameters*/[kShaderStageCount],
                                      const uint8_t* const /*values*/[kShaderStageCount]) {}
    // The pass program's variant for the fog mode; null where the device makes no variants.
    virtual std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void* /*passProgram*/,
                                                                   int32_t /*fogMode*/) {
        return nullptr;
    }
    virtual int32_t RegisterNativeTextureThreadable(TextureID /*textureID*/, intptr_t /*nativeTexture*/) {
        return 0;
    }
    // Shaders reach these devices prepared by the caller, never from the main thread's sheets.
    void SetShadersMainThread();
};

} // namespace Orvex
