// Classes/UI/OrvexADBanner.h
#pragma once
#include "Platform/AdKit/BannerView.h"
#include "Platform/AppFramework/NotificationCenter.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class View;

// An advertisement banner over the engine's view at an anchored or a chosen position. A banner
// that is not to be shown waits below the parent's bottom edge rather than hidden. Its action
// pauses the engine until it finishes; clicks and loads are flagged for the scripts.
class OrvexADBanner : private BannerViewDelegate {
public:
    // Layout: -1 manual; else bits 0-1 the vertical anchor (top, bottom, centre, manual) and bits
    // 2-3 the horizontal one (left, right, centre, manual).
    OrvexADBanner(View& parent, int32_t layout, int type = BannerView::kBanner);
    ~OrvexADBanner() override;
    OrvexADBanner(const OrvexADBanner&) = delete;
    OrvexADBanner& operator=(const OrvexADBanner&) = delete;

    void LayoutBanner(int32_t layout);
    void PositionForUserLayout(Point center);
    void ShowBanner(bool show);

    BannerView& GetView() { return *m_View; }
    bool IsAdVisible() const { return m_ShowingBanner; }

private:
    bool BannerViewActionShouldBegin(BannerView&, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(BannerView&) override;
    void BannerViewDidLoadAd(BannerView&) override;
    void BannerViewDidFailToReceiveAd(BannerView&, const std::string& description) override;

    void OrientationWillChange();
    void OrientationDidChange(int32_t contentOrientation);
    // A hook for banners that turn with the interface; this one does nothing.
    void OrientBannerImpl(int32_t) {}
    void LayoutBannerImpl();
    bool IsMediumRectangle() const { return m_View->GetAdType() == BannerView::kMediumRectangle; }
    float LayoutXImpl(const View& parent) const;
    float LayoutYImpl(const View& parent) const;

    std::unique_ptr<BannerView> m_View;
    Point m_UserLayoutCenter;
    int32_t m_BannerLayout;
    bool m_ShowingBanner = false;
    NotificationCenter::ObserverToken m_WillRotate = 0;
    NotificationCenter::ObserverToken m_DidRotate = 0;
};

} // namespace Orvex
