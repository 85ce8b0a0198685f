// Runtime/Camera/ActiveLights.h
#pragma once
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/AABB.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Light;

// One light that survived a camera's light culling, with what the loops read of it per frame.
struct ActiveLight {
    // Null once a script run during the render destroyed the light; the ID finds that out.
    Light* light = nullptr;
    int32_t lightID = 0;
    // The light's entry in the culling results' shadowed-light list; null without a shadow map.
    const int32_t* shadowedLight = nullptr;
    bool insideShadowRange = false;
    bool visibleOnScreen = false;
    // 2 for area lights, else the light's lightmapping while it is actually lightmapped, else 0.
    int32_t lightmapMode = 0;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds;
    // In viewport units; the whole view for directional lights, empty when not on screen.
    Rectf screenRect;
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t lightType = 0;
    // Faded in from just outside the view.
    bool isOffscreen = false;
    float fade = 1.0f;
};

// A camera's culled lights in group order: directional (the main light first when there is one),
// on-screen spot, on-screen point, faded spot, faded point lights.
struct ActiveLights {
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    uint32_t numDirLights = 0;
    uint32_t numOnscreenSpotLights = 0;
    uint32_t numOnscreenPointLights = 0;
    uint32_t numOffscreenSpotLights = 0;
    uint32_t numOffscreenPointLights = 0;

    // The end of the directional and on-screen groups.
    uint32_t GetOnscreenEnd() const { return numDirLights + numOnscreenSpotLights + numOnscreenPointLights; }

    // Clears the light of every record whose light was destroyed. Records stay in place, as the
    // per-object light lists hold their indices and the forward light blocks their addresses.
    void DropDestroyedLights();
};

} // namespace Orvex
