/*
 * Connects the main view with the engine's resolution, rendering surface and touch input. Layout
 * reports the new size and only marks the surface as outdated; the surface is made again later, by
 * DidRotate or RecreateGLESSurfaceIfNeeded. Both end in RecreateGLESSurface, which clears the mark
 * m_RecreateView. Touches take a separate path: each callback wraps them in short-lived adapters
 * and passes them on at once.
 */
#include "Classes/UI/OrvexView.h"

#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/OrientationQueries.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Touch.h"
#include "Platform/AppFramework/TouchEvent.h"
#include "Platform/AppFramework/ViewController.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Input/TouchInput.h"

#include <vector>

namespace Orvex {

const char* const kOrvexViewWillRotate = "kOrvexViewWillRotate";
const char* const kOrvexViewDidRotate = "kOrvexViewDidRotate";

namespace {

// The always-set capability flag that switches the view's accessibility on.
constexpr int kAccessibilityCapability = 0;

// A touch of the interface layer as the engine's touch layer reads it.
class ShellTouch final : public PlatformTouch {
public:
    explicit ShellTouch(const Touch& touch) : m_Touch(touch) {}

    // The identity is the address of the wrapped touch, not of the adapter, so two adapters of one
    // touch, or adapters made in successive calls, compare as the same touch.
    const void* GetIdentity() const override { return &m_Touch; }
    int32_t GetPhase() const override { return static_cast<int32_t>(m_Touch.GetPhase()); }
    const void* GetView() const override { return m_Touch.GetView(); }
    TouchLocation Locate(const void* referenceView) const override {
        const View* view = static_cast<const View*>(referenceView);
        const Point location = m_Touch.LocationInView(view);
        const Point previous = m_Touch.PreviousLocationInView(view);
        // Without a reference view the bounds are those of the touch's window, so the engine still
        // gets a size to relate the location to.
        const Size bounds = view != nullptr ? view->GetBounds().size : m_Touch.GetWindow().GetBounds().size;
        return {{location.x, location.y}, {previous.x, previous.y}, {bounds.width, bounds.height}};
    }
    int32_t GetTapCount() const override { return m_Touch.GetTapCount(); }
    double GetTimestamp() const override { return m_Touch.GetTimestamp(); }

private:
    const Touch& m_Touch;
};

// The adapters live only for the call: the touch layer keeps identities, never the objects.
void ForwardTouches(const TouchSet& changed, const TouchEvent& event) {
    std::vector<ShellTouch> adapters;
    adapters.reserve(changed.GetCount() + event.AllTouches().GetCount());
    for (const Touch* touch : changed)
        adapters.emplace_back(*touch);
    for (const Touch* touch : event.AllTouches())
        adapters.emplace_back(*touch);
    // Pointers are gathered only once all the adapters are in place, since a vector that grew in
    // between could move them.
    std::vector<const PlatformTouch*> views;
    views.reserve(adapters.size());
    for (const ShellTouch& adapter : adapters)
        views.push_back(&adapter);
    // One array serves both arguments: the changed touches come first and the event's whole set
    // follows. With 1 changed touch and 3 in the event it holds 4 entries, passed on as the first
    // 1 and the remaining 3. A touch in both sets has two adapters with the same identity.
    const PlatformTouchSet all(views);
    ProcessTouchEvents(all.first(changed.GetCount()), all.subspan(changed.GetCount()));
}

DisplayConnection* GetMainDisplayOf(const OrvexAppController* controller) {
    return controller != nullptr ? controller->GetMainDisplay() : nullptr;
}

// Without a shared application nothing is posted.
void PostViewNotification(const char* name, const OrvexView* view) {
    if (Application* application = Application::GetShared())
        application->GetNotificationCenter().Post(name, view);
}

} // namespace

std::shared_ptr<OrvexView> OrvexView::InitFromMainScreen() {
    const Screen& screen = Screen::GetMainScreen();
    return std::make_shared<OrvexView>(screen.GetBounds(), screen.GetEffectiveScale());
}

OrvexView::OrvexView(const Rect& frame, float scale) : OrvexRenderingView(frame) {
    NameClass("OrvexView");
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    SetContentScaleFactor(scale);
    if (GetOrvexSystemFlags().capabilities[kAccessibilityCapability]) {
        SetAccessibilityElement(true);
        SetAccessibilityTraits(AccessibilityTraitAllowsDirectInteraction);
    }
    // Comes after SetContentScaleFactor, because the pixel size is worked out from that scale. It
    // also stores the first size, so a first layout at the same size doesn't mark the surface as
    // outdated.
    OnUpdateSurfaceSize(frame.size);
    // A Metal layer's textures are by default meant for rendering only; turning this off lets them
    // be read or copied from as well.
    if (GetLayer().GetKind() == Layer::Kind::Metal)
        GetLayer().SetFramebufferOnly(false);
}

// Keeps the size in points for the next comparison and reports pixels, with fractions cut off: 375
// by 667 points at scale 2 become 750 by 1334. The orientation sent along is 0 until the first
// rotation.
void OrvexView::OnUpdateSurfaceSize(Size size) {
    m_SurfaceSize = size;
    const float scale = GetContentScaleFactor();
    OrvexSetSystemResolution(static_cast<int32_t>(size.width * scale),
                             static_cast<int32_t>(size.height * scale), m_CurOrientation.load());
}

// The comparison has to precede OnUpdateSurfaceSize, which overwrites the stored size; in the
// other order no change would ever be seen. The surface isn't touched here, so several layouts
// during one rotation lead to a single recreation.
void OrvexView::LayoutSubviews() {
    const Size size = GetBounds().size;
    if (size.width != m_SurfaceSize.width || size.height != m_SurfaceSize.height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(size);
    OrvexRenderingView::LayoutSubviews();
}

// The orientation is stored first, so a layout that follows during the turn already reports the
// new one with the resolution.
void OrvexView::WillRotateTo(int32_t orientation) {
    m_CurOrientation = orientation;
    OrvexNotifyRenderDelegateWithArg("onOrientationChange:", orientation);
    PostViewNotification(kOrvexViewWillRotate, this);
}

void OrvexView::DidRotate() {
    if (m_RecreateView) {
        RecreateGLESSurface();
        const OrvexAppController* controller = OrvexAppController::GetInstance();
        // The frame drawn inside RecreateGLESSurface isn't presented, so a second one is drawn
        // here to bring the new surface onto the screen. A paused or not yet started engine draws
        // neither.
        if (controller != nullptr && controller->IsEngineStarted() && !OrvexIsPaused())
            RepaintStep();
    }
    PostViewNotification(kOrvexViewDidRotate, this);
}

bool OrvexView::IsMainSurfaceCurrent() const {
    const DisplayConnection* display = GetMainDisplayOf(OrvexAppController::GetInstance());
    const OrvexDisplaySurfaceBase* surface = display != nullptr ? display->GetSurface() : nullptr;
    // With no surface to compare, only the mark left by a layout decides.
    if (surface == nullptr)
        return !m_RecreateView;
    const OrvexResolution requested = OrvexGetRequestedResolution();
    const OrvexResolution system = OrvexGetSystemResolution();
    const bool formatsCurrent = (surface->use32BitColor != 0) == OrvexUse32BitDisplayBuffer() &&
                                (surface->use24BitDepth != 0) == OrvexUse24BitDepthBuffer();
    // The surface has to match two resolutions: the one the engine asked to render at and the one
    // the view last reported for the screen. A change in either makes it outdated.
    const bool sizesCurrent = static_cast<int64_t>(surface->targetWidth) == requested.width &&
                              static_cast<int64_t>(surface->targetHeight) == requested.height &&
                              static_cast<int64_t>(surface->systemWidth) == system.width &&
                              static_cast<int64_t>(surface->systemHeight) == system.height;
    // Without multisampling support the sample count is left out; a wish the surface can't meet
    // would otherwise count as a difference at each check.
    const bool samplesCurrent =
        !IsSurfaceMultisamplingSupported() || surface->msaaSampleCount == OrvexAntiAliasingSamples();
    return formatsCurrent && sizesCurrent && samplesCurrent && !m_RecreateView;
}

void OrvexView::RecreateGLESSurfaceIfNeeded() {
    if (!IsMainSurfaceCurrent())
        RecreateGLESSurface();
}

// Reads the engine's current wishes, replaces the display's surface, passes the new buffers on and
// draws one hidden frame into them. Before graphics are initialized it does nothing but clear the
// mark.
void OrvexView::RecreateGLESSurface() {
    OrvexAppController* controller = OrvexAppController::GetInstance();
    if (controller != nullptr && controller->IsGraphicsInitialized()) {
        const OrvexResolution requested = OrvexGetRequestedResolution();
        RenderingSurfaceParams params{OrvexAntiAliasingSamples(), requested.width,
                                      requested.height,           OrvexUse32BitDisplayBuffer(),
                                      OrvexUse24BitDepthBuffer(), false};
        // The delegate gets the address of the parameters before they are used, so changes it
        // makes to them reach RecreateSurface.
        OrvexNotifyRenderDelegateWithArg("onBeforeMainDisplaySurfaceRecreate:", &params);
        if (DisplayConnection* display = controller->GetMainDisplay()) {
            display->RecreateSurface(params);
            // The engine's back buffer has to be set again here, as it would otherwise go on
            // referring to the buffers of the surface just replaced.
            if (const OrvexDisplaySurfaceBase* surface = display->GetSurface())
                SetMainBackBufferGLES(surface->engineColorBuffer, surface->engineDepthBuffer);
        }
        OrvexNotifyRenderDelegate("onAfterMainDisplaySurfaceRecreate");
        if (controller->IsEngineStarted()) {
            // This frame fills the new buffers; the caller decides whether a shown frame follows.
            controller->SetPresentSuppressed(true);
            if (!OrvexIsPaused())
                RepaintStep();
            // Presenting is allowed again whether or not a frame was drawn; left suppressed, later
            // frames would not appear.
            controller->SetPresentSuppressed(false);
        }
    }
    m_RecreateView = false;
}

// The four touch callbacks forward alike, because each adapter reports the phase from the touch
// itself.
void OrvexView::TouchesBegan(const TouchSet& touches, const TouchEvent& event) {
    ForwardTouches(touches, event);
}

void OrvexView::TouchesMoved(const TouchSet& touches, const TouchEvent& event) {
    ForwardTouches(touches, event);
}

void OrvexView::TouchesEnded(const TouchSet& touches, const TouchEvent& event) {
    ForwardTouches(touches, event);
}

void OrvexView::TouchesCancelled(const TouchSet& touches, const TouchEvent& event) {
    ForwardTouches(touches, event);
}

OrvexView* OrvexGetMainView() {
    const OrvexAppController* controller = OrvexAppController::GetInstance();
    return controller != nullptr ? controller->GetOrvexView() : nullptr;
}

ViewController* OrvexGetRootViewController() {
    const OrvexAppController* controller = OrvexAppController::GetInstance();
    return controller != nullptr ? controller->GetRootViewController() : nullptr;
}

int32_t OrvexGetContentOrientation() {
    const OrvexView* view = OrvexGetMainView();
    return view != nullptr ? view->GetContentOrientation() : 0;
}

void OrvexAttemptRotation() {
    ViewController::AttemptRotationToDeviceOrientation();
}

} // namespace Orvex
