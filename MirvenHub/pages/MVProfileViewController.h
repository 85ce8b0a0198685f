// MirvenHub/pages/MVProfileViewController.h
#pragma once
#include "MirvenHub/pages/MVPageController.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/NotificationCenter.h"

namespace Orvex {
class ImageView;
}

namespace Mirven {

// What the account pages tell the hub client; all but the close are optional.
class MVProfileViewControllerDelegate {
public:
    using Json = nlohmann::ordered_json;
    virtual ~MVProfileViewControllerDelegate() = default;
    virtual void didCloseProfilePage() = 0;
    virtual void didSignUp() {}
    virtual void didModifyProfile(const Json& /*profile*/) {}
    virtual void onWebApiResult(const Json& /*answer*/) {}
    virtual void updateToken(const Json& /*tokens*/) {}
    virtual void saveCreation(const Json& /*creation*/) {}
    virtual void loginGameCenter() {}
    virtual void changeNickName(const Json& /*profile*/) {}
    virtual void onFederateComplete() {}
    virtual void onFederateClose() {}
};

// The hub's account pages over the game (agreement, profile, login guide, account settings), from
// the resource bundle's page; on a tablet a framed panel in the middle of the screen.
class MVProfileViewController : public MVPageController {
public:
    static constexpr float kBorderLeft = 33.0f;
    static constexpr float kBorderTop = 28.0f;
    static constexpr float kBorderGrowth = 66.0f;

    explicit MVProfileViewController(bool isIpad);
    ~MVProfileViewController() override;

    MVProfileViewControllerDelegate* delegate() const { return m_Delegate; }
    void setDelegate(MVProfileViewControllerDelegate* delegate) { m_Delegate = delegate; }
    bool isDoneFederate() const { return m_IsDoneFederate; }
    Orvex::ImageView* frameImageView() const { return m_FrameImageView.get(); }

    void showProfilePage();
    void closeProfilePage();
    void layoutProfileViewForOrientation(int orientation);

    // The panel: on a tablet 320 x 480 (480 x 320 in landscape) centred in the bounds, or the
    // bounds' own side where they are smaller; elsewhere the bounds below the status-bar inset.
    static Orvex::Rect ProfilePanel(const Orvex::Rect& bounds, int orientation, bool isIpad, float statusBarInset);
    static Orvex::Rect BorderFrame(const Orvex::Rect& panel);

    void updateProfile(const Json& argument) override;
    void updateToken(const Json& argument) override;
    void webApiReturn(const Json& argument) override;
    void closePage() override { closeProfilePage(); }
    void saveCreation(const Json& argument) override;
    void loginGameCenter() override;
    void changeNickName(const Json& argument) override;
    void onFederateComplete() override;
    void onFederateClose() override;
    // A profile-picture menu closed with its cancel answers before its dismissal is handled.
    void ActionSheetClickedButtonAtIndex(Orvex::ActionSheet& sheet, int buttonIndex) override;

    // Going to the background closes the page as "close" does, so the hub client hears of it;
    // the agreement page stays.
    void applicationDidEnterBackgroundNotificationProfile();

private:
    void Relayout() override { layoutProfileViewForOrientation(Orvex::Application::GetSharedStatusBarOrientation()); }
    bool offersArticleImage() const override { return false; }
    bool IsAgreementPage() const;

    MVProfileViewControllerDelegate* m_Delegate = nullptr;
    bool m_IsDoneFederate = false;
    std::unique_ptr<Orvex::ImageView> m_FrameImageView;
    std::optional<Orvex::NotificationCenter::ObserverToken> m_BackgroundObserver;
};

} // namespace Mirven
