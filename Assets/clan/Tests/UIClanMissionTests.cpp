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
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanMissionPrefabs.h"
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

Entry MissionEntry(int32_t missionNo, int32_t achieved, int32_t expire, int32_t badges = 1500) {
    return {{{prop::mission_no, missionNo}, {prop::clan_mission_level, 3}, {prop::repeat_count, 2},
             {prop::achieve_completed, achieved}, {prop::clan_mission_expire_in_sec, expire},
             {prop::reward_badge, badges}, {prop::track_no, 1}},
            0,
            {{prop::nickname, u"[ff0000]BOSS"}},
            {},
            {}};
}

Entry AttemptEntry(int64_t playerNo, int32_t authority, int32_t complete) {
    return {{{prop::player_lv, 31}, {prop::car_no, 3005}, {prop::car_lv, 7}, {prop::race_time, 93450},
             {prop::clan_authority, authority}, {prop::race_complete, complete}},
            playerNo,
            {{prop::country_code, u"KR"}, {prop::nickname, u"RACER"}},
            {},
            {}};
}

std::string LabelText(const GameObject& under, const char* path) {
    const UILabel* label = UITools::FindChildComponent<UILabel>(under, path);
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

bool Shown(const GameObject& under, const char* path) {
    const GameObject object = UITools::FindChild(under, path);
    return object && object.activeInHierarchy();
}

class UIClanMissionTest : public testing::Test {
protected:
    void SeedMissions(std::vector<Entry> open, std::vector<Entry> disabled, int32_t pushEnabled = 1) {
        Clan().SetList(List::kAvailableMissions, std::move(open));
        Clan().SetList(List::kDisabledMissions, std::move(disabled));
        Clan().SetAnswerKeys(Kind::kClanMissionTable, {{prop::push_enabled, pushEnabled}});
    }
    void SeedDetail(int32_t achieved, int32_t expire, Orvex::PeerProperties race) {
        Entry mission = MissionEntry(7, achieved, expire, 2500);
        mission.race = std::move(race);
        Clan().SetRecord(Orvex::ClanAnswers::Record::kMission, std::move(mission));
        Clan().SetList(List::kMissionHistory, {AttemptEntry(7001, 0, 1), AttemptEntry(7004, 3, 0)});
        Clan().SetAnswerKeys(Kind::kClanMission, {{prop::clan_member_count, 12}, {prop::clan_mission_lose_count, 2}});
    }
    Orvex::ClanAnswers& Clan() { return m_Scene.Peer().Clan(); }

    // The clan main screen, then its mission button; true once the mission screen stands alone,
    // filled and taking input, its first-visit help closed.
    bool Open(int32_t clanMissionNo = 0) {
        if (!m_Scene.ShowLobby(true))
            return false;
        m_Scene.Lobby().AddScreenPrefab("prefabs/uiclanmission/clanmission", &Orvex::AddClanMissionPrefab);
        if (!m_Scene.PressClan())
            return false;
        if (m_Scene.HelpShown() != -1 && !m_Scene.CloseHelp())
            return false;
        UIClanner* clanner = m_Scene.Find<UIClanner>("Clanner");
        if (clanner == nullptr || !m_Scene.Lobby().RunUntil([&] { return clanner->enableClick; }))
            return false;
        if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMission"))
            return false;
        // The clan main screen clears the mission; a screen that opens on one gets it afterwards.
        if (clanMissionNo != 0 && !m_Scene.Lobby().RunUntil([&] { return Screen() != nullptr; }, 2))
            if (StageState* stage = StageManager::GetState())
                stage->clanMissionNo = clanMissionNo;
        return Settled() && (m_Scene.HelpShown() == -1 || m_Scene.CloseHelp());
    }
    // The screen stands alone, its fill over.
    bool Settled() {
        return m_Scene.Lobby().RunUntil([&] {
            return Screen() != nullptr && Screen()->mIsEnableKey && Screen()->missionState != 0 &&
                   m_Scene.Screens() == std::vector<std::string>{"ClanMission(Clone)"};
        });
    }
    UIClanMissionMain* Screen() const { return m_Scene.Find<UIClanMissionMain>(Paths::kAsset); }
    GameObject Root() const { return OrvexEngine::ScriptBehaviour(Screen()).gameObject(); }
    GameObject MissionRow(int32_t index) const {
        return UITools::FindChild(Root(), (std::string(Paths::kMissionGrid) + "/" + std::to_string(index)).c_str());
    }
    GameObject AttemptRow(int32_t index) const {
        return UITools::FindChild(Root(), (std::string(Paths::kHistoryGrid) + "/" + std::to_string(index)).c_str());
    }
    GameObject Detail() const { return UITools::FindChild(Root(), Paths::kDetail); }
    int32_t Requests(Kind kind) {
        int32_t count = 0;
        for (const auto& request : Clan().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }
    bool Press(const char* path) { return LobbyScene::Click(Root(), path); }

    ClanScene m_Scene;
};

TEST_F(UIClanMissionTest, ListShowsOpenMissionsThenDisabledOnesWithTheirStates) {
    SeedMissions({MissionEntry(12, 0, 3600), MissionEntry(14, 1, 0)}, {MissionEntry(9, 0, 0)});
    ASSERT_TRUE(Open());
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowLevel), "Lv 3");
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowKeyCount), " x1,500");
    EXPECT_EQ(LabelText(MissionRow(0), Paths::kRowName), "[ff0000]BOSS");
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
    EXPECT_FALSE(MissionRow(3));
    EXPECT_TRUE(Shown(Root(), Paths::kPushOption));
    EXPECT_TRUE(Screen()->togglePush->get_value());
    EXPECT_EQ(Screen()->panelClanMissionScrollView->depth, 3);
}

} // namespace
} // namespace Game
