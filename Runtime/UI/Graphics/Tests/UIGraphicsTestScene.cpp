// Runtime/UI/Graphics/Tests/UIGraphicsTestScene.cpp
#include "Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

namespace OrvexEngine::UI {
namespace {

// An empty behaviour. The scene adds objects by class name, so the fixture needs one plain class
// to put on them.
struct Plain : Orvex::ScriptBehaviourLayout {};

// The UI assembly is registered and opened before the test class is defined.
void DefineTestClasses(Orvex::ManagedImage& image) {
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    Game::DefineClass<Plain, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "Plain");
}

// Runs once for the whole test program: the engine's scene environment first, then the UI graphics
// and the test image's classes, which the fixture's scenes look up by name.
class UIGraphicsEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterUIGraphics();
        Game::RegisterKitTestImages(&DefineTestClasses);
        RegisterUIAssembly();
    }
};

// Registered during static initialization, since googletest needs environments added before the
// tests run. It takes ownership, so nothing here deletes the pointer.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UIGraphicsEnvironment);

template <typename Facade>
Facade FacadeOf(Orvex::Object* object) {
    // Gets the native object's managed counterpart, creating it if there is none yet, and wraps
    // that in the API type.
    return Facade(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

} // namespace

// The scene is built first because the canvas object is added to it. The "Plain" behaviour is just
// the way to reach the new GameObject.
UIGraphicsTest::UIGraphicsTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
    m_Canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"Plain"})).gameObject();
    m_Canvas.AddComponent<RectTransform>();
    m_Canvas.AddComponent<Canvas>();
}

UIGraphicsTest::~UIGraphicsTest() {
    // The registries and shared graphic state are cleared before the made objects go, so they do
    // not carry over into the next test. The scene, being a member, is destroyed after this body.
    CanvasUpdateRegistry::Reset();
    GraphicRegistry::Reset();
    Graphic::Reset();
    for (Orvex::Object* made : m_Made)
        Orvex::DestroySingleObject(made);
}

GameObject UIGraphicsTest::AddRect(float width, float height) {
    const GameObject object = ScriptBehaviour(m_Scene.AddObject("Graphic", {"Plain"})).gameObject();
    const RectTransform rect = object.AddComponent<RectTransform>();
    object.AddComponent<CanvasRenderer>();
    rect.SetParent(m_Canvas.transform());
    // Sized after parenting, so nothing SetParent does to the local values can change the size
    // asked for.
    rect.sizeDelta({width, height});
    return object;
}

Texture2D UIGraphicsTest::MakeTexture(int32_t width, int32_t height) {
    Orvex::Texture2D* texture = Orvex::NewTexture2DObject(Orvex::Texture2D::kAwakeFromCode, Orvex::kMemBaseObject);
    m_Made.push_back(texture);
    // A failed allocation is reported as a test failure, but the facade is still returned and the
    // test goes on.
    EXPECT_TRUE(texture->InitTexture(width, height, Orvex::kTexFormatRGBA32, 0, 1));
    return FacadeOf<Texture2D>(texture);
}

// The way back from a facade to the engine object. The result is dereferenced, so the texture must
// still be alive.
Orvex::Texture2D& UIGraphicsTest::NativeOf(Texture2D texture) {
    return *static_cast<Orvex::Texture2D*>(Orvex::ScriptingObjectToObject(
        Orvex::AsScripting(texture.ToManagedObject()), Orvex::Texture2D::kClassID));
}

Sprite UIGraphicsTest::MakeSprite(float width, float height, Orvex::Vector4Layout border, float pixelsPerUnit) {
    auto* sprite = static_cast<Orvex::Sprite*>(
        Orvex::Object::Produce(Orvex::Sprite::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    m_Made.push_back(sprite);
    // The casts drop fractions: a width of 10.5 would give a 10-texel texture under a 10.5-wide
    // sprite. Whole sizes keep the two equal.
    const Texture2D texture = MakeTexture(static_cast<int32_t>(width), static_cast<int32_t>(height));
    sprite->SetRect(Orvex::Rectf{0, 0, width, height});
    sprite->SetBorder(Orvex::Vector4f{border.x, border.y, border.z, border.w});
    sprite->SetPixelsToUnits(pixelsPerUnit);
    // The render data is filled in by hand, with the texture by instance ID and a texture
    // rectangle equal to the sprite's own.
    Orvex::SpriteRenderData& data = sprite->GetRenderData();
    data.texture = Orvex::PPtr<Orvex::Texture2D>(texture.GetInstanceID());
    data.textureRect = Orvex::Rectf{0, 0, width, height};
    return FacadeOf<Sprite>(sprite);
}

void UIGraphicsTest::Render() {
    Canvas::ForceUpdateCanvases();
}

std::vector<UIVertex> UIGraphicsTest::VerticesOf(GameObject object) {
    const CanvasRenderer renderer = object.GetComponent<CanvasRenderer>();
    const auto* native = static_cast<Orvex::UI::CanvasRenderer*>(Orvex::ScriptingObjectToObject(
        Orvex::AsScripting(renderer.ToManagedObject()), Orvex::UI::CanvasRenderer::kClassID));
    // Copied out, so a test can keep the vertices from before and after a later Render. No
    // vertices give an empty vector.
    return {native->GetVertices(), native->GetVertices() + native->GetVertexCount()};
}

} // namespace OrvexEngine::UI
