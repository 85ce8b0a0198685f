/*
 * Shows a web page and a close button in the key window, and sets the player running when the
 * button is pressed. Both views are made once and stay owned by the controller, while loading and
 * closing only insert and remove them, so the same pair serves again. The web view may be null and
 * is tested before use; the button always exists.
 */
#include "Classes/UI/WebViewController.h"

#include "Classes/UI/CloseButton.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"

namespace Orvex {

namespace {

// The page starts 16 points down and ends at 16 + 432 = 448, where the button's 32 points take
// over and reach 480.
constexpr Rect kWebViewFrame{{0.0f, 16.0f}, {320.0f, 432.0f}};
constexpr Rect kCloseButtonFrame{{0.0f, 448.0f}, {320.0f, 32.0f}};

// Works in one pass over the source, so an ampersand it has just written is not escaped again. The
// reserve is only a lower bound, as an escaped character grows to between four and six.
std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\'': escaped += "&#39;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void SetStatusBarHidden(bool hidden) {
    if (Application* application = Application::GetShared())
        application->SetStatusBarHidden(hidden);
}

} // namespace

WebViewController::WebViewController()
    : m_WebView(WebView::Create(kWebViewFrame)),
      m_CloseButton(std::make_unique<CloseButton>(kCloseButtonFrame, "Close", [this] { Action(); })) {
    NameClass("WebViewController");
    if (m_WebView)
        m_WebView->SetDelegate(this);
}

WebViewController::~WebViewController() {
    if (m_WebView) {
        // The delegate is a raw pointer to this controller, so it is cleared before the members
        // are destroyed.
        m_WebView->SetDelegate(nullptr);
        m_WebView->RemoveFromSuperview();
    }
    m_CloseButton->RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url) {
    Window* window = Window::GetKeyWindow();
    if (window != nullptr) {
        if (m_WebView)
            window->AddSubview(*m_WebView);
        window->AddSubview(*m_CloseButton);
    }
    SetStatusBarHidden(false);
    if (m_WebView) {
        // An earlier close left the view hidden, and inserting it again does not undo that.
        m_WebView->ApplyHidden(false);
        m_WebView->LoadUrl(url);
    }
}

void WebViewController::Action() {
    if (m_WebView) {
        m_WebView->ApplyHidden(true);
        m_WebView->RemoveFromSuperview();
    }
    m_CloseButton->RemoveFromSuperview();
    SetStatusBarHidden(true);
    SetPlayerPause(kPlayerRunning);
}

std::string WebViewController::ErrorPageHtml(const std::string& description) {
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHtml(description) +
           "</font></center></html>";
}

// The error page goes into the view that reported the failure, so the close button stays usable.
void WebViewController::WebViewDidFailLoad(WebView& view, const std::string& description) {
    view.LoadHtmlString(ErrorPageHtml(description));
}

} // namespace Orvex
