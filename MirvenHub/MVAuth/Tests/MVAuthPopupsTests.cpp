// MirvenHub/MVAuth/Tests/MVAuthPopupsTests.cpp
// The system pop-up, the endpoint probe, new-article checks, web APIs and federate codes.
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

// Checks the system pop-up and how it stops the client's requests, the probe that picks the
// endpoint, and several small hub requests. The tests turn the event loop until a HubOutcome or a
// request count shows the answer. The pop-up handler is static on MVAuth, so it outlives a client
// and is cleared after each test. MVAuthSmallRequestsTest adds a sign-in, and its tests work on
// whichever server the client then uses.
testing::Environment* const g_PopupEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

constexpr const char* kPopupPath = "/account/idp/v1/popup/system";

class MVAuthPopupsTest : public HubClientFixture {
protected:
    void TearDown() override {
        // The handlers set here capture a test's local variable, so none may stay installed once
        // that test has returned.
        MVAuth::setSystemPopupHandler(nullptr);
        HubClientFixture::TearDown();
    }
    bool Answered(const HubOutcome& outcome) {
        return TurnUntil([&] { return outcome.calls > 0; });
    }
    // The check's requests have all been answered.
    void Check(MVAuth& auth, size_t asked) {
        // The second argument is the total of pop-up requests the hub has seen so far, not the
        // number this check adds.
        auth.checkSystemPopup();
        ASSERT_TRUE(TurnUntil([&] { return CountRequests(m_Hub, kPopupPath) == asked; }));
        // The hub counts a request before the client has handled the answer, so the loop runs on
        // until nothing is left to do.
        m_Loop.RunUntilIdle();
    }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
};

TEST_F(MVAuthPopupsTest, OnlyAPopupWithAnIdShowsAndItStopsTheClientsExchanges) {
    // The probe fails, so every request stays on the default endpoint.
    UseEndpoints(m_Hub.GetURL(""), kDownUrl);
    MVAuth& auth = Create();
    // A pop-up that is plain text instead of an object must be passed over.
    m_Hub.SetSystemPopup("maintenance");
    Check(auth, 1);
    // An id of 0 counts as no pop-up.
    m_Hub.SetSystemPopup(Json{{"system_popup_id", 0}});
    Check(auth, 2);
    EXPECT_EQ(auth.shownSystemPopup(), nullptr);
    m_Hub.SetSystemPopup(Json{{"system_popup_id", 5},
                              {"system_popup_title", "Closed"},
                              {"system_popup_content", "Back soon"},
                              {"system_popup_button", "OK"},
                              {"popup_url", "https://example.org/notice"}});
    // Called directly here: this time the wait is for the pop-up itself, not for a request count.
    auth.checkSystemPopup();
    ASSERT_TRUE(TurnUntil([&] { return auth.shownSystemPopup() != nullptr; }));
    Orvex::AlertView& popup = *auth.shownSystemPopup();
    EXPECT_EQ(popup.GetTag(), 4);
    EXPECT_EQ(popup.GetTitle(), "Closed");
    EXPECT_EQ(popup.GetMessage(), "Back soon");
    EXPECT_EQ(popup.GetNumberOfButtons(), 1);
    // Pressing the button closes the pop-up and opens its URL through the application.
    popup.PressButton(0);
    ASSERT_EQ(m_App.GetOpenedURLs().size(), 1u);
    EXPECT_EQ(m_App.GetOpenedURLs()[0], "https://example.org/notice");
    // Closed before the game set its handler: every handler set from now runs at once.
    int handled = 0;
    MVAuth::setSystemPopupHandler([&handled] { ++handled; });
    MVAuth::setSystemPopupHandler([&handled] { ++handled; });
    EXPECT_EQ(handled, 2);

    // Once the pop-up has been shown the client sends nothing more. The count stays at 3, from the
    // three checks above, and hasNewArticle is never answered.
    auth.checkSystemPopup();
    HubOutcome dropped;
    auth.hasNewArticle(dropped.Flag());
    // Nothing signals that a call will not come, so the loop is turned for a bounded time instead.
    EXPECT_FALSE(TurnAtMost([&] { return dropped.calls > 0; }, 100));
    EXPECT_EQ(CountRequests(m_Hub, kPopupPath), 3u);

    HubOutcome initialised;
    // Initialising again lifts the stop. A handler set afterwards is just stored, so the count
    // stays at 2, and requests are answered again.
    auth.initializeWithCompletionHandler(true, std::nullopt, initialised.Error());
    MVAuth::setSystemPopupHandler([&handled] { ++handled; });
    EXPECT_EQ(handled, 2);
    HubOutcome answered;
    auth.hasNewArticle(answered.Flag());
    EXPECT_TRUE(Answered(answered));
}

TEST_F(MVAuthPopupsTest, TheProbeMovesLaterRequestsToTheAlternateEndpoint) {
    MVAuth& auth = Create();
    // The pop-up request still goes to the default hub. The probe then sets apiDomain to the
    // second server, which it asked exactly once.
    Check(auth, 1);
    ASSERT_TRUE(TurnUntil([&] { return auth.apiDomain().has_value(); }));
    EXPECT_EQ(auth.apiDomain(), m_Second.GetURL(""));
    EXPECT_EQ(CountRequests(m_Second, "/images/chat_domain.html"), 1u);
}

TEST_F(MVAuthPopupsTest, TheDownEndpointsProbeLeavesTheDomain) {
    UseEndpoints(m_Hub.GetURL(""), kDownUrl);
    MVAuth& auth = Create();
    Check(auth, 1);
    // A failed probe leaves apiDomain empty, and the client stays on its default endpoint.
    EXPECT_FALSE(TurnAtMost([&] { return auth.apiDomain().has_value(); }, 100));
}

// Starts each test with a signed-in client, so the tests can send their requests straight away.
class MVAuthSmallRequestsTest : public MVAuthPopupsTest {
protected:
    void SetUp() override {
        MVAuthPopupsTest::SetUp();
        MVAuth& auth = Create();
        LoginOutcome outcome;
        SignIn(outcome);
        // A fatal failure in SetUp makes the framework skip the test's body, so m_Api is set
        // whenever a body runs.
        ASSERT_EQ(outcome.error, nullptr);
        // The probe may or may not have moved the client by now, so the server is picked by the
        // address in use.
        m_Api = auth.apiDomain() == m_Second.GetURL("") ? &m_Second : &m_Hub;
    }
    Orvex::HubServer* m_Api = nullptr;
};

TEST_F(MVAuthSmallRequestsTest, ANewArticleIsOneNewerThanTheLastVisit) {
    m_Api->SetBoardArticleTime(1);
    HubOutcome fresh;
    m_Auth->hasNewArticle(fresh.Flag());
    ASSERT_TRUE(Answered(fresh));
    EXPECT_EQ(fresh.Value(), true);
    // The stored visit now equals the article's time of 1. Only a later article counts as new, so
    // the answer turns to false.
    MVProperties::sharedProperties().setObject(Json(1), "lastArticleTimestamp");
    HubOutcome seen;
    m_Auth->hasNewArticle(seen.Flag());
    ASSERT_TRUE(Answered(seen));
    EXPECT_EQ(seen.Value(), false);
}

TEST_F(MVAuthSmallRequestsTest, TheEventListIsTheHubsBanners) {
    m_Api->AddEventBanner(Json{{"event_id", 4}, {"image", "banner.png"}});
    HubOutcome list;
    m_Auth->requestEventListWithCompletionHandler(list.Result());
    ASSERT_TRUE(Answered(list));
    EXPECT_EQ(list.Value(), Json::array({{{"event_id", 4}, {"image", "banner.png"}}}));
    // The request describes the app and the device as well. Only the presence of these keys is
    // checked, as their values depend on the machine.
    const Json facts = BodyOf(*m_Api, "/account/idp/v1/event/banner/listEx");
    for (const char* key : {"app_version", "device_model", "os_name", "country", "market"})
        EXPECT_TRUE(facts.contains(key)) << key;
}

TEST_F(MVAuthSmallRequestsTest, WebApisGoToTheirPathOrAreRefusedUnsent) {
    HubOutcome mail;
    // This name goes to the e-mail service's path, while "game/ranking" below is appended to the
    // /account/idp/v1/ path.
    m_Auth->webApiWithCompletionHandler(std::string("sendRecoveryMail"), 1, Json{{"email", "a@b.c"}}, mail.Result());
    ASSERT_TRUE(Answered(mail));
    EXPECT_EQ(mail.Value(), "sent");
    m_Api->AddWebApi("/account/idp/v1/game/ranking", Json{{"rank", 3}});
    HubOutcome api;
    m_Auth->webApiWithCompletionHandler(std::string("game/ranking"), 0, std::nullopt, api.Result());
    ASSERT_TRUE(Answered(api));
    EXPECT_EQ(api.Value(), (Json{{"rank", 3}}));
    EXPECT_EQ(CountRequests(*m_Api, "/account/email/v1/sendRecoveryMail"), 1u);
    // Counted before the refused calls, so the comparison after the loop shows that neither was
    // sent.
    const size_t sent = m_Api->GetRequests().size();
    // One case has a known name with method 2, the other an accepted method with no name. Both are
    // refused within the call, so the loop isn't turned.
    for (const auto& [name, method] : {std::pair<std::optional<std::string>, int>{std::string("game/ranking"), 2},
                                       {std::nullopt, 1}}) {
        HubOutcome refused;
        m_Auth->webApiWithCompletionHandler(name, method, std::nullopt, refused.Result());
        EXPECT_EQ(refused.Code(), 902);
        EXPECT_EQ(refused.error->domain(), "Invalid parameter.");
    }
    EXPECT_EQ(m_Api->GetRequests().size(), sent);
}

TEST_F(MVAuthSmallRequestsTest, AFederateCodeValidatesAsItsOwners) {
    HubOutcome code;
    m_Auth->getFederateCode(code.Result());
    ASSERT_TRUE(Answered(code));
    const std::string issued = code.Value()["code"];
    HubOutcome valid;
    m_Auth->validateFederateCode(issued, valid.Result());
    ASSERT_TRUE(Answered(valid));
    // The fallback "?" keeps a missing user id from matching by accident.
    EXPECT_EQ(valid.Value()["user_id"], m_Auth->getUserId().value_or("?"));
    HubOutcome unknown;
    m_Auth->registFederateCode("nope", unknown.Result());
    ASSERT_TRUE(Answered(unknown));
    EXPECT_EQ(unknown.Code(), Orvex::HubServer::kFederateCodeUnknown);
}

// Noon UTC on that day, so the local date is still the 5th in nearly all time zones.
double FifthOfJanuary2015() {
    return 1420459200.0;
}

TEST(MVAuthDate, TodayIsWrittenWithoutPadding) {
    MirvenClock::SetSource(&FifthOfJanuary2015);
    // The year 2015, month 1 and day 5 are written one after the other.
    EXPECT_EQ(MVAuth::getFormattedTodayDate(), "201515");
    MirvenClock::SetSource(nullptr);
}

} // namespace
} // namespace Mirven
