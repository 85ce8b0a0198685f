/*
 * Builds the main window's view tree and later exchanges its root controller as the requested
 * orientation changes. InitializeDisplays supplies the window and InitOrvexView the engine's view;
 * CreateViewHierarchy needs both and joins them to a root controller, and InstallRootView puts the
 * result into the window. After that, CheckOrientationRequest follows the engine's request and
 * UpdateOrientationFromController follows a controller's orientation. A turn passes through
 * OrientOrvex, which replaces the controller but keeps the root view.
 */
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/InterfaceOrientation.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MainBundleInfo.h"
#include "Classes/UI/OrientationQueries.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewControllerBase.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/AnimationTransaction.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Platform/Screen/ScreenRotation.h"

#include <limits>

namespace Orvex {

namespace {

constexpr int kNoLoadingIndicator = -1;

View* InitControllerOrvexView() {
    OrvexAppController* controller = OrvexAppController::GetInstance();
    return controller != nullptr ? controller->InitOrvexView() : nullptr;
}

bool IsOrvexView(const View& view) {
    return dynamic_cast<const OrvexView*>(&view) != nullptr;
}

std::unique_ptr<View> MakeRenderingView(const Screen& screen) {
    return std::make_unique<OrvexRenderingView>(screen.GetBounds());
}

int LoadingIndicatorStyle() {
    // GetInteger's result is not looked at: the preset -1 is what remains when it writes nothing.
    int64_t style = kNoLoadingIndicator;
    GetMainBundleInfo().GetInteger("Orvex_LoadingActivityIndicatorStyle", style);
    // The value goes to the indicator unchanged; one no style could be is no indicator.
    if (style < std::numeric_limits<int>::min() || style > std::numeric_limits<int>::max())
        return kNoLoadingIndicator;
    return static_cast<int>(style);
}

template <class Controller>
std::shared_ptr<ViewController> MakeControllerFor(OrvexView* view) {
    auto controller = std::make_shared<Controller>();
    controller->AssignOrvexView(view);
    return controller;
}

// The screen asks the views to follow the device when its allowed orientations change.
struct ShellScreenRotation : ScreenRotation {
    void AttemptRotation() override { OrvexAttemptRotation(); }
};

} // namespace

void OrvexAppController::InitializeDisplays() {
    // Registered first, so the functions are in place when the main display creates its view
    // below.
    DisplayConnection::SetViewSource({&InitControllerOrvexView, &IsOrvexView, &MakeRenderingView});
    DisplayManager::Initialize();
    m_MainDisplay = &DisplayManager::Instance().GetMainDisplay()->CreateView(true, false);
    m_Window = m_MainDisplay->GetWindow();
}

// The controller keeps ownership in m_OrvexView; the caller gets a borrowed pointer, or null when
// no view could be made.
OrvexView* OrvexAppController::InitOrvexView() {
    m_OrvexView = InitOrvexViewImpl();
    if (!m_OrvexView)
        return nullptr;
    m_OrvexView->SetContentScaleFactor(Screen::GetMainScreen().GetEffectiveScale());
    m_OrvexView->SetAutoresizingMask(View::FlexibleSize);
    return m_OrvexView.get();
}

std::shared_ptr<OrvexView> OrvexAppController::InitOrvexViewImpl() {
    return OrvexView::InitFromMainScreen();
}

void OrvexAppController::CreateViewHierarchy() {
    AddViewControllerAllDefaultImpl("OrvexDefaultViewController");
    if (!m_OrvexView)
        AssertionHandler::HandleFailure("_orvexView should be inited at this point");
    if (m_Window == nullptr)
        AssertionHandler::HandleFailure("_window should be inited at this point");

    CreateViewHierarchyImpl();
    if (m_RootView == nullptr)
        AssertionHandler::HandleFailure("createViewHierarchyImpl must assign _rootView");
    if (!m_RootController)
        AssertionHandler::HandleFailure("createViewHierarchyImpl must assign _rootController");

    m_RootView->SetContentScaleFactor(Screen::GetMainScreen().GetEffectiveScale());
    m_RootView->SetAutoresizingMask(View::FlexibleSize);
    m_RootController->SetWantsFullScreenLayout(true);
    m_RootController->SetView(m_RootView);
    // Only controllers derived from OrvexViewControllerBase take the engine's view; a root
    // controller of another kind is left as it is.
    if (auto* base = dynamic_cast<OrvexViewControllerBase*>(m_RootController.get()))
        base->AssignOrvexView(m_OrvexView.get());

    m_Window->MakeKeyAndVisible();
    View::SetAnimationsEnabled(false);

    // The screen may now ask the views to follow the device when its allowed orientations change.
    static ShellScreenRotation rotation;
    // The registry is given the object's address, so the object is static and outlives this call.
    InstallModuleInterface<ScreenRotation>(&rotation);

    PresentSplashScreen(*m_Window);
    // There may be no splash screen even after the call above; then no loading indicator is
    // started.
    if (SplashScreen* splash = SplashScreen::Instance())
        StartLoadingIndicator(*splash, LoadingIndicatorStyle());
}

void OrvexAppController::CreateViewHierarchyImpl() {
    // The engine's view is itself the root view here, with no container around it, so m_RootView
    // borrows what m_OrvexView owns.
    m_RootView = m_OrvexView.get();
    m_RootController = CreateRootViewController();
}

void OrvexAppController::ReleaseViewHierarchy() {
    // The indicator was started on the splash screen, so it stops before the splash screen goes.
    // The root view and its controller stay.
    StopLoadingIndicator();
    RemoveSplashScreen();
}

// With the system flag set, a request of 3 gives the landscape-left controller and 5 the
// autorotating one; without the flag the answer is always the autorotating one. With the flag set,
// a request must already have been made, since 0 ends in the assertion below.
std::shared_ptr<ViewController> OrvexAppController::CreateRootViewController() {
    const int32_t requested = OrvexRequestedOrientation();
    if (GetOrvexSystemFlags().isOS80OrLater && requested != kAutoRotation)
        return CreateOrvexViewControllerForOrientation(requested);
    return CreateAutorotatingOrvexViewController();
}

std::shared_ptr<ViewController> OrvexAppController::CreateAutorotatingOrvexViewController() {
    return MakeControllerFor<OrvexDefaultViewController>(m_OrvexView.get());
}

std::shared_ptr<ViewController>
OrvexAppController::CreateOrvexViewControllerForOrientation(int32_t orientation) {
    // The null is harmless to TransitionToViewController, which keeps the present controller when
    // given none.
    if (!GetOrvexSystemFlags().isOS80OrLater)
        return nullptr;
    switch (orientation) {
    case 1:
        return MakeControllerFor<OrvexPortraitOnlyViewController>(m_OrvexView.get());
    case 2:
        return MakeControllerFor<OrvexPortraitUpsideDownOnlyViewController>(m_OrvexView.get());
    case 3:
        return MakeControllerFor<OrvexLandscapeLeftOnlyViewController>(m_OrvexView.get());
    case 4:
        return MakeControllerFor<OrvexLandscapeRightOnlyViewController>(m_OrvexView.get());
    default:
        // This branch has no controller to return, so it depends on HandleFailure not coming back.
        AssertionHandler::HandleFailure("bad ScreenOrientation provided");
    }
}

void OrvexAppController::TransitionToViewController(std::shared_ptr<ViewController> controller) {
    if (!controller)
        return;
    // The window still names the old controller until it takes the new one.
    const std::shared_ptr<ViewController> previous = std::move(m_RootController);
    // The root view leaves the old controller before the new one receives it, so the two never
    // hold it together. The local pointer keeps the old controller alive until the end of the
    // function, past the window's change.
    if (previous)
        previous->SetView(nullptr);
    controller->SetView(m_RootView);
    m_RootController = std::move(controller);
    if (m_Window != nullptr)
        m_Window->SetRootViewController(m_RootController.get());
    if (m_RootView != nullptr)
        m_RootView->LayoutSubviews();
}

// From a cleared flag, the requests 5, 5, 3, 5 install the autorotating controller at the first
// and the last; the second does nothing, and 3 turns the view only if it is not already at 3. A
// fixed request clears the flag so that the next 5 installs the controller again.
void OrvexAppController::CheckOrientationRequest() {
    const int32_t requested = OrvexRequestedOrientation();
    if (requested != kAutoRotation) {
        if (m_OrvexView && requested != m_OrvexView->GetContentOrientation())
            OrientOrvex(requested);
        m_AutoRotationControllerInstalled = false;
        return;
    }
    if (!m_AutoRotationControllerInstalled) {
        TransitionToViewController(CreateRootViewController());
        // Asked only after the exchange, because the controller in place decides which
        // orientations the device may turn to.
        ViewController::AttemptRotationToDeviceOrientation();
        m_AutoRotationControllerInstalled = true;
    }
}

void OrvexAppController::OrientOrvex(int32_t orientation) {
    // Outstanding rendering is finished before the views change; before the engine has started
    // there is none to wait for.
    if (m_EngineStarted)
        OrvexFinishRendering();
    AnimationTransaction::Begin();
    KeyboardDelegate::StartReorientation();
    OnForcedOrientation(orientation);
    if (Application* application = Application::GetShared())
        application->SetStatusBarOrientation(OrientationFromInterface(orientation));
    AnimationTransaction::Commit();

    // A second transaction, so the keyboard finishes only after its start and the exchange of
    // controllers have been committed.
    AnimationTransaction::Begin();
    KeyboardDelegate::FinishReorientation();
    AnimationTransaction::Commit();
}

// The exchange lays out the root view, so WillRotateTo must come before it and DidRotate after it.
// The new controller is chosen from the engine's request, not from the argument: an orientation of
// 3 under a request of 5 still gets the autorotating controller.
void OrvexAppController::OnForcedOrientation(int32_t orientation) {
    if (m_OrvexView)
        m_OrvexView->WillRotateTo(orientation);
    TransitionToViewController(CreateRootViewController());
    if (m_OrvexView)
        m_OrvexView->DidRotate();
}

void OrvexAppController::UpdateOrientationFromController(const ViewController& controller) {
    // Read before anything else, since OrientOrvex may release the very controller passed in.
    const int32_t orientation = OrientationFromInterface(controller.GetInterfaceOrientation());
    OrvexNotifyRenderDelegateWithArg("onOrientationChange:", orientation);
    OrientOrvex(orientation);
}

void OrvexAppController::InstallRootView() {
    if (m_Window == nullptr || m_RootView == nullptr)
        return;
    m_Window->AddSubview(*m_RootView);
    m_Window->SetRootViewController(m_RootController.get());
    // Comes last, so the root view ends up above whatever the window already held.
    m_Window->BringSubviewToFront(*m_RootView);
}

} // namespace Orvex
