// MirvenHub/MVAuth/MVAuthPages.cpp
// The hub's pages: their openers, the completions they hold and the callbacks through which a page
// answers.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"

#include <cmath>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

MirvenError::Ptr Cancelled() {
    return std::make_shared<MirvenError>("request canceled", 906, "request canceled");
}

void StoreNow(const char* key) {
    MVProperties::sharedProperties().setObject(Json(static_cast<int64_t>(std::floor(MirvenClock::Now() * 1000.0))),
                                               key);
}

// A page's empty nickname is none.
std::optional<std::string> Nickname(const Json& profile) {
    const std::string name = HubAnswer::Text(profile.value("nick_name", Json()));
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

std::mutex g_PageDoorMutex;
MVAuth::PageDoor g_PageDoor;

} // namespace

void MVAuth::setPageDoor(PageDoor door) {
    std::lock_guard<std::mutex> lock(g_PageDoorMutex);
    g_PageDoor = std::move(door);
}

void MVAuth::OpenPage(int page, const std::string& call, Json arguments) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_StartPage = page >= 0 && page < static_cast<int>(m_PageString.size())
                          ? std::optional<std::string>(m_PageString[static_cast<size_t>(page)])
                          : std::nullopt;
        m_OpenedPage = call;
    }
    PageDoor door;
    {
        std::lock_guard<std::mutex> lock(g_PageDoorMutex);
        door = g_PageDoor;
    }
    if (door)
        OnMain([door, page, arguments = std::move(arguments)] { door(page, arguments); });
}

std::optional<std::string> MVAuth::openedPage() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_OpenedPage;
}

std::optional<std::string> MVAuth::oldUserId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_OldUserId;
}

void MVAuth::showPageWithCompletionHandler(int page, ErrorCompletion handler) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_WebApiCompleteHandler = std::move(handler);
    }
    OpenPage(page, "showProfilePage");
}

// Success is never reported; an error reaches the caller on the main queue.
void MVAuth::showProfileWithCompletionHandler(ErrorCompletion handler) {
    showPageWithCompletionHandler(4, [this, handler](MirvenError::Ptr error) {
        if (error && handler)
            OnMain([handler, error] { handler(error); });
    });
}

// A board or web page replaces the one before without telling its completion.
void MVAuth::HoldArticle(ErrorCompletion handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ArticleCompleteHandler = std::move(handler);
}

void MVAuth::showWebUrlPageWithCompletionHandler(const std::string& url, ErrorCompletion handler) {
    HoldArticle(std::move(handler));
    OpenPage(7, "showWebUrlPage:" + url, Json{{"url", url}});
}

void MVAuth::showArticlePageWithCompletionHandler(long categoryId, ErrorCompletion handler) {
    StoreNow("lastArticleTimestamp");
    HoldArticle(std::move(handler));
    OpenPage(5, "showArticlePage:" + std::to_string(categoryId), Json{{"tabIndex", categoryId}});
}

void MVAuth::showClanArticlePageWithClanId(const std::string& clanId, ErrorCompletion handler) {
    StoreNow("lastClanArticleTimestamp");
    HoldArticle(std::move(handler));
    OpenPage(5, "showClanArticlePage:" + clanId, Json{{"clanID", clanId}});
}

void MVAuth::showArticleContentPageWithCompletionHandler(long categoryId, long contentId, ErrorCompletion handler) {
    HoldArticle(std::move(handler));
    OpenPage(6, "showArticleContentPage:" + std::to_string(categoryId) + ":" + std::to_string(contentId),
             Json{{"category_id", categoryId}, {"article_id", contentId}});
}

void MVAuth::showLoginGuideWithCompletionHandler(ErrorCompletion handler) {
    if (!Hold(m_LoginGuideCompletionHandler, handler ? handler : ErrorCompletion([](MirvenError::Ptr) {}))) {
        if (handler) {
            const std::string text = MVUtil::localizedString("mv_str_REQUEST_IN_PROGRESS");
            handler(std::make_shared<MirvenError>(text, 3, text));
        }
        return;
    }
    OpenPage(8, "showProfilePage");
}

void MVAuth::showAccountSettingWithCompletionHandler(ResultCompletion handler) {
    const std::optional<std::string> user = getUserId();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_OldUserId = user;
        m_OnFederateCloseHandler = handler ? handler : [](const std::optional<Json>&, MirvenError::Ptr) {};
    }
    OpenPage(9, "showProfilePage");
}

void MVAuth::EndPage(ErrorCompletion& held, MirvenError::Ptr error) {
    ErrorCompletion done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        done.swap(held);
    }
    if (done)
        done(error);
}

void MVAuth::onWebApiResult(const Json& answer) {
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        held = static_cast<bool>(m_WebApiCompleteHandler);
    }
    if (!held)
        return;
    const bool succeeded = HubAnswer::Succeeded(answer);
    if (succeeded)
        setAgree(true);
    EndPage(m_WebApiCompleteHandler, succeeded ? nullptr : HubAnswer::Refusal(answer));
}

void MVAuth::didCloseProfilePage() {
    ResultCompletion federate;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_OpenedPage.reset();
        federate.swap(m_OnFederateCloseHandler);
        if (federate)
            m_OldUserId.reset();
    }
    EndPage(m_WebApiCompleteHandler, Cancelled());
    if (federate)
        federate(std::nullopt, Cancelled());
    EndPage(m_LoginGuideCompletionHandler, Cancelled());
}

void MVAuth::didCloseArticlePage() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_OpenedPage.reset();
    }
    EndPage(m_ArticleCompleteHandler, Cancelled());
}

void MVAuth::updateToken(const Json& tokens) {
    _setAccessToken(HubAnswer::Text(tokens.value("access_token", Json())));
    _setRefreshToken(HubAnswer::Text(tokens.value("refresh_token", Json())));
}

void MVAuth::didModifyProfile(const Json& profile) {
    setGuestNickName(Nickname(profile));
    setGender(HubAnswer::Text(profile.value("gender", Json())));
    setAge(HubAnswer::Integer(profile.value("age", Json())));
}

void MVAuth::changeNickName(const Json& profile) {
    setGuestNickName(Nickname(profile));
}

void MVAuth::onFederateComplete() {
    const std::optional<std::string> previousUser = getUserId();
    deleteFriendsCache();
    MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
        [this, previousUser](const std::optional<Json>& user, MirvenError::Ptr error) {
            if (error || !user || !user->is_object())
                return;
            OnMain([this, previousUser, profile = *user] {
                MVStatistics::statistics().sendStatisticsCode("linkeduser", previousUser.value_or(""));
                setGuestNickName(HubAnswer::Text(profile.value("nick_name", Json())));
                setAge(HubAnswer::Integer(profile.value("age", Json())));
                setGender(HubAnswer::Text(profile.value("gender", Json())));
                setUserId(HubAnswer::Text(profile.value("user_id", Json())));
                registerPushIdV2WithCompletionHandler([](MirvenError::Ptr) {});
            });
        });
}

void MVAuth::onFederateClose() {
    ResultCompletion done;
    std::optional<std::string> oldUser;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_OpenedPage.reset();
        done.swap(m_OnFederateCloseHandler);
        oldUser = m_OldUserId;
        if (done)
            m_OldUserId.reset();
    }
    if (done)
        done(Json{{"newUserId", getUserId().value_or("")}, {"oldUserId", oldUser.value_or("")}}, nullptr);
}

void MVAuth::EndSignUp() {
    OnQueue(*m_Queue, [this] { EndBackgroundLogin(nullptr); });
}

void MVAuth::didSignUp() {
    setGuestNickName(std::nullopt);
    setGuestAge(0);
    setGuestGender(std::nullopt);
    EndSignUp();
}

void MVAuth::didAgree() {
    setAgree(true);
    EndSignUp();
}

} // namespace Mirven
