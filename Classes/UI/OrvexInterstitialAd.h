// Classes/UI/OrvexInterstitialAd.h
#pragma once
#include "Classes/UI/ViewControllerListeners.h"
#include "Platform/AdKit/InterstitialAd.h"

#include <memory>

namespace Orvex {

class ViewController;

// A full-screen advertisement presented over the engine's view: the engine pauses once its main
// view has gone behind the advertisement and runs again when the view comes back. A failed load is
// always replaced by a fresh request; a finished or unloaded one only when auto-reload is on.
class OrvexInterstitialAd : public MainViewControllerListener, private InterstitialAdDelegate {
public:
    // Presentation states, one for the whole module.
    enum PresentationState { kIdle = 0, kRequested = 1, kMainViewHidden = 2 };

    // Not owned: the controller presented from.
    OrvexInterstitialAd(ViewController& presentController, bool autoReload);
    ~OrvexInterstitialAd() override;

    void Show();
    void UnloadAD();
    void ReloadAD();
    // Null once unloaded.
    InterstitialAd* GetView() const { return m_View.get(); }

    void ViewDidDisappear(const Notification&) override;
    void ViewWillAppear(const Notification&) override;

    static PresentationState GetPresentationState();

private:
    void InterstitialAdDidLoad(InterstitialAd&) override;
    void InterstitialAdDidFail(InterstitialAd&, const std::string& description) override;
    void InterstitialAdActionDidFinish(InterstitialAd&) override;

    std::unique_ptr<InterstitialAd> m_View;
    ViewController& m_PresentController;
    bool m_AutoReload;
};

} // namespace Orvex
