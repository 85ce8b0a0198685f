// Platform/AppFramework/ViewController.h
#pragma once
#include "Platform/AppFramework/MessageTarget.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class View;

// Manages one view: appearance and rotation messages, and the orientations it supports. The four
// orientation and status-bar answers consult the methods added at run time to the controller's
// classes (ClassMethodTable, selectors "supportedInterfaceOrientations", "shouldAutorotate",
// "shouldAutorotateToInterfaceOrientation:", "prefersStatusBarHidden", "preferredStatusBarStyle")
// before the system defaults, so a subclass override wins and an added method is the default.
class ViewController : public MessageTarget {
public:
    // Interface-orientation masks: 1 << orientation.
    static constexpr int64_t MaskPortrait = 2;
    static constexpr int64_t MaskPortraitUpsideDown = 4;
    static constexpr int64_t MaskLandscapeLeft = 8;
    static constexpr int64_t MaskLandscapeRight = 16;
    static constexpr int64_t MaskAll = 30;

    ViewController();
    ~ViewController() override;

    // Loads the view first when there is none.
    View* GetView();
    bool IsViewLoaded() const { return m_View != nullptr; }
    // Not owned; null unloads.
    void SetView(View* view) { m_View = view; }

    // 1 to 4, the orientation the controller's interface has.
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }

    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}
    virtual void WillRotateToInterfaceOrientation(int /*orientation*/, double /*duration*/) {}
    virtual void DidRotateFromInterfaceOrientation(int /*fromOrientation*/) {}

    // Added method, else all but upside down on a phone and all four on a pad.
    virtual int64_t SupportedInterfaceOrientations() const;
    // Added method, else true.
    virtual bool ShouldAutorotate() const;
    // Added method, else portrait only. Asked instead of the two above on systems older than 6.0.
    virtual bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    // Added method, else false.
    virtual bool PrefersStatusBarHidden() const;
    // Added method, else 0 (default style).
    virtual int64_t PreferredStatusBarStyle() const;

    // Whether the orientation is among those supported (the mask; before 6.0 the per-orientation
    // answer).
    bool SupportsInterfaceOrientation(int orientation) const;
    // Whether the controller would turn to the orientation now: supported, and (from 6.0)
    // ShouldAutorotate.
    bool AllowsInterfaceOrientation(int orientation) const;

    // Turns the key window's root controller to the device's orientation when it allows it.
    static void AttemptRotationToDeviceOrientation();

protected:
    // Makes the view when it is first asked for; the base makes a plain view over the main screen.
    virtual void LoadView();

private:
    View* m_View = nullptr;
    std::unique_ptr<View> m_LoadedView;
    int m_InterfaceOrientation = 1;
    bool m_WantsFullScreenLayout = false;
};

} // namespace Orvex
