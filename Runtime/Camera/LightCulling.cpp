/*
 * Turns the listed lights into the records a camera renders with, then picks from those records
 * for each object. CullLights skips lights that cannot contribute, splits the rest into
 * directional and local ones, tests the local ones against the culling planes and appends records
 * in a fixed order: directional, on-screen spot, on-screen point, off-screen spot, off-screen
 * point. The counts stored beside the records mark where each group ends, and CullPerObjectLights
 * relies on that order to choose its test from the index alone. Records keep raw light pointers,
 * so DropDestroyedLights has to clear stale ones once lights may have been destroyed.
 */
#include "Runtime/Camera/LightCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/LightVolumeGeometry.h"
#include "Runtime/Core/Math/Sphere.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/SceneCullingParameters.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// The comparison is strict, so a light at exactly this intensity is still culled normally and only
// dimmer ones are skipped.
constexpr float kMinimumIntensity = 0.01f;
// A fraction of the viewport, not pixels: on a 2000 pixel wide viewport it is 0.02 pixels.
constexpr float kMinimumRectSize = 1e-5f;
// How far past its radius a light volume still reaches, measured from its centre's depth.
constexpr float kVolumeDepthReach = 1.27f;
// Objects of this kind accept a point light on the world box test alone, without the sphere test
// in object space.
constexpr int32_t kSpriteRendererKind = 4;

// A spot or point light with the sphere that encloses its reach. The visible and faded lists refer
// to these by index, so the vector holding them must not be reordered while those lists are in
// use.
struct LocalLight {
    Light* light;
    Sphere sphere;
};

// Index into the local lights, with a weight that falls from 1 at one radius outside the view to 0
// at two. Lights inside the planes whose volume is clipped away entirely join with weight 1.
struct FadedLight {
    int32_t index;
    float fade;
};

// What every record of one culling call shares.
struct CullContext {
    const ShadowCullData& shadowData;
    // Passes through the camera position and faces along the view, so the distance of a point to
    // it is the point's view depth.
    Plane viewPlane;
    bool shadowsPossible;
    float nearPlane;
    float farPlane;
};

// Past the distance test a light still casts no shadow when its volume misses the shadowed space.
bool ReachesShadowVolume(const ShadowCullData& data, const Sphere& sphere, const AABB& bounds) {
    // Comparing squares avoids a root. With radii 3 and 10 the light is rejected beyond a distance
    // of 13; at exactly 13 it goes on to the range test.
    if (data.useSphere) {
        const float reach = sphere.m_Radius + data.sphereRadius;
        if (SqrMagnitude(sphere.m_Center - data.sphereCentre) > reach * reach)
            return false;
    }
    return IsInShadowRange(data, bounds);
}

// Yields 0 unless the light is actually lightmapped, whatever its setting says; area lights are 2
// regardless. Mode 1 is the value the shadow range and per-object tests react to.
int32_t LightmapModeOf(const Light& light) {
    if (light.GetType() == kLightArea)
        return 2;
    return light.IsActuallyLightmapped() ? light.GetLightmapping() : 0;
}

void FillFromLight(Light& light, ActiveLight& record) {
    record.light = &light;
    // Kept beside the pointer so that DropDestroyedLights can look the object up without touching
    // memory that may be gone.
    record.lightID = light.GetInstanceID();
    record.lightmapMode = LightmapModeOf(light);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.GetCookie() != nullptr;
    record.renderMode = light.GetRenderMode();
    record.lightType = light.GetType();
}

// A directional light has no position to test, so it gets unlimited bounds and the whole viewport
// as its rectangle. The shadow distance does not limit it here either.
ActiveLight MakeDirectionalRecord(Light& light) {
    ActiveLight record;
    FillFromLight(light, record);
    record.insideShadowRange = true;
    record.visibleOnScreen = true;
    record.bounds = AABB(Vector3f::zero, Vector3f::infinity);
    record.screenRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    return record;
}

// Scores a directional light by intensity times luminance. The weights add up to 1, so a white
// light of intensity 1 scores 1, or 16 with shadows: an unshadowed light must be over sixteen
// times as bright to win. A score of 0 can never become the main light, because CullLights looks
// for a score strictly above 0.
float MainLightImportance(const Light& light) {
    if (light.GetRenderMode() == 2 || light.GetType() == kLightArea ||
        (light.IsActuallyLightmapped() && light.GetLightmapping() == 2))
        return 0.0f;
    const ColorRGBAf& color = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * color.r + 0.59f * color.g + 0.11f * color.b);
    if (light.GetShadows().m_Type != 0)
        importance *= 16.0f;
    return importance;
}

Matrix4x4f LightToWorld(const Light& light) {
    Matrix4x4f lightToWorld;
    InvertMatrix4x4Affine(light.GetWorldToLocalMatrix(), lightToWorld);
    return lightToWorld;
}

bool IsSkipped(const Light& light, uint32_t cameraMask) {
    return light.GetType() == kLightArea || (light.IsActuallyLightmapped() && light.GetLightmapping() == 2) ||
           (light.GetCullingMask() & cameraMask) == 0 || light.GetIntensity() < kMinimumIntensity ||
           !light.IsValidToRender();
}

// Builds the record of one spot or point light. Depths are measured along the view direction, and
// the box stored here is what the per-object tests reject against first.
ActiveLight MakeLocalRecord(const CullContext& context, const LocalLight& local, const Rectf& rect,
                            bool onScreen, float fade) {
    ActiveLight record;
    Light& light = *local.light;
    FillFromLight(light, record);
    record.screenRect = rect;
    record.visibleOnScreen = onScreen;
    record.isOffscreen = !onScreen;
    record.fade = fade;
    const Vector3f& centre = local.sphere.m_Center;
    const float radius = local.sphere.m_Radius;
    const float depth = context.viewPlane.GetDistanceToPoint(centre);
    // Both limits are moved slightly into the view range, so a volume that just touches a plane
    // counts as crossing it.
    const float nearLimit = context.nearPlane * 1.001f;
    const float farLimit = context.farPlane * 0.999f;
    float nearest = depth - radius;
    if (light.GetType() == kLightPoint) {
        record.bounds = AABB(centre, Vector3f(radius, radius, radius));
        // With radius 10 at depth 12 the reach is 12.7, so the light counts as crossing the near
        // plane although its sphere starts at depth 2.
        record.intersectsNear = depth - kVolumeDepthReach * radius <= nearLimit;
        record.intersectsFar = depth + kVolumeDepthReach * radius >= farLimit;
    } else {
        Vector3f points[5];
        // The first point is the light's position, the other four are the corners of the pyramid's
        // base. Box and depth range come from these five, which is tighter than the sphere when
        // the spot points away from the camera or towards it.
        GetSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(), LightToWorld(light), points);
        MinMaxAABB box;
        float minDepth = HUGE_VALF;
        float maxDepth = -HUGE_VALF;
        for (const Vector3f& point : points) {
            box.Encapsulate(point);
            const float pointDepth = context.viewPlane.GetDistanceToPoint(point);
            minDepth = std::min(minDepth, pointDepth);
            maxDepth = std::max(maxDepth, pointDepth);
        }
        record.intersectsNear = minDepth <= nearLimit;
        record.intersectsFar = maxDepth >= farLimit;
        // Sphere and pyramid each give a lower bound on the depth, so the larger one is the better
        // estimate. A spot at depth 5 shining straight ahead starts at 5, while its sphere would
        // reach behind the camera.
        nearest = std::max(minDepth, depth - radius);
        // Only the screen data is cleared. The record stays in its group, because the group counts
        // and the indices depend on it.
        if (nearest > context.farPlane) {
            record.visibleOnScreen = false;
            record.screenRect = Rectf{};
        }
        record.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    record.insideShadowRange = nearest < context.shadowData.shadowRange && context.shadowsPossible &&
                               ReachesShadowVolume(context.shadowData, local.sphere, record.bounds);
    // A mode 1 light beyond the shadow range is not drawn on screen, but its record remains for
    // CullPerObjectLights to select.
    if (record.lightmapMode == 1 && !record.insideShadowRange) {
        record.visibleOnScreen = false;
        record.screenRect = Rectf{};
    }
    return record;
}

// Appends the local groups in the order the index ranges expect. The on-screen pass must finish
// first, since it adds to the faded list that the off-screen pass reads.
void AddActiveLocalLights(const CullContext& context, const std::vector<LocalLight>& locals,
                          const std::vector<int32_t>& visible, std::vector<FadedLight>& faded,
                          ActiveLights& out) {
    const int32_t types[2] = {kLightSpot, kLightPoint};
    for (const int32_t type : types) {
        uint32_t& count = type == kLightSpot ? out.numOnscreenSpotLights : out.numOnscreenPointLights;
        for (const int32_t index : visible) {
            const LocalLight& local = locals[index];
            if (local.light->GetType() != type)
                continue;
            Rectf rect;
            // A volume entirely cut away by the near plane turns into an off-screen light at full
            // weight. One that survives with a negligible width or height is dropped altogether.
            if (!CalculateLightScreenBounds(context.shadowData, *local.light, LightToWorld(*local.light),
                                            rect)) {
                faded.push_back({index, 1.0f});
            } else if (rect.width > kMinimumRectSize && rect.height > kMinimumRectSize) {
                out.lights.push_back(MakeLocalRecord(context, local, rect, true, 1.0f));
                ++count;
            }
        }
    }
    for (const int32_t type : types) {
        uint32_t& count = type == kLightSpot ? out.numOffscreenSpotLights : out.numOffscreenPointLights;
        for (const FadedLight& entry : faded) {
            const LocalLight& local = locals[entry.index];
            if (local.light->GetType() != type)
                continue;
            out.lights.push_back(MakeLocalRecord(context, local, Rectf{}, false, entry.fade));
            ++count;
        }
    }
}

// The light's volume as convex faces, one after the other; the vertex count of each in counts.
int32_t BuildLightVolumeFaces(const Light& light, const Matrix4x4f& lightToWorld, Vector3f points[24],
                              uint8_t counts[6]) {
    // A point light is its bounding cube: six quads, which fill all 24 points. Each row of the
    // table walks around a face, so consecutive corners share an edge as a polygon needs.
    if (light.GetType() == kLightPoint) {
        const Vector3f& c = light.GetWorldPosition();
        const float r = light.GetRange();
        Vector3f corners[8];
        GetAABBCorners(AABB(c, Vector3f(r, r, r)), corners);
        // Corner k takes +x, +y, +z from bits 0, 1, 2.
        constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                      {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
        for (int face = 0; face < 6; ++face) {
            for (int k = 0; k < 4; ++k)
                points[face * 4 + k] = corners[kFaces[face][k]];
            counts[face] = 4;
        }
        return 6;
    }
    if (light.GetType() != kLightSpot)
        return 0;
    Vector3f pyramid[5];
    GetSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(), lightToWorld, pyramid);
    for (int k = 0; k < 4; ++k)
        points[k] = pyramid[1 + k];
    // The base quad comes first, then four triangles from the apex, 16 points in total. The modulo
    // closes the ring: the last side joins corners 4 and 1.
    counts[0] = 4;
    for (int side = 0; side < 4; ++side) {
        points[4 + side * 3] = pyramid[0];
        points[5 + side * 3] = pyramid[1 + side];
        points[6 + side * 3] = pyramid[1 + (side + 1) % 4];
        counts[1 + side] = 3;
    }
    return 5;
}

// The part of the test shared by all light types. Lightmapped objects refuse mode 1 lights unless
// dual lightmaps are in use, and the light's culling mask must share a layer with the object.
bool CommonLightTest(const ActiveLight& record, const ObjectLightQuery& object) {
    if (object.lightmapped && record.lightmapMode == 1 && !object.dualLightmaps)
        return false;
    return (record.cullingMask & object.layerMask) != 0;
}

bool SpotLightAffectsObject(const ActiveLight& record, const ObjectLightQuery& object) {
    if (!CommonLightTest(record, object) || !IntersectAABBAABB(object.worldBounds, record.bounds))
        return false;
    const Light& light = *record.light;
    Matrix4x4f frustum;
    // The near distance must stay above zero for a perspective matrix. It is 0.0001 up to a range
    // of 10 and grows with the range from there, reaching 0.001 at 100.
    frustum.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(light.GetRange() * 1e-5f, 1e-4f),
                                light.GetRange());
    // The light shines along its +Z axis while the projection looks down -Z, so the axis is
    // flipped before the world-to-light matrix is applied.
    frustum.Scale(Vector3f(1.0f, 1.0f, -1.0f));
    frustum.MultiplyBy(light.GetWorldToLocalMatrix());
    // With the object's matrix at the end of the chain the extracted planes lie in object space,
    // so the object's own local box can be tested instead of its looser world box.
    frustum.MultiplyBy(object.localToWorld);
    Plane planes[kPlaneCount];
    ExtractProjectionPlanes(frustum, planes);
    return IntersectAABBFrustum(object.localBounds, planes);
}

bool PointLightAffectsObject(const ActiveLight& record, const ObjectLightQuery& object) {
    if (!CommonLightTest(record, object) || !IntersectAABBAABB(object.worldBounds, record.bounds))
        return false;
    if (object.rendererKind == kSpriteRendererKind)
        return true;
    const Light& light = *record.light;
    const Matrix4x4f& m = object.localToWorld;
    const Vector3f v = light.GetWorldPosition() - m.GetPosition();
    // The transposed matrix undoes the rotation but applies the scale again, so dividing by the
    // scale squared leaves the true inverse for a uniform scale. At scale 2 the product is 2 times
    // too large per axis where it should be half, and 0.25 corrects it; a range of 10 becomes 5.
    const float scale2 = object.inverseScale * object.inverseScale;
    Sphere sphere;
    sphere.m_Center = Vector3f(v.x * m.Get(0, 0) + v.y * m.Get(1, 0) + v.z * m.Get(2, 0),
                               v.x * m.Get(0, 1) + v.y * m.Get(1, 1) + v.z * m.Get(2, 1),
                               v.x * m.Get(0, 2) + v.y * m.Get(1, 2) + v.z * m.Get(2, 2)) *
                      scale2;
    sphere.m_Radius = light.GetRange() * object.inverseScale;
    return IntersectAABBSphere(object.localBounds, sphere);
}

} // namespace

void CullLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData,
                ActiveLights& out) {
    out = ActiveLights();
    const Camera& camera = *shadowData.camera;
    const Vector3f& n = shadowData.viewDirection;
    // Shadows are ruled out for the local lights when the shadow range ends at or before the near
    // plane.
    const CullContext context{shadowData, Plane{n, -Dot(n, shadowData.cameraPosition)},
                              shadowData.shadowRange > camera.GetNear(), camera.GetNear(),
                              camera.GetFar()};

    const size_t lightCount = GetLightManager().Count();
    std::vector<LocalLight> locals;
    std::vector<Light*> directionals;
    locals.reserve(lightCount);
    directionals.reserve(lightCount);
    GetLightManager().ForEach([&](Light& light) {
        if (IsSkipped(light, camera.GetCullingMask()))
            return;
        switch (light.GetType()) {
        case kLightDirectional:
            directionals.push_back(&light);
            break;
        case kLightPoint:
            locals.push_back({&light, Sphere{light.GetWorldPosition(), light.GetRange()}});
            break;
        case kLightSpot:
            // The sphere sits at the apex and must reach the rim of the cone's base, which is
            // farther than the range: range 10 with a 30 degree angle gives about 10.35.
            locals.push_back({&light, Sphere{light.GetWorldPosition(),
                                             light.GetRange() * light.GetInvCosHalfSpotAngle()}});
            break;
        default:
            ReportLogMessage("Unsupported light type", 0, "", 0, kLogError, light.GetInstanceID(), 0);
            break;
        }
    });

    // Lights just outside the view fade in over one more radius, so objects at the border do not pop.
    // No occlusion data exists for lights here, so the visible list stays as the planes leave it.
    std::vector<int32_t> visible;
    std::vector<FadedLight> faded;
    visible.reserve(locals.size());
    faded.reserve(locals.size());
    for (int32_t i = 0; i < static_cast<int32_t>(locals.size()); ++i) {
        const Sphere& sphere = locals[i].sphere;
        const float outside = DistancePointOutsidePlanes(sphere.m_Center, parameters.cullingPlanes,
                                                         parameters.cullingPlaneCount);
        // With radius 10, a light 4 units outside is visible, one at 15 gets fade 0.5 and one at
        // 20 is left out. The division is only reached when the radius is above zero, since no
        // distance lies between r and 2r otherwise.
        if (outside < sphere.m_Radius)
            visible.push_back(i);
        else if (outside < 2.0f * sphere.m_Radius)
            faded.push_back({i, 1.0f - (outside - sphere.m_Radius) / sphere.m_Radius});
    }

    out.lights.reserve(visible.size() + faded.size() + directionals.size());
    Light* mainLight = nullptr;
    float bestImportance = 0.0f;
    for (Light* light : directionals) {
        const float importance = MainLightImportance(*light);
        // On equal scores the light listed first stays the main light.
        if (importance > bestImportance) {
            bestImportance = importance;
            mainLight = light;
        }
    }
    out.hasMainLight = mainLight != nullptr;
    // The main light goes in before the others, so it is at index 0 whenever hasMainLight is set.
    if (mainLight != nullptr)
        out.lights.push_back(MakeDirectionalRecord(*mainLight));
    for (Light* light : directionals)
        if (light != mainLight)
            out.lights.push_back(MakeDirectionalRecord(*light));
    // Must be taken before the local lights are appended, while the list holds directional records
    // only.
    out.numDirLights = static_cast<uint32_t>(out.lights.size());
    AddActiveLocalLights(context, locals, visible, faded, out);
}

// Clears the pointer but keeps the record, so group counts and stored indices remain valid. An ID
// that now resolves to a different object also counts as destroyed. Code running afterwards has to
// expect null lights.
void ActiveLights::DropDestroyedLights() {
    for (ActiveLight& record : lights)
        if (record.light != nullptr && InstanceIDToObjectThreadSafe(record.lightID) != record.light)
            record.light = nullptr;
}

void CullPerObjectLights(const ActiveLights& lights, const ObjectLightQuery& object,
                         std::vector<int32_t>& indices) {
    // With 2 directional, 3 on-screen spot, 1 on-screen point and 2 off-screen spot lights the
    // ends are 5, 6 and 8; records from 8 on are off-screen points.
    const uint32_t spotEnd = lights.numDirLights + lights.numOnscreenSpotLights;
    const uint32_t pointEnd = spotEnd + lights.numOnscreenPointLights;
    const uint32_t offscreenSpotEnd = pointEnd + lights.numOffscreenSpotLights;
    for (uint32_t i = 0; i < lights.lights.size(); ++i) {
        const ActiveLight& record = lights.lights[i];
        bool touches;
        if (i < lights.numDirLights)
            touches = CommonLightTest(record, object);
        else if (i < spotEnd || (i >= pointEnd && i < offscreenSpotEnd))
            touches = SpotLightAffectsObject(record, object);
        else
            touches = PointLightAffectsObject(record, object);
        if (touches)
            indices.push_back(static_cast<int32_t>(i));
    }
}

bool CalculateLightScreenBounds(const ShadowCullData& shadowData, const Light& light,
                                const Matrix4x4f& lightToWorld, Rectf& out) {
    Vector3f points[24];
    uint8_t counts[6];
    const int32_t faces = BuildLightVolumeFaces(light, lightToWorld, points, counts);
    const Vector3f& n = shadowData.viewDirection;
    const float t = Dot(n, shadowData.cameraPosition + n * shadowData.projectionNear);
    // The plane is pushed slightly past the near plane, in proportion to its coordinate along the
    // view. The absolute value keeps the push forward for negative coordinates too: 100 becomes
    // 100.01 and -100 becomes -99.99.
    const Plane clipPlane{n, -(t + 1e-4f * std::fabs(t))};
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(points, counts, faces, clipPlane, shadowData.cameraWorldToClip, bounds);
    const Vector3f& lo = bounds.m_Min;
    const Vector3f& hi = bounds.m_Max;
    // Maps -1..1 to 0..1, so bounds from -0.5 to 0.5 give position 0.25 and size 0.5. The
    // rectangle is written even when the result is false and must not be used then.
    out = Rectf{(lo.x + 1.0f) * 0.5f, (lo.y + 1.0f) * 0.5f, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
    return hi.x > lo.x || hi.y > lo.y;
}

void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool viewportIsOrigin, GfxDevice& device) {
    Rectf pixels{rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height};
    // Without the offset, 0.25 of an 800 pixel wide viewport is pixel 200; for a viewport starting
    // at 100 it becomes 300.
    if (!viewportIsOrigin) {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    // Rounding comes before the integer casts, which would otherwise cut off fractions. The flip
    // follows on whole pixels, just before the device gets them.
    const Rectf rounded = RoundRectToPixels(pixels);
    RectInt scissor{static_cast<int32_t>(rounded.x), static_cast<int32_t>(rounded.y),
                    static_cast<int32_t>(rounded.width), static_cast<int32_t>(rounded.height)};
    FlipRectToRenderTargetSpace(device, scissor);
    device.SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
}

// Expects a rectangle already in device pixels: it is neither offset nor flipped, and the casts
// drop fractions. The rectangle is ignored when disabling.
void SetOrClearScissorRect(bool enable, const Rectf& pixelRect, GfxDevice& device) {
    if (!enable) {
        device.DisableScissor();
        return;
    }
    device.SetScissorRect(static_cast<int32_t>(pixelRect.x), static_cast<int32_t>(pixelRect.y),
                          static_cast<int32_t>(pixelRect.width), static_cast<int32_t>(pixelRect.height));
}

} // namespace Orvex
