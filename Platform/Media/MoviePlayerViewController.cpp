/*
 * Creates the movie player on the shared application's main run loop and starts it whenever the
 * view appears; without an application or a usable URL there is nothing to start.
 */
#include "Platform/Media/MoviePlayerViewController.h"

#include "Platform/AppFramework/Application.h"

namespace Orvex {

MoviePlayerViewController::MoviePlayerViewController(const std::string& url) {
    NameClass("MoviePlayerViewController");
    if (Application* application = Application::GetShared())
        m_MoviePlayer = MoviePlayer::Create(url, application->GetMainRunLoop());
}

void MoviePlayerViewController::ViewDidAppear(bool animated) {
    ViewController::ViewDidAppear(animated);
    if (m_MoviePlayer)
        m_MoviePlayer->Play();
}

} // namespace Orvex
