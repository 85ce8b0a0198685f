// Platform/AdKit/BannerView.h
#pragma once
#include "Platform/AdKit/AdSource.h"
#include "Platform/AppFramework/View.h"

namespace Orvex {

class BannerViewDelegate;

// A view that shows one advertisement of its kind, asked for from the shared ad source when made.
// A touch on a loaded banner begins its action (the advertiser's page over the application) once
// the delegate agrees; FinishAction ends it.
class BannerView : public View, private AdRequester {
public:
    enum Kind { kBanner = 0, kMediumRectangle = 1 };

    explicit BannerView(int kind = kBanner);
    ~BannerView() override;

    int GetAdType() const { return m_Kind; }
    // A banner spans the width it is given at 50 points (32 where the width is the longer side);
    // a medium rectangle is 300 x 250.
    Size SizeThatFits(Size size) const;
    bool IsBannerLoaded() const { return m_Loaded; }
    bool IsActionInProgress() const { return m_ActionInProgress; }

    BannerViewDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(BannerViewDelegate* delegate) { m_Delegate = delegate; }

    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;
    void FinishAction();

private:
    void AdDidLoad() override;
    void AdDidFail(const std::string& description) override;

    int m_Kind;
    BannerViewDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
};

// What a banner's owner hears; the defaults let actions begin and do nothing else.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    virtual bool BannerViewActionShouldBegin(BannerView&, bool /*willLeaveApplication*/) { return true; }
    virtual void BannerViewActionDidFinish(BannerView&) {}
    virtual void BannerViewDidLoadAd(BannerView&) {}
    virtual void BannerViewDidFailToReceiveAd(BannerView&, const std::string& /*description*/) {}
};

} // namespace Orvex
