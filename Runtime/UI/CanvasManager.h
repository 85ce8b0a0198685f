// Runtime/UI/CanvasManager.h
#pragma once
// The one object knowing every root canvas and which canvas renderers have pending changes for
// which canvas; its passes fill the player loop's canvas hooks: fitting screen-space roots to the
// screen and their cameras, raising the scripts' rebuild event, and drawing the canvases.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Orvex {
class Camera;
class Material;
}

namespace Orvex::UI {

class Canvas;
class CanvasRenderer;

class CanvasManager {
public:
    void AddRootCanvas(Canvas& canvas);
    // Also forgets the canvas's dirty renderers.
    void RemoveRootCanvas(Canvas& canvas);
    // The list length when the canvas is not a root.
    int32_t GetRootIndex(const Canvas& canvas) const;
    void SortRootCanvases();
    const std::vector<Canvas*>& GetRootCanvases() const { return m_RootCanvases; }

    void AddDirtyRenderer(const Canvas* canvas, const CanvasRenderer& renderer);
    void RemoveDirtyRenderer(const Canvas* canvas, const CanvasRenderer& renderer);
    void SyncDirtyRenderers(const Canvas* canvas);
    // The canvas leaves the manager: its set goes with it.
    void ForgetDirtyRenderers(const Canvas& canvas);
    size_t GetDirtyRendererCount(const Canvas& canvas) const;

    // The player loop's canvas hooks.
    static void UpdateCanvasRectTransforms();
    static void AlignCameraCanvases();
    static void InvokeSendWillRenderCanvases();
    static void RenderWorldCanvases();
    static void RenderCameraCanvases();
    static void RenderOverlays();
    // For a camera rendered on its own: world canvases and the camera canvases of that camera.
    static void RenderCanvasesForCamera(Camera& camera);

private:
    template <class Body>
    void ForEachRootOfMode(int32_t mode, Body&& body);

    std::vector<Canvas*> m_RootCanvases;
    // By instance IDs: an entry never outlives its canvas or its renderers.
    std::map<int32_t, std::set<int32_t>> m_DirtyRenderers;
};

// Null before the canvas class is initialised and after its clean-up.
CanvasManager* GetCanvasManager();
// The library whose install entry, the manager's creation, fills the canvases' door.
inline constexpr const char* kCanvasManagerLibrary = "OrvexUI";
void CreateCanvasManager();
void DestroyCanvasManager();

// Made on first request and kept: "UI/Default" and "UI/Default Font"; the error shader stands in
// for a missing one, reported once.
Material* GetDefaultUIMaterial();
Material* GetDefaultUITextMaterial();
void ReleaseDefaultUIMaterials();

} // namespace Orvex::UI
