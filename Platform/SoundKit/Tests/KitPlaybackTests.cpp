// The sum's way out: through the machine's sound device on the auto-detect output, dropped on the
// no-sound one. The library's file-writing back end stands in for a sound card; it must be chosen
// before the library's first device, so each test does so in a process of its own (CTest runs this
// file's cases one a process) and is skipped where the library was started before.
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitWavReader.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace Orvex::SoundKit {
namespace {

using namespace Testing;

constexpr int kToneRate = 44100;

class KitPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string stem = ::testing::TempDir() + "kit-playback-" + std::to_string(getpid());
        m_Played = stem + ".wav";
        m_Config = stem + ".conf";
        std::ofstream(m_Config) << "[wave]\nfile = " << m_Played.string() << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", m_Config.c_str(), 1);
        ASSERT_EQ(System_Create(&m_System), kOk);
        int32_t drivers = 0;
        ASSERT_EQ(m_System->getNumDrivers(&drivers), kOk);
        if (drivers == 0)
            GTEST_SKIP() << "the library was started before this test chose its back end";
        ASSERT_EQ(drivers, 1);
    }
    void TearDown() override {
        if (m_System)
            m_System->release();
        std::filesystem::remove(m_Played);
        std::filesystem::remove(m_Config);
    }
    // Starts the system on the output, plays a looping tone of peak 0.5 and lets the mixer run
    // the given number of blocks.
    void PlayToneFor(OutputType output, int blocks) {
        // Counting the drivers opened the device once; what it wrote then goes.
        std::filesystem::remove(m_Played);
        ASSERT_EQ(m_System->setOutput(output), kOk);
        ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
        std::atomic<int> mixed{0};
        m_System->SetOutputObserver([&](const float*, int32_t, int32_t) { ++mixed; });
        const std::vector<uint8_t> file = MakeWav(1, 2, kToneRate, 16, SinePcm16(2, kToneRate, 440.0, kToneRate, 1.0));
        CreateSoundExInfo info;
        info.cbsize = kCreateSoundExInfoSize;
        info.length = uint32_t(file.size());
        Sound* tone = nullptr;
        ASSERT_EQ(m_System->createSound(reinterpret_cast<const char*>(file.data()),
                                        kMode2D | kModeLoopNormal | kModeOpenMemory, &info, &tone),
                  kOk);
        Channel* channel = nullptr;
        ASSERT_EQ(m_System->playSound(kChannelFree, tone, false, &channel), kOk);
        channel->setVolume(0.5f);
        for (int polls = 0; mixed < blocks && polls < 100000; ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_System->SetOutputObserver(nullptr);
        // Closing the device finishes the file.
        m_System->release();
        m_System = nullptr;
    }

    System* m_System = nullptr;
    std::filesystem::path m_Played, m_Config;
};

TEST_F(KitPlaybackTest, TheMixPlaysThroughTheSoundDeviceOnTheAutoDetectOutput) {
    PlayToneFor(kOutputAutoDetect, 40);
    std::ifstream in(m_Played, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Pcm played;
    ASSERT_EQ(ReadWav(bytes.data(), bytes.size(), played), kOk);
    ASSERT_EQ(played.channels, 2);
    // The device may have run dry on a loaded machine, so the level is the loudest sample and the
    // amount what was heard at all.
    float peak = 0.0f;
    size_t heard = 0;
    for (const float sample : played.samples) {
        peak = std::max(peak, std::fabs(sample));
        heard += std::fabs(sample) > 0.01f;
    }
    EXPECT_NEAR(peak, 0.5f, 0.005f);
    EXPECT_GT(heard, size_t(4 * 1024 * 2 * 9 / 10)) << "at least four blocks were played";
}

TEST_F(KitPlaybackTest, TheNoSoundOutputDropsTheMixThoughADeviceExists) {
    PlayToneFor(kOutputNoSound, 20);
    EXPECT_FALSE(std::filesystem::exists(m_Played)) << "no device was opened to play the blocks";
}

} // namespace
} // namespace Orvex::SoundKit
