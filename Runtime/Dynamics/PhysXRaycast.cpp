/*
 * Answers ray queries for other modules, as a batch of segments or as a single ray. The batch
 * makes one box query around all its segments, then tests each segment against the shapes found
 * and keeps the nearest solid hit. The single ray goes to the PhysicsManager. Both build their
 * result with the same helper, which replaces collider and body pointers by instance IDs.
 */
#include "Runtime/Dynamics/PhysXRaycast.h"

#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace Orvex {

namespace {

// Boxes are grown by this much so that a flat one, from an axis-aligned segment or a planar shape,
// still has some thickness and rounding does not drop a touching pair.
constexpr float kBoundsMargin = 1e-5f;
constexpr float kShortestSegment = 1e-6f;

Kit::Bounds3 Grown(Kit::Bounds3 box, float margin) {
    box.min = Kit::Vec3{box.min.x - margin, box.min.y - margin, box.min.z - margin};
    box.max = Kit::Vec3{box.max.x + margin, box.max.y + margin, box.max.z + margin};
    return box;
}

Kit::Bounds3 BoundsOf(const Vector3f& a, const Vector3f& b) {
    return Kit::Bounds3{Kit::Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
                        Kit::Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

Kit::Bounds3 Merged(const Kit::Bounds3& a, const Kit::Bounds3& b) {
    return Kit::Bounds3{
        Kit::Vec3{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
        Kit::Vec3{std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// Comparisons are inclusive: boxes that merely share a face count as overlapping.
bool Overlap(const Kit::Bounds3& a, const Kit::Bounds3& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The box about the ray's midpoint that holds the whole cast.
Kit::Bounds3 RayBounds(const Vector3f& start, const Vector3f& direction, float length) {
    // From (0,0,0) along (0,0,1) with length 4, half is (0,0,2), so the box spans z from 0 to 4
    // and is only the margin thick in x and y.
    const Vector3f half = direction * (length * 0.5f);
    const Vector3f centre = start + half;
    const Vector3f extent(std::fabs(half.x) + kBoundsMargin, std::fabs(half.y) + kBoundsMargin,
                          std::fabs(half.z) + kBoundsMargin);
    return Kit::Bounds3{ToKit(centre - extent), ToKit(centre + extent)};
}

IRaycast::Hit ToServiceHit(const Vector3f& point, const Vector3f& normal, const Collider* collider) {
    const Rigidbody* body = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
    // ID 0 stands for no collider. A collider without a body reports its own ID in the body's
    // place.
    const int32_t colliderID = collider != nullptr ? collider->GetInstanceID() : 0;
    return IRaycast::Hit{point, normal, colliderID, body != nullptr ? body->GetInstanceID() : colliderID};
}

// Null for a trigger as well as for a shape without a collider, so callers skip both with one
// test.
const Collider* SolidColliderOf(const Kit::Shape& shape) {
    const auto* collider = static_cast<const Collider*>(shape.userData);
    return collider != nullptr && !collider->GetIsTrigger() ? collider : nullptr;
}

} // namespace

size_t PhysXRaycast::RaycastSegments(std::span<const Segment> segments, std::span<SegmentHit> hits,
                                     uint32_t layerMask, bool staticOnly) {
    assert(!IsDynamicsSceneStepping() && "segment casts must not overlap a step of the scene");
    assert(hits.size() >= segments.size());
    const Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr || segments.empty())
        return 0;
    Kit::Bounds3 all = BoundsOf(segments[0].start, segments[0].end);
    for (const Segment& segment : segments)
        all = Merged(all, BoundsOf(segment.start, segment.end));
    std::array<Kit::Shape*, kMaxCandidateShapes> shapes;
    // Bounds are fetched once per shape and reused for every segment of the batch.
    std::array<Kit::Bounds3, kMaxCandidateShapes> shapeBounds;
    const uint32_t shapeCount = scene->overlapAABBShapes(Grown(all, kBoundsMargin), staticOnly,
                                                         kMaxCandidateShapes, shapes.data(), layerMask);
    for (uint32_t i = 0; i < shapeCount; ++i) {
        shapes[i]->getWorldBounds(shapeBounds[i]);
        shapeBounds[i] = Grown(shapeBounds[i], kBoundsMargin);
    }
    size_t written = 0;
    for (size_t j = 0; j < segments.size(); ++j) {
        const Segment& segment = segments[j];
        const Kit::Bounds3 segmentBounds = BoundsOf(segment.start, segment.end);
        // A box test against the candidates comes first, so a segment far from all of them costs
        // no square root and no ray test.
        if (std::none_of(shapeBounds.begin(), shapeBounds.begin() + shapeCount,
                         [&](const Kit::Bounds3& box) { return Overlap(segmentBounds, box); }))
            continue;
        const float length = Magnitude(segment.end - segment.start);
        // A segment this short has no usable direction, and the division below would blow up.
        if (length <= kShortestSegment)
            continue;
        const Vector3f direction = (segment.end - segment.start) / length;
        const Kit::Bounds3 rayBounds = RayBounds(segment.start, direction, length);
        const Kit::Ray ray{ToKit(segment.start), ToKit(direction)};
        float nearest = FLT_MAX;
        for (uint32_t i = 0; i < shapeCount; ++i) {
            const Collider* collider = SolidColliderOf(*shapes[i]);
            if (collider == nullptr || !Overlap(rayBounds, shapeBounds[i]))
                continue;
            Kit::RaycastHit kitHit;
            // Held for one shape test at a time, so workers casting other segments wait only
            // briefly.
            m_Lock.Lock();
            const bool hit = shapes[i]->raycast(ray, length, kitHit);
            m_Lock.Unlock();
            const Vector3f point = FromKit(kitHit.worldImpact);
            // Squared distances suffice for finding the nearest. Hits 5 and then 3 units away
            // compare as 25 and 9, and the second replaces the first in the same slot.
            const float distance = SqrMagnitude(point - segment.start);
            if (!hit || distance >= nearest)
                continue;
            nearest = distance;
            hits[written] =
                SegmentHit{int32_t(j), ToServiceHit(point, FromKit(kitHit.worldNormal), collider)};
        }
        // The slot is kept only after all shapes were tried and one was hit. Results are therefore
        // packed without gaps, in segment order, and the stored index j tells which segment each
        // belongs to.
        if (nearest != FLT_MAX)
            ++written;
    }
    return written;
}

bool PhysXRaycast::Raycast(const Ray& ray, float distance, uint32_t layerMask, Hit& hit) {
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit sceneHit;
    // On failure the caller's hit is left untouched.
    if (manager == nullptr || !manager->Raycast(ray, distance, sceneHit, layerMask))
        return false;
    hit = ToServiceHit(sceneHit.point, sceneHit.normal, sceneHit.collider);
    return true;
}

} // namespace Orvex
