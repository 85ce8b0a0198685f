// Tools/ContentBuilder/EngineDemo/TextLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/TextLevel.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/TextMesh.h"

namespace Orvex {

namespace {

// Anchors are stored as plain numbers. Counted row by row in a grid of three by three, the centre
// is 1 * 3 + 1 = 4.
constexpr int16_t kTextUpperLeft = 0;
constexpr int16_t kTextMiddleCenter = 4;
// The 16-pixel font's line about a fifth of a unit high: a small sign at the text's depth.
constexpr float kTextMeshCharacterSize = 0.1f;

} // namespace

// The game objects go first, taking their components along, because the sign's renderer refers to
// the material. This also clears up after a Build that failed halfway.
TextLevel::~TextLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    if (m_FontMaterial != nullptr)
        DestroySingleObject(m_FontMaterial);
}

// Returns false at the first object or component that cannot be made and leaves the rest to the
// destructor. Call it once per level: a second call would overwrite m_FontMaterial and lose the
// first material.
bool TextLevel::Build() {
    m_FontMaterial = static_cast<Material*>(
        Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    GameObject* cameraObject = AddGameObject("TextCamera", kTextOffsetX, 0, 0);
    auto* camera = cameraObject != nullptr ? m_Objects.Add<Camera>(*cameraObject) : nullptr;
    // The order of the tests matters: camera is null whenever cameraObject is, so the object is
    // dereferenced only when it exists.
    if (m_FontMaterial == nullptr || camera == nullptr || m_Objects.Add<GUILayer>(*cameraObject) == nullptr)
        return false;
    // What the demo drew before stays; the camera only adds its texts.
    camera->SetClearFlags(Camera::kClearNothing);

    GameObject* title = AddGameObject("GUITextBlocks", kGUITextX, kGUITextY, 0);
    auto* element = title != nullptr ? m_Objects.Add<GUIText>(*title) : nullptr;
    if (element == nullptr)
        return false;
    element->m_Text = kTextBlocks;
    element->m_Anchor = kTextUpperLeft;

    GameObject* sign = AddGameObject("TextMeshBlocks", kTextOffsetX, kTextMeshHeight, kTextMeshDepth);
    // Each step needs the one before it, so one null check on text covers the chain. If the filter
    // fails, renderer and text become null too.
    auto* filter = sign != nullptr ? m_Objects.Add<MeshFilter>(*sign) : nullptr;
    auto* renderer = filter != nullptr ? m_Objects.Add<MeshRenderer>(*sign) : nullptr;
    auto* text = renderer != nullptr ? m_Objects.Add<TextMesh>(*sign) : nullptr;
    if (text == nullptr)
        return false;
    // The slot must exist before slot 0 can be filled.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(m_FontMaterial->GetInstanceID()), 0);
    text->m_Text = kTextBlocks;
    text->m_Anchor = kTextMiddleCenter;
    text->m_CharacterSize = kTextMeshCharacterSize;
    // Activation waits until every component has its settings, so none becomes active half set up.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

// Gives 0, the ID of no object, until Build has made the material.
int32_t TextLevel::GetFontMaterialInstanceID() const {
    return m_FontMaterial != nullptr ? m_FontMaterial->GetInstanceID() : 0;
}

// Build adds its objects through here, because m_GameObjects is what it activates and what the
// destructor destroys. A failed creation is returned as null and not recorded.
GameObject* TextLevel::AddGameObject(const char* name, float x, float y, float z) {
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(x, y, z));
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

} // namespace Orvex
