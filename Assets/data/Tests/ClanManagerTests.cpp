// Assets/data/Tests/ClanManagerTests.cpp
// The clan manager's requests against the loopback clan peer, which decides the roles, and its clan
// and timeline texts under a fixed clock.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/HubListenerDoor.h"
#include "Assets/data/RankData.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <nlohmann/json.hpp>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_manager_tests {

using Peer = Orvex::ClanAnswers;
using Kind = Peer::Kind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// Drives the clan manager through requests to the loopback peer and compares the client's state
// with what the peer recorded. The fixture seeds the peer with one clan and three members, and
// tests then change its answers through Clan(). Callbacks append result codes to a list, and
// Answered pumps until that list reaches a running total, so the totals in a test follow its order
// of requests. Hub notices are collected here. The last three tests send nothing and call the text
// and parsing functions directly.
class RecordedHub : public IHubListener {
public:
    // Keeps repeats, so two successful fetches of clan 12 give {12, 12} and a missing notice shows
    // as a shorter list.
    void HasNewClanArticle(int32_t clanNo) override { clans.push_back(clanNo); }
    std::vector<int32_t> clans;
};

// 15110 carries the role. In these tests 0 is the master, 1 a submaster and 3 a plain member.
Peer::Entry Member(int64_t playerNo, int32_t authority) {
    return {{{15110, authority}}, playerNo, {{403, u"member"}}, {}, {}};
}

class ClanManagerTest : public DataStoreTest {
protected:
    // The member m_Hub already exists when this body runs, so its address can be installed here.
    // The hub has to be in place before the first clan fetch, which reports to it.
    ClanManagerTest() {
        Orvex::InstallModuleInterface<IHubListener>(&m_Hub);
        HoldMoney(Clan());
        // These values are the baseline of the edit tests: public flag 1 (15102), then 1 and 10,
        // with the welcome text "hello". An edit that passes the same values has nothing to send.
        Clan().SetClan({{{15100, 12}, {15102, 1}, {15103, 1}, {15106, 10}, {15110, 3}},
                        0,
                        {{15107, u"ALPHA"}, {15109, u"hello"}},
                        {},
                        {}});
        // Player 31 already has role 1, so a limit of one submaster is full from the start.
        Clan().SetList(Peer::List::kMembers, {Member(31, 1), Member(32, 3), Member(33, 3)});
    }
    // Reads s_Instance instead of asking for the instance, so teardown does not make a manager
    // just to finalize it. Releasing the instance gives the next test a fresh one, and the hub
    // pointer is cleared because m_Hub dies with the fixture.
    ~ClanManagerTest() override {
        if (ClanManager* manager = ClanManager::s_Instance.load())
            manager->Finalize();
        ClanManager::ReleaseInstance();
        Orvex::InstallModuleInterface<IHubListener>(nullptr);
    }
    Peer& Clan() { return m_Lobby->Clan(); }
    ClanState& Manager() { return *ClanManager::GetState(); }
    // Runs until the callbacks have been called `count` times; the peer's record of the last request.
    Peer::Request Answered(const std::vector<int32_t>& results, size_t count) {
        // `count` is the total since the list was made, not the number of new answers. The last
        // recorded request belongs to the last callback only while a test sends one request at a
        // time.
        EXPECT_TRUE(RunUntil([&] { return results.size() == count; }));
        const auto requests = Clan().GetRequests();
        return requests.empty() ? Peer::Request{} : requests.back();
    }
    // The player's clan fetched, with the peer's role for the sender.
    void FetchClan(Calls& calls, int32_t authority) {
        // The role has to be set before the request, since the fetched clan brings it into
        // mClanAuthority.
        Clan().SetAuthority(authority);
        Manager().RequestPlayerClan(calls.Record());
        // The size is read before any pumping, so this relies on the callback not having run
        // inside the request itself. Each fetch adds one result, which later totals must count.
        Answered(calls.results, calls.results.size() + 1);
    }

    // Each key's text is the key followed by " {0}". A filled text thus shows both key and
    // argument, as in "HOUR 1", and an unfilled one keeps its "{0}".
    KeyTexts m_Texts{"DAY",
                     "HOUR",
                     "MIN",
                     "CLAN_HIGHCLASS",
                     "CLAN_TIMELINE_CLANMSG01",
                     "CLAN_TIMELINE_CLANMSG04",
                     "CLAN_TIMELINE_CLANMSG05",
                     "CLAN_TIMELINE_CLANMSG06",
                     "CLAN_TIMELINE_DAYAGO",
                     "CLAN_TIMELINE_MINAGO",
                     "CLAN_TIMELINE_TIMEAGO"};
    RecordedHub m_Hub;
};

TEST_F(ClanManagerTest, TheClanAnswerFillsTheClanAndResult23510ClearsOnlyTheMark) {
    // RankData is not reset by the fixture, and a visit time other than 0 would put one more
    // property into the header compared below.
    RankData::get_instance()->set_ClanMemberLastVisitedTime(0);
    // 15114 arrives as the daily reward. 15121 is the phase: 1 here lies outside the battle phase,
    // and the 2 used further down is inside it.
    Clan().SetAnswerKeys(Kind::kPlayerClan, {{15114, 5}, {15121, 1}});
    Calls calls;
    ClanState& clan = Manager();
    clan.RequestPlayerClan(calls.Record());
    const Peer::Request sent = Answered(calls.results, 1);
    // The header is compared as an ordered list, so the order in which properties are written
    // matters as well as their values.
    EXPECT_EQ(sent.header, (Properties{{15134, RankData::get_instance()->get_LastestClanMatchSeason()}, {5, 1}}))
        << "no visit time while it is 0";
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    EXPECT_TRUE(clan.mHasClan);
    EXPECT_EQ(clan.mClanNo, 12);
    EXPECT_EQ(clan.mClanName, u"ALPHA");
    EXPECT_EQ(clan.mClanAuthority, 3);
    EXPECT_EQ(clan.mClanDailyReward, 5);
    EXPECT_EQ(clan.mMatchOutcome, -1) << "an empty match result";
    EXPECT_EQ(m_Hub.clans, std::vector<int32_t>{12});

    EXPECT_EQ(clan.mEnemyClan, nullptr) << "no opponent outside the battle phase";

    // In the battle phase, with a match result: the opponent and the result with both clans.
    Clan().SetAnswerKeys(Kind::kPlayerClan, {{15114, 9}, {15121, 2}});
    // Clan 40 serves twice: as the opponent, and as the second clan of the match result, whose own
    // record names no clan number.
    Clan().SetRecord(Peer::Record::kEnemyClan, {{{15100, 40}}, 0, {}, {}, {}});
    Clan().SetRecord(Peer::Record::kMatchResult, {{{15125, 2}, {15124, 5}}, 0, {}, {}, {}});
    clan.RequestPlayerClan(calls.Record());
    Answered(calls.results, 2);
    // The second answer offers 9, but the 5 already held is positive and wins.
    EXPECT_EQ(clan.mClanDailyReward, 5) << "a positive reward is kept";
    ASSERT_NE(clan.mEnemyClan, nullptr);
    EXPECT_EQ(clan.mEnemyClan->GetPropTable(15100), 40);
    EXPECT_EQ(clan.mMatchOutcome, 2);
    ASSERT_NE(clan.mMatchResultClan2, nullptr);
    EXPECT_EQ(clan.mMatchResultClan2->GetPropTable(15100), 40);
    // The latest match has its own pair of fields, which this answer leaves at -1 and null.
    EXPECT_EQ(clan.mLatestMatchOutcome, -1);
    EXPECT_EQ(clan.mLatestMatchResult, nullptr);
    EXPECT_EQ(m_Hub.clans, (std::vector<int32_t>{12, 12}));

    Clan().SetNoClan();
    clan.RequestPlayerClan(calls.Record());
    Answered(calls.results, 3);
    EXPECT_EQ(calls.results.back(), 23510);
    // After 23510 the number, welcome text and clan record still describe the old clan, so a
    // reader has to check mHasClan before using them.
    EXPECT_FALSE(clan.mHasClan);
    EXPECT_EQ(clan.mClanNo, 12) << "the old clan's fields stay";
    ASSERT_NE(clan.mClanInfo, nullptr);
    EXPECT_EQ(clan.mClanWelcome, u"hello");
    EXPECT_EQ(m_Hub.clans.size(), 2u) << "only a successful answer asks the hub";
}

// The last two arguments of the edit are the cancel of a break-up and the leave. Both share
// property 15115, so one request can carry just one of them.
TEST_F(ClanManagerTest, AnEditSendsOnlyWhatChangedAndLeaveWinsOverTheCancel) {
    Calls calls;
    FetchClan(calls, 0);
    ClanState& clan = Manager();
    // Everything equals the held clan, yet a request still goes out and is answered; it merely
    // carries no changed property and no text.
    clan.RequestPlayerEditClan(calls.Record(), u"hello", 1, 1, 10, 0, 0);
    Peer::Request sent = Answered(calls.results, 2);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    EXPECT_TRUE(sent.texts.empty());

    // Public goes from 1 to 0 and the welcome text changes, so those two are sent. The unchanged 1
    // and 10 are left out, and the two flags become a single 15115 with value 1.
    clan.RequestPlayerEditClan(calls.Record(), u"welcome", 0, 1, 10, 1, 1);
    sent = Answered(calls.results, 3);
    EXPECT_EQ(sent.header, (Properties{{15102, 0}, {15115, 1}, {5, 1}})) << "the cancel's place, the leave's value";
    EXPECT_EQ(sent.texts, (Peer::Texts{{15109, u"welcome"}}));
    EXPECT_EQ(calls.results.back(), 1);
    // The client's fields take the edited values once the answer is 1; the refused edit in the
    // next test shows them staying put.
    EXPECT_EQ(clan.mClanPublic, 0);
    EXPECT_EQ(clan.mClanWelcome, u"welcome");
}

// The peer decides who may fire, edit and promote; a refusal reaches the callback with its code
// and leaves the client's clan as it was.
TEST_F(ClanManagerTest, RefusedRolesLeaveTheClanAsItWas) {
    Calls calls;
    FetchClan(calls, 3);
    ClanState& clan = Manager();
    // The first argument is the new role and the last the player. This call, with -1 and 1, is the
    // firing, which role 3 may not do.
    clan.RequestPlayerEidtClanMamber(calls.Record(), -1, 1, 32);
    Answered(calls.results, 2);
    clan.RequestPlayerEditClan(calls.Record(), u"mine now", 0, 1, 10, 0, 0);
    Answered(calls.results, 3);
    // The leading 1 is the fetch; the firing and the edit are each refused with 23506.
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 23506, 23506}));
    EXPECT_EQ(clan.mClanPublic, 1);
    EXPECT_EQ(clan.mClanWelcome, u"hello");
    EXPECT_EQ(clan.mClanAuthority, 3);

    // With the limit at 1 and player 31 in that place, promoting 32 is answered 23509 even though
    // the sender is now the master.
    Clan().SetMaxSubmasters(1);
    FetchClan(calls, 0);
    clan.RequestPlayerEidtClanMamber(calls.Record(), 1, 0, 32);
    // Three results from before, the second fetch as the fourth, and this promotion as the fifth.
    Answered(calls.results, 5);
    EXPECT_EQ(calls.results.back(), 23509);
    // Index 1 is player 32, whose role on the peer is still 3 after the refusal.
    EXPECT_EQ(Clan().GetList(Peer::List::kMembers)[1].properties, (Orvex::PeerProperties{{15110, 3}}));

    // Giving role 0 to another player is a handover: the client lowers its own role from 0 to 3
    // when the answer succeeds.
    clan.RequestPlayerEidtClanMamber(calls.Record(), 0, 0, 32);
    const Peer::Request sent = Answered(calls.results, 6);
    EXPECT_EQ(sent.header, (Properties{{15110, 0}, {5, 1}}));
    EXPECT_EQ(sent.playerNo, 32);
    EXPECT_EQ(clan.mClanAuthority, 3) << "the master's role handed on";

    // Leaving: the next clan request is answered 23510.
    clan.RequestPlayerEditClan(calls.Record(), u"hello", 1, 1, 10, 0, 1);
    Answered(calls.results, 7);
    // The member list callback takes a visit time as a second argument, so the lambda drops it and
    // keeps the code in the shared list.
    clan.RequestPlayerClanMemberList([&](int32_t result, int32_t) { calls.results.push_back(result); });
    Answered(calls.results, 8);
    EXPECT_EQ(calls.results.back(), 23510);
}

// Thirteen applicants, players 100 to 112, fill two pages of six and leave one entry for a third.
TEST_F(ClanManagerTest, JoinRequestsComeInPagesOfSix) {
    std::vector<Peer::Entry> asking;
    for (int64_t i = 0; i < 13; ++i)
        asking.push_back(Member(100 + i, 3));
    Clan().SetList(Peer::List::kJoinRequests, asking);
    Clan().SetMemberListVisitTime(777);
    // Two different times tell old from new: the callback gets the held 55, while RankData moves
    // on to the answer's 777.
    RankData::get_instance()->set_ClanMemberLastVisitedTime(55);
    Calls calls;
    FetchClan(calls, 0);
    ClanState& clan = Manager();
    std::vector<int32_t> visits;
    clan.RequestPlayerClanMemberList([&](int32_t result, int32_t visited) {
        calls.results.push_back(result);
        visits.push_back(visited);
    });
    Answered(calls.results, 2);
    std::vector<size_t> pages;
    for (const auto& page : clan.mJoinRequestPages)
        pages.push_back(page.size());
    EXPECT_EQ(pages, (std::vector<size_t>{6, 6, 1}));
    EXPECT_EQ(visits, std::vector<int32_t>{55}) << "the visit time held before the answer";
    EXPECT_EQ(RankData::get_instance()->get_ClanMemberLastVisitedTime(), 777);

    // An applicant who withdrew: 23523 drops the entry from the held table.
    Clan().SetList(Peer::List::kJoinRequests, {});
    // Also serves as the sign that the callback has run, since it is empty until then.
    std::vector<int32_t> accepted;
    clan.RequestClanJoinAccept([&](int32_t result, int32_t visited, bool) { accepted = {result, visited}; }, 100,
                               false);
    EXPECT_TRUE(RunUntil([&] { return !accepted.empty(); }));
    EXPECT_EQ(accepted, (std::vector<int32_t>{23523, 0}));
    // Player 100 leaves the client's table, 13 - 1 = 12, and the pages are rebuilt from it as 6
    // and 6 with no empty third page.
    EXPECT_EQ(clan.mJoinRequestTable->GetRequestList().size(), 12u);
    pages.clear();
    for (const auto& page : clan.mJoinRequestPages)
        pages.push_back(page.size());
    EXPECT_EQ(pages, (std::vector<size_t>{6, 6}));
    EXPECT_EQ(Clan().GetRequests().back().header, (Properties{{15144, 0}, {15100, 12}, {5, 1}}));
}

TEST_F(ClanManagerTest, ABadgeDrawReportsWhatThePrizeAdded) {
    // Badge draws are answered by the item peer, not the clan peer, so the balances have to be
    // matched there.
    Orvex::ItemAnswers& items = m_Lobby->Items();
    HoldMoney(items);
    // 4,000 coins and 10 badges held on both sides; the draw costs the 10 and pays 1,000 coins.
    ValueMap held;
    held.Set(315, 4000);
    held.Set(321, 10);
    Store().UpdatePlayerMoneyInfo(held);
    // The second and fourth balances are the coins and badges, and repeat the 4,000 and 10 given
    // to the store.
    items.SetBalances({3, 4000, 20, 10, 2, 9});
    items.SetBadgeGacha(10, {{315, 1000}});
    std::vector<int32_t> got;
    Manager().RequestPlayerBadgeGacha([&](int32_t result, int32_t itemNo, int32_t gained) { got = {result, itemNo, gained}; },
                                      10, 10);
    EXPECT_TRUE(RunUntil([&] { return !got.empty(); }));
    // The reported gain is the difference the prize made, 5,000 - 4,000 = 1,000, not the new
    // total.
    EXPECT_EQ(got, (std::vector<int32_t>{1, 315, 1000}));
    EXPECT_EQ(Store().playerCoin(), 5000);
    EXPECT_EQ(Store().playerClanBadge(), 0);
}

// The garage's count of a car card, not the store's card table, is what the player held before.
class CountingGarage : public IGarageDataManager {
public:
    bool IsValidCarCard(int32_t cardNo) override { return cardNo == 1207; }
    // Differs from the 9 put into the store's card table, so the reported gain reveals which
    // holding was read.
    int32_t GetCarCardCount(int32_t cardNo) override { return cardNo == 1207 ? 2 : 0; }
};

TEST_F(ClanManagerTest, ABadgeDrawOfACarCardCountsFromTheGaragesHolding) {
    CountingGarage garage;
    Orvex::InstallModuleInterface<IGarageDataManager>(&garage);
    Orvex::ItemAnswers& items = m_Lobby->Items();
    HoldMoney(items);
    items.SetBadgeGacha(0, {{1207, 3}});
    auto stale = brask::protocol::player_card_info::New();
    // If this count were taken as the earlier holding, the gain would be 3 - 9 = -6 instead of 1.
    stale->SetPropTable(651, 9);
    Store().playerCardDictionary.Set(1207, stale);
    std::vector<int32_t> got;
    Manager().RequestPlayerBadgeGacha([&](int32_t result, int32_t itemNo, int32_t gained) { got = {result, itemNo, gained}; },
                                      0, 0);
    EXPECT_TRUE(RunUntil([&] { return !got.empty(); }));
    // The garage is a local object, so the pointer must be cleared before the test returns. The
    // checks above do not end the test on failure, which keeps this line reachable.
    Orvex::InstallModuleInterface<IGarageDataManager>(nullptr);
    EXPECT_EQ(got, (std::vector<int32_t>{1, 1207, 3 - 2}));
}

TEST_F(ClanManagerTest, RemainingTimesAndTimeAgoLabels) {
    ClanState& clan = Manager();
    const int64_t now = Common::Util::GetCurTime();
    struct Case {
        int64_t left;
        const char* hour;
        const char* minute;
        const char* remain;
    };
    // Hours are the total, so 172,805 seconds read "48h", while the remaining-time label keeps
    // just its largest unit, rounded down: "DAY 2". Likewise 7,140 seconds give "1h", "59m" and
    // "HOUR 1". A time already past counts as 0, and so do 59 seconds, which are less than a
    // minute.
    const Case cases[] = {
        {3600 + 59 * 60, "1h", "59m", "HOUR 1"},
        {-10, "00h", "00m", "MIN 0"},
        {59, "00h", "00m", "MIN 0"},
        {2 * 86400 + 5, "48h", "00m", "DAY 2"},
    };
    for (const Case& c : cases) {
        clan.mSeasonStatusEndTime = now + c.left;
        clan.mBreakUpTime = now + c.left;
        EXPECT_EQ(clan.get_mRemainHour(), c.hour) << c.left;
        EXPECT_EQ(clan.get_mRemainMinute(), c.minute) << c.left;
        EXPECT_EQ(clan.get_mRemainTime(), c.remain) << c.left;
        EXPECT_EQ(clan.get_mRemainBreakUpTime(), c.remain) << c.left;
    }
    // Timeline stamps are universal time in milliseconds, whereas the end times above are seconds
    // compared with GetCurTime.
    const int64_t utc = Common::Util::GetUniversalTime() * 1000;
    EXPECT_EQ(ClanManager::CreateTimeToString(utc - 3 * 86400000LL), "CLAN_TIMELINE_DAYAGO 3");
    // Five hours and one minute round down to 5. Below an hour the label falls to minutes, so 30
    // seconds give 0.
    EXPECT_EQ(ClanManager::CreateTimeToString(utc - 5 * 3600000LL - 60000), "CLAN_TIMELINE_TIMEAGO 5");
    EXPECT_EQ(ClanManager::CreateTimeToString(utc - 30000), "CLAN_TIMELINE_MINAGO 0");
    EXPECT_EQ(ClanManager::GetClanAuthorityString(2), "CLAN_HIGHCLASS {0}");
    EXPECT_EQ(ClanManager::GetClanAuthorityString(4), "");
}

// Timeline messages come from other players and the hub: members of any type give false and the
// empty text, never an exception, and a nickname is only ever an argument of the format.
TEST_F(ClanManagerTest, TimelineMessagesOfAnyShape) {
    struct Case {
        const char* json;
        bool made;
        const char* text;
    };
    // Type 0 passes its message through unformatted. Type 1 picks a text by clanMsgType, where 3
    // leads to CLANMSG04, and turns 7,200 seconds into 2 hours. Both type members must be whole
    // JSON numbers, so "0" and 1.5 are refused. A missing nickname fails where the text needs one,
    // but clanMsgType 5 needs none. A remaining time too large for 32 bits stops at 2147483647.
    const Case cases[] = {
        {R"({"type":0,"msg":"hi {0}"})", true, "hi {0}"},
        {R"({"type":1,"clanMsgType":3,"remainBreakUpTime":7200})", true, "CLAN_TIMELINE_CLANMSG04 2"},
        {R"({"type":1,"clanMsgType":0,"nickname":"{0}{1}<b>"})", true, "CLAN_TIMELINE_CLANMSG01 {0}{1}<b>"},
        {R"({"type":1,"clanMsgType":4,"nickname":"ann"})", true, "CLAN_TIMELINE_CLANMSG05 ann"},
        {R"({"type":1,"clanMsgType":5})", true, "CLAN_TIMELINE_CLANMSG06 {0}"},
        {R"({"type":1,"clanMsgType":6,"nickname":"ann"})", false, ""},
        {R"({"type":2,"msg":"x"})", false, ""},
        {R"({"type":"0","msg":"x"})", false, ""},
        {R"({"type":1.5,"msg":"x"})", false, ""},
        {R"({"type":1,"clanMsgType":"3","remainBreakUpTime":7200})", false, ""},
        {R"({"type":1,"clanMsgType":3,"remainBreakUpTime":"7200"})", false, ""},
        {R"({"type":1,"clanMsgType":0,"nickname":7})", false, ""},
        {R"({"type":1,"clanMsgType":0})", false, ""},
        {R"({"type":0,"msg":null})", false, ""},
        {R"({"type":1,"clanMsgType":3,"remainBreakUpTime":1e300})", true, "CLAN_TIMELINE_CLANMSG04 2147483647"},
        {R"([1,2])", false, ""},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that a refusal has to clear the string, not just return false.
        std::string msg = "stale";
        EXPECT_EQ(ClanManager::CreateMsgFromObject(nlohmann::json::parse(c.json), msg), c.made) << c.json;
        EXPECT_EQ(msg, c.text) << c.json;
    }

    EXPECT_EQ(ClanManager::ParseTimeline("not json"), nullptr);
    EXPECT_EQ(ClanManager::ParseTimeline(R"({"result":[]})"), nullptr);
    EXPECT_EQ(ClanManager::ParseTimeline(R"({"result":{"timelineList":{}}})"), nullptr);
    // Entries are filtered only by being objects: 3 and "x" go, while {"type":5} stays. Whether a
    // type makes a message is decided later, by CreateMsgFromObject.
    const auto list = ClanManager::ParseTimeline(R"({"result":{"timelineList":[{"type":0,"msg":"a"},3,"x",{"type":5}]}})");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, nlohmann::json::parse(R"([{"type":0,"msg":"a"},{"type":5}])")) << "entries not objects skipped";
}

// A member writes a timeline item's message text, so it is read within the bounds of any text from
// outside: nested past them, it makes no message, however sound the rest.
TEST_F(ClanManagerTest, TimelineMessagesNestedPastTheBoundsMakeNone) {
    // The message is a string that itself holds JSON, so it is parsed separately from the item.
    // The extra text goes in before the closing brace, which keeps that inner JSON well formed.
    const auto item = [](const std::string& extra) {
        return nlohmann::json{{"user_id", "u1"}, {"message", R"({"type":0,"msg":"hi")" + extra + "}"}};
    };
    // Shows that the same item makes a message without the extra member, so the refusal below
    // comes from the nesting alone.
    ASSERT_TRUE(ClanManager::TimelineMsgOf(item("")));
    // One array more than the bound, in a member that no message type uses, is enough to refuse
    // the whole text.
    const int depth = Orvex::BoundedJsonReader::kMaxDepth + 1;
    EXPECT_FALSE(ClanManager::TimelineMsgOf(item(R"(,"deep":)" + std::string(depth, '[') + std::string(depth, ']'))));
}

} // namespace clan_manager_tests
} // namespace Game
