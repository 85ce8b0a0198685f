// The web engine's module: pages on WebKitGTK in borderless windows of the desktop, behind the
// table the web view loads on first use. The only code that includes the engine's headers.
#include "Platform/WebView/WebPages.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>

struct Orvex::WebPage {
    GtkWidget* window = nullptr;
    GtkWidget* view = nullptr;
    const Orvex::WebPageEvents* events = nullptr;
    std::string failure;
    unsigned failureSource = 0;
};

namespace {

using Orvex::WebPage;

WebKitWebView* ViewOf(const WebPage* page) {
    return WEBKIT_WEB_VIEW(page->view);
}

void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    const auto* page = static_cast<WebPage*>(data);
    if (event == WEBKIT_LOAD_STARTED)
        page->events->loadStarted(page->events->view);
    else if (event == WEBKIT_LOAD_FINISHED)
        page->events->loadFinished(page->events->view);
}

// The failure is told once the failed load has ended, from an idle turn of the desktop's events; a
// newer failure replaces one not yet told.
gboolean TellFailure(gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    page->failureSource = 0;
    const std::string description = page->failure;
    page->events->loadFailed(page->events->view, description);
    return G_SOURCE_REMOVE;
}

gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    page->failure = error != nullptr ? error->message : "unknown error";
    if (page->failureSource != 0)
        g_source_remove(page->failureSource);
    page->failureSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &TellFailure, page, nullptr);
    // The view shows nothing of its own: the owner decides what the page becomes.
    return TRUE;
}

// Every navigation of the page, of any frame, is put to the gate before it starts; answers to
// other kinds (responses, new windows) stay WebKit's own.
gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    const auto* page = static_cast<WebPage*>(data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (page->events->shouldStartLoad(page->events->view, uri != nullptr ? uri : ""))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

bool StartDesktop() {
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

WebPage* Create(const Orvex::WebPageEvents* events) {
    auto* page = new WebPage;
    page->events = events;
    page->window = gtk_window_new(GTK_WINDOW_POPUP);
    page->view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(page->window), page->view);
    g_signal_connect(page->view, "load-changed", G_CALLBACK(LoadChanged), page);
    g_signal_connect(page->view, "load-failed", G_CALLBACK(LoadFailed), page);
    g_signal_connect(page->view, "decide-policy", G_CALLBACK(DecidePolicy), page);
    gtk_widget_show(page->view);
    return page;
}

void Destroy(WebPage* page) {
    if (page->failureSource != 0)
        g_source_remove(page->failureSource);
    g_signal_handlers_disconnect_by_data(page->view, page);
    GdkDisplay* display = gtk_widget_get_display(page->window);
    gtk_widget_destroy(page->window);
    // A page closed from the game's own events (the back key) may be the last one, after which no
    // turn of the desktop's events sends what is queued: its window would stay on the screen, over
    // the game, taking the clicks meant for it.
    gdk_display_flush(display);
    delete page;
}

// Where the parent window's top left corner stands on the screen; the screen's own corner where the
// desktop is not X11's or the window is gone.
void ParentOrigin(unsigned long parent, int& x, int& y) {
    x = 0;
    y = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (parent == 0 || display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return;
    GdkWindow* window = gdk_x11_window_foreign_new_for_display(display, parent);
    if (window == nullptr)
        return;
    gdk_window_get_origin(window, &x, &y);
    g_object_unref(window);
}

void SetFrame(WebPage* page, unsigned long parent, int x, int y, int width, int height) {
    int originX = 0;
    int originY = 0;
    ParentOrigin(parent, originX, originY);
    gtk_window_move(GTK_WINDOW(page->window), originX + x, originY + y);
    gtk_window_resize(GTK_WINDOW(page->window), std::max(1, width), std::max(1, height));
}

void SetHidden(WebPage* page, bool hidden) {
    if (hidden)
        gtk_widget_hide(page->window);
    else
        gtk_widget_show(page->window);
}

void SetOpacity(WebPage* page, double alpha) {
    gtk_widget_set_opacity(page->window, alpha);
}

void MakeTransparentBackground(WebPage* page) {
    const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(ViewOf(page), &clear);
}

void LoadUri(WebPage* page, const char* uri) {
    webkit_web_view_load_uri(ViewOf(page), uri);
}

void LoadHtml(WebPage* page, const char* html) {
    webkit_web_view_load_html(ViewOf(page), html, nullptr);
}

std::string GetUri(const WebPage* page) {
    const gchar* uri = webkit_web_view_get_uri(ViewOf(page));
    return uri != nullptr ? uri : "";
}

bool IsLoading(const WebPage* page) {
    return webkit_web_view_is_loading(ViewOf(page));
}

struct ScriptResult {
    bool done = false;
    std::optional<std::string> value;
};

void ScriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
    auto* answer = static_cast<ScriptResult*>(data);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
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

std::optional<std::string> EvaluateJavaScript(WebPage* page, const char* script) {
    ScriptResult answer;
    webkit_web_view_evaluate_javascript(ViewOf(page), script, -1, nullptr, nullptr, nullptr, &ScriptFinished, &answer);
    // The page always answers, with an error when its process has gone; the answer lives on this
    // stack, so the wait lasts until it has come.
    while (!answer.done)
        g_main_context_iteration(nullptr, TRUE);
    return answer.value;
}

void ClearSharedCache() {
    webkit_web_context_clear_cache(webkit_web_context_get_default());
}

void PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::string FileUrl(const char* path) {
    gchar* uri = g_filename_to_uri(path, nullptr, nullptr);
    const std::string text = uri != nullptr ? uri : "";
    g_free(uri);
    return text;
}

const Orvex::WebPages kTable{
    &StartDesktop, &Create, &Destroy, &SetFrame, &SetHidden, &SetOpacity, &MakeTransparentBackground, &LoadUri,
    &LoadHtml, &GetUri, &IsLoading, &EvaluateJavaScript, &ClearSharedCache, &PumpEvents, &FileUrl,
};

} // namespace

extern "C" const Orvex::WebPages* OrvexWebPagesTable() {
    return &kTable;
}
