// Classes/UI/OrvexViewControllerBase.h
#pragma once
// The root view controllers of the main view: the base turns the main view with the interface and
// tells the rest of the shell when the main view appears and disappears; the default one rotates
// as the engine allows, the four others keep one orientation each.
#include "Platform/AppFramework/ViewController.h"

#include <cstdint>

namespace Orvex {

class OrvexView;

class OrvexViewControllerBase : public ViewController {
public:
    // Gives the base class the shell's status-bar answers.
    OrvexViewControllerBase();

    // Not owned.
    void AssignOrvexView(OrvexView* view) { m_OrvexView = view; }
    OrvexView* GetOrvexView() const { return m_OrvexView; }

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

private:
    OrvexView* m_OrvexView = nullptr;
};

// Rotates through the auto-rotation answers the shell adds to this class.
class OrvexDefaultViewController : public OrvexViewControllerBase {
public:
    OrvexDefaultViewController();
};

// Supports the one interface orientation of its mask.
template <int64_t Mask>
class OrvexFixedOrientationViewController : public OrvexViewControllerBase {
public:
    int64_t SupportedInterfaceOrientations() const override { return Mask; }
};

class OrvexPortraitOnlyViewController
    : public OrvexFixedOrientationViewController<ViewController::MaskPortrait> {
public:
    OrvexPortraitOnlyViewController();
};

class OrvexPortraitUpsideDownOnlyViewController
    : public OrvexFixedOrientationViewController<ViewController::MaskPortraitUpsideDown> {
public:
    OrvexPortraitUpsideDownOnlyViewController();
};

class OrvexLandscapeLeftOnlyViewController
    : public OrvexFixedOrientationViewController<ViewController::MaskLandscapeLeft> {
public:
    OrvexLandscapeLeftOnlyViewController();
};

class OrvexLandscapeRightOnlyViewController
    : public OrvexFixedOrientationViewController<ViewController::MaskLandscapeRight> {
public:
    OrvexLandscapeRightOnlyViewController();
};

} // namespace Orvex
