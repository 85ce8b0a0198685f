/*
 * Runs the movie's screen beside the engine's own views. Rotation callbacks are passed on to the
 * main view, which isn't under this controller and would otherwise miss the turn. The engine's
 * pause for a modal view ends when the movie's view has disappeared.
 */
#include "Classes/UI/OrvexVideoViewController.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"

#include <memory>
#include <mutex>

namespace Orvex {

namespace {

constexpr const char* kClassName = "OrvexVideoViewController";

// The movie's view: touches on it reach neither the engine nor the views behind.
class MovieTouchView : public View {
public:
    explicit MovieTouchView(const Rect& frame) : View(frame) {}
    void TouchesBegan(const TouchSet&, const TouchEvent&) override {}
    void TouchesMoved(const TouchSet&, const TouchEvent&) override {}
    void TouchesEnded(const TouchSet&, const TouchEvent&) override {}
    void TouchesCancelled(const TouchSet&, const TouchEvent&) override {}
};

// Values outside 1 to 4 become 1: 3 passes unchanged, while 0 or 5 reaches the main view as 1,
// portrait.
int32_t EngineOrientation(int interfaceOrientation) {
    return interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
}

} // namespace

void OrvexVideoViewController::Initialize() {
    static std::once_flag once;
    std::call_once(once, [] { AddOrientationSupportDefaultImpl(kClassName); });
}

OrvexVideoViewController::OrvexVideoViewController(const std::string& url) : MoviePlayerViewController(url) {
    NameClass(kClassName);
}

// The controller owns the view through m_TouchView and hands SetView a plain pointer, so the
// member has to stay filled while the view is in use.
void OrvexVideoViewController::LoadView() {
    m_TouchView = std::make_unique<MovieTouchView>(Screen::GetMainScreen().GetBounds());
    SetView(m_TouchView.get());
}

void OrvexVideoViewController::WillRotateToInterfaceOrientation(int orientation, double) {
    if (OrvexView* view = OrvexGetMainView())
        view->WillRotateTo(EngineOrientation(orientation));
}

void OrvexVideoViewController::DidRotateFromInterfaceOrientation(int) {
    const OrvexAppController* controller = OrvexAppController::GetInstance();
    if (View* root = controller != nullptr ? controller->GetRootView() : nullptr) {
        // Layout comes before DidRotate: a main view laid out here marks its surface as outdated
        // when its size changed, and DidRotate acts on that mark.
        root->SetNeedsLayout();
        root->LayoutIfNeeded();
    }
    if (OrvexView* view = OrvexGetMainView())
        view->DidRotate();
}

void OrvexVideoViewController::ViewDidDisappear(bool animated) {
    MoviePlayerViewController::ViewDidDisappear(animated);
    SetPlayerPausedForModalView(false);
}

} // namespace Orvex
