// Runtime/Core/Utilities/IRaycast.h
#pragma once
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Orvex {

// The 3D physics module's ray service for modules below it (lens flares, particle collision),
// reached through GetIRaycast(). Records name objects by 32-bit instance ids.
class IRaycast {
public:
    struct Segment {
        int32_t userData; // the caller's; the service does not read it
        Vector3f start;
        Vector3f end;
    };
    struct Hit {
        Vector3f point;
        Vector3f normal;
        int32_t colliderInstanceID;
        // The collider's body, or the collider itself when it has none.
        int32_t bodyInstanceID;
    };
    struct SegmentHit {
        int32_t segmentIndex;
        Hit hit;
    };

    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;

    // The nearest non-trigger hit of each segment, in segment order; hits must hold one entry per
    // segment. Safe on worker threads while the scene does not step. Answers the count written.
    virtual size_t RaycastSegments(std::span<const Segment> segments, std::span<SegmentHit> hits,
                                   uint32_t layerMask, bool staticOnly) = 0;
    virtual bool Raycast(const Ray& ray, float distance, uint32_t layerMask, Hit& hit) = 0;
};

static_assert(sizeof(IRaycast::Segment) == 28);
static_assert(sizeof(IRaycast::Hit) == 32);
static_assert(sizeof(IRaycast::SegmentHit) == 36);

} // namespace Orvex
