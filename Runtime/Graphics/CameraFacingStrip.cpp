/*
 * Turns a polyline into pairs of camera-space vertices, one pair a point, pushed apart at right
 * angles to both the line and the view ray. Colour comes from the five-key gradient or the two end
 * colours, by the point's index along the line rather than by distance.
 */
#include "Runtime/Graphics/CameraFacingStrip.h"

#include <cmath>

namespace Orvex {

namespace {

uint32_t StripColorChannel(uint32_t color, int channel) {
    return (color >> (8 * channel)) & 0xFF;
}

uint32_t SampleStripGradient(const uint32_t* keys, float t) {
    // Scales t to 18 bits: the top two pick the segment, the next eight the blend. Since t = 1
    // gives 262143, the segment stops at 3 and the last key read is keys[4]; t must stay within
    // 0..1. The blend peaks at 255/256, so a channel going from 0 to 255 ends at 254.
    const auto g = static_cast<uint32_t>(t * 262143.0f);
    const uint32_t a = keys[g >> 16], b = keys[(g >> 16) + 1];
    const auto f = static_cast<int32_t>((g >> 8) & 255);
    uint32_t color = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const auto ca = static_cast<int32_t>(StripColorChannel(a, channel)), cb = static_cast<int32_t>(StripColorChannel(b, channel));
        color |= static_cast<uint32_t>(ca + (cb - ca) * f / 256) << (8 * channel);
    }
    return color;
}

uint32_t LerpStripColor(uint32_t start, uint32_t end, float t) {
    uint32_t color = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const float value = static_cast<float>(StripColorChannel(start, channel)) / 255.0f * (1.0f - t) +
                            static_cast<float>(StripColorChannel(end, channel)) / 255.0f * t;
        const uint32_t byte = value < 0.0f ? 0u : value > 1.0f ? 255u : static_cast<uint32_t>(value * 255.0f + 0.5f);
        color |= byte << (8 * channel);
    }
    return color;
}

} // namespace

void BuildCameraFacingStrip(const StripParameters& parameters, const Vector3f* points, int32_t count) {
    if (count < 2)
        return;
    const Matrix4x4f& toCamera = parameters.worldToCamera;
    StripVertex* out = parameters.vertices;
    const float last = static_cast<float>(count - 1);
    Vector3f direction;
    Vector3f next = toCamera.MultiplyPoint3(points[0]);
    for (int32_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / last;
        const Vector3f p = next;
        if (i < count - 1) {
            next = toCamera.MultiplyPoint3(points[i + 1]);
            // The last point has no successor and keeps the direction of the segment before it.
            direction = p - next;
        }
        // The camera is the origin here, so p is also the view ray, and its cross product with the
        // direction is perpendicular to both. For p = (0, 0, -5) and next = (1, 0, -5) it gives
        // (0, 5), an offset straight up.
        const float nx = p.y * direction.z - p.z * direction.y;
        const float ny = p.z * direction.x - p.x * direction.z;
        const float halfWidth = (parameters.startWidth * (1.0f - t) + parameters.endWidth * t) * 0.5f;
        const float lengthSquared = nx * nx + ny * ny;
        // Zero length, as with coincident points or a segment aimed at the camera, collapses the
        // pair onto p instead of dividing by zero.
        const float s = lengthSquared != 0.0f ? 1.0f / std::sqrt(lengthSquared) : 0.0f;
        const Vector3f offset(nx * s * halfWidth, ny * s * halfWidth, 0.0f);
        const uint32_t color = parameters.colorGradient != nullptr
                                   ? SampleStripGradient(parameters.colorGradient, t)
                                   : LerpStripColor(parameters.startColor, parameters.endColor, t);
        *out++ = {p - offset, color, {t, 1.0f}};
        *out++ = {p + offset, color, {t, 0.0f}};
        parameters.bounds->Encapsulate(points[i]);
    }
}

} // namespace Orvex
