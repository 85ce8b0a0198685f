// Assets/hub/MirvenFBHelper.cpp
#include "Assets/hub/MirvenFBHelper.h"

#include "Assets/hub/HubScriptJson.h"
#include "Assets/hub/HubScripts.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <utility>

namespace Game {
namespace {

using F = MirvenFBHelper;

// Holds the Facebook flows as one shared state and moves them on as the bridge's answers arrive. A
// request stores its callback, and where needed an action, in that state before it calls the
// plugin; the matching "on..." method later takes the callback out and calls it, or uses the
// action to choose the next step. An invitation made while signed out is kept in the state and
// sent once an answer to the sign-in names a user. The friends flow goes from social-id
// registration through fetching the list to handing it to the hub, one answer at a time.
struct FacebookState {
    F::Text mUserId;
    F::ACTION action = F::NONE;
    F::Text mUserIdToInvite;
    F::Text mMessage;
    F::Text mTitle;
    F::ConnectFacebookDelegate mConnectCallback;
    F::AppRequestDelegate mAppRequestCallback;
    F::LoginFacebookDelegate mLoginCallback;
    F::LogoutFacebookDelegate mLogoutCallback;
    F::UpdateFriendsFromFacebookDelegate mUFFFCallback;
};

// One state for the whole process, built on first use. It doesn't belong to the component, so
// waiting callbacks and the running action survive if Instance() has to find or make another
// object.
FacebookState& State() {
    static FacebookState state;
    return state;
}

// Static data, which the collector scans.
MirvenFBHelper* g_Facebook = nullptr;

// The callback held, taken out so that a callback may set the next one.
template <typename D>
D Take(D& callback) {
    // The slot is emptied before the caller runs the callback. Clearing it afterwards would wipe
    // out whatever the callback had just stored, and an app request started from inside a callback
    // would still be refused as in progress.
    return std::exchange(callback, nullptr);
}

// Indexed directly by ACTION, so the order must follow the enum's values: INVITE is 2 and gives
// "INVITE". A new action needs its name at the same position.
const char* kActionNames[] = {"UPDATE", "GET_FRIENDS", "INVITE", "REGIST_USERID", "NONE"};

} // namespace

// Looks in the scene before making an object, so a helper already placed there is used and not
// doubled. The new object's name is the same constant the class is registered under.
MirvenFBHelper* MirvenFBHelper::Instance() {
    // A pointer that isn't null is not enough: when the engine's own test of the object comes out
    // false, the lookup is done again.
    if (g_Facebook == nullptr || !OrvexEngine::Object(g_Facebook)) {
        g_Facebook = OrvexEngine::Object::FindObjectOfType<MirvenFBHelper>();
        if (g_Facebook == nullptr)
            g_Facebook = OrvexEngine::GameObject(FacebookCallbackMethod).AddComponent<MirvenFBHelper>();
    }
    return g_Facebook;
}

MirvenFBHelper::ACTION MirvenFBHelper::CurrentAction() {
    return State().action;
}

const MirvenFBHelper::Text& MirvenFBHelper::UserId() {
    return State().mUserId;
}

// Keeps the object across scene loads, since an answer may come after the scene that asked for it
// has gone.
void MirvenFBHelper::Awake() {
    HubScript::Print("MirvenFBHelper | Awake() ");
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
}

// The callback is stored before the plugin is called, so an answer arriving during the call
// already finds it. A second call before the answer replaces the waiting callback.
void MirvenFBHelper::LoginFacebook(LoginFacebookDelegate callback) {
    State().mLoginCallback = std::move(callback);
    MirvenHubPlugin::LoginFacebook();
}

void MirvenFBHelper::LoginFacebookWithCustomActivity(LoginFacebookDelegate callback) {
    State().mLoginCallback = std::move(callback);
}

void MirvenFBHelper::LogoutFacebook(LogoutFacebookDelegate callback) {
    State().mLogoutCallback = std::move(callback);
    MirvenHubPlugin::LogoutFacebook();
}

// Leaves the stored logout callback alone, so one still waiting from LogoutFacebook() is called by
// the next sign-out answer.
void MirvenFBHelper::Logout() {
    MirvenHubPlugin::LogoutFacebook();
}

bool MirvenFBHelper::IsFBLoggedin() const {
    return MirvenHubPlugin::IsFBLoggedin();
}

void MirvenFBHelper::UpdateFriendsFromFacebook(UpdateFriendsFromFacebookDelegate ufDelegate) {
    State().mUFFFCallback = std::move(ufDelegate);
    MirvenHubPlugin::UpdateFriendsFromFacebook();
}

// No user and no title: the recipient becomes an empty text, and the title becomes empty and is
// therefore left out of the parameters.
void MirvenFBHelper::InviteFriends(const Text& message, AppRequestDelegate callback) {
    inviteFacebookFriend(std::nullopt, std::nullopt, message, std::move(callback));
}

// Signed in, the request goes out at once. Otherwise its texts are kept and sign-in is started,
// and onInitAndLogin() sends them through SendKeptInvitation(). In both cases the callback waits
// in the state for onAppRequest().
void MirvenFBHelper::inviteFacebookFriend(const Text& userId, const Text& title, const Text& message,
                                          AppRequestDelegate callback) {
    FacebookState& state = State();
    // The held callback doubles as the busy mark. The second caller is answered at once with an
    // error_message text, while the first request's callback, action and kept texts stay
    // untouched.
    if (state.mAppRequestCallback) {
        HubScript::Print("request in progress.");
        if (callback)
            callback(HubScript::Write(HubScript::Json{{"error_message", "request in progress"}}));
        return;
    }
    state.action = INVITE;
    state.mAppRequestCallback = std::move(callback);
    if (MirvenHubPlugin::IsFBLoggedin()) {
        const std::vector<std::string> to = {userId.value_or("")};
        AppRequest(message, &to, "", nullptr, std::nullopt, "", title.value_or(""), nullptr);
        return;
    }
    state.mUserIdToInvite = userId;
    state.mMessage = message;
    // An absent title is stored as an empty text because AppRequest() drops an empty title but
    // would write an absent one as null.
    state.mTitle = title.value_or("");
    MirvenHubPlugin::FacebookInitAndLogin();
}

// Builds the parameters as a JSON object and hands them over as text. The unnamed callback
// parameter isn't used: the answer goes to the callback held in the state, which is why callers
// here pass nullptr.
void MirvenFBHelper::AppRequest(const Text& message, const std::vector<std::string>* to, const Text& filters,
                                const std::vector<std::string>*, std::optional<int32_t> maxRecipients, const Text& data,
                                const Text& title, AppRequestDelegate) {
    const auto text = [](const Text& value) { return value ? HubScript::Json(*value) : HubScript::Json(nullptr); };
    HubScript::Json parameters = HubScript::Json::object();
    if (message)
        parameters["message"] = *message;
    if (to != nullptr) {
        std::string joined;
        // Joins the ids with commas and no trailing one: {"12", "34"} gives "12,34", and a single
        // empty id gives an empty text that is still sent.
        for (size_t i = 0; i < to->size(); ++i)
            joined += (i == 0 ? "" : ",") + (*to)[i];
        parameters["to"] = joined;
    }
    // Only an empty text is skipped. An absent optional does not equal "", so it passes this test
    // and is written as null; the same holds for data and title below.
    if (filters != "")
        parameters["filters"] = text(filters);
    if (maxRecipients)
        parameters["max_recipients"] = *maxRecipients;
    if (data != "")
        parameters["data"] = text(data);
    if (title != "")
        parameters["title"] = text(title);
    MirvenHubPlugin::FacebookAppRequest(HubScript::Write(parameters));
}

// With a cached list, the friends are reported from it first, and a cache that is still valid ends
// the flow there. Without a cache the action stays GET_FRIENDS, so the friends are reported after
// the new list has been stored.
void MirvenFBHelper::MirvenFBGetFriends() {
    FacebookState& state = State();
    state.action = GET_FRIENDS;
    if (MirvenHubPlugin::HasFBFriendsCache()) {
        HubScript::Print("facebook friends cache exist!");
        MirvenHubPlugin::Friends();
        if (MirvenHubPlugin::IsValidFBFriendsCache())
            return;
        // The stale list has already been reported, so the refresh runs as UPDATE.
        // onSetSocialFriends() then doesn't ask for the friends a second time.
        state.action = UPDATE;
    }
    if (MirvenHubPlugin::IsFBLoggedin())
        MirvenHubPlugin::RegistSocialId(state.mUserId.value_or(""));
    else
        MirvenHubPlugin::FacebookInitAndLogin();
}

void MirvenFBHelper::conncetFacebook(ConnectFacebookDelegate callback) {
    State().mConnectCallback = std::move(callback);
    State().action = REGIST_USERID;
    MirvenHubPlugin::FacebookInitAndLogin();
}

void MirvenFBHelper::activeApp(const std::string& fbAppId) {
    MirvenHubPlugin::FacebookActiveApp(fbAppId);
}

// Runs from onInitAndLogin() with the texts inviteFacebookFriend() kept. The caller's callback has
// been waiting in the state since then.
void MirvenFBHelper::SendKeptInvitation() {
    const FacebookState& state = State();
    const std::vector<std::string> to = {state.mUserIdToInvite.value_or("")};
    AppRequest(state.mMessage, &to, "", nullptr, std::nullopt, "", state.mTitle, nullptr);
}

void MirvenFBHelper::onInitAndLogin(Orvex::ManagedString* msg) {
    const std::string text = Orvex::ManagedStringToUTF8(msg);
    HubScript::Print("OnLoginComplte come msg:" + text);
    const HubScript::Json answer = HubScript::ParseObject(text);
    FacebookState& state = State();
    // An answer without "user_id" counts as a failed sign-in. A waiting app request gets the raw
    // text, which also frees the way for the next request.
    if (!answer.contains("user_id")) {
        if (AppRequestDelegate callback = Take(state.mAppRequestCallback))
            callback(text);
        return;
    }
    // Stored before the connect callback runs, so UserId() called from inside it already gives the
    // new user.
    state.mUserId = HubScript::TextMember(answer, "user_id");
    if (ConnectFacebookDelegate callback = Take(state.mConnectCallback))
        callback();
    // Read after the connect callback, so an action that callback has just set is the one that
    // counts.
    if (state.action == INVITE)
        SendKeptInvitation();
}

void MirvenFBHelper::onLoginFacebook(Orvex::ManagedString* msg) {
    const bool isOpen = HubScript::BoolMember(HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg)), "is_open");
    if (LoginFacebookDelegate callback = Take(State().mLoginCallback))
        callback(isOpen);
}

// Uses the same callback as a completed sign-in, so the caller hears false here and needs no
// separate failure path.
void MirvenFBHelper::onFailedToLoginFacebook(Orvex::ManagedString*) {
    if (LoginFacebookDelegate callback = Take(State().mLoginCallback))
        callback(false);
}

void MirvenFBHelper::onLogoutFacebook(Orvex::ManagedString*) {
    if (LogoutFacebookDelegate callback = Take(State().mLogoutCallback))
        callback();
}

void MirvenFBHelper::onUpdateFriendsFromFacebook(Orvex::ManagedString* msg) {
    const HubScript::Json answer = HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg));
    const int64_t statusCode = HubScript::IntegerMember(answer, "statusCode");
    const bool result = HubScript::BoolMember(answer, "result");
    if (UpdateFriendsFromFacebookDelegate callback = Take(State().mUFFFCallback))
        callback(result, statusCode);
}

// Every member named "to..." is an invited friend, counted once for the statistics.
void MirvenFBHelper::onAppRequest(Orvex::ManagedString* msg) {
    const std::string text = Orvex::ManagedStringToUTF8(msg);
    const HubScript::Json answer = HubScript::ParseObject(text);
    FacebookState& state = State();
    // An error goes to the caller as the text received, without the reshaping done below for a
    // successful answer.
    if (answer.contains("error_message")) {
        HubScript::Print("Facebook AppRequest error.  errorMsg:" + HubScript::Write(answer["error_message"]));
        if (AppRequestDelegate callback = Take(state.mAppRequestCallback))
            callback(text);
        return;
    }
    HubScript::Json result = HubScript::Json::object();
    if (answer.empty()) {
        result["error_message"] = "Malformed request response.  Please file a bug with Facebook here: "
                                  "https://developers.facebook.com/bugs";
    } else {
        HubScript::Json invited = HubScript::Json::array();
        for (const auto& member : answer.items()) {
            // Collects the numbered recipients into one array and copies other members as they
            // are. For example, {"request":"9","to[0]":"11","to[1]":"12"} becomes
            // {"request":"9","to":["11","12"]} and sends two statistics codes.
            if (member.key().rfind("to", 0) == 0) {
                MirvenHubPlugin::SendStatisticsCode("invite", "facebook");
                invited.push_back(member.value());
            } else {
                result[member.key()] = member.value();
            }
        }
        // Set after the loop, and also when no recipient was found, so a non-empty answer always
        // reaches the callback with a "to" array.
        result["to"] = std::move(invited);
    }
    if (AppRequestDelegate callback = Take(state.mAppRequestCallback))
        callback(HubScript::Write(result));
}

void MirvenFBHelper::onGetFacebookFriendList(Orvex::ManagedString* msg) {
    const HubScript::Json answer = HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg));
    // Only the "data" array is passed on; the rest of the answer is dropped.
    MirvenHubPlugin::SetSocialFriends(HubScript::Write(HubScript::ArrayMember(answer, "data")));
}

void MirvenFBHelper::onFailedToGetFacebookFriendList(Orvex::ManagedString* msg) {
    HubScript::Print("onFailedToGetFacebookFriendList msg:" + Orvex::ManagedStringToUTF8(msg));
}

void MirvenFBHelper::onRegistSocialId(Orvex::ManagedString*) {
    HubScript::Print("onRegistSocialId, facebook me/friends api call");
    const ACTION action = State().action;
    // INVITE and NONE stop here: those flows don't need the friend list after a registration.
    if (action == UPDATE || action == GET_FRIENDS || action == REGIST_USERID)
        _mv_getFacebookFreindList();
}

void MirvenFBHelper::onFailedToRegistSocialId(Orvex::ManagedString* msg) {
    HubScript::Print("onFailedToRegistSocialId\r\n" + Orvex::ManagedStringToUTF8(msg));
}

void MirvenFBHelper::onSetSocialFriends(Orvex::ManagedString*) {
    HubScript::Print(std::string("onSetSocialFriends action:") + kActionNames[State().action]);
    // Last step of the friends flow. UPDATE and REGIST_USERID end with the list stored, and only
    // GET_FRIENDS goes on to ask for the friends.
    if (State().action == GET_FRIENDS) {
        HubScript::Print("Friends called in OnSetSocialFriends");
        _mv_friends();
    }
}

void MirvenFBHelper::onFailedToSetSocialFriends(Orvex::ManagedString* msg) {
    HubScript::Print("onFailedToSetSocialFriends\r\n" + Orvex::ManagedStringToUTF8(msg));
}

// Registers the handlers under the names by which messages reach them. A renamed or added handler
// must be changed here too, with the text matching the message sent.
void DefineMirvenFBHelper(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineClass<F, Orvex::ScriptBehaviourLayout>(image, nameSpace, F::FacebookCallbackMethod)
        .Message<&F::Awake>(Messages::Awake)
        .Method<&F::onInitAndLogin>("onInitAndLogin")
        .Method<&F::onLoginFacebook>("onLoginFacebook")
        .Method<&F::onFailedToLoginFacebook>("onFailedToLoginFacebook")
        .Method<&F::onLogoutFacebook>("onLogoutFacebook")
        .Method<&F::onUpdateFriendsFromFacebook>("onUpdateFriendsFromFacebook")
        .Method<&F::onAppRequest>("onAppRequest")
        .Method<&F::onGetFacebookFriendList>("onGetFacebookFriendList")
        .Method<&F::onFailedToGetFacebookFriendList>("onFailedToGetFacebookFriendList")
        .Method<&F::onRegistSocialId>("onRegistSocialId")
        .Method<&F::onFailedToRegistSocialId>("onFailedToRegistSocialId")
        .Method<&F::onSetSocialFriends>("onSetSocialFriends")
        .Method<&F::onFailedToSetSocialFriends>("onFailedToSetSocialFriends");
}

} // namespace Game
