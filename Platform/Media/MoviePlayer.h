// Platform/Media/MoviePlayer.h
#pragma once
#include "Platform/Media/MediaPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class RunLoop;

extern const char* const kMoviePlayerPlaybackDidFinishNotification;
extern const char* const kMoviePlayerDidExitFullscreenNotification;

// The full-screen movie player of a movie view controller: plays its movie once it is shown, and
// posts on the shared application's notification centre, with itself as object, when playback
// finishes (the end, a failure or a stop) and when the viewer leaves full screen.
class MoviePlayer : private MediaPlayerListener {
public:
    // Null when nothing can be made for the URL.
    static std::unique_ptr<MoviePlayer> Create(const std::string& url, RunLoop& loop);
    ~MoviePlayer() override = default;

    struct Colour {
        float r, g, b, a;
    };
    void SetBackgroundColour(const Colour& colour) { m_BackgroundColour = colour; }
    const Colour& GetBackgroundColour() const { return m_BackgroundColour; }
    // Platform values, kept as given.
    void SetControlStyle(int32_t style) { m_ControlStyle = style; }
    int32_t GetControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int32_t mode) { m_ScalingMode = mode; }
    int32_t GetScalingMode() const { return m_ScalingMode; }

    // Plays as soon as the movie is loaded.
    void Play();
    void Pause();
    // Ends playback for good.
    void Stop();
    bool IsPlaying() const { return m_WantsToPlay && !m_Stopped; }
    void ExitFullscreen();

private:
    MoviePlayer() = default;
    void OnPlayerReady() override;
    void OnPlayerFailed(const std::string& description) override;
    void OnPlayerReachedEnd() override;
    void Finish();
    void Post(const char* name);

    std::unique_ptr<MediaPlayer> m_Player;
    Colour m_BackgroundColour{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_ControlStyle = 0;
    int32_t m_ScalingMode = 0;
    bool m_WantsToPlay = false;
    bool m_Stopped = false;
};

} // namespace Orvex
