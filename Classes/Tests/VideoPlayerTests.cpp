// The video player on movies made at test time: texture mode follows the player's clock, a remote
// movie plays but gives no texture, seeks go to whole seconds.
#include "Classes/Orvex/VideoPlayer.h"
#include "Classes/Orvex/VideoPlayerView.h"
#include "Classes/Tests/MainDisplayTest.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/Tests/TestMovie.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace Orvex {
namespace {

constexpr int kMovieFps = 30;

class RecordingDelegate : public VideoPlayerDelegate {
public:
    void OnPlayerReady() override { ++ready; }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// One movie of two seconds for every test of the binary.
const std::string& MoviePath() {
    static const std::string path = [] {
        const std::string file = testing::TempDir() + "/video-player-" + std::to_string(getpid()) + ".ogv";
        return WriteTestMovie(file, 160, 120, kMovieFps, 2 * kMovieFps) ? file : std::string();
    }();
    return path;
}

// The players' position, in nanoseconds, while a PositionScope lives.
int64_t g_Position = 0;

int64_t ReadPosition() {
    return g_Position;
}

struct PositionScope {
    PositionScope() { SetMediaPositionSource(&ReadPosition); }
    ~PositionScope() { SetMediaPositionSource(nullptr); }
};

// Standard output goes to a file of the test's own while this lives, readable meanwhile.
class StandardOutputFile {
public:
    StandardOutputFile() : m_Path(testing::TempDir() + "orvex-stdout-XXXXXX") {
        std::fflush(stdout);
        m_File = mkstemp(m_Path.data());
        m_Saved = dup(STDOUT_FILENO);
        dup2(m_File, STDOUT_FILENO);
    }
    ~StandardOutputFile() {
        std::fflush(stdout);
        dup2(m_Saved, STDOUT_FILENO);
        close(m_Saved);
        close(m_File);
        unlink(m_Path.c_str());
    }
    StandardOutputFile(const StandardOutputFile&) = delete;
    StandardOutputFile& operator=(const StandardOutputFile&) = delete;

    std::string Text() const {
        std::fflush(stdout);
        std::ifstream file(m_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    std::string m_Path;
    int m_File = -1;
    int m_Saved = -1;
};

class VideoPlayerTest : public MainDisplayTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(MoviePath().empty());
        MainDisplayTest::SetUp();
        m_Player.SetDelegate(&m_Delegate);
    }

    void TearDown() override {
        m_Player.UnloadPlayer();
        MainDisplayTest::TearDown();
    }

    bool LoadAndWait(const std::string& url) {
        return m_Player.LoadVideo(url) && RunUntil([&] { return m_Delegate.ready > 0; }, 20.0);
    }

    RecordingDelegate m_Delegate;
    VideoPlayer m_Player;
};

TEST_F(VideoPlayerTest, PlaysIntoATextureInStepWithThePlayerClockUntilTheEnd) {
    EXPECT_EQ(m_Player.GetDurationSeconds(), 0.0f);
    ASSERT_TRUE(LoadAndWait(FileUri(MoviePath())));
    EXPECT_TRUE(m_Player.ReadyToPlay());
    EXPECT_NEAR(m_Player.GetDurationSeconds(), 2.0f, 0.05f);
    EXPECT_EQ(m_Player.GetVideoSize(), (Size{160.0f, 120.0f}));
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
    ASSERT_TRUE(m_Player.PlayToTexture());
    EXPECT_TRUE(m_Player.IsPlaying());

    // Each texture handed out is the frame due at the player's time, the first after it, read
    // ahead. On a clock stepped by hand, in frames: a new texture comes exactly when the due frame
    // changes, however far the clock moves, and never while it moves within a frame.
    struct Step {
        double frames;
        bool newTexture;
    };
    const Step steps[] = {{0.5, true}, {0.9, false}, {1.5, true}, {1.6, false}, {2.5, true},
                          {5.5, true}, {5.9, false}, {30.5, true}, {30.7, false}, {31.5, true}};
    {
        const PositionScope position;
        uintptr_t last = 0;
        for (const Step& step : steps) {
            g_Position = std::llround(step.frames * 1e9 / kMovieFps);
            const uintptr_t texture = m_Player.CurFrameTexture();
            EXPECT_NE(texture, 0u) << step.frames;
            EXPECT_EQ(texture != last, step.newTexture) << step.frames;
            last = texture;
        }
    }
    EXPECT_EQ(m_Player.GetVideoSize(), (Size{160.0f, 120.0f}));

    ASSERT_TRUE(RunUntil([&] { return m_Delegate.finished > 0; }, 10.0, [&] { m_Player.CurFrameTexture(); }));
    m_Player.UnloadPlayer();
    EXPECT_FALSE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Player.GetDurationSeconds(), 0.0f);
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, RemoteMoviePlaysButGivesNoTexture) {
    setenv("no_proxy", "127.0.0.1", 1);
    AssetHost host("");
    ASSERT_TRUE(host.IsRunning());
    // Served whole: a stream, not a file the player could seek in.
    std::ifstream file(MoviePath(), std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    host.SetBehaviour("/movie.ogv", AssetHostBehaviour::Answer(200, contents, {{"Accept-Ranges", "none"}}));
    const std::string url = host.GetURL("/movie.ogv");
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture(url));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(FileUri(MoviePath())));
    ASSERT_TRUE(LoadAndWait(url));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Player.PlayToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, SeeksToWholeSecondsInTheViewsPlayer) {
    ASSERT_TRUE(LoadAndWait(FileUri(MoviePath())));
    VideoPlayerView view(Rect{{0, 0}, {160, 120}});
    ASSERT_TRUE(m_Player.PlayToView(view));
    ASSERT_NE(view.GetPlayer(), nullptr);
    m_Player.Pause();
    EXPECT_FALSE(m_Player.IsPlaying());
    m_Player.SeekTo(1.7f);
    const auto seconds = [&] { return static_cast<double>(view.GetPlayer()->GetPositionNanoseconds()) / 1e9; };
    ASSERT_TRUE(RunUntil([&] { return seconds() > 0.0; }, 5.0));
    // At 1 s, not at 1.7 s (a frame is 33 ms).
    EXPECT_NEAR(seconds(), 1.0, 0.034);
    m_Player.Resume();
    EXPECT_TRUE(m_Player.IsPlaying());
    EXPECT_TRUE(m_Player.SetAudioVolume(0.5f));
    m_Player.UnloadPlayer();
    EXPECT_EQ(view.GetPlayer(), nullptr);
}

// The route flag is process-wide and never cleared, so this test changes it last of all.
TEST_F(VideoPlayerTest, ZAfterAnAudioRouteChangeTextureModeStartsAPausedPlayer) {
    ASSERT_TRUE(LoadAndWait(FileUri(MoviePath())));
    ASSERT_TRUE(m_Player.PlayToTexture());
    m_Player.Pause();
    m_Player.CurFrameTexture();
    EXPECT_FALSE(m_Player.IsPlaying());
    VideoPlayer::AudioRouteChanged();
    m_Player.CurFrameTexture();
    EXPECT_TRUE(m_Player.IsPlaying());
}

TEST_F(VideoPlayerTest, LoadFailuresReachNoDelegate) {
    EXPECT_FALSE(m_Player.PlayToTexture());
    EXPECT_FALSE(m_Player.SetAudioVolume(1.0f));
    const StandardOutputFile output;
    ASSERT_TRUE(m_Player.LoadVideo(FileUri(MoviePath() + ".missing")));
    // However long the pipeline takes to find the file missing.
    EXPECT_TRUE(RunUntil([&] { return !output.Text().empty(); }, 20.0));
    EXPECT_EQ(output.Text().rfind("[prepareAsset]Error: ", 0), 0u) << output.Text();
    EXPECT_EQ(m_Delegate.ready, 0);
    EXPECT_FALSE(m_Player.ReadyToPlay());
}

} // namespace
} // namespace Orvex
