/*
 * Keeps an advertisement banner placed inside its parent view. Changes of layout, visibility or
 * orientation end in LayoutBannerImpl, which first sizes the banner and then takes its centre from
 * LayoutXImpl and LayoutYImpl. The delegate callbacks pause and resume the engine around an action
 * and pass loads and clicks on.
 */
#include "Classes/UI/OrvexADBanner.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Screen.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"

#include <cstdio>

namespace Orvex {

namespace {

enum Anchor { kAnchorStart = 0, kAnchorEnd = 1, kAnchorCentre = 2, kAnchorManual = 3 };
constexpr int32_t kManualLayout = -1;

void UpdateOrientationFromRoot() {
    OrvexAppController* controller = OrvexAppController::GetInstance();
    ViewController* root = OrvexGetRootViewController();
    if (controller != nullptr && root != nullptr)
        controller->UpdateOrientationFromController(*root);
}

// Gives the centre coordinate along one axis, not the edge. For an extent of 320 and a size of 50,
// start gives 25, end 295 and centre 160.
float Place(int anchor, float extent, float size, float manual) {
    switch (anchor) {
    case kAnchorStart:
        return size / 2;
    case kAnchorEnd:
        return extent - size / 2;
    case kAnchorCentre:
        return extent / 2;
    default:
        return manual;
    }
}

} // namespace

OrvexADBanner::OrvexADBanner(View& parent, int32_t layout, int type)
    : m_View(std::make_unique<BannerView>(type)), m_BannerLayout(layout) {
    m_View->SetContentScaleFactor(Screen::GetMainScreen().GetScale());
    m_View->SetBounds(parent.GetBounds());
    m_View->SetAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_View->SetDelegate(this);
    // Has to come before the first layout, which returns at once while the banner has no
    // superview.
    parent.AddSubview(*m_View);
    OrientBannerImpl(OrvexGetContentOrientation());
    // m_ShowingBanner is still false here, so the banner starts out below the parent's edge until
    // ShowBanner(true).
    LayoutBannerImpl();
    if (Application* application = Application::GetShared()) {
        NotificationCenter& center = application->GetNotificationCenter();
        // This handler and the next capture a bare this, so the destructor has to remove both.
        m_WillRotate = center.AddObserver(kOrvexViewWillRotate, nullptr, [this](const Notification&) {
            OrientationWillChange();
        });
        m_DidRotate = center.AddObserver(kOrvexViewDidRotate, nullptr, [this](const Notification& notification) {
            // The cast relies on the notification being posted with an OrvexView or with null as
            // its object.
            const auto* view = static_cast<const OrvexView*>(notification.object);
            OrientationDidChange(view != nullptr ? view->GetContentOrientation() : OrvexGetContentOrientation());
        });
    }
    SetViewTouchProcessing(m_View.get(), 1);
}

OrvexADBanner::~OrvexADBanner() {
    if (Application* application = Application::GetShared()) {
        application->GetNotificationCenter().RemoveObserver(m_WillRotate);
        application->GetNotificationCenter().RemoveObserver(m_DidRotate);
    }
    RemoveViewTouchProcessing(m_View.get());
    m_View->SetDelegate(nullptr);
    m_View->RemoveFromSuperview();
}

void OrvexADBanner::LayoutBanner(int32_t layout) {
    m_BannerLayout = layout;
    LayoutBannerImpl();
}

void OrvexADBanner::PositionForUserLayout(Point center) {
    m_UserLayoutCenter = center;
    LayoutBannerImpl();
}

void OrvexADBanner::ShowBanner(bool show) {
    // Unhidden even when show is false, because hiding belongs to rotation; a banner not to be
    // shown is kept out of sight by its position.
    m_View->SetHidden(false);
    m_ShowingBanner = show;
    LayoutBannerImpl();
}

void OrvexADBanner::LayoutBannerImpl() {
    View* parent = m_View->GetSuperview();
    if (parent == nullptr)
        return;
    const Size size = m_View->SizeThatFits(parent->GetBounds().size);
    const Rect bounds = m_View->GetBounds();
    // The new size must be set before the centre, since both coordinates are computed from the
    // banner's bounds.
    m_View->SetBounds(Rect{bounds.origin, size});
    m_View->SetCenter(Point{LayoutXImpl(*parent), LayoutYImpl(*parent)});
    parent->SetNeedsLayout();
    parent->LayoutIfNeeded();
}

float OrvexADBanner::LayoutXImpl(const View& parent) const {
    const float parentWidth = parent.GetBounds().size.width;
    // Only a medium rectangle has a horizontal anchor; other types stay centred, even with a
    // manual layout.
    if (!IsMediumRectangle())
        return parentWidth / 2;
    if (m_BannerLayout == kManualLayout)
        return m_UserLayoutCenter.x;
    // Layout 6 has 1 in bits 2-3 (right) and 2 in bits 0-1 (centre): in a parent 1024 wide, a
    // rectangle 300 wide gets x = 1024 - 150 = 874.
    return Place((m_BannerLayout >> 2) & 3, parentWidth, m_View->GetBounds().size.width, m_UserLayoutCenter.x);
}

float OrvexADBanner::LayoutYImpl(const View& parent) const {
    const float parentHeight = parent.GetBounds().size.height;
    const float height = m_View->GetBounds().size.height;
    // Tested before any layout, manual included. With a parent height of 480 and a banner height
    // of 50 the centre is 530 and the top edge 505, clear of the parent.
    if (!m_ShowingBanner)
        return parentHeight + height;
    if (m_BannerLayout == kManualLayout)
        return m_UserLayoutCenter.y;
    // Other types keep only bit 0, top or bottom: layout 2 becomes 0, the top, and layout 3
    // becomes 1, the bottom.
    const int anchor = m_BannerLayout & (IsMediumRectangle() ? 3 : 1);
    return Place(anchor, parentHeight, height, m_UserLayoutCenter.y);
}

void OrvexADBanner::OrientationWillChange() {
    m_View->SetHidden(true);
}

void OrvexADBanner::OrientationDidChange(int32_t contentOrientation) {
    // A banner not being shown stays hidden after the turn; the next ShowBanner unhides it.
    if (m_ShowingBanner)
        m_View->SetHidden(false);
    OrientBannerImpl(contentOrientation);
    LayoutBannerImpl();
}

bool OrvexADBanner::BannerViewActionShouldBegin(BannerView&, bool willLeaveApplication) {
    if (!willLeaveApplication)
        SetPlayerPausedForModalView(true);
    return true;
}

void OrvexADBanner::BannerViewActionDidFinish(BannerView&) {
    // The engine takes over the root controller's orientation while still paused, before it runs
    // again.
    UpdateOrientationFromRoot();
    SetPlayerPausedForModalView(false);
    OrvexNotifyBannerClicked();
}

void OrvexADBanner::BannerViewDidLoadAd(BannerView&) {
    OrvexNotifyBannerLoaded();
}

void OrvexADBanner::BannerViewDidFailToReceiveAd(BannerView&, const std::string& description) {
    std::printf("ADBannerView error: %s\n", description.c_str());
    // A later load only raises its flag, so after a failure the banner stays away until
    // ShowBanner(true).
    m_ShowingBanner = false;
    LayoutBannerImpl();
}

} // namespace Orvex
