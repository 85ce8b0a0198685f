// Assets/hub/MirvenFBHelper.h
#pragma once
// The game's Facebook front: sign-in and sign-out, the reward check and app requests, each with
// a callback, and the game object "MirvenFBHelper" that hears the bridge's Facebook and social-id
// answers, calling the waiting callback (once, then cleared) or taking the flow's next step. An
// app request blocks further ones until its answer comes.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct MirvenFBHelper : Orvex::ScriptBehaviourLayout {
    enum ACTION : int32_t { UPDATE = 0, GET_FRIENDS = 1, INVITE = 2, REGIST_USERID = 3, NONE = 4 };

    using ConnectFacebookDelegate = std::function<void()>;
    using AppRequestDelegate = std::function<void(const std::string& msg)>;
    using LoginFacebookDelegate = std::function<void(bool isSuccess)>;
    using LogoutFacebookDelegate = std::function<void()>;
    using UpdateFriendsFromFacebookDelegate = std::function<void(bool isSuccess, int64_t errorCode)>;
    using Text = std::optional<std::string>;

    static constexpr const char* FacebookCallbackMethod = "MirvenFBHelper";

    static MirvenFBHelper* Instance();
    void Awake();

    void LoginFacebook(LoginFacebookDelegate callback);
    // Not offered here: the callback is kept and never called.
    void LoginFacebookWithCustomActivity(LoginFacebookDelegate callback);
    void LogoutFacebook(LogoutFacebookDelegate callback);
    // Obsolete: "Logout() is deprecated, please use LogoutFacebook() instead."
    void Logout();
    bool IsFBLoggedin() const;
    bool IsInvitationFromFacebook() const { return false; }
    void UpdateFriendsFromFacebook(UpdateFriendsFromFacebookDelegate ufDelegate);
    void InviteFriends(const Text& message, AppRequestDelegate callback);
    // Obsolete: "inviteFacebookFriend() is deprecated, please use InviteFriends() instead."
    void inviteFacebookFriend(const Text& userId, const Text& title, const Text& message, AppRequestDelegate callback);
    // Sends the dialog's parameters, empty texts and absent values left out.
    void AppRequest(const Text& message, const std::vector<std::string>* to, const Text& filters,
                    const std::vector<std::string>* excludeIds, std::optional<int32_t> maxRecipients, const Text& data,
                    const Text& title, AppRequestDelegate callback);
    // Obsolete: "MirvenFBGetFriends() is deprecated".
    void MirvenFBGetFriends();
    // Obsolete: "conncetFacebook() is deprecated please use LoginFacebook() instead."
    void conncetFacebook(ConnectFacebookDelegate callback);
    void activeApp(const std::string& fbAppId);
    // Obsolete: "LoginFacebookWithCheckSource() is deprecated"; no effect.
    void LoginFacebookWithCheckSource() {}

    void onInitAndLogin(Orvex::ManagedString* msg);
    void onLoginFacebook(Orvex::ManagedString* msg);
    void onFailedToLoginFacebook(Orvex::ManagedString* msg);
    void onLogoutFacebook(Orvex::ManagedString* msg);
    void onUpdateFriendsFromFacebook(Orvex::ManagedString* msg);
    void onAppRequest(Orvex::ManagedString* msg);
    void onGetFacebookFriendList(Orvex::ManagedString* msg);
    void onFailedToGetFacebookFriendList(Orvex::ManagedString* msg);
    void onRegistSocialId(Orvex::ManagedString* msg);
    void onFailedToRegistSocialId(Orvex::ManagedString* msg);
    void onSetSocialFriends(Orvex::ManagedString* msg);
    void onFailedToSetSocialFriends(Orvex::ManagedString* msg);

    // The flow that is running and the latest signed-in user, for the game and its tests.
    static ACTION CurrentAction();
    static const Text& UserId();

private:
    void SendKeptInvitation();
};

} // namespace Game
