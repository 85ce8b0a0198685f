/*
 * Keeps the root controller, its view and the window's orientation in step. A new root, a first
 * showing and a rotation all lead to FillWithRootView, which fits the root view to the bounds and
 * runs layout. Rotation changes the window's own size rather than setting a transform, and
 * appearance messages go out only while the window is visible.
 */
#include "Platform/AppFramework/Window.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/ViewController.h"

namespace Orvex {

namespace {

Window* s_KeyWindow = nullptr;

bool IsLandscape(int orientation) {
    return orientation == 3 || orientation == 4;
}

bool IsInterfaceOrientation(int orientation) {
    return orientation >= 1 && orientation <= 4;
}

} // namespace

Window::Window(const Rect& frame) : View(frame), m_Screen(&Screen::GetMainScreen()) {
    NameClass("UIWindow");
    // A root set while the window is hidden gets no appearance messages until MakeKeyAndVisible.
    SetHidden(true);
}

Window::~Window() {
    if (s_KeyWindow == this)
        s_KeyWindow = nullptr;
}

Window* Window::GetKeyWindow() {
    return s_KeyWindow;
}

void Window::SetRootViewController(ViewController* controller) {
    if (controller == m_RootViewController)
        return;
    if (m_RootViewController && m_RootViewController->IsViewLoaded() &&
        m_RootViewController->GetView()->GetSuperview() == this) {
        // Has to come before the new root is stored, since SendAppearance speaks to whichever
        // controller is the root at that moment.
        SendAppearance(false);
        m_RootViewController->GetView()->RemoveFromSuperview();
    }
    m_RootViewController = controller;
    if (!controller)
        return;
    // A root that cannot show the window's orientation turns the window to its first one.
    if (!controller->SupportsInterfaceOrientation(m_Orientation)) {
        // The lowest supported orientation wins: a mask of 24 turns the window to 3. If none is
        // supported, the window stays as it is.
        for (int orientation = 1; orientation <= 4; ++orientation) {
            if (controller->SupportsInterfaceOrientation(orientation)) {
                ApplyOrientation(orientation);
                break;
            }
        }
    }
    controller->SetInterfaceOrientation(m_Orientation);
    AddSubview(*controller->GetView());
    FillWithRootView();
    SendAppearance(true);
}

void Window::SendAppearance(bool appearing) {
    if (IsHidden() || !m_RootViewController)
        return;
    if (appearing) {
        m_RootViewController->ViewWillAppear(false);
        m_RootViewController->ViewDidAppear(false);
    } else {
        m_RootViewController->ViewWillDisappear(false);
        m_RootViewController->ViewDidDisappear(false);
    }
}

void Window::MakeKeyAndVisible() {
    s_KeyWindow = this;
    // A window already showing only becomes key; its controller is not told again that it appears.
    if (!IsHidden())
        return;
    SetHidden(false);
    FillWithRootView();
    SendAppearance(true);
}

bool Window::RotateToInterfaceOrientation(int orientation, double duration) {
    if (!IsInterfaceOrientation(orientation) || !m_RootViewController || orientation == m_Orientation ||
        !m_RootViewController->AllowsInterfaceOrientation(orientation))
        return false;
    const int from = m_Orientation;
    m_RootViewController->WillRotateToInterfaceOrientation(orientation, duration);
    ApplyOrientation(orientation);
    m_RootViewController->DidRotateFromInterfaceOrientation(from);
    return true;
}

void Window::ApplyOrientation(int orientation) {
    // Going from 1 to 3 turns 320 by 480 into 480 by 320, while 3 to 4 keeps the size.
    if (IsLandscape(orientation) != IsLandscape(m_Orientation)) {
        const Size size = GetBounds().size;
        SetFrame({GetFrame().origin, {size.height, size.width}});
    }
    m_Orientation = orientation;
    if (m_RootViewController)
        m_RootViewController->SetInterfaceOrientation(orientation);
    if (Application* application = Application::GetShared(); application && IsKeyWindow())
        application->SetStatusBarOrientation(orientation);
    FillWithRootView();
}

void Window::FillWithRootView() {
    if (m_RootViewController && m_RootViewController->IsViewLoaded()) {
        View& root = *m_RootViewController->GetView();
        // SetRootViewController can apply an orientation before it adds the new view; that view is
        // skipped here and fitted by the later call.
        if (root.GetSuperview() == this)
            root.SetFrame(GetBounds());
    }
    LayoutIfNeeded();
}

} // namespace Orvex
