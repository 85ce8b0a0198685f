// The game's sounds under the kit's scene, played by the engine's sources on the sound kit's
// loopback mix: effect clips by number from the built-in folder, effects and music at the options'
// volumes, the crash and trigger sounds, and the countdown sound that waits while the race is paused.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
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
#include "Assets/ui/UISound.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::SoundEffectLoader;
using VuxSoundEffect::UISoundEffectPlayer;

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
        // The resource manager and the race are put in place before any script wakes, so scripts
        // find them from their first frame.
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
        Orvex::InstallModuleInterface<RaceCalls>(&m_Race);
        m_Settings = reinterpret_cast<GameSettings*>(m_Scene.AddObject("Setting", {"GameSettings"}));
        // The settings get two frames to wake and start, so what they set up themselves is done
        // before the values below are written over it.
        m_Scene.RunFrames(2);
        m_Settings->soundMute = false;
        m_Settings->bgmMute = false;
        // Sound at 0.5 and music at 1.0 differ on purpose: a volume read from a source shows which
        // of the two was applied.
        m_Settings->user_settings_SoundVolume = 0.5f;
        m_Settings->user_settings_MusicVolume = 1.0f;
    }
    ~SoundTest() override {
        // The race and the resource manager are members of this fixture, so the pointers to them
        // are withdrawn before the members are destroyed.
        Orvex::InstallModuleInterface<RaceCalls>(nullptr);
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
        GameSettings::ClearInstance();
    }

    // A clip of that name, kept in the effect folder under the path.
    OrvexEngine::Object FolderClip(const char* path, const char* name) {
        const OrvexEngine::Object clip = m_Audio.Tone(name);
        // The path in the folder and the clip's own name are kept apart, so a test can show that
        // the loader goes by the name and not by the path.
        m_Resources.AddResource(Orvex::EngineString("soundeffect/") + path,
                                Orvex::PPtr<Orvex::Object>(clip.GetInstanceID()));
        return clip;
    }
    // The loader, awoken, with the folder loaded.
    SoundEffectLoader& LoadEffects() {
        // The bundle manager is in the scene before the loader. Clips have to be in the folder
        // before this method is called, since the load is started by the completion call below and
        // given two frames.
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

    // The interface's shared source.
    static std::string InterfaceSound() {
        const OrvexEngine::GameObject holder = OrvexEngine::GameObject::Find(UISound::kSourceObjectName);
        // The description reads: clip name, volume, pitch, loop or once, playing or stopped, then
        // the number of one-shots. "1 0.50 1.00 loop playing" is clip 1 looping at half volume and
        // normal pitch. "none" means that the shared source has not been made yet.
        return holder ? LoopbackAudio::Describe(holder.GetComponent<OrvexEngine::AudioSource>()) : "none";
    }
    template <typename T>
    static std::string SourceOf(T* script) {
        return LoopbackAudio::Describe(OrvexEngine::ScriptBehaviour(script).audio());
    }
    // A tone at that volume, as the left channel carries it.
    static double Heard(double volume) { return volume / std::sqrt(2.0); }

    Orvex::ResourceManager m_Resources{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    LoopbackAudio m_Audio;
    TestRace m_Race;
    GameSettings* m_Settings;
};

TEST_F(SoundTest, EffectClipsAreTheFolderClipsNamedByDecimalNumbersTheFirstOfANumberWinning) {
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    EXPECT_EQ(InterfaceSound(), "none") << "no clip before the load";
    // "007" and "7" are both the number 7, and the one that comes first in the folder is kept.
    const OrvexEngine::Object leadingZeros = FolderClip("a", "007");
    FolderClip("b", "7");
    FolderClip("c", "7a");
    const OrvexEngine::Object unnamed = FolderClip("d", "52");
    const OrvexEngine::Object basic = FolderClip("e", "1");
    SoundEffectLoader& loader = LoadEffects();
    EXPECT_TRUE(loader.LoadClip(static_cast<EffectName>(7)) == leadingZeros);
    EXPECT_TRUE(loader.LoadClip(static_cast<EffectName>(52)) == unnamed) << "loaded, though no effect names it";
    EXPECT_TRUE(loader.LoadClip(EffectName::BASIC) == basic);
    // The folder has no clip for this effect, so the loader gives null, and playing it further
    // down adds nothing.
    EXPECT_FALSE(loader.LoadClip(EffectName::BACK));
    // The three keys are 7, 52 and 1: the second 7 is a duplicate and "7a" is left out.
    EXPECT_EQ(loader.m_Clips.Share()->dicAudioClip.size(), 3u) << "\"7a\" is no number";
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    UISoundEffectPlayer::PlayClip(EffectName::BACK);
    // Two effects were asked for but one sounds. The source itself stays at volume 1.00, because
    // the one-shot carries the 0.5 on its own.
    EXPECT_EQ(InterfaceSound(), "null 1.00 1.00 once stopped +1");
    EXPECT_NEAR(m_Audio.Level(), Heard(0.5), Heard(0.5) * 0.01) << "the one-shot at the sound volume";
}

TEST_F(SoundTest, TheEnginesAudioClipsOfTheFolderAreEffectClips) {
    auto* stored = static_cast<Orvex::AudioClip*>(
        Orvex::Object::Produce(Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    // The name decides the effect number, as it does for the tones of the other tests.
    stored->SetName("3");
    m_Resources.AddResource("soundeffect/3", Orvex::PPtr<Orvex::Object>(stored->GetInstanceID()));
    SoundEffectLoader& loader = LoadEffects();
    const OrvexEngine::Object clip = loader.LoadClip(static_cast<EffectName>(3));
    ASSERT_TRUE(clip);
    // Equal instance numbers show that the loader hands out the stored clip itself and not a copy.
    EXPECT_EQ(clip.GetInstanceID(), stored->GetInstanceID());
    // The test produced this clip, so the test destroys it.
    Orvex::DestroySingleObject(stored);
}

TEST_F(SoundTest, EffectsPlayAtTheSoundVolumeAndMutedOnlyTheirStopStillActs) {
    FolderClip("a", "1");
    LoadEffects();
    UISoundEffectPlayer::PlayClip(EffectName::BASIC, 1.2f);
    EXPECT_EQ(InterfaceSound(), "null 1.00 1.20 once stopped +1");
    // Starting the loop sets the shared source's clip, volume and pitch anew, so the pitch of 1.2
    // is back at 1.00 and the one-shot is gone.
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC);
    // Muting does not stop the running loop. The next two calls are ignored, which shows in the
    // pitch still being 1.00 and not 1.10.
    m_Settings->soundMute = true;
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC, 1.1f);
    EXPECT_EQ(InterfaceSound(), "1 0.50 1.00 loop playing") << "its new clip stopped the one-shot";
    UISoundEffectPlayer::StopClip(EffectName::BASIC);
    EXPECT_EQ(InterfaceSound(), "1 0.50 1.00 loop stopped");
}

TEST_F(SoundTest, ALoopOnATargetIsSetUpOnItsOwnSourceAndStops) {
    FolderClip("a", "1");
    LoadEffects();
    const OrvexEngine::GameObject target("Gauge");
    // The target has no source, so one is added to it. The pitch 0.8 is the caller's and the
    // volume 0.5 is the sound setting.
    UISoundEffectPlayer::PlayLoopClip(EffectName::BASIC, 0.8f, target);
    const OrvexEngine::AudioSource source = target.GetComponent<OrvexEngine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(LoopbackAudio::Describe(source), "1 0.50 0.80 loop playing") << "its last enabling starts it";
    EXPECT_TRUE(LoopbackAudio::Native(source)->GetPlayOnAwake());
    EXPECT_TRUE(source.enabled());
    UISoundEffectPlayer::StopLoopClip(target);
    // Stopping a target's loop switches its source off but leaves it on the object, with its clip,
    // volume and pitch.
    EXPECT_FALSE(source.enabled());
    EXPECT_EQ(LoopbackAudio::Describe(source), "1 0.50 0.80 loop stopped");
}

TEST_F(SoundTest, MusicAtVolumeZeroWaitsUntilTheVolumeIsRaised) {
    m_Settings->user_settings_MusicVolume = 0.0f;
    auto& music = Add<AudioHandler>("Music", {"AudioHandler"});
    music.isMusic = true;
    OrvexEngine::ScriptBehaviour(&music).audio().clip(OrvexEngine::AudioClip(m_Audio.Tone("BGM1")));
    // At volume 0 the volume is set but the clip is not started.
    music.PlayAudio();
    EXPECT_EQ(SourceOf(&music), "BGM1 0.00 1.00 once stopped");
    music.changeSoundVolume(1.0f);
    EXPECT_EQ(SourceOf(&music), "BGM1 0.00 1.00 once stopped") << "music takes only the music volume";
    music.changeMusicVolume(0.5f);
    // A music volume of 0.5 reaches the source as 0.20, so music is scaled by 0.4.
    EXPECT_EQ(SourceOf(&music), "BGM1 0.20 1.00 once playing");
    // Reading the level runs the mix and moves the clip forward. A restart by the next call would
    // put its time back to 0 and fail the check of 0.1.
    m_Audio.Level();
    music.changeMusicVolume(0.5f);
    EXPECT_GT(LoopbackAudio::Native(OrvexEngine::ScriptBehaviour(&music).audio())->GetTime(), 0.1f)
        << "once started it is not started again";
}

TEST_F(SoundTest, AmbienceIsScaledFromItsOwnVolumeAndMenuAmbienceIsOnlyRevolumed) {
    auto& ambience = Add<AudioHandler>("Wind", {"AudioHandler"});
    auto& menu = Add<AudioHandler>("Menu", {"AudioHandler"});
    menu.isMenuAmbience = true;
    for (AudioHandler* handler : {&ambience, &menu}) {
        const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(handler).audio();
        // Set before PlayAudio, since this is the volume that gets scaled: 0.8 · 0.5 = 0.40. Both
        // handlers reach it, but the menu's is left stopped.
        source.volume(0.8f);
        source.clip(OrvexEngine::AudioClip(m_Audio.Tone("Wind")));
        handler->PlayAudio();
    }
    EXPECT_EQ(SourceOf(&ambience), "Wind 0.40 1.00 once playing");
    EXPECT_EQ(SourceOf(&menu), "Wind 0.40 1.00 once stopped");
}

TEST_F(SoundTest, APlayerCarCrashSoundsOnlyAboveTheThreshold) {
    auto& car = Add<AudioHandler>("Car0", {"AudioHandler"});
    car.isPlayerCar = true;
    // The source was added after the handler woke, so the field is filled by hand.
    car.audioSource = OrvexEngine::ScriptBehaviour(&car).audio();
    const OrvexEngine::Object crash = m_Audio.Tone("Crash");
    // With a single clip in the array there is no doubt about which crash sound is played.
    auto* clips = static_cast<ArrayOf<OrvexEngine::Object>*>(
        Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<OrvexEngine::Object>(), 1));
    *clips->begin() = crash;
    car.crashSound = clips;
    auto* collision = static_cast<Orvex::CollisionLayout*>(
        Orvex::ManagedHeap::NewObject(OrvexEngine::ManagedClassOf<OrvexEngine::Collision>()));
    // The threshold itself is silent: 2.0 gives no sound and 2.01 gives one.
    for (float speed : {2.0f, 2.01f}) {
        collision->m_RelativeVelocity = {0.0f, 0.0f, speed};
        car.OnCollisionEnter(OrvexEngine::Collision(collision));
    }
    // The same collision at 2.01 is silent for another car, so the total stays at one one-shot.
    car.isPlayerCar = false;
    car.OnCollisionEnter(OrvexEngine::Collision(collision));
    EXPECT_EQ(SourceOf(&car), "null 1.00 1.00 once stopped +1");
    // The crash is heard at full volume although the sound setting is 0.5.
    EXPECT_NEAR(m_Audio.Level(), Heard(1.0), Heard(1.0) * 0.01);
}

TEST_F(SoundTest, ATriggerSoundsAtTheSoundVolumeWithAPitchWithinItsDeviation) {
    auto& fromSource = Add<PlaySoundOnTriggerEntry>("Bell", {"PlaySoundOnTriggerEntry"});
    fromSource.varyPitch = true;
    fromSource.soundToPlay = m_Audio.Tone("Ding");
    // The source was added after the script woke, so Awake is called again to take it and the
    // fields just set.
    fromSource.Awake();
    const Orvex::AudioSource* bell = LoopbackAudio::Native(OrvexEngine::ScriptBehaviour(&fromSource).audio());
    // The pitch is picked at random for each entry, so 50 entries are checked against the bounds 1
    // ± 0.2.
    for (int entry = 0; entry < 50; ++entry) {
        fromSource.OnTriggerEnter(OrvexEngine::Collider());
        EXPECT_GE(bell->GetPitch(), 0.8f);
        EXPECT_LE(bell->GetPitch(), 1.2f);
    }
    // The first ten characters hold the clip and the volume, which leaves out the random pitch.
    EXPECT_EQ(SourceOf(&fromSource).substr(0, 10), "Ding 0.50 ");
    EXPECT_TRUE(bell->IsPlaying());
    // Without a source of its own the script has the clip played by a separate object, which is
    // found here by name.
    auto& atPoint = Add<PlaySoundOnTriggerEntry>("Gate", {"PlaySoundOnTriggerEntry"}, false);
    atPoint.soundToPlay = m_Audio.Tone("Whoosh");
    atPoint.OnTriggerEnter(OrvexEngine::Collider());
    const OrvexEngine::GameObject point = OrvexEngine::GameObject::Find("One shot audio");
    ASSERT_TRUE(point);
    EXPECT_EQ(LoopbackAudio::Describe(point.GetComponent<OrvexEngine::AudioSource>()),
              "Whoosh 1.00 1.00 once playing");
}

TEST_F(SoundTest, TheCountdownSoundRepeatsOnceStoppedButNotWhilePausedAndGoesWithItsNote) {
    auto& countdown = Add<StartSoundHandler>("StartSound", {"StartSoundHandler"});
    // The first frame lets the handler start and give its source the sound volume.
    m_Scene.RunFrame();
    const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(&countdown).audio();
    EXPECT_EQ(source.volume(), 0.5f);
    source.clip(OrvexEngine::AudioClip(m_Audio.Tone("Count")));
    m_Scene.RunFrame();
    EXPECT_FALSE(source.isPlaying()) << "nothing before its trigger";
    countdown.SoundTrigger();
    EXPECT_TRUE(source.isPlaying());
    // The clip's end, as the mix would reach it.
    LoopbackAudio::Native(source)->Stop(true);
    m_Race.paused = true;
    m_Scene.RunFrames(2);
    EXPECT_FALSE(source.isPlaying()) << "a stopped sound waits while the race is paused";
    m_Race.paused = false;
    m_Scene.RunFrame();
    EXPECT_TRUE(source.isPlaying()) << "played again";
    // The race is told at once, while the object's removal shows after the next frame.
    countdown.DestroyOneThing();
    EXPECT_TRUE(m_Race.soundStateCleared);
    m_Scene.RunFrame();
    EXPECT_FALSE(source) << "it goes with its object";
}

} // namespace
} // namespace Game
