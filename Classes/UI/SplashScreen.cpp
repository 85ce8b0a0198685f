/*
 * Shows the splash over a window and takes it away again, with everything it needs held in
 * s_Splash. PresentSplashScreen makes the controller, whose Create works out the layout, builds
 * the view and puts both into the window. From then on the rotation callbacks consult that layout:
 * a large one changes its picture before the turn, a small one orients its view again afterwards.
 * RemoveSplashScreen detaches and frees these objects in order, and the accessors give null from
 * then on.
 */
#include "Classes/UI/SplashScreen.h"

#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/InterfaceOrientation.h"
#include "Classes/UI/MainBundleInfo.h"
#include "Classes/UI/SplashLayout.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/ClassMethodTable.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <optional>

namespace Orvex {

namespace {

// The presented splash; main thread only.
struct SplashState {
    // Filled by Create and emptied by RemoveSplashScreen; code that can run outside that span
    // checks it first.
    std::optional<SplashLayout> layout;
    // Stays true after the splash is removed, because methods added to a class outlast its
    // objects.
    bool methodsInstalled = false;
    // Owned here, while the controller and the window are given the view without ownership; both
    // have to let go of it before it is freed.
    std::unique_ptr<SplashScreen> splash;
    std::unique_ptr<SplashScreenController> controller;
    // Not owned; kept so that removal can find the window whose root controller was set.
    Window* window = nullptr;
};

SplashState s_Splash;

SplashLayoutInputs ReadSplashLayoutInputs() {
    SplashLayoutInputs inputs;
    const Bundle& info = GetMainBundleInfo();
    info.GetStringArray("UISupportedInterfaceOrientations", inputs.supportedOrientations);
    info.GetString("UILaunchStoryboardName", inputs.launchStoryboardName);
    const Screen& screen = Screen::GetMainScreen();
    inputs.phoneIdiom = DeviceRecord::GetCurrent().GetIdiom() == DeviceRecord::Idiom::Phone;
    inputs.screenWidth = screen.GetBounds().size.width;
    inputs.screenHeight = screen.GetBounds().size.height;
    inputs.screenScale = screen.GetScale();
    inputs.isOS7OrLater = GetOrvexSystemFlags().isOS70OrLater;
    inputs.isOS8OrLater = GetOrvexSystemFlags().isOS80OrLater;
    return inputs;
}

// A missing picture is no error: the image view then stays empty.
std::shared_ptr<Image> LoadLaunchImage(const std::string& name) {
    const std::string path = AppendPathName(GetBundlePath(), name + ".png");
    return IsRegularFile(path) ? Image::FromFile(path) : nullptr;
}

// Used for small layouts, whose splash keeps a fixed orientation: landscape right for a landscape
// storyboard, otherwise portrait.
int32_t ResolvedSplashOrientation(const SplashLayout& layout) {
    return layout.UsesLandscapeStoryboard() ? 3 : 1;
}

void InstallSplashControllerMethods() {
    // Systems before iOS 6 ask about each orientation through this method; later ones use the mask
    // from SupportedInterfaceOrientations.
    if (!GetOrvexSystemFlags().isOS60OrLater)
        ClassMethodTable::AddMethod("SplashScreenController", "shouldAutorotateToInterfaceOrientation:",
                                    [](const MessageTarget&, int64_t orientation) -> int64_t {
                                        // The layout is looked up at each call rather than
                                        // captured, so the method, installed once, also answers
                                        // for a later splash. Without a layout the answer is no.
                                        return s_Splash.layout && s_Splash.layout->IsSupported(
                                                                      static_cast<int32_t>(orientation));
                                    });
    AddStatusBarSupportDefaultImpl("SplashScreenController");
}

} // namespace

SplashScreen::SplashScreen(const Rect& frame) : ImageView(frame) {
    NameClass("SplashScreen");
}

SplashScreen* SplashScreen::Instance() {
    return s_Splash.splash.get();
}

// With a storyboard a plain view is made once and later calls change nothing, so the orientation
// matters only for pictures. There the first call makes the image view, and later ones just
// exchange its picture.
void SplashScreen::UpdateOrientation(int32_t orientation) {
    if (!s_Splash.layout)
        return;
    if (s_Splash.layout->UsesStoryboard()) {
        if (m_XibView)
            return;
        m_XibView = std::make_unique<View>(GetBounds());
        AddSubview(*m_XibView);
        return;
    }
    std::shared_ptr<Image> picture = LoadLaunchImage(s_Splash.layout->GetLaunchImageName(orientation));
    if (m_ImageView) {
        UnloadImage();
        // The picture may be null when its file is missing; the image view then stays in place,
        // empty, and a later orientation can fill it again.
        m_ImageView->SetImage(std::move(picture));
        return;
    }
    m_ImageView = std::make_unique<ImageView>(std::move(picture));
    AddSubview(*m_ImageView);
}

// Lets go of the picture but keeps the image view, so UpdateOrientation can go on using it.
void SplashScreen::UnloadImage() {
    if (m_ImageView && m_ImageView->GetImage())
        m_ImageView->SetImage(nullptr);
}

void SplashScreen::FreeSubviews() {
    if (m_ImageView) {
        // Each subview is taken out of its parent before it is destroyed, so the splash isn't left
        // with a pointer to a freed view. Calling this again does nothing, as both members are
        // then null.
        m_ImageView->RemoveFromSuperview();
        UnloadImage();
        m_ImageView.reset();
    }
    if (m_XibView) {
        m_XibView->RemoveFromSuperview();
        m_XibView.reset();
    }
}

// At most one kind of content is shown, and it fills the splash; before the first
// UpdateOrientation there is none and nothing happens.
void SplashScreen::LayoutSubviews() {
    if (View* content = m_XibView ? m_XibView.get() : m_ImageView.get())
        content->SetFrame(GetBounds());
}

SplashScreenController::SplashScreenController() {
    NameClass("SplashScreenController");
}

SplashScreenController* SplashScreenController::Instance() {
    return s_Splash.controller.get();
}

void SplashScreenController::Create(Window& window) {
    // The layout has to exist before the controller is given to the window, since the supported
    // orientations are read from it and would be 0 without it.
    s_Splash.layout.emplace(ReadSplashLayoutInputs());
    const SplashLayout& layout = *s_Splash.layout;
    const Screen& screen = Screen::GetMainScreen();
    s_Splash.splash = std::make_unique<SplashScreen>(screen.GetBounds());
    SplashScreen& splash = *s_Splash.splash;
    splash.SetContentScaleFactor(screen.GetScale());
    // Only a large layout follows the window's size by itself; a small one relies on
    // OrientSplashView.
    if (layout.IsLargeLayout()) {
        splash.SetAutoresizingMask(View::FlexibleSize);
        splash.SetAutoresizesSubviews(true);
    }

    SetView(&splash);
    SetWantsFullScreenLayout(true);
    window.AddSubview(splash);
    window.SetRootViewController(this);
    // Repeated after the root controller is set, so that the splash stays above whatever the
    // window holds by then.
    window.BringSubviewToFront(splash);
    s_Splash.window = &window;

    const int32_t orientation = OrientationFromInterface(GetInterfaceOrientation());
    splash.UpdateOrientation(orientation);
    // The large layout takes the current orientation, the small one its fixed one. A phone held in
    // landscape with a small portrait splash thus passes 1 here.
    OrientSplashView(*this, splash, layout.IsLargeLayout() ? orientation : ResolvedSplashOrientation(layout));
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double duration) {
    // The picture is exchanged before the turn, so the rotation already shows the one for the new
    // orientation. Small layouts have no orientation in their picture's name and skip this.
    if (s_Splash.layout && s_Splash.layout->IsLargeLayout() && s_Splash.splash)
        s_Splash.splash->UpdateOrientation(OrientationFromInterface(orientation));
    ViewController::WillRotateToInterfaceOrientation(orientation, duration);
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int fromOrientation) {
    // A small splash is put back to its fixed orientation after the turn, which may have changed
    // its view's geometry.
    if (s_Splash.layout && !s_Splash.layout->IsLargeLayout() && s_Splash.splash)
        OrientSplashView(*this, *s_Splash.splash, ResolvedSplashOrientation(*s_Splash.layout));
    ViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

int64_t SplashScreenController::SupportedInterfaceOrientations() const {
    return s_Splash.layout ? s_Splash.layout->GetSupportedInterfaceOrientations() : 0;
}

// The pointer refers into the module's state and is valid only until the splash is removed or
// another one is created, so callers shouldn't keep it.
const SplashLayout* GetSplashLayout() {
    return s_Splash.layout ? &*s_Splash.layout : nullptr;
}

void PresentSplashScreen(Window& window) {
    if (!s_Splash.methodsInstalled) {
        // Runs before the first controller is made, so its methods are there when the window
        // starts asking about rotation.
        InstallSplashControllerMethods();
        s_Splash.methodsInstalled = true;
    }
    s_Splash.controller = std::make_unique<SplashScreenController>();
    s_Splash.controller->Create(window);
}

// Takes the controller off the window only if it is still the root, so one installed in the
// meantime stays. Each part is tested before use, which makes a call without a splash harmless.
void RemoveSplashScreen() {
    // The window lets go of the controller first, while the splash it shows still exists.
    if (s_Splash.controller && s_Splash.window != nullptr &&
        s_Splash.window->GetRootViewController() == s_Splash.controller.get())
        s_Splash.window->SetRootViewController(nullptr);
    if (s_Splash.splash) {
        // The view leaves its parent and drops its subviews before it is destroyed; the controller
        // that was given it goes right after.
        s_Splash.splash->RemoveFromSuperview();
        s_Splash.splash->FreeSubviews();
        s_Splash.splash.reset();
    }
    s_Splash.controller.reset();
    s_Splash.window = nullptr;
    // From here GetSplashLayout gives null, which tells callers that no splash is present.
    s_Splash.layout.reset();
}

} // namespace Orvex
