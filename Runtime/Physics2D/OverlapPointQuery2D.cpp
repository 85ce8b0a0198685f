/*
 * Finds colliders at a point in two stages: the world's box query proposes fixtures, and
 * ReportFixture filters them and tests the exact shape. Hits gather in the caller's vector, which
 * Run empties first and sorts by depth at the end. The filter and depth helpers are free
 * functions, usable without a query object.
 */
#include "Runtime/Physics2D/OverlapPointQuery2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <limits>

namespace Orvex {

float GetColliderDepth2D(const Collider2D& collider) {
    return collider.GetGameObject()->GetTransformComponent()->GetPosition().z;
}

DepthRange2D DepthRange2D::Normalised(float minimum, float maximum) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (minimum == -std::numeric_limits<float>::infinity())
        minimum = -kLargest;
    if (maximum == std::numeric_limits<float>::infinity())
        maximum = kLargest;
    // Reversed bounds are swapped, so 3 and 1 become 1 and 3; swapping equal ones changes nothing.
    if (!(minimum < maximum))
        std::swap(minimum, maximum);
    return {minimum, maximum};
}

bool PassesQueryFilters(b2Fixture& fixture, int32_t layerMask, const DepthRange2D& depth) {
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Without settings, triggers are let through.
    if (fixture.IsSensor() && settings != nullptr && !settings->GetRaycastsHitTriggers())
        return false;
    const auto* collider = reinterpret_cast<const Collider2D*>(fixture.GetUserData().pointer);
    if (collider == nullptr || collider->GetGameObject() == nullptr)
        return false;
    // Layer 3 tests bit value 8; the unsigned types keep the top layer's bit clear of signed
    // shifts.
    if ((uint32_t(layerMask) & (1u << collider->GetGameObject()->GetLayer())) == 0)
        return false;
    return depth.Contains(GetColliderDepth2D(*collider));
}

int OverlapPointQuery2D::Run(const Vector2f& point) {
    m_Results.clear();
    m_Point = point;
    if (const b2World* world = GetPhysics2DWorld()) {
        // A box of zero size is enough, as the query reports every fixture whose stored bounds
        // overlap the point.
        b2AABB box;
        box.lowerBound.Set(point.x, point.y);
        box.upperBound = box.lowerBound;
        world->QueryAABB(this, box);
    }
    // Nearer z values do not matter here, only smaller ones: the lowest z comes first, and
    // colliders at equal depth have no fixed order.
    std::sort(m_Results.begin(), m_Results.end(),
              [](const Collider2D* a, const Collider2D* b) { return GetColliderDepth2D(*a) < GetColliderDepth2D(*b); });
    return int(m_Results.size());
}

bool OverlapPointQuery2D::ReportFixture(b2Fixture* fixture) {
    if (!PassesQueryFilters(*fixture, m_LayerMask, m_Depth))
        return true;
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // A collider with several fixtures is listed once, and the cheap search spares its other
    // shapes a test. Box2D's edge shapes contain no point, so edge colliders do not turn up.
    if (std::find(m_Results.begin(), m_Results.end(), collider) == m_Results.end() &&
        fixture->TestPoint(b2Vec2(m_Point.x, m_Point.y)))
        m_Results.push_back(collider);
    // Returning true keeps the query going; false would end it at this fixture.
    return true;
}

} // namespace Orvex
