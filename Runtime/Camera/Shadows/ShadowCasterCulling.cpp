/*
 * Finds the scene nodes that may throw a light's shadow and lists what each one draws.
 * CullShadowCasters first fills the index lists with nodes inside the light's caster volume, then
 * narrows them in place with the per-node tests and, for spot and point lights, the light's own
 * reach. GatherShadowCasters takes those lists afterwards and needs the same ShadowCullData,
 * because the indices refer to the culling sets of its sceneParameters. Casters hold index ranges
 * into one shared part list, so the two output lists belong together.
 */
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderMaterialCache.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowCullPlanes.h"
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Sphere.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/SceneCulling.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

namespace {

// A perspective projection needs a near distance above zero; this one is small enough to keep
// casters almost touching the light.
constexpr float kSpotCasterNear = 0.0001f;

// Null when the light has no game object; CullShadowCasters then leaves its lists empty.
const Transform* LightTransform(const Light& light) {
    const GameObject* gameObject = light.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

// The direction towards the light.
Vector3f TowardsLight(const Transform& transform) {
    // Light travels along the transform's +Z, so the rotated -Z points back to its source: an
    // unrotated light gives (0, 0, -1). Only the rotation is used, so position and scale have no
    // influence.
    Matrix4x4f rotation;
    QuaternionToMatrix4x4(transform.GetRotation(), rotation);
    return rotation.MultiplyVector3(Vector3f(0.0f, 0.0f, -1.0f));
}

// The cone's projection seen from the light, looking down its +Z.
Matrix4x4f SpotViewProjection(const Light& light, const Transform& transform) {
    Matrix4x4f viewProjection;
    // The matrices apply to a point in reverse order of these calls: world to light space, then
    // the Z flip, then the projection. The flip is needed because the projection looks down -Z
    // while the light shines down +Z. Leaving the light's scale out keeps the range in world
    // units.
    viewProjection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), kSpotCasterNear, light.GetRange());
    viewProjection.Scale(Vector3f(1.0f, 1.0f, -1.0f));
    viewProjection.MultiplyBy(transform.GetWorldToLocalMatrixNoScale());
    return viewProjection;
}

// The renderer's own box, rotated into the cone's space, meets the cone: tighter than its world box.
bool LocalBoundsMeetSpot(const Matrix4x4f& spotViewProjection, BaseRenderer& renderer) {
    const TransformInfo& info = renderer.GetUpdatedTransformInfo();
    // Planes extracted from a matrix lie in the space it maps from. Including the renderer's world
    // matrix therefore gives the cone's planes in the renderer's local space, where its box is
    // still axis-aligned and can be tested directly.
    Matrix4x4f toClip = spotViewProjection;
    toClip.MultiplyBy(info.worldMatrix);
    Plane planes[kPlaneCount];
    ExtractProjectionPlanes(toClip, planes);
    return IntersectAABBFrustum(info.localAABB, planes);
}

// Keeps, in order, the indices whose node and bounds pass.
template <class Test>
void FilterLists(const SceneCullingParameters& parameters, VisibleIndexLists& lists, const Test& passes) {
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        const CullingSet& source = parameters.cullingSets[set];
        std::vector<int32_t>& indices = lists[set];
        // The write position never passes the read position, so the list is compacted in place:
        // {4, 7, 9} with 7 failing becomes {4, 9}.
        size_t kept = 0;
        for (const int32_t index : indices)
            if (passes(source.nodes[index], source.bounds[index]))
                indices[kept++] = index;
        indices.resize(kept);
    }
}

void FilterByLight(const Light& light, const Transform& transform, const ShadowCasterTestContext& context,
                   const SceneCullingParameters& parameters, VisibleIndexLists& lists) {
    switch (light.GetType()) {
    case kLightSpot: {
        const Matrix4x4f spot = SpotViewProjection(light, transform);
        Plane spotPlanes[kPlaneCount];
        ExtractProjectionPlanes(spot, spotPlanes);
        FilterLists(parameters, lists, [&](const SceneNode& node, const AABB& bounds) {
            // The order matters: the caster tests reject a null renderer before the last test
            // dereferences it, and the world box check spares most work of building a matrix and
            // planes per renderer.
            return PassesShadowCasterTests(context, node, bounds) && IntersectAABBFrustum(bounds, spotPlanes) &&
                   LocalBoundsMeetSpot(spot, *node.renderer);
        });
        break;
    }
    case kLightDirectional:
        // A directional light has no range or cone, so beyond the caster volume already culled
        // against only the caster tests remain.
        FilterLists(parameters, lists, [&](const SceneNode& node, const AABB& bounds) {
            return PassesShadowCasterTests(context, node, bounds);
        });
        break;
    case kLightPoint: {
        // A caster wholly outside the light's range cannot shadow anything the light reaches.
        const Sphere reach{transform.GetPosition(), light.GetRange()};
        FilterLists(parameters, lists, [&](const SceneNode& node, const AABB& bounds) {
            return PassesShadowCasterTests(context, node, bounds) && IntersectAABBSphere(bounds, reach);
        });
        break;
    }
    default:
        break;
    }
}

// The shader and sub-shader the material's slot casts with; false when it casts nothing.
bool ChooseCasterShader(const ShadowCullData& data, Material& material, Shader*& shader, int32_t& subShader) {
    // A material without a shader casts nothing even under a replacement, since the replacement's
    // sub-shader is chosen by comparing with the material's own shader.
    Shader* own = material.GetShader();
    if (own == nullptr)
        return false;
    if (data.replacementShader == nullptr) {
        shader = own;
        subShader = own->GetActiveSubShaderIndex();
    } else {
        shader = data.replacementShader;
        if (!ChooseReplacementSubShader(data.replacementShader, data.replacementTag, data.hasReplacementTag, *own,
                                        subShader))
            return false;
    }
    // The outputs are already written here even when the answer is false, so they mean something
    // only after true.
    return shader->GetShadowCasterPass(subShader) != nullptr;
}

// Appends at most one part per material slot. Slots with no material or no caster pass add
// nothing, so a renderer may end up with no parts at all.
void GatherParts(const ShadowCullData& data, BaseRenderer& renderer, ShadowCasterPartList& parts) {
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot) {
        Material* material = PPtr<Material>::Resolve(renderer.GetMaterial(slot).GetInstanceID());
        Shader* shader = nullptr;
        int32_t subShader = 0;
        if (material != nullptr && ChooseCasterShader(data, *material, shader, subShader))
            parts.push_back({renderer.GetSubsetIndex(slot), shader, subShader, material});
    }
}

} // namespace

bool PassesShadowCasterTests(const ShadowCasterTestContext& context, const SceneNode& node, const AABB& bounds) {
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    if (context.excludeLightmapped && renderer->IsLightmapped())
        return false;
    // The range is checked before the shift, because shifting by a negative or too large layer is
    // undefined, and the layer also indexes layerCullDistances below.
    if (node.layer < 0 || node.layer >= ShadowCullData::kLayerCount || (context.layerMask & (1u << node.layer)) == 0)
        return false;
    const ShadowCullData& data = *context.data;
    const float distance = data.layerCullDistances[node.layer];
    // Zero means the layer has no cull distance of its own.
    if (distance == 0.0f)
        return true;
    // Compares squares to avoid a root, and looks at the box's centre only: with a distance of 50,
    // a centre 60 away fails since 3600 exceeds 2500, however large the box is.
    if (data.layerCullSpherical)
        return SqrMagnitude(bounds.m_Center - data.cameraPosition) <= distance * distance;
    // A single plane parallel to the shadow frustum's far plane, placed by the layer's distance.
    // Here the whole box is tested and not just its centre.
    const Plane limit{data.shadowFrustumPlanes[kPlaneFar].m_Normal, distance + data.baseDistance};
    return IntersectAABBPlanes(bounds, &limit, 1);
}

void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       VisibleIndexLists& lists) {
    // Cleared ahead of the early return, so a light that cannot be culled yields empty lists and
    // not those of a previous call.
    for (std::vector<int32_t>& list : lists)
        list.clear();
    const Transform* transform = LightTransform(light);
    if (transform == nullptr || data.sceneParameters == nullptr)
        return;
    const ShadowFrustum frustum{data.shadowFrustumPlanes, &data.shadowClipToWorld, data.cameraPosition, 1.0f,
                                data.shadowRangeRatio};
    ShadowCullPlanes planes;
    SetupShadowCullPlanes(frustum, light.GetType(), *transform, planes);
    // Works on a copy, so the light's planes replace the culling planes for this call only and the
    // shared scene parameters stay as they were.
    SceneCullingParameters parameters = *data.sceneParameters;
    std::copy(planes.planes, planes.planes + planes.count, parameters.cullingPlanes);
    parameters.cullingPlaneCount = planes.count;
    if (light.GetType() == kLightDirectional) {
        parameters.lightDirection = TowardsLight(*transform);
        if (parameters.useShadowOcclusionCulling)
            CullShadowCastersWithOcclusion(parameters, lists);
        else
            CullRendererSetsFrustum(parameters, lists);
    } else {
        CullRendererSetsFrustum(parameters, lists);
    }
    // A caster's layer must be in both the light's mask and the scene's: 0110 and 0011 leave 0010,
    // which is layer 1 alone.
    const ShadowCasterTestContext context{&data, excludeLightmapped,
                                          light.GetCullingMask() & data.sceneParameters->cullingMask};
    FilterByLight(light, *transform, context, parameters, lists);
}

// Appends to both lists and grows the bounds without resetting any of them. The casters point into
// the culling sets' node and bounds arrays, which must outlive them.
void GatherShadowCasters(const Light& light, const ShadowCullData& data, const VisibleIndexLists& lists,
                         MinMaxAABB& visibleCasterBounds, ShadowCasterList& casters, ShadowCasterPartList& parts) {
    if (data.sceneParameters == nullptr)
        return;
    const bool directional = light.GetType() == kLightDirectional;
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        const CullingSet& source = data.sceneParameters->cullingSets[set];
        for (const int32_t index : lists[set]) {
            const SceneNode& node = source.nodes[index];
            const AABB& bounds = source.bounds[index];
            if (node.renderer == nullptr)
                continue;
            // Remembering the size before the call gives the half-open range: with 5 parts present
            // and 2 added, the caster owns [5, 7). An unchanged size means nothing to draw and no
            // caster.
            const uint32_t firstPart = static_cast<uint32_t>(parts.size());
            GatherParts(data, *node.renderer, parts);
            if (parts.size() == firstPart)
                continue;
            // The mask starts as 1, bit 0 alone, so the caster is drawn for cascade 0 unless the
            // mask is changed.
            casters.push_back({&node, &bounds, firstPart, static_cast<uint32_t>(parts.size()), 1});
            // The caster volume also holds objects outside the view, so the camera's frustum is
            // tested separately. For an axis-aligned box the two extreme corners are enough to
            // enclose it.
            if (directional && IntersectAABBFrustum(bounds, data.cameraFrustumPlanes)) {
                visibleCasterBounds.Encapsulate(bounds.GetMin());
                visibleCasterBounds.Encapsulate(bounds.GetMax());
            }
        }
    }
}

} // namespace Orvex
