// MirvenHub/MVAuth/MVLocalUser.cpp
#include "MirvenHub/MVAuth/MVLocalUser.h"

#include "MirvenHub/AddressBook/MVFriendsInfoManager.h"
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/Request/MVLinkMessageRequest.h"
#include "MirvenHub/analytics/MVStatistics.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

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

// A cached list is fresh while its time stamp is set, not 1970 itself, and at most 900 s old.
std::optional<Json> FreshCache(const std::optional<Json>& list, MVProperties::Date stamp) {
    if (!stamp || *stamp == 0.0 || MirvenClock::Now() - *stamp > MVLocalUser::kFriendsCacheSeconds)
        return std::nullopt;
    return list;
}

Json Values(const std::optional<Json>& dictionary) {
    Json values = Json::array();
    if (dictionary && dictionary->is_object()) {
        for (const auto& [key, value] : dictionary->items())
            values.push_back(value);
    }
    return values;
}

size_t CountOf(const Json& list) {
    return list.is_array() || list.is_object() ? list.size() : 0;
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

std::shared_ptr<MVFriendResponeInfo> MVLocalUser::BeginRequest(Completion completion) {
    std::lock_guard<std::mutex> lock(m_FriendsMutex);
    if (m_FriendResponseInfo)
        return nullptr;
    m_FriendsCompletionHandler = std::move(completion);
    m_FriendResponseInfo = std::make_shared<MVFriendResponeInfo>();
    m_FriendResponseInfo->setDelegate(this);
    return m_FriendResponseInfo;
}

std::shared_ptr<MVFriendResponeInfo> MVLocalUser::CurrentJoin() {
    std::lock_guard<std::mutex> lock(m_FriendsMutex);
    return m_FriendResponseInfo;
}

void MVLocalUser::didFinishFriendRequest(const std::optional<Json>& friends, MirvenError::Ptr error) {
    Completion completion;
    std::shared_ptr<MVFriendResponeInfo> join;
    {
        std::lock_guard<std::mutex> lock(m_FriendsMutex);
        completion = std::move(m_FriendsCompletionHandler);
        m_FriendsCompletionHandler = nullptr;
        // The setter that reported still holds its own share until it returns.
        join = std::move(m_FriendResponseInfo);
    }
    if (completion)
        completion(friends, std::move(error));
}

void MVLocalUser::Background(std::function<void()> work) {
    m_Background.Run(std::move(work));
}

void MVLocalUser::waitForBackgroundWork() {
    m_Background.WaitForAll();
}

void MVLocalUser::RefreshContactList(ListCompletion handler) {
    MVPhoneBookManager::currentPhoneBook().updatePhoneBookWithHandler([this, handler](bool) {
        updateContactListExWithHandler([handler](MirvenError::Ptr error) {
            if (error) {
                handler(Json::array());
                return;
            }
            MVProperties::sharedProperties().setAddressbookListUpdateAt(MirvenClock::Now());
            handler(Values(MVPhoneBookManager::currentPhoneBook().getPhoneBookData()));
        });
    });
}

void MVLocalUser::getFriendsExWithHandler(Completion handler) {
    const std::shared_ptr<MVFriendResponeInfo> join = BeginRequest(std::move(handler));
    if (!join) {
        MirvenLog::log("getFriendsEx request in progress");
        return;
    }
    if (const std::optional<Json> contacts = getContactListCache())
        join->setInvitationFriends(*contacts);
    else
        RefreshContactList([this](const Json& list) {
            if (const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin())
                current->setInvitationFriends(list);
        });
    if (const std::optional<Json> app = getAppFriendsCache()) {
        join->setAppFriends(*app);
    } else {
        requestAppFriendsExWithCompletionHandler([this](const std::optional<Json>& list, MirvenError::Ptr error) {
            const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin();
            if (!current)
                return;
            if (error)
                MirvenLog::log("request appFriends error:%s", error->debugDescription().c_str());
            current->setAppFriends(error ? Json::array() : list.value_or(Json::array()));
        });
    }
    if (const std::optional<Json> game = getGameFriendsCache()) {
        join->setGameFriends(*game);
    } else {
        requestGameFriendsWitHandler([this](const std::optional<Json>& list, MirvenError::Ptr error) {
            const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin();
            if (!current)
                return;
            if (error)
                MirvenLog::log("request gameFriends error:%s", error->debugDescription().c_str());
            current->setGameFriends(error ? Json::array() : list.value_or(Json::array()));
        });
    }
}

void MVLocalUser::loadFriendsWithCompletionHandler(Completion completionHandler) {
    const std::shared_ptr<MVFriendResponeInfo> join = BeginRequest(completionHandler);
    if (!join) {
        MirvenLog::log("loadFriend request in progress..");
        completionHandler(std::nullopt, std::make_shared<MirvenError>("request in progress.", 2, "request in progress."));
        return;
    }
    getInvitationFriends([](const Json& list) {
        MirvenLog::log("local invitation list: %zu sms entries", CountOf(list.value("sms", Json::array())));
    });
    join->setInvitationFriends(Json::array());
    if (const std::optional<Json> game = getGameFriendsCache()) {
        join->setGameFriends(*game);
    } else {
        MirvenLog::log("request gameFriends");
        requestGameFriendsWitHandler([this](const std::optional<Json>& list, MirvenError::Ptr error) {
            const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin();
            if (!current)
                return;
            if (error)
                current->handleError(static_cast<int>(error->code()), error->domain());
            else
                current->setGameFriends(list);
        });
    }
    if (const std::optional<Json> app = getAppFriendsCache()) {
        MirvenLog::log("appFriends cached");
        join->setAppFriends(*app);
        return;
    }
    MirvenLog::log("request AppFriends");
    requestAppFriends();
    const double delay = m_ContactCheckDelaySeconds;
    Background([this, delay] {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        MVPhoneBookManager::currentPhoneBook().getPhoneBook(false);
        MVProperties& properties = MVProperties::sharedProperties();
        if (properties.textForKey("contact_updated") != "Y") {
            MirvenLog::log("contact not changed");
            return;
        }
        MirvenLog::log("contact update true");
        properties.setAddressbookListCache(std::nullopt);
        setFriendsWithCompletionHandler([](MirvenError::Ptr error) {
            MVProperties& stored = MVProperties::sharedProperties();
            if (!error)
                stored.setText(std::string("N"), "contact_updated");
            stored.setAppFriendsCache(std::nullopt);
        });
    });
}

void MVLocalUser::getInflowFriendsWithHandler(Completion handler) {
    if (const std::optional<Json> app = getAppFriendsCache()) {
        handler(*app, nullptr);
        return;
    }
    requestAppFriendsExWithCompletionHandler([this, handler](const std::optional<Json>& list, MirvenError::Ptr error) {
        if (error) {
            MirvenLog::log("request appFriends error:%s", error->debugDescription().c_str());
            if (const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin())
                current->setAppFriends(Json::array());
            handler(Json::array(), error);
            return;
        }
        handler(list, nullptr);
    });
}

void MVLocalUser::getInvitationListWithHandler(ListCompletion handler) {
    if (const std::optional<Json> contacts = getContactListCache()) {
        handler(*contacts);
        return;
    }
    RefreshContactList(std::move(handler));
}

std::optional<MVLocalUser::Json> MVLocalUser::getContactListCache() {
    MVPhoneBookManager& phoneBook = MVPhoneBookManager::currentPhoneBook();
    if (!phoneBook.isExistPhoneBookData())
        return std::nullopt;
    const MVProperties::Date stamp = MVProperties::sharedProperties().addressbookListUpdateAt();
    if (!stamp || *stamp == 0.0 || MirvenClock::Now() - *stamp > kContactListRefreshSeconds)
        phoneBook.updatePhoneBookWithHandler([this](bool) {
            updateContactListExWithHandler([](MirvenError::Ptr error) {
                if (error)
                    MirvenLog::log("in background, requestContactListEx error:%s", error->debugDescription().c_str());
            });
        });
    return Values(phoneBook.getPhoneBookData());
}

std::optional<MVLocalUser::Json> MVLocalUser::getAppFriendsCache() const {
    const MVProperties& properties = MVProperties::sharedProperties();
    return FreshCache(properties.appFriendsCahce(), properties.appFriendsUpdateAt());
}

std::optional<MVLocalUser::Json> MVLocalUser::getGameFriendsCache() const {
    const MVProperties& properties = MVProperties::sharedProperties();
    return FreshCache(properties.gameFriendsCache(), properties.gameFriendsUpdateAt());
}

void MVLocalUser::resetFriendsExCacheTime() {
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setAppFriendsUpdateAt(std::nullopt);
    properties.setGameFriendsUpdateAt(std::nullopt);
}

void MVLocalUser::requestAppFriendsExWithCompletionHandler(Completion completionHandler) {
    Send(
        "/account/idp/v1/friendEx/phone", ProfileHeader(),
        [completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!Accepted(answer, error, [&](MirvenError::Ptr failure) { completionHandler(std::nullopt, failure); }))
                return;
            const Json list = ResultOf(*answer);
            MVProperties& properties = MVProperties::sharedProperties();
            properties.setAppFriendsCache(list);
            properties.setAppFriendsUpdateAt(MirvenClock::Now());
            completionHandler(list, nullptr);
        },
        false);
}

void MVLocalUser::requestAppFriends() {
    Send(
        "/account/idp/v1/friend/app", ProfileHeader(),
        [this](const std::optional<Json>& answer, MirvenError::Ptr error) {
            const std::shared_ptr<MVFriendResponeInfo> current = CurrentJoin();
            if (!answer) {
                if (current)
                    current->handleError(error ? static_cast<int>(error->code()) : 7, "http request error");
                return;
            }
            if (!Succeeded(*answer)) {
                if (current) {
                    const MirvenError::Ptr refusal = HubRefusal(*answer);
                    current->handleError(static_cast<int>(refusal->code()), refusal->domain());
                }
                return;
            }
            const Json list = ResultOf(*answer);
            if (list.is_null()) {
                if (current)
                    current->handleError(904, "Json data parse failed");
                return;
            }
            MVProperties& properties = MVProperties::sharedProperties();
            properties.setAppFriendsCache(list);
            properties.setAppFriendsUpdateAt(MirvenClock::Now());
            if (current)
                current->setAppFriends(list);
        },
        false);
}

void MVLocalUser::requestGameFriendsWitHandler(Completion handler) {
    Send(
        "/account/idp/v1/friend/", ProfileHeader(),
        [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!handler)
                return;
            if (!Accepted(answer, error, [&](MirvenError::Ptr failure) { handler(std::nullopt, failure); }))
                return;
            const Json list = ResultOf(*answer);
            if (list.is_null()) {
                handler(std::nullopt, std::make_shared<MirvenError>("Json data parse failed", 904, "Json data parse failed"));
                return;
            }
            MVProperties& properties = MVProperties::sharedProperties();
            properties.setGameFriendsCache(list);
            properties.setGameFriendsUpdateAt(MirvenClock::Now());
            handler(list, nullptr);
        },
        false);
}

void MVLocalUser::updateContactListExWithHandler(ErrorCompletion handler) {
    MVPhoneBookManager& phoneBook = MVPhoneBookManager::currentPhoneBook();
    const Json hashes = phoneBook.getHashPhoneNumberArray().value_or(Json::array());
    Send(
        "/account/idp/v1/friendEx/phone/search", ProfileHeader(),
        [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer) {
                handler(error ? error
                              : std::make_shared<MirvenError>("http request exception", 7, "http request exception"));
                return;
            }
            if (!Succeeded(*answer)) {
                handler(HubRefusal(*answer));
                return;
            }
            MVPhoneBookManager& book = MVPhoneBookManager::currentPhoneBook();
            Json contacts = book.getPhoneBookData().value_or(Json::object());
            Json list = book.getHashPhoneNumberArray().value_or(Json::array());
            const Json matched = ResultOf(*answer);
            if (matched.is_array()) {
                for (const Json& entry : matched) {
                    if (!entry.is_object() || !entry.contains("hash_phone_number") ||
                        !entry["hash_phone_number"].is_string())
                        continue;
                    const std::string hash = entry["hash_phone_number"].get<std::string>();
                    contacts.erase(hash);
                    list.erase(std::remove(list.begin(), list.end(), Json(hash)), list.end());
                }
            }
            book.setPhoneBookData(contacts);
            book.setHashPhoneNumberArray(list);
            handler(nullptr);
        },
        true, Json{{"hash_phone_number", hashes}});
}

void MVLocalUser::innerSetFriendsExWithHandler(ErrorCompletion handler) {
    const Json hashes = MVPhoneBookManager::currentPhoneBook().getHashPhoneNumberArray().value_or(Json::array());
    Send(
        "/account/idp/v1/friendEx/phone", ProfileHeader(),
        [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (Accepted(answer, error, [&](MirvenError::Ptr failure) { handler(failure); }))
                handler(nullptr);
        },
        true, Json{{"hash_phone_number", hashes}});
}

void MVLocalUser::getInvitationFriends(ListCompletion handler) {
    MVFriendsInfoManager& database = MVFriendsInfoManager::currentFriendsInfo();
    // The hub sees the contacts' numbers only as hashes.
    const Json records = database.getMD5HashEncriptedAllRecords().value_or(Json::array());
    Send(
        "/account/idp/v1/friend", ProfileHeader(),
        [this, handler](const std::optional<Json>& answer, MirvenError::Ptr) {
            if (answer && Succeeded(*answer)) {
                MVFriendsInfoManager& rows = MVFriendsInfoManager::currentFriendsInfo();
                rows.resetRecordFriend("N");
                const Json matched = ResultOf(*answer);
                // The records carry their contact ids, and the hub answers those it was sent: each
                // marks its contact's rows.
                for (const Json& localId : matched.is_array() ? matched : Json::array()) {
                    if (localId.is_string())
                        rows.setRecordFriend("Y", std::atoi(localId.get<std::string>().c_str()));
                }
            } else {
                MirvenLog::log("invitation friends not matched");
            }
            handler(loadLocalInvitaionList());
        },
        true, Json{{"social_info", Json::array({Json{{"type", "sms"}, {"user", records}}})}});
}

MVLocalUser::Json MVLocalUser::loadLocalInvitaionList() {
    MVProperties& properties = MVProperties::sharedProperties();
    Json sms;
    if (const std::optional<Json> cached = properties.addressbookListCache()) {
        sms = *cached;
    } else {
        sms = Json::array();
        for (const Json& record : MVFriendsInfoManager::currentFriendsInfo().getAllRecordsGroup().value_or(Json::array())) {
            const std::string email = record.value("email", std::string());
            sms.push_back(Json{{"nick_name", record.value("user_name", std::string())},
                               {"phone_number", record.value("phone_number", std::string())},
                               {"email", email.substr(0, email.find(','))}});
        }
        properties.setAddressbookListCache(sms);
    }
    return Json{{"sms", sms}, {"facebook", properties.objectForKey("social_friends_cache").value_or(Json::array())}};
}

void MVLocalUser::setFriendsExWithHandler(ErrorCompletion handler) {
    if (handler)
        handler(nullptr);
}

void MVLocalUser::setFriendsWithCompletionHandler(ErrorCompletion completionHandler) {
    completionHandler(nullptr);
}

MVLocalUser::Json MVLocalUser::friendsFromInfo(const Json& info) {
    return KeepOnly(info, {"nick_name", "user_id", "profile_image_url"});
}

MVLocalUser::Json MVLocalUser::friendsFromTestUserInfo(const Json& info) {
    return KeepOnly(info, {"nick_name", "user_id"});
}

} // namespace Mirven
