/*
 * Turns the callbacks of the root controller into work for the main view, the keyboard and the
 * listeners. A rotation is a pair of calls: the first sets up animations and the keyboard, the
 * second undoes that, so both have to arrive. Appearance changes are passed to the base class and
 * then posted as notifications. The derived controllers add only their class names here.
 */
#include "Classes/UI/OrvexViewControllerBase.h"

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationQueries.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ViewControllerListeners.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/View.h"

namespace Orvex {

OrvexViewControllerBase::OrvexViewControllerBase() {
    NameClass("OrvexViewControllerBase");
    AddStatusBarSupportDefaultImpl("OrvexViewControllerBase");
}

// View animations stay on during the turn only when the system's auto-rotation is in use. The main
// view learns the orientation before the new layout, so sizes reported meanwhile carry it.
void OrvexViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double duration) {
    View::SetAnimationsEnabled(OrvexUseOSAutorotation());
    if (m_OrvexView != nullptr)
        m_OrvexView->WillRotateTo(orientation);
    KeyboardDelegate::StartReorientation();
    ViewController::WillRotateToInterfaceOrientation(orientation, duration);
}

void OrvexViewControllerBase::DidRotateFromInterfaceOrientation(int fromOrientation) {
    // Laying out comes before DidRotate, so a size change found by the main view's layout has
    // already marked the surface that DidRotate then makes again.
    GetView()->LayoutSubviews();
    if (m_OrvexView != nullptr)
        m_OrvexView->DidRotate();
    // Animations are switched on whatever the earlier setting was; this ends the state set when
    // the rotation began.
    View::SetAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
    ViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void OrvexViewControllerBase::ViewWillAppear(bool animated) {
    ViewController::ViewWillAppear(animated);
    // Posted after the base class call, so listeners run once the controller itself has handled
    // the event; the other three appearance callbacks keep the same order.
    PostMainViewNotification(kOrvexMainViewWillAppear);
}

void OrvexViewControllerBase::ViewDidAppear(bool animated) {
    ViewController::ViewDidAppear(animated);
    PostMainViewNotification(kOrvexMainViewDidAppear);
}

void OrvexViewControllerBase::ViewWillDisappear(bool animated) {
    ViewController::ViewWillDisappear(animated);
    PostMainViewNotification(kOrvexMainViewWillDisappear);
}

void OrvexViewControllerBase::ViewDidDisappear(bool animated) {
    ViewController::ViewDidDisappear(animated);
    PostMainViewNotification(kOrvexMainViewDidDisappear);
}

// The base constructor has already given its own name; naming again here lets the shell address
// methods to this class alone.
OrvexDefaultViewController::OrvexDefaultViewController() {
    NameClass("OrvexDefaultViewController");
}

OrvexPortraitOnlyViewController::OrvexPortraitOnlyViewController() {
    NameClass("OrvexPortraitOnlyViewController");
}

OrvexPortraitUpsideDownOnlyViewController::OrvexPortraitUpsideDownOnlyViewController() {
    NameClass("OrvexPortraitUpsideDownOnlyViewController");
}

OrvexLandscapeLeftOnlyViewController::OrvexLandscapeLeftOnlyViewController() {
    NameClass("OrvexLandscapeLeftOnlyViewController");
}

OrvexLandscapeRightOnlyViewController::OrvexLandscapeRightOnlyViewController() {
    NameClass("OrvexLandscapeRightOnlyViewController");
}

} // namespace Orvex
