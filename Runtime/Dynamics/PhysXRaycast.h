// Runtime/Dynamics/PhysXRaycast.h
#pragma once
#include "Runtime/Core/Threads/SemaphoreLock.h"
#include "Runtime/Core/Utilities/IRaycast.h"

namespace Orvex {

// The main scene's ray service for other modules. Segment casts may run on several workers at
// once: the scene query that finds candidate shapes is read-only, the per-shape ray tests go
// through one lock.
class PhysXRaycast : public IRaycast {
public:
    static constexpr uint32_t kMaxCandidateShapes = 256;

    size_t RaycastSegments(std::span<const Segment> segments, std::span<SegmentHit> hits, uint32_t layerMask,
                           bool staticOnly) override;
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, Hit& hit) override;

private:
    SemaphoreLock m_Lock;
};

} // namespace Orvex
