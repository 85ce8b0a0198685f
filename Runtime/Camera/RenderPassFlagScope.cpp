/*
 * Scopes nest: each destructor restores the flag its own constructor read, so the device must
 * outlive them.
 */
#include "Runtime/Camera/RenderPassFlagScope.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

RenderPassFlagScope::RenderPassFlagScope(GfxDevice& device) : m_Device(device), m_Saved(device.GetRenderPassFlag()) {}

RenderPassFlagScope::~RenderPassFlagScope() {
    m_Device.SetRenderPassFlag(m_Saved);
}

} // namespace Orvex
