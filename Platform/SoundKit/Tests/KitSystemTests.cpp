/*
 * Plays generated sounds through a whole System and checks the mixed blocks, the clock and the
 * state of the handles. The KitSystemTest cases use the offline output, where update() mixes on
 * the test's own thread, so positions and levels can be worked out to the block. The
 * KitMixerThread cases use an output that mixes beside the test, so two of them poll the clock or
 * a counter with a limit, and the streaming one feeds its sound in timed steps. SteppedStore
 * serves both kinds with a file that arrives bit by bit. Voices that need a volume, group or delay
 * are started paused, so that their first block already has it.
 */
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitReverb.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <complex>
#include <cmath>
#include <thread>

namespace Orvex::SoundKit {
namespace {

using namespace Testing;

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// A system on the offline output: each update() mixes one block, which the fixture keeps.
class KitSystemTest : public ::testing::Test {
protected:
    // The output has to be chosen before init, as setOutput gives kErrInitialized afterwards. The
    // observer copies each block into m_Last in place of the one before, so a test sees the latest
    // block alone, as interleaved floats.
    void SetUp() override {
        ASSERT_EQ(System_Create(&m_System), kOk);
        ASSERT_EQ(m_System->setOutput(kOutputNoSoundNrt), kOk);
        ASSERT_EQ(m_System->init(32, 0, nullptr), kOk);
        m_System->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
            m_Last.assign(samples, samples + frames * channels);
        });
    }
    void TearDown() override { m_System->release(); }

    // With kModeOpenMemory the name argument is the file's bytes and info.length their count.
    // Tests pass temporaries, so the bytes are gone soon after this returns and the sound must not
    // need them any more.
    Sound* MakeSound(const std::vector<uint8_t>& file, Mode mode) {
        CreateSoundExInfo info;
        info.cbsize = kCreateSoundExInfoSize;
        info.length = uint32_t(file.size());
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(file.data()), mode | kModeOpenMemory, &info,
                                        &sound),
                  kOk);
        return sound;
    }
    // One second of 440 Hz at full peak: 440 whole cycles fit the 44,100 frames, so the loop has
    // no jump at its seam.
    Sound* Tone(int channels, Mode mode = kMode2D | kModeLoopNormal) {
        return MakeSound(MakeWav(1, uint16_t(channels), kRate, 16, SinePcm16(channels, kRate, 440.0, kRate, 1.0)),
                         mode);
    }
    // The level of a channel of the block mixed after the given number of warm-up blocks.
    double LevelAfter(int warmUp, int channel) {
        // The loop mixes warmUp + 1 blocks and the last one is measured: LevelAfter(0, c) mixes
        // one, LevelAfter(12, c) thirteen. Tests that check a position count their blocks this
        // way.
        for (int i = 0; i <= warmUp; ++i)
            m_System->update();
        return Rms(m_Last.data(), kBlock, 2, channel);
    }

    System* m_System = nullptr;
    std::vector<float> m_Last;
};

// The voice starts paused, so that its volume is in force from the first block, which is the one
// measured.
TEST_F(KitSystemTest, StereoToneAtHalfVolumeGivesItsLevelOnBothChannels) {
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, Tone(2), true, &channel), kOk);
    channel->setVolume(0.5f);
    channel->setPaused(false);
    // A sine's RMS is its peak over sqrt(2), here about 0.354. A block holds some 10.2 cycles and
    // not a whole number, so its RMS strays a little, within the 1% allowed.
    const double expected = 0.5 / std::sqrt(2.0);
    m_System->update();
    EXPECT_NEAR(Rms(m_Last.data(), kBlock, 2, 0), expected, expected * 0.01);
    EXPECT_NEAR(Rms(m_Last.data(), kBlock, 2, 1), expected, expected * 0.01);
}

TEST_F(KitSystemTest, GroupVolumesMultiplyDownThePathAndPauseSilences) {
    ChannelGroup *outer = nullptr, *inner = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("outer", &outer), kOk);
    ASSERT_EQ(m_System->createChannelGroup("inner", &inner), kOk);
    ASSERT_EQ(outer->addGroup(inner), kOk);
    // inner is already below outer, so this link would close a loop; it is refused and the tree
    // stays as it was.
    EXPECT_EQ(inner->addGroup(outer), kErrDspConnection);
    outer->setVolume(0.5f);
    inner->setVolume(0.5f);
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, Tone(2), true, &channel), kOk);
    channel->setChannelGroup(inner);
    channel->setPaused(false);
    // 0.5 of the outer group times 0.5 of the inner one leaves a peak of 0.25, an RMS of about
    // 0.177.
    const double expected = 0.25 / std::sqrt(2.0);
    EXPECT_NEAR(LevelAfter(1, 0), expected, expected * 0.01);
    outer->setPaused(true);
    // Pausing the outer group must silence a voice that sits in the inner one.
    EXPECT_LT(LevelAfter(1, 0), 1e-6);
}

TEST_F(KitSystemTest, DelayedStartBeginsOnItsExactDspTick) {
    // A step (constant) sound shows its first frame plainly.
    std::vector<uint8_t> ones;
    // 0x4000 is 0.5 in every frame, so the first non-zero sample marks the start; a sine would
    // begin with a zero and hide it. 4,096 frames outlast the two blocks mixed.
    for (int i = 0; i < 4096; ++i)
        ones.insert(ones.end(), {0x00, 0x40});
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, MakeSound(MakeWav(1, 1, kRate, 16, ones), kMode2D), true, &channel),
              kOk);
    // Tick 1,324 lies past the first block, which must stay silent, and 300 frames into the
    // second.
    const uint32_t startTick = kBlock + 300;
    ASSERT_EQ(channel->setDelay(kDelayTypeDspClockStart, 0, startTick), kOk);
    channel->setPaused(false);
    m_System->update();
    for (float sample : m_Last)
        ASSERT_EQ(sample, 0.0f);
    m_System->update();
    // m_Last holds two channels interleaved, so the index is halved to get a frame: sample 600 is
    // frame 300.
    const int first = int(std::find_if(m_Last.begin(), m_Last.end(), [](float s) { return s != 0.0f; }) -
                          m_Last.begin()) / 2;
    EXPECT_EQ(first, 300);
    uint32_t high, low;
    m_System->getDSPClock(&high, &low);
    // The clock stands at the end of the last mixed block, 2,048, and not at the start of the
    // sound.
    EXPECT_EQ(low, uint32_t(2 * kBlock));
}

TEST_F(KitSystemTest, EndedOrReleasedSoundsLeaveTheirChannelsInvalid) {
    Channel* shortOne = nullptr;
    // 100 frames end well inside the first block of 1,024, so one update() is enough to finish the
    // voice.
    Sound* blip = MakeSound(MakeWav(1, 1, kRate, 16, SinePcm16(1, 100, 440.0, kRate, 0.5)), kMode2D);
    ASSERT_EQ(m_System->playSound(kChannelFree, blip, false, &shortOne), kOk);
    Channel* looping = nullptr;
    Sound* tone = Tone(2);
    ASSERT_EQ(m_System->playSound(kChannelFree, tone, false, &looping), kOk);
    m_System->update();
    bool playing = true;
    // playing is true beforehand to show that isPlaying writes false even when it returns an error
    // for a dead handle.
    EXPECT_EQ(shortOne->isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(looping->isPlaying(&playing), kOk);
    EXPECT_TRUE(playing);
    // Releasing a sound ends the voices that play it: the looping channel, which would never end
    // by itself, is invalid from here on.
    ASSERT_EQ(tone->release(), kOk);
    EXPECT_EQ(looping->setVolume(1.0f), kErrInvalidHandle);
    EXPECT_LT(LevelAfter(0, 0), 1e-6);
    // Starts at -1, so that a count left unwritten could not pass for zero.
    int32_t count = -1;
    m_System->getChannelsPlaying(&count);
    EXPECT_EQ(count, 0);
}

// A file in a store it arrives in by steps: the store tells the file's whole size, and reads give
// what has come so far, as a download does.
struct SteppedStore {
    std::vector<uint8_t> file;
    size_t arrived = 0;
    size_t position = 0;

    // userData points to the pointer that Stream put in info.userdata, and the store then serves
    // as its own file handle. Opening does not set position back, so a store is good for one
    // sound.
    static Result Open(const char*, int, uint32_t* fileSize, void** handle, void** userData) {
        auto* store = static_cast<SteppedStore*>(*userData);
        *fileSize = uint32_t(store->file.size());
        *handle = store;
        // The size and handle are filled in even when nothing has arrived and the answer is
        // kErrNotReady.
        return store->arrived == 0 ? kErrNotReady : kOk;
    }
    static Result Read(void* handle, void* buffer, uint32_t count, uint32_t* bytesRead, void*) {
        auto* store = static_cast<SteppedStore*>(handle);
        if (store->position > store->arrived)
            return kErrNotReady;
        // Gives what is there, which may be less than asked for: with 100 bytes arrived, position
        // at 80 and count 50, it copies 20. At position == arrived it copies none.
        const size_t copied = std::min<size_t>(count, store->arrived - store->position);
        std::copy_n(store->file.begin() + ptrdiff_t(store->position), copied, static_cast<uint8_t*>(buffer));
        store->position += copied;
        *bytesRead = uint32_t(copied);
        // A short read returns kErrFileEof together with its bytes, whether the file is complete
        // or still arriving. The size told by Open is what sets the two apart.
        return copied < count ? kErrFileEof : kOk;
    }
    // A sound streamed from the store.
    Sound* Stream(System& system) {
        CreateSoundExInfo info;
        info.cbsize = kCreateSoundExInfoSize;
        info.useropen = &SteppedStore::Open;
        info.userread = &SteppedStore::Read;
        // The callbacks get the store by address, so it must stay where it is for as long as the
        // sound reads from it.
        info.userdata = this;
        Sound* sound = nullptr;
        EXPECT_EQ(system.createSound("stepped", kMode2D | kModeCreateStream, &info, &sound), kOk);
        return sound;
    }
};

TEST_F(KitSystemTest, AWaveStillArrivingPlaysWhatIsWholeWaitsSilentAndGoesOnAsTheRestComes) {
    // MakeWav's samples begin at byte 44, and a stereo 16-bit frame takes four bytes.
    constexpr uint32_t kHeader = 44;
    constexpr uint32_t kFrameBytes = 4;
    SteppedStore store;
    store.file = MakeWav(1, 2, kRate, 16, SinePcm16(2, kRate, 440.0, kRate, 1.0));
    // Ten blocks and a part frame.
    store.arrived = kHeader + 10 * kBlock * kFrameBytes + 3;
    // The three bytes past the tenth block are not a whole frame, so they must not be played until
    // the fourth comes.
    Sound* sound = store.Stream(*m_System);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsGrowing());
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, sound, false, &channel), kOk);
    const double full = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(LevelAfter(1, 0), full, full * 0.01) << "the whole frames there are";
    // Thirteen more blocks make fifteen in all, five past the ten that have arrived, so the one
    // measured is silent.
    EXPECT_LT(LevelAfter(12, 0), 1e-6) << "past them it waits";
    bool playing = false;
    // Running out of frames must not end the voice while the file is incomplete: the handle stays
    // valid and the position stays at frame 10,240.
    ASSERT_EQ(channel->isPlaying(&playing), kOk);
    EXPECT_TRUE(playing);
    uint32_t position = 0;
    channel->getPosition(&position, kTimeUnitPcm);
    EXPECT_EQ(position, 10u * kBlock) << "where the frames ran out";

    store.arrived = store.file.size();
    // Two blocks go by here, so twelve blocks of sound have been played; the silent ones in
    // between did not move the position.
    EXPECT_NEAR(LevelAfter(1, 1), full, full * 0.01) << "on again as the rest comes";
    EXPECT_FALSE(sound->IsGrowing());
    uint32_t length = 0;
    sound->getLength(&length, kTimeUnitPcm);
    EXPECT_EQ(length, uint32_t(kRate));
    // After twelve blocks 44,100 - 12,288 = 31,812 frames are left, just over 31 blocks. kRate /
    // kBlock is 43, so LevelAfter(31, 0) mixes 32 blocks and the voice ends in the last.
    LevelAfter(kRate / kBlock - 12, 0);
    EXPECT_EQ(channel->isPlaying(&playing), kErrInvalidHandle) << "and ends with the file";
}

float InverseDistance(Channel*, float distance) {
    // Distances below 1 count as 1, which keeps the gain at most 1 and avoids a division by zero
    // at the listener. A distance of 4 gives 0.25.
    return 1.0f / std::max(distance, 1.0f);
}

TEST_F(KitSystemTest, CustomRolloffScalesThreeDimensionalChannelsByListenerDistance) {
    ASSERT_EQ(m_System->set3DRolloffCallback(InverseDistance), kOk);
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, Tone(1, kMode3D | kMode3DCustomRolloff | kModeLoopNormal), false,
                                  &channel),
              kOk);
    // The listener sits at the origin facing +z. Both source positions lie straight ahead, so
    // moving from one to the other changes the distance from 1 to 4 but not the direction.
    const Vector ahead{0, 0, 1}, farAhead{0, 0, 4}, up{0, 1, 0}, zero{};
    m_System->set3DListenerAttributes(0, &zero, &zero, &ahead, &up);
    channel->set3DAttributes(&ahead, nullptr);
    const double near = LevelAfter(1, 0);
    channel->set3DAttributes(&farAhead, nullptr);
    const double far = LevelAfter(1, 0);
    // Makes sure there is a real level to divide by; without it a silent mix would give a
    // meaningless ratio.
    ASSERT_GT(near, 0.1);
    // The tone's level and the panning are the same in both measurements and cancel out, which
    // leaves the callback's 1/4 against 1/1.
    EXPECT_NEAR(far / near, 0.25, 0.0025);
}

TEST_F(KitSystemTest, EffectUnitsKeepTheirRangesAndOneChainEach) {
    DSP* echo = nullptr;
    DSP* lowPass = nullptr;
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeEcho, &echo), kOk);
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeLowpass, &lowPass), kOk);
    DSP* unknown = nullptr;
    // A type that is not supported gives an error and a null unit, so a caller cannot go on with a
    // stale pointer.
    EXPECT_EQ(m_System->createDSPByType(7, &unknown), kErrUnsupported);
    EXPECT_EQ(unknown, nullptr);

    float value = 0;
    ASSERT_EQ(echo->getParameter(0, &value), kOk);
    EXPECT_EQ(value, 500.0f) << "a new unit holds its type's initial values";
    // A value outside the range is not an error: it is clamped, here from 9,000 to the parameter's
    // top of 5,000.
    EXPECT_EQ(echo->setParameter(0, 9000.0f), kOk);
    echo->getParameter(0, &value);
    EXPECT_EQ(value, 5000.0f);
    // A bad index and a NaN are refused instead. A NaN compares false with both ends of a range,
    // so it cannot be clamped like other values.
    EXPECT_EQ(echo->setParameter(5, 1.0f), kErrInvalidParam);
    EXPECT_EQ(echo->setParameter(1, std::nanf("")), kErrInvalidParam);

    ChannelGroup* first = nullptr;
    ChannelGroup* second = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("first", &first), kOk);
    ASSERT_EQ(m_System->createChannelGroup("second", &second), kOk);
    first->addDSP(echo);
    first->addDSP(lowPass);
    DSP* head = nullptr;
    first->getDSP(0, &head);
    EXPECT_EQ(head, lowPass) << "a unit added goes to the head";
    // Adding echo to the second group takes it out of the first, which keeps lowPass alone.
    second->addDSP(echo);
    int32_t count = 0;
    first->getNumDSPs(&count);
    EXPECT_EQ(count, 1) << "a unit is in one chain at a time";
    // A unit may be released while it is in a chain; the release takes it out, so the group's
    // count falls to 0.
    EXPECT_EQ(lowPass->release(), kOk);
    first->getNumDSPs(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(second->release(), kOk);
    // Releasing a group does not release its units. echo is in no chain now, and remove() still
    // answers kOk.
    EXPECT_EQ(echo->remove(), kOk) << "its group went; the unit stays usable";
    EXPECT_EQ(echo->release(), kOk);
}

// The gain of the cookbook low-pass at a frequency, worked out from its transfer function.
double LowPassGain(double cutoff, double q, double frequency, double rate) {
    // q sets the resonance through alpha: a smaller q gives a larger alpha and more damping near
    // the cutoff.
    const double w0 = 2.0 * M_PI * cutoff / rate, alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0);
    const double b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    // z stands for one sample of delay at this frequency, hence the negative angle. At 0 Hz it is
    // 1 and the sums below give 2(1 - c) / (2 - 2c) = 1, so low tones pass unchanged.
    const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * frequency / rate);
    return std::abs((b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z));
}

TEST_F(KitSystemTest, VoicesThroughEffectUnitsAreRenderedByTheKitAndShaped) {
    ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("wet", &group), kOk);
    DSP* lowPass = nullptr;
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeLowpass, &lowPass), kOk);
    // Bypassed before it joins the group, so the first measurement shows the plain level and gives
    // the later ones something to compare with.
    lowPass->setBypass(true);
    group->addDSP(lowPass);
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(kChannelFree, Tone(2), true, &channel), kOk);
    channel->setChannelGroup(group);
    channel->setVolume(0.5f);
    channel->setPaused(false);
    const double open = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(LevelAfter(4, 0), open, open * 0.01) << "a bypassed unit passes the sound as the library plays it";

    lowPass->setParameter(0, 1000.0f);
    lowPass->setBypass(false);
    // With a 1,000 Hz cutoff and a q of 1 the gain at 440 Hz is about 1.09, above 1 because of the
    // resonance, so the level rises from about 0.354 to 0.385.
    const double expected = open * LowPassGain(1000.0, 1.0, 440.0, kRate);
    EXPECT_NEAR(LevelAfter(8, 0), expected, expected * 0.01);
    lowPass->setParameter(0, 10.0f);
    // 440 Hz is 44 times the cutoff and the gain falls with the square of that, to about 0.0005,
    // far below the 1% allowed.
    EXPECT_LT(LevelAfter(8, 1), open * 0.01) << "a 10 Hz cutoff all but silences the tone";
    uint32_t position = 0;
    channel->getPosition(&position, kTimeUnitPcm);
    // The three calls of LevelAfter mixed 5 + 9 + 9 = 23 blocks, so the voice stands at frame
    // 23,552. Changing the unit's settings must neither restart it nor skip frames.
    EXPECT_EQ(position, uint32_t(23 * kBlock % kRate)) << "the voice keeps its place in the looping sound";
}

// A top group's units run once on the mix of the voices below it, and a voice of another tree
// joins the sum untouched; voices whose tree loses or gains its units play on from their place.
TEST_F(KitSystemTest, ATopGroupsUnitsRunOnceOnItsTreesMix) {
    ChannelGroup *effects = nullptr, *inner = nullptr, *plain = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("effects", &effects), kOk);
    ASSERT_EQ(m_System->createChannelGroup("inner", &inner), kOk);
    ASSERT_EQ(m_System->createChannelGroup("plain", &plain), kOk);
    ASSERT_EQ(effects->addGroup(inner), kOk);
    DSP* distortion = nullptr;
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeDistortion, &distortion), kOk);
    distortion->setParameter(0, 0.9f);
    effects->addDSP(distortion);
    Sound* tone = Tone(2);
    // The voices play the same tone in step, so the effects tree carries 0.25 + 0.5 = 0.75 of it.
    // Distortion is not linear: run on each voice and then added, it would give another result
    // than run once on the 0.75, which is how the test tells the two apart.
    const std::pair<ChannelGroup*, float> voices[] = {{inner, 0.25f}, {effects, 0.5f}, {plain, 0.2f}};
    std::vector<Channel*> channels;
    for (const auto& [group, volume] : voices) {
        Channel* channel = nullptr;
        ASSERT_EQ(m_System->playSound(kChannelFree, tone, true, &channel), kOk);
        channel->setChannelGroup(group);
        channel->setVolume(volume);
        channels.push_back(channel);
    }
    // Started after all three are set up and before the next update(), so that they begin in the
    // same block and stay in step.
    for (Channel* channel : channels)
        channel->setPaused(false);

    // The reference unit has the same setting as the one in the group but joins no chain; the test
    // runs it on its own copy of the mix.
    DSP* byHand = nullptr;
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeDistortion, &byHand), kOk);
    byHand->setParameter(0, 0.9f);
    const std::vector<float>& samples = tone->GetPcm().samples;
    // How far the next block strays from the effects tree's 0.75 of the tone, distorted or not,
    // plus the plain tree's 0.2.
    int block = 0;
    // Mixes one block and works out the same block from the tone's samples. block must advance
    // once for each update(), so the mix goes through this lambda from the first block on; an
    // update() elsewhere would shift the comparison.
    const auto strayOfNextBlock = [&](bool distorted) {
        m_System->update();
        std::vector<float> effectsMix(size_t(kBlock) * 2), plainMix(size_t(kBlock) * 2);
        for (size_t i = 0; i < effectsMix.size(); ++i) {
            // The voices loop, so the index wraps at the end of the tone. It counts floats and not
            // frames, hence the factor of 2.
            const float sample = samples[(size_t(block) * kBlock * 2 + i) % samples.size()];
            effectsMix[i] = 0.75f * sample;
            plainMix[i] = 0.2f * sample;
        }
        ++block;
        // The plain tree's share is kept out of this step and added afterwards, since the
        // distortion must not touch it.
        if (distorted)
            byHand->Process(byHand, effectsMix.data(), kBlock, 2, kRate);
        float worst = 0.0f;
        for (size_t i = 0; i < effectsMix.size(); ++i)
            worst = std::max(worst, std::fabs(m_Last[i] - effectsMix[i] - plainMix[i]));
        return worst;
    };
    EXPECT_LT(strayOfNextBlock(true), 1e-4f);
    EXPECT_LT(strayOfNextBlock(true), 1e-4f);
    // The library fades a voice in over its first block when it starts inside its sound, so each
    // move is checked a block later.
    distortion->remove();
    strayOfNextBlock(false);
    EXPECT_LT(strayOfNextBlock(false), 1e-4f) << "the voices moved back to the main device in place";
    effects->addDSP(distortion);
    strayOfNextBlock(true);
    EXPECT_LT(strayOfNextBlock(true), 1e-4f) << "and over to the tree's own again";
    // The distortion is still in the group's chain at this point. Once the group is gone the
    // expected mix is undistorted, with both its voices at their own volumes.
    EXPECT_EQ(effects->release(), kOk);
    strayOfNextBlock(false);
    EXPECT_LT(strayOfNextBlock(false), 1e-4f) << "a released top group's voices mix on the main device";
}

TEST_F(KitSystemTest, AReverbAroundTheListenerLeavesATailAfterTheSoundEnds) {
    // A tenth of a second, then its ring: the tail of a hall's reverb at full level.
    const ReverbProperties hall{0, 0, 1.0f, 0, 0, 0, 5.0f, 1.0f, 1.0f, 0, 0.01f, 1000, 0.02f, 0.25f, 0.0f,
                                5000.0f, 250.0f, 100.0f, 100.0f, 0x3F};
    Reverb* reverb = nullptr;
    ASSERT_EQ(m_System->createReverb(&reverb), kOk);
    reverb->setProperties(&hall);
    const Vector origin{};
    reverb->set3DAttributes(&origin, 10.0f, 20.0f);
    reverb->setActive(true);
    // Plays one blip with or without its reverb send and returns the level of a block after it has
    // ended, so what is left is the reverb alone.
    const auto tailAfter = [&](bool sends) {
        Sound* blip = MakeSound(MakeWav(1, 1, kRate, 16, SinePcm16(1, kRate / 10, 440.0, kRate, 0.5)), kMode2D);
        Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(kChannelFree, blip, true, &channel), kOk);
        const ReverbChannelProperties send{0, sends ? 0 : -10000};
        channel->setReverbProperties(&send);
        channel->setPaused(false);
        // The blip's 4,410 frames take 4.3 blocks, so it is over after eight, and the ninth, which
        // LevelAfter mixes, holds no direct sound.
        for (int i = 0; i < 8; ++i)
            m_System->update();
        bool playing = true;
        EXPECT_EQ(channel->isPlaying(&playing), kErrInvalidHandle) << "the sound has ended";
        const double tail = LevelAfter(0, 0);
        // 400 blocks are about 9.3 s, long enough for the ring to die away before the next call
        // measures its own.
        for (int i = 0; i < 400; ++i)
            m_System->update();
        return tail;
    };
    EXPECT_GT(tailAfter(true), 0.01);
    EXPECT_LT(tailAfter(false), 1e-6) << "a voice whose room is off sends nothing";
    // The listener stays at the origin and the reverb's outer distance is 20, so at 30 it is out
    // of reach although the voice still sends to it.
    const Vector far{0.0f, 0.0f, 30.0f};
    reverb->set3DAttributes(&far, 10.0f, 20.0f);
    EXPECT_LT(tailAfter(true), 1e-6) << "beyond the maximum distance the reverb is not heard";
    EXPECT_EQ(reverb->release(), kOk);
}

// An impulse through a reverb unit, processed block by block as the mixer does a voice's stream.
std::vector<float> ImpulseThroughReverb(DSP& reverb, const void* stream, float seconds) {
    // The stream pointer is the key to the unit's state: passing the same one for all blocks
    // carries the echoes over from block to block, and a new one starts afresh.
    std::vector<float> samples(size_t(seconds * kRate), 0.0f);
    samples[0] = 1.0f;
    // The last block may be shorter: 0.1 s is 4,410 frames, four blocks of 1,024 and one of 314.
    for (size_t at = 0; at < samples.size(); at += kBlock)
        reverb.Process(stream, samples.data() + at, int64_t(std::min<size_t>(kBlock, samples.size() - at)), 1, kRate);
    return samples;
}

double DecibelsBetween(const std::vector<float>& samples, float fromSeconds, float toSeconds) {
    // Compares two windows of 0.1 s, so the samples must reach at least 0.1 s past toSeconds. A
    // sound that fades gives a negative result.
    const int window = kRate / 10;
    return 20.0 * std::log10(Rms(samples.data() + size_t(toSeconds * kRate), window, 1, 0) /
                             Rms(samples.data() + size_t(fromSeconds * kRate), window, 1, 0));
}

TEST_F(KitSystemTest, AReverbUnitsRoomReflectsAfterItsDelayAndFadesOverItsDecayTime) {
    DSP* reverb = nullptr;
    ASSERT_EQ(m_System->createDSPByType(kDSPTypeSfxReverb, &reverb), kOk);
    // Each impulse is a stream of its own, which starts in a silent room.
    const int streams[3] = {};
    // Levels are in hundredths of a decibel: -1,000 is -10 dB, a factor of 10^(-10/20), about
    // 0.316.
    reverb->setParameter(0, -1000.0f);
    std::vector<float> dryOnly = ImpulseThroughReverb(*reverb, &streams[0], 0.1f);
    EXPECT_FLOAT_EQ(dryOnly[0], std::pow(10.0f, -0.5f)) << "a new unit's room is off: its dry level alone";
    // All samples after the first must be exactly zero, which shows that the room adds nothing at
    // all until it is turned on.
    EXPECT_EQ(std::count(dryOnly.begin() + 1, dryOnly.end(), 0.0f), std::ptrdiff_t(dryOnly.size() - 1));

    // The dry sound off, the room and its reflections at full level with the HF decay as the rest.
    for (const auto& [index, value] : std::vector<std::pair<int32_t, float>>{
             {0, -10000}, {1, 0}, {4, 1}, {5, 0}, {6, 0.02f}, {7, 0}, {8, 0.04f}})
        reverb->setParameter(index, value);
    // The number picks a fresh stream and is also the decay time in seconds.
    for (const int stream : {1, 2}) {
        const float decay = float(stream);
        reverb->setParameter(3, decay);
        const std::vector<float> room = ImpulseThroughReverb(*reverb, &streams[stream], 1.0f);
        // 0.02 s at 44,100 Hz is frame 882. With the dry sound off, nothing may be heard before
        // it.
        const size_t reflection = size_t(0.02f * kRate);
        EXPECT_EQ(std::count(room.begin(), room.begin() + reflection, 0.0f), std::ptrdiff_t(reflection));
        EXPECT_FLOAT_EQ(room[reflection], 1.0f) << "the reflection of the impulse after its delay";
        // 60 dB over the decay time: 0.3 s later the tail is 18 dB down at 1 s, 9 dB at 2 s.
        EXPECT_NEAR(DecibelsBetween(room, 0.3f, 0.6f), -18.0 / decay, 2.0) << decay;
    }
    EXPECT_EQ(reverb->release(), kOk);
}

TEST(KitMixerThread, AdvancesTheDspClockAndStopsCleanly) {
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOk);
    ASSERT_EQ(system->setOutput(kOutputNoSound), kOk);
    // Set before init, like the output: blocks of 256 frames, on which the remainder check below
    // relies.
    ASSERT_EQ(system->setDSPBufferSize(256, 4), kOk);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    EXPECT_EQ(system->setOutput(kOutputNoSound), kErrInitialized);
    uint32_t high = 0, low = 0;
    // Waits for eight blocks of 256 frames but gives up after 2,000 polls of 5 ms, about 10 s, so
    // a mixer that stands still fails the test and does not hang it.
    for (int poll = 0; poll < 2000 && low < 2048; ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        system->getDSPClock(&high, &low);
    }
    EXPECT_GE(low, 2048u);
    // The clock moves by whole blocks, so a reading from another thread must not show a part of
    // one.
    EXPECT_EQ(low % 256, 0u);
    EXPECT_EQ(system->release(), kOk);
}

// The sound grows on the caller's thread while the mixer reads it.
TEST(KitMixerThread, AStreamGrowsWhileTheMixerPlaysIt) {
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOk);
    ASSERT_EQ(system->setOutput(kOutputNoSound), kOk);
    ASSERT_EQ(system->setDSPBufferSize(256, 4), kOk);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    SteppedStore store;
    store.file = MakeWav(1, 1, kRate, 16, SinePcm16(1, kRate / 10, 440.0, kRate, 0.5));
    // The header alone has arrived: the sound can be opened and played, but has no frames yet.
    store.arrived = 44;
    Sound* sound = store.Stream(*system);
    ASSERT_NE(sound, nullptr);
    Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    for (int step = 1; step <= 20; ++step) {
        // Each step brings 441 bytes, or 220.5 frames of two bytes, so every odd step leaves half
        // a frame behind. Twenty steps make 8,820 bytes, the whole tone.
        store.arrived = std::min(store.file.size(), size_t(44 + step * 2 * kRate / 200));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Comes after arrived has moved on, so the last pass takes in the last bytes and the sound
        // is complete when the loop ends.
        system->update();
    }
    EXPECT_FALSE(sound->IsGrowing());
    uint32_t length = 0;
    sound->getLength(&length, kTimeUnitPcm);
    EXPECT_EQ(length, uint32_t(kRate / 10));
    EXPECT_EQ(system->release(), kOk);
}

} // namespace
} // namespace Orvex::SoundKit

namespace Orvex::SoundKit {
namespace {

// What a callback reads through its unit's user data; freed as soon as the unit's release returns.
struct CallbackTarget {
    // Atomic because the mixer's thread counts while the test's thread polls. gain is set before
    // the unit exists and not changed after.
    std::atomic<int> calls{0};
    float gain = 2.0f;
};

// Runs on the mixer's thread. length counts frames, so the loop covers length * inChannels
// interleaved samples: 256 stereo frames are 512.
Result Scale(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t) {
    void* data = nullptr;
    state->instance->getUserData(&data);
    auto* target = static_cast<CallbackTarget*>(data);
    for (uint32_t i = 0; i < length * uint32_t(inChannels); ++i)
        out[i] = in[i] * target->gain;
    // Counted after the samples are written, so a count seen by the test stands for a block that
    // was filled.
    ++target->calls;
    return kOk;
}

TEST(KitMixerThread, ReleasingAUnitWaitsForItsRunningCallback) {
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOk);
    ASSERT_EQ(system->setOutput(kOutputNoSound), kOk);
    ASSERT_EQ(system->setDSPBufferSize(256, 4), kOk);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    const std::vector<uint8_t> file = MakeWav(1, 1, 44100, 16, SinePcm16(1, 44100, 440.0, 44100, 0.5));
    CreateSoundExInfo info;
    info.cbsize = kCreateSoundExInfoSize;
    info.length = uint32_t(file.size());
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(file.data()),
                                  kModeOpenMemory | kMode2D | kModeLoopNormal, &info, &sound),
              kOk);
    ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("filtered", &group), kOk);
    // Held by a plain pointer, so that the test can free it right after the unit's release and not
    // at the end of the scope.
    auto* target = new CallbackTarget;
    DSPDescription description;
    description.read = &Scale;
    description.userData = target;
    DSP* dsp = nullptr;
    ASSERT_EQ(system->createDSP(&description, &dsp), kOk);
    group->addDSP(dsp);
    Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    channel->setChannelGroup(group);
    channel->setPaused(false);
    // Three calls show that the mixer runs the callback block after block, so the release below
    // falls into the middle of its work.
    for (int poll = 0; poll < 2000 && target->calls < 3; ++poll)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(target->calls.load(), 3);
    // Released while the mixer runs the callback again and again: none may start after it returns.
    EXPECT_EQ(dsp->release(), kOk);
    // The count is copied first, as target is gone after the next line.
    const int calls = target->calls;
    delete target;
    // Lets the mixer go on for 1,024 frames, four blocks of 256, after the target was freed. A
    // callback still running then would read freed memory, and the clock shows that those blocks
    // were really mixed.
    uint32_t high = 0, low = 0, start = 0;
    system->getDSPClock(&high, &start);
    for (int poll = 0; poll < 2000 && low < start + 1024; ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        system->getDSPClock(&high, &low);
    }
    EXPECT_GE(low, start + 1024) << "the mixer went on";
    EXPECT_GT(calls, 0);
    EXPECT_EQ(system->release(), kOk);
}

} // namespace
} // namespace Orvex::SoundKit
