// Compiled game code's sounds play through the engine assembly's audio sources, heard on the sound
// kit's loopback mix: volume, pause and stop, one-shots, the scripts' pitch rule and deprecated delay,
// the clip's own change test, and a clip played at a point whose object goes after the scaled clip
// length, or stays with the null dereference for no clip.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/kit/Tests/RaisedBy.h"
#include "OrvexEngine/Api/AudioListener.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/SoundKit/KitChannel.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Game::KitTests {
namespace AudioSourceApiTests {
namespace {

// The delay in samples for the delayed play, one second at this rate.
constexpr int kRate = 44100;

// Shared by the tests through a captureless hook, so each test that reads it clears it first.
std::vector<std::string> g_Warnings;

// Keeps warnings alone, as the tests compare the whole list.
void CollectWarnings(const char* message, const char*, Orvex::LogType type) {
    if (type == Orvex::LogType::Warning)
        g_Warnings.emplace_back(message);
}

class AudioSourceApiTest : public testing::Test {
protected:
    // Runs before the members are destroyed and puts back the scale that one test halves, even
    // when that test stops early at an assertion.
    ~AudioSourceApiTest() override { OrvexEngine::Time::timeScale(1.0f); }

    OrvexEngine::AudioClip Tone() { return OrvexEngine::AudioClip(m_Audio.Tone()); }
    OrvexEngine::AudioSource Speaker() {
        OrvexEngine::GameObject object("Speaker");
        return object.AddComponent<OrvexEngine::AudioSource>();
    }
    // Lets a test look past the typed API at the engine's own source. The instance ID must still
    // resolve, as the pointer is used unchecked.
    static Orvex::AudioSource& Native(const OrvexEngine::AudioSource& source) {
        return *Orvex::PPtr<Orvex::AudioSource>::Resolve(source.GetInstanceID());
    }
    double Level() { return m_Audio.Level(); }

    // Declared before the audio, so the scene is still there when the audio is torn down.
    KitScene m_Scene;
    LoopbackAudio m_Audio;
};

TEST_F(AudioSourceApiTest, SourcePlaysItsClipAtItsClampedVolumeUntilPausedOrStopped) {
    const OrvexEngine::AudioSource source = Speaker();
    const OrvexEngine::AudioClip clip = Tone();
    source.clip(clip);
    // Checks the engine's source, not the wrapper, so it shows that the setter reached it. It has
    // to be non-null before the next line reads its ID.
    ASSERT_NE(Native(source).GetAudioClip(), nullptr);
    EXPECT_EQ(Native(source).GetAudioClip()->GetInstanceID(), clip.GetInstanceID());
    source.volume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.volume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.volume(0.5f);
    // Keeps the tone sounding through all the level checks below, however many blocks they mix.
    source.loop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Half of a full-scale sine's RMS, 0.5 / √2, or about 0.354.
    const double expected = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Level(), expected, expected * 0.01);

    // The listener's volume multiplies the source's: 0.5 * 0.5 / √2 is about 0.177. The tolerance
    // is still taken from the full level, so here it is about 2%.
    OrvexEngine::AudioListener::volume(0.5f);
    EXPECT_NEAR(Level(), expected / 2, expected * 0.01) << "through the listener's volume";
    // This volume is not tied to the source, so it is put back to 1 before the later levels are
    // compared with the full one.
    OrvexEngine::AudioListener::volume(1.0f);
    source.clip(clip);
    EXPECT_TRUE(source.isPlaying()) << "the clip it has changes nothing";
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(Level(), 1e-6);
    source.Play();
    EXPECT_NEAR(Level(), expected, expected * 0.01) << "a paused source resumes";
    // A fresh clip with an equal tone still counts as another clip, so the source stops and the
    // mix falls silent.
    source.clip(Tone());
    EXPECT_FALSE(source.isPlaying()) << "another clip stops it";
    EXPECT_LT(Level(), 1e-6);
}

TEST_F(AudioSourceApiTest, ScriptPitchIgnoresInfiniteAndNaNWithAWarning) {
    const OrvexEngine::AudioSource source = Speaker();
    // Gives the ignored assignments a value to leave behind that is not the usual 1.
    source.pitch(1.5f);
    g_Warnings.clear();
    Orvex::SetLogEntryHook(CollectWarnings);
    source.pitch(std::numeric_limits<float>::infinity());
    source.pitch(-std::numeric_limits<float>::infinity());
    source.pitch(std::numeric_limits<float>::quiet_NaN());
    // The hook comes off before the checks, so nothing logged later can join the list.
    Orvex::SetLogEntryHook(nullptr);
    EXPECT_EQ(source.pitch(), 1.5f);
    const std::string infinite = "Attempt to set pitch to infinite value from script ignored!";
    EXPECT_EQ(g_Warnings, (std::vector<std::string>{
                              infinite, infinite, "Attempt to set pitch to NaN value from script ignored!"}));
}

TEST_F(AudioSourceApiTest, ADelayInSamplesStartsThatMuchLaterWithTheDeprecationWarning) {
    const OrvexEngine::AudioSource source = Speaker();
    source.clip(Tone());
    g_Warnings.clear();
    Orvex::SetLogEntryHook(CollectWarnings);
    // Play without a delay must not warn. Only the call with a sample count below may do so.
    source.Play();
    EXPECT_TRUE(g_Warnings.empty());
    source.Stop();
    // Taken after the stop and just before the delayed play. An Update in between would move the
    // clock and break the exact difference.
    const uint64_t now = m_Audio.Manager().GetDSPClock();
    source.Play(kRate);
    Orvex::SetLogEntryHook(nullptr);
    EXPECT_EQ(
        g_Warnings,
        std::vector<std::string>{
            "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"});
    // One mix step is run before the channel is asked when it starts.
    m_Audio.Manager().Update();
    uint32_t high = 0, low = 0;
    ASSERT_EQ(
        Native(source).GetMainChannel()->getDelay(Orvex::SoundKit::kDelayTypeDspClockStart, &high, &low),
        Orvex::SoundKit::kOk);
    // Joins the two halves of the 64-bit start clock and subtracts the clock at the call, leaving
    // the 44100 samples asked for.
    EXPECT_EQ((uint64_t(high) << 32 | low) - now, uint64_t(kRate));
}

TEST_F(AudioSourceApiTest, ClipAtAPointGoesWithItsObjectAfterTheClipAtTheTimeScale) {
    // The clip's one second is multiplied by the time scale, so the object's life is 0.5 seconds
    // of game time.
    OrvexEngine::Time::timeScale(0.5f);
    // Read before the play, so gone below measures from the moment of the call.
    const float start = OrvexEngine::Time::time();
    OrvexEngine::AudioSource::PlayClipAtPoint(Tone(), OrvexEngine::Vector3(1.0f, 2.0f, 3.0f), 0.25f);
    OrvexEngine::GameObject object = OrvexEngine::GameObject::Find("One shot audio");
    ASSERT_TRUE(object);
    const OrvexEngine::AudioSource source = object.GetComponent<OrvexEngine::AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.volume(), 0.25f);
    EXPECT_EQ(object.transform().position().y, 2.0f);
    float gone = 0.0f;
    // Stops at the first frame without the object, or after 200 frames with gone still 0, which
    // the lower bound rejects.
    for (int frame = 0; frame < 200 && gone == 0.0f; ++frame) {
        m_Scene.RunFrame();
        if (!OrvexEngine::GameObject::Find("One shot audio"))
            gone = OrvexEngine::Time::time() - start;
    }
    // Half the clip's second of game time, within the frame that passed it.
    EXPECT_GE(gone, 0.5f);
    // Allows one frame's worth of scaled time beyond the half second, plus a little for rounding.
    EXPECT_LE(gone, 0.5f + float(KitScene::kFrameSeconds) * 0.5f + 1e-4f);
}

// A script reading a null clip's length raises before the destruction is scheduled.
TEST_F(AudioSourceApiTest, ANullClipAtAPointLeavesItsSilentObjectWithTheNullDereference) {
    // The object is made before the clip's length is read, so the exception comes too late to
    // prevent it and the object is found below.
    EXPECT_EQ(RaisedBy([] {
                  OrvexEngine::AudioSource::PlayClipAtPoint(OrvexEngine::AudioClip(),
                                                            OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
              }),
              "NullReferenceException");
    // Gives a scheduled destruction some frames in which to happen, so finding the object
    // afterwards shows that it outlived them.
    for (int frame = 0; frame < 10; ++frame)
        m_Scene.RunFrame();
    const OrvexEngine::GameObject object = OrvexEngine::GameObject::Find("One shot audio");
    ASSERT_TRUE(object);
    EXPECT_FALSE(object.GetComponent<OrvexEngine::AudioSource>().isPlaying());
}

TEST_F(AudioSourceApiTest, AOneShotPlaysOverTheSourceAtItsVolumeTimesTheScaleAndStopsWithIt) {
    const OrvexEngine::AudioSource source = Speaker();
    source.volume(0.5f);
    source.PlayOneShot(Tone(), 0.5f);
    // isPlaying answers for the source's own clip, so it is false here even though the one-shot is
    // audible.
    EXPECT_FALSE(source.isPlaying()) << "the source's own clip does not play";
    // Source volume 0.5 times scale 0.5 is 0.25, and over √2 the level is about 0.177.
    const double expected = 0.25 / std::sqrt(2.0);
    EXPECT_NEAR(Level(), expected, expected * 0.01);
    // Stopping the source also ends its one-shots, though isPlaying was already false.
    source.Stop();
    EXPECT_LT(Level(), 1e-6);

    // A null clip does nothing, even on a destroyed source; anything else there raises.
    OrvexEngine::Object::DestroyImmediate(source);
    // The clip is checked before the source is touched, so a null clip raises nothing here. The
    // same call with a real clip reaches the destroyed source and raises.
    EXPECT_EQ(RaisedBy([&] { source.PlayOneShot(OrvexEngine::AudioClip()); }), "none");
    EXPECT_EQ(RaisedBy([&] { source.PlayOneShot(Tone()); }), "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { source.volume(); }), "NullReferenceException");
    // A source that was default-constructed and refers to no object raises the same exception as a
    // destroyed one.
    EXPECT_EQ(RaisedBy([] { OrvexEngine::AudioSource().Play(); }), "NullReferenceException");
}

} // namespace
} // namespace AudioSourceApiTests
} // namespace Game::KitTests
