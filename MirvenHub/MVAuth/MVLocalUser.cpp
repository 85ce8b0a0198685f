// MirvenHub/MVAuth/MVLocalUser.cpp
#include "MirvenHub/MVAuth/MVLocalUser.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/Request/MVLinkMessageRequest.h"
#include "MirvenHub/analytics/MVStatistics.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Header = std::map<std::string, std::string>;

const Header& ProfileHeader() {
    static const Header header{{"x-profile", "v1n"}};
    return header;
}

bool Succeeded(const Json& answer) {
    return HubAnswer::Succeeded(answer);
}

MirvenError::Ptr HubRefusal(const Json& answer) {
    return HubAnswer::Refusal(answer);
}

MirvenError::Ptr HttpRequestError() {
    return std::make_shared<MirvenError>("http request error", 7, "http request error");
}

// The profile and old-user calls' handling: a missing answer fails with the sender's error, or
// with "http request error" (7) when it gave none; a refusal with the hub's error.
bool Accepted(const std::optional<Json>& answer, const MirvenError::Ptr& error,
              const std::function<void(MirvenError::Ptr)>& fail) {
    if (!answer)
        fail(error ? error : HttpRequestError());
    else if (!Succeeded(*answer))
        fail(HubRefusal(*answer));
    return answer && Succeeded(*answer);
}

Json ResultOf(const Json& answer) {
    return HubAnswer::Result(answer);
}

void Send(const std::string& path, const Header& header, MVAuth::Completion completion, bool post = true,
          std::optional<Json> parameters = std::nullopt) {
    MVAuth* auth = MVAuth::sharedAuth();
    if (!auth) {
        completion(std::nullopt, MirvenError::sa_tokenNotFoundError());
        return;
    }
    auth->sendAPIRequestWithMethod(path, header, MirvenSettings::ApiBaseUrl(), parameters, post, true, false,
                                   std::move(completion));
}

Json KeepOnly(const Json& info, std::initializer_list<const char*> keys) {
    Json records = Json::array();
    if (!info.is_array())
        return records;
    for (const Json& entry : info) {
        Json record = Json::object();
        for (const char* key : keys) {
            if (entry.is_object() && entry.contains(key))
                record[key] = entry[key];
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

MVLocalUser& MVLocalUser::localUser() {
    static MVLocalUser* const shared = new MVLocalUser();
    return *shared;
}

void MVLocalUser::LoadUser(bool withSideSteps, Completion completionHandler) {
    Send("/account/idp/v1/modify/userinfo", ProfileHeader(),
         [withSideSteps, completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
             if (!Accepted(answer, error, [&](MirvenError::Ptr failure) { completionHandler(std::nullopt, failure); }))
                 return;
             MirvenLog::log("userinfo answer arrived");
             if (withSideSteps) {
                 MVStatistics::statistics().sendStatisticsCode("verify", "none");
                 MVAuth* auth = MVAuth::sharedAuth();
                 if (auth && auth->getPositiveCreation() == "1") {
                     const MVProperties& properties = MVProperties::sharedProperties();
                     const std::optional<std::string> code = properties.getRecommendCodeForReward();
                     const std::optional<std::string> channel = properties.getInvitationChannel();
                     if (code && !code->empty() && channel && !channel->empty())
                         auth->queryUserForReward(code, *channel,
                                                  [](const std::optional<Json>&, MirvenError::Ptr) {});
                 }
             }
             completionHandler(ResultOf(*answer), nullptr);
         },
         false);
}

void MVLocalUser::loadLocalUserWithCompletionHandler(Completion completionHandler) {
    LoadUser(true, std::move(completionHandler));
}

void MVLocalUser::loadLocalUserInnerWithCompletionHandler(Completion completionHandler) {
    LoadUser(false, std::move(completionHandler));
}

void MVLocalUser::oldUserWithCompletionHandler(TextCompletion completionHandler) {
    Send("/account/idp/v1/m/auth/olduser", ProfileHeader(),
         [completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
             if (!Accepted(answer, error, [&](MirvenError::Ptr failure) { completionHandler(std::nullopt, failure); }))
                 return;
             const Json result = ResultOf(*answer);
             const auto userId = result.is_object() ? result.find("user_id") : result.end();
             completionHandler(result.is_object() && userId != result.end() && userId->is_string()
                                   ? std::optional<std::string>(userId->get<std::string>())
                                   : std::nullopt,
                               nullptr);
         });
}

void MVLocalUser::loadTestUserListWithCompletionHandler(Completion completionHandler) {
    Send("/account/idp/v1/m/test/userlist", ProfileHeader(),
         [completionHandler](const std::optional<Json>& answer, MirvenError::Ptr) {
             if (!completionHandler)
                 return;
             if (!answer) {
                 completionHandler(std::nullopt, MirvenError::sa_badResponseErrorWithUnderlyingError(nullptr));
                 return;
             }
             if (!Succeeded(*answer)) {
                 completionHandler(std::nullopt, HubRefusal(*answer));
                 return;
             }
             const Json result = ResultOf(*answer);
             const auto list = [&result](const char* key) {
                 return result.is_object() && result.contains(key) ? friendsFromTestUserInfo(result[key])
                                                                   : Json::array();
             };
             completionHandler(Json{{"recommend_friends_info", list("recommend_friends_info")},
                                    {"invited_friends_info", list("invited_friends_info")}},
                               nullptr);
         });
}

void MVLocalUser::sendPushMessageWithRequest(const std::string& request, const std::string& alert,
                                             const std::string& sound, const std::string& badge,
                                             const std::string& payload, SuccessCompletion completionHandler) {
    SendMessage("/account/idp/v1/push/getPushIDList", "/account/idp/v1/push/sendMessage", true,
                Json{{"target_sp_id", request}},
                Json{{"msg_alert", alert}, {"msg_sound", sound}, {"msg_badge", badge}, {"msg_payload", payload}},
                false, std::move(completionHandler));
}

void MVLocalUser::sendLinkMessageWithRequest(const MVLinkMessageRequest& request,
                                             SuccessCompletion completionHandler) {
    SendMessage("/push/v1/getPushIDList", "/push/v1/sendMessage", false, Json{{"target_sp_id", request.receiverID()}},
                Json{{"msg_alert", request.msg_alert()},
                     {"msg_sound", request.msg_sound()},
                     {"msg_badge", request.msg_badge()},
                     {"msg_payload", request.msg_payload()}},
                true, std::move(completionHandler));
}

void MVLocalUser::SendMessage(const char* listPath, const char* sendPath, bool withHeader, const Json& target,
                              const Json& message, bool sendEmptyList, SuccessCompletion completionHandler) {
    const Header header = withHeader ? ProfileHeader() : Header();
    const auto complete = [completionHandler](bool sent, MirvenError::Ptr error) {
        if (completionHandler)
            completionHandler(sent, std::move(error));
    };
    const std::string send = sendPath;
    Send(
        listPath, header,
        [=](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer) {
                complete(false, error);
                return;
            }
            if (!Succeeded(*answer)) {
                complete(false, HubRefusal(*answer));
                return;
            }
            const Json result = ResultOf(*answer);
            const Json list = result.is_object() && result.contains("pushID_list") ? result["pushID_list"] : Json();
            if (!sendEmptyList && (!list.is_array() || list.empty())) {
                complete(false, std::make_shared<MirvenError>("push id list not found", 7, "push id list not found"));
                return;
            }
            Json parameters = message;
            parameters["pushID_list"] = list;
            Send(
                send, header,
                [complete](const std::optional<Json>& sent, MirvenError::Ptr sendError) {
                    if (!sent)
                        complete(false, sendError);
                    else if (Succeeded(*sent))
                        complete(true, nullptr);
                    else
                        complete(false, HubRefusal(*sent));
                },
                true, parameters);
        },
        true, target);
}

MVLocalUser::Json MVLocalUser::friendsFromInfo(const Json& info) {
    return KeepOnly(info, {"nick_name", "user_id", "profile_image_url"});
}

MVLocalUser::Json MVLocalUser::friendsFromTestUserInfo(const Json& info) {
    return KeepOnly(info, {"nick_name", "user_id"});
}

} // namespace Mirven
