/*
 * Answers which view a controller shows and which way it may turn. The view is made on first
 * demand, while rotation and status-bar questions go to ClassMethodTable along with a system
 * default. The system version then decides which of the rotation answers counts.
 */
#include "Platform/AppFramework/ViewController.h"

#include "Platform/AppFramework/ClassMethodTable.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"

namespace Orvex {

namespace {

bool IsBefore6() {
    return DeviceRecord::GetCurrent().CompareSystemVersion("6.0") < 0;
}

} // namespace

ViewController::ViewController() {
    NameClass("UIViewController");
}

ViewController::~ViewController() = default;

View* ViewController::GetView() {
    // An override of LoadView has to call SetView, or this returns null and loads again at the
    // next call.
    if (!m_View)
        LoadView();
    return m_View;
}

void ViewController::LoadView() {
    // m_LoadedView owns the default view and m_View only points to it, so a later SetView does not
    // destroy it.
    m_LoadedView = std::make_unique<View>(Screen::GetMainScreen().GetBounds());
    m_View = m_LoadedView.get();
}

int64_t ViewController::SupportedInterfaceOrientations() const {
    const bool pad = DeviceRecord::GetCurrent().GetIdiom() == DeviceRecord::Idiom::Pad;
    // On a phone the default is 30 without 4, which is 26: portrait and both landscapes.
    return ClassMethodTable::Call(*this, "supportedInterfaceOrientations", 0,
                                  pad ? MaskAll : MaskAll & ~MaskPortraitUpsideDown);
}

bool ViewController::ShouldAutorotate() const {
    return ClassMethodTable::Call(*this, "shouldAutorotate", 0, 1) != 0;
}

bool ViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const {
    return ClassMethodTable::Call(*this, "shouldAutorotateToInterfaceOrientation:", orientation,
                                  orientation == 1) != 0;
}

bool ViewController::PrefersStatusBarHidden() const {
    return ClassMethodTable::Call(*this, "prefersStatusBarHidden", 0, 0) != 0;
}

int64_t ViewController::PreferredStatusBarStyle() const {
    return ClassMethodTable::Call(*this, "preferredStatusBarStyle", 0, 0);
}

bool ViewController::SupportsInterfaceOrientation(int orientation) const {
    // Keeps the shift below within the mask's bits; orientation 3, for example, tests the bit
    // worth 8.
    if (orientation < 1 || orientation > 4)
        return false;
    if (IsBefore6())
        return ShouldAutorotateToInterfaceOrientation(orientation);
    return (SupportedInterfaceOrientations() & (int64_t{1} << orientation)) != 0;
}

bool ViewController::AllowsInterfaceOrientation(int orientation) const {
    return SupportsInterfaceOrientation(orientation) && (IsBefore6() || ShouldAutorotate());
}

void ViewController::AttemptRotationToDeviceOrientation() {
    // A device orientation outside 1 to 4 is refused by the window.
    if (Window* window = Window::GetKeyWindow())
        window->RotateToInterfaceOrientation(DeviceRecord::GetCurrent().GetOrientation());
}

} // namespace Orvex
