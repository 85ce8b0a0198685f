// The game's sounds under the kit's scene, every play written down by the audio recorder: effect
// clips by number from the built-in folder, effects and music at the options' volumes, the crash
// and trigger sounds, and the countdown sound that waits while the race is paused.
#include "Assets/kit/Tests/AudioRecorder.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/AudioHandler.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/PlaySoundOnTriggerEntry.h"
#include "Assets/startup/RaceCalls.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::SoundEffectLoader;
using VuxSoundEffect::UISoundEffectPlayer;
using Plays = std::vector<std::string>;

// The race of a test: paused as it says, and whether the countdown sound's end was noted.
class TestRace : public RaceCalls {
public:
    bool IsGamePaused() override { return paused; }
    void ClearSoundState() override { soundStateCleared = true; }
    bool paused = false;
    bool soundStateCleared = false;
};

class SoundTest : public testing::Test {
protected:
    SoundTest() {
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
        Orvex::InstallModuleInterface<RaceCalls>(&m_Race);
        m_Settings = reinterpret_cast<GameSettings*>(m_Scene.AddObject("Setting", {"GameSettings"}));
        m_Scene.RunFrames(2);
        m_Settings->soundMute = false;
        m_Settings->bgmMute = false;
        m_Settings->user_settings_SoundVolume = 0.5f;
        m_Settings->user_settings_MusicVolume = 1.0f;
    }
    ~SoundTest() override {
        Orvex::InstallModuleInterface<RaceCalls>(nullptr);
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
        GameSettings::ClearInstance();
    }

    // An engine object of that name standing for a clip, kept in the effect folder under the path.
    OrvexEngine::GameObject FolderClip(const char* path, const char* name) {
        OrvexEngine::GameObject clip(name);
        m_Resources.AddResource(Orvex::EngineString("soundeffect/") + path,
                                Orvex::PPtr<Orvex::Object>(clip.GetInstanceID()));
        return clip;
    }
    // The loader, awoken, with the folder loaded.
    SoundEffectLoader& LoadEffects() {
        m_Scene.AddObject("Bundles", {"AssetBundleManager"});
        auto* loader = reinterpret_cast<SoundEffectLoader*>(m_Scene.AddObject("Effects", {"SoundEffectLoader"}, "VuxSoundEffect"));
        loader->OnAssetComplete();
        m_Scene.RunFrames(2);
        return *loader;
    }
    // The component on its own object, with an audio source added after it woke unless asked not to.
    template <typename T>
    T& Add(const char* name, std::initializer_list<const char*> classes, bool withSource = true) {
        auto* script = reinterpret_cast<T*>(m_Scene.AddObject(name, classes));
        if (withSource)
            OrvexEngine::ScriptBehaviour(script).gameObject().AddComponent<OrvexEngine::AudioSource>();
        return *script;
    }

    Orvex::ResourceManager m_Resources{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    AudioRecorder m_Audio;
    TestRace m_Race;
    GameSettings* m_Settings;
};

TEST_F(SoundTest, EffectClipsAreTheFolderClipsNamedByDecimalNumbersTheFirstOfANumberWinning) {
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    EXPECT_TRUE(m_Audio.heard.empty()) << "no clip before the load";
    const OrvexEngine::GameObject leadingZeros = FolderClip("a", "007");
    FolderClip("b", "7");
    FolderClip("c", "7a");
    const OrvexEngine::GameObject unnamed = FolderClip("d", "52");
    const OrvexEngine::GameObject basic = FolderClip("e", "1");
    SoundEffectLoader& loader = LoadEffects();
    EXPECT_TRUE(loader.LoadClip(static_cast<EffectName>(7)) == leadingZeros);
    EXPECT_TRUE(loader.LoadClip(static_cast<EffectName>(52)) == unnamed) << "loaded, though no effect names it";
    EXPECT_TRUE(loader.LoadClip(EffectName::BASIC) == basic);
    EXPECT_FALSE(loader.LoadClip(EffectName::BACK));
    EXPECT_EQ(loader.m_Clips.Share()->dicAudioClip.size(), 3u) << "\"7a\" is no number";
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    UISoundEffectPlayer::PlayClip(EffectName::BACK);
    EXPECT_EQ(m_Audio.heard, (Plays{"UISound 1 0.50 1.00 0"}));
}

TEST_F(SoundTest, TheEnginesAudioClipsOfTheFolderAreEffectClips) {
    auto* stored = static_cast<Orvex::AudioClip*>(
        Orvex::Object::Produce(Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    stored->SetName("3");
    m_Resources.AddResource("soundeffect/3", Orvex::PPtr<Orvex::Object>(stored->GetInstanceID()));
    SoundEffectLoader& loader = LoadEffects();
    const OrvexEngine::Object clip = loader.LoadClip(static_cast<EffectName>(3));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.GetInstanceID(), stored->GetInstanceID());
    Orvex::DestroySingleObject(stored);
}

TEST_F(SoundTest, EffectsPlayAtTheSoundVolumeAndMutedOnlyTheirStopStillActs) {
    FolderClip("a", "1");
    LoadEffects();
    UISoundEffectPlayer::PlayClip(EffectName::BASIC, 1.2f);
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC);
    m_Settings->soundMute = true;
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC, 1.0f);
    UISoundEffectPlayer::StopClip(EffectName::BASIC);
    EXPECT_EQ(m_Audio.heard, (Plays{"UISound 1 0.50 1.20 0", "UISound 1 0.50 1.00 1", "stop UISound"}));
}

TEST_F(SoundTest, ALoopOnATargetIsSetUpOnItsOwnSourceAndStops) {
    FolderClip("a", "1");
    LoadEffects();
    const OrvexEngine::GameObject target("Gauge");
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC, 0.8f, target);
    const OrvexEngine::AudioSource source = target.GetComponent<OrvexEngine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(NameOrNull(source.clip()), "1");
    EXPECT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(source.pitch(), 0.8f);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.playOnAwake());
    EXPECT_TRUE(source.enabled()) << "its last enabling starts it";
    UISoundEffectPlayer::StopLoopClip(target);
    EXPECT_FALSE(source.enabled());
    EXPECT_EQ(m_Audio.heard, (Plays{"stop Gauge"}));
}

TEST_F(SoundTest, MusicAtVolumeZeroWaitsUntilTheVolumeIsRaised) {
    m_Settings->user_settings_MusicVolume = 0.0f;
    auto& music = Add<AudioHandler>("Music", {"AudioHandler"});
    music.isMusic = true;
    const OrvexEngine::GameObject clip("BGM1");
    OrvexEngine::ScriptBehaviour(&music).audio().clip(clip);
    music.PlayAudio();
    EXPECT_TRUE(m_Audio.heard.empty());
    music.changeSoundVolume(1.0f);
    EXPECT_TRUE(m_Audio.heard.empty()) << "music takes only the music volume";
    music.changeMusicVolume(0.5f);
    music.changeMusicVolume(0.5f);
    EXPECT_EQ(m_Audio.heard, (Plays{"Music BGM1 0.20 1.00 0"})) << "once started it is not started again";
}

TEST_F(SoundTest, AmbienceIsScaledFromItsOwnVolumeAndMenuAmbienceIsOnlyRevolumed) {
    auto& ambience = Add<AudioHandler>("Wind", {"AudioHandler"});
    auto& menu = Add<AudioHandler>("Menu", {"AudioHandler"});
    menu.isMenuAmbience = true;
    for (AudioHandler* handler : {&ambience, &menu}) {
        const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(handler).audio();
        source.volume(0.8f);
        source.clip(OrvexEngine::ScriptBehaviour(handler).gameObject());
        handler->PlayAudio();
    }
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(&menu).audio().volume(), 0.4f);
    EXPECT_EQ(m_Audio.heard, (Plays{"Wind Wind 0.40 1.00 0"}));
}

TEST_F(SoundTest, APlayerCarCrashSoundsOnlyAboveTheThreshold) {
    auto& car = Add<AudioHandler>("Car0", {"AudioHandler"});
    car.isPlayerCar = true;
    car.audioSource = OrvexEngine::ScriptBehaviour(&car).audio();
    const OrvexEngine::GameObject crash("Crash");
    auto* clips = static_cast<ArrayOf<OrvexEngine::Object>*>(
        Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<OrvexEngine::Object>(), 1));
    *clips->begin() = crash;
    car.crashSound = clips;
    auto* collision = static_cast<Orvex::CollisionLayout*>(
        Orvex::ManagedHeap::NewObject(OrvexEngine::ManagedClassOf<OrvexEngine::Collision>()));
    for (float speed : {2.0f, 2.01f}) {
        collision->m_RelativeVelocity = {0.0f, 0.0f, speed};
        car.OnCollisionEnter(OrvexEngine::Collision(collision));
    }
    car.isPlayerCar = false;
    car.OnCollisionEnter(OrvexEngine::Collision(collision));
    EXPECT_EQ(m_Audio.heard, (Plays{"Car0 Crash 1.00 1.00 0"}));
}

TEST_F(SoundTest, ATriggerSoundsAtTheSoundVolumeWithAPitchWithinItsDeviation) {
    auto& fromSource = Add<PlaySoundOnTriggerEntry>("Bell", {"PlaySoundOnTriggerEntry"});
    fromSource.varyPitch = true;
    fromSource.soundToPlay = OrvexEngine::GameObject("Ding");
    fromSource.Awake();
    for (int entry = 0; entry < 50; ++entry)
        fromSource.OnTriggerEnter(OrvexEngine::Collider());
    ASSERT_EQ(m_Audio.pitches.size(), 50u);
    for (float pitch : m_Audio.pitches) {
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    EXPECT_EQ(m_Audio.heard.front().substr(0, 15), "Bell Ding 0.50 ");
    m_Audio.heard.clear();
    auto& atPoint = Add<PlaySoundOnTriggerEntry>("Gate", {"PlaySoundOnTriggerEntry"}, false);
    atPoint.soundToPlay = OrvexEngine::GameObject("Whoosh");
    atPoint.OnTriggerEnter(OrvexEngine::Collider());
    EXPECT_EQ(m_Audio.heard, (Plays{"point Whoosh 1.00 1.00 0"}));
}

TEST_F(SoundTest, TheCountdownSoundRepeatsOnceStoppedButNotWhilePausedAndGoesWithItsNote) {
    auto& countdown = Add<StartSoundHandler>("StartSound", {"StartSoundHandler"});
    m_Scene.RunFrame();
    const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(&countdown).audio();
    EXPECT_EQ(source.volume(), 0.5f);
    source.clip(OrvexEngine::ScriptBehaviour(&countdown).gameObject());
    m_Scene.RunFrame();
    EXPECT_TRUE(m_Audio.heard.empty()) << "nothing before its trigger";
    countdown.SoundTrigger();
    m_Audio.Finish(source);
    m_Race.paused = true;
    m_Scene.RunFrames(2);
    EXPECT_EQ(m_Audio.heard.size(), 1u) << "a stopped sound waits while the race is paused";
    m_Race.paused = false;
    m_Scene.RunFrame();
    m_Scene.RunFrame();
    EXPECT_EQ(m_Audio.heard.size(), 2u) << "played again once, then still playing";
    countdown.DestroyOneThing();
    EXPECT_TRUE(m_Race.soundStateCleared);
    m_Audio.Finish(source);
    m_Scene.RunFrame();
    EXPECT_EQ(m_Audio.heard.size(), 2u);
}

} // namespace
} // namespace Game
