/*
 * Turns a camera's visible nodes into an opaque and a transparent list of render objects and draws
 * them around the sky. DoRenderLoop drives it: Prepare copies the camera's state,
 * BuildRenderObjects fills the lists, the loop of the rendering path draws the opaque one, then
 * come the sky, the opaque-only filters and the transparent list. Scripts run meanwhile may
 * destroy the camera and this loop with it, so the camera's ID is held in a local and asked again
 * between steps before the loop is touched.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderPassFlagScope.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/ReplacementShaderRendering.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Saturates instead of wrapping: a queue of 40000 is stored as 32767, where a plain cast would
// give -25536.
int16_t ClampToInt16(int32_t value) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

RenderLoop::RenderLoop(Camera& camera)
    : m_Camera(camera), m_ForwardStorage(std::make_unique<ForwardLoopStorage>()) {
    m_ViewMatrix.SetIdentity();
}

// Defined here, where ForwardLoopStorage is complete, as the unique_ptr must be able to delete it.
RenderLoop::~RenderLoop() = default;

bool IsCameraAlive(int32_t cameraID) {
    return InstanceIDToObjectThreadSafe(cameraID) != nullptr;
}

// Without a pool the pointers are only forgotten. The list is emptied either way, so a second call
// hands nothing back twice.
void RenderLoop::ReleaseTemporaries(bool grabTextures) {
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        for (RenderTexture* texture : m_Temporaries)
            pool->ReleaseTemporary(texture);
    m_Temporaries.clear();
    if (grabTextures)
        ShaderLang::ReleaseGrabTextures();
}

void RenderLoop::DropDestroyedObjects() {
    const uint64_t removals = GetObjectRemovalCount();
    if (removals == m_CheckedRemovals)
        return;
    // Both lists at once: the transparent one is drawn after callbacks of the opaque one ran.
    for (RenderObjectList* list : {&m_OpaqueObjects, &m_TransparentObjects}) {
        // Entries are blanked, not erased, so the lists keep their size and order for a loop that
        // is walking them. Whoever draws from them has to skip a null material.
        for (RenderObject& object : *list) {
            if (object.material == nullptr)
                continue;
            // The stored pointers may dangle by now, so they are only compared with what the IDs
            // resolve to, not followed. An ID that resolves to nothing fails the comparison too.
            if (InstanceIDToObjectThreadSafe(object.materialID) != object.material ||
                InstanceIDToObjectThreadSafe(object.shaderID) != object.shader)
                object.material = nullptr;
        }
    }
    m_CheckedRemovals = removals;
}

// Has to run before BuildRenderObjects, which reads the view matrix, camera position and sort mode
// set here and appends to the lists emptied here.
void RenderLoop::Prepare(CullResults& results, bool skipQueueCallbacks) {
    m_CullResults = &results;
    // Taken here: the loop is made with its camera, before the camera has an instance ID.
    m_CameraID = m_Camera.GetInstanceID();
    m_ViewMatrix = m_Camera.GetWorldToCameraMatrix();
    m_CameraPosition = m_Camera.GetPosition();
    m_ScreenRect = m_Camera.GetRenderRectangle();
    const int32_t sortMode = m_Camera.GetTransparencySortMode();
    // Mode 2 forces sorting by depth and mode 0 leaves it to the projection: orthographic cameras
    // sort by depth, perspective ones by distance. Any other mode sorts by distance.
    m_SortByDepth = sortMode == 2 || (sortMode == 0 && m_Camera.GetOrthographic());
    m_SkipQueueCallbacks = skipQueueCallbacks;
    m_HasReplacementShader = results.replacementShader != nullptr;
    m_OpaqueObjects.clear();
    m_TransparentObjects.clear();
    // The lists are empty at this point, so removals counted so far cannot concern them;
    // DropDestroyedObjects looks only when the count moves on from here.
    m_CheckedRemovals = GetObjectRemovalCount();
}

// A node gives no objects when its renderer was cleared or awaits removal, or when its inverse
// scale is infinite or NaN. Render objects keep the address of their node, so the visible nodes
// must stay in place for as long as the lists are used.
void RenderLoop::BuildRenderObjects(const CullResults& results) {
    // A renderer that left while outer callbacks still run keeps its pointer in these results.
    const RendererScene& scene = GetRendererScene();
    m_Materials.Clear();
    const bool anyPending = scene.HasPendingRemovals();
    for (const VisibleNode& node : results.visibleNodes)
        if (node.renderer != nullptr && !(anyPending && scene.IsPendingRemoval(node.renderer)) &&
            std::isfinite(node.invScale))
            AddRenderObjects(node, results);
}

// Makes one render object for each material slot that resolves. A renderer with three slots whose
// middle one is missing gives two objects, with materialIndex 0 and 2, so the index still names
// the renderer's own slot.
void RenderLoop::AddRenderObjects(const VisibleNode& node, const CullResults& results) {
    const Matrix4x4f& v = m_ViewMatrix;
    const Vector3f& centre = node.worldAABB.m_Center;
    // Only the z row of the view transform is worked out. View space looks along negative z: a
    // centre 10 units ahead has a viewZ of -10 and is stored with a viewDepth of 10.
    const float viewZ =
        centre.x * v.m_Data[2] + centre.y * v.m_Data[6] + centre.z * v.m_Data[10] + v.m_Data[14];
    // Both forms grow towards the camera: 10 units away gives -10 by depth or -100 by distance, 5
    // units away -5 or -25. Squaring keeps the order and saves the root.
    const float distance = m_SortByDepth ? viewZ : -SqrMagnitude(m_CameraPosition - centre);
    BaseRenderer& renderer = *node.renderer;
    const float fudge = renderer.GetSortingFudge();
    const int32_t staticBatch = renderer.GetStaticBatchIndex();
    const uint32_t sortingKey = renderer.GetSortingKey();
    for (int32_t i = 0; i < renderer.GetMaterialCount(); ++i) {
        const RenderMaterial& material =
            m_Materials.Resolve(renderer.GetMaterial(i).GetInstanceID(), results);
        if (material.material == nullptr)
            continue;
        // Made in place: a copy built on the stack stalls on its narrow fields' stores.
        RenderObject& object =
            (material.queue <= kLastOpaqueQueue ? m_OpaqueObjects : m_TransparentObjects).emplace_back();
        object.material = material.material;
        object.materialID = material.materialID;
        object.queue = ClampToInt16(material.queue);
        object.subsetIndex = ClampToInt16(renderer.GetSubsetIndex(i));
        object.subShaderIndex = ClampToInt16(material.subShaderIndex);
        object.materialIndex = static_cast<uint16_t>(i);
        // The cast to unsigned needs the negative case taken out first, or -1 would be stored as
        // 65535 instead of 255.
        object.lightmapIndex =
            static_cast<uint16_t>(renderer.GetLightmapIndexInt() < 0 ? 255 : renderer.GetLightmapIndexInt());
        object.distanceSortingOrder = static_cast<uint16_t>(renderer.GetDistanceSortingOrder());
        object.staticBatchId = staticBatch;
        // A positive fudge makes the object sort as if it were further away: -100 with a fudge of
        // 20 becomes -120. When sorting by distance it therefore acts on squared units.
        object.sortDistance = distance - fudge;
        object.viewDepth = -viewZ;
        object.node = &node;
        object.shader = material.shader;
        object.shaderID = material.shaderID;
        // The key packs two signed 16-bit halves, layer low and order high: 0xFFFF0003 gives layer
        // 3 and order -1.
        object.sortingLayer = static_cast<int16_t>(sortingKey & 0xFFFF);
        object.sortingOrder = static_cast<int16_t>(sortingKey >> 16);
    }
}

void DoRenderLoop(RenderLoop& loop, int32_t renderingPath, CullResults& results, bool skipQueueCallbacks) {
    RenderPassFlagScope passFlag(GetGfxDevice());
    loop.Prepare(results, skipQueueCallbacks);
    const int32_t cameraID = loop.GetCameraID();
    loop.BuildRenderObjects(results);
    const bool linear = IsLinearColorSpace();
    loop.SetQueueRange(0, kLastOpaqueQueue + 1);
    // Keeps its null pointers on the forward and vertex-lit paths, which makes the depth texture
    // update at the end return at once there.
    PrePassOutputs prePass;
    switch (renderingPath) {
    case Camera::kPathPrePass:
        PrePassRenderLoop(loop, loop.GetOpaqueObjectsForDrawing(), results.activeLights, linear, prePass);
        // The break leaves only the switch; a destroyed camera is caught again by the check that
        // follows it.
        if (!IsCameraAlive(cameraID) || prePass.forwardObjects.empty())
            break;
        ForwardRenderLoop(loop, prePass.forwardObjects, true, true, prePass.mainLightShadows, results.activeLights,
                          linear, false);
        if (IsCameraAlive(cameraID))
            UpdateDepthTexturesFromList(loop.GetCamera(), prePass.depthTexture, prePass.depthNormalsTexture,
                                        prePass.forwardObjects, prePass.depthResolved, true, true);
        break;
    case Camera::kPathForward:
        ForwardRenderLoop(loop, loop.GetOpaqueObjectsForDrawing(), true, false, nullptr, results.activeLights, linear,
                          true);
        break;
    default:
        VertexLitRenderLoop(loop, loop.GetOpaqueObjectsForDrawing(), true, results.activeLights, linear, true);
        break;
    }
    if (!IsCameraAlive(cameraID))
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(linear);
    loop.GetCamera().RenderSkybox();
    device.SetSRGBWrite(false);
    RenderLoopImageFilters(loop, loop.GetCamera().GetTargetTexture(), true);
    if (!IsCameraAlive(cameraID))
        return;
    // Begins at 2501, the end of the opaque range, so the two ranges meet without a gap.
    loop.SetQueueRange(kLastOpaqueQueue + 1, kLastQueue);
    if (renderingPath != Camera::kPathVertexLit)
        ForwardRenderLoop(loop, loop.GetTransparentObjectsForDrawing(), false, false, nullptr, results.activeLights,
                          linear, false);
    else
        VertexLitRenderLoop(loop, loop.GetTransparentObjectsForDrawing(), false, results.activeLights, linear,
                            false);
    if (!IsCameraAlive(cameraID))
        return;
    UpdateDepthTexturesFromList(loop.GetCamera(), prePass.depthTexture, prePass.depthNormalsTexture,
                                loop.GetTransparentObjects(), prePass.depthResolved, false, false);
    // Forgets the caller's culling results. The early returns above cannot do this, as the loop
    // may already be freed there.
    loop.Finish();
}

namespace {

// The texture's colour surface over the depth surface of the camera's current target.
void ActivateOverCurrentDepth(Camera& camera, RenderTexture& texture) {
    RenderTexture* current = RenderTexture::GetCreatedOrNull(camera.GetCurrentTargetTexture());
    RenderSurfaceHandle color = texture.GetColorSurface();
    RenderSurfaceHandle depth =
        current != nullptr ? current->GetDepthSurface() : GetGfxDevice().GetBackBufferDepthSurface();
    RenderTexture::SetActiveSurfaces(1, &color, depth, &texture, 0, -1, 0);
}

} // namespace

void UpdateDepthTexturesFromList(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                 const RenderObjectList& list, bool depthAlreadyResolved, bool isOpaqueList,
                                 bool restoreMode) {
    // The depth texture gates both updates: when it is null, the depth-normals texture is left
    // alone as well.
    if (depthTexture == nullptr || list.empty())
        return;
    const uint32_t restoreFlags = restoreMode ? 2u : 18u;
    if (!isOpaqueList && GetGfxDeviceCaps().hasDepthTextures &&
        (camera.GetDepthTextureMode() & Camera::kDepthTextureDepth) != 0)
        if (Shader* shader = Camera::GetDepthTextureShader()) {
            // A resolved texture is activated as it is; otherwise its colour surface is drawn over
            // the depth surface the camera is using.
            if (depthAlreadyResolved)
                RenderTexture::SetActive(depthTexture);
            else
                ActivateOverCurrentDepth(camera, *depthTexture);
            RenderListWithReplacement(list, *shader, "RenderType");
            // Drawing into the texture changed the active target, so the camera is set up again
            // inside the branch. Where the shader is missing, nothing was changed and nothing
            // needs restoring.
            camera.SetupRender(restoreFlags);
        }
    if (depthNormalsTexture != nullptr && (camera.GetDepthTextureMode() & Camera::kDepthTextureDepthNormals) != 0)
        if (Shader* shader = Camera::GetDepthNormalsTextureShader()) {
            ActivateOverCurrentDepth(camera, *depthNormalsTexture);
            RenderListWithReplacement(list, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
}

void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale) {
    static const int32_t lodFadeKeyword = ShaderKeywords::Create("ENABLE_LOD_FADE");
    device.SetScaleParam(inverseScale);
    device.GetBuiltinParamValues().GetInstanceScale() = {0.0f, 0.0f, lodFade, inverseScale};
    // An exact comparison, so callers that want no fade must pass this very float; 1.0f would turn
    // the keyword on.
    if (lodFade != 0.999f)
        EnableGlobalKeyword(lodFadeKeyword);
    else
        DisableGlobalKeyword(lodFadeKeyword);
}

ImageFilters& GetRenderLoopImageFilters(RenderLoop& loop) {
    return loop.GetImageFilters();
}

void RenderLoopImageFilters(RenderLoop& loop, RenderTexture* target, bool opaqueOnly) {
    Camera& camera = loop.GetCamera();
    ImageFilters& filters = loop.GetImageFilters();
    // Taken before the filters run, since the camera may not be there to ask afterwards.
    const int32_t cameraID = camera.GetInstanceID();
    const bool useIntermediate = camera.NeedsImageFilterTexture();
    const bool grabFrame = filters.HasAnyFilters() && camera.UsesBackBufferForImageFilters(useIntermediate);
    if (grabFrame) {
        // The opaque-only run grabs a frame only if it has filters to feed; with none the pointer
        // is null and the copy is skipped.
        RenderTexture* grabbed = opaqueOnly ? (filters.HasOpaqueFilters() ? filters.GetTemporaryTexture() : nullptr)
                                            : filters.GetOpaqueSourceTexture(useIntermediate, true);
        if (grabbed != nullptr) {
            // Rounded beforehand because the casts below truncate: from x 0, a width of 99.6 is
            // grabbed as 100 pixels instead of 99.
            const Rectf pixels = RoundRectToPixels(camera.GetScreenViewportRect(false));
            grabbed->GrabPixels(static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y),
                                static_cast<int32_t>(pixels.width), static_cast<int32_t>(pixels.height));
            grabbed->CorrectVerticalTexelSize(true);
        }
    }
    filters.DoRender(target, useIntermediate, opaqueOnly, grabFrame, camera.IsUsingHDR(), cameraID);
    // With no frame grabbed, the camera goes on drawing into the filters' opaque source texture.
    // The filters are a member of the loop and go with the camera, so the check must come before
    // either is used.
    if (opaqueOnly && !grabFrame && IsCameraAlive(cameraID))
        camera.SetCurrentTargetTexture(filters.GetOpaqueSourceTexture(useIntermediate, false));
}

} // namespace Orvex
