// MirvenHub/pages/MVHubPages.cpp
#include "MirvenHub/pages/MVHubPages.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/DispatchQueue.h"

namespace Mirven {
namespace {

// The page indexes of `MVAuth`'s start pages.
constexpr int kArticleList = 5;
constexpr int kArticleContent = 6;
constexpr int kWebUrl = 7;

// Runs the call on the shared client, or drops it when there is none, so the delegate methods
// below need no check of their own.
template <typename Call>
void WithAuth(Call call) {
    if (MVAuth* auth = MVAuth::sharedAuth())
        call(*auth);
}

} // namespace

MVHubPages& MVHubPages::sharedPages() {
    static MVHubPages pages;
    return pages;
}

void MVHubPages::install() {
    MVAuth::setPageDoor([](int page, const Json& arguments) { sharedPages().open(page, arguments); });
}

// The delegate is cleared first, so a controller on its way out reports nothing more. Moving the
// pointer empties the member at once, which makes a second Drop do nothing and leaves room for a
// new controller. The queued block holds the last reference, in a shared_ptr so that the block
// stays copyable.
template <typename Controller>
void MVHubPages::Drop(std::unique_ptr<Controller>& controller) {
    if (!controller)
        return;
    controller->setDelegate(nullptr);
    Orvex::DispatchQueue::GetMainQueue().Async([gone = std::shared_ptr<Controller>(std::move(controller))] {});
}

void MVHubPages::open(int page, const Json& arguments) {
    const bool isIpad = Orvex::DeviceRecord::GetCurrent().GetIdiom() == Orvex::DeviceRecord::Idiom::Pad;
    // These three numbers open the board, and any other number opens the account page. The board
    // needs an object in arguments, since value() throws on other JSON types.
    if (page == kArticleList || page == kArticleContent || page == kWebUrl) {
        Drop(m_Article);
        m_Article = std::make_unique<MVArticleViewController>(isIpad);
        // The delegate is set before the show call because a page that fails to load closes itself
        // inside that call. didCloseArticlePage then drops the controller, which lives on until
        // the queue runs.
        m_Article->setDelegate(this);
        if (page == kWebUrl)
            m_Article->showWebUrlPage(HubAnswer::Text(arguments.value("url", Json())));
        else if (page == kArticleContent)
            m_Article->showArticleContentPage(static_cast<int>(HubAnswer::Integer(arguments.value("category_id", Json()))),
                                              static_cast<int>(HubAnswer::Integer(arguments.value("article_id", Json()))));
        else if (arguments.contains("clanID"))
            m_Article->showClanArticlePage(HubAnswer::Text(arguments["clanID"]));
        else
            m_Article->showArticlePage(static_cast<int>(HubAnswer::Integer(arguments.value("tabIndex", Json()))));
        return;
    }
    Drop(m_Profile);
    m_Profile = std::make_unique<MVProfileViewController>(isIpad);
    m_Profile->setDelegate(this);
    m_Profile->showProfilePage();
}

// The controller is dropped before the client hears of it. In the other order, a page opened by
// the client in response would be the one dropped.
void MVHubPages::didCloseArticlePage() {
    Drop(m_Article);
    WithAuth([](MVAuth& auth) { auth.didCloseArticlePage(); });
}

void MVHubPages::didCloseProfilePage() {
    Drop(m_Profile);
    WithAuth([](MVAuth& auth) { auth.didCloseProfilePage(); });
}

void MVHubPages::onWebApiResult(const Json& answer) {
    WithAuth([&answer](MVAuth& auth) { auth.onWebApiResult(answer); });
}

void MVHubPages::didSignUp() {
    WithAuth([](MVAuth& auth) { auth.didSignUp(); });
}

void MVHubPages::didModifyProfile(const Json& profile) {
    WithAuth([&profile](MVAuth& auth) { auth.didModifyProfile(profile); });
}

void MVHubPages::updateToken(const Json& tokens) {
    WithAuth([&tokens](MVAuth& auth) { auth.updateToken(tokens); });
}

void MVHubPages::loginGameCenter() {
    WithAuth([](MVAuth& auth) { auth.loginGameCenter(); });
}

void MVHubPages::changeNickName(const Json& profile) {
    WithAuth([&profile](MVAuth& auth) { auth.changeNickName(profile); });
}

void MVHubPages::onFederateComplete() {
    WithAuth([](MVAuth& auth) { auth.onFederateComplete(); });
}

// Closing the federation page also ends the account page that showed it, whereas
// onFederateComplete leaves that page open.
void MVHubPages::onFederateClose() {
    Drop(m_Profile);
    WithAuth([](MVAuth& auth) { auth.onFederateClose(); });
}

} // namespace Mirven
