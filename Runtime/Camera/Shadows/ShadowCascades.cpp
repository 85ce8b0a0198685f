/*
 * Renders a directional light's shadow map as up to four cascades packed into one texture.
 * RenderDirectionalShadowMap gathers the shared geometry in a CascadeFrame, fits a light camera to
 * each slice of the view, masks the casters and then draws each cascade into its cell. Fitting
 * must be finished for every cascade before masking, which reads the fitted distances and spheres,
 * and masking comes before drawing. The split count and fractions must already be in the
 * ShadowCullData, which receives the split spheres in return.
 */
#include "Runtime/Camera/Shadows/ShadowCascades.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Camera/Shadows/ShadowCullPlanes.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/LightVolumeGeometry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Compared with the quality level's shadowProjection. A value that is neither of these two fits
// the corners of the slice itself, without clipping them to the receivers.
constexpr int32_t kCloseFitMode = 0;
constexpr int32_t kStableFitMode = 1;
constexpr float kMinRangeFraction = 1e-5f;
constexpr float kMinCornerW = 1e-7f;

struct CascadeGrid {
    int32_t columns;
    int32_t rows;
    int32_t cellWidth;
    int32_t cellHeight;
};

// Four cascades make 2 by 2 cells, two sit side by side, and one fills the map. A 2048 by 2048 map
// with four cascades has cells of 1024 by 1024.
CascadeGrid MakeGrid(int32_t count, int32_t width, int32_t height) {
    const int32_t columns = count == 2 || count == 4 ? 2 : 1;
    const int32_t rows = count == 4 ? 2 : 1;
    return {columns, rows, width / columns, height / rows};
}

struct LightAxes {
    Vector3f right;
    Vector3f up;
    Vector3f forward;
};

// The rotated unit axes, so dot products with them give coordinates in the light's frame.
LightAxes AxesOf(const Quaternionf& rotation) {
    Matrix4x4f m;
    QuaternionToMatrix4x4(rotation, m);
    return {m.MultiplyVector3(Vector3f(1, 0, 0)), m.MultiplyVector3(Vector3f(0, 1, 0)),
            m.MultiplyVector3(Vector3f(0, 0, 1))};
}

// x, y and z of the point relative to the origin in the light's frame.
Vector3f InLightFrame(const LightAxes& axes, const Vector3f& origin, const Vector3f& point) {
    const Vector3f offset = point - origin;
    return {Dot(offset, axes.right), Dot(offset, axes.up), Dot(offset, axes.forward)};
}

Matrix4x4f Multiply(Matrix4x4f a, const Matrix4x4f& b) {
    return a.MultiplyBy(b);
}

// What every cascade of one map shares.
struct CascadeFrame {
    const ShadowCullData* data;
    int32_t projectionMode;
    Matrix4x4f viewToClipInverse;
    // The same frustum in two spaces: the stable fit slices the view-space corners, the other fits
    // the world-space ones.
    Vector3f viewCorners[8];
    Vector3f worldCorners[8];
    // Stays 1 except in the stable fit, where it adjusts the shadow range before slicing.
    float rangeScale;
    LightAxes axes;
    // Depths and Extent middles are measured from this point along the light's axes.
    Vector3f origin;
    float halfDepth;
    float midDepth;
    CascadeGrid grid;
};

// Finds how far along the frustum its corner ray meets a sphere centred at offset on the view axis
// with radius 1 - offset, in units of the shadow range. This is the positive root of r²s² -
// 2·offset·s - (1 - 2·offset) = 0, where r is the far corner's length over the far distance. With
// r = 1.25, offset 0 gives 0.8 and offset 0.5 gives 0.64, so the slices end earlier and their
// corners stay within the range.
float StableRangeScale(const Matrix4x4f& clipToView, float projectionFar, float offset) {
    // The bottom row summed is the w of clip point (1, 1, 1), a far corner, needed for the
    // perspective divide below.
    const float w = clipToView.Get(3, 0) + clipToView.Get(3, 1) + clipToView.Get(3, 2) + clipToView.Get(3, 3);
    const Vector3f corner = std::fabs(w) <= kMinCornerW ? Vector3f::zero
                                                       : clipToView.MultiplyPoint3(Vector3f(1, 1, 1)) / w;
    const float r = Magnitude(corner) / projectionFar;
    return (offset + std::sqrt(offset * offset + r * r * (1.0f - 2.0f * offset))) / (r * r);
}

CascadeFrame MakeFrame(const ShadowCullData& data, const DirectionalShadowInput& input) {
    CascadeFrame frame;
    frame.data = &data;
    frame.projectionMode = GetCurrentQualityLevel().shadowProjection;
    frame.rangeScale = 1.0f;
    Matrix4x4f projection;
    data.camera->CalculateProjectionMatrix(data.projectionNear, data.projectionFar, projection);
    InvertMatrix4x4Full(projection, frame.viewToClipInverse);
    GetFrustumCornersFromMatrix(frame.viewToClipInverse, frame.viewCorners);
    GetFrustumCornersFromMatrix(data.shadowClipToWorld, frame.worldCorners);
    if (frame.projectionMode == kStableFitMode)
        frame.rangeScale =
            StableRangeScale(frame.viewToClipInverse, data.projectionFar, GetShadowSphereOffset(*data.camera));
    frame.axes = AxesOf(input.lightRotation);
    const Vector3f centre = (input.visibleCasterBounds.m_Min + input.visibleCasterBounds.m_Max) * 0.5f;
    const float halfDiagonal = Magnitude(input.visibleCasterBounds.m_Max - input.visibleCasterBounds.m_Min) * 0.5f;
    // Half the diagonal reaches the box's corners in whatever direction the light points, so 1.2
    // times that puts the origin behind the visible casters.
    frame.origin = centre - frame.axes.forward * (halfDiagonal * 1.2f);
    // The depth range spans casters and receivers together, so neither is cut off by the light
    // camera's near or far plane.
    MinMaxAABB all = input.visibleCasterBounds;
    all.Encapsulate(input.receiverBounds.m_Min);
    all.Encapsulate(input.receiverBounds.m_Max);
    float zMin = HUGE_VALF, zMax = -HUGE_VALF;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose minimum or maximum per axis: i = 5 takes the maximum x,
        // minimum y and maximum z.
        const Vector3f corner((i & 1) ? all.m_Max.x : all.m_Min.x, (i & 2) ? all.m_Max.y : all.m_Min.y,
                              (i & 4) ? all.m_Max.z : all.m_Min.z);
        const float z = Dot(corner - frame.origin, frame.axes.forward);
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    frame.halfDepth = (zMax - zMin) * 0.5f;
    frame.midDepth = (zMin + zMax) * 0.5f;
    const RenderTexture& texture = *input.texture;
    frame.grid = MakeGrid(data.splitCount, texture.GetWidth(), texture.GetHeight());
    return frame;
}

// A rectangle across the light's direction: its middle relative to the frame's origin, and its
// full size in world units.
struct Extent {
    float midX, midY, width, height;
};

// Needs at least one point, since the bounds start out infinite; FitCascade returns early on an
// empty hull for this reason.
Extent ExtentOfPoints(const CascadeFrame& frame, const Vector3f* points, size_t count) {
    float minX = HUGE_VALF, maxX = -HUGE_VALF, minY = HUGE_VALF, maxY = -HUGE_VALF;
    for (size_t i = 0; i < count; ++i) {
        const Vector3f p = InLightFrame(frame.axes, frame.origin, points[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, maxX - minX, maxY - minY};
}

// The sphere around the slice, in the world; the cascade's far distance ends at it.
Extent ExtentOfSphere(const CascadeFrame& frame, const Vector3f slice[8], ShadowCascade& cascade) {
    Vector3f centre;
    float radius = 0.0f;
    FrustumCornersBoundingSphere(slice, centre, radius);
    // Replaces the far distance FitCascade derived from the split, as the sphere bulges past the
    // slice. A centre 10 away with radius 6 gives 16, or 15 if the shadow range is 15.
    cascade.farDistance = std::min(frame.data->shadowRange, std::fabs(centre.z) + radius);
    Matrix4x4f cameraToWorld;
    frame.data->camera->GetCameraToWorldMatrix(cameraToWorld);
    cascade.sphereCentre = cameraToWorld.MultiplyPoint3(centre);
    cascade.sphereRadius = radius;
    const Vector3f p = InLightFrame(frame.axes, frame.origin, cascade.sphereCentre);
    // The size depends on the radius alone, so turning the camera changes neither the extent nor
    // the texel size that SnapToTexels works with.
    return {p.x, p.y, 2.0f * radius, 2.0f * radius};
}

// Moves the light camera to whole texels so that the shadow does not shimmer as the view moves.
Vector3f SnapToTexels(const CascadeFrame& frame, const Vector3f& position, const Extent& extent) {
    // World size of one texel of the cell. The remainders are taken in double because they are
    // tiny next to large world positions.
    const double texelX = double(extent.width) / frame.grid.cellWidth;
    const double texelY = double(extent.height) / frame.grid.cellHeight;
    // Width 64 over 1024 texels gives 0.0625; a position at 10.1 along the right axis has
    // remainder 0.0375 and moves to 10.0625. Nothing is removed along forward, so depth is kept.
    const double x = std::fmod(double(Dot(frame.axes.right, position)), texelX);
    const double y = std::fmod(double(Dot(frame.axes.up, position)), texelY);
    return Vector3f(float(double(position.x) - double(frame.axes.right.x) * x - double(frame.axes.up.x) * y),
                    float(double(position.y) - double(frame.axes.right.y) * x - double(frame.axes.up.y) * y),
                    float(double(position.z) - double(frame.axes.right.z) * x - double(frame.axes.up.z) * y));
}

void PlaceLightCamera(const CascadeFrame& frame, const Extent& extent, ShadowCascade& cascade) {
    const LightAxes& axes = frame.axes;
    Vector3f position = frame.origin + axes.right * extent.midX + axes.up * extent.midY + axes.forward * frame.midDepth;
    position = SnapToTexels(frame, position, extent);
    // Pulling back by 1.1 half depths and starting at 0.1 puts the near plane on the nearest
    // depth, with some slack behind the farthest. Depths 20 to 60 have middle 40 and half 20: the
    // camera sits at 18, near 2 reaches 20 and far 44 reaches 62.
    position = position - axes.forward * (1.1f * frame.halfDepth);
    cascade.lightToWorld.SetBasisTransform(position, axes.right, axes.up, axes.forward);
    cascade.orthoNear = 0.1f * frame.halfDepth;
    cascade.orthoFar = 2.2f * frame.halfDepth;
    cascade.projection.SetOrtho(-extent.width / 2, extent.width / 2, -extent.height / 2, extent.height / 2,
                                cascade.orthoNear, cascade.orthoFar);
    Matrix4x4f lookingDown;
    // View space looks down its negative z axis, so the view matrix is inverted from a basis with
    // forward negated, while lightToWorld keeps the true direction.
    lookingDown.SetBasisTransform(position, axes.right, axes.up, -axes.forward);
    InvertMatrix4x4Full(lookingDown, cascade.view);
    // Applied right to left: world to view, to clip, then to texture space. The cell within the
    // map is added later by DrawCascade.
    cascade.projectionView = Multiply(cascade.projection, cascade.view);
    cascade.textureMatrix = Multiply(GetShadowTextureSpaceBias(), cascade.projectionView);
    cascade.enabled = true;
}

void FitCascade(const CascadeFrame& frame, const DirectionalShadowInput& input, int32_t index,
                ShadowCascade& cascade) {
    const ShadowCullData& data = *frame.data;
    // Starts from a disabled cascade, so an early return below leaves enabled false and an
    // identity texture matrix.
    cascade = ShadowCascade();
    cascade.textureMatrix.SetIdentity();
    cascade.lightToWorld.SetIdentity();
    const float n = data.projectionNear;
    const float f = data.projectionFar;
    // The shadow range as a fraction of the near-to-far span. With near 1, far 101 and range 51 it
    // is 0.5; cascade 1 of four then runs from t 0.033 to 0.1, or distances 4.33 to 11.
    const float rangeFraction = (data.shadowRange * frame.rangeScale - n) / (f - n);
    // The range ends at or before the near plane, leaving nothing to shadow.
    if (rangeFraction <= kMinRangeFraction)
        return;
    const float t0 = rangeFraction * data.splitFractions[index];
    const float t1 = rangeFraction * data.splitFractions[index + 1];
    cascade.nearDistance = n + (f - n) * t0;
    cascade.farDistance = n + (f - n) * t1;
    Vector3f slice[8];
    // View-space corners keep the camera's position and rotation out of the sphere's radius; the
    // other fits compare with world-space receivers or light axes and need world corners.
    InterpolateFrustumCorners(frame.projectionMode == kStableFitMode ? frame.viewCorners : frame.worldCorners, t0, t1,
                              slice);
    Extent extent;
    if (frame.projectionMode == kCloseFitMode) {
        DynamicArray<Vector3f> hull;
        CalculateFrustumHullInBox(slice, input.lightDirection, input.receiverBounds, hull);
        // No receiver lies in this slice, so the cascade stays disabled and gets a harmless
        // projection.
        if (hull.size() == 0) {
            cascade.projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
            return;
        }
        extent = ExtentOfPoints(frame, hull.data(), hull.size());
    } else if (frame.projectionMode == kStableFitMode) {
        extent = ExtentOfSphere(frame, slice, cascade);
    } else {
        extent = ExtentOfPoints(frame, slice, 8);
    }
    PlaceLightCamera(frame, extent, cascade);
}

void DrawCascade(const CascadeFrame& frame, const DirectionalShadowInput& input, int32_t index,
                 const ShadowCascade& cascade, Matrix4x4f& out) {
    // Nothing is drawn for a disabled cascade, so its cell keeps the cleared contents.
    if (!cascade.enabled) {
        out.SetIdentity();
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // Set before the bias below, which reads the device's version of this projection back.
    device.SetProjectionMatrix(cascade.projection);
    device.SetViewMatrix(cascade.view);
    // Element (2, 2) scales view depth, so multiplying by it turns the bias into this cascade's
    // depth units.
    SetShadowBuiltinVector("orvex_LightShadowBias", -input.bias * device.GetDeviceProjectionMatrix().Get(2, 2), 1, 0,
                           0);
    SetShadowGlobalVector(GetShadowProjectionParamsID(), 0, cascade.orthoNear, cascade.orthoFar, 0);
    const CascadeGrid& grid = frame.grid;
    const int32_t column = index % grid.columns;
    const int32_t row = index / grid.columns;
    Matrix4x4f cell;
    cell.SetIdentity();
    cell.Get(0, 0) = 1.0f / grid.columns;
    cell.Get(1, 1) = 1.0f / grid.rows;
    cell.Get(0, 3) = float(column) / grid.columns;
    cell.Get(1, 3) = float(row) / grid.rows;
    // On entry out is the cascade's own texture matrix; the cell's scale and offset go in front of
    // it. Cascade 3 of four is column 1, row 1, so a coordinate of 0.5 becomes 0.5 * 0.5 + 0.5 =
    // 0.75.
    out = Multiply(cell, out);
    const int32_t x = column * grid.cellWidth;
    const int32_t y = row * grid.cellHeight;
    // A lone cascade keeps a border texel so that clamped lookups outside it stay lit.
    if (frame.data->splitCount == 1)
        device.SetViewport(x + 1, y + 1, grid.cellWidth - 2, grid.cellHeight - 2);
    else
        device.SetViewport(x, y, grid.cellWidth, grid.cellHeight);
    RenderShadowCasters(index, *input.casters, *input.parts, *frame.data);
}

} // namespace

void CalculateShadowSplits(float nearDistance, float farDistance, int32_t count, float distances[5],
                           float fractions[5]) {
    // Entries past count are left as they were, and with one cascade just the two ends are
    // written.
    distances[0] = nearDistance;
    distances[count] = farDistance;
    fractions[0] = 0.0f;
    fractions[count] = 1.0f;
    if (count == 4) {
        fractions[1] = 1.0f / 15.0f;
        fractions[2] = 3.0f / 15.0f;
        fractions[3] = 7.0f / 15.0f;
    } else if (count == 2) {
        fractions[1] = 1.0f / 3.0f;
    } else {
        return;
    }
    // From 0 to 150 with four cascades the boundaries are 10, 30 and 70; with two the middle one
    // is 50.
    for (int32_t i = 1; i < count; ++i)
        distances[i] = nearDistance + (farDistance - nearDistance) * fractions[i];
}

void CalculateCascadeMasks(ShadowCasterList& casters, const ShadowCascade cascades[kMaxShadowCascades], int32_t count,
                           const Quaternionf& lightRotation, const Vector3f& lightDirection,
                           const ShadowCullData& data) {
    // With a lone close-fit cascade the function returns at once and leaves the casters' existing
    // masks alone. A lone stable cascade still gets the sphere test, but not the plane test.
    const int32_t projection = GetCurrentQualityLevel().shadowProjection;
    if (projection == kCloseFitMode && count == 1)
        return;
    const LightAxes axes = AxesOf(lightRotation);
    ShadowCullPlanes planes[kMaxShadowCascades];
    Vector3f centres[kMaxShadowCascades];
    for (int32_t i = 0; i < count; ++i) {
        const ShadowCascade& cascade = cascades[i];
        if (!cascade.enabled)
            continue;
        // Relative to the world origin, like the casters' centres below; the two must share one
        // origin to be compared.
        centres[i] = InLightFrame(axes, Vector3f::zero, cascade.sphereCentre);
        if (count == 1)
            continue;
        Plane slice[kPlaneCount];
        std::copy(data.shadowFrustumPlanes, data.shadowFrustumPlanes + kPlaneCount, slice);
        // The slice reuses the shadow frustum's planes, with near and far moved to this cascade's
        // own distances.
        slice[kPlaneNear].m_Distance = -(data.baseDistance + cascade.nearDistance);
        slice[kPlaneFar].m_Distance = data.baseDistance + cascade.farDistance;
        // Flags the four sides, the first cascade's near plane and the last one's far plane as
        // skipped, leaving the boundaries between neighbouring cascades. The flags follow the
        // order of the plane indices.
        const bool skip[kPlaneCount] = {true, true, true, true, i == 0, i == count - 1};
        const ShadowFrustum frustum{slice, &data.shadowClipToWorld, data.cameraPosition,
                                    cascade.nearDistance / data.projectionNear,
                                    cascade.farDistance / data.projectionFar};
        CalculateShadowCullPlanes(frustum, {kLightDirectional, lightDirection}, planes[i], skip);
    }
    // One bit per cascade: four give 15, and clearing the bit of cascade 1 leaves 13.
    const int32_t all = (1 << count) - 1;
    for (ShadowCaster& caster : casters) {
        caster.cascadeMask = all;
        const AABB& bounds = *caster.worldBounds;
        // The length of the half extents is the radius of a sphere around the box, so the test
        // below holds for every orientation of the light.
        const float reach = Magnitude(bounds.m_Extent);
        const Vector3f centre = InLightFrame(axes, Vector3f::zero, bounds.m_Center);
        for (int32_t i = 0; i < count; ++i) {
            if (!cascades[i].enabled)
                continue;
            if (projection == kStableFitMode) {
                const float dx = centre.x - centres[i].x;
                const float dy = centre.y - centres[i].y;
                const float limit = reach + cascades[i].sphereRadius;
                // Depth along the light is ignored, which makes this a cylinder test: a caster far
                // up the light can still throw its shadow into the sphere. Squared values avoid a
                // root.
                if (dx * dx + dy * dy > limit * limit)
                    caster.cascadeMask &= ~(1 << i);
            }
            // Runs on casters the sphere test has kept, and needs planes, which are built for two
            // or more cascades.
            if (count >= 2 && (caster.cascadeMask & (1 << i)) != 0 &&
                !IntersectAABBPlanes(bounds, planes[i].planes, planes[i].count))
                caster.cascadeMask &= ~(1 << i);
        }
    }
}

void RenderDirectionalShadowMap(ShadowCullData& data, const DirectionalShadowInput& input,
                                Matrix4x4f outMatrices[kMaxShadowCascades]) {
    // The map must be the active target before it is cleared and before the cascades draw into
    // their cells.
    RenderTexture::SetActive(input.texture, 0, -1, 0);
    ClearShadowMapTarget();
    const CascadeFrame frame = MakeFrame(data, input);
    const int32_t count = data.splitCount;
    ShadowCascade cascades[kMaxShadowCascades];
    for (int32_t i = 0; i < count; ++i) {
        FitCascade(frame, input, i, cascades[i]);
        // A first value without the cell's placement; DrawCascade finishes it, or resets it to the
        // identity for a disabled cascade.
        outMatrices[i] = cascades[i].textureMatrix;
        const ShadowCascade& c = cascades[i];
        // The radius is stored squared, the form SetCascadeShaderParams passes on as
        // "orvex_ShadowSplitSqRadii".
        data.splitSpheres[i] = Vector4f{c.sphereCentre.x, c.sphereCentre.y, c.sphereCentre.z,
                                        c.sphereRadius * c.sphereRadius};
    }
    // Overwrites the masks in the caller's caster list, so they hold for this map's cascades until
    // they are next computed.
    CalculateCascadeMasks(*input.casters, cascades, count, input.lightRotation, input.lightDirection, data);
    for (int32_t i = 0; i < count; ++i)
        DrawCascade(frame, input, i, cascades[i], outMatrices[i]);
}

} // namespace Orvex
