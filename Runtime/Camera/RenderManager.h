// Runtime/Camera/RenderManager.h
#pragma once
#include "Runtime/Camera/RenderLoopServices.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {

class Behaviour;
class Camera;
struct CullResults;

// Calls "OnRenderObject" of a script component; the script host installs its own, this base calls
// nothing.
class RenderObjectCallbacks {
public:
    RenderObjectCallbacks() = default;
    RenderObjectCallbacks(const RenderObjectCallbacks&) = delete;
    RenderObjectCallbacks& operator=(const RenderObjectCallbacks&) = delete;
    virtual ~RenderObjectCallbacks() = default;
    virtual void CallOnRenderObject(Behaviour& /*script*/) {}
};

// Something drawn by the forward and vertex-lit loops when they reach its render queue.
class RenderQueueCallback {
public:
    virtual ~RenderQueueCallback() = default;
    virtual void RenderQueue(const CullResults& results) = 0;
};

// Keeps the enabled cameras in two lists, those drawing to the screen and those drawing into
// textures, each in depth order, and the camera currently rendering. It is the render loop the
// player loop and the shell talk to.
class RenderManager : public RenderLoopServices {
public:
    using CameraList = std::vector<Camera*>;

    // Sorted in by depth, after cameras of equal depth; while cameras render the add waits until
    // they are done, so the lists never change under the loop.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const CameraList& GetOnscreenCameras() const { return m_Onscreen; }
    const CameraList& GetOffscreenCameras() const { return m_Offscreen; }

    // Null when none renders or the one that did is gone.
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(const Camera* camera);

    // Culls and renders every camera of the list in depth order.
    void RenderCameras() override;
    void RenderOffscreenCameras() override;
    void UpdateAllRenderers() override;
    void NotifyInvisibleRenderers() override;
    void RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    std::vector<int32_t> GetOnscreenCameraIDs() const override;
    bool GetCameraProjection(int32_t instanceID, CameraProjection& camera) const override;
    void SetCameraProjection(int32_t instanceID, const Matrix4x4f& projection) override;
    void RestoreCameraProjection(int32_t instanceID, const Rectf& normalizedViewport) override;

    // Runs "OnRenderObject" of the script components registered for it.
    void InvokeOnRenderObject();
    // The current camera's pixel rectangle, set by its render set-up.
    const Rectf& GetCurrentCameraRect() const { return m_CurrentCameraRect; }
    void SetCurrentCameraRect(const Rectf& rect) { m_CurrentCameraRect = rect; }

    // Ordered by queue, a new callback after those of its queue.
    using QueueCallbacks = std::multimap<int32_t, RenderQueueCallback*>;
    void AddQueueCallback(RenderQueueCallback& callback, int32_t queue);
    void RemoveQueueCallback(RenderQueueCallback& callback);
    const QueueCallbacks& GetQueueCallbacks() const { return m_QueueCallbacks; }
    bool HasQueueCallback(const RenderQueueCallback* callback, int32_t queue) const;

protected:
    void UpdateCameraPixelRects() override;
    // Adds made while cameras rendered are applied when they are done.
    void BeginRenderingCameras() { ++m_RenderingDepth; }
    void EndRenderingCameras();

private:
    static void Insert(CameraList& list, Camera& camera);
    void RenderCameraList(const CameraList& cameras);
    Camera* FindOnscreenCamera(int32_t instanceID) const;

    CameraList m_Onscreen;
    CameraList m_Offscreen;
    CameraList m_PendingAdds;
    QueueCallbacks m_QueueCallbacks;
    int32_t m_RenderingDepth = 0;
    int32_t m_CurrentCameraID = 0;
    Rectf m_CurrentCameraRect;
};

// The process's render manager, installed as the render loop at graphics start-up.
RenderManager& GetRenderManager();

} // namespace Orvex
