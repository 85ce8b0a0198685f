/*
 * Turns the culling sets into lists of visible indices, one list per set, with each index counted
 * from the start of its own set. A pass first gathers candidates, by plane tests or through the
 * occlusion query, and then filters them by layer, renderer, LOD and distance. The camera pass
 * records its static result in the visibility record; the shadow pass reads that record and the
 * camera's other lists, so the camera has to be culled first. Without a query both passes use the
 * plane tests alone.
 */
#include "Runtime/Renderers/SceneCulling.h"

#include "Platform/OcclusionKit/OcclusionFrustum.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionShadowSetup.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Renderers/SceneNode.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kFarPlane = 5;
constexpr int32_t kFrustumPlaneCount = 6;
constexpr int32_t kFirstNonStaticSet = kCullDynamicRenderers;

bool IsInLayerDistance(const SceneCullingParameters& parameters, const AABB& bounds, int32_t layer) {
    const float distance = parameters.layerFarCullDistances[layer];
    switch (parameters.layerCull) {
    case SceneCullingParameters::kLayerCullPlanar: {
        // The copy keeps the far plane's normal and takes the layer's value directly as its plane
        // constant, so in this mode the value is tied to the plane's equation and not to the
        // camera position.
        Plane far = parameters.cullingPlanes[kFarPlane];
        far.m_Distance = distance;
        return IntersectAABBPlanes(bounds, &far, 1);
    }
    case SceneCullingParameters::kLayerCullSpherical:
        // Zero means no limit. The distance runs to the box's centre, not its nearest point: with
        // a limit of 50, a centre 60 away fails (3600 > 2500) even if the box reaches to within
        // 40.
        return distance == 0.0f || SqrMagnitude(bounds.m_Center - parameters.position) <= distance * distance;
    default:
        return true;
    }
}

OcclusionBox ToOcclusionBox(const AABB& bounds) {
    return OcclusionBox{bounds.GetMin(), bounds.GetMax()};
}

void FilterSet(const SceneCullingParameters& parameters, int32_t set, VisibleIndexLists& visible) {
    const CullingSet& source = parameters.cullingSets[set];
    FilterVisibleNodes(visible[set], source.nodes, source.bounds, parameters);
}

// Where each set after the static one starts in the index space the shadow queries share.
void CombinedSetStarts(const SceneCullingParameters& parameters, int32_t (&starts)[kCullingSetCount],
                       int32_t& total) {
    // Sets of 3, 0, 2 and 4 renderers start at 0, 3, 3 and 5, with a total of 9. An empty set
    // shares its start with the set after it. The static set has its own queries and takes no part
    // in the sum.
    total = 0;
    starts[kCullStaticRenderers] = 0;
    for (int32_t set = kFirstNonStaticSet; set < kCullingSetCount; ++set) {
        starts[set] = total;
        total += parameters.cullingSets[set].count;
    }
}

} // namespace

bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters) {
    if ((parameters.cullingMask & (1u << node.layer)) == 0 || node.renderer == nullptr || node.pendingRemoval != 0)
        return false;
    // A node in an LOD group needs at least one of its levels shown: a mask of 6 (levels 1 and 2)
    // passes when the group shows 4 (level 2) and fails when it shows 1. Without the mask array
    // every node that belongs to a group is hidden.
    if (node.lodMask != 0 &&
        (parameters.lodMasks == nullptr || (parameters.lodMasks[node.lodGroupIndex] & node.lodMask) == 0))
        return false;
    return IsInLayerDistance(parameters, bounds, node.layer);
}

void FilterVisibleNodes(std::vector<int32_t>& indices, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters) {
    std::erase_if(indices, [&](int32_t index) {
        return !IsNodeVisible(nodes[index], bounds[index], parameters);
    });
}

void CullRendererSetsFrustum(const SceneCullingParameters& parameters, VisibleIndexLists& visible) {
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        const CullingSet& source = parameters.cullingSets[set];
        std::vector<int32_t>& indices = visible[set];
        indices.clear();
        indices.reserve(static_cast<size_t>(source.count));
        for (int32_t i = 0; i < source.count; ++i)
            if (IntersectAABBPlanes(source.bounds[i], parameters.cullingPlanes, parameters.cullingPlaneCount))
                indices.push_back(i);
        FilterSet(parameters, set, visible);
    }
}

void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionFrustum& frustum) {
    // The clamp also covers fewer than six planes, where the difference is negative and nothing is
    // copied. With eight planes, entries 6 and 7 become the clip planes, as far as the frustum has
    // room.
    const int32_t extra = std::clamp(parameters.cullingPlaneCount - kFrustumPlaneCount, 0,
                                     OcclusionFrustum::kMaxClipPlanes);
    std::copy(parameters.cullingPlanes + kFrustumPlaneCount, parameters.cullingPlanes + kFrustumPlaneCount + extra,
              frustum.clipPlanes);
    frustum.clipPlaneCount = extra;
    frustum.worldToClip = parameters.worldToClipMatrix;
    frustum.position = parameters.position;
}

void CullSceneWithOcclusion(SceneCullingParameters& parameters, VisibleIndexLists& visible) {
    OcclusionQuery* query = parameters.occlusionQuery;
    const CullingSet& statics = parameters.cullingSets[kCullStaticRenderers];
    std::vector<int32_t>& staticIndices = visible[kCullStaticRenderers];
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    int32_t result = OcclusionQuery::kQueryFailed;
    if (query != nullptr) {
        query->SetPortalStates(parameters.portalStates);
        // The query writes straight into the list's storage, so the list gets its full size before
        // its data pointer is handed over.
        staticIndices.resize(static_cast<size_t>(statics.count));
        visible.visibility = OcclusionVisibility{staticIndices.data(), statics.count, 0};
        result = query->QueryPortalVisibility(parameters.occlusionQueryFlags | OcclusionQuery::kQueryReportStatics,
                                              visible.visibility, frustum);
    }
    // Reached without a query too, as the result starts out as failed. The visibility record is
    // cleared because the frustum pass refills the static list it points into, and the cleared
    // switches tell later steps that there is no occlusion result.
    if (result == OcclusionQuery::kQueryFailed) {
        parameters.useOcclusionCulling = false;
        parameters.useShadowOcclusionCulling = false;
        visible.visibility = OcclusionVisibility();
        CullRendererSetsFrustum(parameters, visible);
        return;
    }
    // Shrinking a vector does not reallocate, so the pointer held by the visibility record stays
    // valid. The filter also works in place, and the record's count is then set to what is left.
    staticIndices.resize(static_cast<size_t>(std::clamp(visible.visibility.count, 0, statics.count)));
    FilterSet(parameters, kCullStaticRenderers, visible);
    visible.visibility.count = static_cast<int32_t>(staticIndices.size());
    for (int32_t set = kFirstNonStaticSet; set < kCullingSetCount; ++set) {
        const CullingSet& source = parameters.cullingSets[set];
        std::vector<int32_t>& indices = visible[set];
        indices.clear();
        indices.reserve(static_cast<size_t>(source.count));
        // The other sets are not part of the occlusion data; their boxes are tested one by one,
        // after the portal query above has run for this view.
        for (int32_t i = 0; i < source.count; ++i)
            if (query->IsBoxVisible(ToOcclusionBox(source.bounds[i])))
                indices.push_back(i);
        FilterSet(parameters, set, visible);
    }
}

void CullShadowCastersWithOcclusion(const SceneCullingParameters& parameters, VisibleIndexLists& casters) {
    OcclusionQuery* query = parameters.occlusionQuery;
    if (query == nullptr || parameters.cameraCullResults == nullptr) {
        CullRendererSetsFrustum(parameters, casters);
        return;
    }
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    query->SetPortalStates(parameters.portalStates);
    int32_t starts[kCullingSetCount];
    int32_t total = 0;
    CombinedSetStarts(parameters, starts, total);

    std::vector<int32_t> receivers;
    std::vector<OcclusionBox> boxes;
    boxes.reserve(static_cast<size_t>(total));
    for (int32_t set = kFirstNonStaticSet; set < kCullingSetCount; ++set) {
        // Receivers and caster boxes share one index space. With 3 dynamic renderers, index 1 of
        // the scene's intermediate set becomes 4, which is also the position of its box, since the
        // boxes are appended in the same set order.
        for (const int32_t index : (*parameters.cameraCullResults)[set])
            receivers.push_back(index + starts[set]);
        const CullingSet& source = parameters.cullingSets[set];
        for (int32_t i = 0; i < source.count; ++i)
            boxes.push_back(ToOcclusionBox(source.bounds[i]));
    }
    // The setup only points at locals and at the camera's results, so it must not be used after
    // this function returns, and the vectors must not grow once their data pointers are taken.
    OcclusionShadowSetup setup;
    setup.frustum = &frustum;
    setup.cameraVisibility = &parameters.cameraCullResults->visibility;
    setup.lightDirection = parameters.lightDirection;
    setup.casters = boxes.data();
    setup.casterCount = total;
    setup.receivers = receivers.data();
    setup.receiverCount = static_cast<int32_t>(receivers.size());

    const int32_t staticCount = parameters.cullingSets[kCullStaticRenderers].count;
    std::vector<int32_t>& staticCasters = casters[kCullStaticRenderers];
    // Sized for the case that every static renderer casts, then cut to the number found; the clamp
    // turns a negative answer into an empty list.
    staticCasters.resize(static_cast<size_t>(staticCount));
    const int32_t found = query->QueryStaticShadowCasters(setup, staticCasters.data(), staticCount);
    staticCasters.resize(static_cast<size_t>(std::clamp(found, 0, staticCount)));

    std::vector<int32_t> dynamicCasters(static_cast<size_t>(total));
    const int32_t dynamicFound =
        std::clamp(query->QueryDynamicShadowCasters(setup, dynamicCasters.data(), total), 0, total);
    for (int32_t set = kFirstNonStaticSet; set < kCullingSetCount; ++set)
        casters[set].clear();
    for (int32_t i = 0; i < dynamicFound; ++i) {
        const int32_t combined = dynamicCasters[static_cast<size_t>(i)];
        // Searching from the last set finds the owner even when sets are empty. With starts 0, 3,
        // 3 and 5, combined index 3 stops at the second set starting at 3, the one that has
        // renderers, and becomes its index 0.
        for (int32_t set = kCullingSetCount - 1; set >= kFirstNonStaticSet; --set) {
            if (starts[set] <= combined) {
                casters[set].push_back(combined - starts[set]);
                break;
            }
        }
    }
    // The queries see only boxes, so layer, LOD, distance and pending removal are checked here for
    // all sets, the static one included.
    for (int32_t set = 0; set < kCullingSetCount; ++set)
        FilterSet(parameters, set, casters);
}

} // namespace Orvex
