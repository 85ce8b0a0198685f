// Assets/clan/Tests/UIClanRaceTests.cpp
// The clan match and practice screens as a member reaches them from the clan main screen's race
// button, against the loopback peer: the attack tab's entries by their results and attempts, the
// race choices each tab hands to the dual garage, the defence tab after a defence race with its
// track's name clear of its thumbnail, and the clan's records with the player's own and the members
// counted.
#include "Assets/clan/Tests/ClanRaceOpening.h"
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanPracticeRaceScreen.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/clan/UIClanRaceScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanRacePrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace Game {
namespace {

using namespace ClanRaceOpening;

using OrvexEngine::GameObject;
using Entry = Orvex::ClanAnswers::Entry;
using Kind = Orvex::ClanAnswers::Kind;
using List = Orvex::ClanAnswers::List;
using prop = brask::prop;

// Counts the requests of one kind in the peer's own log, so a test can prove that the screen did
// not ask for something, which no look at the screen itself would show.
size_t RequestsOf(ClanScene& scene, Kind kind) {
    size_t count = 0;
    for (const Orvex::ClanAnswers::Request& request : scene.Peer().Clan().GetRequests())
        count += request.kind == kind ? 1 : 0;
    return count;
}

// Entries are named by their place in the served list, counted from 0, so Attack(1, ...) served
// first is row "0". The result tests as false while the entry is not built yet, which lets the
// waits below use it as their condition; waiting for the last row covers the ones before it.
GameObject AttackRow(UIClanRace& screen, int32_t index) {
    return UITools::FindChild(screen.trAttackRaceInfo.gameObject(), std::to_string(index).c_str());
}

// The race mode and the return flags are statics of GameManager and outlive a test's scene. They
// are reset on both sides of each test, so that a mode stored by one Go press cannot satisfy or
// spoil the next test's expectations.
class ClanRaceTest : public testing::Test {
protected:
    void SetUp() override {
        GameManager::mRaceMode = GameManager::RACE_NONE;
        GameManager::isPlayClanMatchAttack = GameManager::isPlayClanMatchDefence = false;
        GameManager::isPlayClanMatchRecord = false;
    }
    void TearDown() override { SetUp(); }
};

// The 0 handed to OpenMatch is what makes this player one who is not entered. The screen must then
// stop at its notice: the match parts stay hidden, while the top panel remains in view.
TEST_F(ClanRaceTest, APlayerNotEnteredSeesOnlyTheNoticeAndNothingIsAsked) {
    ClanScene scene;
    UIClanRace* screen = OpenMatch(scene, 0);
    ASSERT_NE(screen, nullptr);
    const GameObject panel = screen->trPanel.gameObject();
    EXPECT_TRUE(ShownAt(panel, "UnavailablePlayer"));
    for (const char* hidden : {"ClanInfo", "DefenceRaceInfo", "RemainTime", "Tab"})
        EXPECT_FALSE(ShownAt(panel, hidden)) << hidden;
    EXPECT_TRUE(screen->trPanelTop.gameObject().activeInHierarchy());
    // The counts are unsigned, so their sum is 0 only if neither the attack nor the defence list
    // was asked for.
    EXPECT_EQ(RequestsOf(scene, Kind::kAttackMatch) + RequestsOf(scene, Kind::kDefenceMatch), 0u);
}

// Attack takes the entry's match number, its result and the attempts left. All three entries here
// are untouched, with result 0 and 3 attempts: the first one is open to race and closes the gate
// for the two behind it.
TEST_F(ClanRaceTest, OnlyTheFirstFreshEntryGetsAGoAndTheLaterOnesStayUnknown) {
    ClanScene scene;
    scene.Peer().Clan().SetList(List::kAttacks, {Attack(1, 0, 3), Attack(2, 0, 3), Attack(3, 0, 3)});
    UIClanRace* screen = OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    // Row 2 is the last of the three, so once it stands and the screen takes presses, the rows
    // checked below are all there.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return AttackRow(*screen, 2) && screen->enableClick; }));
    EXPECT_EQ(SpriteAt(screen->trPanel.gameObject(), UIClanRaceScreen::kTabSprite), "cn_battle_red");
    const GameObject first = AttackRow(*screen, 0);
    EXPECT_TRUE(ShownAt(first, "Go"));
    // The bracketed code is part of the expected text, so a screen that stripped or rewrote the
    // served name would fail here.
    EXPECT_EQ(TextAt(first, "Left/Name"), "[ff0000]RIVAL");
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(first, "Left/Name")->markup) << "another player's text";
    EXPECT_EQ(SpriteAt(first, "Car/Grade"), "cup_list_car_c2");
    EXPECT_EQ(SpriteAt(first, "Mid/Road1"), "comm_trac_m_info3");
    for (int32_t index : {1, 2}) {
        const GameObject row = AttackRow(*screen, index);
        EXPECT_FALSE(ShownAt(row, "Go")) << index;
        EXPECT_TRUE(ShownAt(row, "Car/Unknown")) << index;
        EXPECT_FALSE(ShownAt(row, "Left/Name")) << index;
        // The trigger of a hidden row must hold 0 and not the enemy's number, or the row would
        // still carry the identity that its missing name conceals.
        EXPECT_EQ(row.GetComponent<UserDetailInfoScrollItemTrigger>()->playerNo, 0) << index;
    }
    EXPECT_EQ(TextAt(screen->trPanel.gameObject(), UIClanRaceScreen::kEnemyClanName), "[ff0000]THEM");
}

// One entry for each way a row can look. On the attack tab result 3 is a win and 2 a loss, while 0
// has no result yet; the attempts left then decide whether a Go is drawn.
TEST_F(ClanRaceTest, ResultsShowTheirPlatesAttemptsAndPoints) {
    ClanScene scene;
    const ServedEnglishTexts english;
    // In order: won with 120 points, lost with no attempts left, lost with two left, no result
    // with two left, and no result with all three left. Only the first passes points, which the
    // point label's checks rely on.
    scene.Peer().Clan().SetList(List::kAttacks, {Attack(1, 3, 0, 120), Attack(2, 2, 0), Attack(3, 2, 2), Attack(4, 0, 2),
                                                 Attack(5, 0, 3)});
    UIClanRace* screen = OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return AttackRow(*screen, 4) && screen->enableClick; }));
    const GameObject won = AttackRow(*screen, 0);
    EXPECT_EQ(TextAt(won, "Result/Label"), english.Of("CLAN_WINNING")) << "result 3 reads as won on attack";
    EXPECT_EQ(SpriteAt(won, "Result"), "add_clan_btn_won");
    EXPECT_EQ(TextAt(won, "Point"), "+120");
    EXPECT_FLOAT_EQ(UITools::FindChildComponent<UILabel>(won, "Point")->color.g, 0.8f);
    EXPECT_FALSE(ShownAt(won, "Go"));
    const GameObject lost = AttackRow(*screen, 1);
    EXPECT_EQ(TextAt(lost, "Result/Label"), english.Of("CLAN_LOSING"));
    EXPECT_FALSE(ShownAt(lost, "Point")) << "no points, no label";
    // A loss does not end an entry while attempts remain: with 2 left it keeps its Go, lights the
    // first two count sprites and leaves the third dark.
    const GameObject retry = AttackRow(*screen, 2);
    EXPECT_TRUE(ShownAt(retry, "Go"));
    EXPECT_TRUE(ShownAt(retry, "RemainCount/CountSprite1"));
    EXPECT_TRUE(ShownAt(retry, "RemainCount/CountSprite2"));
    EXPECT_FALSE(ShownAt(retry, "RemainCount/CountSprite3"));
    EXPECT_EQ(TextAt(retry, "RemainCount/Count"), "2");
    // A fresh entry with attempts used keeps the gate open: the next fresh one gets a Go too.
    EXPECT_TRUE(ShownAt(AttackRow(*screen, 3), "Go"));
    // Row 3 has 2 of its 3 attempts left, so it is not the untouched entry that closes the gate.
    // Row 4, with all 3, is the first such entry and still gets its Go, unlike the second
    // untouched entry in the test above.
    EXPECT_TRUE(ShownAt(AttackRow(*screen, 4), "Go"));
}

TEST_F(ClanRaceTest, GoStoresTheEntrysRaceAndOpensTheDualGarage) {
    ClanScene scene;
    // The entry to be pressed is the second one, so that its index differs from 0 and a stored
    // index that was merely left at its start value would be noticed.
    scene.Peer().Clan().SetList(List::kAttacks, {Attack(1, 1, 0), Attack(2, 2, 1)});
    UIClanRace* screen = OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return AttackRow(*screen, 1) && screen->enableClick; }));
    ASSERT_TRUE(Press(AttackRow(*screen, 1), "Go"));
    // The press only starts the way to the garage. The stored choice is read after the garage
    // stands, when it is what the garage has to work with.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("DualGarage(Clone)")); }));
    const ClanState& clan = *ClanManager::GetState();
    // The index counts rows from 0, while the match number is the entry's own: Attack(2, 2, 1) in
    // row 1 gives index 1 and match number 2. Mixing up the two would race or report the wrong
    // entry.
    EXPECT_EQ(clan.mAttackIndex, 1);
    EXPECT_EQ(clan.mSelectTrackUniqueNo, 42);
    EXPECT_EQ(clan.mMatchUniqNo, 2);
    ASSERT_NE(clan.mMatchRaceInfo, nullptr);
    EXPECT_EQ(clan.mMatchRaceInfo->GetPropTable(prop::track_no), 1);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_CLAN_MATCH_ATTACK);
    EXPECT_EQ(GameManager::mDefaultPath, GameManager::DEFAULT_PATH_MAIN);
}

TEST_F(ClanRaceTest, AGoWhoseEntryNameIsOutOfTheListChoosesNothingAndTakesPressesAgain) {
    ClanScene scene;
    scene.Peer().Clan().SetList(List::kAttacks, {Attack(1, 2, 1)});
    UIClanRace* screen = OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return AttackRow(*screen, 0) && screen->enableClick; }));
    const GameObject row = AttackRow(*screen, 0);
    // The press finds its entry through the row's name. The list holds a single entry, so 0 is the
    // only valid index and "7" lies beyond it.
    row.name(OrvexEngine::String("7"));
    ASSERT_TRUE(Press(row, "Go"));
    EXPECT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick; }));
    // The fixture set this mode before the scene was built; finding it unchanged shows that the
    // refused press stored no race.
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_NONE);
    EXPECT_FALSE(scene.Lobby().Find("DualGarage(Clone)"));
}

// The match screen on its defence tab over the defences, its race the served track's, as it opens
// back from a defence race; the main menu's own route is the lobby's to test.
UIClanRace* OpenDefenceTab(ClanScene& scene, std::vector<Entry> defences) {
    // The answers go to the peer before the screen opens, because the screen asks for its defences
    // while it opens on this tab.
    scene.Peer().Clan().SetList(List::kDefences, std::move(defences));
    // Track number 77 differs from the 42 and 41 that the attack and record tests expect, so a
    // test can tell that the stored track came from the defence's answer.
    scene.Peer().Clan().SetAnswerKeys(Kind::kDefenceMatch, {{prop::car_no, 1011}, {prop::car_lv, 1},
                                                            {prop::race_time, 98000}, {prop::track_uniq_no, 77}});
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kMatchRace, {ServedRace(), 0, {}, {}, {}});
    // This flag is what makes the screen open on the defence tab. It is raised in the callback
    // during the opening, and the screen clears it once used, as the first test below checks.
    UIClanRace* screen = OpenMatch(scene, 1, [] { GameManager::isPlayClanMatchDefence = true; });
    // A null screen ends the condition before the wait could touch it. A failed opening and a
    // defence tab that never shows both come back as null, so callers must check the result before
    // using it.
    if (screen == nullptr ||
        !scene.Lobby().RunUntil([&] { return screen->goScroll.activeInHierarchy() && screen->enableClick; }))
        return nullptr;
    return screen;
}

// Defence takes the match number and the result. The same codes read differently from the attack
// tab: 1 is a win, 0 not attacked yet, 2 a loss that can still be avenged, and 3 a loss whose
// revenge has been raced.
TEST_F(ClanRaceTest, BackFromADefenceRaceTheDefenceTabOpensAndARevengeStoresItsEntry) {
    ClanScene scene;
    const ServedEnglishTexts english;
    UIClanRace* screen = OpenDefenceTab(scene, {Defence(11, 1), Defence(12, 0), Defence(13, 2), Defence(14, 3)});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(GameManager::isPlayClanMatchDefence);
    EXPECT_EQ(SpriteAt(screen->trPanel.gameObject(), UIClanRaceScreen::kTabSprite), "cn_battle_blue");
    const GameObject grid = screen->trGrid.gameObject();
    EXPECT_EQ(TextAt(UITools::FindChild(grid, "0"), "Result/Label"), english.Of("CLAN_WINNING"));
    EXPECT_FALSE(ShownAt(UITools::FindChild(grid, "1"), "Result")) << "not attacked yet";
    const GameObject revenged = UITools::FindChild(grid, "3");
    EXPECT_EQ(TextAt(revenged, "Result/Label"), english.Of("CLAN_LOSING")) << "result 3 reads as lost on defence";
    EXPECT_TRUE(ShownAt(revenged, "RevengeResult"));
    EXPECT_FALSE(ShownAt(revenged, "RevengeButton"));
    const GameObject lost = UITools::FindChild(grid, "2");
    // The revenge button is named by its entry's index, so in row "2" it is found at the path "2".
    // Its name tells the press which entry to take, as the row's name does on the attack tab.
    ASSERT_TRUE(ShownAt(lost, "2"));
    ASSERT_TRUE(Press(lost, "2"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("DualGarage(Clone)")); }));
    const ClanState& clan = *ClanManager::GetState();
    // Row 2 is Defence(13, 2), hence index 2 with match number 13. The race handed on must be the
    // defence race itself, not the one an attack would have stored.
    EXPECT_EQ(clan.mDefenceIndex, 2);
    EXPECT_EQ(clan.mSelectTrackUniqueNo, 77);
    EXPECT_EQ(clan.mMatchUniqNo, 13);
    EXPECT_EQ(clan.mMatchRaceInfo, clan.mDefenceRaceInfo);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_CLAN_MATCH_DEFENCE);
}

TEST_F(ClanRaceTest, TheDefencesTrackNameStartsClearOfItsThumbnail) {
    ClanScene scene;
    UIClanRace* screen = OpenDefenceTab(scene, {Defence(11, 1)});
    ASSERT_NE(screen, nullptr);
    const GameObject track = UITools::FindChild(screen->trDefenceRaceInfo.gameObject(), "Track");
    ASSERT_TRUE(ShownAt(track, "TrackName"));
    EXPECT_NE(TextAt(track, "TrackName"), "");
    const UIRect name = BoxAt(track, "TrackName");
    const UIRect thumb = BoxAt(track, "Thumb");
    // A thumbnail without width would make the comparison below meaningless, so it has to take up
    // room first.
    ASSERT_GT(thumb.Width(), 0);
    // The name is clear if it starts at or right of the thumbnail's right edge, or lies wholly
    // below or above it. With a thumbnail ending at x = -20, a name starting at -20 passes, and
    // one starting at -30 passes only if their heights do not overlap. A name to the left is not
    // accepted.
    const bool apart = name.minX >= thumb.maxX || name.maxY <= thumb.minY || name.minY >= thumb.maxY;
    EXPECT_TRUE(apart) << "the name starts at " << name.minX << ", over the thumbnail up to " << thumb.maxX;
}

TEST_F(ClanRaceTest, RecordsCountOnlyRealTimesAndTheOwnRowStandsOut) {
    ClanScene scene;
    // The race is served with track number 0, the case in which the screen has no track to show.
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kMatchRace, {ServedRace(0), 0, {}, {}, {}});
    // The count must come to 3, from 93000, 95000 and 97000. The times 0, 3600000 and 7200000 are
    // left out, so 3600000 itself already counts as no record.
    scene.Peer().Clan().SetList(List::kMatchRecords, {Record(9001, 93000), Record(9002, 0), Record(9003, 3600000),
                                                      Record(9004, 7200000), Record(9005, 95000), Record(9006, 97000)});
    UIClanPracticeRace* screen = OpenPractice(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(screen->trEntryCount.gameObject(), "Value/Label"), "3/10");
    const GameObject grid = screen->trGrid.gameObject();
    // Rows keep the order in which the peer served them, whatever their times: row 1 holds the
    // time 0 and row 3 the time 7200000.
    EXPECT_EQ(TextAt(UITools::FindChild(grid, "1"), "Left/RaceTime"), "No Record");
    EXPECT_EQ(TextAt(UITools::FindChild(grid, "3"), "Left/RaceTime"), "No Record");
    EXPECT_TRUE(ShownAt(UITools::FindChild(grid, "0"), "Dim")) << "another member's row";
    // No served record belongs to the player, so the own time falls back to the same words as an
    // empty row.
    EXPECT_EQ(TextAt(screen->trPanel.gameObject(), UIClanPracticeRaceScreen::kOwnTime), "No Record");
    // Track 0: the track block hides, the start still hands the record race over. A finger finds
    // it: its collider spans its button, though the panel it stands on showed only once the screen
    // was built.
    const GameObject info = screen->trRaceInfo.gameObject();
    for (const char* hidden : {"Lap", "TrackName", "Thumb", "Road1", "Road2", "LapCount"})
        EXPECT_FALSE(ShownAt(info, hidden)) << hidden;
    const GameObject start = ScreenProbe(kClanPracticeRaceScreen, *screen).PartAt("Panel/Start");
    ASSERT_TRUE(start);
    const OrvexEngine::BoxCollider touch = start.GetComponent<OrvexEngine::BoxCollider>();
    ASSERT_TRUE(touch);
    EXPECT_GT(touch.size().x, 0);
    EXPECT_GT(touch.size().y, 0);
    ASSERT_TRUE(Press(screen->trPanel.gameObject(), UIClanPracticeRaceScreen::kStart));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("DualGarage(Clone)")); }));
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_CLAN_MATCH_RECORD);
    // The race is still identified by its unique number, 41, although its track number is 0; the
    // two numbers are independent, and the start depends on the first.
    EXPECT_EQ(ClanManager::GetState()->mSelectTrackUniqueNo, 41);
}

TEST_F(ClanRaceTest, TheOwnRecordIsHighlightedAndShownAsTheOwnTime) {
    ClanScene scene;
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kMatchRace, {ServedRace(), 0, {}, {}, {}});
    // The signed-in player's number is known once the lobby stands.
    UIClanPracticeRace* screen = OpenPractice(scene, [&scene] {
        // The list needs the player's real number, so it is built in the callback and not before
        // the opening. Using me + 1 for the second record guarantees that it belongs to someone
        // else.
        const int64_t me = AuthConnector::playerID;
        scene.Peer().Clan().SetList(List::kMatchRecords, {Record(me, 93456), Record(me + 1, 95000)});
    });
    ASSERT_NE(screen, nullptr);
    const GameObject own = UITools::FindChild(screen->trGrid.gameObject(), "0");
    EXPECT_FALSE(ShownAt(own, "Dim"));
    EXPECT_TRUE(ShownAt(UITools::FindChild(screen->trGrid.gameObject(), "1"), "Dim"));
    const Orvex::ColorLayout yellow = UITools::FindChildComponent<UILabel>(own, "Left/RaceTime")->color;
    // Colour channels run from 0 to 1, so they are scaled to 255 and compared within half a step:
    // 225 is stored as about 0.882.
    EXPECT_NEAR(yellow.r * 255, 225, 0.5);
    EXPECT_NEAR(yellow.g * 255, 174, 0.5);
    EXPECT_NEAR(yellow.b * 255, 46, 0.5);
    // This check gives the next one its weight: without it, both texts could agree by reading "No
    // Record".
    EXPECT_NE(TextAt(own, "Left/RaceTime"), "No Record");
    EXPECT_EQ(TextAt(screen->trPanel.gameObject(), UIClanPracticeRaceScreen::kOwnTime), TextAt(own, "Left/RaceTime"));
    EXPECT_TRUE(ShownAt(screen->trRaceInfo.gameObject(), "TrackName"));
    EXPECT_EQ(SpriteAt(screen->trRaceInfo.gameObject(), "Road1"), "comm_trac_m_info3");
}

TEST_F(ClanRaceTest, ABattleThatBeganTurnsTheRecordsIntoTheClanMainScreen) {
    ClanScene scene;
    const ServedEnglishTexts english;
    // The failure is set before the opening because the screen asks for the records as it opens.
    // The screen still comes up, with the popup over it, and only pressing OK leads on to the clan
    // main screen.
    scene.Peer().Clan().FailNext(Kind::kMatchRecord, 23521);
    UIClanPracticeRace* screen = OpenPractice(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.PopupShown());
    EXPECT_EQ(scene.PopupText(), english.Of("CLAN_CLANBATTLE_PHASECHANGE1"));
    ASSERT_TRUE(scene.PressPopupOk());
    EXPECT_TRUE(scene.WaitFor("Clanner"));
}

// The battle the peer holds when it runs as a program, as a member of its clan meets it.
TEST_F(ClanRaceTest, TheStandaloneBattleShowsItsThreeAttacksAndItsDefence) {
    ClanScene scene;
    const ServedEnglishTexts english;
    scene.Peer().Clan().SeedStandalone();
    // The standalone player joins a clan first.
    scene.Peer().Clan().SetClan({{{prop::clan_member_count, 4}}, 0, {{prop::clan_name, u"ORVEX RACERS"}}, {}, {}});
    // Each step needs the one before it: the lobby has to stand before the clan button can be
    // pressed, and the race prefabs have to be in place before the race button loads its screen.
    ASSERT_TRUE(scene.ShowLobby(true));
    AddRacePrefabs(scene);
    ASSERT_TRUE(scene.PressClan());
    ASSERT_TRUE(PressRaceButton(scene, "ClanRace"));
    UIClanRace* screen = scene.Find<UIClanRace>("ClanRace");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return AttackRow(*screen, 2) && screen->enableClick; }));
    EXPECT_EQ(TextAt(AttackRow(*screen, 0), "Result/Label"), english.Of("CLAN_WINNING"));
    EXPECT_TRUE(ShownAt(AttackRow(*screen, 1), "Go"));
    EXPECT_TRUE(ShownAt(AttackRow(*screen, 2), "Go"));
    EXPECT_EQ(TextAt(screen->trPanel.gameObject(), UIClanRaceScreen::kEnemyClanName), "NIGHT DRIFT");
    // Here the defence tab is reached by a press on the attack tab, not by the return flag, so
    // this also covers switching tabs on an open screen. The wait ends when the defence list is
    // shown and presses are taken again.
    ASSERT_TRUE(Press(screen->trPanel.gameObject(), "Tab/Defence"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->goScroll.activeInHierarchy() && screen->enableClick; }));
    const GameObject defence = UITools::FindChild(screen->trGrid.gameObject(), "0");
    EXPECT_TRUE(ShownAt(defence, "0")) << "the lost defence's revenge button";
    EXPECT_EQ(TextAt(screen->trDefenceRaceInfo.gameObject(), "RaceTime"), "01:38.000");
}

TEST_F(ClanRaceTest, TheDetailButtonNotesTheWayBackAndLoadsTheDetailScreen) {
    ClanScene scene;
    UIClanRace* screen = OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick; }));
    scene.Lobby().AddStandIn("prefabs/uiclan/clandetail", "ClanDetail");
    ASSERT_TRUE(Press(screen->trPanel.gameObject(), "ClanInfo/Detail"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return bool(scene.Lobby().Find("ClanDetail(Clone)")); }));
    // The opener is kept by screen name, which tells the detail screen where its way back leads.
    EXPECT_EQ(ClanManager::GetState()->mDetailOpener, "ClanRace");
}

} // namespace
} // namespace Game
