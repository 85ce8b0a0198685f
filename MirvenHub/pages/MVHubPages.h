// MirvenHub/pages/MVHubPages.h
#pragma once
#include "MirvenHub/pages/MVArticleViewController.h"
#include "MirvenHub/pages/MVProfileViewController.h"

#include <memory>

namespace Mirven {

// The page door of the hub client: opens the board or account page that `MVAuth` names, stands as
// each controller's delegate for the shared client, and drops a controller once it has closed.
// Main thread only.
class MVHubPages : public MVArticleViewControllereDelegate, public MVProfileViewControllerDelegate {
public:
    using Json = nlohmann::ordered_json;

    static MVHubPages& sharedPages();
    // Installs the door into the hub client.
    static void install();

    void open(int page, const Json& arguments);
    MVArticleViewController* articleController() const { return m_Article.get(); }
    MVProfileViewController* profileController() const { return m_Profile.get(); }

    void didCloseArticlePage() override;
    void didCloseProfilePage() override;
    void onWebApiResult(const Json& answer) override;
    void didSignUp() override;
    void didModifyProfile(const Json& profile) override;
    void updateToken(const Json& tokens) override;
    void loginGameCenter() override;
    void changeNickName(const Json& profile) override;
    void onFederateComplete() override;
    void onFederateClose() override;

private:
    MVHubPages() = default;
    // The controller may be the caller: it goes once its call has returned.
    template <typename Controller>
    static void Drop(std::unique_ptr<Controller>& controller);

    std::unique_ptr<MVArticleViewController> m_Article;
    std::unique_ptr<MVProfileViewController> m_Profile;
};

} // namespace Mirven
