// Platform/OcclusionKit/OcclusionShadowSetup.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

struct OcclusionFrustum;
struct OcclusionVisibility;

// A box as the kit takes it, by its corners.
struct OcclusionBox {
    Vector3f min;
    Vector3f max;
};

// What the shadow-caster queries of a directional light read: the camera's view and what it saw,
// the light's direction, the caster boxes and the receivers, both in one index space over the
// culling sets after the static one.
struct OcclusionShadowSetup {
    const OcclusionFrustum* frustum = nullptr;
    const OcclusionVisibility* cameraVisibility = nullptr;
    Vector3f lightDirection;
    const OcclusionBox* casters = nullptr;
    int32_t casterCount = 0;
    const int32_t* receivers = nullptr;
    int32_t receiverCount = 0;
};

} // namespace Orvex
