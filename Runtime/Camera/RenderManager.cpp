/*
 * Keeps the cameras by instance ID in an on-screen and an off-screen list and renders either list
 * in its stored order. While a list renders, additions and removals are queued, and
 * EndRenderingCameras applies them once the outermost pass is over, so scripts can add and destroy
 * cameras from callbacks. As IDs are resolved at the time of use, a camera that has gone yields
 * null and is passed over. The rest serves drawing: queue callbacks, OnRenderObject scripts,
 * projection overrides, and the state for lightmaps and quality-dependent passes.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/ParticleSystemJobs.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>
#include <array>

namespace Orvex {

namespace {

constexpr int32_t kLightmapEntryStride = LightmapSettings::kTextureIDsPerLightmap;
const Rectf kInitialRect{0.0f, 0.0f, 128.0f, 128.0f};

// Made at program start in this order, so the four keep their indices.
struct LightmapKeywords {
    int32_t lightmapOff = ShaderKeywords::Create("LIGHTMAP_OFF");
    int32_t lightmapOn = ShaderKeywords::Create("LIGHTMAP_ON");
    int32_t directionalOff = ShaderKeywords::Create("DIRLIGHTMAP_OFF");
    int32_t directionalOn = ShaderKeywords::Create("DIRLIGHTMAP_ON");
};
const LightmapKeywords g_LightmapKeywords;

RenderManager* g_RenderManager = nullptr;

// Takes out every occurrence of the ID and leaves the list alone when there is none, so callers
// need not look first.
void Erase(RenderManager::CameraIDList& list, int32_t id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

int32_t IDOf(const Camera& camera) {
    return camera.GetInstanceID();
}

void SwitchKeyword(int32_t on, int32_t off) {
    EnableGlobalKeyword(on);
    DisableGlobalKeyword(off);
}

// The environments exist only once the shader system made them.
void SetBuiltinTexture(BuiltinParamValues& values, int32_t index, int32_t textureID) {
    if (TexEnv* environment = index >= 0 ? values.GetTexEnv(index) : nullptr)
        environment->SetTexture(textureID, Texture::kDimension2D, nullptr, nullptr);
}

} // namespace

RenderManager::RenderManager() : m_CurrentCameraRect(kInitialRect) {
    // Reaches UpdateCameraPixelRects while the camera lists are still empty, so no camera is told.
    SetWindowRect(kInitialRect);
}

RenderManager::~RenderManager() = default;

// The result refers to the caller's buffer, not to a new list: the next resolve into the same
// buffer changes what an earlier caller still holds.
const RenderManager::CameraList& RenderManager::ResolveCameras(const CameraIDList& ids, CameraList& view) {
    view.clear();
    for (const int32_t id : ids)
        if (Camera* camera = PPtr<Camera>::Resolve(id))
            view.push_back(camera);
    return view;
}

// Places the camera before the first one of greater depth, so equal depths keep the order they
// were added in: depth 1 put into 0, 1, 2 lands after the existing 1. IDs that no longer resolve
// are stepped over. Depth is compared only here, so a camera whose depth changes has to be added
// again to move.
void RenderManager::Insert(CameraIDList& list, Camera& camera) {
    const float depth = camera.GetDepth();
    auto place = list.begin();
    for (; place != list.end(); ++place) {
        const Camera* other = PPtr<Camera>::Resolve(*place);
        if (other != nullptr && other->GetDepth() > depth)
            break;
    }
    list.insert(place, IDOf(camera));
}

// During a pass the last request wins: an addition cancels a waiting removal, and RemoveCameraID
// cancels a waiting addition. Outside a pass the camera first leaves both lists, so adding it
// again moves it to its new depth or, when its target texture changed, to the other list, without
// a duplicate.
void RenderManager::AddCamera(Camera& camera) {
    const int32_t id = IDOf(camera);
    if (m_RenderingDepth > 0) {
        Erase(m_PendingRemovals, id);
        m_PendingAdditions.push_back(id);
        return;
    }
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    Erase(m_Onscreen, id);
    Erase(m_Offscreen, id);
    Insert(camera.GetTargetTexture() != nullptr ? m_Offscreen : m_Onscreen, camera);
}

void RenderManager::RemoveCamera(Camera& camera) {
    RemoveCameraID(IDOf(camera));
}

void RenderManager::RemoveCameraID(int32_t id) {
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    if (m_RenderingDepth > 0) {
        m_PendingRemovals.push_back(id);
    } else {
        Erase(m_Onscreen, id);
        Erase(m_Offscreen, id);
    }
    // An empty on-screen list gives 0, which GetCurrentCamera answers with null.
    if (m_CurrentCameraID == id)
        m_CurrentCameraID = m_Onscreen.empty() ? 0 : m_Onscreen.front();
}

void RenderManager::EndRenderingCameras() {
    // Passes can nest when a script renders from a callback. An inner pass that brings the depth
    // from 2 to 1 applies nothing, as the outer one is still under way.
    if (--m_RenderingDepth > 0)
        return;
    CameraIDList removals;
    // Swapped into locals because RemoveCameraID and AddCamera erase from the pending lists, which
    // would invalidate a loop running over them.
    removals.swap(m_PendingRemovals);
    CameraIDList additions;
    additions.swap(m_PendingAdditions);
    // By ID: a camera destroyed while the pass ran is removed all the same.
    for (const int32_t id : removals)
        RemoveCameraID(id);
    // AddCamera reads depth and target texture now, so changes made after the request was queued
    // count.
    for (const int32_t id : additions)
        if (Camera* camera = PPtr<Camera>::Resolve(id))
            AddCamera(*camera);
}

Camera* RenderManager::GetCurrentCamera() const {
    return m_CurrentCameraID != 0 ? PPtr<Camera>::Resolve(m_CurrentCameraID) : nullptr;
}

void RenderManager::SetCurrentCamera(const Camera* camera) {
    m_CurrentCameraID = camera != nullptr ? IDOf(*camera) : 0;
}

void RenderManager::UpdateCameraPixelRects() {
    for (Camera* camera : GetOnscreenCameras())
        camera->OnWindowRectChanged();
}

void RenderManager::AddRenderable(Renderable& renderable, int32_t queue) {
    m_Renderables.emplace(queue, &renderable);
}

// Clears the renderable from every queue it is registered on.
void RenderManager::RemoveRenderable(Renderable& renderable) {
    std::erase_if(m_Renderables, [&renderable](const auto& entry) { return entry.second == &renderable; });
}

// The pointer is only compared, not followed, so a renderable already destroyed can be asked
// about.
bool RenderManager::HasRenderable(const Renderable* renderable, int32_t queue) const {
    const auto [first, last] = m_Renderables.equal_range(queue);
    return std::any_of(first, last, [renderable](const auto& entry) { return entry.second == renderable; });
}

// Gives each nesting level its own results, reused from pass to pass: depth 1 takes slot 0 and a
// pass started inside it slot 1, so the inner one does not overwrite what the outer one is still
// drawing from. Outside a pass the lower bound of 0 picks the first slot. Slots are held by
// pointer, so adding one leaves references to the others valid.
CullResults& RenderManager::KeptCullResults() {
    const auto depth = static_cast<size_t>(std::max(m_RenderingDepth - 1, 0));
    while (m_KeptCullResults.size() <= depth)
        m_KeptCullResults.push_back(std::make_unique<CullResults>());
    return *m_KeptCullResults[depth];
}

void RenderManager::RenderCameraList(const CameraIDList& cameras, bool onscreen) {
    // A copy: scripts may destroy or add cameras while others render.
    const CameraIDList ids = cameras;
    RendererScene& scene = GetRendererScene();
    BeginRenderingCameras();
    for (const int32_t id : ids) {
        if (onscreen)
            scene.RebuildIfNeeded();
        // Resolved on each turn, as scripts run by an earlier camera may have destroyed this one.
        Camera* camera = PPtr<Camera>::Resolve(id);
        // Set before culling, so that a script called from there finds this camera as the current
        // one.
        m_CurrentCameraID = camera != nullptr ? id : 0;
        if (camera != nullptr && camera->GetEnabled()) {
            CullResults& results = KeptCullResults();
            camera->Cull(results);
            // Culling callbacks may have disabled or destroyed it.
            camera = PPtr<Camera>::Resolve(id);
            if (camera != nullptr && camera->GetEnabled())
                camera->Render(results, Camera::kRenderSetTarget);
        }
        // Removals deferred during this camera's callbacks land before the next camera culls.
        if (onscreen)
            scene.ApplyPendingRemovals();
    }
    EndRenderingCameras();
}

void RenderManager::RenderCameras() {
    RenderCameraList(m_Onscreen, true);
}

void RenderManager::RenderOffscreenCameras() {
    // Put back at the end, whatever rectangle the off-screen cameras leave behind.
    const Rectf viewport = m_CurrentCameraRect;
    RenderCameraList(m_Offscreen, false);
    m_CurrentCameraRect = viewport;
}

void RenderManager::UpdateAllRenderers() {
    GetModuleInterface<ParticleSystemJobs>().SyncJobs();
    Renderer::ProcessUpdateList();
}

void RenderManager::NotifyInvisibleRenderers() {
    GetRendererScene().NotifyInvisible();
}

void RenderManager::RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    const GfxDevice& device = GetGfxDevice();
    for (const CameraIDList* list : {&m_Onscreen, &m_Offscreen}) {
        // The on-screen view serves as the buffer for both lists. Copying the result keeps this
        // loop apart from it, since another resolve would refill the view.
        const CameraList cameras = ResolveCameras(*list, m_OnscreenView);
        for (Camera* camera : cameras) {
            // Only the first colour buffer is compared. A null handle matches nothing, so a caller
            // may pass just one of the two surfaces.
            const RenderSurfaceHandle first = camera->GetTargetColorBuffers()[0];
            if ((first != nullptr && first == color) ||
                (depth != nullptr && camera->GetTargetDepthBuffer() == depth))
                camera->SetTargetBuffers(
                    nullptr, 1, std::array<RenderSurfaceHandle, 1>{device.GetBackBufferColorSurface()}.data(),
                    device.GetBackBufferDepthSurface(), nullptr);
        }
    }
}

// Moves all nodes to a local head and returns them one by one, which keeps their order. A script
// added meanwhile joins the shared list and waits for the next call. The next node is read from
// the head again after each callback, so no position is held while a script runs.
void RenderManager::InvokeOnRenderObject() {
    RenderObjectCallbacks& callbacks = GetModuleInterface<RenderObjectCallbacks>();
    BehaviourListNode& scripts = GetRenderObjectScripts();
    BehaviourListNode pending;
    pending.MakeEmptyHead();
    pending.AppendAllFrom(scripts);
    while (!pending.IsEmptyHead()) {
        BehaviourListNode& node = *pending.next;
        // Returned before the call, because the component may be destroyed by its own script and
        // the node must not be touched after that.
        scripts.Append(node);
        callbacks.CallOnRenderObject(*node.owner);
    }
}

// Null means either that the ID is not in the on-screen list or that its camera has gone.
Camera* RenderManager::FindOnscreenCamera(int32_t instanceID) const {
    return std::find(m_Onscreen.begin(), m_Onscreen.end(), instanceID) != m_Onscreen.end()
               ? PPtr<Camera>::Resolve(instanceID)
               : nullptr;
}

// When the answer is false, the output is left untouched.
bool RenderManager::GetCameraProjection(int32_t instanceID, CameraProjection& out) const {
    Camera* camera = FindOnscreenCamera(instanceID);
    if (camera == nullptr)
        return false;
    out.normalizedViewport = camera->GetNormalizedViewportRect();
    out.pixelRect = camera->GetScreenViewportRect(false);
    out.projection = camera->GetProjectionMatrix();
    out.orthographic = camera->GetOrthographic();
    return true;
}

void RenderManager::SetCameraProjection(int32_t instanceID, const Matrix4x4f& projection) {
    if (Camera* camera = FindOnscreenCamera(instanceID))
        camera->SetProjectionMatrix(projection);
}

void RenderManager::RestoreCameraProjection(int32_t instanceID, const Rectf& normalizedViewport) {
    if (Camera* camera = FindOnscreenCamera(instanceID)) {
        camera->SetNormalizedViewportRect(normalizedViewport);
        camera->ResetProjectionMatrix();
    }
}

void CreateRenderManager() {
    if (g_RenderManager == nullptr)
        g_RenderManager = new RenderManager();
}

void DestroyRenderManager() {
    delete g_RenderManager;
    // Cleared after the delete, so that CreateRenderManager can make a new manager later instead
    // of keeping a dangling pointer.
    g_RenderManager = nullptr;
}

RenderManager* GetRenderManagerPtr() {
    return g_RenderManager;
}

// Makes the manager on first use, and again after DestroyRenderManager. Code that must not bring
// it into being asks GetRenderManagerPtr, which may answer null.
RenderManager& GetRenderManager() {
    CreateRenderManager();
    return *g_RenderManager;
}

void SetWorldMatrixAndTypeOnDevice(const Matrix4x4f& matrix, int32_t transformType) {
    GetGfxDevice().SetWorldMatrixAndType(matrix, transformType);
}

uint8_t GetCurrentQualityPassMask() {
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation ? 1 : 0;
}

bool IsPassAllowedForQualityLevel(int32_t passIndex, const Material& material) {
    // Only the low half of a pass's light-mode word holds the options it requires.
    constexpr uint32_t kRequiredOptionsMask = 0xFFFF;
    const Shader* shader = material.GetShader();
    const ShaderLang::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // Stays 0 when the shader, its runtime form, its subshaders or the pass index is missing, and
    // such a pass counts as allowed.
    uint32_t required = 0;
    if (form != nullptr && !form->subShaders.empty()) {
        const std::vector<ShaderLang::Pass*>& passes = form->GetActiveSubShader().passes;
        if (passIndex >= 0 && static_cast<size_t>(passIndex) < passes.size())
            required = passes[static_cast<size_t>(passIndex)]->GetLightModeWord() & kRequiredOptionsMask;
    }
    // The exclusive or turns the options that are on into those that are off. A quality mask of 1
    // becomes 0xFFFE, so a pass requiring 0x1 is allowed and one requiring 0x4 is not.
    return (required & (GetCurrentQualityPassMask() ^ kRequiredOptionsMask)) == 0;
}

bool SetupLightmaps(const LightmapSettings* settings, int32_t lightmapIndex, const float tilingOffset[4],
                    bool setMatrix) {
    const LightmapKeywords& keywords = g_LightmapKeywords;
    const int32_t* ids = settings != nullptr ? settings->GetLightmapTextureIDs() : nullptr;
    // The range tests come before the array is read. A negative index, one at or past the count,
    // or an entry whose first ID is 0 counts as no lightmap; with 10 entries, so does the 255 that
    // render objects store for a negative index.
    const bool hasLightmap = ids != nullptr && lightmapIndex >= 0 &&
                             lightmapIndex < settings->GetTextureIDCacheCount() &&
                             ids[lightmapIndex * kLightmapEntryStride] != 0;
    // Both keyword pairs are set even here, as keywords are global and would otherwise keep the
    // state of the object before.
    if (!hasLightmap) {
        SwitchKeyword(keywords.lightmapOff, keywords.lightmapOn);
        SwitchKeyword(keywords.directionalOff, keywords.directionalOn);
        return false;
    }
    SwitchKeyword(keywords.lightmapOn, keywords.lightmapOff);
    if (settings->GetLightmapsMode() == LightmapSettings::kDirectionalLightmaps)
        SwitchKeyword(keywords.directionalOn, keywords.directionalOff);
    else
        SwitchKeyword(keywords.directionalOff, keywords.directionalOn);
    const int32_t* entry = ids + lightmapIndex * kLightmapEntryStride;
    const Texture* black = GetBuiltinTextures().black;
    const int32_t blackID = black != nullptr ? static_cast<int32_t>(black->GetTextureID()) : 0;
    BuiltinParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    static const int32_t textureIndices[kLightmapEntryStride] = {GetBuiltinTextureIndex("orvex_Lightmap"),
                                                                 GetBuiltinTextureIndex("orvex_LightmapInd"),
                                                                 GetBuiltinTextureIndex("orvex_LightmapThird")};
    // A missing further texture is replaced by black, while the first is known to be nonzero from
    // the test above: IDs 7, 0, 9 are set as 7, black, 9. Without a builtin black texture the gap
    // is filled with 0.
    for (int32_t i = 0; i < kLightmapEntryStride; ++i)
        SetBuiltinTexture(values, textureIndices[i], entry[i] != 0 || i == 0 ? entry[i] : blackID);
    static const int32_t tilingOffsetIndex = GetBuiltinVectorIndex("orvex_LightmapST");
    values.GetVector(tilingOffsetIndex) = {tilingOffset[0], tilingOffset[1], tilingOffset[2], tilingOffset[3]};
    if (setMatrix) {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        // Tiling goes on the diagonal and offset into the last column: {0.5, 0.5, 0.25, 0} takes
        // the coordinate (1, 1) to (0.75, 0.5).
        matrix.Get(0, 0) = tilingOffset[0];
        matrix.Get(1, 1) = tilingOffset[1];
        matrix.Get(0, 3) = tilingOffset[2];
        matrix.Get(1, 3) = tilingOffset[3];
        static const int32_t matrixIndex = GetBuiltinMatrixIndex("orvex_LightmapMatrix");
        values.GetMatrix(matrixIndex) = matrix;
    }
    return true;
}

} // namespace Orvex
