// Assets/league_cup/Tests/CupScreenPartsTests.cpp: the cup screen's lists, their fit on a narrow
// screen, its point level and the retry of an expert class, on the screen the lobby's cup button
// opened.
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/league_cup/CupDetailScrollItemManager.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/Tests/CupScene.h"
#include "Assets/league_cup/Tests/ScreenIdle.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/lobby/Tests/ScreenOfSize.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidgetBounds.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_parts_tests {

using brask::prop;
using namespace brask::protocol;
using Kind = Orvex::CupAnswers::Kind;

// The player the loopback authentication knows.
constexpr int64_t kSignedIn = 4242;

class CupScreenParts : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Lobby().Player().level = 10;
        m_Scene.Lobby().Player().config = {{20076, 3}};
        DataManager::GetStore()->playerCarDictionary.Set(3011, player_car_info::New());
    }
    UICupMain& Screen() { return *m_Scene.Screen(); }
    // The cup opened after the player was last shown that level and points: true once the gain
    // from there animates.
    bool OpenAfterPoints(int32_t level, int32_t points) {
        if (!m_Scene.ShowLobby())
            return false;
        RankData::get_instance()->SetCupPointOldData(level, points);
        return m_Scene.PressCup() && Screen().m_goSkipper.activeSelf();
    }
    // The point level as the peer's season gives the player's 60 points: level 2, 10 of its 50.
    void ExpectThePeersPoints() {
        EXPECT_EQ(CupWidgets::TextOf(Screen().m_lbPointDetail), "10/50");
        EXPECT_FLOAT_EQ(Screen().m_slPointExp->get_value(), 0.2f);
        EXPECT_EQ(CupWidgets::TextOf(Screen().m_lbPointLv), "2");
    }

    CupScene m_Scene;
};

// A class without cups reports ready at once; the build still ends once, after the class that
// waits for its thumbnail, and a cup record without the server's clock leaves the client's gap.
TEST_F(CupScreenParts, AClassListEndsOnceAfterEveryItemAndKeepsTheClockGap) {
    ASSERT_TRUE(m_Scene.Open());
    UICupClassScrollManager& list = *Screen().ClassList();
    Screen().DestroyClassItem();
    auto table = game_cup_class_table_info::New();
    table->SetClassTable(3, game_cup_class_info::New());
    auto cupClass = game_cup_class_info::New();
    auto cup = game_cup_info::New();
    cup->SetPropTable(prop::close_time, 2000000000);
    cup->SetPropTable(prop::level_limit, 1);
    cupClass->SetCupTable(9, cup);
    table->SetClassTable(4, cupClass);
    CupManager::get_instance()->State().m_CupClassInfo = table;
    Common::Util::timeGap = 12345;
    auto ended = std::make_shared<int32_t>(0);
    list.add_onShowCupClassEnd(MakeDelegate<OnShowCupClassEnd>(ended, [](int32_t& count) { ++count; }));
    list.ShowCupClass();
    EXPECT_EQ(*ended, 0) << "not while class 4 still waits for its thumbnail";
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return *ended != 0; }));
    m_Scene.Lobby().RunFrames(10);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Common::Util::timeGap, 12345) << "a record without the server's clock";
    EXPECT_TRUE(m_Scene.ClassItem(4));
}

// A class item's remaining hours and minutes stand side by side on its timer, apart from each other
// and from the sand clock, the hours' box wide enough for the six characters of a long cup's
// "55905h" (DejaVu Sans's digits are 0.64 em wide).
TEST_F(CupScreenParts, AClassItemsHoursAndMinutesDoNotOverlap) {
    ASSERT_TRUE(m_Scene.Open());
    const OrvexEngine::GameObject item = m_Scene.ClassItem(1);
    ASSERT_TRUE(item);
    UILabel* hour = item.transform().Find("Label_hour").gameObject().GetComponent<UILabel>();
    UILabel* minute = item.transform().Find("Label_minute").gameObject().GetComponent<UILabel>();
    const OrvexEngine::Transform clock = item.transform().Find("Sprite_sendClock");
    ASSERT_TRUE(hour != nullptr && minute != nullptr && clock);
    const auto x = [](UILabel* label) { return OrvexEngine::ScriptBehaviour(label).transform().localPosition().x; };
    EXPECT_GE(static_cast<float>(hour->width), 6 * 0.64f * static_cast<float>(hour->fontSize));
    EXPECT_LE(x(hour) + hour->width / 2.0f, x(minute) - minute->width / 2.0f) << "the hours run into the minutes";
    EXPECT_LE(clock.localPosition().x + 12.0f, x(hour) - hour->width / 2.0f) << "the sand clock covers the hours";
}

// In the detail the top band's title stands clear of the back button on its left, its box wide
// enough for "Challenge cup" (7.14 em in DejaVu Sans) and ending before the subtitle placed after it.
TEST_F(CupScreenParts, TheTitleStandsBetweenTheBackButtonAndTheSubtitle) {
    ASSERT_TRUE(m_Scene.Open());
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1))) << "the peer's class 1, joined";
    ASSERT_TRUE(m_Scene.UntilOpen());
    UICupMain& screen = Screen();
    UILabel& title = *screen.m_lbTopTitle;
    const OrvexEngine::Transform top = OrvexEngine::ScriptBehaviour(&title).transform().parent();
    const auto left = [](UILabel& label) {
        return OrvexEngine::ScriptBehaviour(&label).transform().localPosition().x - label.width / 2.0f;
    };
    EXPECT_GE(static_cast<float>(title.width), 7.14f * static_cast<float>(title.fontSize));
    for (const OrvexEngine::GameObject& back : {screen.m_goTopBackButtonMain, screen.m_goTopBackButtonDetail}) {
        const UIRect bounds = UIWidgetBounds::Calculate(top, back, true).value_or(UIRect{});
        EXPECT_GT(bounds.Width(), 0.0f);
        EXPECT_GE(left(title), bounds.maxX) << "the title runs into the back button";
    }
    EXPECT_LE(left(title) + title.width, left(*screen.m_lbTopSubTitle)) << "the title runs into the subtitle";
}

// A past cup's rows keep their rank memory under that cup, never under the class selected on the
// main screen, whose last rank the next showing of its own cup still finds.
TEST_F(CupScreenParts, HistoryRowsLeaveTheSelectedClassesRankMemory) {
    ASSERT_TRUE(m_Scene.Open());
    const int64_t player = AuthConnector::playerID;
    RankData& memory = *RankData::get_instance();
    int32_t lastRank = 0, lastTime = 0;
    memory.CupClassRankDataInTrack(8, 2, player, 5, 61000, lastRank, lastTime);
    CupManagerState& cups = CupManager::get_instance()->State();
    cups.mSelectClassNo = 2;
    auto summary = player_cup_history_rank_summary_table_info::New();
    auto past = player_cup_history_rank_summary_info::New();
    past->SetPropTable(prop::class_no, 1);
    past->SetPropTable(prop::cup_no, 6);
    summary->SetRankTable(1, past);
    cups.mCupHistoryRankSummaryTable = summary;
    cups.mSelectCupHistoryNo = 1;
    auto ranks = player_cup_history_rank_table_info::New();
    auto row = player_cup_class_rank_info::New();
    row->SetPropTable(prop::player_no_high, static_cast<int32_t>(player >> 32));
    row->SetPropTable(prop::player_no_low, static_cast<int32_t>(player & 0xFFFFFFFF));
    row->SetPropTable(prop::race_time, 60000);
    ranks->SetRankTable(3, row);
    Screen().DetailList()->ShowHistoryDetailRankList(ranks);
    memory.CupClassRankDataInTrack(8, 2, player, 5, 61000, lastRank, lastTime);
    EXPECT_EQ(lastRank, 5) << "the selected class's cup kept its rank";
    memory.CupClassRankDataInTrack(6, 1, player, 3, 60000, lastRank, lastTime);
    EXPECT_EQ(lastRank, 3) << "the past cup's own memory took the row";
    cups.mSelectClassNo = -1;
}

// The peer's season: levels of 50, 100 and 150 points, the player at 60 points (level 2).
TEST_F(CupScreenParts, APointGainWithinALevelEndsOnTheExactTextAndBar) {
    ASSERT_TRUE(OpenAfterPoints(2, 55)) << "the gain animates";
    UICupMain& screen = Screen();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return !screen.m_goSkipper.activeSelf(); }));
    ExpectThePeersPoints();
    EXPECT_EQ(RankData::get_instance()->CupOldPoint(), 60) << "shown once";
}

// A gain across a level, skipped by a tap: the level, text and bar jump to the peer's 60 points
// (level 2, 10 of 50), and the level-up effect does not play.
TEST_F(CupScreenParts, ASkippedGainJumpsToItsEndWithoutTheLevelUpEffect) {
    ASSERT_TRUE(OpenAfterPoints(1, 10)) << "the gain animates";
    UICupMain& screen = Screen();
    // The skipper covers the screen, its middle off the probe's 640 x 480 view: its click is sent.
    UIButton* skip = m_Scene.Probe().PartAt("Panel_mid/CupPoint/Skipper/Button").GetComponent<UIButton>();
    ASSERT_NE(skip, nullptr);
    skip->OnClick();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return !screen.m_goSkipper.activeSelf() && ScreenAndLoaderIdle(screen); }));
    ExpectThePeersPoints();
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(screen.m_spPointLv).gameObject().GetComponent<TweenScale>(), nullptr)
        << "no level-up effect";
}

TEST_F(CupScreenParts, RewardPagesSelectTheirTabAndMarkTheLevelsBelow) {
    ASSERT_TRUE(m_Scene.Open());
    UICupMain& screen = Screen();
    const ScreenProbe probe = m_Scene.Probe();
    const ScreenRows& tabs = UICupMainScreen::kRows[2];
    struct Case {
        int32_t level;
        int32_t tab;
    };
    screen.m_goCupPointPopup.SetActive(true);
    for (const Case c : {Case{10, 1}, Case{11, 2}, Case{31, 4}}) {
        screen.SetPointRewardPopUpLeftIndexes(c.level);
        for (int32_t tab = 1; tab <= 4; ++tab)
            EXPECT_EQ(probe.RowShown(tabs, tab, "Sprite_selected"), tab == c.tab) << c.level << " tab " << tab;
    }
    screen.SetPointRewardPopUpItems(3);
    const ScreenRows& column = UICupMainScreen::kRows[0];
    EXPECT_TRUE(probe.RowShown(column, 2, "Dim")) << "level 2 below 3";
    EXPECT_FALSE(probe.RowShown(column, 3, "Dim"));
    EXPECT_EQ(probe.RowText(column, 1, "Label_cnt"), "1") << "level 1's reward count";
    EXPECT_EQ(probe.RowText(column, 4, "Label_lv"), "4");
    EXPECT_EQ(probe.RowText(column, 4, "Label_cnt"), "") << "a level without a reward shows an empty cell";
    EXPECT_FLOAT_EQ(UICupMain::BarValue(5, 0), 1.0f) << "a span of 0";
    EXPECT_FLOAT_EQ(UICupMain::BarValue(-5, 10), 0.0f);
    EXPECT_FLOAT_EQ(UICupMain::BarValue(3, 10), 0.3f);
}

// An expert class paid and rewarded in trophies with no chance left shows the retry button; its
// confirmation buys the class's retries at the peer and the pips follow the answer.
TEST_F(CupScreenParts, ARetryBuysTheClassesChancesAndThePipsFollow) {
    Orvex::CupAnswers::Cup spent{7, 2, 3, 3, 0, 1};
    spent.costNo = 314;
    spent.rewardType = 314;
    spent.retryItemNo = 314;
    spent.retryItemCount = 4;
    spent.retryCount = 2;
    m_Scene.Cups().SetCup(true, 1, spent);
    m_Scene.Lobby().Player().stars = 10;
    ASSERT_TRUE(m_Scene.Open());
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(m_Scene.Screen()).gameObject(), "Panel_mid/Tab_expert/Button"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        return m_Scene.Screen()->enableClick && m_Scene.Triger(1) != nullptr &&
               m_Scene.Triger(1)->m_classRewardType == 314;
    }));
    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(m_Scene.UntilOpen());
    UICupMain& screen = Screen();
    CupClassScrollItemManager* clone = screen.m_goDummyClassClone.GetComponent<CupClassScrollItemManager>();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->m_goRetryButton.activeSelf());
    EXPECT_EQ(CupScene::MessageOf(clone->m_goRetryButton), "OnRetryButtonClicked");
    ASSERT_TRUE(CupScene::ClickMessage(clone->m_goRetryButton));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return clone->m_triger->m_remainChance == 2; }));
    EXPECT_EQ(m_Scene.Cups().GetBalances()[0], 6) << "the retry's four trophies";
    EXPECT_EQ(CupWidgets::TextOf(clone->m_lbRemainCnt), "2");
    EXPECT_TRUE(screen.enableClick);
}

// The rows of a rank list, by name; and a widget shown or not.
OrvexEngine::GameObject RowNamed(UICupDetailScrollManager* list, const std::string& name) {
    const OrvexEngine::Transform rows = OrvexEngine::ScriptBehaviour(list).transform();
    for (int32_t at = 0; at < rows.childCount(); ++at) {
        if (Orvex::ManagedStringToUTF8(rows.GetChild(at).gameObject().name()) == name)
            return rows.GetChild(at).gameObject();
    }
    return OrvexEngine::GameObject();
}

template <class Widget>
bool Shown(Widget* widget) {
    return widget != nullptr && OrvexEngine::ScriptBehaviour(widget).gameObject().activeSelf();
}

bool Drags(const OrvexEngine::GameObject& view) {
    UIScrollView* scroll = view.GetComponent<UIScrollView>();
    return scroll != nullptr && OrvexEngine::ScriptBehaviour(scroll).enabled();
}

// A rival of rank list rows, raced in a minute.
Orvex::CupAnswers::RankRow Rival(int64_t playerNo) {
    return {playerNo, 60000, 0, 0, {}};
}

// How many classes and rank rows a list holds and whether both drag.
struct ListLength {
    int16_t classes;
    int16_t rows;
    bool drags;
};

void PrintTo(const ListLength& length, std::ostream* out) {
    *out << length.classes << " classes, " << length.rows << " rows";
}

class CupListLengths : public CupScreenParts, public testing::WithParamInterface<ListLength> {};

// A list drags only when it holds more than it shows: the class list above 3 items, the rank list
// above 4 rows, which stand named by their rank in rank order.
TEST_P(CupListLengths, ListsDragOnlyAboveWhatTheyShowAndNameRowsByRank) {
    const ListLength length = GetParam();
    for (int16_t classNo = 3; classNo <= length.classes; ++classNo)
        m_Scene.Cups().SetCup(false, classNo, {static_cast<int16_t>(6 + classNo), 100, 3, 3, 3, 1});
    std::map<int16_t, Orvex::CupAnswers::RankRow> rows;
    for (int16_t rank = 7; rank > 7 - length.rows; --rank)
        rows[rank] = Rival(5000 + rank);
    m_Scene.Cups().SetClassRanks(false, 1, rows);
    ASSERT_TRUE(m_Scene.Open());
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(Screen().ClassList()).transform().childCount(), length.classes);
    EXPECT_EQ(Drags(Screen().m_goCupClassScrollView), length.drags);

    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(m_Scene.UntilOpen());
    UICupDetailScrollManager* list = Screen().DetailList();
    const OrvexEngine::Transform shown = OrvexEngine::ScriptBehaviour(list).transform();
    ASSERT_EQ(shown.childCount(), length.rows);
    EXPECT_EQ(Drags(Screen().m_goCupDetailScrollView), length.drags);
    const OrvexEngine::GameObject seventh = RowNamed(list, "0007");
    ASSERT_TRUE(seventh);
    EXPECT_EQ(CupWidgets::TextOf(seventh.GetComponent<CupDetailScrollItemManager>()->m_lbRank), "7");
    EXPECT_LT(seventh.transform().localPosition().y, shown.GetChild(0).localPosition().y + 0.1f)
        << "the last rank stands lowest";
    EXPECT_EQ(shown.GetChild(shown.childCount() - 1).gameObject(), seventh) << "ordered by name";
}

INSTANTIATE_TEST_SUITE_P(CupScreenParts, CupListLengths,
                         testing::Values(ListLength{3, 4, false}, ListLength{4, 5, true}));

// A rival's row shows how far it moved since the cup was last shown on this device: nothing the
// first time, up from 7 to 4, down from 4 to 7. A prized rank shows its prize instead of the rank.
TEST_F(CupScreenParts, RankRowsShowTheMovementSinceTheLastShowingAndTheirPrize) {
    constexpr int64_t kRival = 5007;
    Orvex::CupAnswers::RankRow prized = Rival(5001);
    prized.rewardCount = 3;
    prized.rewardType = 320;
    ASSERT_TRUE(m_Scene.ShowLobby());
    ASSERT_TRUE(m_Scene.PressCup());
    struct Showing {
        int16_t rank;
        const char* arrow;
    };
    const Showing showings[] = {{7, nullptr}, {4, "comm_rank_up"}, {7, "comm_rank_down"}};
    for (const Showing& showing : showings) {
        m_Scene.Cups().SetClassRanks(false, 1, {{1, prized}, {showing.rank, Rival(kRival)}});
        ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
        ASSERT_TRUE(m_Scene.UntilOpen());
        UICupDetailScrollManager* list = Screen().DetailList();
        char name[8];
        std::snprintf(name, sizeof name, "%04d", showing.rank);
        const OrvexEngine::GameObject rival = RowNamed(list, name);
        ASSERT_TRUE(rival) << name;
        const CupDetailScrollItemManager& row = *rival.GetComponent<CupDetailScrollItemManager>();
        EXPECT_EQ(Shown(row.m_spDiffArrow), showing.arrow != nullptr) << showing.rank;
        if (showing.arrow != nullptr) {
            EXPECT_EQ(CupWidgets::SpriteOf(row.m_spDiffArrow), showing.arrow);
            EXPECT_EQ(CupWidgets::TextOf(row.m_lbDiff), "3");
            EXPECT_TRUE(Shown(row.m_lbDiff));
        }
        const CupDetailScrollItemManager& first =
            *RowNamed(list, "0001").GetComponent<CupDetailScrollItemManager>();
        EXPECT_TRUE(Shown(first.m_spPrizeCoupon));
        EXPECT_FALSE(Shown(first.m_spPrizeExp));
        EXPECT_TRUE(Shown(first.m_lbPrizeCnt));
        EXPECT_EQ(CupWidgets::TextOf(first.m_lbPrizeCnt), "x3");
        EXPECT_FALSE(Shown(first.m_lbRank)) << "the prize stands for the rank";

        ASSERT_TRUE(CupScene::ClickMessage(Screen().m_goTopBackButtonDetail));
        ASSERT_TRUE(m_Scene.UntilOpen());
        ASSERT_TRUE(Screen().m_goCupClassScrollView.activeSelf());
    }
}

// The screen's size, half the width its UI camera shows there (800 units high) and where the class
// list's clip region and the rank list's end on the right; the class list's is as wide on the left.
struct ScreenFit {
    int32_t width, height;
    float shownHalfWidth;
    float clipEnd;
};

void PrintTo(const ScreenFit& fit, std::ostream* out) {
    *out << fit.width << " x " << fit.height;
}

class CupListsOnScreen : public CupScreenParts, public testing::WithParamInterface<ScreenFit> {
protected:
    // The horizontal ends of the list view's clip region, in the UI camera's space.
    std::pair<float, float> ClipEnds(const OrvexEngine::GameObject& view) {
        const Orvex::Vector4Layout clip = view.GetComponent<UIPanel>()->clipRange;
        const auto at = [&](float x) {
            return Camera().InverseTransformPoint(view.transform().TransformPoint(x, clip.y, 0)).x;
        };
        return {at(clip.x - clip.z / 2), at(clip.x + clip.z / 2)};
    }
    UIRect BoundsOf(const OrvexEngine::GameObject& item) {
        return UIWidgetBounds::Calculate(Camera(), item).value_or(UIRect{});
    }
    OrvexEngine::Transform Camera() { return m_Scene.Lobby().Find("Camera").transform(); }
    // The row the player's own ground marks; none without it.
    static CupDetailScrollItemManager* OwnRow(const OrvexEngine::Transform& rows) {
        for (int32_t at = 0; at < rows.childCount(); ++at) {
            auto* row = rows.GetChild(at).gameObject().GetComponent<CupDetailScrollItemManager>();
            if (row != nullptr && row->m_spBgOn != nullptr &&
                OrvexEngine::ScriptBehaviour(row->m_spBgOn).gameObject().activeSelf())
                return row;
        }
        return nullptr;
    }
};

// The lists' layout reaches 600 units either side of the screen's middle, more than a 4:3 screen
// shows. There each list's clip region ends 20 units inside the screen's edges, so the class list's
// first item stands whole on the screen and the rank list's row ends on it; a screen wide enough
// keeps the regions the layout gives. On either, the player's row stands inside its region, its
// rank number with it, and below the top band.
TEST_P(CupListsOnScreen, ListsEndTheirClipRegionsInsideTheScreen) {
    const ScreenFit fit = GetParam();
    const ScreenOfSize screen(fit.width, fit.height);
    m_Scene.Cups().SetSignedInNumber([] { return kSignedIn; });
    ASSERT_TRUE(m_Scene.Open());
    const auto [classStart, classEnd] = ClipEnds(Screen().m_goCupClassScrollView);
    EXPECT_NEAR(classStart, -fit.clipEnd, 0.1f);
    EXPECT_NEAR(classEnd, fit.clipEnd, 0.1f);
    const UIRect first = BoundsOf(m_Scene.ClassItem(1));
    EXPECT_GE(first.minX, -fit.shownHalfWidth) << "the first class item runs off the screen's left edge";
    EXPECT_GE(first.minX, classStart - 0.1f) << "the first class item is cut by its clip region";

    ASSERT_TRUE(CupScene::ClickMessage(m_Scene.ClassItem(1)));
    ASSERT_TRUE(m_Scene.UntilOpen());
    const auto [rankStart, rankEnd] = ClipEnds(Screen().m_goCupDetailScrollView);
    EXPECT_NEAR(rankStart, -226.0f, 0.1f) << "well inside the screen";
    EXPECT_NEAR(rankEnd, fit.clipEnd, 0.1f);
    const OrvexEngine::Transform rows = OrvexEngine::ScriptBehaviour(Screen().DetailList()).transform();
    ASSERT_GT(rows.childCount(), 0);
    const UIRect last = BoundsOf(rows.GetChild(rows.childCount() - 1).gameObject());
    EXPECT_LE(last.maxX, fit.shownHalfWidth) << "the last rank row runs off the screen's right edge";
    EXPECT_LE(last.maxX, rankEnd + 0.1f) << "the last rank row is cut by its clip region";

    CupDetailScrollItemManager* own = OwnRow(rows);
    ASSERT_NE(own, nullptr) << "the player's own row";
    const UIRect rank = BoundsOf(OrvexEngine::ScriptBehaviour(own->m_lbRank).gameObject());
    ASSERT_FALSE(rank.IsEmpty()) << "the rank number is shown";
    EXPECT_GE(rank.minX, rankStart - 0.1f) << "the rank number is cut by the clip region";
    EXPECT_LE(rank.maxX, rankEnd + 0.1f);
    const UIRect row = BoundsOf(OrvexEngine::ScriptBehaviour(own).gameObject());
    EXPECT_GE(row.minX, rankStart - 0.1f) << "the own row is cut on the left";
    const OrvexEngine::Transform screenRoot = OrvexEngine::ScriptBehaviour(m_Scene.Screen()).transform();
    const UIRect band = BoundsOf(screenRoot.Find("Panel_top/Sprite_band").gameObject());
    ASSERT_FALSE(band.IsEmpty());
    EXPECT_LE(row.maxY, band.minY + 0.1f) << "the own row lies under the top band";
}

// 4:3 shows 400 x 4/3 = 533.3 units either side; the phone turned wide 400 x 1334/750 = 711.5.
INSTANTIATE_TEST_SUITE_P(CupScreenParts, CupListsOnScreen,
                         testing::Values(ScreenFit{1024, 768, 533.3f, 513.3f}, ScreenFit{1334, 750, 711.5f, 600.0f}));

} // namespace cup_parts_tests
} // namespace Game
