// MirvenHub/popups/MVEventPopupViewController.h
#pragma once
#include "Platform/AppFramework/Geometry.h"
#include "Platform/WebView/WebView.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvex {
class ActivityIndicatorView;
class ImageView;
class View;
}

namespace Mirven {

// What a banner tells its sequence; both reports carry the banner's id.
class MVEventPopupDelegate {
public:
    virtual ~MVEventPopupDelegate() = default;
    virtual void didFinishLoadEventPopup(const std::string& bannerId, bool isSuccess) = 0;
    virtual void didCloseEventPopup(const std::string& bannerId, bool dontShowChecked, bool isListPopup) = 0;
};

// One event banner over the game: a framed card (single) or a full-screen page with a title bar
// (list), a close button and, on request, a footer with a not-today check box. It loads hidden,
// reports the load, shows its content only when told and reports its close; the hub's own links
// open the hub's web-link or article page instead. Main thread only.
class MVEventPopupViewController : private Orvex::WebViewDelegate {
public:
    static constexpr float kFooterHeight = 32.0f;
    static constexpr float kHeaderHeight = 44.0f;

    MVEventPopupViewController();
    ~MVEventPopupViewController() override;
    MVEventPopupViewController(const MVEventPopupViewController&) = delete;
    MVEventPopupViewController& operator=(const MVEventPopupViewController&) = delete;

    // The card of a single pop-up in portrait: 612 x 948 on a tablet; on a phone by the shorter
    // side of the window (414 and more, 375 and more, less).
    static Orvex::Size CardSize(bool isIpad, float shorterSide);

    void showPopupWithUrl(const std::string& url, const std::string& bannerId, bool isListPopup, bool checkBoxFlag,
                          int priority, bool withIndicator);
    void show();
    void layoutPopupViewForOrientation(int orientation);
    void setHideContent(bool hide);
    void onClickCloseBtn();
    void onClickCheckbox() { m_CheckboxSelected = !m_CheckboxSelected; }

    // The link gate: false keeps the pop-up's page, a hub link having opened its page instead.
    bool shouldStartLoad(const std::string& url);
    void webViewDidFinishLoad();
    void webViewDidFailLoad(const std::string& description);

    bool isListPopup() const { return m_IsListPopup; }
    bool isIpad() const { return m_IsIpad; }
    bool isShowFooter() const { return m_IsShowFooter; }
    int priority() const { return m_Priority; }
    const std::string& bannerId() const { return m_BannerId; }
    MVEventPopupDelegate* delegate() const { return m_Delegate; }
    void setDelegate(MVEventPopupDelegate* delegate) { m_Delegate = delegate; }
    Orvex::Size popupViewMaxSize() const { return m_MaxSize; }
    bool checkboxSelected() const { return m_CheckboxSelected; }

    Orvex::View& rootView() { return *m_View; }
    Orvex::View& backgroundView() { return *m_BackgroundView; }
    Orvex::View& closeImage() { return *m_CloseImage; }
    Orvex::View& footerView() { return *m_FooterView; }
    Orvex::View& footerCheckboxBtn() { return *m_FooterCheckboxBtn; }
    Orvex::View& headerView() { return *m_HeaderView; }
    Orvex::ImageView* frameImageView() const { return m_FrameImageView.get(); }
    Orvex::ActivityIndicatorView* indicator() const { return m_Indicator.get(); }
    Orvex::WebView* webView() const { return m_WebView.get(); }
    // Whether the content shows (the pop-up has been revealed and not hidden since).
    bool isContentShown() const;

private:
    bool WebViewShouldStartLoad(Orvex::WebView&, const std::string& url) override { return shouldStartLoad(url); }
    void WebViewDidStartLoad(Orvex::WebView&) override;
    void WebViewDidFinishLoad(Orvex::WebView&) override { webViewDidFinishLoad(); }
    void WebViewDidFailLoad(Orvex::WebView&, const std::string& description) override {
        webViewDidFailLoad(description);
    }
    void initPage();

    bool m_IsListPopup = false;
    bool m_IsIpad = false;
    bool m_IsShowFooter = false;
    bool m_CheckboxSelected = false;
    int m_Priority = 0;
    std::string m_BannerId;
    MVEventPopupDelegate* m_Delegate = nullptr;
    Orvex::Size m_MaxSize;
    std::unique_ptr<Orvex::View> m_View;
    std::unique_ptr<Orvex::ImageView> m_FrameImageView;
    std::unique_ptr<Orvex::View> m_BackgroundView;
    std::unique_ptr<Orvex::WebView> m_WebView;
    std::unique_ptr<Orvex::View> m_HeaderView;
    std::unique_ptr<Orvex::View> m_CloseImage;
    std::unique_ptr<Orvex::View> m_FooterView;
    std::unique_ptr<Orvex::View> m_FooterCheckboxBtn;
    std::unique_ptr<Orvex::ImageView> m_FooterCheckboxBGImage;
    std::unique_ptr<Orvex::ActivityIndicatorView> m_Indicator;
    std::optional<uint64_t> m_OrientationObserver;
    // Reports queued for a later turn find the pop-up gone by this.
    std::shared_ptr<MVEventPopupViewController*> m_Alive;
};

} // namespace Mirven
