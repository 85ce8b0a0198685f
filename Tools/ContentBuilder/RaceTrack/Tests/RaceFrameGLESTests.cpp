// The race scene drawn by the real OpenGL ES device (Mesa, headless) as the game loads it: every
// shader of the track parsed from its stored text for the device, a shader that does not parse
// drawn by the magenta error shader as the game's built-in one draws it. From above, the player's
// car shows its skin, and the burst its nitro fires at its tail draws in the particles' own
// colours, never magenta.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/ui/Tests/UIFrameServices.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h"
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

namespace Game {
namespace {

// The race scene's environment comes with the atlas's tests of the same program.

constexpr int32_t kSize = 48;
// Three units of the track across the screen, 16 pixels a unit.
constexpr float kHalfView = 1.5f;
constexpr Orvex::GLESTestPixel kMagenta = {255, 0, 255, 255};

// The device's shader language, the built-in error shader, and the cars' skin shader the game's
// settings hand the spawner.
class TrackShaders : public Orvex::BuiltinShaderServices {
public:
    TrackShaders() {
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Error = RaceTrackShaders::MakeShader("Shader \"Hidden/InternalErrorShader\" {\n"
                                               "    SubShader { Pass { Color (1,0,1,1) } }\n"
                                               "}\n");
        Orvex::Shader::SetErrorShader(m_Error);
        m_CarSkin = RaceTrackShaders::MakeShader(RaceTrackShaders::CarShaderText());
        Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(this);
    }
    // After the track, whose shaders that did not parse share the error shader's form.
    ~TrackShaders() override {
        // The renderers without a material drew with the default one, made over the error shader.
        Orvex::DestroySingleObject(Orvex::Material::GetDefaultMaterial());
        Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(nullptr);
        Orvex::Shader::SetErrorShader(nullptr);
        for (Orvex::Shader* shader : {m_CarSkin, m_Error})
            if (shader != nullptr)
                Orvex::DestroySingleObject(shader);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    TrackShaders(const TrackShaders&) = delete;
    TrackShaders& operator=(const TrackShaders&) = delete;

    Orvex::Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Internal-ErrorShader.shader" ? m_Error : nullptr;
    }
    bool Parsed() const { return m_Error != nullptr && m_CarSkin != nullptr; }
    OrvexEngine::Shader CarSkin() const {
        return OrvexEngine::Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(m_CarSkin)));
    }

    // Every other shader parsed from its stored text, then every material made again over its
    // shader, as the objects of a loaded bundle wake.
    void LoadTheTrack() const {
        Orvex::DynamicArray<int32_t> objects;
        Orvex::Object::FindAllObjectIDsOfType(Orvex::Shader::kClassID, &objects, false);
        for (const int32_t id : objects) {
            auto* shader = Orvex::PPtr<Orvex::Shader>::Resolve(id);
            if (shader != nullptr && shader != m_Error && shader != m_CarSkin)
                shader->SetScript(std::string(shader->GetText().data(), shader->GetText().size()));
        }
        objects.clear();
        Orvex::Object::FindAllObjectIDsOfType(Orvex::Material::kClassID, &objects, false);
        for (const int32_t id : objects)
            if (auto* material = Orvex::PPtr<Orvex::Material>::Resolve(id))
                material->OnLoaded(0);
    }

private:
    Orvex::Shader* m_Error = nullptr;
    Orvex::Shader* m_CarSkin = nullptr;
};

class RaceFrameGLES : public Orvex::GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame.emplace(kSize);
        m_Shaders.emplace();
        ASSERT_TRUE(m_Shaders->Parsed());
    }
    void TearDown() override {
        if (m_Camera != nullptr)
            Orvex::DestroyObjectHighLevel(m_Camera, true);
        m_Scene.reset();
        m_Shaders.reset();
        m_Frame.reset();
        TearDownScreen();
    }

    // A camera straight above the point looking down on it, drawn after the race's own cameras
    // over what they drew, seeing all but the display's and the result screens' layers.
    void LookDownOn(const Orvex::Vector3f& point) {
        m_Camera = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
            Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        std::string error;
        auto* transform =
            static_cast<Orvex::Transform*>(m_Camera->ProduceAndAttachComponent(Orvex::Transform::kClassID, error));
        transform->SetPosition(point + Orvex::Vector3f(0.0f, 10.0f, 0.0f));
        transform->SetRotation(Orvex::EulerToQuaternion(Orvex::Vector3f(std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f)));
        auto* camera = static_cast<Orvex::Camera*>(m_Camera->ProduceAndAttachComponent(Orvex::Camera::kClassID, error));
        ASSERT_NE(camera, nullptr) << error;
        m_Camera->Activate();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHalfView);
        camera->SetNear(0.1f);
        camera->SetFar(100.0f);
        camera->SetDepth(1000.0f);
        camera->SetCullingMask(~((1u << RaceTrack::kHudLayer) | (1u << RaceTrack::kResultLayer) |
                                 (1u << RaceTrack::kTutorialLayer)));
        camera->SetClearFlags(Orvex::Camera::kClearSolidColor);
        camera->SetBackgroundColor(Orvex::ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // One frame of the race, then its cameras and this one.
    void DrawFrame() {
        m_Scene->RunFrame();
        Orvex::GetRenderManager().UpdateAllRenderers();
        Orvex::GetRenderManager().RenderCameras();
        m_Device->SetRenderTargets(m_BackColor, nullptr);
    }

    static size_t MagentaPixels() {
        size_t count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                count += Orvex::ReadFramebufferPixel(x, y) == kMagenta ? 1 : 0;
        return count;
    }

    // The frame's pixels within 3 of the colour in each channel.
    static size_t PixelsOf(const std::array<uint8_t, 4>& colour) {
        size_t count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Orvex::GLESTestPixel pixel = Orvex::ReadFramebufferPixel(x, y);
                bool near = true;
                for (size_t channel = 0; channel < 3; ++channel)
                    near = near && std::abs(pixel[channel] - colour[channel]) <= 3;
                count += near ? 1 : 0;
            }
        return count;
    }

    std::optional<UITests::UIFrameServices> m_Frame;
    std::optional<TrackShaders> m_Shaders;
    std::optional<RaceScene> m_Scene;
    Orvex::GameObject* m_Camera = nullptr;
};

TEST_F(RaceFrameGLES, ThePlayersCarShowsItsSkinAndItsNitroBurstNoMagenta) {
    m_Scene.emplace(DrivableRace(2), 2);
    ASSERT_TRUE(m_Scene->Built());
    {
        const Orvex::ConsoleCapture console;
        m_Shaders->LoadTheTrack();
        EXPECT_EQ(console.GetText().find("Unsupported"), std::string::npos) << console.GetText();
    }
    // The cars the game knows have their skins.
    m_Scene->AddDataManager();
    ASSERT_NE(DataManager::GetStore(), nullptr);
    DataManager::GetStore()->allCarList = {1000, 1001};
    ASSERT_TRUE(StartWithCarShaders(*m_Scene, m_Shaders->CarSkin()));
    Orvex::GameObject* car = m_Scene->Car(0);
    ASSERT_NE(car, nullptr);
    LookDownOn(car->GetTransformComponent()->GetPosition());
    // What the held nitro fires at the car's tail each frame.
    auto* logic = OrvexEngine::GameObject::Find("Car0").GetComponent<CarBaseLogic>();
    ASSERT_NE(logic, nullptr);
    for (int32_t burst = 0; burst < 8; ++burst)
        logic->emitNitroBurst();
    DrawFrame();

    const Orvex::GLESTestPixel middle = Orvex::ReadFramebufferPixel(kSize / 2, kSize / 2);
    // Car 0 is car 1000, of its own model.
    const std::array<uint8_t, 4> skin = RaceTrack::SkinColour(1000);
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(middle[channel] - skin[channel]), 3) << "channel " << channel;
    EXPECT_EQ(MagentaPixels(), 0u);
}

// Car 1 races on its painted skin, car 0 on no skin, as a test bed race of cars not ending in 1
// does: car 1's roof shows its paint and its windscreen, and car 0 the stand-in's plain light
// grey, not a smear of the atlas's corner.
TEST_F(RaceFrameGLES, ACarShowsItsSkinsPaintAndGlassBesideACarWithoutASkin) {
    m_Scene.emplace(DrivableRace(2), 2);
    ASSERT_TRUE(m_Scene->Built());
    m_Shaders->LoadTheTrack();
    m_Scene->AddDataManager();
    ASSERT_NE(DataManager::GetStore(), nullptr);
    DataManager::GetStore()->allCarList = {1001};
    ASSERT_TRUE(StartWithCarShaders(*m_Scene, m_Shaders->CarSkin()));
    for (Orvex::GameObject* car : {m_Scene->Car(0), m_Scene->Car(1)})
        ASSERT_NE(car, nullptr);

    LookDownOn(m_Scene->Car(1)->GetTransformComponent()->GetPosition());
    DrawFrame();
    EXPECT_GT(PixelsOf(RaceTrack::SkinColour(1001)), 20u);
    EXPECT_GT(PixelsOf(RaceTrack::kSkinGlass), 4u);
    Orvex::DestroyObjectHighLevel(m_Camera, true);
    m_Camera = nullptr;

    LookDownOn(m_Scene->Car(0)->GetTransformComponent()->GetPosition());
    DrawFrame();
    const Orvex::GLESTestPixel middle = Orvex::ReadFramebufferPixel(kSize / 2, kSize / 2);
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(middle[channel] - 204), 3) << "channel " << channel;
}

} // namespace
} // namespace Game
