// The cars' companions on the track: the body's roll and rock, the impact classes and the effects
// they fire, and which head lights a race keeps.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/car/CarCollisionEffectHandler.h"
#include "Assets/race/car/CarCollisionParticleHandler.h"
#include "Assets/race/car/HeadLightHandler.h"
#include "Assets/race/car/HeadLightHandlerPC.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

// Registered while statics initialise, so googletest has the environment before it runs a test;
// googletest then owns and deletes it. The pointer is kept only to make the registration happen.
[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

// googletest builds a new fixture, and with it a new scene, for each test, so a test may overwrite
// the cars' fields without upsetting the next one. The settings go in before the first frame runs.
class CompanionTest : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.AddGameSettings();
        // A fatal failure in SetUp skips the test body, so the tests can look up "Car1" without
        // checking for it.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(1) != nullptr; }, 300));
    }

    // Dereferences the lookup unchecked: the car must be in the scene already, which SetUp waits
    // for in the case of car 1.
    CarBodyRoll& RollOf(int32_t car) { return *GameObject::Find("Car" + std::to_string(car)).GetComponent<CarBodyRoll>(); }

    RaceScene m_Scene{DrivableRace(2)};
};

TEST_F(CompanionTest, ADriftRollsTheBodyByItsSpeedAndBalance) {
    CarBodyRoll& roll = RollOf(1);
    ASSERT_TRUE(roll.thisCarBodyTrans);
    const Vector3 heading = roll.thisCarBodyTrans.right();
    // Sliding square to the heading at speed 10.
    const Vector3 sideways = Vector3{heading.z, 0.0f, -heading.x}.normalized() * 10.0f;
    // The targets are for a positive drift. Balance 2 halves the roll: 29.7 becomes 14.85.
    const struct {
        float balance;
        float target;
    } cases[] = {{0.0f, -29.7f}, {2.0f, -14.85f}};
    for (const auto& c : cases) {
        roll.balance = c.balance;
        // The roll eases on from where it stands, so it must start from zero in each case for one
        // step to be a tenth of the target: -29.7 gives -2.97.
        roll.thisCarBodyRoll = 0.0f;
        roll.UpdateBodyRoll(sideways);
        EXPECT_NEAR(std::fabs(roll.drift), 90.0f, 1e-3f);
        // The roll leans against the sign of the drift. The side depends on how the car happens to
        // stand, so the expected sign is taken from the drift itself.
        EXPECT_NEAR(roll.targetBodyRoll, roll.drift > 0 ? c.target : -c.target, 1e-3f) << c.balance;
        // A tenth of the way each frame.
        EXPECT_NEAR(roll.thisCarBodyRoll, roll.targetBodyRoll * 0.1f, 1e-4f) << c.balance;
    }
    // Very fast, the roll stops at its limit.
    roll.balance = 0.0f;
    // Ten times the speed that gave 29.7 asks for far more than 35, so the limit decides the
    // target whichever side it falls on.
    roll.UpdateBodyRoll(sideways * 10.0f);
    EXPECT_EQ(std::fabs(roll.targetBodyRoll), 35.0f);
}

TEST_F(CompanionTest, ASpeedGainRocksTheBodyBackUpToItsLimitAndTheRockDiesAway) {
    CarBodyRoll& roll = RollOf(1);
    roll.balance = 0.0f;
    roll.targetBodyRock = 0.0f;
    roll.thisCarBodyRock = 0.0f;
    // The rock comes from the gain over this stored speed, so the test sets it by hand before each
    // call. From 0 to 10 the gain is large enough to hit the limit of -10.
    roll.thisCarPrevSpeed = 0.0f;
    roll.UpdateBodyRock(Vector3{0.0f, 0.0f, 10.0f});
    EXPECT_EQ(roll.targetBodyRock, -10.0f);
    // The body moves a fifth of the way to its target in one step: from 0 towards -10 gives -2.
    EXPECT_NEAR(roll.thisCarBodyRock, -2.0f, 1e-5f);
    roll.thisCarPrevSpeed = 10.0f;
    roll.UpdateBodyRock(Vector3{0.0f, 0.0f, 10.0f});
    // At an unchanged speed there is no gain, and the target keeps 90 % of itself: -10 becomes -9.
    EXPECT_NEAR(roll.targetBodyRock, -9.0f, 1e-5f);
    // A small gain with balance 1 is halved before it is kept at 90 %.
    roll.balance = 1.0f;
    roll.targetBodyRock = 0.0f;
    roll.thisCarPrevSpeed = 10.0f;
    roll.UpdateBodyRock(Vector3{0.0f, 0.0f, 10.2f});
    // The gain of 0.2 times -15 is -3; balance 1 halves it to -1.5, and 90 % of that is -1.35,
    // well inside the limit.
    EXPECT_NEAR(roll.targetBodyRock, 0.2f * -15.0f / 2.0f * 0.9f, 1e-4f);
}

TEST_F(CompanionTest, TheBalanceLowersTheRideHeightDownToTheGround) {
    CarBodyRoll& roll = RollOf(1);
    roll.rideHeight = 0.1f;
    // Balance 2 takes 0.035 off the ride height, leaving 0.065. At the same rate balance 10 would
    // take off 0.175, more than the 0.1 there is, so the height stops at zero.
    roll.SetProperties(2.0f);
    EXPECT_EQ(roll.balance, 2.0f);
    EXPECT_NEAR(roll.upgradedRideHeight, 0.1f - 0.035f, 1e-6f);
    roll.SetProperties(10.0f);
    EXPECT_EQ(roll.upgradedRideHeight, 0.0f);
    // Each frame the body sits at its rest place, raised by the ride height in force.
    m_Scene.RunFrame();
    // The ride height shows on the body's local z. The last SetProperties left it at zero, so z is
    // zero too, while x keeps its rest value.
    EXPECT_NEAR(roll.thisCarBodyTrans.localPosition().z, 0.0f, 1e-6f);
    EXPECT_EQ(roll.thisCarBodyTrans.localPosition().x, roll.defaultPosX);
}

TEST_F(CompanionTest, AnImpactIsTheHighestClassItsSpeedExceeds) {
    const GameObject car = GameObject::Find("Car1");
    auto* handler = car.AddComponent<CarCollisionEffectHandler>();
    // A speed exactly on a bound stays in the class below: 5.0 is still class 0 and 10.0 still
    // class 1. -1 means no impact class at all.
    const struct {
        float speed;
        int32_t impact;
    } cases[] = {{1.5f, -1}, {1.6f, 0}, {5.0f, 0}, {5.1f, 1}, {10.0f, 1}, {10.01f, 2}, {0.0f, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CarCollisionEffectHandler::ImpactClass(handler->m_impactThreshold, c.speed), c.impact) << c.speed;
        EXPECT_EQ(CarCollisionEffectHandler::ImpactClass(handler->m_impactThreshold_CarVsWall, c.speed), c.impact)
            << c.speed;
    }
    // Without thresholds even a high speed has no class.
    EXPECT_EQ(CarCollisionEffectHandler::ImpactClass(nullptr, 20.0f), -1);
}

TEST_F(CompanionTest, AnImpactFiresItsClasssBurstsDebrisAndSparks) {
    const GameObject shared("CollisionParticles");
    auto* handler = shared.AddComponent<CarCollisionParticleHandler>();
    // Names and slots are paired by index, so both arrays must keep the same order.
    const char* names[] = {"burst_Medium", "burst_Hard", "debris_Soft", "debris_Medium", "debris_Hard", "sparks"};
    OrvexEngine::Component* slots[] = {&handler->burst_Medium, &handler->burst_Hard, &handler->debris_Soft,
                                       &handler->debris_Medium, &handler->debris_Hard, &handler->sparks};
    // The track's own emitters, each holding its particles.
    std::vector<Orvex::ParticleEmitter*> emitters;
    for (size_t i = 0; i < std::size(slots); ++i) {
        *slots[i] = GameObject::Find(names[i]).transform();
        // The slot holds only a transform, so the way to the particles goes from its instance ID
        // to the engine's component, then to its game object, and from there to the emitter beside
        // it.
        emitters.push_back(static_cast<Orvex::ParticleEmitter*>(
            Orvex::PPtr<Orvex::Component>::Resolve(slots[i]->GetInstanceID())
                ->GetGameObject()
                ->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID)));
        ASSERT_NE(emitters.back(), nullptr) << names[i];
    }
    // Sparks belong to class 2 alone, and class 0 has debris but no burst. Sizes outside 0 to 2
    // fire nothing.
    const struct {
        int32_t size;
        std::vector<std::string> emitted;
    } cases[] = {
        {2, {"burst_Hard 1", "debris_Hard 4", "sparks 12"}},
        {1, {"burst_Medium 1", "debris_Medium 3"}},
        {0, {"debris_Soft 2"}},
        {3, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        // Particles left from the case before would otherwise be counted again.
        for (Orvex::ParticleEmitter* emitter : emitters)
            emitter->ClearParticles();
        handler->FireImpactEffect(c.size);
        std::vector<std::string> emitted;
        // Goes through all six emitters, not just the expected ones, so an effect that should have
        // stayed silent shows up as an extra entry.
        for (size_t i = 0; i < emitters.size(); ++i) {
            if (!emitters[i]->GetParticles().empty())
                emitted.push_back(std::string(names[i]) + " " + std::to_string(emitters[i]->GetParticles().size()));
        }
        std::sort(emitted.begin(), emitted.end());
        std::vector<std::string> expected = c.emitted;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(emitted, expected) << c.size;
    }
}

TEST(HeadLights, OnlyTheNightTracksKeepTheirHeadLights) {
    for (const int32_t night : {902, 905, 907, 912, 916, 917, 918, 925, 927, 929, 931, 933, 935, 937})
        EXPECT_TRUE(HeadLightHandler::IsNightTrack(night)) << night;
    // Many of these lie right beside night tracks, as 924 and 926 do round 925, so a check by
    // range instead of by single numbers would fail here.
    for (const int32_t day : {0, 901, 908, 911, 913, 915, 919, 924, 926, 928, 936, 938})
        EXPECT_FALSE(HeadLightHandler::IsNightTrack(day)) << day;
}

// Goes from the script's handle to the engine's light, to read what the engine really holds. The
// light must still exist, as the result is dereferenced unchecked.
const Orvex::Light& EngineLight(OrvexEngine::Light light) {
    return *static_cast<Orvex::Light*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(light.ToManagedObject()), Orvex::Light::kClassID));
}

// The engine's own shadow type of the light.
OrvexEngine::LightShadows ShadowsOf(OrvexEngine::Light light) {
    // The cast relies on the engine's and the script's shadow types using the same numbers.
    return static_cast<OrvexEngine::LightShadows>(EngineLight(light).GetShadows().m_Type);
}

// A light three levels under a car root of the given name.
OrvexEngine::Light LightUnder(const char* rootName, GameObject& root) {
    root = GameObject(rootName);
    const GameObject middle("Body");
    const GameObject lights("Lights");
    GameObject lamp("Lamp");
    middle.transform().SetParent(root.transform());
    lights.transform().SetParent(middle.transform());
    lamp.transform().SetParent(lights.transform());
    const OrvexEngine::Light light = lamp.AddComponent<OrvexEngine::Light>();
    light.range(20.0f);
    // Added last, so that the light is already on the object, with its range, when the handler
    // comes to it.
    lamp.AddComponent<HeadLightHandlerPC>();
    return light;
}

TEST_F(CompanionTest, RealHeadLightsCastShadowsByQualityOnThePlayersCarAndReachLessOnOthers) {
    GameSettings& settings = *GameSettings::GetInstance();
    settings.realHeadlights = true;
    // Quality 2 gives the player's lamp soft shadows; the test of the cars' own lamps below uses 1
    // and gets hard ones.
    settings.headlightShadowQuality = 2;
    settings.globalHeadlightRange = 20.0f;
    settings.globalHeadlightNonPlayerRange = 0.75f;
    GameObject player, other;
    const OrvexEngine::Light mine = LightUnder("Car0", player);
    const OrvexEngine::Light theirs = LightUnder("Car5", other);
    m_Scene.RunFrame();
    EXPECT_EQ(ShadowsOf(mine), OrvexEngine::LightShadows::Soft);
    EXPECT_EQ(mine.range(), 20.0f);
    EXPECT_EQ(ShadowsOf(theirs), OrvexEngine::LightShadows::None);
    // The other car's lamp reaches 20 * 0.75 = 15.
    EXPECT_EQ(theirs.range(), 15.0f);
    // Both branches hold an object named "Lamp", so they must be gone before the search for that
    // name below can prove anything.
    OrvexEngine::Object::DestroyImmediate(player);
    OrvexEngine::Object::DestroyImmediate(other);

    settings.realHeadlights = false;
    GameObject off;
    LightUnder("Car0", off);
    m_Scene.RunFrame();
    // With real head lights off, the lamp's whole object is gone after one frame, not just its
    // light.
    EXPECT_FALSE(GameObject::Find("Lamp"));
    OrvexEngine::Object::DestroyImmediate(off);
}

TEST(HeadLights, TheCarsLampsStayOnNightTracksDoubledAndTheRealOnesCastThePlayersShadowsOnly) {
    // The track decides whether the group stays, and the setting whether the lamps in it do. On
    // day track 1 the group goes even with real head lights on, so its lamps are not looked at.
    const struct {
        int32_t trackNo;
        bool realHeadlights;
        bool group;
        bool lamps;
    } cases[] = {{905, true, true, true}, {905, false, true, false}, {1, true, false, false}};
    for (const auto& c : cases) {
        auto race = DrivableRace(2);
        // The track number and the settings must be in place before the scene's first frame, so
        // each case builds its own race and scene.
        race->trackNo = c.trackNo;
        RaceScene scene(race, 2);
        GameSettings& settings = scene.AddGameSettings();
        settings.realHeadlights = c.realHeadlights;
        settings.headlightShadowQuality = 1;
        settings.globalHeadlightRange = 20.0f;
        settings.globalHeadlightWidth = 50.0f;
        settings.globalHeadlightIntensity = 2.0f;
        settings.globalHeadlightNonPlayerRange = 0.5f;
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(1) != nullptr; }, 300));
        scene.RunFrames(2);
        for (int32_t car = 0; car < 2; ++car) {
            const OrvexEngine::Transform body = GameObject::Find("Car" + std::to_string(car)).transform().Find("CarBody");
            const OrvexEngine::Transform group = body.Find("HeadLights");
            EXPECT_EQ(static_cast<bool>(group), c.group) << c.trackNo << " car " << car;
            if (!group)
                continue;
            EXPECT_EQ(group.localScale().x, 2.0f);
            const OrvexEngine::Transform lamp = group.Find("HeadLightLeft");
            EXPECT_EQ(static_cast<bool>(lamp), c.lamps) << c.trackNo << " car " << car;
            if (!lamp)
                continue;
            const OrvexEngine::Light light = lamp.GetComponent<OrvexEngine::Light>();
            EXPECT_EQ(ShadowsOf(light), car == 0 ? OrvexEngine::LightShadows::Hard : OrvexEngine::LightShadows::None);
            // The player's car keeps the full range; the other reaches 20 * 0.5 = 10. Width and
            // intensity are the same for both cars.
            EXPECT_EQ(light.range(), car == 0 ? 20.0f : 10.0f);
            EXPECT_EQ(EngineLight(light).GetSpotAngle(), 50.0f);
            EXPECT_EQ(EngineLight(light).GetIntensity(), 2.0f);
        }
    }
}

// Reads the links of the handler the car came with, without firing an impact: the particle handler
// in its container, the sparks slot filled, and a source to play from.
TEST_F(CompanionTest, ACarsImpactFiresTheSharedHandlerWhereItHitAndPlaysFromItsOwnSource) {
    const GameObject car = GameObject::Find("Car1");
    const CarCollisionEffectHandler* impacts = car.GetComponent<CarCollisionEffectHandler>();
    ASSERT_NE(impacts, nullptr);
    ASSERT_NE(impacts->m_impactParticleHandler, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(impacts->m_impactParticleContainer.gameObject().name()),
              "CarCollisionParticles");
    EXPECT_TRUE(impacts->m_impactParticleHandler->sparks);
    EXPECT_TRUE(impacts->m_sourceToPlayFrom);
}

} // namespace
} // namespace Game
