// Assets/hub/MirvenAPIListener.cpp
#include "Assets/hub/MirvenAPIListener.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/hub/HubScriptJson.h"
#include "Assets/hub/HubStartupDoor.h"
#include "Assets/hub/ITimeline.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Components/AuthConnector.h"
#include "OrvexEngine/Api/Application.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <charconv>
#include <optional>

namespace Game {
namespace {

using HubScript::Json;
using Flag = IHubStartup::Flag;

// Turns the hub's JSON answers into the game's next step. On the login path onLogin asks for the
// local user, onLocalUser asks for the invited-user reward, and that answer starts the bundle
// check. Friend and invitation answers go to FriendDataManager by their status code, timeline
// messages to the registered screen. The handlers share AuthConnector's player id and token and
// the start-up flags, which one message sets and a later one reads. Status 1000 counts as success;
// 954 matters only after a failed login, where it ends the application.
constexpr int64_t kQuitStatus = 954;
constexpr int64_t kSuccessStatus = 1000;

// The pointer leads into the given object, so it may be used only while that body is alive. A
// member that is present but holds JSON null still gives a pointer; only a missing one gives
// nullptr.
const Json* Find(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
}

// The lenient reading, for failure texts whose shape is not certain: a body that is no object, a
// missing code or one such as "12" in quotes gives none, where Status insists on an integer.
std::optional<int64_t> IntegerStatus(const Json& body) {
    const Json* status = body.is_object() ? Find(body, "statusCode") : nullptr;
    if (status == nullptr || !status->is_number_integer())
        return std::nullopt;
    return status->get<int64_t>();
}

// The hub login's Retry dialog; without an integer status code the text names no code.
void ShowFailedToLogin(const Json& body) {
    const std::optional<int64_t> status = IntegerStatus(body);
    // With statusCode 12 the dialog has two lines, "Failed to login." and "Errorcode : 12".
    HubStartup().ShowLoginRetry(status ? "Failed to login.\nErrorcode : " + std::to_string(*status)
                                       : "Failed to login.");
}

// The whole text must be the number: for "12a" the conversion stops at the "a", short of the end,
// and the answer is none. An empty text is refused before the conversion.
std::optional<int64_t> DecimalID(const std::string& id) {
    int64_t value = 0;
    const char* end = id.data() + id.size();
    if (id.empty() || std::from_chars(id.data(), end, value).ptr != end)
        return std::nullopt;
    return value;
}

// "user_id" as the decimal text of the hub id: a text as it stands, an integer as its decimal
// value; any other value is no id at all.
std::optional<std::string> UserIDText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    // Unsigned has to be asked first, because the integer test below is true for unsigned values
    // too and would push one above the signed 64-bit range through int64_t, changing its digits.
    if (value.is_number_unsigned())
        return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    return std::nullopt;
}

// Sends the player id as it stands at this moment, so onLocalUser calls this only after it has
// stored the id from the answer.
void StartTracker() {
    Orvex::AttributionTracker& tracker = Orvex::AttributionTracker::Instance();
    tracker.Start(Common::Def::PARTY_TRACK_APP_ID(), Common::Def::PARTY_TRACK_APP_KEY());
    tracker.SetConfiguration("client_id", std::to_string(AuthConnector::playerID));
}

// The status of a parsed body, which must be an integer.
int64_t Status(const Json& body) {
    return HubScript::IntegerMember(body, "statusCode");
}

// The social answers that only tell success from failure: a failure, or any answer of the failure
// message, goes to the friend screens' error event with its code.
void FailOrSucceed(const std::string& msg, bool failureMessage, void (*succeed)()) {
    const int64_t status = Status(HubScript::ParseObject(msg));
    // The failure messages pass a null succeed; that works because failureMessage keeps this
    // branch closed to them. Even a failure message carrying 1000 therefore ends in
    // FailFriendError(1000).
    if (status == kSuccessStatus && !failureMessage)
        succeed();
    else
        FriendDataManager::instance().FailFriendError(status);
}

// A list answer: on success its "result" list, unchanged, else its code.
void ListAnswer(const std::string& msg, void (FriendDataManager::*loaded)(const Json& list),
                void (FriendDataManager::*failed)(int64_t statusCode)) {
    // The body is held in a local for the whole call because the list handed on is taken from it.
    // The two member pointers let each caller pick its own success and failure event.
    const Json body = HubScript::ParseObject(msg);
    const int64_t status = Status(body);
    FriendDataManager& friends = FriendDataManager::instance();
    if (status == kSuccessStatus)
        (friends.*loaded)(HubScript::ArrayMember(body, "result"));
    else
        (friends.*failed)(status);
}

// A plain function, so that FailOrSucceed can take its address; the SMS and the iMessage
// invitations share this one success event.
void SendSmsSuccess() {
    FriendDataManager::instance().SendSmsSuccess();
}

// A body's "result" member, which must be an object with "isExist"; none when the body has no result.
std::optional<bool> ArticleExists(const std::string& msg) {
    // The status code is not looked at here. No result means no news, and the callers then leave
    // their mark as it was, which differs from an answer of false.
    const Json body = HubScript::ParseObject(msg);
    const Json* result = Find(body, "result");
    if (result == nullptr)
        return std::nullopt;
    if (!result->is_object())
        HubScript::Fail("Not an object: result");
    return HubScript::BoolMember(*result, "isExist");
}

void ToTimeline(ITimeline* timeline, void (ITimeline::*operation)(const std::string&),
                const std::string& msg) {
    if (timeline != nullptr)
        (timeline->*operation)(msg);
}

} // namespace

// The id, the token and the flag are all written before ReLogin, so the start-up that begins there
// finds the new user's values. When the plug-in has no token, an empty text replaces the former
// user's.
void MirvenAPIListener::SwitchUser(int64_t playerID, bool directReLogin) {
    AuthConnector::playerID = playerID;
    AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken().value_or("");
    HubStartup().SetFlag(Flag::DirectReLogin, directReLogin);
    HubStartup().ReLogin();
}

void MirvenAPIListener::AnswerLoginGuide(const std::string& msg, bool fromGuidePage) {
    const Json body = HubScript::ParseObject(msg);
    const Json* result = Find(body, "result");
    // Status comes first in the test, so the answer needs an integer code even when it has no
    // result. A code other than 1000 or a result that is no object ends the matter silently.
    if (Status(body) != kSuccessStatus || result == nullptr || !result->is_object())
        return;
    const std::optional<std::string> oldUserId = HubScript::TextMember(*result, "oldUserId");
    const std::optional<std::string> newUserId = HubScript::TextMember(*result, "newUserId");
    // "isMatched" is read only for the guide's own message; the page's answer need not carry it.
    const bool matched = fromGuidePage && HubScript::BoolMember(*result, "isMatched");
    const bool differ = oldUserId.value_or("") != newUserId.value_or("");
    // With old id "7" and new id "9" both sources go on to switch to 9. With "7" and "7" the
    // page's answer stops here, while the guide's message stops only if matched and otherwise
    // switches to 7 again.
    if (!differ && (!fromGuidePage || matched))
        return;
    // A new id that is missing counts as empty, gives no number and so switches nobody.
    if (const std::optional<int64_t> playerID = DecimalID(newUserId.value_or("")))
        SwitchUser(*playerID, !fromGuidePage);
}

// The message is not read. The session is stopped before it is started, so that the start is the
// later of the two calls, and the logo is asked for before the network check.
void MirvenAPIListener::onInitialize(const std::string&) {
    MirvenHubPlugin::MirvenStopSession();
    MirvenHubPlugin::MirvenStartSession();
    MirvenHubPlugin::OpenUrl();
    HubStartup().ShowTitleLogo();
    HubStartup().CheckNetwork();
}

// Start-up would otherwise stall here with nothing shown.
void MirvenAPIListener::onFailedToInitialize(const std::string& msg) {
    ShowFailedToLogin(Orvex::BoundedJsonReader::ParseOrdered(msg, "hub failure"));
}

// A valid session needs no login, so this goes straight to the local user; an invalid one reaches
// the same request by way of Login and onLogin.
void MirvenAPIListener::onValidSession(const std::string&) {
    MirvenHubPlugin::GooglePlayOnStart();
    MirvenHubPlugin::LocalUser();
}

void MirvenAPIListener::onInvalidSession(const std::string&) {
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    MirvenHubPlugin::Login();
}

void MirvenAPIListener::onLogin(const std::string&) {
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_END);
    // Must be decided here, while playerID still holds the value from before this login, since
    // onLocalUser may overwrite it. An id of 0 means no player is known and clears the flag; an id
    // of 7 sets it.
    HubStartup().SetFlag(Flag::GameCenterReLogin, AuthConnector::playerID != 0);
    MirvenHubPlugin::LocalUser();
}

void MirvenAPIListener::onFailedToLogin(const std::string& msg) {
    const Json body = Orvex::BoundedJsonReader::ParseOrdered(msg, "hub login failure");
    // An answer without an integer code compares unequal to 954 and so gets the Retry dialog. On
    // 954 the quitApplication hook is preferred if one is set, and no dialog is shown.
    if (IntegerStatus(body) == kQuitStatus) {
        if (VUXMirvenHubListener::quitApplication)
            VUXMirvenHubListener::quitApplication();
        else
            OrvexEngine::Application::Quit();
        return;
    }
    ShowFailedToLogin(body);
}

// Starts over without first setting an id, a token or the direct flag, unlike SwitchUser.
void MirvenAPIListener::onLogout(const std::string&) {
    HubStartup().ReLogin();
}

// The local user's hub id, token and nickname; after a login with a player known already, the
// same player ends there and another one switches at once.
void MirvenAPIListener::onLocalUser(const std::string& msg) {
    const Json body = HubScript::ParseObject(msg);
    if (const Json* user = Find(body, "result")) {
        if (!user->is_object())
            HubScript::Fail("Not an object: result");
        // An answer without "user_id" skips the id and token but still completes the login below
        // with the values already held.
        if (const Json* userID = Find(*user, "user_id")) {
            const std::optional<std::string> id = UserIDText(*userID);
            if (!id) {
                ShowFailedToLogin(body);
                return;
            }
            VUXMirvenHubListener::hubPlayerID = *id;
            // The text form is stored above, before this check. Fail must not return, because
            // *playerID is read right after it.
            const std::optional<int64_t> playerID = DecimalID(*id);
            if (!playerID)
                HubScript::Fail("Not a decimal hub id: user_id");
            // Both outcomes leave the method, so nickname, country and tracker are not touched.
            // With player 7 known, an answer of 7 does nothing more, and an answer of 9 calls
            // SwitchUser(9, true).
            if (HubStartup().GetFlag(Flag::GameCenterReLogin)) {
                if (*playerID != AuthConnector::playerID)
                    SwitchUser(*playerID, true);
                return;
            }
            AuthConnector::playerID = *playerID;
            AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken().value_or("");
        }
        // Without the member the nickname set earlier stays; when it is present but yields no
        // text, the nickname becomes empty.
        if (Find(*user, "nick_name") != nullptr)
            HubStartup().SetHubNickName(HubScript::TextMember(*user, "nick_name").value_or(""));
    }
    HubStartup().SetDescription("Login Complete.");
    // An unknown country is passed on as an empty text, and the group is set even then. Only the
    // connector's country code is skipped when there is no connector.
    const std::string country = MirvenHubPlugin::GetCountry().value_or("");
    HubStartup().SetCountryGroup(country);
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->SetCountryCode(Orvex::ManagedStringFromUTF8(country.c_str()));
    StartTracker();
    // Keeps the start-up moving: the bundle check is run by the answer to this query, in
    // onQueryInvitedUserReward.
    MirvenHubPlugin::QueryInvitedUserReward();
}

// Start-up would otherwise stall here with nothing shown.
void MirvenAPIListener::onFailedToLocalUser(const std::string& msg) {
    ShowFailedToLogin(Orvex::BoundedJsonReader::ParseOrdered(msg, "hub failure"));
}

// The result is optional: without it isInvitedUser keeps its value. The bundle check follows in
// both cases, or start-up would stop at this answer.
void MirvenAPIListener::onQueryInvitedUserReward(const std::string& msg) {
    const Json body = HubScript::ParseObject(msg);
    if (Find(body, "result") != nullptr)
        AuthConnector::isInvitedUser = HubScript::BoolMember(body, "result");
    HubStartup().CheckAssetBundle();
}

void MirvenAPIListener::onSystemPopup(const std::string&) {
    HubStartup().ReLogin();
}

void MirvenAPIListener::onReconnectRequired(const std::string&) {
    HubStartup().ReLogin();
}

void MirvenAPIListener::onStoreLinkUrl(const std::string& msg) {
    const Json body = HubScript::ParseObject(msg);
    const int64_t status = Status(body);
    const Json* result = Find(body, "result");
    // Success without a result is reported as an error too, and then with code 1000.
    if (status != kSuccessStatus || result == nullptr) {
        FriendDataManager::instance().FailFriendError(status);
        return;
    }
    if (!result->is_object())
        HubScript::Fail("Not an object: result");
    const std::optional<std::string> url = HubScript::TextMember(*result, "down_url");
    const std::optional<std::string> code = HubScript::TextMember(*result, "recommend_code");
    // Both texts are needed, and Fail must not return, since both are dereferenced below.
    if (!url || !code)
        HubScript::Fail("Not a text: down_url or recommend_code");
    FriendDataManager::instance().GetStoreLink(*url, *code);
}

void MirvenAPIListener::onFailedToStoreLinkUrl(const std::string& msg) {
    FailOrSucceed(msg, true, nullptr);
}

void MirvenAPIListener::onSendSms(const std::string& msg) {
    FailOrSucceed(msg, false, &SendSmsSuccess);
}

void MirvenAPIListener::onFailedToSendSms(const std::string& msg) {
    FailOrSucceed(msg, true, nullptr);
}

void MirvenAPIListener::onInviteByIMessage(const std::string& msg) {
    FailOrSucceed(msg, false, &SendSmsSuccess);
}

void MirvenAPIListener::onFailedToInviteByIMessage(const std::string& msg) {
    FailOrSucceed(msg, true, nullptr);
}

void MirvenAPIListener::onFailedToSendInvitationMessage(const std::string& msg) {
    FailOrSucceed(msg, true, nullptr);
}

void MirvenAPIListener::onGetInvitationList(const std::string& msg) {
    ListAnswer(msg, &FriendDataManager::LoadContactListComplete, &FriendDataManager::FailFriendError);
}

// A failure here goes to LoadFriendListFail, not to the general error event that
// onGetInvitationList uses.
void MirvenAPIListener::onGetInflowFriends(const std::string& msg) {
    ListAnswer(msg, &FriendDataManager::LoadInviteListComplete, &FriendDataManager::LoadFriendListFail);
}

// The text is handed on unparsed, together with the message's name, which tells the dialog which
// answer it holds.
void MirvenAPIListener::onGetFriendRequestList(const std::string& msg) {
    MirvenHubPlugin::ShowDialog("onGetFriendRequestList", msg);
}

void MirvenAPIListener::onRandomGameUserList(const std::string& msg) {
    MirvenHubPlugin::ShowDialog("onRandomGameUserList", msg);
}

void MirvenAPIListener::onHasNewArticle(const std::string& msg) {
    if (const std::optional<bool> exists = ArticleExists(msg))
        HubStartup().SetFlag(Flag::NewArticle, *exists);
}

void MirvenAPIListener::onHasNewClanArticle(const std::string& msg) {
    if (const std::optional<bool> exists = ArticleExists(msg))
        HubStartup().SetFlag(Flag::NewClanArticle, *exists);
}

void MirvenAPIListener::onShowLoginGuidePage(const std::string& msg) {
    AnswerLoginGuide(msg, false);
}

// The timeline's messages go to the registered screen unchanged, or nowhere.
#define GAME_TIMELINE_MESSAGES(X)                                                                            \
    X(onSendTimelineMessage, OnSendTimelineMessage)                                                          \
    X(onFailedToSendTimelineMessage, OnFailedToSendTimelineMessage)                                          \
    X(onGetTimelineList, OnGetTimelineList)                                                                  \
    X(onNewTimeline, OnNewTimeline) X(onRefreshTimeline, OnRefreshTimeline)
// Writes one handler for each pair above: the first name is this listener's, the second the
// screen's. A new pair also needs its declaration in the class, or the definition does not
// compile.
#define GAME_TIMELINE_FORWARD(message, operation)                                                            \
    void MirvenAPIListener::message(const std::string& msg) {                                                \
        ToTimeline(uiTimeline, &ITimeline::operation, msg);                                                  \
    }
GAME_TIMELINE_MESSAGES(GAME_TIMELINE_FORWARD)
#undef GAME_TIMELINE_FORWARD
#undef GAME_TIMELINE_MESSAGES

void MirvenAPIListener::onInitTimeline(const std::string& msg) {
    // The screen hears the message before the clan marks change. The marks are set even when no
    // screen is registered, and without looking at the message's status.
    ToTimeline(uiTimeline, &ITimeline::OnInitTimeline, msg);
    if (ClanManager* clans = ClanManager::get_instance()) {
        clans->timeLineInitialized = true;
        clans->timeLineInitializing = false;
    }
}

} // namespace Game
