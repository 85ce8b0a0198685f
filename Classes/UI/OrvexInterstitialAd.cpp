/*
 * Shows a full-page advertisement from a given controller and pauses the engine while the main
 * view is covered. Show moves a shared state from kIdle to kRequested, the main view's
 * disappearance moves it to kMainViewHidden and pauses, and its return resumes and goes back to
 * kIdle.
 */
#include "Classes/UI/OrvexInterstitialAd.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/ModalPresentation.h"
#include "Classes/UI/OrvexView.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"

#include <cstdio>

namespace Orvex {

namespace {

// Filters the appearance messages: a view that disappears for another reason, such as a movie,
// finds kIdle here and changes nothing.
OrvexInterstitialAd::PresentationState g_PresentationState = OrvexInterstitialAd::kIdle;

} // namespace

OrvexInterstitialAd::OrvexInterstitialAd(ViewController& presentController, bool autoReload)
    : m_PresentController(presentController), m_AutoReload(autoReload) {
    NameClass("OrvexInterstitialAd");
    DeclareResponds({"viewDidDisappear:", "viewWillAppear:"});
    AddViewControllerListener(this);
    m_View = std::make_unique<InterstitialAd>(static_cast<InterstitialAdDelegate*>(this));
}

OrvexInterstitialAd::~OrvexInterstitialAd() {
    RemoveViewControllerListener(this);
    UnloadAD();
}

OrvexInterstitialAd::PresentationState OrvexInterstitialAd::GetPresentationState() {
    return g_PresentationState;
}

void OrvexInterstitialAd::Show() {
    if (!m_View)
        return;
    // Set before presenting, because the presenter's ViewDidDisappear comes within that call and
    // is acted on only in kRequested.
    g_PresentationState = kRequested;
    PresentViewController(m_PresentController, m_View->GetViewController());
}

void OrvexInterstitialAd::UnloadAD() {
    if (!m_View)
        return;
    // Does nothing when the page is not shown. Otherwise it must precede the reset, as the
    // presentation map holds a plain pointer to the page's controller.
    DismissViewController(m_View->GetViewController());
    m_View->SetDelegate(nullptr);
    m_View.reset();
}

void OrvexInterstitialAd::ReloadAD() {
    UnloadAD();
    m_View = std::make_unique<InterstitialAd>(static_cast<InterstitialAdDelegate*>(this));
}

void OrvexInterstitialAd::ViewDidDisappear(const Notification&) {
    if (g_PresentationState != kRequested)
        return;
    SetPlayerPausedForModalView(true);
    g_PresentationState = kMainViewHidden;
}

void OrvexInterstitialAd::ViewWillAppear(const Notification&) {
    if (g_PresentationState != kMainViewHidden)
        return;
    SetPlayerPausedForModalView(false);
    g_PresentationState = kIdle;
}

void OrvexInterstitialAd::InterstitialAdDidLoad(InterstitialAd&) {
    OrvexNotifyInterstitialLoaded();
}

void OrvexInterstitialAd::InterstitialAdDidFail(InterstitialAd&, const std::string& description) {
    std::printf("ADInterstitialAd error: %s\n", description.c_str());
    ReloadAD();
}

void OrvexInterstitialAd::InterstitialAdActionDidFinish(InterstitialAd& ad) {
    // The page goes first: turning the engine may replace the controller it was shown from.
    DismissViewController(ad.GetViewController());
    OrvexAppController* controller = OrvexAppController::GetInstance();
    if (ViewController* root = OrvexGetRootViewController(); controller != nullptr && root != nullptr)
        controller->UpdateOrientationFromController(*root);
    // A finished advertisement is not shown twice. Without automatic reload m_View stays null, and
    // Show returns at once until ReloadAD is called.
    if (m_AutoReload)
        ReloadAD();
    else
        UnloadAD();
}

} // namespace Orvex
