// Clips that play a web request's download, through the door the web requests install.
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Platform/SoundKit/KitChannel.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioWebFile.h"
#include "Runtime/Audio/AudioWebRequests.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kUnknown = std::numeric_limits<uint32_t>::max();

TEST(AudioWebFile, EstimatedSizeIsUnknownUnlessTheQuotientIsFiniteAndFits) {
    // 1000 bytes at progress 0.5 give 2000. Zero progress divides to infinity, or to NaN when
    // nothing has come, and 4000000 / 1e-6 = 4e12 exceeds 32 bits; these and a NaN progress all
    // report the unknown size.
    struct Case {
        uint32_t downloaded;
        float progress;
        uint32_t size;
    } const cases[] = {
        {1000, 0.5f, 2000},
        {1000, 1.0f, 1000},
        {1000, 0.0f, kUnknown},
        {0, 0.0f, kUnknown},
        {4000000, 1e-6f, kUnknown},
        {1000, std::nanf(""), kUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioWebFile::EstimateSize(c.downloaded, c.progress), c.size) << c.downloaded << " / " << c.progress;
}

std::vector<std::string> g_WebClipErrors;

void CollectWebClipErrors(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_WebClipErrors.emplace_back(message);
}

// One download arriving in pieces, standing in for a web request on the door; the clip only ever
// hands the request back to the door, so any address names it.
class Download : public AudioWebRequests {
public:
    // The newest Download takes the door, and destroying one leaves the door empty whichever was
    // installed. Tests therefore keep the one they use alive until its clip is done with.
    explicit Download(std::string url) : m_Url(std::move(url)) { InstallModuleInterface<AudioWebRequests>(this); }
    ~Download() override { InstallModuleInterface<AudioWebRequests>(nullptr); }

    WWW* Request() { return reinterpret_cast<WWW*>(&m_Token); }
    // count is the total that has arrived so far, not an addition, and must not exceed the body's
    // size. The assignment may move the bytes, so a pointer from an earlier GetData or
    // GetPartialData is no longer valid afterwards.
    void Arrive(const std::vector<uint8_t>& body, size_t count, bool done) {
        m_Body.assign(body.begin(), body.begin() + std::ptrdiff_t(count));
        m_Done = done;
    }

    void Retain(WWW&) override { ++m_References; }
    void Release(WWW&) override { --m_References; }
    bool IsDone(const WWW&) override { return m_Done; }
    const uint8_t* GetData(const WWW&) override { return m_Body.data(); }
    uint32_t GetSize(const WWW&) override { return uint32_t(m_Body.size()); }
    const uint8_t* GetPartialData(const WWW&) override { return m_Body.data(); }
    uint32_t GetPartialSize(const WWW&) override { return uint32_t(m_Body.size()); }
    void Lock(WWW&) override { ++m_Locks; }
    void Unlock(WWW&) override { --m_Locks; }
    // A chunked answer's expected size stays unknown until it is done.
    float GetProgress(const WWW&) override {
        // With 17685 of 88244 expected bytes this gives about 0.2, from which the full size can be
        // estimated. With no expected length it stays 0, so the estimate is unknown.
        return m_Done ? 1.0f : m_Expected ? float(m_Body.size()) / float(m_Expected) : 0.0f;
    }
    std::string GetUrl(const WWW&) override { return m_Url; }
    void SetAudioClip(WWW&, AudioClip* clip) override { m_Clip = clip; }

    // Starts at 1 for the request's own holder, so a clip that retains it makes 2 and one that
    // lets go brings it back to 1.
    int m_References = 1;
    // Counts locks less unlocks; the tests expect 0 once loading and playing are over.
    int m_Locks = 0;
    // The answer's length, 0 for a chunked one.
    size_t m_Expected = 0;
    AudioClip* m_Clip = nullptr;

private:
    int m_Token = 0;
    std::string m_Url;
    std::vector<uint8_t> m_Body;
    bool m_Done = false;
};

class AudioWebClipTest : public AudioModuleTest {
protected:
    std::vector<uint8_t> OneSecondTone() const {
        return SoundKit::Testing::MakeWav(1, 1, kToneRate, 16, SoundKit::Testing::SinePcm16(1, kToneRate, 440.0, kToneRate, 1.0));
    }

    AudioModule m_Module;
};

TEST_F(AudioWebClipTest, WholeDownloadClipWaitsForTheEndLoadsAgainAfterARestartAndLetsTheRequestGo) {
    // The upper-case extension checks that the type is found from the URL whatever its case.
    Download download("http://127.0.0.1/sounds/Tone.WAV");
    const std::vector<uint8_t> tone = OneSecondTone();
    download.Arrive(tone, tone.size() / 2, false);
    AudioClip* clip = m_Module.CreateClipFromWebStream(download.Request(), false, false, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetType(), SoundKit::kTypeWav);
    EXPECT_EQ(download.m_Clip, clip);
    EXPECT_EQ(download.m_References, 2);
    // A clip that is not streamed refuses to load from half a download and leaves no sound behind.
    EXPECT_FALSE(clip->ReloadIfNeeded());
    EXPECT_EQ(clip->GetSound(), nullptr);

    download.Arrive(tone, tone.size(), true);
    EXPECT_TRUE(clip->ReloadIfNeeded());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    EXPECT_EQ(clip->GetFrequency(), kToneRate);
    EXPECT_EQ(download.m_Locks, 0);
    // Restarting the system makes the clip load again from the request's bytes, which is why it
    // still holds its reference after the first load.
    m_Manager.StopSoundSystem();
    m_Manager.RestartSoundSystem();
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);

    // Clips made by the module are not in m_Clips, so the test destroys this one itself. Doing so
    // must clear the request's clip and drop the second reference.
    DestroySingleObject(clip);
    EXPECT_EQ(download.m_Clip, nullptr);
    EXPECT_EQ(download.m_References, 1);
}

// A chunked answer leaves the size unknown until it is done: the stream reads what has come.
TEST_F(AudioWebClipTest, StreamedClipPlaysWhatHasArrivedWhileTheSizeIsUnknown) {
    Download download("http://127.0.0.1/tone.wav");
    const std::vector<uint8_t> tone = OneSecondTone();
    AudioClip* clip = m_Module.CreateClipFromWebStream(download.Request(), false, true, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->ReloadIfNeeded());

    // All bytes are there but the request is not done and m_Expected is 0, so the clip must load
    // without knowing the size. The length of one second still comes out right.
    download.Arrive(tone, tone.size(), false);
    EXPECT_TRUE(clip->ReloadIfNeeded());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    EXPECT_NE(clip->CreateChannel(nullptr), nullptr);
    // Asked again because opening a channel must not change the length found before.
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    EXPECT_EQ(download.m_Locks, 0);
    DestroySingleObject(clip);
}

// The left channel's level over a mixed block.
double LevelOf(const std::vector<float>& block) {
    return SoundKit::Testing::Rms(block.data(), int(block.size() / 2), 2, 0);
}

TEST_F(AudioWebClipTest, StreamedWavStillDownloadingPlaysWhatHasArrivedAndGoesOnAsMoreComes) {
    Download download("http://127.0.0.1/tone.wav");
    const std::vector<uint8_t> tone = OneSecondTone();
    // A known length makes GetProgress report a fraction, unlike the chunked download in the
    // previous test.
    download.m_Expected = tone.size();
    // The header and a fifth of a second of mono frames, then half a frame.
    download.Arrive(tone, 44 + 2 * 8820 + 1, false);
    AudioClip* clip = m_Module.CreateClipFromWebStream(download.Request(), false, true, false, 0);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->ReloadIfNeeded());
    SoundKit::Channel* channel = clip->CreateChannel(nullptr);
    ASSERT_NE(channel, nullptr);
    channel->setPaused(false);
    m_Manager.Update();
    const double level = LevelOf(m_Block);
    EXPECT_GT(level, 0.3) << "what has arrived plays";
    // These twelve blocks and the one before must run past the 8820 frames that arrived. Blocks of
    // at least 735 frames leave the last one wholly silent.
    for (int block = 0; block < 12; ++block)
        m_Manager.Update();
    EXPECT_LT(LevelOf(m_Block), 1e-6) << "then it waits";
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), SoundKit::kOk);
    // Running out of data is a wait, not an end: the channel must still count as playing, or the
    // later bytes would have nothing to go on in.
    EXPECT_TRUE(playing);

    download.Arrive(tone, tone.size(), true);
    m_Manager.Update();
    // The first update may hold the change from silence to sound; the second gives a full block to
    // compare with the earlier level.
    m_Manager.Update();
    EXPECT_NEAR(LevelOf(m_Block), level, level * 0.01) << "and goes on as the rest comes";
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    // Destroyed before the counts are checked, so locks and references held by the open stream
    // would show as left over.
    DestroySingleObject(clip);
    EXPECT_EQ(download.m_Locks, 0);
    EXPECT_EQ(download.m_References, 1);
}

// Ogg comes only whole, as a clip of the downloaded bytes named after the URL's last part.
TEST_F(AudioWebClipTest, OggClipIsMadeFromTheWholeDownloadAndNamedAfterTheUrl) {
    Download download("http://127.0.0.1/music/theme.ogg");
    const std::vector<uint8_t> ogg = SoundKit::Testing::OggSine(2, kToneRate, 440.0, kToneRate, 0.5);
    download.Arrive(ogg, ogg.size(), true);
    AudioClip* clip = m_Module.CreateOggClipFromWeb(download.Request());
    ASSERT_NE(clip, nullptr);
    // Handing the clip to m_Clips lets TearDown destroy it.
    m_Clips.push_back(clip);
    EXPECT_STREQ(clip->GetName(), "theme.ogg");
    EXPECT_EQ(clip->GetType(), SoundKit::kTypeOggVorbis);
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.01f);
    // The Ogg clip is never attached to the request, unlike a web stream clip.
    EXPECT_EQ(download.m_Clip, nullptr);

    Download empty("http://127.0.0.1/none.ogg");
    // A finished download without bytes gives no clip.
    empty.Arrive({}, 0, true);
    EXPECT_EQ(m_Module.CreateOggClipFromWeb(empty.Request()), nullptr);
}

TEST_F(AudioWebClipTest, UrlsThatCannotMakeAWebClipMakeNoneAndSayWhy) {
    // The extension alone rejects aac and ogg, even when no streaming is asked for. The tracker
    // file is refused because stream is true.
    struct Case {
        const char* url;
        bool stream;
        const char* error;
    } const cases[] = {
        {"http://127.0.0.1/a.aac", false,
         "Unable to determine the audio type from the URL (http://127.0.0.1/a.aac) . Please specify the type."},
        {"http://127.0.0.1/a.ogg", false, "Streaming of 'ogg' on this platform is not supported"},
        {"http://127.0.0.1/a.xm", true,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so its destructor empties the door before the next one installs
        // itself.
        Download download(c.url);
        g_WebClipErrors.clear();
        SetLogEntryHook(CollectWebClipErrors);
        EXPECT_EQ(m_Module.CreateClipFromWebStream(download.Request(), false, c.stream, false, 0), nullptr) << c.url;
        SetLogEntryHook(nullptr);
        EXPECT_EQ(g_WebClipErrors, std::vector<std::string>{c.error});
        // A refused request must not stay retained.
        EXPECT_EQ(download.m_References, 1);
    }
}

} // namespace
} // namespace Orvex
