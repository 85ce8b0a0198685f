// Platform/WebView/WebView.h
#pragma once
#include "Platform/AppFramework/View.h"

#include <memory>
#include <optional>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace Orvex {

class WebViewDelegate;

// A web page shown over the application's views: a view whose page lives in a borderless window
// of the desktop that follows the view's frame and visibility. The desktop's events are turned by
// a timer of the shared application's run loop while any web view exists.
class WebView : public View {
public:
    // Null where there is no desktop display to show pages on.
    static std::unique_ptr<WebView> Create(const Rect& frame);
    ~WebView() override;

    // Frame and visibility go to the page's window as well as to the view.
    void ApplyFrame(const Rect& frame);
    void ApplyHidden(bool hidden);
    // 0 (transparent) to 1 (opaque), for the page's window as a whole.
    void ApplyAlpha(double alpha);
    double GetAlpha() const { return m_Alpha; }
    void MakeTransparentBackground();

    void LoadUrl(const std::string& url);
    // The text as the page, without a base URL.
    void LoadHtmlString(const std::string& html);
    // A local file by its absolute path, as a file URL (the page may then load its neighbours).
    void LoadFileUrl(const std::string& path);
    // The main document's address; empty before the first load.
    std::string GetUrl() const;
    // The file URL of an absolute path as the view names it; empty when it has none.
    static std::string FileUrl(const std::string& path);
    bool IsLoading() const;
    // Empties the cached responses of every web view.
    static void ClearSharedCache();

    // The script's value as text, turning the desktop's events until it is known; nothing when
    // the script fails or gives null or undefined.
    std::optional<std::string> EvaluateJavaScript(const std::string& script);

    WebViewDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(WebViewDelegate* delegate) { m_Delegate = delegate; }

    // For the page's signal handlers. The gate is asked before every navigation of the page, its
    // frames included; without a delegate every load goes ahead. A failure is told once the failed load has ended, so that
    // the delegate may load a page of its own.
    bool ShouldStartLoad(const std::string& url);
    void NotifyLoadStarted();
    void NotifyLoadFinished();
    void QueueLoadFailure(const std::string& description);

    // Turns the desktop's pending events without waiting.
    static void PumpEvents();

private:
    WebView(const Rect& frame, GtkWidget* window, GtkWidget* page);

    GtkWidget* m_Window;
    GtkWidget* m_Page;
    WebViewDelegate* m_Delegate = nullptr;
    unsigned m_FailureSource = 0;
    double m_Alpha = 1.0;
};

// What a web view's owner hears; the defaults do nothing.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // The navigation gate: false refuses the load, and the page stays as it is.
    virtual bool WebViewShouldStartLoad(WebView&, const std::string& /*url*/) { return true; }
    virtual void WebViewDidStartLoad(WebView&) {}
    virtual void WebViewDidFinishLoad(WebView&) {}
    virtual void WebViewDidFailLoad(WebView&, const std::string& /*description*/) {}
};

} // namespace Orvex
