/*
 * Plays generated tones through audio sources on an offline manager and judges the result by the
 * level of the mixed blocks, by the kit channel's start time and by the source's own state.
 * Playing sets up a looping source, and Level advances the manager and measures what came out, so
 * a change made to a source is heard through the next Level call. Where a test divides by a
 * reference level, it takes that reference first, at distance 1. Objects and clips belong to the
 * base fixture, which destroys them after the test.
 */
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace SoundKit;

std::vector<std::string> g_SourceWarnings;

void CollectWarnings(const char* message, const char*, LogType type) {
    if (type == LogType::Warning)
        g_SourceWarnings.emplace_back(message);
}

// Game objects with audio components on the started manager, and the level of what they play.
class AudioSourceTest : public AudioSceneTest {
protected:
    AudioSource& Playing(AudioClip* clip, const Vector3f& position) {
        AudioSource& source = AddObjectWith<AudioSource>(position);
        source.SetAudioClip(clip);
        // Looping keeps the one-second tone sounding however many blocks a test measures.
        source.SetLoop(true);
        source.Play();
        return source;
    }
    // The level of one channel over eight blocks after a first that carries any change; a block
    // holds no whole number of periods, so a short window would vary with the tone's phase.
    double Level(int channel) {
        m_Manager.Update();
        std::vector<float> frames;
        for (int i = 0; i < 8; ++i) {
            m_Manager.Update();
            // The next update replaces m_Block, so its samples are copied out before the loop goes
            // on.
            frames.insert(frames.end(), m_Block.begin(), m_Block.end());
        }
        return Testing::Rms(frames.data(), int(frames.size() / 2), 2, channel);
    }
};

TEST_F(AudioSourceTest, TwoDimensionalStereoClipAtHalfVolumeGivesItsLevelOnEachChannel) {
    AudioSource& source = Playing(Tone(2, false), Vector3f(3, 0, 0));
    source.SetVolume(0.5f);
    // A full-scale sine has an RMS of 1/sqrt(2), about 0.707, so half volume gives about 0.354.
    // The clip is two-dimensional, so the source's place at x = 3 takes nothing away and no
    // listener is needed.
    const double expected = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Level(0), expected, expected * 0.01);
    EXPECT_NEAR(Level(1), expected, expected * 0.01);
    EXPECT_TRUE(source.IsPlaying());
    m_Manager.SetListenerVolume(0.5f);
    // Listener volume multiplies the source's own: 0.354 times 0.5 is about 0.177.
    EXPECT_NEAR(Level(0), expected / 2, expected * 0.01);
}

TEST_F(AudioSourceTest, ThreeDimensionalRolloffScalesTheLevelByDistance) {
    struct Case {
        const char* name;
        int32_t mode;
        float minDistance, maxDistance, distance;
        double gain;
    };
    // Logarithmic gain is minimum over distance, 1/4 = 0.25, and stays 1 inside the minimum.
    // Linear gain falls from the minimum to the maximum, (5 - 4) / (5 - 1) = 0.25, and is 0 from
    // there on.
    const Case cases[] = {
        {"logarithmic", AudioSource::kRolloffLogarithmic, 1, 500, 4, 0.25},
        {"linear", AudioSource::kRolloffLinear, 1, 5, 4, 0.25},
        {"linear beyond the maximum", AudioSource::kRolloffLinear, 1, 5, 6, 0.0},
        {"logarithmic inside the minimum", AudioSource::kRolloffLogarithmic, 2, 500, 1, 1.0},
    };
    AddObjectWith<AudioListener>(Vector3f(0, 0, 0));
    AudioClip* clip = Tone(1, true);
    AudioSource& source = Playing(clip, Vector3f(0, 0, 1));
    // Taken at distance 1 as full gain. Dividing by it cancels whatever panning does to a mono
    // clip, leaving the rolloff alone.
    const double reference = Level(0);
    // Guards the divisions below: a silent reference would make the ratios meaningless.
    ASSERT_GT(reference, 0.1);
    for (const Case& c : cases) {
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minDistance);
        source.SetMaxDistance(c.maxDistance);
        source.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 0, c.distance));
        EXPECT_NEAR(Level(0) / reference, c.gain, 0.005) << c.name;
    }
}

TEST_F(AudioSourceTest, ScheduledStartMovesByExactlyThePausedTicks) {
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    source.SetAudioClip(Tone(2, false));
    // The negative argument asks for a start one second after the current DSP clock, which the
    // check below reads as 44100 ticks.
    source.Play(-1.0);
    m_Manager.Update();
    uint32_t high = 0, low = 0;
    ASSERT_EQ(source.GetMainChannel()->getDelay(kDelayTypeDspClockStart, &high, &low), kOk);
    // The kit hands the 64-bit tick over as two 32-bit halves. The high one is widened before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    const uint64_t start = uint64_t(high) << 32 | low;
    uint32_t block = 0;
    m_Manager.GetSystem()->getDSPBufferSize(&block, nullptr);
    EXPECT_EQ(start, uint64_t(kToneRate));  // a second from the clock when the update ran
    m_Manager.SetPause(true);
    for (int i = 0; i < 5; ++i)
        m_Manager.Update();
    m_Manager.SetPause(false);
    ASSERT_EQ(source.GetMainChannel()->getDelay(kDelayTypeDspClockStart, &high, &low), kOk);
    // The parentheses matter, because subtraction binds tighter than the bitwise or. Five paused
    // updates must push the start back by five blocks, the same amount the manager adds to its
    // pause ticks.
    EXPECT_EQ((uint64_t(high) << 32 | low) - start, 5u * block);
    EXPECT_EQ(m_Manager.GetAccumulatedPauseTicks(), 5u * block);
}

TEST_F(AudioSourceTest, DisabledSourceWarnsAndStaysSilent) {
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    source.SetAudioClip(Tone(2, false));
    source.SetEnabled(false);
    g_SourceWarnings.clear();
    // The hook surrounds Play alone, so a warning from the set-up or from later updates cannot
    // enter the exact comparison.
    SetLogEntryHook(CollectWarnings);
    source.Play();
    SetLogEntryHook(nullptr);
    EXPECT_EQ(g_SourceWarnings, std::vector<std::string>{"Can not play a disabled audio source"});
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Level(0), 1e-6);
}

TEST_F(AudioSourceTest, SetTimeClampsTheSamplePositionToItsWord) {
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    source.SetAudioClip(Tone(1, false));
    struct Case {
        float seconds;
        uint32_t expected;
    };
    // Half a second is 0.5 * 44100 = 22050 samples. 1e9 seconds would be 4.41e13 samples, beyond
    // 32 bits, so it stops at 4294967295 as infinity does; negative times and NaN become 0.
    const Case cases[] = {
        {0.5f, 22050},
        {-3.0f, 0},
        {1e9f, 4294967295u},
        {std::numeric_limits<float>::infinity(), 4294967295u},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        source.SetTime(c.seconds);
        EXPECT_EQ(source.GetSamplePosition(), c.expected) << c.seconds;
    }
}

TEST_F(AudioSourceTest, StoredSettingsRoundTripAndEmptyCurvesGetTheirDefaultKeys) {
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    source.SetVolume(0.25f);
    source.SetMaxDistance(10.0f);
    DynamicArray<uint8_t> first, second;
    ASSERT_TRUE(WriteObjectRecord(source, first));
    AudioSource& copy = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    ASSERT_TRUE(ReadObjectRecord(copy, first));
    ASSERT_TRUE(WriteObjectRecord(copy, second));
    EXPECT_EQ(HexOf(second), HexOf(first));
    EXPECT_EQ(copy.GetVolume(), 0.25f);
    // The default rolloff curve runs from 1 at the source to 0 at MaxDistance, symmetric about its middle.
    copy.SetRolloffMode(AudioSource::kRolloffCustom);
    // The copy was never given a maximum distance, so the 10 used here came through the record: 5
    // is the middle of the curve and 20 lies past its end.
    EXPECT_NEAR(copy.RolloffGain(5.0f), 0.5f, 1e-6);
    EXPECT_EQ(copy.RolloffGain(20.0f), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOutliveAPlainStopAndFollowTheRolloff) {
    AddObjectWith<AudioListener>(Vector3f(0, 0, 0));
    AudioSource& near = AddObjectWith<AudioSource>(Vector3f(0, 0, 1));
    near.PlayOneShot(Tone(1, true), 1.0f);
    const double reference = Level(0);
    near.Stop(false);
    // Each Level call takes nine blocks and the one-shot does not loop, so its one second has to
    // last through eighteen blocks for this comparison to hold.
    EXPECT_NEAR(Level(0), reference, reference * 0.01);
    near.Stop(true);
    EXPECT_EQ(near.GetOneShotCount(), 0u);
    EXPECT_LT(Level(0), 1e-6);
    AudioSource& far = AddObjectWith<AudioSource>(Vector3f(0, 0, 4));
    far.PlayOneShot(Tone(1, true), 0.5f);
    // A quarter for distance 4 times the one-shot's own scale of 0.5 gives 0.125. The near source
    // was stopped, so it adds nothing.
    EXPECT_NEAR(Level(0) / reference, 0.125, 0.002);
}

TEST_F(AudioSourceTest, DestroyingAClipEndsItsOneShotsCleanly) {
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    AudioClip* clip = Tone(2, false);
    source.PlayOneShot(clip, 1.0f);
    ASSERT_EQ(source.GetOneShotCount(), 1u);
    DestroySingleObject(clip);
    // TearDown destroys whatever is still in m_Clips, so the destroyed clip must come off the
    // list. It was the last one made, hence pop_back.
    m_Clips.pop_back();
    EXPECT_LT(Level(0), 1e-6);
    source.Update();
    EXPECT_EQ(source.GetOneShotCount(), 0u);
}

TEST_F(AudioSourceTest, TheLastListenerRegisteredIsActive) {
    EXPECT_EQ(m_Manager.GetActiveListener(), nullptr);
    AudioListener& first = AddObjectWith<AudioListener>(Vector3f(0, 0, 0));
    AudioListener& second = AddObjectWith<AudioListener>(Vector3f(1, 0, 0));
    EXPECT_EQ(m_Manager.GetActiveListener(), &second);
    // Disabling the active listener hands the role back to the one registered before it.
    second.SetEnabled(false);
    EXPECT_EQ(m_Manager.GetActiveListener(), &first);
}

} // namespace
} // namespace Orvex
