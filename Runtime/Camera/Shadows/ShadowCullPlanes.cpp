/*
 * Builds the planes of the volume in which a caster can shadow something in the camera's frustum:
 * the frustum extended towards the light. Frustum planes with the light on their inner side are
 * kept, while those between light and frustum are dropped, as casters may stand beyond them. Each
 * edge between a kept and a dropped plane gets a new plane through the edge and the light. The
 * flags set in the first step drive the second, so the order is fixed. Stopping when the output is
 * full only makes the volume larger, so no caster is lost.
 */
#include "Runtime/Camera/Shadows/ShadowCullPlanes.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>

namespace Orvex {

namespace {

// A local light nearer a plane than this cannot tell which side of it the frustum is.
constexpr float kPlaneMargin = 0.01f;
// Compared with the cross product of two unit vectors, which is the sine of their angle: 0.001 is
// about 0.06 degrees.
constexpr float kDirectionalParallelLength = 0.001f;
// A local light on an edge's line spans no plane with it.
constexpr float kLocalParallelLength = 1e-6f;
// Guards the perspective division against a w of nearly zero.
constexpr float kMinClipW = 1e-7f;

// Neighbours share a frustum edge; the ring wraps from top to left.
constexpr int32_t kSideRing[4] = {kPlaneLeft, kPlaneBottom, kPlaneRight, kPlaneTop};

// Where each plane lies in the clip cube, indexed by the plane constants, so the order must match
// theirs. Two directions added give the middle of the edge the planes share: left and top make
// (-1, 1, 0).
const Vector3f kClipDirections[kPlaneCount] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                                               {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};

// A plane that the light almost touches faces the light but is not usable: it still bounds the
// volume, yet no silhouette plane is built from its edges.
struct PlaneFlags {
    bool facesLight[kPlaneCount];
    bool usable[kPlaneCount];
};

Vector3f ClipToWorldPoint(const Matrix4x4f& m, const Vector3f& p) {
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= kMinClipW)
        return Vector3f::zero;
    return m.MultiplyPoint3(p) / w;
}

// The edge's end pulled towards the camera by the scale of its side of the frustum.
Vector3f EdgeEnd(const ShadowFrustum& frustum, const Vector3f& clip) {
    const Vector3f world = ClipToWorldPoint(*frustum.clipToWorld, clip);
    const float scale = clip.z < 0.0f ? frustum.nearScale : frustum.farScale;
    // With the camera at the origin, a far corner 100 away and a scale of 0.5 end up 50 away on
    // the same ray.
    return frustum.cameraPosition + (world - frustum.cameraPosition) * scale;
}

// Answers true as soon as the last slot is taken, so callers must stop then; another call would
// write past the array.
bool Append(const Plane& plane, ShadowCullPlanes& out) {
    out.planes[out.count++] = plane;
    return out.count == SceneCullingParameters::kMaxCullingPlanes;
}

// Emits the planes facing the light; true when the output is full.
bool AddFacingPlanes(const ShadowFrustum& frustum, const ShadowCullLight& light, const bool skip[kPlaneCount],
                     PlaneFlags& flags, ShadowCullPlanes& out) {
    // Flags are set for skipped planes as well, since their neighbours' edges still need them.
    for (int32_t i = 0; i < kPlaneCount; ++i) {
        Plane plane = frustum.planes[i];
        flags.usable[i] = true;
        flags.facesLight[i] = false;
        if (light.type == kLightDirectional) {
            // For a directional light the vector is the direction the light travels in, and for
            // others its position. Plane normals point into the frustum, so a negative product
            // means light leaving through this plane.
            flags.facesLight[i] = Dot(plane.m_Normal, light.vector) < 0.0f;
        } else {
            // With the margin of 0.01, a light at -0.02 drops the plane, at -0.005 or 0.005 keeps
            // it but marks it unusable, and at 0.5 keeps it usable.
            const float t = plane.GetDistanceToPoint(light.vector);
            if (t <= -kPlaneMargin)
                continue;
            flags.facesLight[i] = true;
            flags.usable[i] = t >= kPlaneMargin;
            // A light just outside moves the plane onto itself.
            if (t < 0.0f)
                plane.m_Distance -= t;
        }
        if (flags.facesLight[i] && !skip[i] && Append(plane, out))
            return true;
    }
    return false;
}

bool FormsSilhouette(const PlaneFlags& flags, int32_t a, int32_t b) {
    return flags.facesLight[a] != flags.facesLight[b] && flags.usable[a] && flags.usable[b];
}

// Appends the edge's plane when there is one; true when the output is full.
bool AddSilhouette(const ShadowFrustum& frustum, const ShadowCullLight& light, int32_t a, int32_t b, int32_t c,
                   ShadowCullPlanes& out) {
    Plane plane;
    return CalculateSilhouettePlane(frustum, a, b, c, light, plane) && Append(plane, out);
}

} // namespace

bool CalculateSilhouettePlane(const ShadowFrustum& frustum, int32_t a, int32_t b, int32_t c,
                              const ShadowCullLight& light, Plane& out) {
    // The third plane only gives the edge's axis: left and top with far run from (-1, 1, -1) to
    // (-1, 1, 1).
    const Vector3f edge = kClipDirections[a] + kClipDirections[b];
    const Vector3f p1 = EdgeEnd(frustum, edge - kClipDirections[c]);
    const Vector3f p2 = EdgeEnd(frustum, edge + kClipDirections[c]);
    const Vector3f facing = frustum.planes[a].m_Normal + frustum.planes[b].m_Normal;
    Vector3f normal;
    if (light.type == kLightDirectional) {
        // An edge of no length yields a zero normal, which the length check then rejects.
        const Vector3f along = p1 == p2 ? Vector3f::zero : Normalize(p2 - p1);
        normal = Cross(along, light.vector);
        if (Magnitude(normal) < kDirectionalParallelLength)
            return false;
    } else {
        normal = Cross(p2 - p1, light.vector - p1);
        if (Magnitude(normal) < kLocalParallelLength)
            return false;
    }
    normal = Normalize(normal);
    // The sign of the cross product depends on the order of the ends. The sum of both inward
    // normals settles it, so the new plane faces inwards too.
    if (Dot(normal, facing) < 0.0f)
        normal = -normal;
    // The offset that puts p1, and with it the whole edge, on the plane.
    out = Plane{normal, -Dot(normal, p1)};
    return true;
}

void CalculateShadowCullPlanes(const ShadowFrustum& frustum, const ShadowCullLight& light, ShadowCullPlanes& out,
                               const bool skip[kPlaneCount]) {
    out.count = 0;
    PlaneFlags flags;
    if (AddFacingPlanes(frustum, light, skip, flags, out))
        return;
    // The four edges between side planes run from near to far, hence far as the axis.
    for (int32_t j = 0; j < 4; ++j) {
        const int32_t a = kSideRing[j];
        const int32_t b = kSideRing[(j + 1) % 4];
        if (!skip[a] && FormsSilhouette(flags, a, b) && AddSilhouette(frustum, light, a, b, kPlaneFar, out))
            return;
    }
    // The near and far planes have four edges each, which with the four above makes the frustum's
    // twelve. The next side in the ring gives the edge's axis; its sign does not matter, as it
    // only swaps the ends.
    for (const int32_t k : {kPlaneNear, kPlaneFar}) {
        if (skip[k])
            continue;
        for (int32_t l = 0; l < 4; ++l) {
            const int32_t b = kSideRing[l];
            const int32_t c = kSideRing[(l + 1) % 4];
            if (FormsSilhouette(flags, k, b) && AddSilhouette(frustum, light, k, b, c, out))
                return;
        }
    }
}

void SetupShadowCullPlanes(const ShadowFrustum& frustum, int32_t lightType, const Transform& lightTransform,
                           ShadowCullPlanes& out) {
    // Starts as the position, which local lights keep; a directional light replaces it with its
    // travel direction.
    ShadowCullLight light{lightType, lightTransform.GetPosition()};
    if (lightType == kLightDirectional) {
        Matrix4x4f rotation;
        QuaternionToMatrix4x4(lightTransform.GetRotation(), rotation);
        light.vector = rotation.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    }
    // All false, so no plane is left out.
    const bool skip[kPlaneCount] = {};
    CalculateShadowCullPlanes(frustum, light, out, skip);
}

} // namespace Orvex
