// Runtime/Camera/RenderLoop.h
#pragma once
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Camera/RenderMaterialCache.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Camera;
struct ForwardLoopStorage;
class GfxDevice;
class Material;
class RenderTexture;
class Shader;
struct CullResults;
struct VisibleNode;

// One renderer drawn with one of its materials. The material and camera are kept by instance ID
// beside their pointers, so that an object destroyed by a script during rendering is dropped
// instead of drawn.
struct RenderObject {
    Material* material = nullptr;
    int32_t materialID = 0;
    // Stored clamped to 16 bits.
    int16_t queue = 0;
    int16_t subsetIndex = 0;
    // -1: chosen by rendering path.
    int16_t subShaderIndex = -1;
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    uint16_t distanceSortingOrder = 0;
    int32_t staticBatchId = 0;
    // Larger is nearer.
    float sortDistance = 0.0f;
    float viewDepth = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int32_t shaderID = 0;
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
};

using RenderObjectList = std::vector<RenderObject>;

// Queues up to this one are drawn before the sky.
constexpr int32_t kLastOpaqueQueue = 2500;
constexpr int32_t kLastQueue = 5000;

// A camera's per-frame drawing state: the render objects split by queue, the view it draws them
// with and the temporary textures it hands back after the camera has rendered.
class RenderLoop {
public:
    explicit RenderLoop(Camera& camera);
    ~RenderLoop();

    Camera& GetCamera() const { return m_Camera; }
    // Taken when the loop starts; see IsCameraAlive.
    int32_t GetCameraID() const { return m_CameraID; }
    CullResults* GetCullResults() const { return m_CullResults; }
    const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    const Rectf& GetScreenRect() const { return m_ScreenRect; }
    bool GetSkipQueueCallbacks() const { return m_SkipQueueCallbacks; }
    int32_t GetQueueRangeBegin() const { return m_QueueRangeBegin; }
    int32_t GetQueueRangeEnd() const { return m_QueueRangeEnd; }
    const RenderObjectList& GetOpaqueObjects() const { return m_OpaqueObjects; }
    const RenderObjectList& GetTransparentObjects() const { return m_TransparentObjects; }

    // Kept until the camera has rendered; as many as its passes need.
    void AddTemporary(RenderTexture& texture) { m_Temporaries.push_back(&texture); }
    // Hands the temporaries back to the pool; with grabTextures also the grab passes' textures,
    // which belong to the render of the camera rendering now.
    void ReleaseTemporaries(bool grabTextures);
    size_t GetTemporaryCount() const { return m_Temporaries.size(); }

    // Render objects of both lists whose material or shader has gone since they were made are
    // cleared (material null), checked only when objects were destroyed since the last look.
    void DropDestroyedObjects();

    void Prepare(CullResults& results, bool skipQueueCallbacks);
    void BuildRenderObjects(const CullResults& results);
    void SetQueueRange(int32_t begin, int32_t end) {
        m_QueueRangeBegin = begin;
        m_QueueRangeEnd = end;
    }
    void Finish() { m_CullResults = nullptr; }
    RenderObjectList& GetOpaqueObjectsForDrawing() { return m_OpaqueObjects; }
    RenderObjectList& GetTransparentObjectsForDrawing() { return m_TransparentObjects; }
    // The forward loop's buffers, which last from render to render. A script that destroys the
    // camera frees them with the loop, so the forward loop reads nothing of them after a callback
    // did.
    ForwardLoopStorage& GetForwardStorage() { return *m_ForwardStorage; }
    ImageFilters& GetImageFilters() { return m_ImageFilters; }

private:
    void AddRenderObjects(const VisibleNode& node, const CullResults& results);

    Camera& m_Camera;
    int32_t m_CameraID = 0;
    CullResults* m_CullResults = nullptr;
    Matrix4x4f m_ViewMatrix;
    Vector3f m_CameraPosition;
    Rectf m_ScreenRect;
    bool m_SortByDepth = false;
    bool m_SkipQueueCallbacks = false;
    bool m_HasReplacementShader = false;
    int32_t m_QueueRangeBegin = 0;
    int32_t m_QueueRangeEnd = kLastOpaqueQueue + 1;
    RenderObjectList m_OpaqueObjects;
    RenderObjectList m_TransparentObjects;
    RenderMaterialCache m_Materials;
    std::unique_ptr<ForwardLoopStorage> m_ForwardStorage;
    std::vector<RenderTexture*> m_Temporaries;
    uint64_t m_CheckedRemovals = 0;
    ImageFilters m_ImageFilters;
};

// Builds the camera's render objects and draws them: queues up to 2500 through the rendering
// path, the sky, then the rest through the forward loop (the vertex-lit one on its path). Scripts called meanwhile may destroy
// renderers (their visible nodes lose them) and the camera (the loop ends at once).
void DoRenderLoop(RenderLoop& loop, int32_t renderingPath, CullResults& results, bool skipQueueCallbacks);

ImageFilters& GetRenderLoopImageFilters(RenderLoop& loop);
// Runs the camera's opaque-only filters (after the opaque queues) or the others (after all
// rendering) into the target; the frame is first grabbed where the filters read the back buffer.
void RenderLoopImageFilters(RenderLoop& loop, RenderTexture* target, bool opaqueOnly);

// Whether the camera of the ID still exists. Asked by ID after a script ran: a script that destroys
// the camera frees its render loop with it, so nothing of the loop may be read to find out.
bool IsCameraAlive(int32_t cameraID);

// Draws the list again into the depth textures the light pre-pass made: the depth texture (the
// transparent list only, where the device has depth textures and the camera asks for depth) and
// the depth-normals texture, each with its replacement shader; the camera's target is set up again
// after each with restoreMode 2 for the opaque list, else 18.
void UpdateDepthTexturesFromList(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                 const RenderObjectList& list, bool depthAlreadyResolved, bool isOpaqueList,
                                 bool restoreMode);

// The per-object inverse scale and LOD fade; ENABLE_LOD_FADE is on for every fade but exactly 0.999.
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale);

// What the light pre-pass hands back: the objects it left to the forward loop, the camera's
// depth textures it drew and whether the depth texture came from its own depth buffer.
struct PrePassOutputs {
    RenderObjectList forwardObjects;
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    // The main directional light's screen-space shadows, kept for release after the render.
    RenderTexture* mainLightShadows = nullptr;
    bool depthResolved = false;
};


} // namespace Orvex
