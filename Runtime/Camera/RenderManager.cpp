#include "Runtime/Camera/RenderManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Renderers/RendererScene.h"

#include <algorithm>
#include <array>

namespace Orvex {

namespace {

void Erase(RenderManager::CameraList& list, const Camera& camera) {
    list.erase(std::remove(list.begin(), list.end(), &camera), list.end());
}

} // namespace

void RenderManager::Insert(CameraList& list, Camera& camera) {
    const auto place =
        std::upper_bound(list.begin(), list.end(), camera.GetDepth(),
                         [](float depth, const Camera* other) { return depth < other->GetDepth(); });
    list.insert(place, &camera);
}

void RenderManager::AddCamera(Camera& camera) {
    if (m_RenderingDepth > 0) {
        Erase(m_PendingAdds, camera);
        m_PendingAdds.push_back(&camera);
        return;
    }
    RemoveCamera(camera);
    Insert(camera.GetTargetTexture() != nullptr ? m_Offscreen : m_Onscreen, camera);
}

void RenderManager::RemoveCamera(Camera& camera) {
    Erase(m_PendingAdds, camera);
    Erase(m_Onscreen, camera);
    Erase(m_Offscreen, camera);
}

void RenderManager::EndRenderingCameras() {
    if (--m_RenderingDepth > 0)
        return;
    CameraList pending;
    pending.swap(m_PendingAdds);
    for (Camera* camera : pending)
        AddCamera(*camera);
}

Camera* RenderManager::GetCurrentCamera() const {
    return m_CurrentCameraID != 0 ? PPtr<Camera>::Resolve(m_CurrentCameraID) : nullptr;
}

void RenderManager::SetCurrentCamera(const Camera* camera) {
    m_CurrentCameraID = camera != nullptr ? camera->GetInstanceID() : 0;
}

std::vector<int32_t> RenderManager::GetOnscreenCameraIDs() const {
    std::vector<int32_t> ids;
    for (const Camera* camera : m_Onscreen)
        ids.push_back(camera->GetInstanceID());
    return ids;
}

void RenderManager::UpdateCameraPixelRects() {
    for (Camera* camera : m_Onscreen)
        camera->OnWindowRectChanged();
}

void RenderManager::AddQueueCallback(RenderQueueCallback& callback, int32_t queue) {
    m_QueueCallbacks.emplace(queue, &callback);
}

void RenderManager::RemoveQueueCallback(RenderQueueCallback& callback) {
    std::erase_if(m_QueueCallbacks, [&callback](const auto& entry) { return entry.second == &callback; });
}

bool RenderManager::HasQueueCallback(const RenderQueueCallback* callback, int32_t queue) const {
    const auto [first, last] = m_QueueCallbacks.equal_range(queue);
    return std::any_of(first, last, [callback](const auto& entry) { return entry.second == callback; });
}

void RenderManager::RenderCameraList(const CameraList& cameras) {
    // By instance ID: a script may destroy or add cameras while others render.
    std::vector<int32_t> ids;
    for (const Camera* camera : cameras)
        ids.push_back(camera->GetInstanceID());
    const bool onscreen = &cameras == &m_Onscreen;
    RendererScene& scene = GetRendererScene();
    BeginRenderingCameras();
    for (const int32_t id : ids) {
        if (onscreen)
            scene.RebuildIfNeeded();
        if (Camera* camera = PPtr<Camera>::Resolve(id)) {
            CullResults results;
            camera->Cull(results);
            if ((camera = PPtr<Camera>::Resolve(id)) != nullptr)
                camera->Render(results, Camera::kRenderSetTarget);
        }
        // Removals deferred during this camera's callbacks land before the next camera culls.
        if (onscreen)
            scene.ApplyPendingRemovals();
    }
    EndRenderingCameras();
}

void RenderManager::RenderCameras() {
    RenderCameraList(m_Onscreen);
}

void RenderManager::RenderOffscreenCameras() {
    RenderCameraList(m_Offscreen);
}

void RenderManager::UpdateAllRenderers() {
    GetRendererScene().UpdateDirtyBounds();
}

void RenderManager::NotifyInvisibleRenderers() {
    GetRendererScene().NotifyInvisible();
}

void RenderManager::RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    const GfxDevice& device = GetGfxDevice();
    for (const CameraList* list : {&m_Onscreen, &m_Offscreen}) {
        const CameraList cameras = *list;
        for (Camera* camera : cameras) {
            const RenderSurfaceHandle first = camera->GetTargetColorBuffers()[0];
            if ((first != nullptr && first == color) ||
                (depth != nullptr && camera->GetTargetDepthBuffer() == depth))
                camera->SetTargetBuffers(
                    nullptr, 1, std::array<RenderSurfaceHandle, 1>{device.GetBackBufferColorSurface()}.data(),
                    device.GetBackBufferDepthSurface(), nullptr);
        }
    }
}

void RenderManager::InvokeOnRenderObject() {
    RenderObjectCallbacks& callbacks = GetModuleInterface<RenderObjectCallbacks>();
    const BehaviourListNode& head = GetRenderObjectScripts();
    std::vector<int32_t> ids;
    for (const BehaviourListNode* node = head.next; node != nullptr && node != &head; node = node->next)
        ids.push_back(node->owner->GetInstanceID());
    for (const int32_t id : ids)
        if (auto* script = dynamic_cast<Behaviour*>(InstanceIDToObjectThreadSafe(id)))
            callbacks.CallOnRenderObject(*script);
}

Camera* RenderManager::FindOnscreenCamera(int32_t instanceID) const {
    for (Camera* camera : m_Onscreen)
        if (camera->GetInstanceID() == instanceID)
            return camera;
    return nullptr;
}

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

RenderManager& GetRenderManager() {
    static RenderManager* const manager = new RenderManager();
    return *manager;
}

} // namespace Orvex
