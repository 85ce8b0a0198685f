// Runtime/Physics2D/OverlapPointQuery2D.h
#pragma once
#include "Runtime/Physics2D/RaycastHit2DRecord.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace Orvex {

// The colliders whose shapes contain a point, by the engine's filters, sorted by depth.
class OverlapPointQuery2D : public b2QueryCallback {
public:
    OverlapPointQuery2D(int32_t layerMask, DepthRange2D depth, std::vector<Collider2D*>& results)
        : m_LayerMask(layerMask), m_Depth(depth), m_Results(results) {}

    int Run(const Vector2f& point);
    bool ReportFixture(b2Fixture* fixture) override;

private:
    Vector2f m_Point;
    int32_t m_LayerMask;
    DepthRange2D m_Depth;
    std::vector<Collider2D*>& m_Results;
};

// The depth the queries see a collider at: its transform's world z.
float GetColliderDepth2D(const Collider2D& collider);

// Whether the engine's query filters let the fixture through: triggers, its collider's layer and
// its transform's depth.
bool PassesQueryFilters(b2Fixture& fixture, int32_t layerMask, const DepthRange2D& depth);

} // namespace Orvex
