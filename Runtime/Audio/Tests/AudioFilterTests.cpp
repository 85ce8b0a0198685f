// The built-in filters: their stored values brought into the units' ranges, the reverb presets,
// the units placed in the source's and the listener's chains in component order, bypassed while
// disabled, written again when a restart makes them anew, and the low-pass cutoff following the
// listener's distance.
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using namespace SoundKit;

// A null unit counts as an invalid handle, so the expectation fails and the test goes on with -1
// instead of crashing.
float Parameter(DSP* dsp, int32_t index) {
    float value = -1.0f;
    EXPECT_EQ(dsp ? dsp->getParameter(index, &value) : kErrInvalidHandle, kOk);
    return value;
}

// The group's chain from its head: the unit the sound passes last comes first.
std::vector<DSP*> Chain(ChannelGroup* group) {
    std::vector<DSP*> chain;
    int32_t count = 0;
    group->getNumDSPs(&count);
    for (int32_t index = 0; index < count; ++index) {
        DSP* dsp = nullptr;
        group->getDSP(index, &dsp);
        chain.push_back(dsp);
    }
    return chain;
}

// Adds the playing, mixing and measuring that the tests share. Each manager update leaves one
// block of interleaved stereo in m_Block, so the number of updates is the length of sound heard.
class AudioFilterTest : public AudioSceneTest {
protected:
    // A looping source playing a tone on an object that carries the filters added before it plays.
    AudioSource& Play(AudioSource& source) {
        source.SetAudioClip(Tone(2, true));
        source.SetLoop(true);
        source.Play();
        return source;
    }
    // The mix of a number of blocks, one update each.
    std::vector<float> Blocks(int count) {
        std::vector<float> frames;
        for (int i = 0; i < count; ++i) {
            m_Manager.Update();
            frames.insert(frames.end(), m_Block.begin(), m_Block.end());
        }
        return frames;
    }
    // The warm-up blocks are mixed but thrown away, so that what a filter does while settling
    // stays out of the level; the next eight are measured on the left channel.
    double LeftLevel(int warmUp) {
        Blocks(warmUp);
        const std::vector<float> frames = Blocks(8);
        return Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0);
    }
    // The unit comes from the same system but is put in no chain. The caller runs Process on its
    // own buffer, which gives a reference to hold the mix against.
    DSP* UnitByHand(DSPType type, std::initializer_list<std::pair<int32_t, float>> parameters) {
        DSP* dsp = nullptr;
        EXPECT_EQ(m_Manager.GetSystem()->createDSPByType(type, &dsp), kOk);
        for (const auto& [index, value] : parameters)
            dsp->setParameter(index, value);
        return dsp;
    }
    // The source's channel plays in its dry group, and the group above that one holds the source's
    // filter units.
    static ChannelGroup* WetGroupOf(const AudioSource& source) {
        ChannelGroup* dry = nullptr;
        source.GetMainChannel()->getChannelGroup(&dry);
        return dry ? dry->GetParent() : nullptr;
    }
};

TEST_F(AudioFilterTest, StoredValuesComeIntoTheUnitsRanges) {
    AudioEchoFilter& echo = AddObjectWith<AudioEchoFilter>(Vector3f(0, 0, 0));
    struct Case {
        uint32_t stored, expected;
    };
    // All bits set is -1 as a signed word, so it comes up to the lower bound.
    for (const Case& c : {Case{3, 10}, Case{6000, 5000}, Case{0xFFFFFFFFu, 10}, Case{750, 750}}) {
        echo.m_Delay = c.stored;
        echo.CheckConsistency();
        EXPECT_EQ(echo.m_Delay, c.expected) << c.stored;
    }
    AudioChorusFilter chorus(kMemBaseObject, kCreateObjectDefault);
    chorus.m_Delay = 0.0f;
    chorus.CheckConsistency();
    EXPECT_EQ(chorus.m_Delay, 0.1f);

    AudioLowPassFilter lowPass(kMemBaseObject, kCreateObjectDefault);
    // The single cutoff turns into a curve of one key whose value is 1 - cutoff / 22000: 11000
    // gives 0.5, and the 5000 that Reset restores gives about 0.773.
    lowPass.m_CutoffFrequency = 11000.0f;
    lowPass.CheckConsistency();
    ASSERT_EQ(lowPass.GetLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_EQ(lowPass.GetLowpassLevelCurve().GetKey(0).value, 0.5f);
    lowPass.Reset();
    ASSERT_EQ(lowPass.GetLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_EQ(lowPass.GetLowpassLevelCurve().GetKey(0).value, 1.0f - 5000.0f / 22000.0f);
}

// Covers both ways the unit gets its values: a numbered preset first replaces the component's own
// fields, while the user preset has no row in the table and leaves them as they were set.
TEST_F(AudioFilterTest, APresetOverwritesItsFieldsAndKeepsTheDryLevel) {
    const ReverbProperties* nine = ReverbPresetTable::Find(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->room, -1000);
    EXPECT_EQ(nine->flags, 0x1Fu);
    EXPECT_EQ(ReverbPresetTable::Find(AudioReverbFilter::kUserPreset), nullptr);

    AudioReverbFilter& reverb = AddObjectWith<AudioReverbFilter>(Vector3f(0, 0, 0));
    reverb.m_ReverbPreset = 4;
    reverb.m_Room = -500.0f;
    // The dry level is not part of what a preset overwrites, so this -200 must reach the unit's
    // parameter 0 while the room's -500 gives way to the preset's -1000.
    reverb.m_DryLevel = -200.0f;
    reverb.Update();
    EXPECT_EQ(reverb.m_Room, -1000.0f);
    EXPECT_EQ(reverb.m_ReverbLevel, 1030.0f);
    EXPECT_EQ(Parameter(reverb.GetDSP(), 1), -1000.0f);
    EXPECT_EQ(Parameter(reverb.GetDSP(), 0), -200.0f);

    // With no row to copy from, the -300 set next goes to the unit unchanged.
    reverb.m_ReverbPreset = AudioReverbFilter::kUserPreset;
    reverb.m_Room = -300.0f;
    reverb.Update();
    EXPECT_EQ(Parameter(reverb.GetDSP(), 1), -300.0f);
}

// Follows the units from placement through disabling and enabling, then does the same placement
// check for a listener, whose units go to the manager's effects group instead of a source's.
TEST_F(AudioFilterTest, UnitsJoinTheChainsInComponentOrderAndDisabledOnesAreBypassed) {
    GameObject& object = NewObject(Vector3f(0, 0, 0));
    AudioSource& source = AddTo<AudioSource>(object);
    AudioEchoFilter& echo = AddTo<AudioEchoFilter>(object);
    AudioLowPassFilter& lowPass = AddTo<AudioLowPassFilter>(object);
    // Activated after all the components are on, so the order in which they were added is the
    // order the chain has to show.
    object.Activate();
    Play(source);
    // The sound passes the echo first: the low-pass is added last, at the head.
    EXPECT_EQ(Chain(WetGroupOf(source)), (std::vector<DSP*>{lowPass.GetDSP(), echo.GetDSP()}));

    bool bypass = false;
    echo.SetEnabled(false);
    echo.GetDSP()->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    // Changed while the filter is disabled, to show that enabling writes the current values to the
    // unit as well as lifting the bypass.
    echo.m_Delay = 1234;
    echo.SetEnabled(true);
    echo.GetDSP()->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    EXPECT_EQ(Parameter(echo.GetDSP(), 0), 1234.0f);
    EXPECT_EQ(Chain(WetGroupOf(source)).size(), 2u) << "enabling does not place it again";

    GameObject& ear = NewObject(Vector3f(0, 0, 0));
    AudioLowPassFilter& listenerLowPass = AddTo<AudioLowPassFilter>(ear);
    AddTo<AudioListener>(ear);
    ear.Activate();
    EXPECT_EQ(Chain(m_Manager.GetChannelGroupFXIgnoreVolume()), std::vector<DSP*>{listenerLowPass.GetDSP()});
}

// The values live in the component, not in the unit: the restart drops the unit, and the next play
// makes another that has to be filled from the component again.
TEST_F(AudioFilterTest, AUnitMadeAgainAfterARestartCarriesTheFiltersValues) {
    GameObject& object = NewObject(Vector3f(0, 0, 0));
    AudioSource& source = AddTo<AudioSource>(object);
    AudioEchoFilter& echo = AddTo<AudioEchoFilter>(object);
    object.Activate();
    // Set before the first play, and not touched again after the restart, so the value found at
    // the end can have come from nowhere but the filter.
    echo.m_Delay = 1234;
    Play(source);
    m_Manager.RestartSoundSystem();
    EXPECT_EQ(echo.GetDSP(), nullptr);
    // Set on the restarted system before anything plays on it.
    m_Manager.SetOfflineMixing(true);
    Play(source);
    EXPECT_EQ(Parameter(echo.GetDSP(), 0), 1234.0f);
}

TEST_F(AudioFilterTest, EchoAboveLowPassSoundsAsTheTwoUnitsAppliedByHandInThatOrder) {
    GameObject& object = NewObject(Vector3f(0, 0, 0));
    AudioSource& source = AddTo<AudioSource>(object);
    AudioEchoFilter& echo = AddTo<AudioEchoFilter>(object);
    AudioLowPassFilter& lowPass = AddTo<AudioLowPassFilter>(object);
    // The lower bound of the echo's range, so the repeats begin as early as they can within the
    // six blocks.
    echo.m_Delay = 10;
    lowPass.m_CutoffFrequency = 1000.0f;
    object.Activate();
    AudioClip* clip = Tone(2, false);
    source.SetAudioClip(clip);
    source.SetLoop(true);
    source.SetVolume(0.25f);
    source.Play();
    // No warm-up here: the mix is taken from its first block, because the reference units also
    // start at the clip's first sample and their histories must line up.
    const std::vector<float> heard = Blocks(6);

    const Pcm& pcm = clip->GetSound()->GetPcm();
    std::vector<float> expected(heard.size());
    // The index wraps at the clip's length, as the looping source does.
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = pcm.samples[i % pcm.samples.size()];
    const int64_t frames = int64_t(expected.size() / 2);
    // Both units work in place on one buffer, the echo first, as in the component order.
    UnitByHand(kDSPTypeEcho, {{0, 10.0f}})->Process(this, expected.data(), frames, 2, kToneRate);
    UnitByHand(kDSPTypeLowpass, {{0, 1000.0f}})->Process(this, expected.data(), frames, 2, kToneRate);
    float worst = 0.0f;
    // The source's volume is applied to the finished reference. Both units are linear, so a gain
    // before them or after them gives the same samples. Taking the largest single difference also
    // shows a shift in time, which a comparison of levels would hide.
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::fabs(heard[i] - 0.25f * expected[i]));
    EXPECT_LT(worst, 1e-4f);
}

// Three measurements: the bypassing source alone keeps its open level, the filtered one alone
// nearly vanishes, and with both playing the mix is back at the open level, so the filter has not
// reached the bypassing source.
TEST_F(AudioFilterTest, ListenersFiltersShapeEverySourceButOneThatBypassesThem) {
    GameObject& ear = NewObject(Vector3f(0, 0, 0));
    // Far below the tone, so a filtered source all but disappears.
    AddTo<AudioLowPassFilter>(ear).m_CutoffFrequency = 10.0f;
    AddTo<AudioListener>(ear);
    ear.Activate();
    AudioSource& bypassing = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    bypassing.SetBypassListenerEffects(true);
    AudioSource& filtered = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    for (AudioSource* source : {&bypassing, &filtered}) {
        source->SetAudioClip(Tone(2, false));
        source->SetVolume(0.5f);
        source->SetLoop(true);
    }
    // The RMS of a full-scale sine at volume 0.5, about 0.354; the filtered source has to stay
    // under a hundredth of it.
    const double open = 0.5 / std::sqrt(2.0);
    bypassing.Play();
    EXPECT_NEAR(LeftLevel(1), open, open * 0.01);
    bypassing.Stop();
    filtered.Play();
    // Eight warm-up blocks let the filter's response to the sudden start of the tone die away
    // first.
    EXPECT_LT(LeftLevel(8), open * 0.01);
    bypassing.Play();
    EXPECT_NEAR(LeftLevel(1), open, open * 0.01) << "beside the filtered one";
}

// Distortion is not linear, so distorting the two sources apart and adding them differs from
// distorting their sum. Matching the second shows that one unit works on the mix.
TEST_F(AudioFilterTest, AListenersDistortionRunsOnceOnTheMixOfTheSources) {
    GameObject& ear = NewObject(Vector3f(0, 0, 0));
    AddTo<AudioDistortionFilter>(ear).m_DistortionLevel = 0.9f;
    AddTo<AudioListener>(ear);
    ear.Activate();
    AudioClip* clip = Tone(2, false);
    // Both sources loop the same clip and start before the first block is mixed, so they run in
    // step and add up to 0.25 + 0.5 = 0.75 of the clip.
    for (const float volume : {0.25f, 0.5f}) {
        AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
        source.SetAudioClip(clip);
        source.SetLoop(true);
        source.SetVolume(volume);
        source.Play();
    }
    const std::vector<float> heard = Blocks(4);

    const Pcm& pcm = clip->GetSound()->GetPcm();
    std::vector<float> expected(heard.size());
    // The volumes go in ahead of the unit here: with a nonlinear unit, scaling its output would
    // give other samples.
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = 0.75f * pcm.samples[i % pcm.samples.size()];
    UnitByHand(kDSPTypeDistortion, {{0, 0.9f}})->Process(this, expected.data(), int64_t(expected.size() / 2), 2,
                                                          kToneRate);
    float worst = 0.0f;
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::fabs(heard[i] - expected[i]));
    EXPECT_LT(worst, 1e-4f);
}

// The curve is read at the distance over the source's maximum distance, and its level lowers the
// cutoff from 22000 towards 10.
TEST_F(AudioFilterTest, LowPassCutoffFollowsTheListenersDistanceThroughItsCurve) {
    AddObjectWith<AudioListener>(Vector3f(0, 0, 0));
    GameObject& object = NewObject(Vector3f(250, 0, 0));
    AudioSource& source = AddTo<AudioSource>(object);
    AudioLowPassFilter& lowPass = AddTo<AudioLowPassFilter>(object);
    object.Activate();
    AnimationCurve curve;
    curve.AddKey(AnimationCurve::Keyframe(0.0f, 0.0f));
    curve.AddKey(AnimationCurve::Keyframe(1.0f, 1.0f));
    lowPass.GetLowpassLevelCurve() = curve;
    source.SetMaxDistance(500.0f);
    Play(source);
    m_Manager.Update();
    // 250 of 500 is 0.5, where the curve gives 0.5: 22000 - 0.5 * 21990 = 11005.
    EXPECT_FLOAT_EQ(Parameter(lowPass.GetDSP(), 0), 11005.0f);
    // Twice the maximum distance: the curve holds its end value of 1 there, which brings the
    // cutoff down to 22000 - 21990 = 10.
    object.GetTransformComponent()->SetPosition(Vector3f(1000, 0, 0));
    m_Manager.Update();
    EXPECT_FLOAT_EQ(Parameter(lowPass.GetDSP(), 0), 10.0f);
}

} // namespace
} // namespace Orvex
