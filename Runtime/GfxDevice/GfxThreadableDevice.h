// Runtime/GfxDevice/GfxThreadableDevice.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"

namespace Orvex {

// What a real device's combiners handle points at: the pass's stages as the shader system
// describes them.
struct TextureCombinerStages {
    int32_t count = 0;
    const ShaderLang::TextureBinding* stages = nullptr;
};

// The base of the real devices: the device operations plus those a render thread uses, where the
// caller has already taken every value from the property sheets.
class GfxThreadableDevice : public GfxDevice {
public:
    // The render thread says it has taken the device, device creation that it has not.
    virtual void SetRunsOnRenderThread(bool runsOnRenderThread) = 0;
    // Asked for every stage before texture combiners are made.
    virtual bool IsCombineModeSupported(uint32_t combiner) = 0;
    // The fixed-function stages with each unit's binding and constant colour already taken from the
    // sheet; devices bind each unit through ApplyTexEnvOnUnit.
    virtual void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                               const ColorRGBAf* constantColors) = 0;
    // Per stage: the program, its parameter table and its prepared value block; null where unused.
    // The first argument is not read.
    virtual void SetShadersThreadable(const void* unused, GpuProgram* const programs[kShaderStageCount],
                                      const GpuProgramParameters* const parameters[kShaderStageCount],
                                      const uint8_t* const values[kShaderStageCount]) = 0;
    // The pass program's variant for the fog mode; null where the device makes no variants.
    virtual std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void* passProgram, int32_t fogMode) = 0;
    virtual int32_t RegisterNativeTextureThreadable(TextureID textureID, intptr_t nativeTexture) = 0;
    // Shaders reach these devices prepared by the caller, never from the main thread's sheets: refused,
    // logged.
    void SetShadersMainThread(void* const passPrograms[kShaderStageCount],
                              const ShaderLang::PropertySheet* sheet) final;
    // Takes each used unit's binding and every stage's constant colour from the sheet, then sets
    // the stages as a render thread would. Combiners that were refused or never made set nothing.
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;

protected:
    static TextureCombiners* MakeTextureCombiners(int32_t count, const ShaderLang::TextureBinding* stages);
    static const TextureCombinerStages& StagesOf(const TextureCombiners* combiners) {
        return *reinterpret_cast<const TextureCombinerStages*>(combiners);
    }
};

} // namespace Orvex
