// Classes/Orvex/DisplayConnection.cpp
#include "Classes/Orvex/DisplayConnection.h"

#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLayer.h"

#include <cstdint>

namespace Orvex {
namespace {

// Takes one screen from bare hardware to presented frames: CreateView makes the window and view,
// InitRendering makes one surface record for the selected API, RecreateSurface builds its buffers,
// and Present shows them. Of m_Surface and m_SurfaceMTL at most one is set, and the accessors and
// teardown choose their path by which it is. RecreateSurface measures the view's layer, so the
// view has to exist first or the screen size comes out as zero. A resolution request is only
// stored; Present applies it after the frame has been shown.
DisplayConnection::ViewSource g_ViewSource;

// Requested sizes come from scripts as any float: anything not positive means the screen size,
// and the rest is kept inside the integer range rather than overflowing the conversion.
int32_t ToRenderDimension(float value) {
    // Largest float below 2^31: floats are 128 apart there, so 2147483647 itself would round up to
    // 2^31 and overflow the cast.
    constexpr float kLargest = 2147483520.0f;
    // Written as a negated comparison so that NaN, which fails every comparison, also lands on 0
    // along with zero and negatives.
    if (!(value > 0.0f))
        return 0;
    return value < kLargest ? static_cast<int32_t>(value) : static_cast<int32_t>(kLargest);
}

// The clamped value is never negative, so the unsigned cast cannot wrap. Fractions are cut off:
// 750.9 gives 750 and -1 gives 0.
uint32_t ToPixels(float value) {
    return static_cast<uint32_t>(ToRenderDimension(value));
}

Layer::Kind RenderingLayerKind() {
    return OrvexSelectedRenderingAPI() == apiMetal ? Layer::Kind::Metal : Layer::Kind::OpenGLES;
}

// Which buffers a recreate makes again.
struct SurfaceRebuild {
    bool system;
    bool target;
    bool depth;
};

// Takes the parameters and the screen size into the record's head and answers what changed.
SurfaceRebuild TakeSurfaceParams(OrvexDisplaySurfaceBase& surface, const RenderingSurfaceParams& params, Size screen,
                                 bool msaaSupported, bool systemMissing) {
    // Everything is compared with the record's previous values, so these tests must run before the
    // assignments further down overwrite them.
    const bool screenChanged = static_cast<float>(surface.systemWidth) != screen.width ||
                               static_cast<float>(surface.systemHeight) != screen.height;
    // Without multisampling the record holds 0 whatever was asked for, so a differing request must
    // not count as a change and force a rebuild on each call.
    const bool sampleChanged = msaaSupported && surface.msaaSampleCount != params.msaaSampleCount;
    const uint32_t systemWidth = ToPixels(screen.width);
    const uint32_t systemHeight = ToPixels(screen.height);
    // Each dimension falls back on its own: on a 1920x1080 screen, renderW -1 with renderH 720
    // gives a 1920x720 target.
    const uint32_t targetWidth = params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : systemWidth;
    const uint32_t targetHeight = params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : systemHeight;

    const bool sizeChanged =
        screenChanged || targetWidth != surface.targetWidth || targetHeight != surface.targetHeight;
    // A new target size leaves the system buffers alone, since they follow only the screen; a new
    // screen size remakes all three groups.
    const SurfaceRebuild rebuild = {
        screenChanged || systemMissing,
        sizeChanged || sampleChanged || (surface.useCVTextureCache != 0) != params.useCVTextureCache,
        sizeChanged || sampleChanged || (surface.use24BitDepth != 0) != params.use24BitDepth,
    };

    surface.useCVTextureCache = params.useCVTextureCache;
    surface.use32BitColor = params.use32BitColor;
    surface.use24BitDepth = params.use24BitDepth;
    surface.systemWidth = systemWidth;
    surface.systemHeight = systemHeight;
    surface.targetWidth = targetWidth;
    surface.targetHeight = targetHeight;
    surface.msaaSampleCount = msaaSupported ? params.msaaSampleCount : 0;
    return rebuild;
}

// The buffers of one API's record, made and let go in the record's order.
template <typename Surface>
struct SurfaceBuffers {
    void (*createSystem)(Surface*);
    void (*createTarget)(Surface*);
    void (*createDepth)(Surface*);
    void (*createEngine)(Surface*);
    void (*destroySystem)(Surface*);
    void (*destroyTarget)(Surface*);
    void (*destroyDepth)(Surface*);
    void (*destroyEngine)(Surface*);

    // Engine buffers come last, after the buffers made in the same pass. Going from 0 to 4 samples
    // on an unchanged screen remakes target, depth and engine buffers and keeps the system ones.
    void Rebuild(Surface* surface, const SurfaceRebuild& rebuild) const {
        if (rebuild.system)
            createSystem(surface);
        if (rebuild.target)
            createTarget(surface);
        if (rebuild.depth)
            createDepth(surface);
        if (rebuild.system || rebuild.target)
            createEngine(surface);
    }
    void Destroy(Surface* surface) const {
        destroySystem(surface);
        destroyTarget(surface);
        destroyDepth(surface);
        destroyEngine(surface);
    }
};

// Entries must follow the member order of SurfaceBuffers. All eight share one signature, so a
// swapped pair would still compile.
const SurfaceBuffers<OrvexDisplaySurfaceGLES> kBuffersGLES = {
    CreateSystemBuffersGLES,  CreateTargetBuffersGLES,  CreateDepthBufferGLES,  CreateEngineBuffersGLES,
    DestroySystemBuffersGLES, DestroyTargetBuffersGLES, DestroyDepthBufferGLES, DestroyEngineBuffersGLES,
};

const SurfaceBuffers<OrvexDisplaySurfaceMTL> kBuffersMTL = {
    CreateSystemBuffersMTL,  CreateTargetBuffersMTL,  CreateDepthBuffersMTL,  CreateEngineBuffersMTL,
    DestroySystemBuffersMTL, DestroyTargetBuffersMTL, DestroyDepthBuffersMTL, DestroyEngineBuffersMTL,
};

} // namespace

// The short circuit keeps the OpenGL ES capabilities from being consulted when Metal is selected.
bool IsSurfaceMultisamplingSupported() {
    return OrvexSelectedRenderingAPI() == apiMetal || GetGLESCapabilities().msaaSupported;
}

// Has to run before the main screen's CreateView, because MakeView fails its assertion when no
// source is installed.
void DisplayConnection::SetViewSource(const ViewSource& source) {
    g_ViewSource = source;
}

// The preferred mode is selected before the current mode is read, so the size taken belongs to the
// new mode. Without a current mode the size stays 0x0 until UpdateScreenSize runs.
DisplayConnection::DisplayConnection(Screen& screen) : m_Screen(&screen) {
    if (screen.RespondsTo("preferredMode"))
        screen.SetCurrentMode(screen.GetPreferredMode());
    if (screen.RespondsTo("overscanCompensation"))
        screen.SetOverscanCompensation(2);
    if (const auto& mode = screen.GetCurrentMode())
        m_ScreenSize = mode->size;
}

// Views and windows let go of each other as either goes, so the main view may already be gone.
DisplayConnection::~DisplayConnection() {
    // Members are torn down only after this body, so the buffers are destroyed while the context
    // and the layer still exist.
    DestroySurface();
}

// Replaces the mode's size with the view's size in pixels: 375x667 points at scale 2 gives
// 750x1334. Without a view the result is 0x0.
void DisplayConnection::UpdateScreenSize() {
    const float scale = m_Screen->GetEffectiveScale();
    const Size points = m_View != nullptr ? m_View->GetLayer().GetBounds().size : Size{};
    m_ScreenSize = {points.width * scale, points.height * scale};
}

// A second call ignores both arguments. The size is measured only once the view exists and has its
// scale; with showRightAway false the view is left out of the window.
DisplayConnection& DisplayConnection::CreateView(bool useForRendering, bool showRightAway) {
    if (m_View != nullptr)
        return *this;
    m_Window = std::make_unique<Window>(m_Screen->GetBounds());
    m_Window->SetScreen(m_Screen);
    MakeView(useForRendering);
    m_View->SetContentScaleFactor(m_Screen->GetEffectiveScale());
    UpdateScreenSize();
    if (showRightAway) {
        m_Window->AddSubview(*m_View);
        m_Window->MakeKeyAndVisible();
    }
    return *this;
}

// The main screen's view is borrowed and m_OwnedView stays empty; for another screen m_OwnedView
// holds the view and m_View points into it.
void DisplayConnection::MakeView(bool useForRendering) {
    if (m_Screen == &Screen::GetMainScreen()) {
        m_View = g_ViewSource.initOrvexView != nullptr ? g_ViewSource.initOrvexView() : nullptr;
        if (m_View == nullptr || g_ViewSource.isOrvexView == nullptr || !g_ViewSource.isOrvexView(*m_View))
            AssertionHandler::HandleFailure("You MUST use OrvexView subclass as orvex view");
        return;
    }
    const Rect bounds = m_Screen->GetBounds();
    if (!useForRendering)
        m_OwnedView = std::make_unique<View>(bounds);
    else if (g_ViewSource.makeRenderingView != nullptr)
        m_OwnedView = g_ViewSource.makeRenderingView(*m_Screen);
    else
        m_OwnedView = std::make_unique<View>(bounds, RenderingLayerKind());
    m_View = m_OwnedView.get();
}

void DisplayConnection::ShouldShowWindow(bool show) {
    if (m_Window == nullptr)
        return;
    m_Window->SetHidden(!show);
    m_Window->SetScreen(show ? m_Screen : nullptr);
}

void DisplayConnection::InitRendering() {
    // RecreateSurface calls this each time, so an existing record of either API must be kept with
    // its buffers.
    if (m_Surface != nullptr || m_SurfaceMTL != nullptr)
        return;
    if (OrvexSelectedRenderingAPI() == apiMetal) {
        InitRenderingMTL();
        return;
    }
    m_Surface = std::make_unique<OrvexDisplaySurfaceGLES>();
    m_Surface->layer = m_View != nullptr ? &m_View->GetLayer() : nullptr;
    m_Surface->api = OrvexSelectedRenderingAPI();
    // m_Context owns the context and the record only borrows it, which is why DestroySurface
    // releases the record first.
    m_Context = CreateContextGLES(OrvexGetGLESContext());
    m_Surface->context = m_Context.get();
}

void DisplayConnection::InitRenderingMTL() {
    m_SurfaceMTL = std::make_unique<OrvexDisplaySurfaceMTL>();
    // Without a view the record's layer stays null, and the display then counts as having no
    // screen buffer under Metal.
    if (m_View != nullptr) {
        m_MetalLayer = std::make_unique<MetalLayer>();
        m_SurfaceMTL->layer = m_MetalLayer.get();
    }
    m_SurfaceMTL->device = OrvexGetMetalDevice();
    if (m_SurfaceMTL->device != nullptr)
        m_SurfaceMTL->commandQueue = m_SurfaceMTL->device->NewCommandQueue();
    m_SurfaceMTL->api = apiMetal;
}

void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params) {
    InitRendering();
    UpdateScreenSize();
    // A colorFormat of 0 is taken to mean that the system buffers were not made yet, as a systemFB
    // of 0 is under OpenGL ES.
    if (OrvexDisplaySurfaceMTL* metal = m_SurfaceMTL.get()) {
        // The stand-in's layer has no drawable size of its own: it takes the screen's.
        const SurfaceRebuild rebuild = TakeSurfaceParams(*metal, params, m_ScreenSize, IsSurfaceMultisamplingSupported(),
                                                         metal->colorFormat == 0);
        // Uses the sizes that TakeSurfaceParams has just stored, so it cannot move above that
        // call.
        if (metal->layer != nullptr)
            metal->layer->SetDrawableSize(metal->systemWidth, metal->systemHeight);
        kBuffersMTL.Rebuild(metal, rebuild);
        return;
    }
    OrvexDisplaySurfaceGLES& surface = *GetSurfaceGLES();
    // The argument is evaluated before Rebuild's body runs, so the create functions find the new
    // sizes and formats already in the record.
    kBuffersGLES.Rebuild(&surface, TakeSurfaceParams(surface, params, m_ScreenSize, IsSurfaceMultisamplingSupported(),
                                                     surface.systemFB == 0));
}

void DisplayConnection::Present() {
    OrvexDisplaySurfaceBase* surface = GetSurface();
    if (surface == nullptr)
        return;
    if (m_SurfaceMTL != nullptr) {
        PreparePresentMTL(m_SurfaceMTL.get());
        PresentMTL(m_SurfaceMTL.get());
    } else {
        PreparePresentGLES(m_Surface.get(), GetMainDisplayContext());
        PresentGLES(m_Surface.get());
    }
    if (!m_NeedRecreateSurface)
        return;
    // Everything but the size is carried over from the record. An untouched request of (-1, -1)
    // converts to 0x0, which TakeSurfaceParams reads as the screen size.
    const RenderingSurfaceParams params = {
        surface->msaaSampleCount,
        ToRenderDimension(m_RequestedRenderingSize.width),
        ToRenderDimension(m_RequestedRenderingSize.height),
        surface->use32BitColor != 0,
        surface->use24BitDepth != 0,
        surface->cvTextureCache != nullptr,
    };
    // InitRendering keeps the existing record, so the surface pointer taken above is still valid
    // afterwards.
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    // Stores what was really built: a request of 0x0 on a 1920x1080 screen reads back as
    // 1920x1080.
    m_RequestedRenderingSize = {static_cast<float>(surface->targetWidth),
                                static_cast<float>(surface->targetHeight)};
}

// Only the last request before the next Present counts, and nothing is rebuilt here.
void DisplayConnection::RequestRenderingResolution(float width, float height) {
    m_RequestedRenderingSize = {width, height};
    m_NeedRecreateSurface = true;
}

// Null until InitRendering has run, which callers use to tell a display that does not render yet.
OrvexDisplaySurfaceBase* DisplayConnection::GetSurface() const {
    if (m_SurfaceMTL != nullptr)
        return m_SurfaceMTL.get();
    return m_Surface.get();
}

OrvexDisplaySurfaceGLES* DisplayConnection::GetSurfaceGLES() const {
    if (m_SurfaceMTL != nullptr)
        AssertionHandler::HandleFailure("_surface->api != apiMetal");
    return m_Surface.get();
}

OrvexDisplaySurfaceMTL* DisplayConnection::GetSurfaceMTL() const {
    if (m_Surface != nullptr)
        AssertionHandler::HandleFailure("_surface->api == apiMetal");
    return m_SurfaceMTL.get();
}

// Order matters: buffers first, then the record's borrowed pointers and the record, and last the
// layer or context those pointers led to. Without a record it does nothing.
void DisplayConnection::DestroySurface() {
    if (OrvexDisplaySurfaceMTL* metal = m_SurfaceMTL.get()) {
        kBuffersMTL.Destroy(metal);
        metal->layer = nullptr;
        metal->device = nullptr;
        m_SurfaceMTL.reset();
        m_MetalLayer.reset();
        return;
    }
    OrvexDisplaySurfaceGLES* surface = m_Surface.get();
    if (surface == nullptr)
        return;
    kBuffersGLES.Destroy(surface);
    surface->layer = nullptr;
    surface->context = nullptr;
    m_Surface.reset();
    m_Context.reset();
}

} // namespace Orvex
