// The cars' per-frame effects on the track: the dust and skid-mark accumulators, the shadow's
// scale, and the ghost's fade-in.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/ParticleEmission.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The race scene's environment comes with the companions' tests of the same program.

class EffectTest : public testing::Test {
protected:
    void SetUp() override {
        Orvex::InstallModuleInterface<IParticleEmission>(&m_Particles);
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(1) != nullptr; }, 300));
        m_Scene.RunFrames(2);
    }
    void TearDown() override { Orvex::InstallModuleInterface<IParticleEmission>(nullptr); }

    CarBaseLogic& Logic(int32_t car) {
        return *OrvexEngine::GameObject::Find("Car" + std::to_string(car)).GetComponent<CarBaseLogic>();
    }

    IParticleEmission m_Particles;
    RaceScene m_Scene{DrivableRace(2)};
};

TEST_F(EffectTest, BelowSpeedTwoTheDustFillsAndDrainsButNothingIsEmitted) {
    CarBaseLogic& car = Logic(1);
    const OrvexEngine::GameObject emitter("Dust");
    car.dustEmitter = emitter.transform();
    car.dustEmitterTransform = emitter.transform();
    car.dustEmitSource = OrvexEngine::ScriptBehaviour(&car).transform();
    car.currentTerrainType = static_cast<int32_t>(TerrainType::Asphalt);
    car.carGrounded = true;
    car.isSkidding = false;
    const struct {
        float speed;
        size_t emitted;
    } cases[] = {{0.0f, 0}, {1.9f, 0}, {2.0f, 1}};
    for (const auto& c : cases) {
        m_Particles.emitted.clear();
        car.carCurrentSpeed = c.speed;
        car.dustEmitCount = 0.99f;
        car.UpdateParticleEffects();
        // 3 a second at standstill, one drained.
        EXPECT_NEAR(car.dustEmitCount, 0.99f + 0.02f * (c.speed * 0.01f + 0.05f) * 60.0f - 1.0f, 1e-5f) << c.speed;
        EXPECT_EQ(m_Particles.emitted.size(), c.emitted) << c.speed;
    }
    OrvexEngine::Object::DestroyImmediate(emitter);
}

TEST_F(EffectTest, ALongFrameMakesAtMostOneSkidEmission) {
    CarBaseLogic& car = Logic(1);
    const OrvexEngine::GameObject emitter("SkidMarks");
    car.skidMarkEmitter = emitter.transform();
    car.skidMarkSafe = true;
    car.carGrounded = true;
    car.isSkidding = true;
    car.carCurrentSpeed = 0.0f;
    car.currentTerrainType = static_cast<int32_t>(TerrainType::Asphalt);
    car.skidEmitCount = 5.0f;
    car.UpdateParticleEffects();
    // One emission at each rear wheel.
    EXPECT_EQ(m_Particles.emitted.size(), 2u);
    EXPECT_NEAR(car.skidEmitCount, 5.0f + 0.02f * 45.0f - 1.0f, 1e-5f);
    // A computer car of a slow device leaves none.
    m_Particles.emitted.clear();
    car.skidMarkSafe = false;
    car.UpdateParticleEffects();
    EXPECT_TRUE(m_Particles.emitted.empty());
    OrvexEngine::Object::DestroyImmediate(emitter);
}

TEST(CarEffects, TheShadowShrinksWithItsDistanceToNothingPast19) {
    const struct {
        float distance;
        float scale;
    } cases[] = {{0.5f, 1.0f + 0.5f / 18.0f}, {1.0f, 1.0f}, {10.0f, 0.5f}, {19.0f, 0.0f}, {25.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CarBaseLogic::ShadowScale(c.distance), c.scale, 1e-6f) << c.distance;
}

TEST_F(EffectTest, TheGhostFadesInToItsAlphaAndStays) {
    CarBaseLogic& car = Logic(1);
    const OrvexEngine::Renderer body =
        OrvexEngine::ScriptBehaviour(&car).transform().Find("CarBody").gameObject().GetComponent<OrvexEngine::Renderer>();
    ASSERT_TRUE(body);
    const struct {
        float from;
        float to;
    } cases[] = {{0.0f, 0.44f}, {0.5f, 0.5f}};
    const UITests::UITestShader shader;
    for (const auto& c : cases) {
        const OrvexEngine::Material material = OrvexEngine::Material::New(shader.GetShader());
        material.color(Orvex::ColorLayout{0.5f, 0.5f, 0.5f, c.from});
        body.material(material);
        car.TweenGhostShaderAlpha();
        m_Scene.RunFrames(150);
        EXPECT_NEAR(body.material().color().a, c.to, 1e-4f) << c.from;
        OrvexEngine::Object::DestroyImmediate(material);
    }
}

} // namespace
} // namespace Game
