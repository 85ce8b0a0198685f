// The racing cars' skins from their car bundles packed on the real OpenGL ES device: each car's
// body and wheels draw from one skin's share of the atlas, the atlas the GPU holds shows that car's
// skin where its coordinates point, a skin two cars share is packed once, the models keep their
// coordinates, and the ghost draws the whole of its own skin.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Resources.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game {
namespace {

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

// The texture coordinates of a car part's mesh.
std::vector<OrvexEngine::Vector2> CoordinatesOf(OrvexEngine::Transform part) {
    const OrvexEngine::Mesh mesh = part.gameObject().GetComponent<OrvexEngine::MeshFilter>().sharedMesh();
    auto* uvs = mesh ? reinterpret_cast<ArrayOf<OrvexEngine::Vector2>*>(mesh.uv()) : nullptr;
    return uvs != nullptr ? std::vector<OrvexEngine::Vector2>(uvs->begin(), uvs->end())
                          : std::vector<OrvexEngine::Vector2>();
}

// Where coordinates lie: their least and greatest u and v, and their mean.
struct Extent {
    OrvexEngine::Vector2 least{2, 2}, most{-1, -1}, mean{0, 0};
};

Extent ExtentOf(const std::vector<OrvexEngine::Vector2>& uvs) {
    Extent extent;
    for (const OrvexEngine::Vector2& uv : uvs) {
        extent.least = {std::min(extent.least.x, uv.x), std::min(extent.least.y, uv.y)};
        extent.most = {std::max(extent.most.x, uv.x), std::max(extent.most.y, uv.y)};
        extent.mean = {extent.mean.x + uv.x / float(uvs.size()), extent.mean.y + uv.y / float(uvs.size())};
    }
    return extent;
}

const Orvex::Texture2D& EngineTexture(OrvexEngine::Texture texture) {
    return *static_cast<const Orvex::Texture2D*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(texture.ToManagedObject()), Orvex::Texture2D::kClassID));
}

OrvexEngine::Transform CarRoot(const RaceData& race, int32_t car) {
    return race.raceCarData[size_t(car)]->carGO.Get().transform();
}

class CarAtlasGLES : public Orvex::GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(16);
        // The device converts the textures' texels to what the driver takes.
        Orvex::TextureImageServices::Install();
    }
    void TearDown() override {
        Orvex::InstallModuleInterface<Orvex::GfxImageServices>(nullptr);
        TearDownScreen();
    }

    // The texel of the texture at the coordinate, as the GPU holds it.
    Orvex::GLESTestPixel TexelAt(const Orvex::Texture2D& texture, OrvexEngine::Vector2 uv) const {
        const unsigned name = m_Device->GetNativeTexture(static_cast<Orvex::TextureID>(texture.GetTextureID()));
        return Orvex::ReadTexturePixel(name, static_cast<int>(uv.x * float(texture.GetDataWidth())),
                                       static_cast<int>(uv.y * float(texture.GetDataHeight())));
    }
    static Orvex::GLESTestPixel SkinOf(int32_t modelNo) {
        const std::array<uint8_t, 4> skin = RaceTrack::SkinColour(modelNo);
        return {skin[0], skin[1], skin[2], skin[3]};
    }
};

TEST_F(CarAtlasGLES, EachCarsCoordinatesPointAtItsOwnSkinInTheAtlasAndTheModelsAndGhostKeepTheirs) {
    AnyCarCard cards;
    const UITests::UITestShader shader;
    // Three racing cars and the ghost; car 1002 has the model and skin of 1001.
    auto race = GhostLeagueRace(4, 1003);
    RaceScene scene(race, 4);
    // The cars the game knows have their skins.
    scene.AddDataManager();
    ASSERT_NE(DataManager::GetStore(), nullptr);
    DataManager::GetStore()->allCarList = {1000, 1001, 1003};
    ASSERT_TRUE(StartWithCarShaders(scene, shader.GetShader()));
    const Spawner* spawner = OrvexEngine::GameObject::Find("Spawner").GetComponent<Spawner>();
    const Orvex::Texture2D& atlas = EngineTexture(spawner->textureAtlas);
    EXPECT_FALSE(atlas.IsReadable());
    // One skin's share of the atlas.
    const float width = float(RaceTrack::kSkinSize) / float(atlas.GetDataWidth());
    const float height = float(RaceTrack::kSkinSize) / float(atlas.GetDataHeight());
    const int32_t models[] = {1000, 1001, 1001};
    std::vector<Extent> bodies;
    for (int32_t car = 0; car < 3; ++car) {
        const OrvexEngine::Transform root = CarRoot(*race, car);
        const Extent body = ExtentOf(CoordinatesOf(root.Find("CarBody")));
        EXPECT_NEAR(body.most.x - body.least.x, width, 1e-6f) << car;
        EXPECT_NEAR(body.most.y - body.least.y, height, 1e-6f) << car;
        // The wheels draw from the same share.
        const Extent wheel = ExtentOf(CoordinatesOf(root.Find("WheelRearRight")));
        EXPECT_EQ(wheel.least.x, body.least.x) << car;
        EXPECT_EQ(wheel.most.y, body.most.y) << car;
        EXPECT_EQ(TexelAt(atlas, body.mean), SkinOf(models[car])) << car;
        bodies.push_back(body);
    }
    EXPECT_EQ(bodies[1].least.x, bodies[2].least.x);
    EXPECT_EQ(bodies[1].least.y, bodies[2].least.y);
    EXPECT_TRUE(bodies[0].least.x != bodies[1].least.x || bodies[0].least.y != bodies[1].least.y);
    // Each car moved its own copy: the model's mesh keeps the whole skin.
    const OrvexEngine::Transform model =
        OrvexEngine::GameObject::FromManagedReference(OrvexEngine::Resources::Load("Car/1000/Model").ToManagedObject())
            .transform();
    const Extent whole = ExtentOf(CoordinatesOf(model.Find("Body")));
    EXPECT_EQ(whole.least.x, 0.0f);
    EXPECT_EQ(whole.most.x, 1.0f);
    // The ghost draws the whole of its own skin.
    const OrvexEngine::Transform ghost = race->ghostCarGo.Get().transform();
    const Extent own = ExtentOf(CoordinatesOf(ghost.Find("CarBody")));
    EXPECT_EQ(own.least.x, 0.0f);
    EXPECT_EQ(own.most.y, 1.0f);
    const OrvexEngine::Material ghostMaterial =
        ghost.Find("CarBody").gameObject().GetComponent<OrvexEngine::Renderer>().sharedMaterial();
    const Orvex::Texture2D& ghostSkin = EngineTexture(ghostMaterial.mainTexture());
    EXPECT_EQ(ghostSkin.GetDataWidth(), RaceTrack::kSkinSize);
    // The skin itself stays readable.
    const Orvex::ColorRGBAf texel = ghostSkin.GetPixelBilinear(0, own.mean.x, own.mean.y);
    const auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(channel * 255.0f)); };
    EXPECT_EQ((Orvex::GLESTestPixel{byte(texel.r), byte(texel.g), byte(texel.b), byte(texel.a)}), SkinOf(1003));
    // Made by script, they outlive the test's scene.
    const OrvexEngine::Material shared =
        CarRoot(*race, 0).Find("CarBody").gameObject().GetComponent<OrvexEngine::Renderer>().sharedMaterial();
    for (const OrvexEngine::Object made :
         {OrvexEngine::Object(shared), OrvexEngine::Object(ghostMaterial), OrvexEngine::Object(spawner->textureAtlas)})
        OrvexEngine::Object::DestroyImmediate(made);
}

} // namespace
} // namespace Game
