// MirvenHub/MVAuth/MVLocalUser.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Mirven {

class MVLinkMessageRequest;

// The signed-in hub user. It keeps no profile of its own: each operation sends its hub requests
// through the shared MVAuth and hands the answer to the caller's completion, on a background thread.
class MVLocalUser {
public:
    using Json = nlohmann::ordered_json;
    using Completion = std::function<void(const std::optional<Json>& result, MirvenError::Ptr error)>;
    using TextCompletion = std::function<void(const std::optional<std::string>& userId, MirvenError::Ptr error)>;
    using SuccessCompletion = std::function<void(bool sent, MirvenError::Ptr error)>;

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

private:
    MVLocalUser() = default;
    void LoadUser(bool withSideSteps, Completion completionHandler);
    void SendMessage(const char* listPath, const char* sendPath, bool withHeader, const Json& target,
                     const Json& message, bool sendEmptyList, SuccessCompletion completionHandler);
};

} // namespace Mirven
