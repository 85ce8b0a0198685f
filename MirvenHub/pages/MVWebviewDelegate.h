// MirvenHub/pages/MVWebviewDelegate.h
#pragma once
#include "Platform/WebView/WebView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Mirven {

class MVClientDelegate;

// The only channel between a hub page and native code: the page navigates to "hub://api/..." URLs,
// which the gate swallows and carries out, and hears its answers as script evaluated through its
// owner. Hub calls are served only while the page's main document is one of the hub's bundled
// pages, so a remote page shown in the same view cannot reach the account or its tokens.
class MVWebviewDelegate : public Orvex::WebViewDelegate {
public:
    using Json = nlohmann::ordered_json;

    // The owner is not retained: it holds the bridge and outlives it.
    explicit MVWebviewDelegate(MVClientDelegate* owner);
    ~MVWebviewDelegate() override;
    MVWebviewDelegate(const MVWebviewDelegate&) = delete;
    MVWebviewDelegate& operator=(const MVWebviewDelegate&) = delete;

    MVClientDelegate* delegate() const { return m_Delegate; }
    void setDelegate(MVClientDelegate* owner) { m_Delegate = owner; }

    // The gate for a load of `url` while the page shows `documentUrl`: false refuses it.
    bool shouldStartLoad(const std::string& url, const std::string& documentUrl);
    bool WebViewShouldStartLoad(Orvex::WebView& view, const std::string& url) override;
    void WebViewDidStartLoad(Orvex::WebView& view) override;
    void WebViewDidFinishLoad(Orvex::WebView& view) override;
    void WebViewDidFailLoad(Orvex::WebView& view, const std::string& description) override;

    // Items split at "&" and their first "=", percent-decoded; a later item replaces an earlier one.
    static Json parseQueryString(const std::string& query);
    void request(const Json& query);
    // The immediate result's JSON text, or nothing.
    std::optional<std::string> invoke(const Json& query);
    void handleResponse(Json answer, const std::string& url, const std::string& callback);
    void executeJavascript(const std::string& callback, const std::string& json);
    Json boot();
    Json getProfile();
    Json getUdid();
    void log(const Json& argument);
    void onTabBoardCategory(const Json& argument);
    void onDialogResult(const std::string& callback, const std::optional<Json>& result);
    void fireOnInvokeResult(const std::string& callback, const std::string& function, const std::optional<Json>& result);
    void fireOnEvent(const std::optional<std::string>& name, const std::optional<Json>& argument);
    void onOrientationChange(const std::string& rotation);

    // A text as a single-quoted script literal: quotes, backslashes, line ends and other controls
    // are escaped, ordinary names pass unchanged.
    static std::string JavaScriptString(const std::string& text);
    // The document is a file below one of the hub's bundles (resource or plug-in).
    static bool IsBundledPage(const std::string& documentUrl);

private:
    void Gate(const std::string& url);
    void OpenBrowser(const std::string& url);
    Json BoardCategories(const Json& answer);

    MVClientDelegate* m_Delegate;
    // Answers that arrive after the bridge went are dropped.
    std::shared_ptr<MVWebviewDelegate*> m_Alive;
};

} // namespace Mirven
