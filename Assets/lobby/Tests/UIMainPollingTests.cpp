// The main event polling as a player meets it: what the request carries, the mailbox and
// achievement badges, the retry pop-up of a failed polling, the pack's closing times on the
// answer's clock, and answers that find their screen replaced, collected or not.
#include "Assets/data/DataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/lobby/Tests/PolledLobbyTest.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/startup/IIABManager.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedQuarantine.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Tools/GameServer/PeerBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using C = UIMain;

class UIMainPollingTest : public PolledLobbyTest {
protected:
    PopupUIManager& Popup() const { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }
};

TEST_F(UIMainPollingTest, RequestCarriesItsPropertiesInOrderTheClanVisitOnlyOnceStored) {
    AuthConnector::isInvitedUser = true;
    IIABManager::shopLocale = 2;
    Show();
    RankData::get_instance()->clanData->clanMemberLastVisitedTime = 1234;
    Poll();
    AuthConnector::isInvitedUser = false;
    IIABManager::shopLocale = 0;
    const std::vector<Orvex::LobbyEventAnswers::Request> requests = Events().GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Orvex::KeysOf(requests[0].header), (std::vector<int16_t>{855, 111, 3, 5}));
    EXPECT_EQ(Orvex::KeysOf(requests[1].header), (std::vector<int16_t>{855, 111, 3, 15136, 5}));
    for (const Orvex::LobbyEventAnswers::Request& request : requests) {
        EXPECT_EQ(Orvex::ValueOf(request.header, 855), 1);
        EXPECT_EQ(Orvex::ValueOf(request.header, 111), 2);
        EXPECT_EQ(Orvex::ValueOf(request.header, 5), 1);
        EXPECT_EQ(request.fault, "");
    }
    EXPECT_EQ(Orvex::ValueOf(requests[1].header, 15136), 1234);
}

TEST_F(UIMainPollingTest, UnreadCountsShowOnTheirBadges) {
    Events().SetNews({12, 1, -1, 0, 0, 0});
    Show();
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::m_spMessageBadge>());
    EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbMessageBadgeCnt>(), "12");
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::m_spAchieveBadge>());

    Events().SetNews({0, 0, -1, 0, 0, 0});
    Poll();
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_spMessageBadge>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_spAchieveBadge>());
}

TEST_F(UIMainPollingTest, FailedPollingKeepsTheScreenShutBehindTheRetryPopup) {
    // internal_db_error: a failure the request sender leaves to the screen.
    Events().RefuseNext(Orvex::LobbyEventAnswers::Kind::kEventPolling, 20011);
    Show();
    ASSERT_TRUE(PopupReading::SingleShown(Popup()));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), "Error");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "The lobby could not be updated.\nPlease try again.");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kNormalCaption), "OK");
    EXPECT_EQ(Popup().mCurPopupType, Common::PopupType::POPUP_ERROR_RETRY_MAIN_EVENT_POLLING);
    EXPECT_FALSE(Screen().enableClick);

    // The pop-up's button sends the polling again.
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    Poll();
    EXPECT_TRUE(Screen().enableClick);
    EXPECT_FALSE(PopupReading::SingleShown(Popup()));
}

// The close times are dated on the clock of the answer that brings them: an hour later on the
// server, a starter pack closing in 600 s closes an hour and 600 s after the first answer's time.
TEST_F(UIMainPollingTest, PackCloseTimesAreOnTheAnswersClockAndKeptForTheMonthlyOffer) {
    Show();
    Events().SetClock(kServerNoon + 3600);
    Events().SetPack({1, 0, 600});
    Poll();
    EXPECT_EQ(ShopDataManager::starterPackCloseTime, kServerNoon + 3600 + 600);

    ShopDataManager::monthlyPackResetTime = 777;
    Events().SetPack({2, 0, 900});
    Poll();
    EXPECT_EQ(ShopDataManager::starterPackCloseTime, kServerNoon + 3600 + 600);
    EXPECT_EQ(ShopDataManager::monthlyPackResetTime, 777);

    Events().SetPack({3, 12, 86400});
    Poll();
    EXPECT_EQ(ShopDataManager::monthlyPackResetTime, kServerNoon + 3600 + 86400);
    EXPECT_EQ(Screen().packRemainTime, 12);
    ShopDataManager::starterPackCloseTime = 0;
    ShopDataManager::monthlyPackResetTime = 0;
}

// The answer still credits the day's coins to the player's data, but its completion never runs.
TEST_F(UIMainPollingTest, AnswerForAReplacedScreenRunsNoCompletion) {
    Show();
    Events().SetDailyRewards({{1, {{315, 500}}}}, 0);
    int completions = 0;
    Screen().RequestMainEventPolling([&](int32_t, const brask::protocol::game_item_info*, int32_t) { ++completions; });
    DestroyScreenAndSettle(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(DataManager::GetStore()->playerCoin(), 500);
}

// A request the lobby sends whose answer runs on the screen.
struct PendingRequest {
    const char* name;
    void (*send)(UIMain& screen);
};

// The heap's checking mode on for a case: every object the case makes is watched, and any use of
// one after the collector took it is reported at once.
class CheckedUIMainRequestTest : public UIMainPollingTest, public testing::WithParamInterface<PendingRequest> {
protected:
    void SetUp() override {
        if (!Orvex::ManagedQuarantine::SetEnabled(true))
            GTEST_SKIP() << "the heap's checking mode needs AddressSanitizer";
    }
    void TearDown() override { Orvex::ManagedQuarantine::SetEnabled(false); }

    // The lobby shown, then replaced with the request's answer on the way; its address inverted.
    // Out of line, so that the stack of the case itself never holds the screen.
    __attribute__((noinline)) uintptr_t ReplaceWithAnswerPending() {
        Show();
        UIMain& screen = Screen();
        m_SentAfter = Ticket();
        GetParam().send(screen);
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(&screen).gameObject());
        return ~reinterpret_cast<uintptr_t>(&screen);
    }
    // Collections and safe points until the object is collected or the rounds run out.
    static bool CollectedIn(uintptr_t hidden, int rounds) {
        for (int round = 0; round < rounds && !Collected(hidden); ++round) {
            ClearStackBelow();
            Orvex::ManagedHeap::Collect();
            Orvex::ManagedHeap::RunPendingFinalizers();
        }
        return Collected(hidden);
    }
    __attribute__((noinline, no_sanitize("address"))) static void ClearStackBelow() {
        volatile char scratch[262144];
        for (size_t index = 0; index < sizeof(scratch); ++index)
            scratch[index] = 0;
    }
    static bool Collected(uintptr_t hidden) {
#ifdef ORVEX_ADDRESS_SANITIZER
        return __asan_address_is_poisoned(reinterpret_cast<const void*>(~hidden)) != 0;
#else
        // The cases are skipped: without the sanitizer nothing is held back.
        return hidden == 0;
#endif
    }

    // The lobby sender's ticket of the request in flight, or of the last one sent.
    uint32_t Ticket() const { return m_Scene.Find("LobbySender").GetComponent<LobbySender>()->m_Ticket; }

    // The ticket of the request before the case's own.
    uint32_t m_SentAfter = 0;
};

// A lobby replaced while an answer is on the way stays a destroyed lobby through collections until
// the answer has run on it, and is collected once the answer let it go.
TEST_P(CheckedUIMainRequestTest, AnswerHoldsItsReplacedScreenUntilItRuns) {
    const uintptr_t screen = ReplaceWithAnswerPending();
    EXPECT_FALSE(CollectedIn(screen, 3));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Ticket() != m_SentAfter && Idle(); }));
    m_Scene.RunFrames(2);
    EXPECT_TRUE(CollectedIn(screen, 20)) << "something else keeps the replaced lobby";
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, CheckedUIMainRequestTest,
    testing::Values(PendingRequest{"EventPolling",
                                   [](UIMain& screen) {
                                       screen.RequestMainEventPolling(
                                           [](int32_t, const brask::protocol::game_item_info*, int32_t) { FAIL(); });
                                   }},
                    PendingRequest{"ReviewReward", [](UIMain& screen) { screen.RequestEvaluateReward(); }},
                    PendingRequest{"EventCode", [](UIMain& screen) { screen.OnEventCodeOkButtonClicked(); }}),
    [](const testing::TestParamInfo<PendingRequest>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Game
