// Assets/lobby/Tests/LobbyFrameTest.cpp
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIFontGlyphSource.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Game {

namespace {

// Draws one frame of a lobby scene through an added camera into a square framebuffer and compares
// the pixels read back with expected colours. SetUp stands the screen, the frame services and the
// shader up in that order, so DrawAtlas, which needs the shader, comes after it. LookAt makes the
// camera and keeps it in m_Camera, DrawFrame runs the scripts and then the cameras, and PixelAt
// reads what they left. ReleaseDrawCalls works while the scene's objects still stand; ReleaseFrame
// then destroys the camera and collects until nothing is left to finalize.
void ReleaseDrawCallsUnder(const OrvexEngine::Transform& under) {
    // From the last child down: destroying one at once shortens the list, which shifts only
    // indices already passed.
    for (int32_t child = under.childCount() - 1; child >= 0; --child) {
        const OrvexEngine::Transform transform = under.GetChild(child);
        const OrvexEngine::GameObject object = transform.gameObject();
        if (Orvex::ManagedStringToUTF8(object.name()) == "UIDrawCall") {
            // The mesh and material are reached through the object's components, so they go before
            // the object does.
            OrvexEngine::Object::DestroyImmediate(object.GetComponent<OrvexEngine::MeshFilter>().sharedMesh());
            OrvexEngine::Object::DestroyImmediate(object.GetComponent<OrvexEngine::MeshRenderer>().sharedMaterial());
            OrvexEngine::Object::DestroyImmediate(object);
        } else
            ReleaseDrawCallsUnder(transform);
    }
}

} // namespace

void LobbyFrameTest::SetUp() {
    GLESTestContextTest::SetUp();
    SetUpScreen(m_Size);
    m_Frame.emplace(m_Size);
    m_Shader.emplace();
}

void LobbyFrameTest::TearDown() {
    // The reverse of SetUp: the shader and the services go while the screen still stands.
    m_Shader.reset();
    m_Frame.reset();
    TearDownScreen();
}

void LobbyFrameTest::DrawAtlas(UIAtlas* atlas) {
    // A failed assertion leaves only this function; the calling test goes on unless it checks for
    // the failure.
    ASSERT_NE(atlas, nullptr);
    atlas->spriteMaterial.shader(m_Shader->GetShader());
    // The material hands its texture out as the base type, so it is wrapped again as a Texture2D
    // to reach Apply.
    OrvexEngine::Texture2D::FromManagedReference(atlas->spriteMaterial.mainTexture().ToManagedObject()).Apply();
}

void LobbyFrameTest::LookAt(float x, float y, float z, float scale, float depth) {
    m_Camera = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
        Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    std::string error;
    auto* transform =
        static_cast<Orvex::Transform*>(m_Camera->ProduceAndAttachComponent(Orvex::Transform::kClassID, error));
    transform->SetPosition(Orvex::Vector3f(x, y, z));
    auto* camera = static_cast<Orvex::Camera*>(m_Camera->ProduceAndAttachComponent(Orvex::Camera::kClassID, error));
    ASSERT_NE(camera, nullptr) << error;
    m_Camera->Activate();
    camera->SetOrthographic(true);
    // The orthographic size is half the height seen: 512 / 2 * 2 * 1 = 512 units, so 1024 from
    // bottom to top at scale 1.
    camera->SetOrthographicSize(m_Size / 2.0f * kUnitsPerPixel * scale);
    camera->SetNear(0.1f);
    camera->SetFar(100.0f);
    camera->SetDepth(depth);
    // The solid clear wipes what cameras of lower depth have drawn, so a pixel shows this camera's
    // view or black.
    camera->SetClearFlags(Orvex::Camera::kClearSolidColor);
    camera->SetBackgroundColor(Orvex::ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
}

void LobbyFrameTest::DrawFrame(LobbyScene& lobby) {
    lobby.RunFrames(1);
    // The late updates can still change what is drawn, so the renderers are brought up to date
    // after them and before the cameras.
    Orvex::GetLateBehaviourManager()->Update();
    Orvex::GetRenderManager().UpdateAllRenderers();
    // The cameras draw into the whole frame, not into the window the scene's fingers touch.
    const Orvex::Rectf window = Orvex::GetRenderManager().GetWindowRect();
    Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{0.0f, 0.0f, static_cast<float>(m_Size), static_cast<float>(m_Size)});
    Orvex::GetRenderManager().RenderCameras();
    // Put back so that touches in later frames meet the window the scene expects.
    Orvex::GetRenderManager().SetWindowRect(window);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
}

// Takes units at scale 1, with the camera's middle on the middle pixel. At a size of 512, (100,
// -40) gives pixel (50 + 256, -20 + 256) = (306, 236). Under another scale the caller divides the
// point by it first.
Orvex::GLESTestPixel LobbyFrameTest::PixelAt(float x, float y) const {
    return Orvex::ReadFramebufferPixel(static_cast<int>(std::lround(x / kUnitsPerPixel)) + m_Size / 2,
                                       static_cast<int>(std::lround(y / kUnitsPerPixel)) + m_Size / 2);
}

void LobbyFrameTest::ExpectEdgesOfEveryScreen(LobbyScene& lobby, const Orvex::GLESTestPixel& colour,
                                              const std::string& what) {
    // Half the camera's height and its half widths at 4:3 and 16:9, each 5 units inside.
    constexpr float kTop = 395.0f;
    // Half of 800 * 4 / 3 is 533.3 and half of 800 * 16 / 9 is 711.1; less 5 and cut to whole
    // units they are 528 and 706.
    constexpr float kSides[] = {528.0f, 706.0f};
    // Sees 1.5 times the lobby's width, past the long screen's sides.
    constexpr float kScale = 1.5f;
    LookAt(0.0f, 0.0f, -10.0f, kScale);
    DrawFrame(lobby);
    // The middles of top and bottom serve both screens; the loops add six points for each width,
    // 14 in all.
    std::vector<std::pair<float, float>> edges{{0.0f, kTop}, {0.0f, -kTop}};
    for (const float side : kSides)
        for (const float x : {side, -side})
            for (const float y : {kTop, 0.0f, -kTop})
                edges.emplace_back(x, y);
    // At scale 1.5 a pixel covers 3 units, so 706 / 1.5 = 470.7 reads column 235 + 256 = 491 of
    // 512.
    for (const auto& [x, y] : edges)
        ExpectColour(PixelAt(x / kScale, y / kScale), colour,
                     what + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")");
}

void LobbyFrameTest::ExpectColour(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected,
                                  const std::string& what) {
    // Three channels are compared and a fourth is left out; EXPECT lets the loop go on, so each
    // wrong channel is reported.
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 3)
            << what << " channel " << channel << ": " << int(pixel[channel]) << " for " << int(expected[channel]);
}

void LobbyFrameTest::ReleaseDrawCalls(LobbyScene& lobby) {
    if (const OrvexEngine::GameObject root = lobby.Find("UI Root"))
        ReleaseDrawCallsUnder(root.transform());
}

void LobbyFrameTest::ReleaseFrame() {
    // Null when the test never called LookAt.
    if (m_Camera != nullptr)
        Orvex::DestroyObjectHighLevel(m_Camera, true);
    m_Camera = nullptr;
    UIFontGlyphSource::ForgetAll();
    // A finalizer can let go of further objects, so the collection repeats until a pass runs none.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

} // namespace Game
