/*
 * Checks audio clips from their stored record to the sound they play: the mode bits, the reported
 * format, the level in the mix, the sounds across a stop and restart, and streaming from a
 * resource file. Records are written field by field in the order the clip reads them, then loaded
 * into clips from the fixture, whose manager mixes a block into m_Block on an update. Logged
 * errors are caught by a hook that a test installs and takes out again.
 */
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace SoundKit;

// Global because the log hook is a plain function with nowhere else to keep what it hears; a test
// clears it before installing the hook.
std::vector<std::string> g_ClipErrors;

void CollectClipErrors(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_ClipErrors.emplace_back(message);
}

using AudioClipTest = AudioModuleTest;

// In these cases the 2D clips carry 0x08 in the mode where the 3D ones carry 0x10; the rest varies
// with load type and sound type together, so neither can be checked alone.
TEST_F(AudioClipTest, ModeBitsFollowDimensionLoadTypeAndSoundType) {
    struct Case {
        bool threeD;
        int32_t loadType;
        int32_t type;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, 0, kTypeMpeg, 0x400c84a},      // decompressed sample, accurate time
        {false, 1, kTypeWav, 0x4008a4a},       // compressed sample
        {false, 1, kTypeOggVorbis, 0x40080ca}, // no compressed sample of Ogg: a stream from memory
        {true, 0, kTypeWav, 0x4008852},
        {true, 2, kTypeXm, 0x400ca52},
    };
    for (const Case& c : cases) {
        StoredRecordBytes bytes;
        // The last word is the data size: at 0 the record brings no sound bytes, and the mode is
        // checked from the settings alone.
        bytes.String("clip").Int32(0).Int32(c.type).Byte(c.threeD).Byte(0).Align().Int32(c.loadType).Int32(0);
        AudioClip* clip = NewClip();
        ASSERT_TRUE(ReadObjectRecord(*clip, bytes.Get()));
        EXPECT_EQ(clip->GetMode(), c.expected) << std::hex << c.expected;
    }
}

TEST_F(AudioClipTest, LoadedClipReportsItsFormatAndPlaysAtItsLevel) {
    AudioClip* clip = Tone(2, false, 0);
    EXPECT_EQ(clip->GetFrequency(), kToneRate);
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_EQ(clip->GetBitsPerSample(), 16);
    EXPECT_EQ(clip->GetType(), kTypeWav);
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.0f);
    Channel* channel = clip->CreateChannel(nullptr);
    ASSERT_NE(channel, nullptr);
    bool paused = false;
    channel->getPaused(&paused);
    // A new channel starts paused, which lets the volume be set before anything is heard.
    EXPECT_TRUE(paused);
    channel->setVolume(0.5f);
    channel->setPaused(false);
    m_Manager.Update();
    // A full-scale sine has an RMS of 1/sqrt(2), so at volume 0.5 about 0.354 is expected. The
    // block is interleaved stereo, hence half its size in frames.
    const double expected = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Testing::Rms(m_Block.data(), int(m_Block.size() / 2), 2, 1), expected, expected * 0.01);
}

TEST_F(AudioClipTest, StopReleasesEveryClipsSoundsAndRestartReloadsThoseWithData) {
    AudioClip* sample = Tone(2, false, 0);
    AudioClip* stream = Tone(2, false, 1);  // a WAV kept compressed in memory keeps its bytes
    // Never given any data, so the restart has nothing to reload for it.
    const AudioClip* silent = NewClip();
    ASSERT_NE(sample->GetSound(), nullptr);
    m_Manager.StopSoundSystem();
    EXPECT_EQ(sample->GetSound(), nullptr);
    EXPECT_EQ(stream->GetSound(), nullptr);
    m_Manager.RestartSoundSystem();
    EXPECT_NE(stream->GetSound(), nullptr);
    // A decompressed sample gave its bytes to the kit; without its asset file it stays silent.
    EXPECT_EQ(sample->GetSound(), nullptr);
    EXPECT_EQ(silent->GetSound(), nullptr);
    EXPECT_EQ(sample->CreateChannel(nullptr), nullptr);
}

// A streamed clip's record read with its resource image active, as loading reads it.
AudioClip* ReadStreamedClip(AudioClip* clip, const std::string& resourcePath, int32_t size, int32_t offset) {
    StoredRecordBytes bytes;
    bytes.String("streamed").Int32(0).Int32(kTypeWav).Byte(0).Byte(0).Align().Int32(2).Int32(size).Int32(offset);
    // The image is gone when this function returns, while the callers go on to query the clip's
    // sound.
    ResourceImage image(resourcePath.c_str(), true);
    ResourceImageGroup group;
    group.images[0] = &image;
    MemoryCacheReader source(bytes.Get());
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.Get().size());
    // The images and the active index are set after Begin and before TransferRead, so that they
    // are in place while the record is read.
    reader.GetCachedReader().SetResourceImages(group);
    reader.GetCachedReader().SetActiveResourceImage(0);
    clip->TransferRead(reader);
    reader.GetCachedReader().End();
    clip->OnLoaded(0);
    return clip;
}

TEST_F(AudioClipTest, StreamedClipReadsItsStretchOfTheResourceAndRefusesOneOutsideIt) {
    const auto wav = Testing::MakeWav(1, 1, 22050, 16, Testing::SinePcm16(1, 2205, 440.0, 22050, 0.5));
    const std::string path = testing::TempDir() + "audio-clip-stream.resource";
    {
        std::ofstream file(path, std::ios::binary);
        // Filler that puts the WAV at offset 16; a clip that ignored its offset would start on
        // these bytes and find no WAV header.
        file.write("sixteen bytes...", 16);
        file.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    const int32_t size = int32_t(wav.size());
    AudioClip* inside = ReadStreamedClip(NewClip(), path, size, 16);
    ASSERT_NE(inside->GetSound(), nullptr);
    EXPECT_EQ(inside->GetFrequency(), 22050);
    EXPECT_EQ(inside->GetMode() & kModeCreateStream, uint32_t(kModeCreateStream));

    g_ClipErrors.clear();
    SetLogEntryHook(CollectClipErrors);
    // The file ends at 16 + size, so one byte more is the smallest stretch that runs past it.
    const AudioClip* pastTheEnd = ReadStreamedClip(NewClip(), path, size + 1, 16);
    const AudioClip* negative = ReadStreamedClip(NewClip(), path, -1, 16);
    // The hook comes out before the checks, so the count below covers just the two loads above,
    // one error for each.
    SetLogEntryHook(nullptr);
    EXPECT_EQ(pastTheEnd->GetSound(), nullptr);
    EXPECT_EQ(negative->GetSound(), nullptr);
    EXPECT_EQ(g_ClipErrors.size(), 2u);
    std::remove(path.c_str());
}

TEST_F(AudioClipTest, ExtensionsMapToKitTypes) {
    struct Case {
        const char* extension;
        int32_t type;
        bool supported;
    };
    // Ogg shows that the two answers are separate: its type is recognised although the format is
    // not supported, while aac has neither.
    const Case cases[] = {
        {"mp3", kTypeMpeg, true}, {"wav", kTypeWav, true}, {"ogg", kTypeOggVorbis, false},
        {"xm", kTypeXm, true},    {"aac", kTypeUnknown, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAudioTypeFromExtension(c.extension), c.type) << c.extension;
        EXPECT_EQ(IsAudioFormatSupported(c.extension), c.supported) << c.extension;
    }
}

} // namespace
} // namespace Orvex
