// Assets/clan/Tests/ClanRaceRoadTests.cpp
// The clan match and record races' road against the loopback peer: the race the screen chose is
// started and finished at the peer with the requests the garage and the race's result build from
// what the screen stored, on the served track; back in the main scene with the flag the garage
// sets, the main menu's route brings the screen back, on the tab of the race.
#include "Assets/clan/Tests/ClanRaceOpening.h"
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/clan/UIClanRaceScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_finish_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_finish_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_start_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_finish_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_finish_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_start_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/race_ui/requests/RaceResultRequests.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UITools.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace brask::protocol;
using List = Orvex::ClanAnswers::List;

constexpr int32_t kServerKeyProp = 732;
// Used both for the reported race time and for the packed run, so that the two describe a race of
// the same length.
constexpr float kRaceSeconds = 80.0f;
// The start request and the finished race both name this car; a change here reaches both.
const RaceEntry kCar{1011, 1, 50, 0, {}};

// The start's server key; 0 when the peer refused it.
template <typename Req, typename Ans>
int32_t Start(ClanScene& scene, const std::shared_ptr<Req>& built) {
    // Zero stands for three cases: no answer in time, a result other than 1, and an answer without
    // its info. Callers therefore assert a non-zero key before they build the finish.
    NetSender<Req, Ans> start;
    start.GetReq()->CopyFrom(*built);
    std::shared_ptr<Ans> answer;
    start.Send([&](const std::shared_ptr<Ans>& ans) { answer = ans; });
    if (!scene.Lobby().RunUntil([&] { return answer != nullptr; }) || answer->GetResult() != 1)
        return 0;
    return answer->GetAnswerInfo() != nullptr ? answer->GetAnswerInfo()->GetPropTable(kServerKeyProp) : 0;
}

// Sends the request that the race's result builds for the kind and gives back the peer's result
// code, where 1 is success. Zero means that nothing was built or that no answer came.
template <typename Req, typename Ans>
int16_t Finish(ClanScene& scene, RaceResultRequest kind, const FinishedRace& race) {
    const std::shared_ptr<Tovrel::Wave::IObjectBase> built = RaceResultRequests::Build(kind, race);
    if (built == nullptr)
        return 0;
    NetSender<Req, Ans> finish;
    // The cast is unchecked, so the kind passed in and the Req template argument must name the
    // same request.
    finish.GetReq()->CopyFrom(static_cast<const Req&>(*built));
    std::shared_ptr<Ans> answer;
    finish.Send([&](const std::shared_ptr<Ans>& ans) { answer = ans; });
    return scene.Lobby().RunUntil([&] { return answer != nullptr; }) ? answer->GetResult() : 0;
}

// The race as the race's result gathers it from the clan manager the screen filled.
FinishedRace RaceOfChoice(RaceMode mode, int32_t serverKey) {
    // The state is read at the time of the call, so this must run after the screen's press has
    // stored the choice. Taking the track, match and list places from here, not from the seeded
    // numbers, is what puts the screen's own bookkeeping under test.
    const ClanState& clan = *ClanManager::GetState();
    FinishedRace race;
    race.mode = mode;
    race.carNo = kCar.carNo;
    // The car's level at set-up and the level on record are kept equal, as are the laps asked for
    // and the laps raced below.
    race.setUpCarLevel = race.recordCarLevel = kCar.carLevel;
    race.numOfLap = race.racedLap = 2;
    race.raceSeconds = kRaceSeconds;
    race.racePosition = 1;
    // The key comes from Start's answer and ties this finish to the race the peer has just opened.
    race.serverKey = serverKey;
    race.packedRun = Orvex::Testing::PackedRun(kRaceSeconds);
    // The chosen track goes into two fields, the general one and the clan's own; both must follow
    // the same selection.
    race.trackUniqNo = clan.mSelectTrackUniqueNo;
    race.clanMatchSeason = clan.mClanMatchSeason;
    race.clanTrackUniqueNo = clan.mSelectTrackUniqueNo;
    race.clanUniqueNo = clan.mMatchUniqNo;
    race.clanAttackIndex = clan.mAttackIndex;
    race.clanDefenceIndex = clan.mDefenceIndex;
    return race;
}

// Back in the main scene from the race, with the garage's flag: true once the screen stands again.
bool BackFromRace(ClanScene& scene, bool& flag, const char* asset) {
    // The flag is a reference to GameManager's static and is raised before the reload, because the
    // main menu's route looks at it when the scene comes up. The tests then check that it has been
    // lowered again.
    flag = true;
    // WaitFor finds a screen by its clone name, so an old ClanRace(Clone) left standing could pass
    // for the one the route brings back. The other leftovers would keep it from standing alone.
    // DestroyImmediate removes them now, not at the end of the frame.
    for (const char* name : {"ClanRace(Clone)", "PracticeRace(Clone)", "DualGarage(Clone)"})
        if (const OrvexEngine::GameObject screen = scene.Lobby().Find(name))
            OrvexEngine::Object::DestroyImmediate(screen);
    scene.Lobby().ReloadMainScene();
    return scene.WaitFor(asset);
}

class ClanRaceRoad : public testing::Test {
protected:
    // These are statics that outlive a test. An ASSERT that ends a test early could leave a flag
    // raised, and the next test's main scene would then be routed to a race screen.
    void TearDown() override {
        GameManager::mRaceMode = GameManager::RACE_NONE;
        GameManager::isPlayClanMatchAttack = GameManager::isPlayClanMatchRecord = false;
    }
};

TEST_F(ClanRaceRoad, AnAttackFinishesOnTheServedTrackAndTheAttackTabComesBack) {
    ClanScene scene;
    // Second in the list, so that the finish's place in it is the one the peer checks.
    scene.Peer().Clan().SetList(List::kAttacks, {ClanRaceOpening::Attack(1, 1, 0), ClanRaceOpening::Attack(2, 2, 1)});
    UIClanRace* screen = ClanRaceOpening::OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    // The rows are filled in after the screen stands, so the wait covers the row as well as the
    // clicks. Rows are named by their place from zero: "1" is the second entry, Attack(2, 2, 1),
    // the one with a chance left.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        return screen->enableClick && UITools::FindChild(screen->trAttackRaceInfo.gameObject(), "1");
    }));
    ASSERT_TRUE(ClanRaceOpening::Press(UITools::FindChild(screen->trAttackRaceInfo.gameObject(), "1"), "Go"));
    // The garage appearing shows that the press was carried through, so the clan state read next
    // holds the chosen entry.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("DualGarage(Clone)")); }));

    const ClanState& clan = *ClanManager::GetState();
    const int32_t key = Start<gc_ls_player_clan_match_attack_race_start_req, gc_ls_player_clan_match_attack_race_start_ans>(
        scene, ClanRequests::AttackRaceStart(clan.mClanMatchSeason, clan.mMatchUniqNo, kCar, {}));
    ASSERT_NE(key, 0) << "the peer starts the entry the screen chose";
    const int16_t finished =
        Finish<gc_ls_player_clan_match_attack_race_finish_req, gc_ls_player_clan_match_attack_race_finish_ans>(
            scene, RaceResultRequest::kClanAttack, RaceOfChoice(RaceMode::ClanAttack, key));
    EXPECT_EQ(finished, 1) << "the finish names the entry and its place in the list";

    ASSERT_TRUE(BackFromRace(scene, GameManager::isPlayClanMatchAttack, "ClanRace"));
    // The screen has to be looked up again: BackFromRace destroyed the first one, and the old
    // pointer must not be used after it.
    UIClanRace* again = scene.Find<UIClanRace>("ClanRace");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(GameManager::isPlayClanMatchAttack);
    // The tab's sprite tells which tab is open; standing filled alone would not show that the
    // attack tab came back.
    EXPECT_EQ(ClanRaceOpening::SpriteAt(again->trPanel.gameObject(), UIClanRaceScreen::kTabSprite), "cn_battle_red");
}

TEST_F(ClanRaceRoad, ARecordRaceFinishesOnTheServedTrackAndTheRecordsComeBack) {
    ClanScene scene;
    // The peer's record race is track 1 under track_uniq_no 41. The test never repeats the 41: it
    // sends what the screen stored, so a wrong selection shows up as a refused start.
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kMatchRace, {ClanRaceOpening::ServedRace(), 0, {}, {}, {}});
    UIClanPracticeRace* screen = ClanRaceOpening::OpenPractice(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ClanRaceOpening::Press(screen->trPanel.gameObject(), "Start"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("DualGarage(Clone)")); }));

    const ClanState& clan = *ClanManager::GetState();
    // A record race is started by its track, where the attack above is started by the match
    // number.
    const int32_t key = Start<gc_ls_player_clan_match_record_race_start_req, gc_ls_player_clan_match_record_race_start_ans>(
        scene, ClanRequests::RecordRaceStart(clan.mClanMatchSeason, clan.mSelectTrackUniqueNo, kCar, {}));
    ASSERT_NE(key, 0) << "the peer starts the record race on its track";
    const int16_t finished =
        Finish<gc_ls_player_clan_match_record_race_finish_req, gc_ls_player_clan_match_record_race_finish_ans>(
            scene, RaceResultRequest::kClanRecord, RaceOfChoice(RaceMode::ClanRecord, key));
    EXPECT_EQ(finished, 1);

    ASSERT_TRUE(BackFromRace(scene, GameManager::isPlayClanMatchRecord, "PracticeRace"));
    EXPECT_FALSE(GameManager::isPlayClanMatchRecord);
}

} // namespace
} // namespace Game
