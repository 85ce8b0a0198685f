/*
 * Drives a MediaPlayer from two flags, the wish to play and a final stop, and posts notifications.
 * Play before loading only records the wish, and OnPlayerReady then starts the movie.
 */
#include "Platform/Media/MoviePlayer.h"

#include "Platform/AppFramework/Application.h"

namespace Orvex {

const char* const kMoviePlayerPlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinishNotification";
const char* const kMoviePlayerDidExitFullscreenNotification = "MoviePlayerDidExitFullscreenNotification";

std::unique_ptr<MoviePlayer> MoviePlayer::Create(const std::string& url, RunLoop& loop) {
    std::unique_ptr<MoviePlayer> movie(new MoviePlayer);
    // The player keeps a reference to this listener, which stays valid because the movie lives on
    // the heap and does not move.
    movie->m_Player = MediaPlayer::Create(url, loop, *movie);
    if (!movie->m_Player)
        return nullptr;
    return movie;
}

void MoviePlayer::Play() {
    if (m_Stopped)
        return;
    m_WantsToPlay = true;
    if (m_Player->IsReady())
        m_Player->SetRate(1.0f);
}

void MoviePlayer::Pause() {
    m_WantsToPlay = false;
    m_Player->SetRate(0.0f);
}

void MoviePlayer::Stop() {
    if (m_Stopped)
        return;
    Pause();
    m_Stopped = true;
}

void MoviePlayer::ExitFullscreen() {
    Post(kMoviePlayerDidExitFullscreenNotification);
}

void MoviePlayer::OnPlayerReady() {
    // This also runs after a seek, so a paused movie must stay paused.
    if (m_WantsToPlay && !m_Stopped)
        m_Player->SetRate(1.0f);
}

void MoviePlayer::OnPlayerFailed(const std::string&) {
    Finish();
}

void MoviePlayer::OnPlayerReachedEnd() {
    Finish();
}

void MoviePlayer::Finish() {
    if (m_Stopped)
        return;
    // Stopping first means observers see a movie that no longer plays, and a later end or failure
    // posts nothing more.
    Stop();
    Post(kMoviePlayerPlaybackDidFinishNotification);
}

void MoviePlayer::Post(const char* name) {
    if (Application* application = Application::GetShared())
        application->GetNotificationCenter().Post(name, this);
}

} // namespace Orvex
