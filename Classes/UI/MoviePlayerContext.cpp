/*
 * Plays a full-screen movie from request to teardown. InitAndPlay marks the movie as playing,
 * pauses the player and queues ActuallyStartTheMovie, which builds the controller, observes its
 * player and presents it. The end notifications, Stop and a failed start meet in Finish, which
 * undoes whatever has been set up so far.
 */
#include "Classes/UI/MoviePlayerContext.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/CancelMovieView.h"
#include "Classes/UI/MainBundleInfo.h"
#include "Classes/UI/ModalPresentation.h"
#include "Classes/UI/OrvexVideoViewController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Window.h"

namespace Orvex {

namespace {

bool g_MovieIsPlaying = false;
// A borrowed pointer; the caller of InitAndPlay holds the context. Finish and the destructor clear
// it just when it still names their own context, so the end of an older movie leaves a newer one
// current.
MoviePlayerContext* g_CurrentPlayingContext = nullptr;

} // namespace

bool MoviePlayerContext::IsPlaying() {
    return g_MovieIsPlaying;
}

MoviePlayerContext* MoviePlayerContext::GetCurrentPlayingContext() {
    return g_CurrentPlayingContext;
}

MoviePlayerContext::MoviePlayerContext(const MoviePlayer::Colour& backgroundColor, int32_t movieControlMode,
                                       int32_t scalingMode, bool cancelOnTouch)
    : m_MovieControlMode(movieControlMode), m_BackgroundColor(backgroundColor), m_ScalingMode(scalingMode),
      m_CancelOnTouch(cancelOnTouch) {}

std::shared_ptr<MoviePlayerContext> MoviePlayerContext::InitAndPlay(const std::string& url,
                                                                    const MoviePlayer::Colour& backgroundColor,
                                                                    int32_t movieControlMode, int32_t scalingMode,
                                                                    bool cancelOnTouch) {
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    std::shared_ptr<MoviePlayerContext> context(
        new MoviePlayerContext(backgroundColor, movieControlMode, scalingMode, cancelOnTouch));
    // Set at the request, so IsPlaying already answers true in the turn before the movie's
    // controller exists.
    g_MovieIsPlaying = true;
    g_CurrentPlayingContext = context.get();
    SetPlayerPausedForModalView(true);
    if (Application* application = Application::GetShared()) {
        // The queued start must not keep the context alive: if the caller has dropped it by then,
        // lock gives null and nothing starts. The url is captured by copy because the reference
        // may be gone when the lambda runs.
        std::weak_ptr<MoviePlayerContext> weak = context;
        application->GetMainRunLoop().PerformAfterDelay(0.0, [weak, url] {
            if (std::shared_ptr<MoviePlayerContext> alive = weak.lock())
                alive->ActuallyStartTheMovie(url);
        });
    }
    return context;
}

MoviePlayerContext::~MoviePlayerContext() {
    if (m_MovieController)
        Finish();
    if (g_CurrentPlayingContext == this)
        g_CurrentPlayingContext = nullptr;
}

void MoviePlayerContext::ActuallyStartTheMovie(const std::string& url) {
    ViewController* root = OrvexGetRootViewController();
    OrvexVideoViewController::Initialize();
    m_MovieController = std::make_unique<OrvexVideoViewController>(url);
    // A plain pointer got from the controller, which is why Finish uses and clears it before it
    // destroys the controller.
    m_MoviePlayer = m_MovieController->GetMoviePlayer();
    if (root == nullptr || m_MoviePlayer == nullptr) {
        // Nothing will end this movie: the engine must not stay paused behind it.
        Finish();
        SetPlayerPausedForModalView(false);
        return;
    }
    m_MoviePlayer->SetBackgroundColour(m_BackgroundColor);
    m_MoviePlayer->SetControlStyle(m_MovieControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);

    NotificationCenter& center = Application::GetShared()->GetNotificationCenter();
    // One handler serves both notifications; whichever comes first runs Finish, which removes both
    // observers. It captures a bare this, so the observers may not outlive the context.
    const auto finished = [this](const Notification&) { MoviePlayBackDidFinish(); };
    m_DidFinish = center.AddObserver(kMoviePlayerPlaybackDidFinishNotification, m_MoviePlayer, finished);
    m_DidExitFullscreen = center.AddObserver(kMoviePlayerDidExitFullscreenNotification, m_MoviePlayer, finished);

    PresentViewController(*root, *m_MovieController);

    const OrvexAppController* controller = OrvexAppController::GetInstance();
    Window* window = controller != nullptr ? controller->GetWindow() : nullptr;
    if (m_CancelOnTouch && window != nullptr) {
        // Added after the movie has been presented, so that the touch view comes over the movie's
        // view and not under it.
        m_AuxView = std::make_unique<CancelMovieView>(window->GetFrame(), this);
        window->AddSubview(*m_AuxView);
    }
}

void MoviePlayerContext::MoviePlayBackDidFinish() {
    Finish();
    if (Application* application = Application::GetShared())
        application->SetStatusBarHidden(StatusBarHiddenFromInfo(GetMainBundleInfo()));
}

// Each part is tested and then cleared, so a second call, or one after a start that got only
// halfway, undoes just what is left.
void MoviePlayerContext::Finish() {
    if (g_CurrentPlayingContext == this)
        g_CurrentPlayingContext = nullptr;
    if (m_AuxView) {
        m_AuxView->RemoveFromSuperview();
        m_AuxView.reset();
    }
    if (m_MoviePlayer != nullptr) {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        StopObserving();
        m_MoviePlayer = nullptr;
    }
    if (m_MovieController) {
        // Dismissed before it is destroyed, since the presentation map holds only a plain pointer
        // to it and its view is still in the window.
        DismissViewController(*m_MovieController);
        m_MovieController.reset();
    }
    g_MovieIsPlaying = false;
}

void MoviePlayerContext::StopObserving() {
    if (Application* application = Application::GetShared()) {
        application->GetNotificationCenter().RemoveObserver(m_DidFinish);
        application->GetNotificationCenter().RemoveObserver(m_DidExitFullscreen);
    }
}

void StopCurrentMovie() {
    if (MoviePlayerContext* context = MoviePlayerContext::GetCurrentPlayingContext())
        context->Stop();
}

} // namespace Orvex
