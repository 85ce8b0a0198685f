// Platform/AdKit/InterstitialAd.h
#pragma once
#include "Platform/AdKit/AdSource.h"
#include "Platform/AppFramework/ViewController.h"

#include <string>

namespace Orvex {

class InterstitialAdDelegate;

// A full-screen advertisement, asked for from the shared ad source when made. Its page is a view
// controller that its owner presents; the page's close ends the action.
class InterstitialAd : private AdRequester {
public:
    explicit InterstitialAd(InterstitialAdDelegate* delegate);
    ~InterstitialAd() override;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    bool IsLoaded() const { return m_Loaded; }
    ViewController& GetViewController() { return m_Page; }
    void SetDelegate(InterstitialAdDelegate* delegate) { m_Delegate = delegate; }

    // The viewer closes the page.
    void Close();

private:
    void AdDidLoad() override;
    void AdDidFail(const std::string& description) override;

    InterstitialAdDelegate* m_Delegate;
    ViewController m_Page;
    bool m_Loaded = false;
};

// What an interstitial's owner hears; the defaults do nothing.
class InterstitialAdDelegate {
public:
    virtual ~InterstitialAdDelegate() = default;
    virtual void InterstitialAdDidLoad(InterstitialAd&) {}
    virtual void InterstitialAdDidFail(InterstitialAd&, const std::string& /*description*/) {}
    virtual void InterstitialAdActionDidFinish(InterstitialAd&) {}
};

} // namespace Orvex
