// Tools/ContentBuilder/EngineDemo/CanvasLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/CanvasLevel.h"

#include "Game/DemoLevelLayout.h"
#include "Game/DemoScripts.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/Font.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Controls/ScrollRect.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/Graphics/Text.h"
#include "Runtime/UI/RectTransform.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinFont.h"

#include <fstream>
#include <iterator>

namespace Orvex {

// The game objects go first, because their components use the scripts, font and atlas destroyed
// after them. It also copes with a level whose Build stopped halfway, as the lists hold just what
// was made.
CanvasLevel::~CanvasLevel() {
    // Children go with their roots.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    // Null when Build never ran or did not find the script class.
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
    for (ScriptAsset* script : m_UIScripts)
        DestroySingleObject(script);
    for (Object* asset : m_Assets)
        DestroySingleObject(asset);
}

// Makes the camera, the three canvases with a square each and the overlay's controls, then puts
// all the game objects on the canvas layer and switches them on. On failure it stops at once and
// leaves what it made to the destructor.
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
    // Shares the camera's x, and the camera stands at z 0, so the canvas lies kCanvasWorldDepth
    // along z from it. The scale brings the canvas's units down or up to world units.
    worldTransform->SetPosition(Vector3f(kCanvasOffsetX, 0.0f, kCanvasWorldDepth));
    worldTransform->SetLocalScale(Vector3f(kCanvasWorldScale, kCanvasWorldScale, kCanvasWorldScale));
    if (!AddSquare(*overlay, script, kCanvasOverlaySquareX, kCanvasSquareY) ||
        !AddSquare(*placed, script, kCanvasCameraSquareX, kCanvasSquareY) ||
        !AddSquare(*world, script, kCanvasWorldSquareX, kCanvasWorldSquareY) || !AddControls(*overlay))
        return false;
    // Runs last so that it reaches all the game objects added above, controls included, and so
    // that they are activated with their components and references in place. The list also holds
    // components and other objects, which the cast skips.
    for (Object* object : m_Objects.Get())
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            gameObject->SetLayer(kCanvasLayer);
            gameObject->SetActive(true);
        }
    return true;
}

// Makes the level's own camera, which draws nothing but the canvas layer.
Camera* CanvasLevel::AddCamera() {
    GameObject* gameObject = m_Objects.AddGameObject("CanvasCamera", Vector3f(kCanvasOffsetX, 0.0f, 0.0f));
    if (gameObject == nullptr)
        return nullptr;
    // Recorded before the camera component is added, so the destructor removes the object even if
    // that fails.
    m_GameObjects.push_back(gameObject);
    auto* camera = m_Objects.Add<Camera>(*gameObject);
    if (camera == nullptr)
        return nullptr;
    // Over everything the other cameras drew; its canvases compare depth with nothing of theirs.
    camera->SetClearFlags(Camera::kClearDepth);
    // Cameras draw in order of depth, so this one comes after those with a depth below 10.
    camera->SetDepth(10.0f);
    camera->SetFieldOfView(kCanvasFieldOfView);
    // A mask has one bit per layer: layer 5, for instance, would give 1 << 5 = 32. It must name
    // the layer Build sets on the objects, or the camera would not show them.
    camera->SetCullingMask(1u << kCanvasLayer);
    return camera;
}

// Builds the object by hand instead of through AddGameObject, since its transform has to be a rect
// transform. The other methods rely on this when they cast GetTransformComponent to RectTransform.
GameObject* CanvasLevel::AddUIObject(const char* name, Transform* parent) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    m_Objects.Append(*gameObject);
    // Roots alone are recorded here; a child is destroyed along with its parent, and listing it
    // too would destroy it twice.
    if (parent == nullptr)
        m_GameObjects.push_back(gameObject);
    auto* rect = m_Objects.Add<UI::RectTransform>(*gameObject);
    if (rect == nullptr)
        return nullptr;
    if (parent != nullptr)
        rect->SetParent(parent, 0);
    return gameObject;
}

// Makes a root object with a canvas. The camera is null except for the camera canvas.
UI::Canvas* CanvasLevel::AddCanvas(const char* name, int32_t mode, Camera* camera) {
    GameObject* gameObject = AddUIObject(name, nullptr);
    auto* canvas = gameObject != nullptr ? m_Objects.Add<UI::Canvas>(*gameObject) : nullptr;
    if (canvas == nullptr)
        return nullptr;
    canvas->SetRenderMode(mode);
    canvas->SetCamera(camera);
    return canvas;
}

// Adds a child of the canvas with a renderer, a place and the level's script. The renderer and
// rect are set up before the script component is added.
bool CanvasLevel::AddSquare(UI::Canvas& canvas, const ScriptAsset& script, float x, float y) {
    GameObject* square = AddUIObject("CanvasSquare", canvas.GetGameObject()->GetTransformComponent());
    if (square == nullptr || m_Objects.Add<UI::CanvasRenderer>(*square) == nullptr)
        return false;
    auto* rect = static_cast<UI::RectTransform*>(square->GetTransformComponent());
    rect->SetSizeDelta(Vector2f{kCanvasSquareSize, kCanvasSquareSize});
    rect->SetAnchoredPosition(Vector2f{x, y});
    return m_Objects.AddScript(*square, script) != nullptr;
}

} // namespace Orvex

namespace Orvex {

// Makes a script asset for a class of the UI assembly and adds a component of it. The result is
// the component, whose fields callers then set by name or through its instance.
ScriptBehaviour* CanvasLevel::AddUIScript(GameObject& gameObject, const char* nameSpace,
                                          const char* className) {
    ScriptAsset* script = m_Objects.AddScriptAsset(OrvexEngine::UI::kUIAssemblyName, nameSpace, className);
    if (script == nullptr)
        return nullptr;
    // Recorded before the component is made, so the destructor frees the script even when
    // AddScript fails.
    m_UIScripts.push_back(script);
    return m_Objects.AddScript(gameObject, *script);
}

// Common base of the button, the slider parts, the input field and the scroll view with its
// content. The caller places the image and adds any further scripts.
GameObject* CanvasLevel::AddImage(const char* name, Transform* parent, const Vector2f* size) {
    GameObject* gameObject = AddUIObject(name, parent);
    if (gameObject == nullptr || m_Objects.Add<UI::CanvasRenderer>(*gameObject) == nullptr ||
        AddUIScript(*gameObject, OrvexEngine::UI::kUINamespace, "Image") == nullptr)
        return nullptr;
    auto* rect = static_cast<UI::RectTransform*>(gameObject->GetTransformComponent());
    // With a size the anchors stay as they were created, and callers may still change them, as
    // AddScrollView does.
    if (size != nullptr) {
        rect->SetSizeDelta(*size);
        return gameObject;
    }
    // A rect's size is its anchors' span of the parent plus the size delta. Anchors from 0 to 1
    // with a delta of 0 thus give the parent's own size: under a parent 200 wide, 200 * (1 - 0) +
    // 0 = 200.
    rect->SetAnchorMin(Vector2f{0.0f, 0.0f});
    rect->SetAnchorMax(Vector2f{1.0f, 1.0f});
    rect->SetSizeDelta(Vector2f{0.0f, 0.0f});
    return gameObject;
}

// The overlay's raycaster, the event system that reads touches, the button, the slider, the input
// field and the scroll view.
bool CanvasLevel::AddControls(UI::Canvas& overlay) {
    // The raycaster belongs on the canvas's own object, where it finds the canvas whose graphics
    // it tests.
    GameObject& canvas = *overlay.GetGameObject();
    GameObject* events = m_Objects.AddGameObject("EventSystem", Vector3f(0.0f, 0.0f, 0.0f));
    if (events == nullptr ||
        AddUIScript(canvas, OrvexEngine::UI::kUINamespace, "GraphicRaycaster") == nullptr)
        return false;
    m_GameObjects.push_back(events);
    // The event system is kept in a variable because its selected object is set once the button
    // exists.
    ScriptBehaviour* system =
        AddUIScript(*events, OrvexEngine::EventSystems::kEventSystemsNamespace, "EventSystem");
    if (system == nullptr || AddUIScript(*events, OrvexEngine::EventSystems::kEventSystemsNamespace,
                                         "TouchInputModule") == nullptr)
        return false;
    const Vector2f buttonSize{kCanvasButtonWidth, kCanvasButtonHeight};
    GameObject* button = AddImage("CanvasButton", canvas.GetTransformComponent(), &buttonSize);
    if (button == nullptr || AddUIScript(*button, OrvexEngine::UI::kUINamespace, "Button") == nullptr)
        return false;
    static_cast<UI::RectTransform*>(button->GetTransformComponent())
        ->SetAnchoredPosition(Vector2f{kCanvasButtonX, kCanvasButtonY});
    // Written under the field's former name, as levels made before its rename store it.
    if (!LevelObjects::SetScriptReference(*system, "m_Selected", GetOrCreateScriptingObject(button)))
        return false;
    // These hang their controls under the overlay after the button; the first failure skips the
    // rest.
    return AddSlider(canvas.GetTransformComponent()) && AddInputField(canvas.GetTransformComponent()) &&
           AddScrollView(canvas.GetTransformComponent());
}

// A track image with a fill area and its fill, and a handle area whose handle slides over it.
bool CanvasLevel::AddSlider(Transform* canvas) {
    // The track carries the Slider script. Under it lie two plain areas, one holding the fill and
    // one the handle, and the script gets references to those two images' rects.
    const Vector2f size{kCanvasSliderWidth, kCanvasSliderHeight};
    GameObject* track = AddImage("CanvasSlider", canvas, &size);
    ScriptBehaviour* slider =
        track != nullptr ? AddUIScript(*track, OrvexEngine::UI::kUINamespace, "Slider") : nullptr;
    if (slider == nullptr)
        return false;
    auto* trackRect = static_cast<UI::RectTransform*>(track->GetTransformComponent());
    trackRect->SetAnchoredPosition(Vector2f{kCanvasSliderX, kCanvasSliderY});
    GameObject* fillArea = AddUIObject("FillArea", trackRect);
    GameObject* handleArea = AddUIObject("HandleArea", trackRect);
    if (fillArea == nullptr || handleArea == nullptr)
        return false;
    // Both areas cover the whole track, so the fill and the handle are measured against its full
    // length.
    for (GameObject* area : {fillArea, handleArea}) {
        auto* rect = static_cast<UI::RectTransform*>(area->GetTransformComponent());
        rect->SetAnchorMin(Vector2f{0.0f, 0.0f});
        rect->SetAnchorMax(Vector2f{1.0f, 1.0f});
        rect->SetSizeDelta(Vector2f{0.0f, 0.0f});
    }
    GameObject* fill = AddImage("Fill", fillArea->GetTransformComponent(), nullptr);
    GameObject* handle = AddImage("Handle", handleArea->GetTransformComponent(), nullptr);
    if (fill == nullptr || handle == nullptr)
        return false;
    // Replaces the zero delta AddImage set for a stretched image. Once both x anchors meet at one
    // point their span is 0 and the handle is exactly this wide, while its height stays that of
    // the area.
    static_cast<UI::RectTransform*>(handle->GetTransformComponent())
        ->SetSizeDelta(Vector2f{kCanvasSliderHandleWidth, 0.0f});
    // The fields take rect transforms, so the objects' transforms are passed and not the game
    // objects.
    return LevelObjects::SetScriptReference(*slider, "m_FillRect",
                                            GetOrCreateScriptingObject(fill->GetTransformComponent())) &&
           LevelObjects::SetScriptReference(*slider, "m_HandleRect",
                                            GetOrCreateScriptingObject(handle->GetTransformComponent()));
}

Object* CanvasLevel::AddFont() {
    // A file that cannot be opened simply yields no bytes, which the check below reports. Binary
    // mode keeps the font data unchanged.
    std::ifstream file(kBuiltinFontFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texture2D* atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    // The atlas and the font are listed before the check, so the destructor frees them on failure
    // as well. They stay out of m_Objects and so out of the level's own objects.
    m_Assets.push_back(atlas);
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Assets.push_back(font);
    // One clear texel: a stored image the load accepts; the font sizes its atlas on first use.
    if (bytes.empty() || !atlas->InitTexture(1, 1, kTexFormatAlpha8, 0, 1)) {
        PrintfConsole("The canvas level's font %s cannot be read\n", kBuiltinFontFile);
        return nullptr;
    }
    atlas->SetName("Canvas Font Texture");
    // Reset comes before the assignments, so that the values set below are the ones that stand.
    font->Reset();
    font->SetName("CanvasFont");
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 16;
    // The bytes move into the font, leaving the local vector unusable for its old contents; the
    // empty check has to come earlier.
    font->m_FontData = std::move(bytes);
    font->m_Texture = PPtr<Texture>(atlas->GetInstanceID());
    font->m_FontNames = {"Arial"};
    // Called once the data, size and texture are all in place, as if the font had just been read
    // from a file.
    font->OnLoaded(Font::kLoadedFromFile);
    m_FontInstanceID = font->GetInstanceID();
    return font;
}

// A field image with a label stretched over it, in the font.
bool CanvasLevel::AddInputField(Transform* canvas) {
    // The field object carries the image and the InputField script; the label is its child with a
    // renderer and a Text script. The font goes into the label and the label into the field.
    const Vector2f size{kCanvasInputWidth, kCanvasInputHeight};
    GameObject* field = AddImage("CanvasInputField", canvas, &size);
    ScriptBehaviour* input =
        field != nullptr ? AddUIScript(*field, OrvexEngine::UI::kUINamespace, "InputField") : nullptr;
    if (input == nullptr)
        return false;
    auto* fieldRect = static_cast<UI::RectTransform*>(field->GetTransformComponent());
    fieldRect->SetAnchoredPosition(Vector2f{kCanvasInputX, kCanvasInputY});
    GameObject* label = AddUIObject("Text", fieldRect);
    if (label == nullptr || m_Objects.Add<UI::CanvasRenderer>(*label) == nullptr)
        return false;
    auto* labelRect = static_cast<UI::RectTransform*>(label->GetTransformComponent());
    // Stretches the label over the field, as AddImage does for an image without a size.
    labelRect->SetAnchorMin(Vector2f{0.0f, 0.0f});
    labelRect->SetAnchorMax(Vector2f{1.0f, 1.0f});
    labelRect->SetSizeDelta(Vector2f{0.0f, 0.0f});
    ScriptBehaviour* text = AddUIScript(*label, OrvexEngine::UI::kUINamespace, "Text");
    Object* font = AddFont();
    if (text == nullptr || font == nullptr)
        return false;
    // The instance can be read as Text because the component was made from the class of that name
    // just above.
    auto* shown = reinterpret_cast<OrvexEngine::UI::Text*>(text->GetInstance());
    // The text holds an engine-side font, so the native font is first given its scripting object
    // and then wrapped.
    shown->m_FontData.m_Font = OrvexEngine::Font(AsEngineObject(GetOrCreateScriptingObject(font)));
    // Under the field's former name, as the input module reads older levels.
    return LevelObjects::SetScriptReference(*input, "text", shown);
}

// A masked view image whose scroll rect moves a taller content image hung from its top.
bool CanvasLevel::AddScrollView(Transform* canvas) {
    // The view carries the image, the ScrollRect and the Mask, which clips the content to the
    // view's image. The content is its child.
    const Vector2f size{kCanvasScrollWidth, kCanvasScrollHeight};
    GameObject* view = AddImage("CanvasScrollView", canvas, &size);
    ScriptBehaviour* scroll =
        view != nullptr ? AddUIScript(*view, OrvexEngine::UI::kUINamespace, "ScrollRect") : nullptr;
    if (scroll == nullptr || AddUIScript(*view, OrvexEngine::UI::kUINamespace, "Mask") == nullptr)
        return false;
    auto* viewRect = static_cast<UI::RectTransform*>(view->GetTransformComponent());
    viewRect->SetAnchoredPosition(Vector2f{kCanvasScrollX, kCanvasScrollY});
    // The width is a delta, not a size: with the x anchors at 0 and 1 below, 0 means as wide as
    // the view. The y anchors meet at 1, so the height is taken as it stands.
    const Vector2f contentSize{0.0f, kCanvasScrollContentHeight};
    GameObject* content = AddImage("Content", viewRect, &contentSize);
    if (content == nullptr)
        return false;
    auto* contentRect = static_cast<UI::RectTransform*>(content->GetTransformComponent());
    contentRect->SetAnchorMin(Vector2f{0.0f, 1.0f});
    contentRect->SetAnchorMax(Vector2f{1.0f, 1.0f});
    // A pivot on the top edge, matching the anchors, makes the content's position the distance of
    // its top from the view's top, and extra height reaches downwards.
    contentRect->SetPivot(Vector2f{0.5f, 1.0f});
    auto* shown = reinterpret_cast<OrvexEngine::UI::ScrollRect*>(scroll->GetInstance());
    // The content is as wide as the view, so it scrolls vertically alone.
    shown->m_Horizontal = false;
    return LevelObjects::SetScriptReference(*scroll, "m_Content", GetOrCreateScriptingObject(contentRect));
}

} // namespace Orvex
