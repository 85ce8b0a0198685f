// Runtime/Camera/RenderManager.h
#pragma once
#include "Runtime/Camera/RenderLoopServices.h"

#include <cstdint>
#include <map>
#include <memory>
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

// A custom drawable the render loops draw when drawing reaches its render queue.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const CullResults& results) = 0;
};

// Keeps the enabled cameras by instance ID in two lists, those drawing to the screen and those
// drawing into textures, each in depth order, and the camera currently rendering. It is the render
// loop the player loop and the shell talk to. While a pass renders, camera changes wait until it
// ends, removals before additions, so the lists never change under the loop.
class RenderManager : public RenderLoopServices {
public:
    using CameraList = std::vector<Camera*>;
    using CameraIDList = std::vector<int32_t>;

    RenderManager();
    ~RenderManager();

    // Sorted in by depth, after cameras of equal depth.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The cameras of each list that still exist, in list order; valid until the next call.
    const CameraList& GetOnscreenCameras() const { return ResolveCameras(m_Onscreen, m_OnscreenView); }
    const CameraList& GetOffscreenCameras() const { return ResolveCameras(m_Offscreen, m_OffscreenView); }

    // Null when none renders or the one that did is gone.
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(const Camera* camera);

    // Culls and renders every enabled camera of the list in depth order.
    void RenderCameras() override;
    void RenderOffscreenCameras() override;
    void UpdateAllRenderers() override;
    void NotifyInvisibleRenderers() override;
    void RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    std::vector<int32_t> GetOnscreenCameraIDs() const override { return m_Onscreen; }
    bool GetCameraProjection(int32_t instanceID, CameraProjection& camera) const override;
    void SetCameraProjection(int32_t instanceID, const Matrix4x4f& projection) override;
    void RestoreCameraProjection(int32_t instanceID, const Rectf& normalizedViewport) override;

    // Runs "OnRenderObject" of the script components registered for it, each once, in list order;
    // one that leaves or rejoins the list in its callback cannot disturb the walk.
    void InvokeOnRenderObject();
    // The current camera's pixel rectangle, set by its render set-up; the off-screen pass keeps it.
    const Rectf& GetCurrentCameraRect() const { return m_CurrentCameraRect; }
    void SetCurrentCameraRect(const Rectf& rect) { m_CurrentCameraRect = rect; }

    // Ordered by queue, a new renderable after those of its queue.
    using Renderables = std::multimap<int32_t, Renderable*>;
    void AddRenderable(Renderable& renderable, int32_t queue);
    // Every entry of the renderable.
    void RemoveRenderable(Renderable& renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }
    bool HasRenderable(const Renderable* renderable, int32_t queue) const;

protected:
    void UpdateCameraPixelRects() override;
    void BeginRenderingCameras() { ++m_RenderingDepth; }
    // Applies the changes that waited for the pass.
    void EndRenderingCameras();

private:
    static const CameraList& ResolveCameras(const CameraIDList& ids, CameraList& view);
    static void Insert(CameraIDList& list, Camera& camera);
    void RemoveCameraID(int32_t id);
    void RenderCameraList(const CameraIDList& cameras, bool onscreen);
    Camera* FindOnscreenCamera(int32_t instanceID) const;
    CullResults& KeptCullResults();

    int32_t m_CurrentCameraID = 0;
    CameraIDList m_Onscreen;
    CameraIDList m_Offscreen;
    CameraIDList m_PendingAdditions;
    CameraIDList m_PendingRemovals;
    int32_t m_RenderingDepth = 0;
    // One cull a depth of nested camera passes, kept so that a large scene's lists are not made
    // and faulted in afresh for every camera every frame.
    std::vector<std::unique_ptr<CullResults>> m_KeptCullResults;
    Rectf m_CurrentCameraRect;
    Renderables m_Renderables;
    mutable CameraList m_OnscreenView;
    mutable CameraList m_OffscreenView;
};

// The graphics settings' class start-up makes the process's render manager and its clean-up
// destroys it; it is installed as the render loop at graphics start-up.
void CreateRenderManager();
void DestroyRenderManager();
// Null before it is made and after it is destroyed, for code that may run at shutdown.
RenderManager* GetRenderManagerPtr();
// Made on first use where no class start-up ran.
RenderManager& GetRenderManager();

class LightmapSettings;
class Material;

// The device's world matrix and its transform type, for the render loops and batching.
void SetWorldMatrixAndTypeOnDevice(const Matrix4x4f& matrix, int32_t transformType);
// The current quality level's "softVegetation" (0 or 1), the only requirement a pass may ask.
uint8_t GetCurrentQualityPassMask();
// Whether the current quality level has every option the pass of the material's shader's active
// sub-shader requires; a pass requiring any but "softVegetation" never is.
bool IsPassAllowedForQualityLevel(int32_t passIndex, const Material& material);
// Binds the lightmap of the index with its tiling and offset and switches the lightmap keywords on;
// without one (no settings, an index past the lightmaps or a lightmap without texture) switches
// them off, leaves the bound textures as they are and answers false.
bool SetupLightmaps(const LightmapSettings* settings, int32_t lightmapIndex, const float tilingOffset[4],
                    bool setMatrix);

} // namespace Orvex
