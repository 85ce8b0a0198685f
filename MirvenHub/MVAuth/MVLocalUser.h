// MirvenHub/MVAuth/MVLocalUser.h
#pragma once
#include "MirvenHub/Common/BackgroundTasks.h"
#include "MirvenHub/Common/MirvenError.h"
#include "MirvenHub/MVAuth/MVFriendResponeInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

class MVLinkMessageRequest;

// The signed-in hub user. It keeps no profile of its own: each operation sends its hub requests
// through the shared MVAuth and hands the answer to the caller's completion, on a background thread.
// Its friend lists come from caches while they are fresh and from the hub otherwise, joined by one
// MVFriendResponeInfo a request; the hub sees only hashes of the contacts' numbers.
class MVLocalUser : public MVFriendResponseInfoDelegate {
public:
    using Json = nlohmann::ordered_json;
    using Completion = std::function<void(const std::optional<Json>& result, MirvenError::Ptr error)>;
    using TextCompletion = std::function<void(const std::optional<std::string>& userId, MirvenError::Ptr error)>;
    using SuccessCompletion = std::function<void(bool sent, MirvenError::Ptr error)>;
    using ListCompletion = std::function<void(const Json& list)>;
    using ErrorCompletion = std::function<void(MirvenError::Ptr error)>;

    static constexpr double kFriendsCacheSeconds = 900.0;
    static constexpr double kContactListRefreshSeconds = 86400.0;

    static MVLocalUser& localUser();

    void loadLocalUserWithCompletionHandler(Completion completionHandler);
    void loadLocalUserInnerWithCompletionHandler(Completion completionHandler);
    void oldUserWithCompletionHandler(TextCompletion completionHandler);
    void loadTestUserListWithCompletionHandler(Completion completionHandler);
    // To the target's sp id.
    void sendPushMessageWithRequest(const std::string& request, const std::string& alert, const std::string& sound,
                                    const std::string& badge, const std::string& payload,
                                    SuccessCompletion completionHandler);
    void sendLinkMessageWithRequest(const MVLinkMessageRequest& request, SuccessCompletion completionHandler);

    // New records of only "nick_name" and "user_id" (and "profile_image_url"), in order.
    static Json friendsFromInfo(const Json& info);
    static Json friendsFromTestUserInfo(const Json& info);

    // The friend lists: (friends dictionary, nil); a second call while one gathers is dropped.
    void getFriendsExWithHandler(Completion handler);
    // The same, reporting the first failure; a second call while one gathers is refused (2).
    void loadFriendsWithCompletionHandler(Completion completionHandler);
    void getInflowFriendsWithHandler(Completion handler);
    void getInvitationListWithHandler(ListCompletion handler);
    void requestAppFriendsExWithCompletionHandler(Completion completionHandler);
    void requestAppFriends();
    void requestGameFriendsWitHandler(Completion handler);
    void updateContactListExWithHandler(ErrorCompletion handler);
    void innerSetFriendsExWithHandler(ErrorCompletion handler);
    void getInvitationFriends(ListCompletion handler);
    std::optional<Json> getContactListCache();
    std::optional<Json> getAppFriendsCache() const;
    std::optional<Json> getGameFriendsCache() const;
    Json loadLocalInvitaionList();
    void resetFriendsExCacheTime();
    void setFriendsExWithHandler(ErrorCompletion handler);
    void setFriendsWithCompletionHandler(ErrorCompletion completionHandler);
    void makeContactList() {}
    void didFinishFriendRequest(const std::optional<Json>& friends, MirvenError::Ptr error) override;

    // The contact-update check waits this long before it looks (tests shorten it).
    void setContactUpdateCheckDelay(double seconds) { m_ContactCheckDelaySeconds = seconds; }
    // Waits for the background refreshes and checks started so far.
    void waitForBackgroundWork();

private:
    MVLocalUser() = default;
    // Starts a request's join unless one runs; the join, or nothing when one runs.
    std::shared_ptr<MVFriendResponeInfo> BeginRequest(Completion completion);
    std::shared_ptr<MVFriendResponeInfo> CurrentJoin();
    void RefreshContactList(ListCompletion handler);
    void Background(std::function<void()> work);
    void LoadUser(bool withSideSteps, Completion completionHandler);
    void SendMessage(const char* listPath, const char* sendPath, bool withHeader, const Json& target,
                     const Json& message, bool sendEmptyList, SuccessCompletion completionHandler);

    // The two fields are set and cleared together, from the caller's and the answers' threads.
    std::mutex m_FriendsMutex;
    std::shared_ptr<MVFriendResponeInfo> m_FriendResponseInfo;
    Completion m_FriendsCompletionHandler;
    double m_ContactCheckDelaySeconds = 10.0;
    BackgroundTasks m_Background;
};

} // namespace Mirven
