// Platform/SoundKit/KitReverb.h
#pragma once
#include "Platform/SoundKit/KitReverbProperties.h"
#include "Platform/SoundKit/KitTypes.h"

#include <cstdint>
#include <vector>

namespace Orvex::SoundKit {

class LoopbackDevice;
class System;
struct Vector;

// A 3D reverb of the kit: a room's properties at a position, heard in full by a listener inside
// its minimum distance, fading out to its maximum. On each device that mixes, it is one effect in
// one of the library's auxiliary slots, which the voices there send to.
class Reverb {
public:
    explicit Reverb(System& system);

    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result get3DAttributes(Vector* position, float* minDistance, float* maxDistance);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result release();

    // Under the system's lock, on the mixer with the device bound: brings the library's effect
    // there up to date and weights it by the listener's distance. The slot, 0 for none.
    uint32_t Sync(const LoopbackDevice* device, const float* listener);
    // The slot on the device, 0 for none.
    uint32_t GetSlot(const LoopbackDevice* device) const;
    // With the device bound.
    void DeleteObjects(const LoopbackDevice* device);

private:
    float Weight(const float* listener) const;

    System& m_System;
    ReverbProperties m_Properties{};
    float m_Position[3] = {};
    float m_MinDistance = 1.0f, m_MaxDistance = 10000.0f;
    bool m_Active = false;
    // The library's objects on one device.
    struct Objects {
        const LoopbackDevice* device = nullptr;
        uint32_t effect = 0, slot = 0;
        bool changed = true;
    };
    std::vector<Objects> m_Objects;
};

} // namespace Orvex::SoundKit
