// Classes/UI/OrvexVideoViewController.h
#pragma once
#include "Platform/Media/MoviePlayerViewController.h"

#include <memory>
#include <string>

namespace Orvex {

// The full-screen movie's controller: it rotates like the game's own controllers and tells the
// main view when it turns, keeps the touches on the movie to itself, and lets the engine run again
// once its view has gone.
class OrvexVideoViewController : public MoviePlayerViewController {
public:
    // The first call gives the class the shell's orientation answers; later calls do nothing.
    static void Initialize();

    explicit OrvexVideoViewController(const std::string& url);

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewDidDisappear(bool animated) override;

protected:
    // Makes a view of the controller's own that keeps its touches.
    void LoadView() override;

private:
    std::unique_ptr<View> m_TouchView;
};

} // namespace Orvex
