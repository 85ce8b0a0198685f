// The cars' sounds on the track through the engine's audio sources on the sound kit's loopback mix:
// the engine and skid clips from the game settings, the local car's firing and empty-tank nitro
// sounds, the race camera's motion blur near the nitro top speed, and the pickup sounds.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Assets/race/car/MotionBlur.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/AudioListener.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

// The race scene's environment comes with the companions' tests of the same program.

class CarSoundTest : public testing::Test {
protected:
    CarSoundTest() {
        m_Settings.motionBlurShader = m_Shader.GetShader();
        m_Settings.engineSounds = NamedClips("Engine", 9);
        m_Settings.skidSounds = NamedClips("Skid", 7);
    }

    // Clips told apart by name: "<kind><index>".
    ArrayOf<OrvexEngine::Object>* NamedClips(const std::string& kind, int32_t count) {
        auto* clips = reinterpret_cast<ArrayOf<OrvexEngine::Object>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Object>(), count));
        for (int32_t at = 0; at < count; ++at)
            clips->begin()[at] = m_Audio.Tone((kind + std::to_string(at)).c_str());
        return clips;
    }

    void SetUp() override {
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(1) != nullptr; }, 300));
        m_Scene.RunFrames(2);
        // After the settings' own load of the player's choices.
        m_Settings.soundMute = false;
        m_Settings.user_settings_SoundVolume = 0.5f;
        CarBaseLogic& car = Logic(0);
        car.asNitroFire = Source("NitroFire");
        car.asNitroEmpty = Source("NitroEmpty");
        SourceOf(car.asNitroFire).clip(OrvexEngine::AudioClip(m_Audio.Tone("Fire")));
        SourceOf(car.asNitroEmpty).clip(OrvexEngine::AudioClip(m_Audio.Tone("Empty")));
        // The player's car fires on its controller's nitro button, here a computer's controller.
        car.carControllerLogic = Logic(1).carControllerLogic;
        car.nitroPossible = true;
        car.nitroMaxVol = car.nitroVol = 1.0f;
    }

    CarBaseLogic& Logic(int32_t car) {
        return *OrvexEngine::GameObject::Find("Car" + std::to_string(car)).GetComponent<CarBaseLogic>();
    }
    OrvexEngine::AudioSource Source(const char* name) {
        return OrvexEngine::GameObject(name).AddComponent<OrvexEngine::AudioSource>();
    }
    OrvexEngine::AudioSource Fire() { return SourceOf(Logic(0).asNitroFire); }
    static std::string ClipName(const OrvexEngine::AudioSource& source) {
        const std::string state = LoopbackAudio::Describe(source);
        return state.substr(0, state.find(' '));
    }
    // Samples into the clip the source plays from.
    static uint32_t StartOf(const OrvexEngine::AudioSource& source) {
        return LoopbackAudio::Native(source)->GetSamplePosition();
    }
    void PressNitro(bool down) { Logic(0).carControllerLogic->UI_controls_Nitro_down = down; }

    const UITests::UITestShader m_Shader;
    RaceScene m_Scene{DrivableRace(2)};
    GameSettings& m_Settings = m_Scene.AddGameSettings();
    LoopbackAudio m_Audio;
};

TEST_F(CarSoundTest, EachCarsEngineClipIsItsDatasAndItsSkidClipFollowsTheTerrain) {
    for (int32_t car = 0; car < 2; ++car) {
        CarBaseLogic& logic = Logic(car);
        EXPECT_EQ(ClipName(SourceOf(logic.carAudio)), "Engine4") << car;
        logic.SetTerrainType(static_cast<int32_t>(TerrainType::Sand), false, false, false);
        EXPECT_EQ(ClipName(SourceOf(logic.carAudio_Skidding)), "Skid2") << car;
        logic.RevertTerrainType();
    }
}

TEST_F(CarSoundTest, TheFiringSoundStartsAtZeroPicksUpAtOneSecondAndFadesOutOnRelease) {
    CarBaseLogic& car = Logic(0);
    PressNitro(true);
    ASSERT_TRUE(car.UpdateNitro());
    m_Audio.Level();
    ASSERT_TRUE(car.UpdateNitro());
    EXPECT_EQ(LoopbackAudio::Describe(Fire()), "Fire 0.50 1.00 once playing");
    EXPECT_GT(LoopbackAudio::Native(Fire())->GetTime(), 0.1f) << "not started again while it plays";
    // The clip ended while the firing went on.
    LoopbackAudio::Native(Fire())->Stop(true);
    car.UpdateNitro();
    EXPECT_EQ(StartOf(Fire()), uint32_t(LoopbackAudio::kRate));
    EXPECT_TRUE(Fire().isPlaying());

    // Released: the volume falls by the whole of it each half second.
    PressNitro(false);
    car.UpdateNitro();
    car.UpdateNitro();
    EXPECT_TRUE(car.asNitroFadeOuting);
    EXPECT_NEAR(Fire().volume(), 0.5f - 2.0f * 0.5f * 2.0f * 0.02f, 1e-5f);

    // Pressed again, the fading sound stops and the firing starts from the beginning.
    PressNitro(true);
    car.UpdateNitro();
    EXPECT_EQ(LoopbackAudio::Describe(Fire()), "Fire 0.50 1.00 once playing");
    EXPECT_EQ(StartOf(Fire()), 0u);
}

TEST_F(CarSoundTest, AnEmptyTankStopsTheFiringAndSoundsOnceWhileItPlaysAndTheFinishStopsBoth) {
    CarBaseLogic& car = Logic(0);
    PressNitro(true);
    car.UpdateNitro();
    car.nitroVol = car.nitroConsumption / 2.0f;
    EXPECT_TRUE(Fire().isPlaying());
    car.UpdateNitro();
    const OrvexEngine::AudioSource empty = SourceOf(car.asNitroEmpty);
    EXPECT_EQ(LoopbackAudio::Describe(Fire()), "Fire 0.50 1.00 once stopped");
    EXPECT_EQ(LoopbackAudio::Describe(empty), "Empty 0.50 1.00 once playing");
    m_Audio.Level();
    car.UpdateNitro();
    EXPECT_GT(LoopbackAudio::Native(empty)->GetTime(), 0.1f) << "not started again while it plays";
    car.RaceFinish();
    EXPECT_EQ(LoopbackAudio::Describe(empty), "Empty 0.50 1.00 once stopped");
    EXPECT_FALSE(car.asNitroEmpty);
}

TEST_F(CarSoundTest, TheBlurIsAddedOffAndComesOnWithinOneOfTheNitroTopSpeedAndTheCarHasTheListener) {
    CarBaseLogic& car = Logic(0);
    ASSERT_NE(car.mBlur, nullptr);
    const OrvexEngine::ScriptBehaviour blur(car.mBlur);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(blur.gameObject().name()), "Main Camera");
    EXPECT_FALSE(blur.enabled());
    EXPECT_EQ(car.mBlur->blurAmount, 0.6f);
    EXPECT_FALSE(car.mBlur->extraBlur);
    EXPECT_EQ(car.mBlur->shader, m_Settings.motionBlurShader);
    EXPECT_EQ(Logic(1).mBlur, nullptr);
    // The player hears the race from the car.
    EXPECT_TRUE(car.carObj.GetComponent<OrvexEngine::AudioListener>());
    EXPECT_FALSE(Logic(1).carObj.GetComponent<OrvexEngine::AudioListener>());

    car.carMaxSpeedP3 = 20.0f;
    car.nitroSpeed = 5.0f;
    PressNitro(true);
    const struct {
        float speed;
        bool on;
    } cases[] = {{23.5f, false}, {24.0f, true}, {26.0f, true}, {10.0f, false}};
    for (const auto& c : cases) {
        car.carCurrentSpeed = c.speed;
        car.UpdateNitro();
        EXPECT_EQ(blur.enabled(), c.on) << c.speed;
    }
    car.carCurrentSpeed = 24.0f;
    car.UpdateNitro();
    PressNitro(false);
    car.UpdateNitro();
    EXPECT_FALSE(blur.enabled());
    // Without its shader the blur stays off.
    car.mBlur->shader = OrvexEngine::Shader();
    PressNitro(true);
    car.UpdateNitro();
    EXPECT_FALSE(blur.enabled());
}

TEST_F(CarSoundTest, APickupSoundsAtTheLocalCarOnlyAndATypeOutsideTheSoundsIsSilent) {
    auto* sounds = reinterpret_cast<ArrayOf<OrvexEngine::Object>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Object>(), 2));
    for (int32_t type = 0; type < 2; ++type)
        sounds->begin()[type] = m_Audio.Tone(("Pickup" + std::to_string(type)).c_str());
    m_Settings.pickupSounds = sounds;
    Logic(0).GetPickup(1);
    Logic(0).GetPickup(2);
    Logic(0).GetPickup(-1);
    Logic(1).GetPickup(0);
    EXPECT_EQ(LoopbackAudio::AtPoints(), (std::vector<std::string>{"Pickup1 0.50 1.00 once playing"}));
}

} // namespace
} // namespace Game
