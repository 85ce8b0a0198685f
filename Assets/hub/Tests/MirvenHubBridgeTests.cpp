// Assets/hub/Tests/MirvenHubBridgeTests.cpp
// The bridge's entry points against the hub service on loopback: answers as JSON at the receiver
// in later frames, the sign-in's codes, the operations not offered, the web API's request ids and
// methods, the yes/no dialog, and the conversions.
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/popups/MVToast.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

// Strings returned by the entry points belong to the caller and are released with free, so the
// tests wrap them at once. A unique_ptr skips its deleter when it holds null, which lets a null
// answer be wrapped and compared with nullptr in the same way.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using OwnedText = std::unique_ptr<char, FreeText>;

TEST_F(HubBridgeScene, InitialisationAndSignInAnswerInLaterFrames) {
    // The chat setting is made before there is a client; the initialisation has to pick it up,
    // which enabledChatting below confirms.
    _mv_setEnabled("timelinechat", 0);
    _mv_initialize("game", "secret", "ND", kHubCallbackObject, "1.0.0", 1);
    // No frame has run yet, so an answer queued inside the call itself would be delivered here and
    // fail the next check. The same step after _mv_login below proves this for the sign-in.
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_TRUE(Answers().empty());
    ASSERT_TRUE(FramesUntil("onInitialize"));
    EXPECT_EQ(Answers().back().text, "");
    ASSERT_NE(Mirven::MVAuth::sharedAuth(), nullptr);
    EXPECT_FALSE(Mirven::MVAuth::sharedAuth()->enabledChatting());
    // The store type is given as "ND" and read back in lower case.
    EXPECT_EQ(Mirven::MVAuth::sharedAuth()->getStoreType(), "nd");
    EXPECT_EQ(OwnedText(_mv_getGuestNickName()), nullptr);
    EXPECT_EQ(_mv_hasToken(), 0);
    EXPECT_EQ(OwnedText(_mv_getAccessToken()), nullptr);

    _mv_login("ignored", "ignored");
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Count("onLogin"), 0u);
    ASSERT_TRUE(FramesUntil("onLogin"));
    // An ordered_json object compares as a sequence of pairs, so this also checks that result
    // comes before statusCode.
    EXPECT_EQ(Parsed("onLogin"), (Json{{"result", "request success"}, {"statusCode", 1000}}));
    EXPECT_EQ(_mv_hasToken(), 1);
    const OwnedText token(_mv_getAccessToken());
    ASSERT_NE(token, nullptr);
    EXPECT_FALSE(std::string(token.get()).empty());
}

TEST_F(HubBridgeScene, ASecondInitialisationKeepsTheFirstClientAndAnswersAgain) {
    Initialize();
    Mirven::MVAuth* first = Mirven::MVAuth::sharedAuth();
    // Both the client id and the store type differ from the first call, so a client built anew
    // would show in the pointer or in clientID.
    _mv_initialize("other", "other", "APPLE", kHubCallbackObject, "1.0.0", 1);
    // Initialize has already left one onInitialize answer, so the wait is for a total of two.
    ASSERT_TRUE(FramesUntil([&] { return Count("onInitialize") == 2; }));
    EXPECT_EQ(Mirven::MVAuth::sharedAuth(), first);
    EXPECT_EQ(first->clientID(), "game");
}

TEST_F(HubBridgeScene, ARefusalWithValueCarriesItAndOthersOnlyTheirTwoKeys) {
    Initialize();
    // Both services get the same refusal, so the expected answer does not depend on which of them
    // takes the login.
    m_Hub.RefuseLogin(Mirven::MVDeviceUtils::uniqueId(), 5103, "blocked", 42);
    m_Second.RefuseLogin(Mirven::MVDeviceUtils::uniqueId(), 5103, "blocked", 42);
    _mv_login_v2();
    ASSERT_TRUE(FramesUntil("onFailedToLogin"));
    EXPECT_EQ(Parsed("onFailedToLogin"), (Json{{"result", "blocked"}, {"statusCode", 5103}, {"value", 42}}));
    // This refusal has a value too, 7, but under code 5104 the answer must leave it out; under
    // 5103 the 42 was passed on.
    m_Hub.RefuseLogin(Mirven::MVDeviceUtils::uniqueId(), 5104, "closed", 7);
    m_Second.RefuseLogin(Mirven::MVDeviceUtils::uniqueId(), 5104, "closed", 7);
    _mv_login_v2();
    ASSERT_TRUE(FramesUntil([&] { return Count("onFailedToLogin") == 2; }));
    EXPECT_EQ(Parsed("onFailedToLogin"), (Json{{"result", "closed"}, {"statusCode", 5104}}));
}

TEST_F(HubBridgeScene, LogoutAndSessionCheckAreRefusedWithinTheCall) {
    Initialize();
    SignIn();
    _mv_logout();
    _mv_isValidSession();
    // The queue is emptied without running a frame, so both answers must have been queued by the
    // calls themselves.
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onFailedToLogout"),
              (Json{{"result", "iOS MirvenHub API does not support logout"}, {"statusCode", 906}}));
    EXPECT_EQ(Parsed("onInvalidSession"),
              (Json{{"result", "iOS MirvenHub API does not support isValidSession"}, {"statusCode", 906}}));
    // A refused logout leaves the session as it was: the token is still there.
    EXPECT_EQ(_mv_hasToken(), 1);
}

TEST_F(HubBridgeScene, TheLocalUserIsTheHubsRecord) {
    Initialize();
    SignIn();
    _mv_localUser();
    ASSERT_TRUE(FramesUntil("onLocalUser"));
    const Json answer = Parsed("onLocalUser");
    EXPECT_EQ(answer["statusCode"], 1000);
    // The fallback "?" turns a missing user id into a failed comparison instead of an exception
    // from an empty optional.
    EXPECT_EQ(answer["result"]["user_id"], Mirven::MVAuth::sharedAuth()->getUserId().value_or("?"));
}

TEST_F(HubBridgeScene, AWebApiRequestIdStaysOffTheWireAndComesBack) {
    Initialize();
    SignIn();
    Api().AddWebApi("/account/idp/v1/game/ranking", Json{{"rank", 3}});
    // The bridge takes requestId 42 out of the parameters, sends the rest, and puts the id back
    // into the answer as a last key.
    _mv_webApi("game/ranking", "POST", R"({"requestId":42,"a":1})");
    ASSERT_TRUE(FramesUntil("onWebApi"));
    EXPECT_EQ(Parsed("onWebApi"), (Json{{"result", {{"rank", 3}}}, {"statusCode", 1000}, {"requestId", 42}}));
    Json sent;
    for (const Orvex::AssetHostRequest& request : Api().GetRequests()) {
        // Searching backwards from position 0 is a prefix test, so a target with a query after the
        // path matches as well. If several match, the last one's body is kept.
        if (request.target.rfind("/account/idp/v1/game/ranking", 0) == 0)
            sent = Json::parse(request.body, nullptr, false);
    }
    // Parsing without exceptions gives a discarded value for a bad body, and no matching request
    // leaves null. Neither is an object, so the test stops here before it reads the keys.
    ASSERT_TRUE(sent.is_object());
    EXPECT_FALSE(sent.contains("requestId"));
    EXPECT_EQ(sent["a"], 1);

    // Parameters that are not JSON do not stop the call: it is still answered, with no requestId
    // because none could be read.
    _mv_webApi("game/ranking", "GET", "not json");
    ASSERT_TRUE(FramesUntil([&] { return Count("onWebApi") == 2; }));
    EXPECT_EQ(Parsed("onWebApi"), (Json{{"result", {{"rank", 3}}}, {"statusCode", 1000}}));
}

TEST_F(HubBridgeScene, MethodsTheHubRefusesAndGameCenterAnswerWithoutAWebApiRequest) {
    Initialize();
    SignIn();
    // The sign-in has made requests of its own, so the check at the end looks only at those added
    // after this count.
    const size_t sent = Api().GetRequests().size();
    _mv_webApi("game/ranking", "PUT", R"({"requestId":1})");
    _mv_webApi("game/ranking", "DELETE", R"({"requestId":2})");
    _mv_webApi("openGameCenter", "GET", R"({"requestId":3})");
    ASSERT_TRUE(FramesUntil([&] { return Count("onWebApi") == 3; }));
    // The answers are sorted by request id, so the test does not depend on the order in which the
    // three calls are answered.
    std::map<int64_t, Json> byId;
    for (const HubAnswer& answer : Answers()) {
        if (answer.method == "onWebApi") {
            const Json text = Json::parse(answer.text);
            byId[text["requestId"].get<int64_t>()] = text;
        }
    }
    // PUT and DELETE are both answered with 902 under their own ids, while openGameCenter reports
    // success.
    EXPECT_EQ(byId[1]["statusCode"], 902);
    EXPECT_EQ(byId[2]["statusCode"], 902);
    EXPECT_EQ(byId[3], (Json{{"result", "success gameCenter open"}, {"statusCode", 1000}, {"requestId", 3}}));
    // The statistics' timed uploads may reach the hub meanwhile: only the refused calls must not.
    const std::vector<Orvex::AssetHostRequest> requests = Api().GetRequests();
    EXPECT_TRUE(std::none_of(requests.begin() + std::ptrdiff_t(sent), requests.end(), [](const auto& request) {
        return request.target.find("/game/ranking") != std::string::npos ||
               request.target.find("openGameCenter") != std::string::npos;
    }));
}

TEST_F(HubBridgeScene, OnlyTheYesNoDialogAnswersAndItsButtonsSayYesAndNo) {
    Initialize();
    _mv_showDialog("Title", "Plain");
    _mv_showYesNoDialog("Title", "Sure?");
    // The dialogs do not appear within the call, so frames are run until both are listed, in the
    // order they were asked for.
    ASSERT_TRUE(FramesUntil([&] { return MirvenHubBridge::instance().shownDialogs().size() == 2; }));
    const auto& dialogs = MirvenHubBridge::instance().shownDialogs();
    // Pressed dialogs leave the list, as the later wait for a size of one shows, so these
    // references are not used after the next frame.
    Orvex::AlertView& plain = *dialogs[0];
    Orvex::AlertView& yesNo = *dialogs[1];
    EXPECT_EQ(plain.GetNumberOfButtons(), 1);
    EXPECT_EQ(yesNo.GetTag(), MirvenHubBridge::kYesNoDialogTag);
    EXPECT_TRUE(plain.PressButton(0));
    EXPECT_TRUE(yesNo.PressButton(1));
    Frame();
    // Both dialogs were pressed but only one answer followed the initialisation: the plain
    // dialog's button reports nothing to the receiver.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"onInitialize", "onShowYesNoDialog"}));
    EXPECT_EQ(Answers().back().text, "yes");

    // Button 1 answered yes above; button 0 of a new dialog must answer no.
    _mv_showYesNoDialog("Title", "Again?");
    ASSERT_TRUE(FramesUntil([&] { return MirvenHubBridge::instance().shownDialogs().size() == 1; }));
    EXPECT_TRUE(MirvenHubBridge::instance().shownDialogs()[0]->PressButton(0));
    Frame();
    EXPECT_EQ(Answers().back().text, "no");
}

TEST_F(HubBridgeScene, ToastsAndTheStageAreAnsweredWithinTheCall) {
    // The toast requests are static and outlast a test, so earlier ones are cleared before
    // counting.
    Mirven::MVToast::clearRequests();
    _mv_showToast("Saved", 1);
    _mv_showToast("Hi", 0);
    const std::vector<Mirven::MVToast::Request> toasts = Mirven::MVToast::requests();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].message, "Saved");
    EXPECT_EQ(toasts[0].duration, 1);
    EXPECT_EQ(toasts[1].duration, 0);
    EXPECT_EQ(_mv_getStage(), 0);
    // A stage that is taken returns 1 and a negative one returns 0. The refused -1 leaves the
    // stored stage at 3, as the last line checks.
    EXPECT_EQ(_mv_setStage(3), 1);
    EXPECT_EQ(_mv_setStage(-1), 0);
    EXPECT_EQ(_mv_getStage(), 3);
}

TEST(HubBridgeConversions, StoreTypesBase64AndJson) {
    // The comparison is exact: "ND" gives 1, while "nd" and the empty text fall back to 0 like
    // "APPLE".
    for (const auto& [text, code] : {std::pair<const char*, int>{"ND", 1}, {"APPLE", 0}, {"", 0}, {"nd", 0}})
        EXPECT_EQ(MirvenHubBridge::storeTypeCode(text), code) << text;
    // One, two and three bytes cover both paddings and none: "a" gives YQ==, "ab" YWI= and "abc"
    // YWJj. The two-byte UTF-8 letter in the last row gives an empty result instead of an
    // encoding.
    for (const auto& [text, encoded] : {std::pair<const char*, const char*>{"a", "YQ=="}, {"ab", "YWI="}, {"", ""},
                                        {"abc", "YWJj"}, {"\xC3\xA9", ""}})
        EXPECT_EQ(MirvenHubBridge::mv_base64String(text), encoded) << text;
    // Any valid JSON comes back as it is, here an array; text that cannot be parsed becomes an
    // empty object, so callers get no exception.
    EXPECT_EQ(MirvenHubBridge::stringToDictionary("[1,2]"), Json::array({1, 2}));
    EXPECT_EQ(MirvenHubBridge::stringToDictionary("{oops"), Json::object());
    // A name that is not UTF-8 still makes an answer, not an exception.
    EXPECT_EQ(MirvenHubBridge::dictionaryToString(Json{{"result", "\xFF"}}), "{\"result\":\"\xEF\xBF\xBD\"}");
    // 3 is both the number of PUT and the fallback: lower-case "get" matches no method name and
    // ends up there.
    for (const auto& [method, number] :
         {std::pair<const char*, int>{"GET", 0}, {"POST", 1}, {"DELETE", 2}, {"PUT", 3}, {"get", 3}})
        EXPECT_EQ(MirvenHubBridge::webApiMethodNumber(method), number) << method;
}

} // namespace
} // namespace Game
