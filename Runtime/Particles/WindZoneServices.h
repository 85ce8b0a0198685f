// Runtime/Particles/WindZoneServices.h
#pragma once
// The external forces module reads the scene's wind zones; the zones live with the scene's
// culling, above which nothing here reaches, so that area installs the list. The default has none.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// One active wind zone as stored, with its transform's position and forward axis (scale included).
struct WindZoneFields {
    Vector3f position;
    Vector3f forward;
    int32_t mode = 0;
    float radius = 20.0f;
    float windMain = 1.0f;
    float pulseMagnitude = 0.5f;
    float pulseFrequency = 0.01f;
};

class WindZoneServices {
public:
    WindZoneServices() = default;
    WindZoneServices(const WindZoneServices&) = delete;
    WindZoneServices& operator=(const WindZoneServices&) = delete;
    virtual ~WindZoneServices() = default;

    // The active zones in list order; main thread only.
    virtual void GetActiveWindZones(std::vector<WindZoneFields>& out) { out.clear(); }
};

} // namespace Orvex
