// The ray and point queries of the 2D physics manager.
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/OverlapPointQuery2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Raycast2DQuery.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

constexpr float kInfiniteCastLength = 100000.0f;
// Smallest change in z along a 3D ray for which it counts as crossing depths.
constexpr float kFlatRay = 1e-6f;

// (3, 4) becomes (0.6, 0.8). A zero vector comes back unchanged instead of being divided by zero,
// which makes a cast along it end where it starts.
Vector2f Normalised(const Vector2f& v) {
    const float length = std::hypot(v.x, v.y);
    return length > 0.0f ? Vector2f{v.x / length, v.y / length} : v;
}

Vector3f Normalised(const Vector3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v * (1.0f / length) : v;
}

bool IsInfinite(float distance) {
    return distance == std::numeric_limits<float>::infinity();
}

// With 7 hits found and room for 4, the first 4 are copied and 4 is returned. A negative capacity
// would come back as a negative count, so callers rule it out beforehand.
int CopyHits(const std::vector<RaycastHit2DRecord>& found, RaycastHit2DRecord* hits, int capacity) {
    const int count = std::min(int(found.size()), capacity);
    std::copy_n(found.begin(), count, hits);
    return count;
}

} // namespace

int Physics2DManager::LinecastAll(const Vector2f& start, const Vector2f& end, int32_t layerMask, float minDepth,
                                  float maxDepth, std::vector<RaycastHit2DRecord>& results) const {
    return Raycast2DQuery(layerMask, DepthRange2D::Normalised(minDepth, maxDepth), results).Run(start, end);
}

int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance,
                                 int32_t layerMask, float minDepth, float maxDepth,
                                 std::vector<RaycastHit2DRecord>& results) const {
    const Vector2f unit = Normalised(direction);
    const float length = IsInfinite(distance) ? kInfiniteCastLength : distance;
    Vector2f end{origin.x + unit.x * length, origin.y + unit.y * length};
    // Catches an end that overflowed, and a distance that is NaN or minus infinity, which
    // IsInfinite lets through; the cast then takes the standard long length along the same
    // direction.
    if (!std::isfinite(std::hypot(end.x - origin.x, end.y - origin.y)))
        end = Vector2f{origin.x + unit.x * kInfiniteCastLength, origin.y + unit.y * kInfiniteCastLength};
    const int count = LinecastAll(origin, end, layerMask, minDepth, maxDepth, results);
    // The query's fractions are of the 100000-unit cast, so 0.0002 becomes 20 units.
    if (IsInfinite(distance))
        for (RaycastHit2DRecord& hit : results)
            hit.fraction *= kInfiniteCastLength;
    return count;
}

int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                              float minDepth, float maxDepth, RaycastHit2DRecord* hits, int capacity) const {
    // Leaves before casting, so neither the query nor the hits pointer is touched when there is no
    // room.
    if (capacity <= 0)
        return 0;
    std::vector<RaycastHit2DRecord> found;
    RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, found);
    return CopyHits(found, hits, capacity);
}

// Casts the ray's shadow on the xy plane to find candidates between its two end depths, then tests
// each one where the ray crosses that collider's own depth. Results come out in the order the ray
// meets those depths, not in the order along the shadow.
int Physics2DManager::GetRayIntersectionAll(const Ray& ray, float distance, int32_t layerMask,
                                            std::vector<RaycastHit2DRecord>& results) const {
    results.clear();
    const Vector3f direction = Normalised(ray.m_Direction);
    const float length = IsInfinite(distance) ? kInfiniteCastLength : distance;
    const float z0 = ray.m_Origin.z;
    const float z1 = ray.m_Origin.z + direction.z * length;
    // A ray that stays at one depth crosses no collider's plane, and the division by direction.z
    // below would have nothing usable to divide by. A zero direction ends here as well.
    if (std::fabs(z0 - z1) < kFlatRay)
        return 0;
    std::vector<RaycastHit2DRecord> candidates;
    const Vector2f start{ray.m_Origin.x, ray.m_Origin.y};
    const Vector2f end{start.x + direction.x * length, start.y + direction.y * length};
    if (LinecastAll(start, end, layerMask, std::min(z0, z1), std::max(z0, z1), candidates) == 0)
        return 0;
    const bool deeper = z1 > z0;
    std::sort(candidates.begin(), candidates.end(), [deeper](const RaycastHit2DRecord& a, const RaycastHit2DRecord& b) {
        return deeper ? GetColliderDepth2D(*a.collider) < GetColliderDepth2D(*b.collider) : GetColliderDepth2D(*a.collider) > GetColliderDepth2D(*b.collider);
    });
    for (RaycastHit2DRecord candidate : candidates) {
        // From z -10 with direction.z 1, a collider at depth 0 is met at 10; for a distance of 20
        // the fraction is then 0.5.
        const float along = (GetColliderDepth2D(*candidate.collider) - z0) / direction.z;
        // Written as a negated test so that NaN is dropped too, along with colliders behind the
        // origin or exactly at its depth.
        if (!(along > 0.0f))
            continue;
        const Vector2f point{start.x + direction.x * along, start.y + direction.y * along};
        // The shadow may cross a collider that the ray itself passes beside at that depth.
        if (!candidate.collider->ContainsPoint(point))
            continue;
        candidate.point = point;
        candidate.distance = along;
        candidate.fraction = IsInfinite(distance) ? along : along / distance;
        results.push_back(candidate);
    }
    return int(results.size());
}

int Physics2DManager::GetRayIntersection(const Ray& ray, float distance, int32_t layerMask, RaycastHit2DRecord* hits,
                                         int capacity) const {
    std::vector<RaycastHit2DRecord> found;
    GetRayIntersectionAll(ray, distance, layerMask, found);
    return CopyHits(found, hits, std::max(capacity, 0));
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& results) const {
    return OverlapPointQuery2D(layerMask, DepthRange2D::Normalised(minDepth, maxDepth), results).Run(point);
}

} // namespace Orvex
