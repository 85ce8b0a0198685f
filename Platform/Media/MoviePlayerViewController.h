// Platform/Media/MoviePlayerViewController.h
#pragma once
#include "Platform/AppFramework/ViewController.h"
#include "Platform/Media/MoviePlayer.h"

#include <memory>
#include <string>

namespace Orvex {

// A view controller that shows a movie full screen: presented, its player starts.
class MoviePlayerViewController : public ViewController {
public:
    // The controller owns the player; a URL nothing can be made for leaves it without one.
    explicit MoviePlayerViewController(const std::string& url);

    // Null without a player.
    MoviePlayer* GetMoviePlayer() const { return m_MoviePlayer.get(); }

    void ViewDidAppear(bool animated) override;

private:
    std::unique_ptr<MoviePlayer> m_MoviePlayer;
};

} // namespace Orvex
