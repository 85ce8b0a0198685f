// Assets/clan/Tests/UIClanResultTests.cpp
// The clan battle's outcome as a member meets it from the lobby against the loopback peer: the last
// result screen from the clan main screen's button, the match detail from it (and from the match
// screen's opening, which names "ClanRace"), and the result pop-up the main screen shows once a
// season.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanDetail.h"
#include "Assets/clan/UIClanDetailScreen.h"
#include "Assets/clan/UIClanLastResult.h"
#include "Assets/clan/UIClanLastResultScreen.h"
#include "Assets/clan/UIClanResultPopup.h"
#include "Assets/clan/UIClanResultPopupScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanResultPrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game {
namespace {

using Kind = Orvex::ClanAnswers::Kind;
using Record = Orvex::ClanAnswers::Record;
using List = Orvex::ClanAnswers::List;
using prop = brask::prop;
using OrvexEngine::GameObject;

// The season the peer says is running. The results looked back on belong to kSeason - 1 or kSeason
// - 2, so a request for the wrong season shows up by its number.
constexpr int32_t kSeason = 6;

// The tests fill this by position, as in {1200, 15, 4, 3, 40}, so changing the order of the fields
// would silently change their cases. A rank of 0 stands for no rank, and a null name for a clan
// that is no longer known.
struct Clan {
    int32_t point = 1000;
    int32_t pointDiff = 0;
    int32_t rank = 4;
    int32_t rankDiff = 0;
    int32_t matchPoint = 0;
    const char16_t* name = u"[00ff00]Racers";
};

// clan_no must stay the first property, because SeedBattle overwrites properties[0] to give the
// enemy its own number. The fixed values return in the expectations: grade 2 reads "3", 5 wins and
// 2 losses make the record, and 5 entries of 20 members read "5/20".
Orvex::ClanAnswers::Entry ClanEntry(const Clan& clan) {
    Orvex::ClanAnswers::Entry entry{{{prop::clan_no, 7},
                                     {prop::clan_grade, 2},
                                     {prop::clan_point, clan.point},
                                     {prop::clan_point_diff, clan.pointDiff},
                                     {prop::clan_rank, clan.rank},
                                     {prop::clan_rank_diff, clan.rankDiff},
                                     {prop::clan_match_point, clan.matchPoint},
                                     {prop::clan_win, 5},
                                     {prop::clan_lose, 2},
                                     {prop::clan_winning_streak, 3},
                                     {prop::clan_member_count, 20},
                                     {prop::clan_entry_count, 5}},
                                    0,
                                    {},
                                    {},
                                    {}};
    // A null name leaves the text out altogether instead of sending an empty one; that absence is
    // what makes the screens show the unknown clan.
    if (clan.name != nullptr)
        entry.texts.push_back({prop::clan_name, clan.name});
    return entry;
}

// The player's clan and the enemy as the peer holds them, the latest battle of `season` with its
// result, seasons ago, in the clan answer; the battle running in kSeason.
void SeedBattle(ClanScene& scene, const Clan& mine, const Clan& enemy, int32_t result, int32_t season, int32_t ago) {
    Orvex::ClanAnswers& clan = scene.Peer().Clan();
    clan.SetSeason(kSeason);
    clan.SetClan(ClanEntry(mine));
    Orvex::ClanAnswers::Entry enemyEntry = ClanEntry(enemy);
    // The first property is clan_no, so the enemy becomes clan 8 beside the player's clan 7.
    enemyEntry.properties[0].second = 8;
    clan.SetRecord(Record::kEnemyClan, enemyEntry);
    clan.SetRecord(Record::kLatestMatchResult, {{{prop::clan_match_result, result},
                                                 {prop::clan_match_season, season},
                                                 {prop::few_seasons_ago, ago}},
                                                0,
                                                {},
                                                {},
                                                {}});
    // These values belong to the player clan's own answer. The running battle has result 0 here,
    // while the finished battle's result stands in the record above.
    clan.SetAnswerKeys(Kind::kPlayerClan, {{prop::clan_season_status, 2}, {prop::clan_match_result, 0}});
}

// Screens are loaded by path when they open, so these must be in place before any button that
// leads to them is pressed.
void AddResultPrefabs(ClanScene& scene) {
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanlastresult", &Orvex::AddClanLastResultPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clandetail", &Orvex::AddClanDetailPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanresultpopup", &Orvex::AddClanResultPopupPrefab);
}

// The order matters: the lobby must stand before prefabs are added to it, and the result pop-up's
// prefab must be there before the clan button is pressed, since the main screen may open that
// pop-up by itself. Any failed step gives nullptr.
UIClanner* OpenClanner(ClanScene& scene) {
    if (!scene.ShowLobby(true))
        return nullptr;
    AddResultPrefabs(scene);
    if (!scene.PressClan())
        return nullptr;
    return scene.Find<UIClanner>("Clanner");
}

// Each step runs only if the one before it worked, and nullptr stands for any failure, so callers
// assert once.
UIClanLastResult* OpenLastResult(ClanScene& scene) {
    UIClanner* clanner = OpenClanner(scene);
    if (clanner == nullptr || !LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/LastResult") ||
        !scene.WaitFor("ClanLastResult"))
        return nullptr;
    return scene.Find<UIClanLastResult>("ClanLastResult");
}

// Takes an empty object too. "(none)" means there is no such label, while a label that is there
// but blank gives "", which some tests expect.
std::string TextAt(const GameObject& under, const std::string& path) {
    const UILabel* label = under ? UITools::FindChildComponent<UILabel>(under, path.c_str()) : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

// True only if the object and all its parents are active. A missing object counts as not shown,
// just like a hidden one.
bool ShownAt(const GameObject& under, const std::string& path) {
    const GameObject object = under ? UITools::FindChild(under, path.c_str()) : GameObject();
    return object && object.activeInHierarchy();
}

// As with TextAt, "(none)" stands for a missing sprite, so the failure names the problem instead
// of crashing.
std::string SpriteAt(const GameObject& under, const std::string& path) {
    const UISprite* sprite = under ? UITools::FindChildComponent<UISprite>(under, path.c_str()) : nullptr;
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string("(none)");
}

// An unset transform becomes an empty object, which the three helpers above accept, so a panel the
// screen has not assigned yet needs no check by the caller.
GameObject ObjectOf(const OrvexEngine::Transform& transform) {
    return transform ? transform.gameObject() : GameObject();
}

// The last clan match request the peer heard, header key by key.
int32_t MatchRequestValue(ClanScene& scene, int16_t key) {
    const std::vector<Orvex::ClanAnswers::Request> requests = scene.Peer().Clan().GetRequests();
    // Searched from the newest back, and only the newest match request is looked at: -1 means it
    // lacks the key, -2 that no match request was heard at all. The two values tell a wrong
    // request from a missing one.
    for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
        if (request->kind != Kind::kClanMatch)
            continue;
        for (const auto& [at, value] : request->header)
            if (at == key)
                return value;
        return -1;
    }
    return -2;
}

TEST(UIClanLastResult, ShowsBothClansTheResultAndTheSeasonsAgo) {
    // A null rankDiff means the difference is hidden. A null unknown leaves that text unchecked,
    // whereas an empty one is still compared.
    struct Case {
        int32_t result;
        Clan mine;
        bool enemyNamed;
        int32_t ago;
        const char* word;
        const char* point;
        const char* rankDiff;
        const char* rankSprite;
        bool score;
        const char* unknown;
    };
    // A point difference of 15 reads "(+15)", -7 reads "(-7)" in another colour, and 0 leaves an
    // empty pair of colour codes. The rank difference shows its size without a sign: 3 and -3 both
    // read "3", and the colour and sprite tell them apart, "dec" for the positive value and "inc"
    // for the negative one.
    const Case cases[] = {
        {3, {1200, 15, 4, 3, 40}, true, 2, "CLAN_WINNING", "[ffbc00]1200[-][d34f22](+15)[-]", "[f02e3c]3[-]", "comm_24p_dec",
         true, nullptr},
        {1, {900, -7, 0, -3, 0}, false, 0, "CLAN_UNEARNED_WIN", "[ffbc00]900[-][1677d8](-7)[-]", "[3dba3a]3[-]",
         "comm_24p_inc", false, "CLAN_PASTCLANBATTLE_UNEARNEDWIN2"},
        // The prefab's own text stays on an unearned loss.
        {2, {800, 0, 2, 0, 0}, false, 1, "CLAN_UNEARNED_LOST", "[ffbc00]800[-][ffffff][-]", nullptr, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no clan, result or open screen carries over from the case
        // before.
        ClanScene scene;
        scene.Lobby().Texts({{"CLANBATTLE_SEASONAGO", "{0} seasons ago"}});
        Clan enemy{700, 5, 9, -1, 25, u"RIVALS"};
        if (!c.enemyNamed)
            enemy.name = nullptr;
        SeedBattle(scene, c.mine, enemy, c.result, kSeason - 1, c.ago);
        UIClanLastResult* screen = OpenLastResult(scene);
        ASSERT_NE(screen, nullptr) << "result " << c.result;
        const GameObject board = ObjectOf(screen->trPanel);
        const GameObject top = ObjectOf(screen->trPanelTop);
        const std::string at = "result " + std::to_string(c.result);
        EXPECT_EQ(TextAt(board, "MyClan/ClanName"), "[00ff00]Racers") << at;
        EXPECT_FALSE(UITools::FindChildComponent<UILabel>(board, "MyClan/ClanName")->markup) << at;
        EXPECT_EQ(TextAt(board, "MyClan/MyClanGrade/Value"), "3") << at;
        EXPECT_EQ(TextAt(board, "MyClan/ClanPoint/Value"), c.point) << at;
        // Rank 0 swaps the number for the "no rank" label. The second case has rank 0 with a
        // difference of -3, so the difference is shown even without a rank.
        EXPECT_EQ(ShownAt(board, "MyClan/ClanRanking/Value"), c.mine.rank != 0) << at;
        EXPECT_EQ(ShownAt(board, "MyClan/ClanRanking/RankNone"), c.mine.rank == 0) << at;
        EXPECT_EQ(ShownAt(board, "MyClan/ClanRanking/Diff"), c.rankDiff != nullptr) << at;
        if (c.rankDiff != nullptr) {
            EXPECT_EQ(TextAt(board, "MyClan/ClanRanking/Diff/Value"), c.rankDiff) << at;
            EXPECT_EQ(SpriteAt(board, "MyClan/ClanRanking/Diff/Sprite"), c.rankSprite) << at;
        }
        // Only the seasons-ago text was served, so the words for wins and losses appear as their
        // keys.
        EXPECT_EQ(TextAt(board, "MyClan/ClanRecord/Value"), "[ffbc00]5[-][ffffff]CLAN_WIN[-] [ffbc00]2[-][ffffff]CLAN_LOST[-]") << at;
        EXPECT_EQ(TextAt(board, "Result"), c.word) << at;
        // The score belongs to a battle that was raced, result 3 here; results 1 and 2 were
        // decided without one.
        EXPECT_EQ(ShownAt(board, "MatchScore"), c.score) << at;
        EXPECT_EQ(ShownAt(board, "EnemyClan"), c.enemyNamed) << at;
        EXPECT_EQ(ShownAt(board, "UnknownClan"), !c.enemyNamed) << at;
        if (c.score) {
            EXPECT_EQ(TextAt(board, "MatchScore/MyScore"), "40") << at;
            EXPECT_EQ(TextAt(board, "MatchScore/EnemyScore"), "25") << at;
        }
        if (c.enemyNamed) {
            EXPECT_EQ(TextAt(board, "EnemyClan/ClanName"), "RIVALS") << at;
            EXPECT_EQ(TextAt(board, "EnemyClan/ClanPoint/Value"), "[ffbc00]700[-][d34f22](+5)[-]") << at;
            // The enemy's rank difference is -1, which gives the same sprite as the player's -3 in
            // the second case.
            EXPECT_EQ(SpriteAt(board, "EnemyClan/ClanRanking/Diff/Sprite"), "comm_24p_inc") << at;
        }
        if (c.unknown != nullptr) {
            EXPECT_EQ(TextAt(board, "UnknownClan"), c.unknown) << at;
        }
        // An age of 0 hides the line, so its text is checked only from 1 on.
        EXPECT_EQ(ShownAt(top, "SeasonAgo"), c.ago >= 1) << at;
        if (c.ago >= 1) {
            EXPECT_EQ(TextAt(top, "SeasonAgo/Ago"), std::to_string(c.ago) + " seasons ago") << at;
        }
    }
}

// A member row of the odds lists, the player's own when `playerNo` is the signed-in one.
Orvex::ClanAnswers::Entry Odds(int64_t playerNo, int32_t carNo, int32_t wins, int32_t losses, int32_t points,
                               int32_t revenge, const char16_t* nickname) {
    // The player's number goes into the entry's own number field, which clan entries leave at 0,
    // and not among the properties. Match points and revenge points are sent apart; the detail
    // screen adds them up.
    return {{{prop::car_no, carNo},
             {prop::car_lv, 7},
             {prop::clan_player_win, wins},
             {prop::clan_player_lose, losses},
             {prop::clan_match_point, points},
             {prop::clan_match_revenge_point, revenge},
             {prop::player_lv, 30},
             {prop::clan_authority, 1}},
            playerNo,
            {{prop::nickname, nickname}, {prop::country_code, u"KR"}},
            {},
            {}};
}

// Being found is not enough: enableClick comes on only when the answer is in and the list filled.
// Rows read earlier could be missing. nullptr means the screen did not come or did not fill.
UIClanDetail* WaitForDetail(ClanScene& scene) {
    if (!scene.WaitFor("ClanDetail"))
        return nullptr;
    UIClanDetail* detail = scene.Find<UIClanDetail>("ClanDetail");
    return detail != nullptr && scene.Lobby().RunUntil([&] { return detail->enableClick; }) ? detail : nullptr;
}

TEST(UIClanDetail, FromTheLastResultItAsksForThatSeasonListsTheMembersAndGoesBack) {
    ClanScene scene;
    const ServedEnglishTexts english;
    // The running battle's enemy stands; the one of the result's season broke up since.
    SeedBattle(scene, {}, {700, 0, 9, 0, 0, u"RIVALS"}, 1, kSeason - 2, 2);
    // The same clan without its name is how the peer answers for a clan that has broken up.
    Orvex::ClanAnswers::Entry gone = ClanEntry({});
    gone.texts.clear();
    // For now only the enemy is needed, since the last result screen does not list members; they
    // are added below, before the detail asks for them.
    scene.Peer().Clan().SetPastMatch(kSeason - 2, {gone, {}, {}});
    UIClanLastResult* last = OpenLastResult(scene);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(ShownAt(ObjectOf(last->trPanel), "EnemyClan"));
    EXPECT_EQ(TextAt(ObjectOf(last->trPanel), "UnknownClan"), english.Of("CLAN_PASTCLANBATTLE_UNEARNEDWIN2"));
    // Read once the lobby is up, because the rows need the number of the player who is signed in.
    // That is why the member lists are seeded this late.
    const int64_t self = AuthConnector::playerID;
    scene.Peer().Clan().SetPastMatch(kSeason - 2, {gone,
                                                   {Odds(self + 1, 3012, 3, 1, 100, 40, u"[b]ACE"), Odds(self, 2005, 0, 2, 10, 0, u"ME")},
                                                   {Odds(self + 9, 1001, 1, 1, 5, 0, u"GONE")}});
    // A decoy in the running season's list: were the detail to read it, one row named "NOW" would
    // stand instead of the two from the past battle.
    scene.Peer().Clan().SetList(List::kOwnOdds, {Odds(self + 5, 5005, 9, 9, 999, 0, u"NOW")});
    ASSERT_TRUE(LobbyScene::Click(ObjectOf(last->trPanel), "Detail"));
    UIClanDetail* detail = WaitForDetail(scene);
    ASSERT_NE(detail, nullptr);
    // Season 4 and result 1 come from the battle shown on the last result screen, not from the
    // running season 6.
    EXPECT_EQ(MatchRequestValue(scene, prop::clan_match_season), kSeason - 2);
    EXPECT_EQ(MatchRequestValue(scene, prop::clan_match_result), 1);

    namespace S = UIClanDetailScreen;
    const GameObject grid = ObjectOf(detail->trGrid);
    ASSERT_EQ(detail->trGrid.childCount(), 2);
    const GameObject ace = UITools::FindChild(grid, "0");
    const GameObject own = UITools::FindChild(grid, "1");
    EXPECT_EQ(SpriteAt(ace, S::kCarGrade), "cup_list_car_c2");
    EXPECT_EQ(TextAt(ace, S::kNickname), "[b]ACE");
    // The nickname holds a "[b]" code, so with markup on the label would swallow it instead of
    // showing what the player typed.
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(ace, S::kNickname)->markup);
    EXPECT_EQ(TextAt(ace, S::kRecord), "[ffbc00]3[-][ffffff]" + english.Of("CLAN_WIN") + "[-] [ffbc00]1[-][ffffff]" + english.Of("CLAN_LOST") + "[-]");
    EXPECT_EQ(TextAt(ace, S::kRevengePoint), "+40");
    EXPECT_TRUE(ShownAt(ace, S::kDim));
    EXPECT_FALSE(ShownAt(own, S::kDim)) << "the signed-in player's row is not dimmed";
    EXPECT_EQ(ace.GetComponent<UserDetailInfoScrollItemTrigger>()->playerNo, self + 1) << "a tap opens the member's profile";
    // ACE brings 100 + 40 and the player's own row 10 + 0, which makes 150.
    EXPECT_EQ(TextAt(ObjectOf(detail->trClanInfo), S::kPoint), "150") << "match and revenge points of the tab";
    EXPECT_FALSE(ShownAt(ObjectOf(detail->trPanel), S::kMember)) << "a past season has no entry count";

    // The enemy broke up after a battle it lost unraced.
    ASSERT_TRUE(LobbyScene::Click(ObjectOf(detail->trTab), "EnemyClan"));
    // Changing the tab turns input off while its rows are filled, so the new rows are read only
    // after it is back.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return detail->enableClick; }));
    EXPECT_EQ(SpriteAt(ObjectOf(detail->trTab), S::kTabSprite), "cn_battle_red");
    // The member row stays although the clan is gone; only the clan's own details are blanked,
    // with an empty name, "-" for the points and no grade.
    EXPECT_EQ(detail->trGrid.childCount(), 1);
    EXPECT_EQ(TextAt(ObjectOf(detail->trClanInfo), S::kName), "");
    EXPECT_EQ(TextAt(ObjectOf(detail->trClanInfo), S::kPoint), "-");
    EXPECT_FALSE(ShownAt(ObjectOf(detail->trClanInfo), S::kGrade));
    EXPECT_EQ(TextAt(ObjectOf(detail->trPanel), S::kUnknownClan), english.Of("CLAN_PASTCLANBATTLE_UNEARNEDWIN1"));

    ASSERT_TRUE(LobbyScene::Click(ObjectOf(detail->trPanelBack), ""));
    EXPECT_TRUE(scene.WaitFor("ClanLastResult")) << "back returns to the last result";
}

// Refused requests count too, which lets a test prove that one press of OK sends one request and
// no more.
size_t MatchRequests(ClanScene& scene) {
    size_t count = 0;
    for (const Orvex::ClanAnswers::Request& request : scene.Peer().Clan().GetRequests())
        count += request.kind == Kind::kClanMatch ? 1 : 0;
    return count;
}

// A refused detail shows the frame's pop-up: OK asks again on a plain error, however often it
// failed (one request a press), goes back into the clan on the season's change, to the lobby on a
// ban.
TEST(UIClanDetail, FailedAnswersShowTheirTextAndOkActsOnIt) {
    // failures is how many answers in a row are refused, and so how many pop-ups have to be
    // confirmed.
    struct Case {
        int16_t result;
        int failures;
        const char* text;
    };
    const Case cases[] = {
        {9999, 2, "Error 9999"},
        {23513, 1, "CLAN_CLANBATTLE_PHASECHANGE2"},
        {23510, 1, "CLAN_BAN_POPUP_DESC"},
    };
    for (const Case& c : cases) {
        ClanScene scene;
        scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
        SeedBattle(scene, {}, {}, 3, kSeason - 1, 1);
        UIClanLastResult* last = OpenLastResult(scene);
        ASSERT_NE(last, nullptr) << c.result;
        // All refusals are queued before the click, because the detail sends its first request as
        // soon as it opens.
        for (int failure = 0; failure < c.failures; ++failure)
            scene.Peer().Clan().FailNext(Kind::kClanMatch, c.result);
        ASSERT_TRUE(LobbyScene::Click(ObjectOf(last->trPanel), "Detail"));
        for (int failure = 0; failure < c.failures; ++failure) {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); })) << c.result;
            EXPECT_EQ(scene.PopupText(), c.text) << c.result;
            // The count is one at the first pop-up and two at the second: nothing is asked again
            // until OK is pressed.
            EXPECT_EQ(MatchRequests(scene), static_cast<size_t>(failure + 1)) << c.result;
            ASSERT_TRUE(scene.PressPopupOk()) << c.result;
        }
        if (c.result == 9999) {
            UIClanDetail* detail = scene.Find<UIClanDetail>("ClanDetail");
            ASSERT_NE(detail, nullptr);
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return detail->enableClick; })) << "the third request fills the list";
            // Ten more frames give a doubled request time to reach the peer before the count is
            // read; two refusals and one good answer make three.
            scene.Lobby().RunFrames(10);
            EXPECT_EQ(MatchRequests(scene), 3u) << "one request for each OK";
        } else if (c.result == 23513) {
            EXPECT_TRUE(scene.WaitFor("Clanner"));
        } else {
            // The lobby is back when it has its screen again and no other screen is left beside
            // it.
            EXPECT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screens().size() == 1; }))
                << "OK on the ban leads to the lobby";
        }
    }
}

// The match screen's stand-in: an inert panel of that name.
Orvex::GameObject* AddStandInClanRace(Orvex::DemoContent& prefab) {
    Orvex::GameObject* root = prefab.AddGameObject("ClanRace");
    root->SetActive(true);
    return root;
}

TEST(UIClanDetail, FromTheMatchScreenItAsksForTheRunningSeasonAndGoesBackThere) {
    ClanScene scene;
    SeedBattle(scene, {}, {}, 3, kSeason - 1, 1);
    UIClanner* clanner = OpenClanner(scene);
    ASSERT_NE(clanner, nullptr);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanrace", &AddStandInClanRace);
    // As the match screen opens it.
    ClanManager::GetState()->mDetailOpener = UIClanDetail::kFromRace;
    OrvexEngine::ScriptBehaviour(clanner).StartCoroutine(
        clanner->LoadPanel(ClanFrame::kClanBundle, "ClanDetail").ToManagedObject());
    UIClanDetail* detail = WaitForDetail(scene);
    ASSERT_NE(detail, nullptr);
    // The seeded latest result is result 3 of season 5, yet the request has to name season 6 with
    // result 0: the opener outweighs the stored result.
    EXPECT_EQ(MatchRequestValue(scene, prop::clan_match_season), kSeason);
    EXPECT_EQ(MatchRequestValue(scene, prop::clan_match_result), 0);
    // Five entries of twenty members, both from ClanEntry. This count is shown for the running
    // season, unlike in the detail of a past one.
    EXPECT_EQ(TextAt(ObjectOf(detail->trPanel), UIClanDetailScreen::kMemberValue), "5/20");
    ASSERT_TRUE(LobbyScene::Click(ObjectOf(detail->trPanelBack), ""));
    EXPECT_TRUE(scene.Lobby().RunUntil([&] {
        const std::vector<std::string> shown = scene.Screens();
        // An instantiated prefab's name gets "(Clone)" added, so the plain "ClanRace" would not
        // match here.
        return std::find(shown.begin(), shown.end(), "ClanRace(Clone)") != shown.end();
    })) << "back loads the match screen";
}

// The result pop-up as the main screen opens it on the first sight of a season's result.
TEST(UIClanResultPopup, ShowsTheResultOnceASeasonAndClosesBackToTheMainScreen) {
    // word is the big result text and unearned the notice that takes its place; where one is
    // filled, the other is empty or null.
    struct Case {
        int32_t result;
        int32_t season;
        bool enemyNamed;
        const char* word;
        const char* unearned;
    };
    // Each case has a season of its own, so the once-a-season rule cannot make one case depend on
    // another.
    const Case cases[] = {
        {3, 41, true, "CLAN_WINNING", nullptr},
        {1, 42, false, "", "CLAN_UNEARNED_WIN"},
        {2, 43, true, "", "CLAN_UNEARNED_LOST"},
    };
    namespace P = UIClanResultPopupScreen;
    for (const Case& c : cases) {
        ClanScene scene;
        Clan enemy{700, -20, 0, 0, 25, u"RIVALS"};
        if (!c.enemyNamed)
            enemy.name = nullptr;
        SeedBattle(scene, {1200, 0, 3, 0, 40}, enemy, c.result, c.season, 0);
        // This record holds the result the main screen announces. The last result and detail tests
        // leave it out and seed only the latest battle.
        scene.Peer().Clan().SetRecord(Record::kMatchResult,
                                      {{{prop::clan_match_result, c.result}, {prop::clan_match_season, c.season}}, 0, {}, {}, {}});
        UIClanner* clanner = OpenClanner(scene);
        ASSERT_NE(clanner, nullptr) << c.result;
        UIClanResultPopup* popup = nullptr;
        // The pop-up can be found before its panel is active, so the wait covers both. It is
        // looked up anew on each pass, as the object does not exist at first.
        ASSERT_TRUE(scene.Lobby().RunUntil([&] {
            popup = scene.Find<UIClanResultPopup>("ClanResultPopup");
            return popup != nullptr && ShownAt(ObjectOf(popup->trPanel), "");
        })) << c.result;
        EXPECT_TRUE(clanner->isResultPopupShow);
        const GameObject panel = ObjectOf(popup->trPanel);
        const std::string at = "result " + std::to_string(c.result);
        // No point difference leaves an empty pair of colour codes, and no rank difference hides
        // both its number and its sprite.
        EXPECT_EQ(TextAt(panel, P::kMine.point), "[ffbc00]1200[-][ffffff][-]") << at;
        EXPECT_FALSE(ShownAt(panel, P::kMine.diffValue)) << at;
        EXPECT_FALSE(ShownAt(panel, P::kMine.diffSprite)) << at;
        EXPECT_EQ(TextAt(panel, P::kMine.rank), "3") << at;
        EXPECT_EQ(TextAt(panel, P::kResult), c.word) << at;
        // A raced battle shows the points and an unearned one the notice, never both.
        EXPECT_EQ(ShownAt(panel, P::kClanPoint), c.unearned == nullptr) << at;
        EXPECT_EQ(ShownAt(panel, P::kUnearned), c.unearned != nullptr) << at;
        if (c.unearned != nullptr) {
            EXPECT_EQ(TextAt(panel, P::kUnearned), c.unearned) << at;
        } else {
            EXPECT_EQ(TextAt(panel, P::kMyPoint) + ":" + TextAt(panel, P::kEnemyPoint), "40:25") << at;
        }
        EXPECT_EQ(ShownAt(panel, "EnemyClanInfo"), c.enemyNamed) << at;
        EXPECT_EQ(ShownAt(panel, P::kUnknownEnemy), !c.enemyNamed) << at;
        if (c.enemyNamed) {
            // A loss of 20 points carries its own minus sign and the colour used for a fall. The
            // enemy's rank 0 shows the "no rank" label instead of a number.
            EXPECT_EQ(TextAt(panel, P::kEnemy.point), "[ffbc00]700[-][1677d8](-20)[-]") << at;
            EXPECT_TRUE(ShownAt(panel, P::kEnemy.rankNone)) << at;
            EXPECT_FALSE(ShownAt(panel, P::kEnemy.rank)) << at;
        }

        // The wrapper turns false once the pop-up is destroyed. The raw pointer cannot tell that
        // and must not be read after Close.
        const OrvexEngine::ScriptBehaviour shown(popup);
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(popup).gameObject(), "Panel/Close"));
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown; })) << at;
        EXPECT_FALSE(clanner->isResultPopupShow) << at;

        // The same season's result again: the main screen fills without it. The first visit's help,
        // still up, is closed first: the back key would close it alone.
        ASSERT_TRUE(scene.HelpShown() == -1 || scene.CloseHelp()) << at;
        ASSERT_TRUE(scene.PressBackKey());
        // The clan button can be pressed again only when the clan screen is gone and the lobby
        // takes input, so both are waited for.
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Find<UIClanner>("Clanner") == nullptr && scene.Lobby().Screen() != nullptr && scene.Lobby().Screen()->enableClick; })) << at;
        ASSERT_TRUE(scene.PressClan()) << at;
        // The pop-up would open some frames after the main screen, so the check for its absence
        // waits a little; made at once, it would pass whether or not one was coming.
        scene.Lobby().RunFrames(10);
        EXPECT_EQ(scene.Find<UIClanResultPopup>("ClanResultPopup"), nullptr) << at << ": shown once a season";
    }
}

// The back key over the first visit's help closes the help alone; over the result pop-up it closes
// the pop-up and reaches no screen behind it, which hears the key again once the pop-up is gone.
TEST(UIClanResultPopup, TheBackKeyClosesTheHelpThenThePopupAndNoScreenBehind) {
    ClanScene scene;
    // The first visit, whose help stands in front.
    scene.Lobby().Player().tipsSeen.clear();
    SeedBattle(scene, {1200, 0, 3, 0, 40}, {700, -20, 0, 0, 25, u"RIVALS"}, 3, 41, 0);
    // Without a result to announce there would be no pop-up for the back key to close, and the
    // help would stand alone.
    scene.Peer().Clan().SetRecord(Record::kMatchResult,
                                  {{{prop::clan_match_result, 3}, {prop::clan_match_season, 41}}, 0, {}, {}, {}});
    UIClanner* clanner = OpenClanner(scene);
    ASSERT_NE(clanner, nullptr);
    UIClanResultPopup* popup = nullptr;
    // Waits for the pop-up to be active behind the help, so that the key has two layers to close
    // one after the other.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        popup = scene.Find<UIClanResultPopup>("ClanResultPopup");
        return popup != nullptr && ShownAt(ObjectOf(popup->trPanel), "");
    }));
    // Taken while the pop-up lives, as it is the wrapper that later tells when the object is gone.
    const OrvexEngine::ScriptBehaviour shown(popup);
    ASSERT_TRUE(scene.BackKeyClosesTheHelpThenThePopup(shown));
    // The same pointer, not merely a screen of that name, so the clan screen was neither closed
    // nor loaded again.
    EXPECT_EQ(scene.Find<UIClanner>("Clanner"), clanner) << "the clan screen went with its pop-up";
    EXPECT_FALSE(clanner->isResultPopupShow);
}

} // namespace
} // namespace Game
