// Reverb zones: the preset's row or the zone's own fields reach the kit's reverb, which follows the
// zone's object and leaves a tail after a sound inside it ends, unless the source bypasses zones.
#include "Platform/SoundKit/KitReverb.h"
#include "Platform/SoundKit/KitVector.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

using namespace SoundKit;

bool SameProperties(const ReverbProperties& a, const ReverbProperties& b) {
    // Compares bytes, not values, so 0.0f and -0.0f would count as different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class AudioReverbZoneTest : public AudioSceneTest {
protected:
    ReverbProperties KitProperties(const AudioReverbZone& zone) {
        // Zeroed first, so bytes the kit leaves unwritten have a known value when SameProperties
        // compares the whole struct.
        ReverbProperties properties{};
        EXPECT_EQ(zone.GetReverb()->getProperties(&properties), kOk);
        return properties;
    }
    // The level a tenth of a second of tone leaves once it has ended.
    double TailOf(AudioSource& source) {
        AudioClip* clip = NewClip();
        // A tenth of a second is 4410 frames. The eight updates below must outlast it, which takes
        // blocks of at least 552 frames.
        const auto file = Testing::MakeWav(1, 1, kToneRate, 16, Testing::SinePcm16(1, kToneRate / 10, 440.0, kToneRate, 0.5));
        EXPECT_TRUE(clip->InitFromMemory(file.data(), file.size(), false, 0, 0));
        source.SetAudioClip(clip);
        source.Play();
        for (int i = 0; i < 8; ++i)
            m_Manager.Update();
        EXPECT_FALSE(source.IsPlaying());
        // One more block, mixed wholly after the sound ended, replaces m_Block; what it holds can
        // no longer be the tone itself.
        m_Manager.Update();
        const double tail = Testing::Rms(m_Block.data(), int(m_Block.size() / 2), 2, 0);
        return tail;
    }
};

TEST_F(AudioReverbZoneTest, APresetsRowReachesTheKitAndOverwritesTheZonesFields) {
    AudioReverbZone& zone = AddObjectWith<AudioReverbZone>(Vector3f(0, 0, 0));
    zone.m_ReverbPreset = 9;
    // Set to values unlike the preset's row, so the checks after OnLoaded prove that the row was
    // written over them.
    zone.m_Room = -400;
    zone.m_RoomRolloffFactor = 5.0f;
    zone.OnLoaded(0);
    EXPECT_EQ(zone.m_Room, -1000);
    EXPECT_EQ(zone.m_RoomRolloffFactor, 0.0f);
    EXPECT_TRUE(SameProperties(KitProperties(zone), *ReverbPresetTable::Find(9)));
    EXPECT_EQ(KitProperties(zone).flags, 0x1Fu);

    zone.m_ReverbPreset = 27;
    zone.m_Room = -123;
    // Assigning the fields does not reach the kit by itself; this call sends them. With preset 27
    // the zone's own Room of -123 survives, where preset 9 replaced -400 with -1000.
    zone.ApplyToReverb();
    const ReverbProperties own = KitProperties(zone);
    EXPECT_EQ(own.room, -123);
    EXPECT_EQ(own.environment, -1);
    EXPECT_EQ(own.decayLFRatio, 1.0f);
    EXPECT_EQ(own.modulationTime, 0.25f);
    EXPECT_EQ(own.modulationDepth, 0.0f);
    EXPECT_EQ(own.flags, 0x33Fu);
}

TEST_F(AudioReverbZoneTest, DistancesComeIntoOrderAndFollowTheObject) {
    AudioReverbZone& zone = AddObjectWith<AudioReverbZone>(Vector3f(0, 0, 0));
    struct Case {
        float minimum, maximum, expectedMinimum, expectedMaximum;
    };
    // A negative minimum rises to 0. When the minimum exceeds the maximum, the maximum gives way:
    // 8 and 3 become 8 and 8, not 3 and 3.
    for (const Case& c : {Case{-5, 3, 0, 3}, Case{8, 3, 8, 8}}) {
        zone.m_MinDistance = c.minimum;
        zone.m_MaxDistance = c.maximum;
        zone.CheckConsistency();
        EXPECT_EQ(zone.m_MinDistance, c.expectedMinimum);
        EXPECT_EQ(zone.m_MaxDistance, c.expectedMaximum);
    }
    Reverb* reverb = zone.GetReverb();
    zone.SetEnabled(false);
    zone.SetEnabled(true);
    EXPECT_EQ(zone.GetReverb(), reverb) << "re-enabling keeps the kit's reverb";
    zone.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(1, 2, 3));
    // The zone's new position is looked for in the kit after a manager update. The maximum of 8
    // checked below was left by the loop's last case.
    m_Manager.Update();
    Vector position;
    float minimum = 0, maximum = 0;
    reverb->get3DAttributes(&position, &minimum, &maximum);
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_EQ(maximum, 8.0f);
}

TEST_F(AudioReverbZoneTest, ATailFollowsTheEndOfASoundInsideTheZone) {
    // Listener, zone and source share one point, so distance takes nothing from the reverb.
    AddObjectWith<AudioListener>(Vector3f(0, 0, 0));
    AudioReverbZone& zone = AddObjectWith<AudioReverbZone>(Vector3f(0, 0, 0));
    zone.m_ReverbPreset = 26;
    zone.OnLoaded(0);
    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    // The bypassing run comes first because it should leave silence. In the other order the reverb
    // of the first sound could still ring in the block measured for the second.
    source.SetBypassReverbZones(true);
    EXPECT_LT(TailOf(source), 1e-6) << "a source that bypasses zones sends nothing";
    source.SetBypassReverbZones(false);
    EXPECT_GT(TailOf(source), 0.001);
}

} // namespace
} // namespace Orvex
