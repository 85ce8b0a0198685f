// Assets/clan/Tests/UIClanMissionTests.cpp
// The clan mission screen as a member reaches it from the clan main screen: the mission list with
// its states and the push option, a mission's detail with its attempts, the reward and the race
// start, and how the screen answers refused requests.
#include "Assets/clan/ClanMissionManager.h"
#include "Assets/clan/ClanMissionScrollList.h"
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanMissionMain.h"
#include "Assets/clan/UIClanMissionScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Tools/ContentBuilder/GameContent/ClanMissionPrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/OptionsAnswers.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::ClanAnswers::Kind;
using List = Orvex::ClanAnswers::List;
using Entry = Orvex::ClanAnswers::Entry;
using prop = brask::prop;
using OrvexEngine::GameObject;
namespace Paths = UIClanMissionScreen;

// Builds a mission for either list. Level 3 and the tagged creator name are the same for each
// mission and are what the tests expect as "Lv 3" and "[ff0000]BOSS"; the default of 1500 badges
// shows as " x1,500".
Entry MissionEntry(int32_t missionNo, int32_t achieved, int32_t expire, int32_t badges = 1500) {
    return {{{prop::mission_no, missionNo}, {prop::clan_mission_level, 3}, {prop::repeat_count, 2},
             {prop::achieve_completed, achieved}, {prop::clan_mission_expire_in_sec, expire},
             {prop::reward_badge, badges}, {prop::track_no, 1}},
            0,
            {{prop::nickname, u"[ff0000]BOSS"}},
            {},
            {}};
}

// Builds one attempt for the detail's history. The caller picks the role, which decides the row's
// background, and whether the race was completed, which decides its result icon. Level, car and
// time are the same for each attempt.
Entry AttemptEntry(int64_t playerNo, int32_t authority, int32_t complete) {
    return {{{prop::player_lv, 31}, {prop::car_no, 3005}, {prop::car_lv, 7}, {prop::race_time, 93450},
             {prop::clan_authority, authority}, {prop::race_complete, complete}},
            playerNo,
            {{prop::country_code, u"KR"}, {prop::nickname, u"RACER"}},
            {},
            {}};
}

// A missing label gives "(none)", so a wrong path does not pass for an empty text. The list test
// expects an empty result on an open mission and needs that difference.
std::string LabelText(const GameObject& under, const char* path) {
    const UILabel* label = UITools::FindChildComponent<UILabel>(under, path);
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

// Asks whether the object is really visible, its parents included: a part left switched on inside
// a hidden panel counts as not shown.
bool Shown(const GameObject& under, const char* path) {
    const GameObject object = UITools::FindChild(under, path);
    return object && object.activeInHierarchy();
}

// Each test gets a new fixture and with it a new scene and peer. The usual path is to seed the
// peer, call Open, click a row and wait for the detail. In missionState, 0 is a screen not yet
// filled, 1 the list and 2 the detail.
class UIClanMissionTest : public testing::Test {
protected:
    // The two lists go to the peer apart and the screen shows them one after the other, the open
    // ones first. The push setting travels with the same table answer.
    void SeedMissions(std::vector<Entry> open, std::vector<Entry> disabled, int32_t pushEnabled = 1) {
        Clan().SetList(List::kAvailableMissions, std::move(open));
        Clan().SetList(List::kDisabledMissions, std::move(disabled));
        Clan().SetAnswerKeys(Kind::kClanMissionTable, {{prop::push_enabled, pushEnabled}});
    }
    // The detail is always mission 7, so a test whose list is clicked must hold a mission 7 as
    // well. The first attempt is a success by role 0, the second a failure by role 3, and 2 losses
    // of 12 members read as "2/12".
    void SeedDetail(int32_t achieved, int32_t expire, Orvex::PeerProperties race) {
        Entry mission = MissionEntry(7, achieved, expire, 2500);
        mission.race = std::move(race);
        Clan().SetRecord(Orvex::ClanAnswers::Record::kMission, std::move(mission));
        Clan().SetList(List::kMissionHistory, {AttemptEntry(7001, 0, 1), AttemptEntry(7004, 3, 0)});
        Clan().SetAnswerKeys(Kind::kClanMission, {{prop::clan_member_count, 12}, {prop::clan_mission_lose_count, 2}});
    }
    Orvex::ClanAnswers& Clan() { return m_Scene.Peer().Clan(); }
    // Mission 7 achieved with its reward of 2,500 badges waiting, the player holding 40, opened on
    // its detail; true once the detail takes input.
    bool OpenAchievedMission() {
        SeedMissions({MissionEntry(7, 1, 0, 2500)}, {});
        SeedDetail(1, 0, {{prop::track_no, 1}, {prop::race_time, 95000}});
        Clan().SetAnswerKeys(Kind::kClanMissionObtainReward, {{prop::clan_mission_reward_target, 1}});
        // The fourth balance is the clan badges, the same place a later test reads from the peer.
        // 40 held and 2,500 to come make 2,540 once the reward is taken.
        Clan().SetBalances({0, 0, 0, 40, 0, 0});
        // The steps run left to right and stop at the first that fails. Waiting for the state and
        // for input together makes sure the detail's answer has been drawn.
        return Open() && LobbyScene::Click(MissionRow(0), Paths::kRowSelect) &&
               m_Scene.Lobby().RunUntil([&] { return Screen()->missionState == 2 && Screen()->mIsEnableKey; });
    }

    // The clan main screen, then its mission button; true once the mission screen stands alone,
    // filled and taking input, its first-visit help closed.
    bool Open(int32_t clanMissionNo = 0) {
        if (!m_Scene.ShowLobby(true))
            return false;
        // The prefab is registered once the lobby is up and before anything asks for it.
        m_Scene.Lobby().AddScreenPrefab("prefabs/uiclanmission/clanmission", &Orvex::AddClanMissionPrefab);
        if (!m_Scene.PressClan())
            return false;
        // HelpShown gives -1 when no help is open. An open help is closed first, so that the
        // mission button is pressed on a clan screen that takes input.
        if (m_Scene.HelpShown() != -1 && !m_Scene.CloseHelp())
            return false;
        UIClanner* clanner = m_Scene.Find<UIClanner>("Clanner");
        if (clanner == nullptr || !m_Scene.Lobby().RunUntil([&] { return clanner->enableClick; }))
            return false;
        if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMission"))
            return false;
        // The clan main screen clears the mission; a screen that opens on one gets it before its atlas
        // is in, as when the main menu opens it after a mission race.
        if (clanMissionNo != 0) {
            // The wait ends as soon as the screen object exists, before its fill, so that the
            // number set below is there when the screen decides between list and detail.
            if (!m_Scene.Lobby().RunUntil([&] { return Screen() != nullptr; }))
                return false;
            StageManager::GetState()->clanMissionNo = clanMissionNo;
        }
        // The mission screen's own first-visit help is closed last. If none came up, the settled
        // screen is enough.
        return Settled() && (m_Scene.HelpShown() == -1 || m_Scene.CloseHelp());
    }
    // The screen stands alone, its fill over.
    bool Settled() {
        return m_Scene.Lobby().RunUntil([&] {
            // The list of screens must hold the mission screen alone, which also shows that the
            // clan main screen has been taken away.
            return Screen() != nullptr && Screen()->mIsEnableKey && Screen()->missionState != 0 &&
                   m_Scene.Screens() == std::vector<std::string>{"ClanMission(Clone)"};
        });
    }
    // The screen is looked up anew on each call, so the pointer does not go stale when the screen
    // closes. It is null until the screen exists, and Root and the row helpers read through it, so
    // they come after that.
    UIClanMissionMain* Screen() const { return m_Scene.Find<UIClanMissionMain>(Paths::kAsset); }
    GameObject Root() const { return OrvexEngine::ScriptBehaviour(Screen()).gameObject(); }
    // Rows are found by their place in the grid. The mission number is not in the name and is read
    // from the row's trigger.
    GameObject MissionRow(int32_t index) const {
        return UITools::FindChild(Root(), (std::string(Paths::kMissionGrid) + "/" + std::to_string(index)).c_str());
    }
    GameObject AttemptRow(int32_t index) const {
        return UITools::FindChild(Root(), (std::string(Paths::kHistoryGrid) + "/" + std::to_string(index)).c_str());
    }
    GameObject Detail() const { return UITools::FindChild(Root(), Paths::kDetail); }
    // Counts over the whole life of the scene, so a test that expects a second request compares
    // with 2 and not with 1.
    int32_t Requests(Kind kind) {
        int32_t count = 0;
        for (const auto& request : Clan().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }
    // Clicks and returns at once. A test that needs the answer waits for it separately.
    bool Press(const char* path) { return LobbyScene::Click(Root(), path); }

    ClanScene m_Scene;
    // A member rather than a local, so that the counter lives as long as the fixture and the
    // delegate's pointer to it stays good after the test body ends.
    int32_t m_Completed = 0;
};

TEST_F(UIClanMissionTest, ListShowsOpenMissionsThenDisabledOnesWithTheirStates) {
    SeedMissions({MissionEntry(12, 0, 3600), MissionEntry(14, 1, 0)}, {MissionEntry(9, 0, 0)});
    ASSERT_TRUE(Open());
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowLevel), "Lv 3");
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowKeyCount), " x1,500");
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowName), "[ff0000]BOSS");
    // One row for each state: 12 is open with an hour left and shows the clock and no result; 14
    // is achieved and shows the gift; 9 comes from the disabled list and shows that its time ran
    // out.
    const struct {
        int32_t row;
        int32_t missionNo;
        const char* result;
        bool gift;
        bool clock;
    } cases[] = {{0, 12, "", false, true}, {1, 14, "RUI_SUCCESS", true, false}, {2, 9, "BTN_COMISSION_TIMEOUT", false, false}};
    for (const auto& c : cases) {
        const GameObject row = MissionRow(c.row);
        ASSERT_TRUE(row) << c.row;
        EXPECT_EQ(row.GetComponent<ClanMissionItemTrigger>()->itemNo, c.missionNo) << c.row;
        EXPECT_EQ(LabelText(row, Paths::kRowResult), c.result) << c.row;
        EXPECT_EQ(Shown(row, Paths::kRowGiftBox), c.gift) << c.row;
        EXPECT_EQ(Shown(row, Paths::kRowTime), c.clock) << c.row;
    }
    // No fourth row: the two lists together hold three missions.
    EXPECT_FALSE(MissionRow(3));
    EXPECT_TRUE(Shown(Root(), Paths::kPushOption));
    EXPECT_TRUE(Screen()->togglePush->get_value());
    EXPECT_EQ(Screen()->panelClanMissionScrollView->depth, 3);
}

// A list built again of two open missions and a disabled one: three rows, the disabled one last,
// and one completion once every row's picture load has ended.
TEST_F(UIClanMissionTest, AListBuildOfThreeMissionsCompletesOnce) {
    SeedMissions({MissionEntry(12, 0, 3600), MissionEntry(14, 1, 0)}, {MissionEntry(9, 0, 0)});
    ASSERT_TRUE(Open());
    ClanMissionScrollList& list = *Screen()->clanMissionScrollList;
    // The delegate captures the pointer by value, so it needs neither the fixture nor this local
    // variable later.
    int32_t* completed = &m_Completed;
    auto* counted = MakeDelegate<ClanMissionScrollList::ScrollListComplete>([completed] { ++*completed; });
    // Added after Open has finished the first build, so the counter sees just the build started on
    // the next line.
    list.add_scrollListComplete(counted);
    list.ShowMissionScrollList();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Completed >= 1; }));
    // The wait above ends at the first completion. Ten more frames let a second one arrive, as
    // would happen if each row reported for itself.
    m_Scene.Lobby().RunFrames(10);
    EXPECT_EQ(m_Completed, 1);
    // The same delegate object has to be passed to take the handler off again, which is why it was
    // kept in a variable.
    list.remove_scrollListComplete(counted);
    const int32_t order[] = {12, 14, 9};
    for (int32_t row = 0; row < 3; ++row) {
        ASSERT_TRUE(MissionRow(row)) << row;
        EXPECT_EQ(MissionRow(row).GetComponent<ClanMissionItemTrigger>()->itemNo, order[row]) << row;
    }
    EXPECT_FALSE(MissionRow(3));
}

TEST_F(UIClanMissionTest, AMissionsDetailShowsItsTrackStateAndAttempts) {
    SeedMissions({MissionEntry(7, 0, 3600)}, {});
    // Weather 2 is what turns the rain icon on, and hurdle 0 leaves the block icon off. Road and
    // weather together choose the two car type icons checked below.
    SeedDetail(0, 3600, {{prop::track_no, 1}, {prop::weather, 2}, {prop::hurdle, 0}, {prop::direction, 0},
                         {prop::lap, 2}, {prop::race_time, 95000}, {prop::road, 3}});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LobbyScene::Click(MissionRow(0), Paths::kRowSelect));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Screen()->missionState == 2 && Screen()->mIsEnableKey; }));
    // The request log is copied, so the reference taken from its end stays good while it is
    // compared.
    const std::vector<Orvex::ClanAnswers::Request> requests = Clan().GetRequests();
    const Orvex::PeerProperties expectedHeader{{prop::mission_no, 7}, {5, 1}};
    EXPECT_EQ(requests.back().header, expectedHeader) << "mission_no, then compressing";
    EXPECT_EQ(StageManager::GetState()->clanMissionNo, 7);
    EXPECT_FALSE(Shown(Root(), Paths::kCategory));
    EXPECT_FALSE(MissionRow(0)) << "the list's rows go with the list view";
    const GameObject detail = Detail();
    EXPECT_EQ(LabelText(detail, Paths::kTrackLevel), "Lv 3");
    // The first number is the count of lost attempts and the second the clan's member count, 2 and
    // 12 in SeedDetail.
    EXPECT_EQ(LabelText(detail, Paths::kJoinUserCount), "2/12");
    EXPECT_EQ(LabelText(detail, Paths::kLapCount), "2 Lap");
    EXPECT_EQ(LabelText(detail, Paths::kCreatorName), "[ff0000]BOSS");
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(detail, Paths::kCreatorName)->markup) << "another player's text";
    EXPECT_TRUE(Shown(detail, Paths::kIconRain));
    EXPECT_FALSE(Shown(detail, Paths::kIconBlock));
    // The three result panels exclude one another. A mission not achieved with time left shows the
    // open one, with its reward.
    EXPECT_TRUE(Shown(detail, "Result-Open"));
    EXPECT_FALSE(Shown(detail, "Result-TimeOut"));
    EXPECT_FALSE(Shown(detail, "Result-Achieved"));
    EXPECT_EQ(LabelText(detail, "Result-Open/Label-RewardCount"), "x2,500");
    // Road 3 in the rain: the icons of car types 1 and 3.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen()->spriteCarTypeIcon->begin()[0]->spriteName),
              GarageDataManager::GetCarTypeIconSpriteName(1));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen()->spriteCarTypeIcon->begin()[1]->spriteName),
              GarageDataManager::GetCarTypeIconSpriteName(3));
    const struct {
        int32_t row;
        const char* background;
        const char* result;
    } attempts[] = {{0, "add_clan_member_gold", "cn_battle_succ"}, {1, "add_clan_member_silver", "add_clan_icon_lost"}};
    // Role 0 gets the gold background and role 3 the silver one, while the result icon follows the
    // completed flag. Level and grade are the same in both rows, since the two attempts share one
    // car and level.
    for (const auto& a : attempts) {
        const GameObject row = AttemptRow(a.row);
        ASSERT_TRUE(row) << a.row;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UISprite>(row, Paths::kAttemptPosition)->spriteName),
                  a.background);
        EXPECT_EQ(Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UISprite>(row, Paths::kAttemptResult)->spriteName),
                  a.result);
        EXPECT_EQ(LabelText(row, Paths::kAttemptLevel), "31");
        EXPECT_EQ(Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UISprite>(row, Paths::kAttemptGrade)->spriteName),
                  "cup_list_car_c2");
    }
}

TEST_F(UIClanMissionTest, AChosenMissionOpensOnItsDetailWithoutATableRequest) {
    const ServedEnglishTexts english;
    SeedMissions({}, {MissionEntry(7, 2, 0)});
    SeedDetail(2, 0, {{prop::track_no, 1}, {prop::road, 1}, {prop::weather, 1}, {prop::race_time, 95000}});
    // With a mission number set, the screen goes straight to the detail. The list is seeded all
    // the same, for the way back.
    ASSERT_TRUE(Open(7));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Screen()->missionState == 2 && Screen()->mIsEnableKey; }));
    // The table must not have been asked for yet. The count of 1 at the end of the test is then
    // the request made by going back.
    EXPECT_EQ(Requests(Kind::kClanMissionTable), 0);
    EXPECT_EQ(Requests(Kind::kClanMission), 1);
    const GameObject detail = Detail();
    EXPECT_TRUE(Shown(detail, "Result-Achieved"));
    // Achieved value 2 is a mission whose reward has been taken: the panel still shows, but with
    // the same text and disabled button that the reward test sees after collecting.
    EXPECT_EQ(LabelText(detail, "Result-Achieved/Label-Btn"), english.Of("BTN_COMISSIONREWARD_4"));
    EXPECT_FALSE(UITools::FindChildComponent<UIButton>(detail, "Result-Achieved/Button")->get_isEnabled());
    // Road 1 without rain: type 0 on the first icon, none on the second.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen()->spriteCarTypeIcon->begin()[0]->spriteName),
              GarageDataManager::GetCarTypeIconSpriteName(0));
    // Type -1 stands for no car type, so the second icon gets the sprite name kept for that.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen()->spriteCarTypeIcon->begin()[1]->spriteName),
              GarageDataManager::GetCarTypeIconSpriteName(-1));
    // Back from the detail asks for the list again.
    ASSERT_TRUE(m_Scene.PressBackKey());
    EXPECT_EQ(Screen()->missionState, 1);
    EXPECT_FALSE(Shown(Root(), Paths::kDetail));
    EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return Requests(Kind::kClanMissionTable) == 1; }));
}

TEST_F(UIClanMissionTest, TheRewardShowsItsTextWithTheNewBadgesAndIsRefusedASecondTime) {
    const ServedEnglishTexts english;
    // The placeholders make the order of the two values visible: {0} is the mission's level and
    // {1} its badges.
    m_Scene.Lobby().Texts({{"COMISSION_POPUP_CLEAR_2", "level {0}: {1} badges"}, {"ERROR_CODE", "Error {0}"}});
    ASSERT_TRUE(OpenAchievedMission());
    ASSERT_TRUE(Press("Panel-Main/Detail/Result-Achieved/Button"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Shown(Root(), Paths::kReward); }));
    // Target 1 reads the text of the key ending in 2, with the level and the badges.
    EXPECT_EQ(LabelText(Root(), "Panel-Reward/Label-Desc"), "level 3: 2500 badges");
    // 40 held plus 2,500 won. The player's store is read while the reward pop-up is still open, so
    // the sum does not depend on closing it.
    EXPECT_EQ(DataManager::GetStore()->playerClanBadge(), 2540) << "the money came with the answer";
    // The back key only closes the reward pop-up; the reward is taken.
    ASSERT_TRUE(m_Scene.PressBackKey());
    EXPECT_FALSE(Shown(Root(), Paths::kReward));
    EXPECT_EQ(Screen()->missionState, 2);
    // The label on the screen is checked apart from the store, since it has to be written again
    // after the money changed.
    EXPECT_EQ(LabelText(Root(), Paths::kBadge), "2,540");
    EXPECT_EQ(LabelText(Detail(), "Result-Achieved/Label-Btn"), english.Of("BTN_COMISSIONREWARD_4"));
    EXPECT_FALSE(UITools::FindChildComponent<UIButton>(Detail(), "Result-Achieved/Button")->get_isEnabled());

    // The button is disabled by now, so the method is called directly to get a second request to
    // the peer.
    Screen()->RequestReward();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Requests(Kind::kClanMissionObtainReward) == 2; }));
    EXPECT_EQ(Clan().GetRequests().back().answered, Orvex::ClanAnswers::kMismatch) << "the peer pays a reward once";
    // The refused second request must not pay again: the peer still holds 2,540 and not 5,040.
    EXPECT_EQ(Clan().GetBalances()[3], 2540);
}

// The reward's callback already finds the answer's badges in the player's money.
TEST_F(UIClanMissionTest, ARewardsBadgesAreHeldBeforeItsCallbackRuns) {
    ASSERT_TRUE(OpenAchievedMission());
    // The balance cannot be -1, so this value means that the callback has not run. The wait below
    // relies on that, and it also keeps the variable alive until the callback has written to it.
    int32_t seen = -1;
    // The request goes through the manager and not through the screen, so nothing the screen does
    // with the answer can hide the order of money and callback.
    ClanMissionManager::get_instance()->RequestClanMissionObtainReward(
        [&seen](int32_t, int32_t, int32_t) { seen = DataManager::GetStore()->playerClanBadge(); }, 7);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return seen != -1; }));
    EXPECT_EQ(seen, 2540);
}

TEST_F(UIClanMissionTest, RewardTextsByTarget) {
    m_Scene.Lobby().Texts({{"COMISSION_POPUP_CLEAR_1", "one {0} {1}"},
                           {"COMISSION_POPUP_CLEAR_2", "two {0} {1}"},
                           {"COMISSION_POPUP_CLEAR_3", "three {0} {1}"}});
    // Empty lists will do, because the method under test reads the level, the badges and the
    // texts, and the first two are set by hand below.
    SeedMissions({}, {});
    ASSERT_TRUE(Open());
    Screen()->mClanMissionLevel = 4;
    Screen()->mRewardBadge = 1200;
    const struct {
        int32_t target;
        const char* text;
    } cases[] = {{1, "two 4 1200"}, {2, "one 4 1200"}, {3, "three 4 1200"}, {4, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Screen()->GetRewardTargetString(c.target), c.text) << c.target;
}

TEST_F(UIClanMissionTest, ThePushToggleSendsTheSettingAndARefusalPutsTheOldOneBack) {
    m_Scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    SeedMissions({MissionEntry(7, 0, 3600)}, {}, 1);
    ASSERT_TRUE(Open());
    UIToggle& toggle = *Screen()->togglePush;
    ASSERT_TRUE(toggle.get_value());
    toggle.OnClick();
    // The toggle is switched off while its request is under way, so a second press cannot send
    // another change before the first is answered.
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(&toggle).enabled()) << "off until the answer";
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Screen()->mIsEnableKey; }));
    const std::vector<Orvex::OptionsAnswers::Request> sent = m_Scene.Peer().Options().GetRequests();
    ASSERT_EQ(sent.size(), 1u);
    const Orvex::PeerProperties expectedHeader{{prop::push_enabled, 0}, {5, 1}};
    EXPECT_EQ(sent.back().header, expectedHeader) << "push_enabled, then compressing";
    // The accepted change leaves the toggle off, and the peer's stored setting agrees with it two
    // checks further down.
    EXPECT_FALSE(toggle.get_value());
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(&toggle).enabled());
    EXPECT_EQ(m_Scene.Peer().Options().GetPushEnabled(), 0);

    // A refused change leaves the setting in force and says so.
    m_Scene.Peer().Options().ScriptResult(9999);
    // The setting is off by now, so this press tries to turn it on. The refusal has to bring the
    // toggle back to off, not to the on it started the test with.
    toggle.OnClick();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    EXPECT_EQ(m_Scene.PopupText(), "Error 9999");
    EXPECT_FALSE(toggle.get_value());
    // The screen keeps the setting in force beside the toggle's own state. Both must stay at the
    // old value, as that is what a refused press is put back to.
    EXPECT_EQ(Screen()->mIsCurPushOption, 0);
    ASSERT_TRUE(m_Scene.PressPopupOk());
    EXPECT_TRUE(Screen()->mIsEnableKey);
    EXPECT_EQ(m_Scene.Peer().Options().GetPushEnabled(), 0);

    // The table reports the setting the player keeps.
    ASSERT_TRUE(m_Scene.PressBackKey());
    ASSERT_TRUE(m_Scene.WaitFor("Clanner"));
}

TEST_F(UIClanMissionTest, AFailedFirstFillSaysSoLeavesTheCoverAndOkAsksAgain) {
    m_Scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    SeedMissions({MissionEntry(7, 0, 3600)}, {});
    // One failure is set, for the table request alone, so the request sent after OK gets the
    // normal answer.
    Clan().FailNext(Kind::kClanMissionTable, 9999);
    // The steps of Open are written out here, because Open waits for a filled screen and this one
    // stops at an error pop-up first.
    ASSERT_TRUE(m_Scene.ShowLobby(true));
    m_Scene.Lobby().AddScreenPrefab("prefabs/uiclanmission/clanmission", &Orvex::AddClanMissionPrefab);
    ASSERT_TRUE(m_Scene.PressClan());
    if (m_Scene.HelpShown() != -1) {
        ASSERT_TRUE(m_Scene.CloseHelp());
    }
    UIClanner* clanner = m_Scene.Find<UIClanner>("Clanner");
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return clanner->enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMission"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    EXPECT_EQ(m_Scene.PopupText(), "Error 9999");
    EXPECT_TRUE(m_Scene.Lobby().RunUntil(
        [&] { return m_Scene.Screens() == std::vector<std::string>{"ClanMission(Clone)"}; }))
        << "the clan main screen is gone";
    // The pop-up stands over the first visit's help: its OK first, then the help's close.
    ASSERT_TRUE(m_Scene.PressPopupOk());
    ASSERT_TRUE(m_Scene.CloseHelp());
    ASSERT_TRUE(Settled());
    // The refused request and the one sent by OK. The row checked next comes from the second.
    EXPECT_EQ(Requests(Kind::kClanMissionTable), 2);
    EXPECT_TRUE(MissionRow(0));
    // The back key, heard from the first fill on, returns to the clan main screen.
    ASSERT_TRUE(m_Scene.PressBackKey());
    ASSERT_TRUE(m_Scene.WaitFor("Clanner"));
    // Going back to the clan main screen clears the chosen mission, so the next visit starts from
    // the list.
    EXPECT_EQ(StageManager::GetState()->clanMissionNo, 0);
}

TEST_F(UIClanMissionTest, APlayerWithoutAClanIsToldSoAndOkTakesHimBackToTheLobby) {
    m_Scene.Lobby().Texts({{"CLAN_BAN_POPUP_DESC", "You belong to no clan"}});
    Clan().SetNoClan();
    ASSERT_TRUE(m_Scene.ShowLobby(false));
    m_Scene.Lobby().AddScreenPrefab("prefabs/uiclanmission/clanmission", &Orvex::AddClanMissionPrefab);
    // The mission screen is opened from the lobby's own button here and not through the clan main
    // screen, which Open uses.
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(m_Scene.Lobby().Screen()).gameObject(),
                                  "PanelMid/Co-Mission"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    EXPECT_EQ(m_Scene.PopupText(), "You belong to no clan");
    // The pop-up stands over the first visit's help: its OK first, then the help's close.
    ASSERT_TRUE(m_Scene.PressPopupOk());
    ASSERT_TRUE(m_Scene.CloseHelp());
    // Counted frames, a bound far above the lobby's loading, so that a screen that stays fails.
    const auto lobbyBack = [&] {
        return m_Scene.Screens() == std::vector<std::string>{"Main(Clone)"} && m_Scene.Lobby().Screen() != nullptr &&
               m_Scene.Lobby().Screen()->enableClick;
    };
    int32_t frames = 0;
    for (; frames < 600 && !lobbyBack(); ++frames)
        m_Scene.Lobby().RunFrames(1);
    ASSERT_TRUE(lobbyBack()) << "the mission screen stays";
    const GameObject lobby = OrvexEngine::ScriptBehaviour(m_Scene.Lobby().Screen()).gameObject();
    EXPECT_TRUE(Shown(lobby, "PanelMid/Co-Mission"));
    EXPECT_TRUE(Shown(lobby, "PanelBot/Clan"));
    EXPECT_FALSE(m_Scene.PopupShown()) << "a pop-up is left over the lobby";
    // One request in all: OK after this answer leaves the screen, where OK after a plain failure
    // asks for the table again.
    EXPECT_EQ(Requests(Kind::kClanMissionTable), 1);
}

TEST_F(UIClanMissionTest, OnlyItsOwnPopupsGiveInputBack) {
    SeedMissions({}, {});
    ASSERT_TRUE(Open());
    // Input is taken away by hand, so that a pop-up's OK giving it back can be seen.
    Screen()->mIsEnableKey = false;
    PopupUIManager* popup = UIClanMissionMain::popupUIManager;
    ASSERT_NE(popup, nullptr);
    // 99 is passed as the pop-up's number and is not one this screen opens its own with. Both use
    // the same pop-up manager, so the screen hears this OK too and must ignore it.
    popup->OpenSinglePopup("title", "another screen's", "OK", 99);
    ASSERT_TRUE(m_Scene.PressPopupOk());
    EXPECT_FALSE(Screen()->mIsEnableKey);
    // The same state with the screen's own pop-up: now OK has to give input back.
    Screen()->OpenBonusPopup("01:35.000");
    ASSERT_TRUE(m_Scene.PressPopupOk());
    EXPECT_TRUE(Screen()->mIsEnableKey);
}

TEST_F(UIClanMissionTest, StartingTheRaceLeavesTheMissionsRaceAndModeForTheGarage) {
    m_Scene.Lobby().Texts({{"COMISSION_FAILBONUS_DESC", "goal {0}"}});
    SeedMissions({MissionEntry(7, 0, 3600)}, {});
    SeedDetail(0, 3600, {{prop::track_no, 1}, {prop::lap, 2}, {prop::race_time, 95000}, {prop::road, 1}});
    ASSERT_TRUE(Open());
    // The flag is set once the list is up and before the mission is chosen, since opening the
    // detail is what shows the bonus text and clears the flag.
    ClanMissionManager::get_instance()->mOpenBonusPopup = 1;
    ASSERT_TRUE(LobbyScene::Click(MissionRow(0), Paths::kRowSelect));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    // The expected text takes the goal time from the detail's label, so the pop-up and the screen
    // must write the same time in the same form.
    EXPECT_EQ(m_Scene.PopupText(), "goal " + LabelText(Detail(), Paths::kGoalTime));
    EXPECT_EQ(ClanMissionManager::get_instance()->mOpenBonusPopup, 0) << "shown once";
    ASSERT_TRUE(m_Scene.PressPopupOk());
    ASSERT_TRUE(Screen()->mIsEnableKey);
    // The loss count and the mission number are left in the manager for the race, which no longer
    // has this screen to ask. The 2 comes from SeedDetail's answer.
    EXPECT_EQ(ClanMissionManager::get_instance()->mClanLoseCount, 2);
    EXPECT_EQ(ClanMissionManager::get_instance()->mSelectMissionNo, 7);

    ASSERT_TRUE(Press(Paths::kStart));
    // The mode and path are read right after the click, with no frames run in between, so the
    // press itself has to set them.
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_CLAN_MISSION);
    EXPECT_EQ(GameManager::mDefaultPath, GameManager::DEFAULT_PATH_MAIN);
    const auto race = ClanMissionManager::get_instance()->mRaceInfo;
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->GetPropTable(prop::race_time), 95000);
    // Compares the pointers and not the contents: the race handed on is the very object of the
    // mission on show, not one built again.
    EXPECT_EQ(race, ClanMissionManager::get_instance()->mMissionInfo->GetRaceInfo()) << "the shown race";
    // Input stays off after the start, so a second press cannot start the race again while the
    // screen is being left.
    EXPECT_FALSE(Screen()->mIsEnableKey);
}

// Start-up lists the race's clan door as filled once the clan screens' classes are in, and the
// door reaches the one manager.
TEST(ClanMissionDoor, IsFilledByTheClanScreensAndReachesTheManager) {
    ClanScene scene;
    ASSERT_TRUE(scene.ShowLobby(true));
    static const char* const kLinked[] = {"OrvexClan"};
    // The check is told that the clan area alone is linked. The setting is shared by the whole
    // program, so it is emptied again once the check is done.
    Orvex::SetLinkedAreas(kLinked);
    Orvex::DeclareModuleAreaDoors(GetClanScreenDoors());
    // Doors of other areas may be listed here without harm to the test; a line that names the clan
    // screens is what fails it.
    for (const std::string& line : Orvex::FindDoorsLeftAtDefault(Orvex::DoorCheck::AtStartup))
        EXPECT_EQ(line.find("the clan screens"), std::string::npos) << line;
    Orvex::SetLinkedAreas({});
    ClanMissionManager& missions = *ClanMissionManager::get_instance();
    missions.mSelectMissionNo = 41;
    missions.mClanLoseCount = 3;
    // The values are written on the manager and read through the door, then the flag goes the
    // other way. Agreement in both directions shows that the door works on this manager and holds
    // no copy.
    IClanMissionManager& door = Orvex::GetModuleInterface<IClanMissionManager>();
    EXPECT_EQ(door.mSelectMissionNo(), 41);
    EXPECT_EQ(door.mClanLoseCount(), 3);
    door.mOpenBonusPopup(1);
    EXPECT_EQ(missions.mOpenBonusPopup, 1);
    // The manager is shared and outlives the test, so the flag is lowered to keep a bonus pop-up
    // from opening in a later one.
    missions.mOpenBonusPopup = 0;
}

} // namespace
} // namespace Game
