/*
 * Shows a web page in a desktop window of its own that is kept in step with a View of the
 * application. A WebView owns one engine page and reaches it through the WebPages function table;
 * calls go down through that table, and what the page tells comes back through the static
 * functions in m_Events, which recover the view and ask or tell its delegate. The page moves only
 * when the view is framed or shown through ApplyFrame and ApplyHidden. File-wide counters, kept
 * without a lock, drive one self-renewing timer that turns the desktop's events while a view
 * lives.
 */
#include "Platform/WebView/WebView.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr double kPumpInterval = 0.01;

int g_LiveViews = 0;
bool g_PumpScheduled = false;
// Counts the times the last view went: a pump scheduled before then is left to its run loop, which
// may be gone with its application, and the next view schedules its own.
int g_PumpGeneration = 0;

// Each timer fires once and schedules the next, so the chain ends by itself when no view is left.
// The flag keeps a second view from starting a second chain.
void SchedulePump() {
    Application* application = Application::GetShared();
    if (g_PumpScheduled || g_LiveViews == 0 || application == nullptr)
        return;
    g_PumpScheduled = true;
    // The generation is captured by value: if the last view goes at generation 0, the count
    // becomes 1, and the old block returns without touching the flag, which may by then belong to
    // a new view's chain.
    application->GetMainRunLoop().PerformAfterDelay(kPumpInterval, [generation = g_PumpGeneration] {
        if (generation != g_PumpGeneration)
            return;
        // Cleared before the events are turned, or the SchedulePump below would return at once and
        // the chain would stop. A view created during the pump may schedule first; the call below
        // then does nothing.
        g_PumpScheduled = false;
        WebView::PumpEvents();
        SchedulePump();
    });
}

// The pointer was stored from a WebView*, so it must be cast back to exactly that type, not to the
// View base.
WebView& ViewOf(void* view) {
    return *static_cast<WebView*>(view);
}

} // namespace

std::unique_ptr<WebView> WebView::Create(const Rect& frame) {
    const WebPages* pages = WebPages::OnDesktop();
    if (pages == nullptr)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<WebView> view(new WebView(frame, *pages));
    view->ApplyFrame(frame);
    // Counted before scheduling, because SchedulePump does nothing while the count is zero.
    ++g_LiveViews;
    SchedulePump();
    return view;
}

// The page is given the address of m_Events, a member, so the object must stay where it is, and
// the callbacks are filled in before the page is created.
WebView::WebView(const Rect& frame, const WebPages& pages) : View(frame), m_Pages(pages) {
    m_Events.view = this;
    m_Events.shouldStartLoad = &ShouldStartLoad;
    m_Events.loadStarted = &LoadStarted;
    m_Events.loadFinished = &LoadFinished;
    m_Events.loadFailed = &LoadFailed;
    m_Page = m_Pages.create(&m_Events);
}

WebView::~WebView() {
    // The page goes while m_Events still exists, since members are destroyed only after this body.
    m_Pages.destroy(m_Page);
    if (--g_LiveViews == 0) {
        ++g_PumpGeneration;
        g_PumpScheduled = false;
    }
}

void WebView::ApplyFrame(const Rect& frame) {
    SetFrame(frame);
    PlacePage();
}

// In the application's window the page stands over the view's place there, on the desktop window
// that shows the application; out of it, at the frame's place on the screen.
void WebView::PlacePage() {
    Rect placed = GetFrame();
    unsigned long parent = 0;
    // The frame is in the superview's coordinates, so both a window and a superview are needed to
    // convert it.
    if (const Window* window = GetWindow(); window != nullptr && GetSuperview() != nullptr) {
        const Screen& screen = Screen::GetMainScreen();
        const Rect inWindow = window->ConvertRectFrom(placed, GetSuperview());
        const float scale = screen.GetScale();
        placed = Rect{{inWindow.origin.x * scale, inWindow.origin.y * scale},
                      {inWindow.size.width * scale, inWindow.size.height * scale}};
        parent = screen.GetNativeWindow();
    }
    // Rounded to whole pixels: at scale 2, an x of 10.25 becomes 20.5 and is placed at 21.
    m_Pages.setFrame(m_Page, parent, static_cast<int>(std::lround(placed.origin.x)),
                     static_cast<int>(std::lround(placed.origin.y)), static_cast<int>(std::lround(placed.size.width)),
                     static_cast<int>(std::lround(placed.size.height)));
}

// A page shown is placed again: the view may have moved into a window since it was framed.
void WebView::ApplyHidden(bool hidden) {
    SetHidden(hidden);
    if (!hidden)
        PlacePage();
    // Shown only after being placed, so that the window does not appear at its former position.
    m_Pages.setHidden(m_Page, hidden);
}

void WebView::ApplyAlpha(double alpha) {
    m_Alpha = alpha;
    m_Pages.setOpacity(m_Page, alpha);
}

void WebView::MakeTransparentBackground() {
    m_Pages.makeTransparentBackground(m_Page);
}

void WebView::LoadUrl(const std::string& url) {
    m_Pages.loadUri(m_Page, url.c_str());
}

void WebView::LoadHtmlString(const std::string& html) {
    m_Pages.loadHtml(m_Page, html.c_str());
}

void WebView::LoadFileUrl(const std::string& path) {
    const std::string uri = FileUrl(path);
    if (!uri.empty())
        LoadUrl(uri);
}

std::string WebView::GetUrl() const {
    return m_Pages.getUri(m_Page);
}

// Uses Load rather than OnDesktop, so naming a file needs no display, only the module.
std::string WebView::FileUrl(const std::string& path) {
    const WebPages* pages = WebPages::Load();
    return pages != nullptr ? pages->fileUrl(path.c_str()) : "";
}

bool WebView::IsLoading() const {
    return m_Pages.isLoading(m_Page);
}

void WebView::ClearSharedCache() {
    if (const WebPages* pages = WebPages::OnDesktop())
        pages->clearSharedCache();
}

std::optional<std::string> WebView::EvaluateJavaScript(const std::string& script) {
    return m_Pages.evaluateJavaScript(m_Page, script.c_str());
}

void WebView::PumpEvents() {
    if (const WebPages* pages = WebPages::OnDesktop())
        pages->pumpEvents();
}

// Without a delegate every navigation is allowed.
bool WebView::ShouldStartLoad(void* view, const std::string& url) {
    WebView& self = ViewOf(view);
    return self.m_Delegate == nullptr || self.m_Delegate->WebViewShouldStartLoad(self, url);
}

void WebView::LoadStarted(void* view) {
    WebView& self = ViewOf(view);
    if (self.m_Delegate != nullptr)
        self.m_Delegate->WebViewDidStartLoad(self);
}

void WebView::LoadFinished(void* view) {
    WebView& self = ViewOf(view);
    if (self.m_Delegate != nullptr)
        self.m_Delegate->WebViewDidFinishLoad(self);
}

void WebView::LoadFailed(void* view, const std::string& description) {
    WebView& self = ViewOf(view);
    if (self.m_Delegate != nullptr)
        self.m_Delegate->WebViewDidFailLoad(self, description);
}

} // namespace Orvex
