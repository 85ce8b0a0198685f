/*
 * Turns a camera's request into culling inputs, and those into the lists of what the camera draws.
 * PrepareSceneCullingParameters fills the parameters kept inside CullResults, and CullScene then
 * reads them to gather visible nodes, cull lights and send the script messages. The two have to
 * run in that order on the same results, because the parameters hold raw pointers into the scene's
 * arrays and into the results' own LOD vectors. Within CullScene the lights come before the
 * messages, since a script handler can leave a node without a renderer.
 */
#include "Runtime/Camera/CameraCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightProbeLighting.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/LODGroupManager.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SceneOcclusion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

namespace {

// The slot of pathSubShader that is read for this path; -1 there means the shader has no
// sub-shader for it.
constexpr int32_t kPathLightPrePassIndex = 3;
// Renderers at this lightmap index or above are not drawn lightmapped.
constexpr int32_t kFirstUnlitLightmapIndex = 254;

// Only a loaded runtime shader with -1 in the slot gives false. A material, shader or runtime form
// that cannot be found counts as drawable, so something missing does not by itself push a renderer
// to forward.
bool HasPrePassSubShader(const PPtr<Material>& reference) {
    const Material* material = PPtr<Material>::Resolve(reference.GetInstanceID());
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const ShaderLang::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return form == nullptr || form->pathSubShader[kPathLightPrePassIndex] != -1;
}

// On the light pre-pass path: renderers with a material the pre-pass cannot draw are drawn forward.
bool MarkRenderersNeedingForward(const SceneCullingParameters& parameters) {
    bool any = false;
    // Runs over the whole sets before any culling, so the result can be true because of a renderer
    // that later turns out not to be visible.
    for (const CullingSet& set : parameters.cullingSets) {
        for (int32_t i = 0; i < set.count; ++i) {
            BaseRenderer* renderer = set.nodes[i].renderer;
            if (renderer == nullptr)
                continue;
            bool needsForward = false;
            // Stops at the first material that needs forward, as one is enough for the whole
            // renderer. Empty material slots, with instance ID 0, do not count.
            for (int32_t m = 0; m < renderer->GetMaterialCount() && !needsForward; ++m) {
                const PPtr<Material> material = renderer->GetMaterial(m);
                needsForward = material.GetInstanceID() != 0 && !HasPrePassSubShader(material);
            }
            // Written for false as well, so a mark left by an earlier call does not outlive a
            // change of material.
            renderer->SetNeedsForward(needsForward);
            any = any || needsForward;
        }
    }
    return any;
}

// The cast to the TransformInfo base makes the assignment replace only that part of the node; its
// renderer and layer stay. Nodes without a renderer keep the transform they had.
void UpdateVisibleNodeTransforms(std::vector<VisibleNode>& nodes) {
    for (VisibleNode& node : nodes)
        if (node.renderer != nullptr)
            static_cast<TransformInfo&>(node) = node.renderer->GetUpdatedTransformInfo();
}

// Script handlers may take renderers out of the scene; their nodes lose the renderer, so nothing
// after the callbacks reaches a renderer that is gone.
void InvokeOnWillRenderObject(const std::vector<BaseRenderer*>& renderers, std::vector<VisibleNode>& nodes) {
    RendererScene& scene = GetRendererScene();
    scene.SetLocked(true);
    for (BaseRenderer* renderer : renderers) {
        // A handler called earlier in this loop may have removed this renderer.
        if (scene.IsPendingRemoval(renderer))
            continue;
        if (Component* component = renderer->GetOwnerComponent())
            component->SendMessage(kOnWillRenderObject, MessagePayload());
    }
    // Goes through all visible nodes rather than just those that were sent a message, because a
    // handler can remove a renderer other than its own. It is done while the scene is still
    // locked.
    if (scene.HasPendingRemovals())
        for (VisibleNode& node : nodes)
            if (scene.IsPendingRemoval(node.renderer))
                node.renderer = nullptr;
    scene.SetLocked(false);
}

void MarkShadowedLights(CullResults& results) {
    ActiveLights& lights = results.activeLights;
    const uint32_t count = lights.GetOnscreenEnd();
    // Reserved up front: records point into the list.
    results.shadowedLightIndices.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        ActiveLight& record = lights.lights[i];
        // Cleared first, so a light that fails the test below does not keep a pointer from earlier
        // culling.
        record.shadowedLight = nullptr;
        if (record.visibleOnScreen && record.insideShadowRange && record.light->GetShadows().m_Type != 0) {
            results.shadowedLightIndices.push_back(static_cast<int32_t>(i));
            // The pointer gives both the light's index, by its value, and its place among the
            // shadowed lights, by its position. If lights 0 and 2 pass and the list began empty,
            // it holds 0, 2 and light 2 points at the second entry.
            record.shadowedLight = &results.shadowedLightIndices.back();
        }
    }
}

// The set borrows the list's arrays without copying them, so it is valid only until the list next
// changes. Bounds and nodes are parallel: entry i of both belongs to the same renderer.
void SetIntermediateCullingSet(const IntermediateRendererList& list, CullingSet& set) {
    set.bounds = list.GetBoundingBoxes().data();
    set.nodes = list.GetSceneNodes().data();
    set.count = static_cast<int32_t>(list.GetRendererCount());
}

} // namespace

void CalculateCullingParameters(Camera& camera, SceneCullingParameters& parameters) {
    parameters.worldToClipMatrix = camera.GetWorldToClipMatrix();
    parameters.position = camera.GetPosition();
    // Fills all the planes from the matrix; the near and far ones may be replaced below.
    ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.cullingPlanes);
    Plane& nearPlane = parameters.cullingPlanes[kPlaneNear];
    Plane& farPlane = parameters.cullingPlanes[kPlaneFar];
    float farBase;
    if (camera.IsImplicitWorldToCameraMatrix()) {
        Matrix4x4f cameraToWorld;
        camera.GetCameraToWorldMatrix(cameraToWorld);
        // The camera looks down its negative Z axis, hence the negated third column.
        const Vector3f forward =
            Normalize(-Vector3f(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2)));
        // A point p is inside a plane when Dot(normal, p) + distance is positive. With forward (0,
        // 0, 1), the camera at z = 10, near 0.3 and far 100, the near distance is -10.3 and the
        // far distance 110; a point at z = 50 gives 39.7 and 60, so it is inside both.
        nearPlane = Plane{forward, -(Dot(forward, parameters.position) + camera.GetNear())};
        farBase = Dot(forward, parameters.position);
        farPlane = Plane{-forward, farBase + camera.GetFar()};
    } else {
        // With a matrix set explicitly the extracted planes stay, and the base is worked back from
        // the far plane so that the layer distances below are added to the same kind of value in
        // both cases.
        farBase = farPlane.m_Distance - camera.GetFar();
    }
    parameters.lodPosition = parameters.position;
    parameters.lodFieldOfView = camera.GetFieldOfView();
    parameters.lodOrthographicSize = camera.GetOrthographicSize();
    parameters.cameraPixelHeight = camera.GetScreenViewportRect(false).height;
    parameters.cullingPlaneCount = kPlaneCount;
    parameters.isOrthographic = camera.GetOrthographic();
    parameters.cullingMask = camera.GetCullingMask();
    const float* distances = camera.GetLayerCullDistances();
    if (camera.GetLayerCullSpherical()) {
        // Spherical distances are passed on as they are, so a layer's 0 is not replaced by the far
        // distance here.
        std::copy(distances, distances + SceneCullingParameters::kLayerCount,
                  parameters.layerFarCullDistances);
        parameters.layerCull = SceneCullingParameters::kLayerCullSpherical;
    } else {
        // Planar distances are stored as plane distances along the far plane's normal, not as
        // lengths from the camera. With a base of 10 and a far distance of 100, a layer set to 25
        // gets 35, and a layer set to 0 gets 110, the same as the far plane.
        for (int32_t i = 0; i < SceneCullingParameters::kLayerCount; ++i)
            parameters.layerFarCullDistances[i] =
                farBase + (distances[i] != 0.0f ? distances[i] : camera.GetFar());
        parameters.layerCull = SceneCullingParameters::kLayerCullPlanar;
    }
}

void PrepareSceneCullingParameters(const CameraCullingParameters& request, int32_t renderingPath,
                                   CullResults& results) {
    SceneCullingParameters& parameters = results.sceneCullParameters;
    // Resets everything, so no value from an earlier request carries over into fields that are not
    // set below.
    parameters = SceneCullingParameters();
    // The renderers the scene's occlusion data knows, the others, the one-frame renderers every
    // camera draws and those of this camera only.
    const RendererScene& scene = GetRendererScene();
    CullingSet& statics = parameters.cullingSets[kCullStaticRenderers];
    statics.bounds = scene.GetBounds().data();
    statics.nodes = scene.GetNodes().data();
    statics.count = scene.GetStaticNodeCount();
    CullingSet& dynamic = parameters.cullingSets[kCullDynamicRenderers];
    dynamic.bounds = scene.GetDynamicBounds();
    dynamic.nodes = scene.GetDynamicNodes();
    dynamic.count = scene.GetDynamicNodeCount();
    SetIntermediateCullingSet(scene.GetIntermediateRenderers(),
                              parameters.cullingSets[kCullSceneIntermediateRenderers]);
    SetIntermediateCullingSet(request.camera->GetIntermediateRenderers(),
                              parameters.cullingSets[kCullCameraIntermediateRenderers]);
    CalculateCullingParameters(*request.camera, parameters);
    parameters.cullLights = (request.flags & CameraCullingParameters::kCullLights) != 0;
    parameters.forwardWithoutDualLightmaps = renderingPath == Camera::kPathForward;
    // Off the pre-pass path the lists are needed in any case and the marking is skipped. On it,
    // the marking walks the culling sets, so they must be filled before this point.
    parameters.needsPerObjectLights =
        renderingPath != Camera::kPathPrePass || MarkRenderersNeedingForward(parameters);
    parameters.renderingPath = renderingPath;
    parameters.useOcclusionCulling = (request.flags & CameraCullingParameters::kUseOcclusion) != 0 &&
                                     GetModuleInterface<SceneOcclusion>().HasOcclusionData();
    parameters.useShadowOcclusionCulling = parameters.useOcclusionCulling;
    parameters.occlusionData = scene.GetOcclusionData();
    parameters.occlusionQuery = scene.GetOcclusionQuery();
    parameters.portalStates = scene.GetPortalStates();
    // Comes after CalculateCullingParameters, which sets the LOD position, field of view and
    // orthographic values read here.
    CalculateLODMasks(parameters, results);
}

void CalculateLODMasks(SceneCullingParameters& parameters, CullResults& results) {
    const LODGroupManager& manager = GetLODGroupManager();
    LODParameters lod;
    lod.cameraPosition = parameters.lodPosition;
    lod.fieldOfView = parameters.lodFieldOfView;
    lod.orthoSize = parameters.lodOrthographicSize;
    lod.isOrthographic = parameters.isOrthographic;
    const size_t count = static_cast<size_t>(manager.GetLODGroupCount());
    // One mask and one fade per LOD group. The parameters keep pointers to these vectors, so
    // resizing them afterwards would leave the pointers stale.
    results.lodMasks.resize(count);
    results.lodFades.resize(count);
    manager.CalculateLODMasks(lod, results.lodMasks.data(), results.lodFades.data());
    parameters.lodMasks = results.lodMasks.data();
    parameters.lodFades = results.lodFades.data();
}

void CullScene(SceneCullingParameters& parameters, CullResults& results) {
    if (parameters.useOcclusionCulling)
        GetModuleInterface<SceneOcclusion>().CullRendererSets(parameters, results.visibleIndices);
    else
        CullRendererSetsFrustum(parameters, results.visibleIndices);
    // Gathered here but called only after the light culling, which uses every node's renderer
    // without a null test.
    std::vector<BaseRenderer*> wantsMessage;
    size_t visibleCount = 0;
    for (const std::vector<int32_t>& indices : results.visibleIndices)
        visibleCount += indices.size();
    results.visibleNodes.clear();
    results.visibleNodes.reserve(visibleCount);
    // Nodes are laid out set by set in the order of the visible indices. The per-object light
    // offsets refer to these positions, so nodes must not be reordered or erased later; a removed
    // renderer is set to null instead.
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        const CullingSet& source = parameters.cullingSets[set];
        for (const int32_t index : results.visibleIndices[set]) {
            const SceneNode& node = source.nodes[index];
            if (node.willRender != 0)
                wantsMessage.push_back(node.renderer);
            // The transform part is not filled yet; the light culling or the update at the end of
            // this function does that.
            VisibleNode visible;
            visible.renderer = node.renderer;
            visible.layer = node.layer;
            results.visibleNodes.push_back(visible);
        }
    }
    if (parameters.cullLights)
        CullSceneLights(parameters, results);
    const bool notified = GetRendererScene().NotifyVisible(results.visibleIndices);
    InvokeOnWillRenderObject(wantsMessage, results.visibleNodes);
    // The light culling read every transform already; only a handler run since may have moved one.
    if (!parameters.cullLights || notified || !wantsMessage.empty())
        UpdateVisibleNodeTransforms(results.visibleNodes);
}

void CullSceneLights(const SceneCullingParameters& parameters, CullResults& results) {
    // The shadow cull data must be set in the results before this call. The active lights it
    // yields are the input for the per-object lists and the shadow marks below.
    CullLights(parameters, *results.shadowCullData, results.activeLights);
    if (parameters.needsPerObjectLights) {
        const size_t count = results.visibleNodes.size();
        const bool dualLightmaps = UsesDualLightmaps();
        // Outside dual lightmaps the probes stand in for lightmaps on the objects they light.
        const bool probesInUse = parameters.renderingPath != Camera::kPathVertexLit && !dualLightmaps &&
                                 GetLightProbesInUse() != nullptr;
        results.objectLightIndices.clear();
        // Three lights per node is only a starting size; the list grows if more are found.
        results.objectLightIndices.reserve(3 * count);
        // The lights of node i lie from offset i up to, but not including, offset i + 1, which is
        // why there is one more offset than nodes. Nodes with 2, 0 and 1 lights give the offsets
        // 0, 2, 2, 3.
        results.objectLightOffsets.assign(count + 1, 0);
        for (size_t i = 0; i < count; ++i) {
            results.objectLightOffsets[i] = static_cast<int32_t>(results.objectLightIndices.size());
            // Each node's transform is copied as its lights are found, while its renderer is at hand,
            // rather than in a walk of every node of its own.
            VisibleNode& node = results.visibleNodes[i];
            BaseRenderer& renderer = *node.renderer;
            static_cast<TransformInfo&>(node) = renderer.GetUpdatedTransformInfo();
            // Nodes drawn by the pre-pass get an empty range. Their offset and transform are
            // already stored, so skipping the rest leaves the table consistent.
            if (parameters.renderingPath == Camera::kPathPrePass && !renderer.GetNeedsForward())
                continue;
            ObjectLightQuery object;
            object.worldBounds = node.worldAABB;
            object.localBounds = node.localAABB;
            object.localToWorld = node.worldMatrix;
            object.inverseScale = node.invScale;
            object.rendererKind = renderer.GetRendererType();
            // One bit per layer, so the layer has to lie between 0 and 31.
            object.layerMask = 1u << node.layer;
            // Lightmap indices 0 to 253 count as lightmapped; negative ones and those from 254 up
            // do so only through the light probes.
            object.lightmapped = (renderer.GetLightmapIndexInt() >= 0 &&
                                  renderer.GetLightmapIndexInt() < kFirstUnlitLightmapIndex) ||
                                 (probesInUse && GetLightProbeLitRenderer(renderer) != nullptr);
            object.dualLightmaps = dualLightmaps;
            CullPerObjectLights(results.activeLights, object, results.objectLightIndices);
        }
        // Closes the range of the last node, or writes the single 0 when nothing is visible.
        results.objectLightOffsets[count] = static_cast<int32_t>(results.objectLightIndices.size());
    } else {
        // No per-object lists are wanted, but the nodes still need their transforms, which
        // CullScene relies on having been read here.
        UpdateVisibleNodeTransforms(results.visibleNodes);
    }
    if (GetCurrentQualityLevel().shadows != 0)
        MarkShadowedLights(results);
}

} // namespace Orvex
