#include "Platform/AdKit/BannerView.h"

namespace Orvex {

namespace {
constexpr Size kMediumRectangleSize{300.0f, 250.0f};
constexpr float kPortraitBannerHeight = 50.0f;
constexpr float kLandscapeBannerHeight = 32.0f;
} // namespace

BannerView::BannerView(int kind) : View(Rect{}), m_Kind(kind == kMediumRectangle ? kMediumRectangle : kBanner) {
    AdSource::GetShared().Request(*this);
}

BannerView::~BannerView() {
    AdSource::GetShared().Cancel(*this);
}

Size BannerView::SizeThatFits(Size size) const {
    if (m_Kind == kMediumRectangle)
        return kMediumRectangleSize;
    return Size{size.width, size.width > size.height ? kLandscapeBannerHeight : kPortraitBannerHeight};
}

void BannerView::TouchesEnded(const TouchSet&, const TouchEvent&) {
    if (!m_Loaded || m_ActionInProgress)
        return;
    m_ActionInProgress = m_Delegate == nullptr || m_Delegate->BannerViewActionShouldBegin(*this, false);
}

void BannerView::FinishAction() {
    if (!m_ActionInProgress)
        return;
    m_ActionInProgress = false;
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewActionDidFinish(*this);
}

void BannerView::AdDidLoad() {
    m_Loaded = true;
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewDidLoadAd(*this);
}

void BannerView::AdDidFail(const std::string& description) {
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewDidFailToReceiveAd(*this, description);
}

} // namespace Orvex
