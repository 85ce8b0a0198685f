// Runtime/Renderers/OcclusionPortalGate.h
#pragma once
#include <cstdint>

namespace Orvex {

// What the renderer scene asks of an occlusion portal component (an area above this one) when it
// connects the component with a gate of the scene's occlusion data.
class OcclusionPortalGate {
public:
    virtual ~OcclusionPortalGate() = default;
    // The gate's index in the data; the component sets the gate's state through it from then on.
    virtual void SetPortalIndex(int32_t index) = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace Orvex
