/*
 * Casts a segment through the 2D world and keeps the nearest hit of each collider the cast
 * reports. Run first records the colliders at the origin, then Box2D calls ReportFixture for the
 * fixtures it meets, and the hits are sorted last. The result vector belongs to the caller and is
 * cleared by each Run.
 */
#include "Runtime/Physics2D/Raycast2DQuery.h"

#include "Runtime/Physics2D/OverlapPointQuery2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kShortestSegmentSquared = 1.4210855e-14f; // 2^-46
// Box2D reads -1 as "skip this fixture" and 1 as "go on with the full segment".
constexpr float kIgnoreFixture = -1.0f;
constexpr float kContinue = 1.0f;

} // namespace

int Raycast2DQuery::Run(const Vector2f& origin, const Vector2f& end) {
    m_Results.clear();
    m_Origin = origin;
    m_End = end;
    const float dx = end.x - origin.x, dy = end.y - origin.y;
    const float lengthSquared = dx * dx + dy * dy;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Missing settings count as the switch being on.
    if (settings == nullptr || settings->GetRaycastsStartInColliders()) {
        std::vector<Collider2D*> inside;
        OverlapPointQuery2D(m_LayerMask, m_Depth, inside).Run(origin);
        Vector2f back;
        if (lengthSquared > kShortestSegmentSquared) {
            const float length = std::sqrt(lengthSquared);
            // A collider around the origin has no surface hit, so its normal points back along the
            // cast: (0, 0) to (3, 4) gives (-0.6, -0.8).
            back = Vector2f{-dx / length, -dy / length};
        }
        for (Collider2D* collider : inside)
            m_Results.push_back({origin, origin, back, 0.0f, 0.0f, collider});
    }
    const b2World* world = GetPhysics2DWorld();
    // Box2D asserts on a segment of zero length, so a point-like cast ends with the overlap hits
    // alone.
    if (lengthSquared > kShortestSegmentSquared && world != nullptr) {
        world->RayCast(this, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
        std::sort(m_Results.begin(), m_Results.end(),
                  [](const RaycastHit2DRecord& a, const RaycastHit2DRecord& b) { return a.fraction < b.fraction; });
    }
    return int(m_Results.size());
}

float Raycast2DQuery::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    if (!PassesQueryFilters(*fixture, m_LayerMask, m_Depth))
        return kIgnoreFixture;
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    const float distance = fraction > 0.0f ? std::hypot(point.x - m_Origin.x, point.y - m_Origin.y) : 0.0f;
    const RaycastHit2DRecord hit{{point.x, point.y}, {point.x, point.y}, {normal.x, normal.y}, distance, fraction, collider};
    // A collider can own several fixtures, and only the smallest fraction survives. An overlap hit
    // has fraction 0, so nothing replaces it.
    const auto known = std::find_if(m_Results.begin(), m_Results.end(),
                                    [collider](const RaycastHit2DRecord& r) { return r.collider == collider; });
    if (known == m_Results.end())
        m_Results.push_back(hit);
    else if (fraction < known->fraction)
        *known = hit;
    // Box2D reports fixtures in no set order; the full segment is kept so that every collider
    // along it is found.
    return kContinue;
}

} // namespace Orvex
