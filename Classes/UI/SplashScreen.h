// Classes/UI/SplashScreen.h
#pragma once
// While the engine starts, the window repeats the application's launch picture (or launch
// storyboard) under a controller of its own, so the change to the first rendered frame is seamless.
#include "Platform/AppFramework/ImageView.h"
#include "Platform/AppFramework/ViewController.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class SplashLayout;
class Window;

class SplashScreen : public ImageView {
public:
    explicit SplashScreen(const Rect& frame);

    // Null when none is presented.
    static SplashScreen* Instance();

    // The picture, or the storyboard view, for the engine orientation.
    void UpdateOrientation(int32_t orientation);
    void UnloadImage();
    void FreeSubviews();
    void LayoutSubviews() override;

    ImageView* GetImageView() const { return m_ImageView.get(); }
    View* GetStoryboardView() const { return m_XibView.get(); }

private:
    std::unique_ptr<ImageView> m_ImageView;
    // Stands for the first top-level view of the interface file "LaunchScreen".
    std::unique_ptr<View> m_XibView;
};

class SplashScreenController : public ViewController {
public:
    SplashScreenController();

    // Null when none is presented.
    static SplashScreenController* Instance();

    // Makes the splash, shows it in the window under this controller and turns it into place.
    void Create(Window& window);
    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    bool ShouldAutorotate() const override { return true; }
    int64_t SupportedInterfaceOrientations() const override;
};

// What the splash was laid out with; null when none is presented.
const SplashLayout* GetSplashLayout();

void PresentSplashScreen(Window& window);
// Each part only when present.
void RemoveSplashScreen();

} // namespace Orvex
