// Classes/UI/WebViewController.h
#pragma once
#include "Platform/AppFramework/ViewController.h"
#include "Platform/WebView/WebView.h"

#include <memory>
#include <string>

namespace Orvex {

class CloseButton;

// A page of its own with a close button, laid out for a 320 x 480-point screen: loading puts both
// into the key window and shows the status bar; closing takes them out, hides the status bar and
// lets the engine run. A page that fails to load is replaced by the error's description.
class WebViewController : public ViewController, private WebViewDelegate {
public:
    WebViewController();
    ~WebViewController() override;

    void Load(const std::string& url);
    void Action();

    // Null where no web view can be made.
    WebView* GetWebView() const { return m_WebView.get(); }
    CloseButton& GetCloseButton() const { return *m_CloseButton; }

    // The error page; the description is escaped, as it may carry text from the failed address.
    static std::string ErrorPageHtml(const std::string& description);

private:
    void WebViewDidFailLoad(WebView& view, const std::string& description) override;

    std::unique_ptr<WebView> m_WebView;
    std::unique_ptr<CloseButton> m_CloseButton;
};

} // namespace Orvex
