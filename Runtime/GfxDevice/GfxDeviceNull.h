// Runtime/GfxDevice/GfxDeviceNull.h
#pragma once
#include "Runtime/GfxDevice/GfxDeviceNullOf.h"

namespace Orvex {

// The device of a player without graphics, which GetGfxDevice answers while none is installed;
// always able to render, it runs no programs.
class GfxDeviceNull : public GfxDeviceNullOf<GfxDevice> {
public:
    void SetShadersMainThread(void* const[kShaderStageCount], const ShaderLang::PropertySheet*) override {}
};

} // namespace Orvex
