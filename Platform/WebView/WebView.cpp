#include "Platform/WebView/WebView.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Orvex {

namespace {

constexpr double kPumpInterval = 0.01;

int g_LiveViews = 0;
bool g_PumpScheduled = false;

// Headless (no display named) there is no desktop, whether or not one was started before.
bool StartDesktop() {
    if (std::getenv("DISPLAY") == nullptr)
        return false;
    static const bool started = gtk_init_check(nullptr, nullptr) != FALSE;
    return started;
}

void SchedulePump() {
    Application* application = Application::GetShared();
    if (g_PumpScheduled || g_LiveViews == 0 || application == nullptr)
        return;
    g_PumpScheduled = true;
    application->GetMainRunLoop().PerformAfterDelay(kPumpInterval, [] {
        g_PumpScheduled = false;
        WebView::PumpEvents();
        SchedulePump();
    });
}

WebView* ViewOf(gpointer data) {
    return static_cast<WebView*>(data);
}

void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_STARTED)
        ViewOf(data)->NotifyLoadStarted();
    else if (event == WEBKIT_LOAD_FINISHED)
        ViewOf(data)->NotifyLoadFinished();
}

gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    ViewOf(data)->QueueLoadFailure(error != nullptr ? error->message : "unknown error");
    // The view shows nothing of its own: the owner decides what the page becomes.
    return TRUE;
}

// Every navigation of the page, of any frame, is put to the delegate before it starts; answers to
// other kinds (responses, new windows) stay WebKit's own.
gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (ViewOf(data)->ShouldStartLoad(uri != nullptr ? uri : ""))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

struct ScriptResult {
    bool done = false;
    std::optional<std::string> value;
};

void ScriptFinished(GObject* page, GAsyncResult* result, gpointer data) {
    auto* answer = static_cast<ScriptResult*>(data);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(page), result, &error);
    if (value != nullptr) {
        if (!jsc_value_is_null(value) && !jsc_value_is_undefined(value)) {
            gchar* text = jsc_value_to_string(value);
            answer->value = std::string(text != nullptr ? text : "");
            g_free(text);
        }
        g_object_unref(value);
    }
    g_clear_error(&error);
    answer->done = true;
}

} // namespace

std::unique_ptr<WebView> WebView::Create(const Rect& frame) {
    if (!StartDesktop())
        return nullptr;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    GtkWidget* page = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), page);
    std::unique_ptr<WebView> view(new WebView(frame, window, page));
    g_signal_connect(page, "load-changed", G_CALLBACK(LoadChanged), view.get());
    g_signal_connect(page, "load-failed", G_CALLBACK(LoadFailed), view.get());
    g_signal_connect(page, "decide-policy", G_CALLBACK(DecidePolicy), view.get());
    view->ApplyFrame(frame);
    gtk_widget_show(page);
    ++g_LiveViews;
    SchedulePump();
    return view;
}

WebView::WebView(const Rect& frame, GtkWidget* window, GtkWidget* page)
    : View(frame), m_Window(window), m_Page(page) {}

WebView::~WebView() {
    if (m_FailureSource != 0)
        g_source_remove(m_FailureSource);
    g_signal_handlers_disconnect_by_data(m_Page, this);
    gtk_widget_destroy(m_Window);
    --g_LiveViews;
}

void WebView::ApplyFrame(const Rect& frame) {
    SetFrame(frame);
    gtk_window_move(GTK_WINDOW(m_Window), static_cast<gint>(frame.origin.x), static_cast<gint>(frame.origin.y));
    gtk_window_resize(GTK_WINDOW(m_Window), std::max(1, static_cast<gint>(frame.size.width)),
                      std::max(1, static_cast<gint>(frame.size.height)));
}

void WebView::ApplyHidden(bool hidden) {
    SetHidden(hidden);
    if (hidden)
        gtk_widget_hide(m_Window);
    else
        gtk_widget_show(m_Window);
}

void WebView::ApplyAlpha(double alpha) {
    m_Alpha = alpha;
    gtk_widget_set_opacity(m_Window, alpha);
}

void WebView::MakeTransparentBackground() {
    const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(m_Page), &clear);
}

void WebView::LoadUrl(const std::string& url) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_Page), url.c_str());
}

void WebView::LoadHtmlString(const std::string& html) {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(m_Page), html.c_str(), nullptr);
}

void WebView::LoadFileUrl(const std::string& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri == nullptr)
        return;
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_Page), uri);
    g_free(uri);
}

std::string WebView::GetUrl() const {
    const gchar* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_Page));
    return uri != nullptr ? uri : "";
}

std::string WebView::FileUrl(const std::string& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    const std::string text = uri != nullptr ? uri : "";
    g_free(uri);
    return text;
}

bool WebView::IsLoading() const {
    return webkit_web_view_is_loading(WEBKIT_WEB_VIEW(m_Page));
}

void WebView::ClearSharedCache() {
    if (!StartDesktop())
        return;
    webkit_web_context_clear_cache(webkit_web_context_get_default());
}

std::optional<std::string> WebView::EvaluateJavaScript(const std::string& script) {
    ScriptResult answer;
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(m_Page), script.c_str(), -1, nullptr, nullptr, nullptr,
                                        &ScriptFinished, &answer);
    // The page always answers, with an error when its process has gone; the answer lives on this
    // stack, so the wait lasts until it has come.
    while (!answer.done)
        g_main_context_iteration(nullptr, TRUE);
    return answer.value;
}

bool WebView::ShouldStartLoad(const std::string& url) {
    return m_Delegate == nullptr || m_Delegate->WebViewShouldStartLoad(*this, url);
}

void WebView::NotifyLoadStarted() {
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad(*this);
}

void WebView::NotifyLoadFinished() {
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidFinishLoad(*this);
}

void WebView::QueueLoadFailure(const std::string& description) {
    struct Failure {
        WebView* view;
        std::string description;
    };
    if (m_FailureSource != 0)
        g_source_remove(m_FailureSource);
    m_FailureSource = g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer pending) -> gboolean {
            const auto* failure = static_cast<Failure*>(pending);
            WebView& view = *failure->view;
            view.m_FailureSource = 0;
            if (view.m_Delegate != nullptr)
                view.m_Delegate->WebViewDidFailLoad(view, failure->description);
            return G_SOURCE_REMOVE;
        },
        new Failure{this, description}, [](gpointer pending) { delete static_cast<Failure*>(pending); });
}

void WebView::PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

} // namespace Orvex
