// Runtime/Camera/RenderPassFlagScope.h
#pragma once
#include <cstdint>

namespace Orvex {

class GfxDevice;

// Saves the device's render-pass flag and puts it back when the scope ends, on every way out.
class RenderPassFlagScope {
public:
    explicit RenderPassFlagScope(GfxDevice& device);
    ~RenderPassFlagScope();
    RenderPassFlagScope(const RenderPassFlagScope&) = delete;
    RenderPassFlagScope& operator=(const RenderPassFlagScope&) = delete;

private:
    GfxDevice& m_Device;
    int32_t m_Saved;
};

} // namespace Orvex
