// The cars' per-frame effects on the track: the shared emitters and sprays each car takes, the dust
// and skid-mark accumulators, the shadow's scale, the ghost's fade-in, and the frame-rate check.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/race/car/ArraySlot.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/RenderManager.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace Game {
namespace {

// The race scene's environment comes with the companions' tests of the same program.

class EffectTest : public testing::Test {
protected:
    // Every test leans on the cars already being there, and they appear only while the scene runs.
    // The wait is bounded at 300 frames; if it runs out, the fatal check here keeps the test's
    // body from running.
    void SetUp() override {
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(1) != nullptr; }, 300));
        m_Scene.RunFrames(2);
    }

    // The car is looked up by name and its component dereferenced with no null check, so this may
    // be called only after the set-up has seen the cars.
    CarBaseLogic& Logic(int32_t car) {
        return *OrvexEngine::GameObject::Find("Car" + std::to_string(car)).GetComponent<CarBaseLogic>();
    }

    // The track's shared emitter of that name, and how many particles it holds.
    OrvexEngine::Transform EmitterTransform(const char* name) { return OrvexEngine::GameObject::Find(name).transform(); }
    // Counts on the native emitter found under the track. The emitters are shared, so tests
    // compare the count before and after a step and not its absolute value. The name must belong
    // to an object with an emitter, as neither lookup is checked.
    size_t Particles(const char* name) {
        const auto* emitter = static_cast<Orvex::ParticleEmitter*>(
            m_Scene.Track().Find(name)->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID));
        return emitter->GetParticles().size();
    }
    RaceScene m_Scene{DrivableRace(2)};
};

// The accumulator and the emission are checked apart. Each case crosses one and drains by one, but
// only the case at speed 2.0 adds a particle.
TEST_F(EffectTest, BelowSpeedTwoTheDustFillsAndDrainsButNothingIsEmitted) {
    CarBaseLogic& car = Logic(1);
    // This fixture adds no game settings, which is where the cars get their shared emitters, so
    // the test hands the emitter to the car itself.
    car.dustEmitter = EmitterTransform("DustEmitter0");
    car.dustEmitterTransform = car.dustEmitter.transform();
    car.dustEmitSource = OrvexEngine::ScriptBehaviour(&car).transform();
    car.currentTerrainType = static_cast<int32_t>(TerrainType::Asphalt);
    car.carGrounded = true;
    car.isSkidding = false;
    const struct {
        float speed;
        size_t emitted;
    } cases[] = {{0.0f, 0}, {1.9f, 0}, {2.0f, 1}};
    for (const auto& c : cases) {
        const size_t before = Particles("DustEmitter0");
        car.carCurrentSpeed = c.speed;
        // Starts just under one, so a single update crosses it. At speed 0 it gains 0.02 * 0.05 *
        // 60 = 0.06 and ends at 0.05; at speed 2.0 it gains 0.084 and ends at 0.074.
        car.dustEmitCount = 0.99f;
        car.UpdateParticleEffects();
        // 3 a second at standstill, one drained.
        EXPECT_NEAR(car.dustEmitCount, 0.99f + 0.02f * (c.speed * 0.01f + 0.05f) * 60.0f - 1.0f, 1e-5f) << c.speed;
        EXPECT_EQ(Particles("DustEmitter0") - before, c.emitted) << c.speed;
    }
}

// The shared emitters draw with one material of the track's, each only while it holds particles.
TEST_F(EffectTest, TheSharedEmittersDrawTheirParticlesWithOneMaterial) {
    const auto rendererOf = [&](const char* name) {
        return static_cast<Orvex::ParticleRenderer*>(
            m_Scene.Track().Find(name)->QueryComponentDerivedFrom(Orvex::ParticleRenderer::kClassID));
    };
    // Holds instance IDs, and equal ones collapse. A size of one after the loop therefore means
    // that all four renderers share the same material, not just equal looking ones.
    std::set<int32_t> materials;
    for (const char* name : {"DustEmitter0", "DustEmitter6", "SkidMarkEmitter", "NitroBurstEmitter"}) {
        const Orvex::ParticleRenderer* renderer = rendererOf(name);
        ASSERT_NE(renderer, nullptr) << name;
        ASSERT_EQ(renderer->GetMaterialCount(), 1) << name;
        materials.insert(renderer->GetMaterial(0).GetInstanceID());
        EXPECT_FALSE(renderer->GetVisible()) << name << " has nothing to draw yet";
    }
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_NE(Orvex::PPtr<Orvex::Material>::Resolve(*materials.begin()), nullptr);
    auto* nitro = static_cast<Orvex::ParticleEmitter*>(
        m_Scene.Track().Find("NitroBurstEmitter")->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID));
    nitro->Emit(5);
    // The order matters: the particles must exist first, and the renderer update then turns their
    // presence into visibility.
    m_Scene.RunFrames(1);
    // The headless scene renders nothing: the render loop's renderer update runs here.
    Orvex::GetRenderManager().UpdateAllRenderers();
    ASSERT_EQ(nitro->GetParticles().size(), 5u);
    EXPECT_TRUE(rendererOf("NitroBurstEmitter")->GetVisible());
    // The skid emitter went through the same update with no particles and stays hidden, so
    // visibility follows each emitter's own particles.
    EXPECT_FALSE(rendererOf("SkidMarkEmitter")->GetVisible());
}

TEST_F(EffectTest, ALongFrameMakesAtMostOneSkidEmission) {
    CarBaseLogic& car = Logic(1);
    car.skidMarkEmitter = EmitterTransform("SkidMarkEmitter");
    const size_t before = Particles("SkidMarkEmitter");
    car.skidMarkSafe = true;
    car.carGrounded = true;
    car.isSkidding = true;
    car.carCurrentSpeed = 0.0f;
    car.currentTerrainType = static_cast<int32_t>(TerrainType::Asphalt);
    car.skidEmitCount = 5.0f;
    car.UpdateParticleEffects();
    // One emission at each rear wheel.
    EXPECT_EQ(Particles("SkidMarkEmitter") - before, 2u);
    EXPECT_NEAR(car.skidEmitCount, 5.0f + 0.02f * 45.0f - 1.0f, 1e-5f);
    // A computer car of a slow device leaves none.
    car.skidMarkSafe = false;
    // The count is still 4.9 here, enough for another emission, so only the cleared skidMarkSafe
    // can hold this one back.
    car.UpdateParticleEffects();
    EXPECT_EQ(Particles("SkidMarkEmitter") - before, 2u);
}

// The expected values follow (19 - distance) / 18, held at zero from 19 on. A distance of 10 gives
// 9 / 18 = 0.5. There is no upper limit at one: a distance of 0.5 gives 18.5 / 18, slightly
// enlarged.
TEST(CarEffects, TheShadowShrinksWithItsDistanceToNothingPast19) {
    const struct {
        float distance;
        float scale;
    } cases[] = {{0.5f, 1.0f + 0.5f / 18.0f}, {1.0f, 1.0f}, {10.0f, 0.5f}, {19.0f, 0.0f}, {25.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CarBaseLogic::ShadowScale(c.distance), c.scale, 1e-6f) << c.distance;
}

// The fade only raises the alpha. From 0.0 it climbs to 0.44 and stops there, while a start of
// 0.5, already above that, is left as it is.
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
        // A new material for each case gives the fade a known starting alpha, whatever the
        // previous case left behind.
        const OrvexEngine::Material material = OrvexEngine::Material::New(shader.GetShader());
        material.color(Orvex::ColorLayout{0.5f, 0.5f, 0.5f, c.from});
        body.material(material);
        car.TweenGhostShaderAlpha();
        // At 0.02 s a frame this is 3 s, and the value is read only at the end, so overshooting or
        // fading on past the target would show too.
        m_Scene.RunFrames(150);
        EXPECT_NEAR(body.material().color().a, c.to, 1e-4f) << c.from;
        OrvexEngine::Object::DestroyImmediate(material);
    }
}

// An empty component gives an empty name, so a spray that was never created shows up as a failed
// comparison and not as a dereference of nothing.
std::string NameOf(OrvexEngine::Component component) {
    return component ? Orvex::ManagedStringToUTF8(component.gameObject().name()) : std::string();
}

TEST(CarEffects, EachCarTakesTheSharedEmittersAndItsOwnSpraysByTrack) {
    const struct {
        int32_t trackNo;
        const char* sand;
    } cases[] = {{1, "RainSand(Clone)"}, {905, "RainSand905(Clone)"}, {906, "RainSand906(Clone)"}};
    for (const auto& c : cases) {
        auto race = DrivableRace(2);
        // Set before the scene is built from this race, because the choice of sand spray depends
        // on the track number.
        race->trackNo = c.trackNo;
        RaceScene scene(race, 2);
        const GameSettings& settings = scene.AddGameSettings();
        // The last case's race left it set.
        BaseGameLogic::pauseReady = false;
        ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::pauseReady; }, 600)) << c.trackNo;
        CarBaseLogic& car = *OrvexEngine::GameObject::Find("Car1").GetComponent<CarBaseLogic>();
        for (int32_t terrain = 0; terrain < 7; ++terrain)
            EXPECT_EQ(Slot(car.particleEmitterHolder, terrain), Slot(settings.dustEmitters, terrain)) << terrain;
        // The set-up's terrain picked its emitter from them.
        EXPECT_EQ(NameOf(car.dustEmitter), "DustEmitter" + std::to_string(car.baseTerrainType));
        // The car must hold the very objects of the settings, not copies, whereas the rain sprays
        // below are clones parented to the car or its tyres.
        EXPECT_EQ(car.skidMarkEmitter, settings.skidMarkEmitter);
        EXPECT_EQ(car.skidMarkEmitterTransform, settings.skidMarkEmitter.transform());
        EXPECT_EQ(car.nitroBurstEmitter, settings.nitroBurstEmitter);
        const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(&car).transform();
        ASSERT_TRUE(car.rainAsphaltDustEmitter) << c.trackNo;
        EXPECT_EQ(car.rainAsphaltDustEmitter.transform().parent(), self);
        EXPECT_EQ(car.rainAsphaltDustEmitter.gameObject().layer(), self.gameObject().layer());
        const OrvexEngine::Component sprays[] = {car.rainSandDustEmitterLeft, car.rainSandDustEmitterRight};
        for (int32_t side = 0; side < 2; ++side) {
            // The name is compared before the null check, so a failure reports which clone was
            // expected; the fatal check then stops before the spray is dereferenced.
            EXPECT_EQ(NameOf(sprays[side]), c.sand) << c.trackNo;
            ASSERT_TRUE(sprays[side]) << c.trackNo;
            // Slots 2 and 3 of the tyres carry the left and the right spray, in that order.
            EXPECT_EQ(sprays[side].transform().parent(), Slot(car.carTyres, 2 + side)) << c.trackNo;
            EXPECT_EQ(sprays[side].transform().localPosition().x, 0.0f);
        }
    }
}

// Both cars notice the slow device, but only the computer car loses its skid marks; the local car
// keeps them in either case.
TEST(CarEffects, ADeviceBelow91FramesIn3SecondsThinsTheComputerCarsEffectsForGood) {
    // Each frame is one 0.02 s step times the time scale: 150 frames in 3 s, or 75.
    const struct {
        float timeScale;
        bool slow;
    } cases[] = {{1.0f, false}, {2.0f, true}};
    for (const auto& c : cases) {
        auto race = DrivableRace(2);
        RaceScene scene(race, 2);
        scene.AddGameSettings().isDroid = true;
        // A doubled time scale stands for a slow device: each frame covers 0.04 s of game time, so
        // 3 s hold 75 frames, under the limit of 91, against 150 at normal scale.
        OrvexEngine::Time::timeScale(c.timeScale);
        // 4 s of settling and two windows.
        scene.RunFrames(static_cast<int32_t>(std::lround(11.0 / (RaceScene::kFixedStep * c.timeScale))));
        // The time scale is global, so it goes back to normal before the next case builds its
        // scene.
        OrvexEngine::Time::timeScale(1.0f);
        const CarBaseLogic& local = *OrvexEngine::GameObject::Find("Car0").GetComponent<CarBaseLogic>();
        const CarBaseLogic& other = *OrvexEngine::GameObject::Find("Car1").GetComponent<CarBaseLogic>();
        EXPECT_EQ(local.slowHardware, c.slow) << c.timeScale;
        EXPECT_EQ(other.slowHardware, c.slow) << c.timeScale;
        EXPECT_TRUE(local.skidMarkSafe) << c.timeScale;
        EXPECT_EQ(other.skidMarkSafe, !c.slow) << c.timeScale;
    }
}

} // namespace
} // namespace Game
