// Assets/hub/MirvenHubBridgeFriends.cpp: friend lists, friend requests, phone numbers, social ids and
// social friends, each list passed on as the SDK gave it.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

namespace Game {
namespace {

using Mirven::MirvenError;
using Json = MirvenHubBridge::Json;

std::string Described(const std::optional<Json>& result, const MirvenError::Ptr& error) {
    return (result ? MirvenHubBridge::dictionaryToString(*result) : std::string("(null)")) + "  error:" +
           (error ? error->debugDescription() : std::string("(null)"));
}

} // namespace

void MirvenHubBridge::_friends() {
    OnMain([] { Mirven::MVLocalUser::localUser().loadFriendsWithCompletionHandler(ResultLater("Friends")); });
}

void MirvenHubBridge::loadRandomGameUserList() {
    const Mirven::MVAuth::Headers header = {{"x-profile", Mirven::MVAuth::RestHeaderValue()}};
    const std::string path = std::string("/account/idp/") + Mirven::MVAuth::RestVersion() + "/m/test/userlist";
    const std::string base = Mirven::MVAuth::MVAPIURLString();
    OnMain([header, path, base] {
        if (Auth() == nullptr)
            return;
        Auth()->sendAPIRequestWithMethod(
            path, header, base, std::nullopt, true, true, false,
            [](const std::optional<Json>& answer, MirvenError::Ptr) {
                OnMain([answer] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    Json text = {{"result", "http request error"}, {"statusCode", kNoAnswer}};
                    if (answer && answer->is_object()) {
                        const auto error = answer->find("error");
                        text = {{"result", answer->value("result", Json())},
                                {"statusCode", error != answer->end() && error->is_number() ? error->get<int>() : 0}};
                    }
                    const bool succeeded = text["statusCode"] == kSuccess;
                    bridge->SendToHandler(succeeded ? "onRandomGameUserList" : "onFailedToRandomGameUserList", text);
                });
            });
    });
}

void MirvenHubBridge::requestGameFriend(const std::string& userId) {
    OnMain([userId] {
        if (Auth() != nullptr)
            Auth()->requestGameFriendWithCompletionHandler(userId, AnswerLater("RequestGameFriend"));
    });
}

void MirvenHubBridge::acceptFriend(const std::string& userId) {
    OnMain([userId] {
        if (Auth() != nullptr)
            Auth()->acceptFriendWithCompletionHandler(userId, AnswerLater("AcceptFriend"));
    });
}

void MirvenHubBridge::refuseFriend(const std::string& userId) {
    OnMain([userId] {
        if (Auth() != nullptr)
            Auth()->refuseFriendWithCompletionHandler(userId, AnswerLater("RefuseFriend"));
    });
}

void MirvenHubBridge::getFriendRequestList() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->loadFriendRequestListWithCompletionHandler(ResultLater("GetFriendRequestList"));
    });
}

void MirvenHubBridge::getFriendsEx() {
    OnMain([] {
        Mirven::MVLocalUser::localUser().getFriendsExWithHandler(
            [](const std::optional<Json>& result, MirvenError::Ptr error) {
                Mirven::MirvenLog::log("In iOS bridge, getFriendsExWithHandler result:%s",
                                       Described(result, error).c_str());
                OnMain([result, error] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    Mirven::MirvenLog::log(error ? "In iOS bridge, onFailedToGetFriendsEx callback function called"
                                                 : "In iOS bridge, onGetFriendsEx callback function called");
                    bridge->Answer("GetFriendsEx", result, error);
                });
            });
    });
}

void MirvenHubBridge::_resetFriendsExCacheTime() {
    Mirven::MVLocalUser::localUser().resetFriendsExCacheTime();
}

void MirvenHubBridge::_getInflowFriends() {
    OnMain([] {
        Mirven::MVLocalUser::localUser().getInflowFriendsWithHandler(
            [](const std::optional<Json>& result, MirvenError::Ptr error) {
                Mirven::MirvenLog::log("In iOS bridge, getInflowFriends result:%s", Described(result, error).c_str());
                OnMain([result] {
                    if (MirvenHubBridge* bridge = Current())
                        bridge->SendToHandler("onGetInflowFriends", successText(result.value_or(Json::array())));
                });
            });
    });
}

void MirvenHubBridge::_getInvitationList() {
    OnMain([] {
        Mirven::MVLocalUser::localUser().getInvitationListWithHandler([](const Json& list) {
            OnMain([list] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->SendToHandler("onGetInvitationList",
                                          successText(list.is_null() ? Json::array() : list));
            });
        });
    });
}

void MirvenHubBridge::queryRegistedPhoneInfo() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->queryRegistedPhoneInfoWithHandler(ResultLater("QueryRegistedPhoneInfo"));
    });
}

void MirvenHubBridge::registPhoneNumber(const std::string& phoneNumber) {
    OnMain([phoneNumber] {
        if (Auth() == nullptr)
            return;
        Auth()->registPhoneNumberWithHandler(phoneNumber, [](MirvenError::Ptr error) {
            OnMain([error] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->Answer("RegistPhoneNumber", Json("request successed"), error);
            });
        });
    });
}

void MirvenHubBridge::registSocialId(const std::string& socialId, int socialType) {
    OnMain([socialId, socialType] {
        if (Auth() != nullptr)
            Auth()->registSocialId(socialType, socialId,
                                   AnswerLater("RegistSocialId", Form::Split, &MirvenHubBridge::m_FacebookHandler));
    });
}

void MirvenHubBridge::setSocialFriends(const std::string& socialFriends) {
    OnMain([socialFriends] {
        if (Auth() == nullptr)
            return;
        const Json parsed = Orvex::BoundedJsonReader::ParseOrdered(socialFriends, "social friends");
        Json friends = Json::array();
        if (parsed.is_array())
            friends = parsed;
        Auth()->setSocialFriendsWithCompletionHandler(
            friends, AnswerLater("SetSocialFriends", Form::Split, &MirvenHubBridge::m_FacebookHandler));
    });
}

} // namespace Game
