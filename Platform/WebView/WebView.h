// Platform/WebView/WebView.h
#pragma once
#include "Platform/AppFramework/View.h"
#include "Platform/WebView/WebPages.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvex {

class WebViewDelegate;

// A web page shown over the application's views: a view whose page lives in a borderless window
// of the desktop that follows the view's frame and visibility. The desktop's events are turned by
// a timer of the shared application's run loop while any web view exists. The web engine itself is
// a module loaded with the first page (Platform/WebView/WebPages.h).
class WebView : public View {
public:
    // Null where there is no desktop display to show pages on.
    static std::unique_ptr<WebView> Create(const Rect& frame);
    ~WebView() override;

    // Frame and visibility go to the page's window as well as to the view; the page's window is
    // shown only once the view is told it is not hidden.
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

    // Turns the desktop's pending events without waiting.
    static void PumpEvents();

private:
    WebView(const Rect& frame, const WebPages& pages);
    void PlacePage();

    // What the page tells the view, handed on to the delegate.
    static bool ShouldStartLoad(void* view, const std::string& url);
    static void LoadStarted(void* view);
    static void LoadFinished(void* view);
    static void LoadFailed(void* view, const std::string& description);

    const WebPages& m_Pages;
    WebPageEvents m_Events;
    WebPage* m_Page = nullptr;
    WebViewDelegate* m_Delegate = nullptr;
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
