// Runtime/Camera/LightEffects.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// The halo entries lights drive. The halo manager installs its own; this base keeps none, so
// lights draw no halos.
class LightEffects {
public:
    LightEffects() = default;
    LightEffects(const LightEffects&) = delete;
    LightEffects& operator=(const LightEffects&) = delete;
    virtual ~LightEffects() = default;

    // 0 when no halo entry can be made.
    virtual int32_t AddHalo() { return 0; }
    virtual void UpdateHalo(int32_t /*handle*/, const Vector3f& /*position*/, ColorRGBA32 /*color*/,
                            float /*size*/, uint32_t /*layerMask*/) {}
    virtual void RemoveHalo(int32_t /*handle*/) {}
};

} // namespace Orvex
