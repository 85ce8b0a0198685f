// Classes/UI/MoviePlayerContext.h
#pragma once
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/Media/MoviePlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class CancelMovieView;
class OrvexVideoViewController;

// One full-screen movie over the game: the engine is paused for a modal view from the request
// until the movie's controller has gone again. The movie starts one run-loop turn after the
// request, presented from the root view controller; with cancel-on-touch an invisible view over
// the window ends it at the first touch. Main thread only.
class MoviePlayerContext {
public:
    static bool IsPlaying();
    // Not retained; null when no movie plays.
    static MoviePlayerContext* GetCurrentPlayingContext();

    static std::shared_ptr<MoviePlayerContext> InitAndPlay(const std::string& url,
                                                           const MoviePlayer::Colour& backgroundColor,
                                                           int32_t movieControlMode, int32_t scalingMode,
                                                           bool cancelOnTouch);
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    void Stop() { Finish(); }
    CancelMovieView* GetAuxView() const { return m_AuxView.get(); }
    OrvexVideoViewController* GetMovieController() const { return m_MovieController.get(); }

private:
    MoviePlayerContext(const MoviePlayer::Colour& backgroundColor, int32_t movieControlMode, int32_t scalingMode,
                       bool cancelOnTouch);
    void ActuallyStartTheMovie(const std::string& url);
    void MoviePlayBackDidFinish();
    void Finish();
    void StopObserving();

    MoviePlayer* m_MoviePlayer = nullptr;
    std::unique_ptr<OrvexVideoViewController> m_MovieController;
    std::unique_ptr<CancelMovieView> m_AuxView;
    int32_t m_MovieControlMode;
    MoviePlayer::Colour m_BackgroundColor;
    int32_t m_ScalingMode;
    bool m_CancelOnTouch;
    NotificationCenter::ObserverToken m_DidFinish = 0;
    NotificationCenter::ObserverToken m_DidExitFullscreen = 0;
};

// Ends the movie that plays, if any.
void StopCurrentMovie();

} // namespace Orvex
