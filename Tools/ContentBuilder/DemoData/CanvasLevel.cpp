// Tools/ContentBuilder/DemoData/CanvasLevel.cpp
#include "Tools/ContentBuilder/DemoData/CanvasLevel.h"

#include "Game/DemoLevelLayout.h"
#include "Game/DemoScripts.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace Orvex {

// The list holds the camera's object and the three canvases; the squares are parented to canvases
// and so are not listed. The script asset belongs to no game object and is destroyed by itself,
// after the squares whose scripts use it.
CanvasLevel::~CanvasLevel() {
    // Children go with their roots.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

// A failure returns at once and leaves what was made so far to the destructor, so a level that
// failed to build can simply be dropped.
bool CanvasLevel::Build() {
    m_Script = m_Objects.AddScriptAsset(kGameAssemblyName, kGameNamespace, kCanvasModeSquareName);
    Camera* camera = AddCamera();
    if (m_Script == nullptr || camera == nullptr)
        return false;
    const ScriptAsset& script = *m_Script;
    UI::Canvas* overlay = AddCanvas("OverlayCanvas", UI::Canvas::kScreenSpaceOverlay, nullptr);
    UI::Canvas* placed = AddCanvas("CameraCanvas", UI::Canvas::kScreenSpaceCamera, camera);
    UI::Canvas* world = AddCanvas("WorldCanvas", UI::Canvas::kWorldSpace, nullptr);
    if (overlay == nullptr || placed == nullptr || world == nullptr)
        return false;
    placed->SetPlaneDistance(kCanvasPlaneDistance);
    Transform* worldTransform = world->GetGameObject()->GetTransformComponent();
    // The canvas shares the camera's x and y and differs in z alone, which puts it straight ahead.
    // The scale shrinks or grows canvas units to world units: a square there measures
    // kCanvasSquareSize * kCanvasWorldScale.
    worldTransform->SetPosition(Vector3f(kCanvasOffsetX, 0.0f, kCanvasWorldDepth));
    worldTransform->SetLocalScale(Vector3f(kCanvasWorldScale, kCanvasWorldScale, kCanvasWorldScale));
    if (!AddSquare(*overlay, script, kCanvasOverlaySquareX, kCanvasSquareY) ||
        !AddSquare(*placed, script, kCanvasCameraSquareX, kCanvasSquareY) ||
        !AddSquare(*world, script, kCanvasWorldSquareX, kCanvasWorldSquareY))
        return false;
    // This walks the level's whole object list because the squares are missing from m_GameObjects;
    // the cast skips components and the script asset. Activation comes last, when the components
    // and their settings are in place.
    for (Object* object : m_Objects.Get())
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            gameObject->SetLayer(kCanvasLayer);
            gameObject->SetActive(true);
        }
    return true;
}

Camera* CanvasLevel::AddCamera() {
    GameObject* gameObject = m_Objects.AddGameObject("CanvasCamera", Vector3f(kCanvasOffsetX, 0.0f, 0.0f));
    if (gameObject == nullptr)
        return nullptr;
    // The object is recorded before its camera is added, so it is still destroyed if that step
    // fails.
    m_GameObjects.push_back(gameObject);
    auto* camera = m_Objects.Add<Camera>(*gameObject);
    if (camera == nullptr)
        return nullptr;
    // Over everything the other cameras drew; its canvases compare depth with nothing of theirs.
    camera->SetClearFlags(Camera::kClearDepth);
    camera->SetDepth(10.0f);
    camera->SetFieldOfView(kCanvasFieldOfView);
    // The mask has the single bit of the canvas layer, so the camera draws nothing on other
    // layers. Build must give that same layer to the canvases and squares, or they vanish from
    // this camera.
    camera->SetCullingMask(1u << kCanvasLayer);
    return camera;
}

// Without a parent the object is a root and is recorded for destruction; with one it is left to
// its root, since listing it too would destroy it twice.
GameObject* CanvasLevel::AddUIObject(const char* name, Transform* parent) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    m_Objects.Append(*gameObject);
    if (parent == nullptr)
        m_GameObjects.push_back(gameObject);
    auto* rect = m_Objects.Add<UI::RectTransform>(*gameObject);
    if (rect == nullptr)
        return nullptr;
    if (parent != nullptr)
        rect->SetParent(parent, 0);
    return gameObject;
}

// The camera is null for the overlay and world canvases; Build passes one for the camera canvas
// alone.
UI::Canvas* CanvasLevel::AddCanvas(const char* name, int32_t mode, Camera* camera) {
    GameObject* gameObject = AddUIObject(name, nullptr);
    auto* canvas = gameObject != nullptr ? m_Objects.Add<UI::Canvas>(*gameObject) : nullptr;
    if (canvas == nullptr)
        return nullptr;
    canvas->SetRenderMode(mode);
    canvas->SetCamera(camera);
    return canvas;
}

bool CanvasLevel::AddSquare(UI::Canvas& canvas, const ScriptAsset& script, float x, float y) {
    GameObject* square = AddUIObject("CanvasSquare", canvas.GetGameObject()->GetTransformComponent());
    if (square == nullptr || m_Objects.Add<UI::CanvasRenderer>(*square) == nullptr)
        return false;
    // The cast holds because AddUIObject gives its objects a RectTransform as their transform
    // component.
    auto* rect = static_cast<UI::RectTransform*>(square->GetTransformComponent());
    rect->SetSizeDelta(Vector2f(kCanvasSquareSize, kCanvasSquareSize));
    rect->SetAnchoredPosition(Vector2f(x, y));
    // The script is added last, once the square has its renderer, size and position.
    return m_Objects.AddScript(*square, script) != nullptr;
}

} // namespace Orvex
