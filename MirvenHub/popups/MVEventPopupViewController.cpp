// MirvenHub/popups/MVEventPopupViewController.cpp
#include "MirvenHub/popups/MVEventPopupViewController.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/ActivityIndicatorView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ImageView.h"
#include "Platform/AppFramework/Window.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace Mirven {
namespace {

// Builds one banner's view tree, loads its page out of sight and turns web view callbacks and the
// close click into delegate reports. showPopupWithUrl stores the settings, lets initPage assemble
// a card or a list, lays it out, hides the content and starts the load. From there
// webViewDidFinishLoad or webViewDidFailLoad reports the result, show reveals the content and
// onClickCloseBtn ends it. The list flag decides which views exist, so it has to be set before
// initPage and the layout run. The delegate is a plain pointer that the pop-up does not own.
constexpr std::string_view kWebLink = "sb_url://";
constexpr std::string_view kBannerLink = "banner_link=";
constexpr std::string_view kBoardLink = "sb_board://";
constexpr std::string_view kArticle = "article=";
constexpr float kCloseSize = 32.0f;
constexpr float kCardCloseSize = 64.0f;
constexpr float kFrameGrowth = 6.0f;
constexpr int kGrayIndicator = 2;

// The values 3 and 4 count as landscape; any other value, 0 included, gives the upright layout.
bool IsLandscape(int orientation) {
    return orientation == 3 || orientation == 4;
}

Orvex::Window* HostWindow() {
    return Orvex::Window::GetKeyWindow();
}

// The text after the first marker; nothing when the text has no marker.
std::optional<std::string> After(const std::string& text, std::string_view marker) {
    // The marker may stand anywhere in the text, not only after a question mark or ampersand.
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string rest = text.substr(at + marker.size());
    // A repeated marker ends the value: "banner_link=a&banner_link=b" gives "a&". Without a
    // repeat, find returns npos and substr keeps the whole rest, other parameters included.
    return rest.substr(0, rest.find(marker));
}

// Reads digits up to the first other character, with no sign or leading space accepted: "12abc"
// gives 12, "xyz" and an empty text give 0. The limit is tested before each multiplication, so the
// value stays at or below 1000000009 and fits a 32-bit long.
long LeadingInteger(const std::string& text) {
    long value = 0;
    for (const char c : text) {
        // The cast matters because isdigit is undefined for the negative values a signed char can
        // hold.
        if (!std::isdigit(static_cast<unsigned char>(c)) || value > 100000000L)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

MVEventPopupViewController::MVEventPopupViewController()
    : m_IsIpad(Orvex::DeviceRecord::GetCurrent().GetIdiom() == Orvex::DeviceRecord::Idiom::Pad),
      m_View(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_BackgroundView(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_HeaderView(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_CloseImage(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_FooterView(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_FooterCheckboxBtn(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_Alive(std::make_shared<MVEventPopupViewController*>(this)) {
    // The card size is fixed here from the key window of this moment, so the window has to be key
    // before the pop-up is constructed. With no window the side is 0, and a phone gets the
    // smallest card.
    const Orvex::Window* window = HostWindow();
    const Orvex::Size bounds = window != nullptr ? window->GetBounds().size : Orvex::Size{};
    m_MaxSize = CardSize(m_IsIpad, std::trunc(std::min(bounds.width, bounds.height)));
}

MVEventPopupViewController::~MVEventPopupViewController() {
    *m_Alive = nullptr;
    // The observer's callback captures this pop-up, so a registration that outlived it would call
    // into freed memory. After onClickCloseBtn the id is already empty and nothing is removed
    // twice.
    Orvex::Application* application = Orvex::Application::GetShared();
    if (m_OrientationObserver && application != nullptr)
        application->GetNotificationCenter().RemoveObserver(*m_OrientationObserver);
    if (m_WebView)
        m_WebView->SetDelegate(nullptr);
    m_View->RemoveFromSuperview();
}

// The limits are tested from the largest down and include their own value: 414 gives the 354-wide
// card, 413 falls through to the 321-wide one. A tablet ignores the side altogether.
Orvex::Size MVEventPopupViewController::CardSize(bool isIpad, float shorterSide) {
    if (isIpad)
        return Orvex::Size{612.0f, 948.0f};
    if (shorterSide >= 414.0f)
        return Orvex::Size{354.0f, 547.0f};
    if (shorterSide >= 375.0f)
        return Orvex::Size{321.0f, 496.0f};
    return Orvex::Size{274.0f, 424.0f};
}

// Subviews added later lie above earlier ones, so the order here is the stacking order: the frame
// image goes in first to stay behind the card.
void MVEventPopupViewController::initPage() {
    if (!m_IsListPopup) {
        m_FrameImageView =
            std::make_unique<Orvex::ImageView>(Orvex::Image::Named("MirvenHubResource.bundle/native/image/image_bg.png"));
        m_View->AddSubview(*m_FrameImageView);
    }
    m_View->AddSubview(*m_BackgroundView);
    m_WebView = Orvex::WebView::Create(Orvex::Rect{});
    // Create can come back empty, so every later use of the web view tests it first.
    if (m_WebView) {
        m_WebView->SetAutoresizingMask(Orvex::View::FlexibleWidth | Orvex::View::FlexibleHeight |
                                       Orvex::View::FlexibleTopMargin);
        m_WebView->SetDelegate(this);
        m_BackgroundView->AddSubview(*m_WebView);
    }
    // The list's close button sits in its title bar; a card's outside the card, over its corner.
    if (m_IsListPopup) {
        m_HeaderView->AddSubview(*m_CloseImage);
        m_BackgroundView->AddSubview(*m_HeaderView);
    } else {
        m_View->AddSubview(*m_CloseImage);
        m_FooterCheckboxBGImage = std::make_unique<Orvex::ImageView>(
            Orvex::Image::Named("MirvenHubResource.bundle/native/image/btn_none_view.png"));
        m_FooterView->AddSubview(*m_FooterCheckboxBGImage);
    }
    m_FooterView->AddSubview(*m_FooterCheckboxBtn);
    // Added after the web view, so the footer covers the bottom strip of the page instead of being
    // covered by it.
    m_BackgroundView->AddSubview(*m_FooterView);
}

// Expects one call per object, since it adds the subviews and stores a single observer id. The
// delegate should be set before the load reports, or the result is only logged.
void MVEventPopupViewController::showPopupWithUrl(const std::string& url, const std::string& bannerId,
                                                  bool isListPopup, bool checkBoxFlag, int priority,
                                                  bool withIndicator) {
    m_Priority = priority;
    m_IsListPopup = isListPopup;
    m_IsShowFooter = checkBoxFlag;
    m_BannerId = bannerId;
    initPage();
    // Joins the background last, above the page and the footer.
    if (withIndicator) {
        m_Indicator = std::make_unique<Orvex::ActivityIndicatorView>(kGrayIndicator);
        m_Indicator->SetTransform(Orvex::AffineTransform::Scale(2.0, 2.0));
        m_BackgroundView->AddSubview(*m_Indicator);
    }
    if (Orvex::Window* window = HostWindow()) {
        m_View->SetFrame(window->GetBounds());
        window->AddSubview(*m_View);
    } else {
        MirvenLog::log("keyWindow != nil");
    }
    // The callback holds a bare pointer to this pop-up, which is why both the close and the
    // destructor remove the observer.
    if (Orvex::Application* application = Orvex::Application::GetShared())
        m_OrientationObserver = application->GetNotificationCenter().AddObserver(
            Orvex::UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
            [this](const Orvex::Notification&) { layoutPopupViewForOrientation(Orvex::Application::GetSharedStatusBarOrientation()); });
    // The observer fires only on a change, so the first layout has to be made by hand. It follows
    // SetFrame because it reads the root view's bounds.
    layoutPopupViewForOrientation(Orvex::Application::GetSharedStatusBarOrientation());
    setHideContent(true);
    if (m_WebView) {
        m_WebView->LoadUrl(url);
        return;
    }
    // Without a display the page cannot load: that is told on a later turn, as a failed load is.
    Orvex::DispatchQueue::GetMainQueue().Async([alive = std::weak_ptr<MVEventPopupViewController*>(m_Alive)] {
        // An expired or emptied cell means the pop-up went away before this turn, and the report
        // is dropped. The local shared pointer keeps the cell alive even if the report destroys
        // the pop-up.
        const std::shared_ptr<MVEventPopupViewController*> popup = alive.lock();
        if (popup && *popup != nullptr)
            (*popup)->webViewDidFailLoad("no display to show the page on");
    });
}

// Does not check whether the page has loaded; choosing the moment is left to the caller.
void MVEventPopupViewController::show() {
    setHideContent(false);
    MirvenLog::log("show bannerId : %s", m_BannerId.c_str());
    MirvenLog::log("show priority : %d", m_Priority);
}

// Places every view from the root view's bounds, so it can be run again after each turn. In a 375
// x 667 window an upright 321 x 496 card starts at x = 54 / 2 = 27 and y = floor(171 / 2) = 85,
// floor keeping it on whole points.
void MVEventPopupViewController::layoutPopupViewForOrientation(int orientation) {
    const Orvex::Rect b = m_View->GetBounds();
    const bool turned = IsLandscape(orientation);
    float w = b.size.width;
    float h = b.size.height;
    if (!m_IsListPopup) {
        // In landscape the card's sides swap, 321 x 496 becoming 496 x 321; a list keeps the full
        // bounds either way.
        w = turned ? m_MaxSize.height : m_MaxSize.width;
        h = turned ? m_MaxSize.width : m_MaxSize.height;
    }
    float x = b.origin.x;
    float y = b.origin.y;
    if (!m_IsListPopup || m_IsIpad) {
        x = b.origin.x + std::floor((b.size.width - w) / 2.0f);
        y = b.origin.y + std::floor((b.size.height - h) / 2.0f);
    }
    m_BackgroundView->SetFrame(Orvex::Rect{{x, y}, {w, h}});
    if (m_FrameImageView)
        m_FrameImageView->SetFrame(Orvex::Rect{{x - kFrameGrowth, y - kFrameGrowth}, {w + 2 * kFrameGrowth, h + 2 * kFrameGrowth}});
    // From here on the page and footer are placed in the background's own coordinates, not the
    // window's. A list's page starts below the 44-point title bar and is shorter by as much; a
    // card's takes the full height.
    const Orvex::Rect g = m_BackgroundView->GetBounds();
    const float title = m_IsListPopup ? kHeaderHeight : 0.0f;
    const Orvex::Rect page{{g.origin.x, title}, {g.size.width, g.size.height - title}};
    if (m_WebView)
        m_WebView->ApplyFrame(page);
    m_HeaderView->SetFrame(Orvex::Rect{{0.0f, 0.0f}, {g.size.width, kHeaderHeight}});
    m_FooterView->SetFrame(Orvex::Rect{{0.0f, g.size.height - kFooterHeight}, {g.size.width, kFooterHeight}});
    const float checkboxWidth = page.size.width / 3.0f * 2.0f;
    if (m_IsListPopup) {
        // Measured inside the title bar, the button's parent for a list.
        m_CloseImage->SetFrame(Orvex::Rect{{w - 36.0f, 6.0f}, {kCloseSize, kCloseSize}});
        m_FooterCheckboxBtn->SetFrame(Orvex::Rect{{5.0f, 4.0f}, {checkboxWidth, 24.0f}});
    } else {
        // Measured in the root view, the button's parent for a card: half of its 64 points lies on
        // each side of the corner, centring it on the card's top right.
        m_CloseImage->SetFrame(Orvex::Rect{{x + w - 32.0f, y - 32.0f}, {kCardCloseSize, kCardCloseSize}});
        // This image exists only once initPage has run for a card, so a card cannot be laid out
        // before that.
        m_FooterCheckboxBGImage->SetFrame(Orvex::Rect{{0.0f, 6.0f}, {page.size.width, 26.0f}});
        m_FooterCheckboxBtn->SetFrame(Orvex::Rect{{5.0f, 8.0f}, {checkboxWidth, 24.0f}});
    }
    if (m_Indicator)
        m_Indicator->SetCenter(Orvex::Point{page.origin.x + page.size.width / 2.0f, page.origin.y + page.size.height / 2.0f});
}

// The background and the spinner are left alone, so the spinner can turn while the rest is hidden.
void MVEventPopupViewController::setHideContent(bool hide) {
    if (m_WebView)
        m_WebView->ApplyHidden(hide);
    m_CloseImage->SetHidden(hide);
    m_HeaderView->SetHidden(hide);
    if (m_FrameImageView)
        m_FrameImageView->SetHidden(hide);
    // The footer needs both the check box flag and visible content, so revealing a banner without
    // the flag keeps it hidden.
    const bool footer = m_IsShowFooter && !hide;
    m_FooterCheckboxBtn->SetHidden(!footer);
    m_FooterView->SetHidden(!footer);
}

bool MVEventPopupViewController::isContentShown() const {
    // The close button stands for the whole content because setHideContent switches it on every
    // call, for cards and lists alike.
    return !m_CloseImage->IsHidden();
}

bool MVEventPopupViewController::shouldStartLoad(const std::string& url) {
    MirvenLog::log("fullUrl:%s", url.c_str());
    MVAuth* auth = MVAuth::sharedAuth();
    // Tested before the board link, so an address holding both markers is handled as a web link.
    if (url.find(kWebLink) != std::string::npos) {
        const std::optional<std::string> link = After(url, kBannerLink);
        if (!link) {
            MirvenLog::log("url format error: %s", url.c_str());
            return true;
        }
        MirvenLog::log("bannerLinkUrl:%s", link->c_str());
        // Without a hub client nothing opens, yet the link still counts as handled and the page
        // stays.
        if (auth != nullptr)
            auth->showWebUrlPageWithCompletionHandler(*link, [](MirvenError::Ptr) {});
        return false;
    }
    if (url.find(kBoardLink) != std::string::npos) {
        const std::optional<std::string> article = After(url, kArticle);
        // Only a missing "article=" lets the address load as a page; "article=xyz" still opens an
        // article page, with number 0.
        if (!article) {
            MirvenLog::log("board format error: %s", url.c_str());
            return true;
        }
        if (auth != nullptr)
            auth->showArticleContentPageWithCompletionHandler(0, LeadingInteger(*article), [](MirvenError::Ptr) {});
        return false;
    }
    return true;
}

void MVEventPopupViewController::WebViewDidStartLoad(Orvex::WebView&) {
    if (m_Indicator)
        m_Indicator->StartAnimating();
}

void MVEventPopupViewController::webViewDidFinishLoad() {
    if (m_Indicator)
        m_Indicator->StopAnimating();
    // With no delegate the content simply stays hidden, as nothing here reveals it.
    if (m_Delegate == nullptr) {
        MirvenLog::log("delegate is nil");
        return;
    }
    MirvenLog::log("bannerid : %s", m_BannerId.c_str());
    m_Delegate->didFinishLoadEventPopup(m_BannerId, true);
}

// Takes the banner off the window before reporting, and sends no separate close report: the false
// result is all the delegate hears.
void MVEventPopupViewController::webViewDidFailLoad(const std::string& description) {
    MirvenLog::log("didFailLoadWithError error:%s", description.c_str());
    if (m_Indicator)
        m_Indicator->StopAnimating();
    m_View->RemoveFromSuperview();
    if (m_WebView)
        m_WebView->ApplyHidden(true);
    if (m_Delegate != nullptr)
        m_Delegate->didFinishLoadEventPopup(m_BannerId, false);
}

void MVEventPopupViewController::onClickCloseBtn() {
    // The tick is read before the report and handed over by value.
    const bool selected = m_CheckboxSelected;
    m_View->RemoveFromSuperview();
    if (m_WebView)
        m_WebView->ApplyHidden(true);
    Orvex::Application* application = Orvex::Application::GetShared();
    if (m_OrientationObserver && application != nullptr)
        application->GetNotificationCenter().RemoveObserver(*m_OrientationObserver);
    // Clearing the id keeps the destructor from removing the same observer again.
    m_OrientationObserver.reset();
    // The report comes last, so no member is touched after the delegate has run.
    if (m_Delegate != nullptr)
        m_Delegate->didCloseEventPopup(m_BannerId, selected, m_IsListPopup);
}

} // namespace Mirven
