// Compiled game code's sounds play through the engine's audio sources, heard on the sound kit's
// loopback mix: volume, pause and stop, the scripts' pitch rule and deprecated delay, the clip's
// own change test, and a clip played at a point whose object goes after the scaled clip length.
#include "Assets/kit/AudioPlaybackDoor.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/AudioBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Game::KitTests {
namespace {

// Serves as the tone's sample rate and its frame count, which makes the tone 44100 / 44100 = 1
// second long, and as the one-second delay in samples.
constexpr int kRate = 44100;

// Global because the log hook is a plain function with no place for a test's own data. Tests clear
// it before they set the hook, since it keeps its content from one test to the next.
std::vector<std::string> g_Warnings;

// Drops the other log types, so an unrelated message can't upset the exact list comparisons.
void CollectWarnings(const char* message, const char*, Orvex::LogType type) {
    if (type == Orvex::LogType::Warning)
        g_Warnings.emplace_back(message);
}

class AudioPlaybackDoorTest : public testing::Test {
protected:
    // The earlier manager is saved before this one takes its slot, and offline mixing is set
    // before OnLoaded. The sound system is fetched for the observer only after that call.
    AudioPlaybackDoorTest() {
        m_Saved = Orvex::GetManagerFromContext(Orvex::kAudioManagerSlot);
        Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, &m_Manager);
        m_Manager.SetOfflineMixing(true);
        m_Manager.OnLoaded(0);
        // Samples come interleaved, so a block holds frames * channels floats. assign replaces the
        // previous block, so a reader must take m_Block after each Update it wants to hear.
        m_Manager.GetSystem()->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
            m_Block.assign(samples, samples + frames * channels);
        });
        InstallAudioPlaybackDoor();
    }
    // Undoes the setup while the members still exist. The clips are destroyed with this manager
    // still in its slot and the sound system running, then the system is stopped, and last the
    // saved manager goes back.
    ~AudioPlaybackDoorTest() override {
        OrvexEngine::Time::timeScale(1.0f);
        Orvex::InstallModuleInterface<OrvexEngine::AudioPlayback>(nullptr);
        for (Orvex::AudioClip* clip : m_Clips)
            Orvex::DestroySingleObject(clip);
        m_Manager.StopSoundSystem();
        Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, m_Saved);
    }

    // One second of a 440 Hz stereo tone at full scale, in 2D, as the typed API sees it.
    OrvexEngine::Object Tone() {
        // The native clip is noted in m_Clips because the fixture's destructor is what destroys
        // it.
        auto* clip = static_cast<Orvex::AudioClip*>(Orvex::Object::Produce(
            Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        m_Clips.push_back(clip);
        const auto file = Orvex::SoundKit::Testing::MakeWav(
            1, 2, kRate, 16, Orvex::SoundKit::Testing::SinePcm16(2, kRate, 440.0, kRate, 1.0));
        EXPECT_TRUE(clip->InitFromMemory(file.data(), file.size(), false, 0, 0));
        return OrvexEngine::Object(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(clip)));
    }
    OrvexEngine::AudioSource Speaker() {
        OrvexEngine::GameObject object("Speaker");
        return object.AddComponent<OrvexEngine::AudioSource>();
    }
    // Goes from the script-side source to the engine's own by instance ID. The source must still
    // exist, as the result is dereferenced unchecked.
    static Orvex::AudioSource& Native(const OrvexEngine::AudioSource& source) {
        return *Orvex::PPtr<Orvex::AudioSource>::Resolve(source.GetInstanceID());
    }
    // The left channel's level over eight mixed blocks, after one that carries any change.
    double Level() {
        // This block is mixed but not collected, so a volume or pause change that is still being
        // applied in it does not blur the measurement.
        m_Manager.Update();
        std::vector<float> frames;
        for (int i = 0; i < 8; ++i) {
            m_Manager.Update();
            frames.insert(frames.end(), m_Block.begin(), m_Block.end());
        }
        // Dividing by 2 turns the float count into stereo frames, and the last argument picks
        // channel 0.
        return Orvex::SoundKit::Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0);
    }

    KitScene m_Scene;
    Orvex::AudioManager m_Manager{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    Orvex::Object* m_Saved = nullptr;
    std::vector<Orvex::AudioClip*> m_Clips;
    std::vector<float> m_Block;
};

TEST_F(AudioPlaybackDoorTest, SourcePlaysItsClipAtItsClampedVolumeUntilPausedOrStopped) {
    const OrvexEngine::AudioSource source = Speaker();
    const OrvexEngine::Object clip = Tone();
    source.clip(clip);
    EXPECT_EQ(source.clip().GetInstanceID(), clip.GetInstanceID());
    // Each setter is read back at once: 2 comes back as 1 and -1 as 0, so the range kept is 0 to
    // 1.
    source.volume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.volume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.volume(0.5f);
    // The tone lasts one second, and looping keeps it from running out between the level checks.
    source.loop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // A full-scale sine has an RMS of 1/√2, so at volume 0.5 the level is about 0.354. The check
    // allows 1% of that either way.
    const double expected = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Level(), expected, expected * 0.01);

    source.clip(clip);
    EXPECT_TRUE(source.isPlaying()) << "the clip it has changes nothing";
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(Level(), 1e-6);
    source.Play();
    EXPECT_NEAR(Level(), expected, expected * 0.01) << "a paused source resumes";
    // Tone() makes a new clip with the same sound, so what stops the source is a different clip
    // object, not different samples.
    source.clip(Tone());
    EXPECT_FALSE(source.isPlaying()) << "another clip stops it";
    EXPECT_LT(Level(), 1e-6);
}

TEST_F(AudioPlaybackDoorTest, ScriptPitchIgnoresInfiniteAndNaNWithAWarning) {
    const OrvexEngine::AudioSource source = Speaker();
    // A valid pitch other than 1 is set first, so the final check can tell an ignored value from
    // one that reset the pitch.
    source.pitch(1.5f);
    g_Warnings.clear();
    Orvex::SetLogEntryHook(CollectWarnings);
    source.pitch(std::numeric_limits<float>::infinity());
    source.pitch(-std::numeric_limits<float>::infinity());
    source.pitch(std::numeric_limits<float>::quiet_NaN());
    // Unhooked before the checks, so the list holds just what the three assignments logged: one
    // message for each infinity, whatever its sign, and one for NaN.
    Orvex::SetLogEntryHook(nullptr);
    EXPECT_EQ(source.pitch(), 1.5f);
    const std::string infinite = "Attempt to set pitch to infinite value from script ignored!";
    EXPECT_EQ(g_Warnings, (std::vector<std::string>{infinite, infinite,
                                                    "Attempt to set pitch to NaN value from script ignored!"}));
}

TEST_F(AudioPlaybackDoorTest, ADelayInSamplesStartsThatMuchLaterWithTheDeprecationWarning) {
    const OrvexEngine::AudioSource source = Speaker();
    source.clip(Tone());
    g_Warnings.clear();
    Orvex::SetLogEntryHook(CollectWarnings);
    // A delay of 0 is the plain case and must log nothing. The source is then stopped, so the
    // delayed play begins from a stopped source.
    Orvex::PlayFromScript(Native(source), 0);
    EXPECT_TRUE(g_Warnings.empty());
    source.Stop();
    // Read with no Update between it and the play, so the clock can't advance and the difference
    // checked below is exact.
    const uint64_t now = m_Manager.GetDSPClock();
    Orvex::PlayFromScript(Native(source), kRate);
    Orvex::SetLogEntryHook(nullptr);
    EXPECT_EQ(g_Warnings, std::vector<std::string>{
                              "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"});
    m_Manager.Update();
    uint32_t high = 0, low = 0;
    // An assertion, because high and low mean something only when the call succeeds.
    ASSERT_EQ(Native(source).GetMainChannel()->getDelay(Orvex::SoundKit::kDelayTypeDspClockStart, &high, &low),
              Orvex::SoundKit::kOk);
    // The start clock comes as two 32-bit halves. The high one is widened before the shift, as
    // shifting a 32-bit value by 32 is undefined. The start less now must be 44100 samples, one
    // second.
    EXPECT_EQ((uint64_t(high) << 32 | low) - now, uint64_t(kRate));
}

TEST_F(AudioPlaybackDoorTest, ClipAtAPointGoesWithItsObjectAfterTheClipAtTheTimeScale) {
    // At half scale the one-second clip should keep its object for 1 * 0.5 = 0.5 seconds of game
    // time.
    OrvexEngine::Time::timeScale(0.5f);
    const float start = OrvexEngine::Time::time();
    OrvexEngine::AudioSource::PlayClipAtPoint(Tone(), OrvexEngine::Vector3(1.0f, 2.0f, 3.0f), 0.25f);
    OrvexEngine::GameObject object = OrvexEngine::GameObject::Find("One shot audio");
    ASSERT_TRUE(object);
    const OrvexEngine::AudioSource source = object.GetComponent<OrvexEngine::AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.volume(), 0.25f);
    EXPECT_EQ(object.transform().position().y, 2.0f);
    float gone = 0.0f;
    // The frame limit ends the loop if the object stays. gone is then still 0 and fails the lower
    // bound below.
    for (int frame = 0; frame < 200 && gone == 0.0f; ++frame) {
        m_Scene.RunFrame();
        if (!OrvexEngine::GameObject::Find("One shot audio"))
            gone = OrvexEngine::Time::time() - start;
    }
    // Half the clip's second of game time, within the frame that passed it.
    EXPECT_GE(gone, 0.5f);
    // The object can go up to one frame late, and a frame adds only half its seconds to game time
    // at this scale. The last term allows for float rounding.
    EXPECT_LE(gone, 0.5f + float(KitScene::kFrameSeconds) * 0.5f + 1e-4f);
}

} // namespace
} // namespace Game::KitTests
