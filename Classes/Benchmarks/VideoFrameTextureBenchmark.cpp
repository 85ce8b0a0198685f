// The video player's texture path for each new frame of a 1280 x 720 movie (the decoded BGRA
// frame taken from the reader, put in a pixel buffer and uploaded by the texture cache) against
// one BGRA upload of the same size alone, into a kept texture and into a new one. Only the calls that hand out a new frame are timed: the
// waits for the player's clock between frames are not work.
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/Orvex/VideoPlayer.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/Media/Tests/TestMovie.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/BenchmarkOnce.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

namespace Orvex {
namespace {

constexpr int kMovieWidth = 1280;
constexpr int kMovieHeight = 720;

class MovieMainView : public View {
public:
    MovieMainView() : View(Screen::GetMainScreen().GetBounds(), Layer::Kind::OpenGLES) {}
};

// The main display on the launch context, made once for the program.
class MovieDisplayEnvironment {
public:
    MovieDisplayEnvironment() {
        RenderingApiSelection::SelectRenderingAPI();
        OrvexGetGLESContext()->MakeCurrent();
        m_Device = CreateGfxDeviceGLES(OrvexSelectedRenderingAPI(), GLESDeviceContextHooks());
        SetGfxDevice(m_Device.get());
        SetScreenManager(&m_ScreenManager);
        InitRenderingGLES();
        Screen::GetMainScreen().Configure(Size{64.0f, 48.0f}, 2.0f);
        DisplayConnection::ViewSource source;
        source.initOrvexView = [] {
            static MovieMainView view;
            return static_cast<View*>(&view);
        };
        source.isOrvexView = [](const View& view) { return dynamic_cast<const MovieMainView*>(&view) != nullptr; };
        DisplayConnection::SetViewSource(source);
        EnsureDisplayReady(*DisplayManager::Instance().GetMainDisplay());
        // Frames are fetched while the display's context is current, as in the frame loop.
        SetCurrentContextGLES(GetMainDisplayContext());
    }

    RunLoop m_RunLoop;
    ManualRefreshClock m_Clock;
    Application m_Application{m_RunLoop, m_Clock};

private:
    std::unique_ptr<GfxDeviceGLES> m_Device;
    ScreenManager m_ScreenManager;
};

MovieDisplayEnvironment& MovieEnvironment() {
    static MovieDisplayEnvironment environment;
    return environment;
}

// The test movie's file, written once for the program and removed when the program ends; a run
// once writes a second of it, not thirty.
struct MovieFile {
    MovieFile()
        : path((std::filesystem::temp_directory_path() /
                ("video-frame-benchmark-" + std::to_string(getpid()) + ".ogv"))
                   .string()),
          written(WriteTestMovie(path, kMovieWidth, kMovieHeight, 30, IsBenchmarkRunOnce() ? 30 : 900)) {}
    ~MovieFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    const std::string path;
    const bool written;
};

const std::string& MovieUri() {
    static const MovieFile file;
    static const std::string uri = file.written ? FileUri(file.path) : std::string();
    return uri;
}

class MovieReadyDelegate : public VideoPlayerDelegate {
public:
    void OnPlayerReady() override { ready = true; }
    bool ready = false;
};

void CurFrameTexturePerNewFrame(benchmark::State& state) {
    MovieDisplayEnvironment& environment = MovieEnvironment();
    if (MovieUri().empty()) {
        state.SkipWithError("the test movie could not be made");
        return;
    }
    MovieReadyDelegate delegate;
    VideoPlayer player;
    player.SetDelegate(&delegate);
    player.LoadVideo(MovieUri());
    while (!delegate.ready)
        environment.m_RunLoop.RunOneTurn(5);
    player.PlayToTexture();
    uintptr_t last = 0;
    for (auto _ : state) {
        for (;;) {
            environment.m_RunLoop.RunUntilIdle();
            const auto start = std::chrono::steady_clock::now();
            const uintptr_t texture = player.CurFrameTexture();
            const auto end = std::chrono::steady_clock::now();
            if (texture == 0) {
                state.SkipWithError("the movie ran out of frames");
                return;
            }
            if (texture != last) {
                last = texture;
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMovieWidth * kMovieHeight * 4);
}
// Each new frame comes at 30 a second: a few hundred are enough and take seconds.
BENCHMARK(CurFrameTexturePerNewFrame)
    ->UseManualTime()
    ->Iterations(BenchmarkIterations(300))
    ->Unit(benchmark::kMicrosecond);

void BgraUploadOfTheSameSize(benchmark::State& state) {
    MovieEnvironment();
    std::vector<uint8_t> pixels(size_t{kMovieWidth} * kMovieHeight * 4, 0x80);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kMovieWidth, kMovieHeight, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::ClobberMemory();
    }
    glFinish();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMovieWidth * kMovieHeight * 4);
}
BENCHMARK(BgraUploadOfTheSameSize)->Unit(benchmark::kMicrosecond);

// The same upload into a texture made for it and deleted after, as the texture cache makes one
// per frame: the share of the frame path that is the GL's own.
void BgraUploadIntoANewTexture(benchmark::State& state) {
    MovieEnvironment();
    std::vector<uint8_t> pixels(size_t{kMovieWidth} * kMovieHeight * 4, 0x80);
    for (auto _ : state) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kMovieWidth, kMovieHeight, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
        benchmark::ClobberMemory();
    }
    glFinish();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMovieWidth * kMovieHeight * 4);
}
BENCHMARK(BgraUploadIntoANewTexture)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
