// Runtime/Physics2D/Raycast2DQuery.h
#pragma once
#include "Runtime/Physics2D/RaycastHit2DRecord.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace Orvex {

// A segment cast through the world with the engine's filters on top (triggers, layers, depth):
// each collider along the whole segment once, with its nearest hit, sorted along the segment.
class Raycast2DQuery : public b2RayCastCallback {
public:
    Raycast2DQuery(int32_t layerMask, DepthRange2D depth, std::vector<RaycastHit2DRecord>& results)
        : m_LayerMask(layerMask), m_Depth(depth), m_Results(results) {}

    int Run(const Vector2f& origin, const Vector2f& end);
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

private:
    int32_t m_LayerMask;
    DepthRange2D m_Depth;
    Vector2f m_Origin;
    Vector2f m_End;
    std::vector<RaycastHit2DRecord>& m_Results;
};

} // namespace Orvex
