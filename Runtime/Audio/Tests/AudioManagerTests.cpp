/*
 * Checks the audio manager against its stored record, its channel groups, its listener volume and
 * its pause clock, then the module that passes engine steps on to it. Most tests go through the
 * fixture's Load: Settings builds a record, ReadObjectRecord puts it into the manager and OnLoaded
 * starts the sound system, so groups can be asked for after that. Error messages gather in a
 * global list through a log hook that lasts from SetUp to TearDown. The last test builds its own
 * manager and puts it in the manager context, where the module looks for it.
 */
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

std::vector<std::string> g_Errors;

void CollectErrors(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_Errors.emplace_back(message);
}

// The stored settings with the defaults but for the three given.
void Settings(StoredRecordBytes& bytes, float volume, int32_t speakerMode, bool disableAudio) {
    // The order and widths must match what the manager writes, because the round-trip test
    // compares bytes: four floats, two 32-bit integers, then the flag as a single byte.
    bytes.Float(volume).Float(1.0f).Float(347.0f).Float(1.0f).Int32(speakerMode).Int32(0).Byte(disableAudio);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Errors.clear();
        SetLogEntryHook(CollectErrors);
        // Asked for ahead of any Load, since OnLoaded is what starts the system. A test that wants
        // another output withdraws it before its own Load.
        m_Manager.SetOfflineMixing(true);
    }
    void TearDown() override { SetLogEntryHook(nullptr); }

    void Load(float volume, int32_t speakerMode, bool disableAudio) {
        StoredRecordBytes bytes;
        Settings(bytes, volume, speakerMode, disableAudio);
        ASSERT_TRUE(ReadObjectRecord(m_Manager, bytes.Get()));
        m_Manager.OnLoaded(0);
        ASSERT_NE(m_Manager.GetSystem(), nullptr);
    }
    float VolumeOf(SoundKit::ChannelGroup* group) {
        // Starts outside the levels the tests expect, so a getVolume that wrote nothing could not
        // pass for a real 0 or 1.
        float volume = -1.0f;
        group->getVolume(&volume);
        return volume;
    }

    AudioManager m_Manager{kMemManager, kCreateObjectDefault};
};

TEST_F(AudioManagerTest, SettingsRoundTripByteForByte) {
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(m_Manager, written));
    StoredRecordBytes defaults;
    Settings(defaults, 1.0f, 2, false);
    EXPECT_EQ(HexOf(written), HexOf(defaults.Get()));
    StoredRecordBytes changed;
    // These seven values differ from the defaults and from one another, so a field that was
    // skipped or swapped would show in the bytes.
    changed.Float(0.25f).Float(2.0f).Float(300.0f).Float(0.5f).Int32(7).Int32(512).Byte(1);
    AudioManager other(kMemManager, kCreateObjectDefault);
    ASSERT_TRUE(ReadObjectRecord(other, changed.Get()));
    // The buffer still holds the first record, so the comparison also requires the write to
    // replace old contents and not append to them.
    ASSERT_TRUE(WriteObjectRecord(other, written));
    EXPECT_EQ(HexOf(written), HexOf(changed.Get()));
}

TEST_F(AudioManagerTest, StartBuildsTheGroupTreeUnderTheMaster) {
    Load(1.0f, 2, false);
    SoundKit::ChannelGroup* master = nullptr;
    m_Manager.GetSystem()->getMasterChannelGroup(&master);
    struct Case {
        SoundKit::ChannelGroup* group;
        const char* name;
        SoundKit::ChannelGroup* parent;
    };
    const Case cases[] = {
        {m_Manager.GetChannelGroupFXIgnoreVolume(), "FX_IgnoreVol", master},
        {m_Manager.GetChannelGroupFXUseVolume(), "FX_UseVol", m_Manager.GetChannelGroupFXIgnoreVolume()},
        {m_Manager.GetChannelGroupNoFXIgnoreVolume(), "NoFX_IgnoreVol", master},
        {m_Manager.GetChannelGroupNoFXUseVolume(), "NoFX_UseVol", m_Manager.GetChannelGroupNoFXIgnoreVolume()},
    };
    for (const Case& c : cases) {
        // Fatal, because the next lines call through the group.
        ASSERT_NE(c.group, nullptr) << c.name;
        char name[32];
        c.group->getName(name, sizeof name);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(c.group->GetParent(), c.parent) << c.name;
    }
    EXPECT_TRUE(g_Errors.empty());
    m_Manager.StopSoundSystem();
    // Stopping drops the groups and a new start builds them again, so a group pointer must not be
    // kept across a stop.
    EXPECT_EQ(m_Manager.GetChannelGroupFXUseVolume(), nullptr);
    ASSERT_TRUE(m_Manager.StartSoundSystem());
    EXPECT_NE(m_Manager.GetChannelGroupFXUseVolume(), nullptr);
}

TEST_F(AudioManagerTest, ListenerVolumeReachesBothUseVolumeGroupsOnlyWhileASystemExists) {
    // Without a system the call is ignored: the volume stays 1.0, and the later 0.5 comes from the
    // loaded record.
    m_Manager.SetListenerVolume(0.3f);
    EXPECT_EQ(m_Manager.GetListenerVolume(), 1.0f);
    Load(0.5f, 2, false);
    EXPECT_EQ(m_Manager.GetListenerVolume(), 0.5f);
    m_Manager.SetListenerVolume(0.3f);
    EXPECT_EQ(VolumeOf(m_Manager.GetChannelGroupFXUseVolume()), 0.3f);
    EXPECT_EQ(VolumeOf(m_Manager.GetChannelGroupNoFXUseVolume()), 0.3f);
    // The parent group stays at full level, so sounds placed directly in it escape the listener
    // volume.
    EXPECT_EQ(VolumeOf(m_Manager.GetChannelGroupFXIgnoreVolume()), 1.0f);
}

TEST_F(AudioManagerTest, DisabledAudioRunsOnTheNoSoundOutput) {
    m_Manager.SetOfflineMixing(false);
    Load(1.0f, 2, true);
    SoundKit::OutputType output = -1;
    m_Manager.GetSystem()->getOutput(&output);
    EXPECT_EQ(output, SoundKit::kOutputNoSound);
    EXPECT_TRUE(m_Manager.IsAudioDisabled());
}

TEST_F(AudioManagerTest, KitFailuresAreLoggedWithTheKitText) {
    EXPECT_TRUE(AudioManager::CheckKitResult(SoundKit::kOk, "never "));
    EXPECT_FALSE(AudioManager::CheckKitResult(SoundKit::kErrFormat, "Opening failed: "));
    // A code without a text of its own still gives a message: the caller's prefix followed by the
    // general text.
    EXPECT_FALSE(AudioManager::CheckKitResult(96, "Opening failed: "));
    EXPECT_EQ(g_Errors, (std::vector<std::string>{"Opening failed: Unsupported audio format.",
                                                  "Opening failed: Unknown error."}));
}

TEST_F(AudioManagerTest, PauseCountsTheDspTicksSpentPaused) {
    Load(1.0f, 2, false);
    uint32_t block = 0;
    m_Manager.GetSystem()->getDSPBufferSize(&block, nullptr);
    m_Manager.Update();
    m_Manager.SetPause(true);
    m_Manager.SetPause(true);
    for (int i = 0; i < 3; ++i)
        m_Manager.Update();
    m_Manager.SetPause(false);
    m_Manager.SetPause(false);
    // One block is mixed before the pause and three during it, so the clock goes from 1 to 4
    // blocks and the difference is 3. The repeated resume must add nothing; counting the span
    // twice would give 6.
    EXPECT_EQ(m_Manager.GetAccumulatedPauseTicks(), 3u * block);
    EXPECT_FALSE(m_Manager.GetPause());
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

TEST(AudioModule, StepsReachTheManagerInTheContext) {
    AudioManager manager(kMemManager, kCreateObjectDefault);
    manager.SetOfflineMixing(true);
    Object* saved = GetManagerFromContext(kAudioManagerSlot);
    // The module is given no manager directly, so the context must hold this one before the first
    // step runs.
    SetManagerInContext(kAudioManagerSlot, &manager);
    AudioModule module;
    module.AfterLoadManager(0);
    ASSERT_NE(manager.GetSystem(), nullptr);
    module.Update();
    EXPECT_GT(manager.GetDSPClock(), 0u);
    module.SetPause(true);
    EXPECT_TRUE(manager.GetPause());
    EXPECT_TRUE(module.IsFormatSupported("wav"));
    EXPECT_FALSE(module.IsFormatSupported("ogg"));
    // The manager is a local, so the former entry goes back before it leaves scope.
    SetManagerInContext(kAudioManagerSlot, saved);
}

} // namespace
} // namespace Orvex
