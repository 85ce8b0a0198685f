// Assets/garage/Tests/GarageFrameTest.cpp
#include "Assets/garage/Tests/GarageFrameTest.h"

#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UIAtlas.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

namespace Game {
namespace {

// Goes down the whole tree because a layer belongs to one object and isn't inherited. Children
// added after this call keep their own layer.
void SetLayer(const OrvexEngine::GameObject& object) {
    object.layer(UITests::kUILayer);
    const OrvexEngine::Transform transform = object.transform();
    for (int32_t child = 0; child < transform.childCount(); ++child)
        SetLayer(transform.GetChild(child).gameObject());
}

} // namespace

void GarageFrameTest::SetUp() {
    // The context comes first, as the screen, the scene and the shader made below need a device to
    // draw with.
    GLESTestContextTest::SetUp();
    SetUpScreen(kSize);
    m_Scene = std::make_unique<GarageScene>();
    m_Shader = std::make_unique<UITests::UITestShader>();
}

void GarageFrameTest::TearDown() {
    // The camera goes before the scene, which would take it with every other object.
    m_Frame.reset();
    m_Scene.reset();
    m_Shader.reset();
    TearDownScreen();
}

void GarageFrameTest::Frame(const OrvexEngine::GameObject& screen, UIAtlas& atlas, const OrvexEngine::GameObject& centre) {
    // Undoes the root's scale: with a root at 0.002 the unit is 500, and 500 x 0.002 is one world
    // unit a pixel. Only x is read, so the root must be scaled evenly and not by zero.
    const float unit = 1.0f / m_Scene->Lobby().Find("UI Root").transform().localScale().x;
    screen.transform().localScale({unit, unit, unit});
    SetLayer(screen);
    if (OrvexEngine::Camera camera = m_Scene->Lobby().Find(LoadMenuManager::kCameraPath).GetComponent<OrvexEngine::Camera>())
        camera.enabled(false);
    atlas.spriteMaterial.shader(m_Shader->GetShader());
    OrvexEngine::Texture2D::FromManagedReference(atlas.spriteMaterial.mainTexture().ToManagedObject()).Apply();
    // Read after the rescale, which moves the screen's children; a position taken earlier would
    // aim the camera at the old place.
    const OrvexEngine::Vector3 at = centre.transform().position();
    m_Frame = std::make_unique<UITests::UIFrameCamera>(kSize, at.x, at.y);
}

void GarageFrameTest::DrawFrame() {
    m_Scene->RunFrames(1);
    Orvex::GetLateBehaviourManager()->Update();
    Orvex::GetFixedBehaviourManager()->Update();
    Orvex::GetRenderManager().UpdateAllRenderers();
    Orvex::GetRenderManager().RenderCameras();
    // Sets the back colour as the target again once the cameras are done, with no depth surface.
    m_Device->SetRenderTargets(m_BackColor, nullptr);
}

} // namespace Game
