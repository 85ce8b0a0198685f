// MirvenHub/pages/MVProfileViewController.cpp
#include "MirvenHub/pages/MVProfileViewController.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ImageView.h"
#include "Platform/WebView/WebView.h"

#include <cmath>

namespace Mirven {
namespace {

constexpr float kPanelShort = 320.0f;
constexpr float kPanelLong = 480.0f;
constexpr const char* kBorderImage = "MirvenHubResource.bundle/native/image/border_SDK_web_popup_2.png";

bool IsLandscape(int orientation) {
    return orientation == 3 || orientation == 4;
}

// One side of the panel: centred where the bounds are larger, else the bounds' own.
void PlaceSide(float origin, float available, float wanted, float& at, float& length) {
    if (available >= wanted) {
        at = origin + std::floor((available - wanted) / 2.0f);
        length = wanted;
    } else {
        at = origin;
        length = available;
    }
}

} // namespace

MVProfileViewController::MVProfileViewController(bool isIpad) : MVPageController(isIpad) {}

MVProfileViewController::~MVProfileViewController() {
    Orvex::Application* application = Orvex::Application::GetShared();
    if (m_BackgroundObserver && application != nullptr)
        application->GetNotificationCenter().RemoveObserver(*m_BackgroundObserver);
}

Orvex::Rect MVProfileViewController::ProfilePanel(const Orvex::Rect& bounds, int orientation, bool isIpad,
                                                  float statusBarInset) {
    if (!isIpad)
        return FullPanel(bounds, statusBarInset);
    const float width = IsLandscape(orientation) ? kPanelLong : kPanelShort;
    const float height = IsLandscape(orientation) ? kPanelShort : kPanelLong;
    Orvex::Rect panel;
    PlaceSide(bounds.origin.x, bounds.size.width, width, panel.origin.x, panel.size.width);
    PlaceSide(bounds.origin.y, bounds.size.height, height, panel.origin.y, panel.size.height);
    return panel;
}

Orvex::Rect MVProfileViewController::BorderFrame(const Orvex::Rect& panel) {
    return Orvex::Rect{{panel.origin.x - kBorderLeft, panel.origin.y - kBorderTop},
                       {panel.size.width + kBorderGrowth, panel.size.height + kBorderGrowth}};
}

bool MVProfileViewController::IsAgreementPage() const {
    const MVAuth* auth = MVAuth::sharedAuth();
    return auth != nullptr && auth->startPage() == "agree";
}

void MVProfileViewController::showProfilePage() {
    m_IsDoneFederate = false;
    if (Orvex::Application* application = Orvex::Application::GetShared())
        m_BackgroundObserver = application->GetNotificationCenter().AddObserver(
            Orvex::UIApplicationDidEnterBackgroundNotification, nullptr,
            [this](const Orvex::Notification&) { applicationDidEnterBackgroundNotificationProfile(); });
    BuildWebView();
    if (isIpad()) {
        m_FrameImageView = std::make_unique<Orvex::ImageView>(Orvex::Image::Named(kBorderImage));
        view().AddSubview(*m_FrameImageView);
        view().BringSubviewToFront(backgroundView());
    }
    AddToWindow();
    Relayout();
    if (webView() != nullptr)
        webView()->ApplyAlpha(1.0);
    if (!LoadPage(MVUtil::hubBundlePath(), "sdk")) {
        MirvenLog::log(webView() != nullptr ? "MirvenHub.bundle file is invalid or not exist"
                                            : "no display to show the page on");
        closeProfilePage();
    }
}

void MVProfileViewController::layoutProfileViewForOrientation(int orientation) {
    const Orvex::Rect panel = ProfilePanel(view().GetBounds(), orientation, isIpad(), isIpad() ? 0.0f : StatusBarInset());
    LayoutPanel(panel);
    if (m_FrameImageView)
        m_FrameImageView->SetFrame(BorderFrame(panel));
}

void MVProfileViewController::closeProfilePage() {
    RemoveFromWindow();
    if (!IsAgreementPage() && m_Delegate != nullptr)
        m_Delegate->didCloseProfilePage();
}

void MVProfileViewController::applicationDidEnterBackgroundNotificationProfile() {
    if (IsAgreementPage())
        return;
    MirvenLog::log("applicationdidenterbackgound");
    closeProfilePage();
}

void MVProfileViewController::updateProfile(const Json& argument) {
    if (!argument.is_null() && m_Delegate != nullptr)
        m_Delegate->didModifyProfile(argument);
}

void MVProfileViewController::updateToken(const Json& argument) {
    if (!argument.is_null() && m_Delegate != nullptr)
        m_Delegate->updateToken(argument);
}

void MVProfileViewController::webApiReturn(const Json& argument) {
    if (m_Delegate != nullptr)
        m_Delegate->onWebApiResult(argument);
}

void MVProfileViewController::saveCreation(const Json& argument) {
    if (!argument.is_null() && m_Delegate != nullptr)
        m_Delegate->saveCreation(argument);
}

void MVProfileViewController::loginGameCenter() {
    RemoveFromWindow();
    if (m_Delegate != nullptr)
        m_Delegate->loginGameCenter();
}

void MVProfileViewController::changeNickName(const Json& argument) {
    if (!argument.is_null() && m_Delegate != nullptr)
        m_Delegate->changeNickName(argument);
}

void MVProfileViewController::onFederateComplete() {
    m_IsDoneFederate = true;
    if (m_Delegate != nullptr)
        m_Delegate->onFederateComplete();
}

void MVProfileViewController::onFederateClose() {
    if (!m_IsDoneFederate) {
        closeProfilePage();
        return;
    }
    RemoveFromWindow();
    if (m_Delegate != nullptr)
        m_Delegate->onFederateClose();
}

void MVProfileViewController::ActionSheetClickedButtonAtIndex(Orvex::ActionSheet& sheet, int buttonIndex) {
    const int tag = sheet.GetTag();
    if ((tag == kProfileMenuWithoutPicture || tag == kProfileMenuWithPicture) && buttonIndex == 3)
        Answer(Json{{"error", -900}}, true);
}

} // namespace Mirven
