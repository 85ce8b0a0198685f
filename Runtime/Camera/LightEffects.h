// Runtime/Camera/LightEffects.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

class Object;

// The lens-flare entries lights drive. The flare manager installs its own; this base keeps none, so
// lights draw no flares.
class LightEffects {
public:
    LightEffects() = default;
    LightEffects(const LightEffects&) = delete;
    LightEffects& operator=(const LightEffects&) = delete;
    virtual ~LightEffects() = default;

    // -1 when no flare entry can be made.
    virtual int32_t AddFlare() { return -1; }
    struct FlareUpdate {
        Object* flare = nullptr;
        Vector3f positionOrDirection;
        bool directional = false;
        float brightness = 0.0f;
        ColorRGBAf color;
        float fadeSpeed = 0.0f;
        uint32_t layerMask = 0;
        uint32_t ignoredLayers = 0;
    };
    virtual void UpdateFlare(int32_t /*index*/, const FlareUpdate& /*update*/) {}
    virtual void RemoveFlare(int32_t /*index*/) {}
};

} // namespace Orvex
