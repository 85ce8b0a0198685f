/*
 * Draws the registered GUI elements for a camera and finds the element under a screen point. The
 * interface that InitializeClass installs looks up the layer on the rendering camera's game object
 * and calls RenderGUILayer. That pass applies the registry's pending changes, sorts the elements
 * by depth and draws those in the camera's culling mask, while HitTest reads the same set and
 * applies nothing. Both take local z as the depth: larger values are drawn later and win hits.
 */
#include "Runtime/IMGUI/GUILayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GUILayerRendering.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUIElementRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <limits>

namespace Orvex {

namespace {

// Raycasts ignore this layer; its elements are drawn but never hit.
constexpr uint32_t kIgnoreRaycastLayer = 2;

// The local position is read, so moving a parent doesn't change the drawing order. An element
// without a game object or transform counts as depth 0.
float DepthOf(const GUIElement& element) {
    const GameObject* gameObject = element.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool IsInMask(const GUIElement& element, uint32_t mask) {
    const GameObject* gameObject = element.GetGameObject();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    // Layer 5 tests the bit worth 32. The layer must stay below 32 for the shift to be defined; an
    // element without a game object counts as layer 0.
    return (mask & (1u << layer)) != 0;
}

// Strictly less: elements of equal depth are drawn in no particular order.
bool IsShallower(const GUIElement* a, const GUIElement* b) {
    return DepthOf(*a) < DepthOf(*b);
}

// What the camera's render draws of the GUI: the layer on the camera's game object, when there is
// an enabled one.
struct CameraGUILayerRendering : GUILayerRendering {
    void RenderGUILayer(Camera& camera) override {
        const GameObject* gameObject = camera.GetGameObject();
        if (gameObject == nullptr)
            return;
        // The cast is unchecked and relies on the query returning only GUILayer or a class derived
        // from it.
        auto* layer = static_cast<GUILayer*>(gameObject->QueryComponentDerivedFrom(GUILayer::kClassID));
        if (layer != nullptr && layer->GetEnabled())
            layer->RenderGUILayer();
    }
};

// The installed interface is this object's address, so it has static storage and outlasts the time
// between InitializeClass and CleanupClass.
CameraGUILayerRendering g_CameraGUILayer;

const ModuleDoor kGUILayerDoors[] = {{"GUILayerRendering", &IsModuleInterfaceInstalled<GUILayerRendering>}};

} // namespace

Camera* GUILayer::GetCamera() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactType(Camera::kClassID))
                                 : nullptr;
}

void GUILayer::RenderGUILayer() {
    GUIElementRegistry* registry = GetGUIElementRegistry();
    if (registry == nullptr)
        return;
    // Done before the early return below, so changes are taken in and the pending list is emptied
    // even when this layer has no camera or nothing is registered.
    registry->ApplyPendingChanges();
    const GUIElementRegistry::ElementSet& ids = registry->GetElements();
    Camera* camera = GetCamera();
    if (ids.empty() || camera == nullptr)
        return;
    DynamicArray<GUIElement*> elements(kMemTempAlloc);
    // If the room can't be had, this pass draws nothing.
    if (!elements.reserve(ids.size()))
        return;
    for (int32_t id : ids) {
        // An ID that no longer resolves is passed over but stays in the set until a removal for it
        // is applied.
        if (GUIElement* element = PPtr<GUIElement>::Resolve(id))
            elements.push_back(element);
    }
    // Depths 3, -1 and 0 are drawn as -1, 0, 3, so the element at 3 ends up on top.
    std::sort(elements.begin(), elements.end(), &IsShallower);
    const uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetScreenViewportRect(true);
    // The pointers were collected before the drawing began, so RenderGUIElement must not destroy
    // an element that is still to come.
    for (GUIElement* element : elements) {
        if (IsInMask(*element, mask))
            element->RenderGUIElement(cameraRect);
    }
}

GUIElement* GUILayer::HitTest(const Vector3f& screenPosition) {
    Camera* camera = GetCamera();
    const GUIElementRegistry* registry = GetGUIElementRegistry();
    if (camera == nullptr || registry == nullptr)
        return nullptr;
    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    // Negating the whole test also turns away NaN coordinates, which fail every comparison. A
    // point at exactly 1 is already outside.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf cameraRect = camera->GetScreenViewportRect(true);
    // Spread over the whole window, not over the camera's viewport.
    const Rectf& window = GetRenderManager().GetWindowRect();
    // A viewport x of 0.25 in a window 800 wide gives 200, whatever the width of the camera's own
    // rectangle.
    const float x = viewport.x * window.width;
    const float y = viewport.y * window.height;
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);
    GUIElement* best = nullptr;
    // Below every finite depth, so the first element hit is accepted even when its z is negative.
    float bestDepth = -std::numeric_limits<float>::infinity();
    // Ascending IDs with a strictly greater depth to win: of equal depths the lowest ID stays.
    for (int32_t id : registry->GetElements()) {
        GUIElement* element = PPtr<GUIElement>::Resolve(id);
        if (element == nullptr || !IsInMask(*element, mask))
            continue;
        const float depth = DepthOf(*element);
        if (element->HitTest(x, y, cameraRect) && depth > bestDepth) {
            best = element;
            bestDepth = depth;
        }
    }
    return best;
}

const ModuleAreaDoors& GUILayer::GetDoors() {
    static const ModuleAreaDoors area{"the GUI layer", kGUILayerDoors};
    return area;
}

// The registry is made before the interface is installed, so a render that comes through the
// interface finds it there.
void GUILayer::InitializeClass() {
    CreateGUIElementRegistry();
    InstallModuleInterface<GUILayerRendering>(&g_CameraGUILayer);
}

// The reverse of InitializeClass: cameras lose the way in before the registry is destroyed.
void GUILayer::CleanupClass() {
    InstallModuleInterface<GUILayerRendering>(nullptr);
    DestroyGUIElementRegistry();
}

ORVEX_IMPLEMENT_CLASS(GUILayer, GUILayer::kClassID, Behaviour::kClassID, &GUILayer::InitializeClass, nullptr,
                      &GUILayer::CleanupClass)

} // namespace Orvex
