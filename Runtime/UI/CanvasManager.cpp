/*
 * Keeps the ordered list of root canvases and runs the UI passes over it, next to a per-canvas set
 * of renderers waiting to be synchronised. Creating the manager installs static functions as
 * player loop hooks and offers the same steps to standalone camera renders; destroying it takes
 * both away again. Each drawing pass returns early without roots, sets the global depth test mode
 * the UI shaders read, then hands the roots of its mode to their own drawing methods. The two
 * default UI materials are made on first request and kept apart from the manager's lifetime.
 */
#include "Runtime/UI/CanvasManager.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CanvasRendering.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasMeshBatch.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/CanvasScriptEvents.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orvex::UI {

namespace {

// The engine's comparison-function numbers as the UI shaders read them.
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

// Null before creation and after destruction, so the static passes that walk the roots check it
// first.
std::unique_ptr<CanvasManager> g_Manager;

// A standalone camera render asks for the two preparation steps and its own canvases.
class CanvasRenderingPasses : public CanvasRendering {
public:
    void WillRender() override { CanvasManager::AlignCameraCanvases(); }
    void PrepareRender() override { CanvasManager::InvokeSendWillRenderCanvases(); }
    void PrepareCanvases(Camera& camera) override { CanvasManager::RenderCanvasesForCamera(camera); }
};

CanvasRenderingPasses g_RenderingPasses;

// The value lives in the global property sheet and outlasts a pass, so each drawing pass sets its
// own before drawing. Without a sheet nothing is set.
void SetGUIZTestMode(float mode) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "orvex_GUIZTestMode");
    if (ShaderLang::PropertySheet* sheet = ShaderLang::GetGlobalPropertySheet())
        sheet->SetFloat(id, mode);
}

// Holds the material by instance ID, not pointer: once the material is gone the ID resolves to
// null and the next request makes a new one. The flag limits the missing-shader error to one until
// the slot is released.
struct DefaultMaterial {
    const char* shaderName;
    const char* materialName;
    int32_t material = 0;
    bool reported = false;
};

DefaultMaterial g_DefaultMaterial{"UI/Default", "Default UI Material"};
DefaultMaterial g_DefaultTextMaterial{"UI/Default Font", "Default Text Material"};

Material* GetDefaultMaterial(DefaultMaterial& slot) {
    if (Material* made = PPtr<Material>::Resolve(slot.material))
        return made;
    Shader* shader = Shader::Find(slot.shaderName);
    if (shader == nullptr) {
        // Drawing with nothing would pass null on to every renderer; the error shader shows the fault.
        if (!slot.reported)
            ReportErrorFormat(0, "The shader \"%s\" is missing: UI draws with the error shader", slot.shaderName);
        slot.reported = true;
        shader = Shader::GetErrorShader();
    }
    // The slot is still without a material on both failure returns, so the next call tries again
    // from the shader lookup.
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kCanvasRuntimeHideFlags);
    if (material == nullptr)
        return nullptr;
    material->SetName(slot.materialName);
    // From here on the stored material answers every request while it resolves, even one made with
    // the error shader; the named shader is not looked up again until then.
    slot.material = material->GetInstanceID();
    return material;
}

// An empty root list makes every pass a no-op, the device's state included.
bool HasRoots() {
    return g_Manager && !g_Manager->GetRootCanvases().empty();
}

} // namespace

CanvasManager* GetCanvasManager() {
    return g_Manager.get();
}

void CreateCanvasManager() {
    g_Manager = std::make_unique<CanvasManager>();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasPrepareWorldSpace = &CanvasManager::RenderWorldCanvases;
    hooks.canvasPrepareCameraSpace = &CanvasManager::RenderCameraCanvases;
    hooks.canvasRenderOverlay = &CanvasManager::RenderOverlays;
    hooks.canvasFitRootCanvases = &CanvasManager::UpdateCanvasRectTransforms;
    hooks.canvasPlaceCameraCanvases = &CanvasManager::AlignCameraCanvases;
    hooks.canvasWillRender = &CanvasManager::InvokeSendWillRenderCanvases;
    InstallAreaDoor<CanvasRendering>(kCanvasManagerLibrary, "CanvasRendering", &g_RenderingPasses);
}

void DestroyCanvasManager() {
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasPrepareWorldSpace = hooks.canvasPrepareCameraSpace = hooks.canvasRenderOverlay = nullptr;
    hooks.canvasFitRootCanvases = hooks.canvasPlaceCameraCanvases = hooks.canvasWillRender = nullptr;
    // Withdraws the interface only while it is still this one, so another implementation installed
    // since stays in place.
    if (FindModuleInterface<CanvasRendering>() == &g_RenderingPasses)
        InstallAreaDoor<CanvasRendering>(kCanvasManagerLibrary, "CanvasRendering", nullptr);
    // Goes last, when the hooks no longer lead to the manager.
    g_Manager.reset();
}

// Adding a canvas twice has no effect. Modes other than overlay go to the end of the list.
void CanvasManager::AddRootCanvas(Canvas& canvas) {
    if (std::find(m_RootCanvases.begin(), m_RootCanvases.end(), &canvas) != m_RootCanvases.end())
        return;
    if (canvas.GetRenderMode() != Canvas::kScreenSpaceOverlay) {
        m_RootCanvases.push_back(&canvas);
        return;
    }
    // The search stops at the first strictly greater order: with orders 0, 2 and 5 in the list, a
    // new 2 lands between 2 and 5.
    const auto after = std::find_if(m_RootCanvases.begin(), m_RootCanvases.end(), [&](const Canvas* root) {
        return root->GetSortingOrder() > canvas.GetSortingOrder();
    });
    m_RootCanvases.insert(after, &canvas);
}

void CanvasManager::RemoveRootCanvas(Canvas& canvas) {
    const auto found = std::find(m_RootCanvases.begin(), m_RootCanvases.end(), &canvas);
    if (found != m_RootCanvases.end())
        m_RootCanvases.erase(found);
    // Runs even when the canvas was not in the list, so a canvas that never was a root also loses
    // its pending renderers.
    ForgetDirtyRenderers(canvas);
}

void CanvasManager::ForgetDirtyRenderers(const Canvas& canvas) {
    m_DirtyRenderers.erase(canvas.GetInstanceID());
}

// A canvas that is not a root gives the number of roots, not -1: with three roots the answer is 3.
int32_t CanvasManager::GetRootIndex(const Canvas& canvas) const {
    const auto found = std::find(m_RootCanvases.begin(), m_RootCanvases.end(), &canvas);
    return static_cast<int32_t>(found - m_RootCanvases.begin());
}

void CanvasManager::SortRootCanvases() {
    // Each mode's canvases are ordered among themselves in the places the mode holds: a comparator
    // leaving different modes unordered would not be a strict weak order for one sort of all.
    for (int32_t mode : {Canvas::kScreenSpaceOverlay, Canvas::kScreenSpaceCamera}) {
        std::vector<Canvas*> group;
        for (Canvas* root : m_RootCanvases)
            if (root->GetRenderMode() == mode)
                group.push_back(root);
        // Overlays go by ascending sorting order and camera canvases by descending plane distance,
        // the farthest first; ties keep their present order. Overlays of order 3 and 1 around a
        // world canvas become 1, world, 3.
        std::stable_sort(group.begin(), group.end(), [mode](const Canvas* a, const Canvas* b) {
            return mode == Canvas::kScreenSpaceOverlay ? a->GetSortingOrder() < b->GetSortingOrder()
                                                       : a->GetPlaneDistance() > b->GetPlaneDistance();
        });
        auto next = group.begin();
        // The group holds as many canvases as the list has places of this mode, so the iterator
        // cannot run past its end. World-space canvases are never moved.
        for (Canvas*& root : m_RootCanvases)
            if (root->GetRenderMode() == mode)
                root = *next++;
    }
}

// Renderers are stored by instance ID in a set, so marking one several times synchronises it once.
void CanvasManager::AddDirtyRenderer(const Canvas* canvas, const CanvasRenderer& renderer) {
    if (canvas != nullptr)
        m_DirtyRenderers[canvas->GetInstanceID()].insert(renderer.GetInstanceID());
}

void CanvasManager::RemoveDirtyRenderer(const Canvas* canvas, const CanvasRenderer& renderer) {
    if (canvas == nullptr)
        return;
    // Looked up with find, as the index operator would leave an empty set behind for a canvas that
    // had none.
    const auto found = m_DirtyRenderers.find(canvas->GetInstanceID());
    if (found != m_DirtyRenderers.end())
        found->second.erase(renderer.GetInstanceID());
}

void CanvasManager::SyncDirtyRenderers(const Canvas* canvas) {
    if (canvas == nullptr)
        return;
    const auto found = m_DirtyRenderers.find(canvas->GetInstanceID());
    if (found == m_DirtyRenderers.end())
        return;
    // Taken out first: a renderer's synchronisation never adds to the set it is walked from.
    const std::set<int32_t> renderers = std::move(found->second);
    // A moved-from set is valid but its content is unspecified; clearing it makes sure that
    // nothing is synchronised twice.
    found->second.clear();
    for (int32_t id : renderers)
        if (CanvasRenderer* renderer = PPtr<CanvasRenderer>::Resolve(id))
            renderer->SyncToCanvas();
}

size_t CanvasManager::GetDirtyRendererCount(const Canvas& canvas) const {
    const auto found = m_DirtyRenderers.find(canvas.GetInstanceID());
    return found != m_DirtyRenderers.end() ? found->second.size() : 0;
}

template <class Body>
void CanvasManager::ForEachRootOfMode(int32_t mode, Body&& body) {
    // A pass may add or drop roots (scripts run in between): it walks a copy.
    const std::vector<Canvas*> roots = m_RootCanvases;
    // A negative mode takes every root. The mode is read when a root's turn comes, so a change
    // made by an earlier body counts, while a root added meanwhile waits for the next pass.
    for (Canvas* root : roots)
        if (mode < 0 || root->GetRenderMode() == mode)
            body(*root);
}

void CanvasManager::UpdateCanvasRectTransforms() {
    if (g_Manager)
        g_Manager->ForEachRootOfMode(-1, [](Canvas& canvas) { canvas.UpdateCanvasRectTransform(false); });
}

void CanvasManager::AlignCameraCanvases() {
    if (g_Manager)
        g_Manager->ForEachRootOfMode(Canvas::kScreenSpaceCamera,
                                     [](Canvas& canvas) { canvas.AlignToCameraAndNotify(); });
}

void CanvasManager::InvokeSendWillRenderCanvases() {
    GetModuleInterface<CanvasScriptEvents>().SendWillRenderCanvases();
}

void CanvasManager::RenderWorldCanvases() {
    if (!HasRoots())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    // Handed by reference from canvas to canvas, so each one starts from the value the previous
    // one left; every pass begins again at 0.
    uint16_t counter = 0;
    g_Manager->ForEachRootOfMode(Canvas::kWorldSpace,
                                 [&](Canvas& canvas) { canvas.RenderForCamera(nullptr, counter); });
}

void CanvasManager::RenderCameraCanvases() {
    if (!HasRoots())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    g_Manager->ForEachRootOfMode(Canvas::kScreenSpaceCamera,
                                 [&](Canvas& canvas) { canvas.RenderForCamera(canvas.GetCamera(), counter); });
}

void CanvasManager::RenderCanvasesForCamera(Camera& camera) {
    if (!HasRoots())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    // World canvases are drawn for whichever camera is given, camera canvases only for their own,
    // and overlays are left out. One walk over both modes keeps them in list order under a single
    // counter.
    g_Manager->ForEachRootOfMode(-1, [&](Canvas& canvas) {
        const int32_t mode = canvas.GetRenderMode();
        if (mode == Canvas::kWorldSpace || (mode == Canvas::kScreenSpaceCamera && canvas.GetCamera() == &camera))
            canvas.RenderForCamera(&camera, counter);
    });
}

void CanvasManager::RenderOverlays() {
    if (!HasRoots())
        return;
    GfxDevice& device = GetGfxDevice();
    // Rounded to whole pixels before the casts below, which would otherwise cut fractions off
    // towards zero.
    const Rectf window = RoundRectToPixels(GetModuleInterface<RenderLoopServices>().GetWindowRect());
    RectInt viewport{static_cast<int32_t>(window.x), static_cast<int32_t>(window.y),
                     static_cast<int32_t>(window.width), static_cast<int32_t>(window.height)};
    // Changes the rectangle in place for the device's render target, so it has to come before the
    // viewport is set.
    FlipRectToRenderTargetSpace(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Overlays pass the depth test whatever the cameras left in the depth buffer, so list order
    // decides what covers what.
    SetGUIZTestMode(kZTestAlways);
    g_Manager->ForEachRootOfMode(Canvas::kScreenSpaceOverlay, [](Canvas& canvas) { canvas.RenderOverlay(); });
}

Material* GetDefaultUIMaterial() {
    return GetDefaultMaterial(g_DefaultMaterial);
}

Material* GetDefaultUITextMaterial() {
    return GetDefaultMaterial(g_DefaultTextMaterial);
}

// Resetting both fields lets the next request build the material afresh and report a missing
// shader again. A material already gone is simply skipped.
void ReleaseDefaultUIMaterials() {
    for (DefaultMaterial* slot : {&g_DefaultMaterial, &g_DefaultTextMaterial}) {
        if (Material* material = PPtr<Material>::Resolve(slot->material))
            DestroySingleObject(material);
        slot->material = 0;
        slot->reported = false;
    }
}

} // namespace Orvex::UI
