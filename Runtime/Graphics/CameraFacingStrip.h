// Runtime/Graphics/CameraFacingStrip.h
#pragma once
// The vertices of a triangle strip along a polyline that always faces the camera, its width and
// colour varying along the line; line and trail renderers draw it with camera-to-world as the world
// matrix, since the vertices come out in camera space.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

struct StripVertex {
    Vector3f position;
    // Bytes red, green, blue, alpha.
    uint32_t color;
    float uv[2];
};
static_assert(sizeof(StripVertex) == 24);

struct StripParameters {
    // Room for two vertices a point.
    StripVertex* vertices = nullptr;
    // Grown by every input point.
    MinMaxAABB* bounds = nullptr;
    // Five evenly spaced colour keys, or null for the start and end colours.
    const uint32_t* colorGradient = nullptr;
    uint32_t startColor = 0xFFFFFFFFu;
    uint32_t endColor = 0xFFFFFFFFu;
    Matrix4x4f worldToCamera{};
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// Fewer than two points have no segment to face the camera with: nothing is written.
void BuildCameraFacingStrip(const StripParameters& parameters, const Vector3f* points, int32_t count);

} // namespace Orvex
