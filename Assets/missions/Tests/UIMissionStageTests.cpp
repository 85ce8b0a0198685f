// Assets/missions/Tests/UIMissionStageTests.cpp: the mission stage screen entered from the map and
// reached back from a mission race, against the loopback peer that holds the stages, decides the
// races' finishes and pays the stage's clear.
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/missions/MissionStageGachaOpener.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/missions/UIMissionStageScreen.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaOpenerView.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/Tests/GachaScreenStatics.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/HelpTitle.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/UIHelp.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/RankingAnswers.h"
#include "Tools/GameServer/StageFinishAnswers.h"

#include "Assets/ui/Tests/DrawnText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Item = MissionStageItemManager;
using S = UIMissionStage;


class MissionStageTest : public testing::Test {
protected:
    void TearDown() override { Road().DestroyScreens(); }
    bool EnterStage(std::vector<int16_t> finished) { return Road().EnterStage(std::move(finished)); }
    bool Stands() { return Road().Stands(); }
    bool BackFromRace(int16_t raceNo, int32_t position) { return Road().BackFromRace(raceNo, position); }
    bool RunRace(int16_t raceNo, int32_t position) { return Road().RunRace(raceNo, position); }
    S* Stage() const { return m_Road->Stage(); }
    MissionStageRoad& Road() const { return *m_Road; }
    ScreenProbe Probe() const { return ScreenProbe(kUIMissionStageScreen, *Stage()); }
    // The race's entry in the list; null before it is filled.
    Item* Entry(int32_t raceNo) const {
        const OrvexEngine::Transform list = Stage()->m_goMissionStageItemList.transform();
        for (int32_t at = 0; at < list.childCount(); ++at) {
            Item* item = list.GetChild(at).gameObject().GetComponent<Item>();
            if (item != nullptr && item->m_raceNo == raceNo)
                return item;
        }
        return nullptr;
    }
    ScreenProbe EntryProbe(int32_t raceNo) const { return ScreenProbe(kMissionStageItemScreen, *Entry(raceNo)); }
    // Every race's entry filled and shown.
    bool Listed(int32_t races) {
        return Scene().Lobby().RunUntil([this, races] {
            return Stage() != nullptr && Entry(races) != nullptr && Stage()->itemReadyCalled == 0;
        });
    }
    PopupUIManager& Popup() const {
        return *Scene().Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    }
    double Now() { return Scene().Lobby().Clock().GetSeconds(); }
    // The stage's fourth race won after its first three, a card gacha selling at 5 coupons: true
    // once its clear has counted the coupons and takes taps.
    bool ClearForCards() {
        if (!EnterStage({1, 2, 3}))
            return false;
        auto gacha = brask::protocol::game_gacha_info::New();
        gacha->SetPropTable(513, 5);
        DataManager::GetStore()->gachaTableDictionary.Set(1, gacha);
        if (!BackFromRace(4, 1) ||
            !Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::panelStageClear>(); }))
            return false;
        OrvexEngine::ScriptBehaviour(Stage()).gameObject().SendMessage("StartCouponRewardCounting");
        return Scene().Lobby().RunUntil(
            [this] { return ShownAt(UIMissionStageScreen::kCloseButton) && Stage()->enableClick; });
    }

    // A scene of its own for each case of a table.
    void FreshScene() {
        Road().DestroyScreens();
        m_Road.reset();
        m_Owned.reset();
        m_Owned = std::make_unique<MissionScene>();
        m_Road = std::make_unique<MissionStageRoad>(*m_Owned);
    }
    // The object at the path below the stage screen is shown.
    bool ShownAt(const char* path) const {
        const OrvexEngine::GameObject object = UITools::FindChild(OrvexEngine::ScriptBehaviour(Stage()).gameObject(), path);
        return object && object.activeInHierarchy();
    }
    bool ClickAt(const char* path) const {
        return LobbyScene::Click(OrvexEngine::ScriptBehaviour(Stage()).gameObject(), path);
    }

    MissionScene& Scene() const { return *m_Owned; }

    std::unique_ptr<MissionScene> m_Owned = std::make_unique<MissionScene>();
    std::unique_ptr<MissionStageRoad> m_Road = std::make_unique<MissionStageRoad>(*m_Owned);
};


// The "?" of the top bar opens the main scene's help on choosing a race.
TEST_F(MissionStageTest, HelpButtonOpensTheRaceChoiceHelp) {
    ASSERT_TRUE(EnterStage({})) << "the stage screen does not stand";
    ASSERT_TRUE(Listed(4));
    ASSERT_TRUE(Probe().Press<&S::m_goHelp>()) << "the press went to " << Probe().TakenBy();
    const OrvexEngine::GameObject root = Scene().Lobby().Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    UIHelp* help = menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Scene().Lobby().RunUntil([help] { return help->isShowTip; })) << "no help opens";
    EXPECT_EQ(help->mHelpTitle, static_cast<int32_t>(HELP_TITLE::MISSION_RACE_SELECT));
}

// The top bar's world rank reads in its button's middle, and the stage's title in the bar's, clear
// of the rank's button.
TEST_F(MissionStageTest, TheWorldRankAndTheTitleStandInTheMiddleOfTheirButtonAndBar) {
    const UITests::InstalledGridGlyphs glyphs;
    ASSERT_TRUE(EnterStage({})) << "the stage screen does not stand";
    ASSERT_TRUE(Listed(4));
    const OrvexEngine::GameObject rank = Probe().PartAt("Panel-Top/WorldRank");
    const char* shown = Probe().PartShown("Panel-Top/WorldRank/Label_rank") ? "Label_rank" : "Label_unranked";
    EXPECT_TRUE(UITests::TextInTheMiddle(rank, shown, UITests::kBothWays)) << shown;
    const UIRect title = UITests::DrawnTextRect(Probe().PartAt("Panel-Top"), "Label_title");
    EXPECT_NEAR((title.minX + title.maxX) / 2, 0.0f, 2.0f);
    const UIRect button = UITests::BoxOf(rank);
    EXPECT_GT(title.minX, rank.transform().localPosition().x + button.maxX) << "the title runs into the rank's button";
}

TEST_F(MissionStageTest, BackFromRaceTwoClearsItThenTurnsOnRaceThree) {
    ASSERT_TRUE(EnterStage({1})) << "the stage screen does not stand";
    ASSERT_TRUE(BackFromRace(2, 1)) << "the stage screen does not come back from race 2";
    ASSERT_TRUE(Listed(4)) << "the four races are not listed";
    const float expectedY[] = {210, 90, -30, -150};
    for (int32_t race = 1; race <= 4; ++race)
        EXPECT_EQ(OrvexEngine::ScriptBehaviour(Entry(race)).transform().localPosition().y, expectedY[race - 1]) << race;
    // The screen's choice: race 2 plays the clear, race 3 the turn-on.
    EXPECT_EQ(Stage()->m_goCompleteAnimationTarget, OrvexEngine::ScriptBehaviour(Entry(2)).gameObject());
    EXPECT_EQ(Stage()->m_goTurnOnAnimationTarget, OrvexEngine::ScriptBehaviour(Entry(3)).gameObject());

    // The clear chain fades race 2's background out; the turn-on chain fades race 3's in.
    const auto fading = [this](int32_t race) {
        const OrvexEngine::GameObject background = OrvexEngine::ScriptBehaviour(Entry(race)->m_spStageBgOn).gameObject();
        return background.GetComponent<TweenAlpha>() != nullptr;
    };
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return fading(2); }));
    const double cleared = Now();
    EXPECT_FALSE(fading(3));
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return fading(3); }));
    EXPECT_NEAR(Now() - cleared, 0.9, SteppedClock::kMaximumStepSeconds);
    ASSERT_TRUE(Stands());
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return Entry(3)->m_goButtonGo.transform().localScale().y == 1; }))
        << "race 3's Go button never unfolds";

    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(Entry(3)).gameObject(), "Button_go"));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return static_cast<bool>(Scene().Lobby().Find("DualGarage(Clone)")); }))
        << "Go does not load the garage";
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_MISSION);
    EXPECT_FALSE(GameManager::isGarageMode);
    EXPECT_EQ(StageManager::GetState()->m_raceNo, 3);
    EXPECT_FALSE(GameManager::needMissionAnimation) << "the animations play only on the first build after a race";
}

// The five looks of an entry, on the entry the screen built: what shows, how the Go button stands
// and which rank sprite it takes (rank 1, S, takes the best rank's badge background).
TEST_F(MissionStageTest, EntryTakesTheLookOfItsState) {
    ASSERT_TRUE(EnterStage({1}));
    ASSERT_TRUE(Listed(4));
    struct Case {
        Item::ItemState state;
        bool on, clear, disable, go, cover, badge;
        float goScaleY;
        const char* rankSprite;
        const char* badgeBackground;
    };
    const Case cases[] = {
        {Item::NEED_ANIMATION_CLEARED, true, true, false, false, true, false, 1, "ms_rank_0", "add_ms_btn_rank"},
        {Item::NEED_ANIMATION_TURN_ON, true, true, false, true, true, false, 0, "ms_rank_0", nullptr},
        {Item::CLEARED, false, true, false, false, false, true, 1, "ms_rank_0", "add_ms_btn_rank"},
        {Item::TURN_ON, true, false, false, true, false, false, 1, nullptr, nullptr},
        {Item::DISABLE, false, false, true, false, true, false, 1, nullptr, nullptr},
    };
    Item& entry = *Entry(2);
    for (const Case& c : cases) {
        entry.m_goButtonGo.transform().localScale(OrvexEngine::Vector3(1, 1, 1));
        entry.m_spResultRank->spriteName = Orvex::ManagedStringFromUTF8("unchanged");
        entry.m_spResultRankBg->spriteName = Orvex::ManagedStringFromUTF8("unchanged");
        entry.SetMissionStageAnimation(c.state, 1);
        const ScreenProbe probe = EntryProbe(2);
        EXPECT_EQ(probe.Shown<&Item::m_spStageBgOn>(), c.on) << c.state;
        EXPECT_EQ(probe.Shown<&Item::m_spStageBgClear>(), c.clear) << c.state;
        EXPECT_EQ(probe.Shown<&Item::m_spStageBgDisable>(), c.disable) << c.state;
        EXPECT_EQ(probe.Shown<&Item::m_goButtonGo>(), c.go) << c.state;
        EXPECT_EQ(entry.m_goButtonGo.collider().enabled(), c.go) << "the collider follows the button, " << c.state;
        EXPECT_EQ(probe.Shown<&Item::m_spButtonDisable>(), c.cover) << c.state;
        EXPECT_EQ(probe.PartShown("RankBadge"), c.badge) << c.state;
        EXPECT_EQ(entry.m_goButtonGo.transform().localScale().y, c.goScaleY) << c.state;
        EXPECT_EQ(probe.SpriteName<&Item::m_spResultRank>(), c.rankSprite != nullptr ? c.rankSprite : "unchanged") << c.state;
        EXPECT_EQ(probe.SpriteName<&Item::m_spResultRankBg>(), c.badgeBackground != nullptr ? c.badgeBackground : "unchanged")
            << c.state;
    }
}

// Every sprite the stage screen shows is one of its atlas. An entry's track icons and recommended
// grade show once its thumbnail has come, which no test bundle serves: the peer's races recommend
// grade 1, whose sprite "popup_c0" the atlas holds with every track icon an entry may name.
TEST_F(MissionStageTest, EntriesNameTheirGradeAndTrackIconsInSpritesOfTheAtlas) {
    ASSERT_TRUE(EnterStage({1}));
    ASSERT_TRUE(Listed(4));
    EXPECT_EQ(Probe().MissingSprites(), std::vector<std::string>{});
    const StageState& stage = *StageManager::GetState();
    ASSERT_NE(stage.m_raceTable, nullptr);
    ASSERT_EQ(stage.m_raceTable->GetStageRaceTable().Count(), 4);
    for (const auto& [race, info] : stage.m_raceTable->GetStageRaceTable()) {
        ASSERT_NE(info, nullptr) << race;
        EXPECT_EQ(info->GetPropTable(brask::prop::recommend_grade), 1) << race;
        EXPECT_EQ(info->GetPropTable(brask::prop::recommend_level), 1) << race;
    }
    const UIAtlas& atlas = *Stage()->atlasMission;
    for (const char* sprite : {"popup_c0", "comm_trac_m_info0", "comm_trac_m_info1", "comm_trac_m_info2",
                               "comm_trac_m_info3", "comm_trac_m_info6"})
        EXPECT_TRUE(atlas.GetSprite(Orvex::ManagedStringFromUTF8(sprite)).has_value()) << sprite;
}

// Each entry's track picture, which its thumbnail fills once it has come, has the size of a picture
// to be seen and stands over every ground the entry shows in its states.
TEST_F(MissionStageTest, EntriesTrackPicturesHaveASizeOverTheirGrounds) {
    ASSERT_TRUE(EnterStage({1}));
    ASSERT_TRUE(Listed(4));
    for (int32_t race = 1; race <= 4; ++race) {
        const Item& entry = *Entry(race);
        ASSERT_NE(entry.m_txTrackThumb, nullptr);
        EXPECT_GE(entry.m_txTrackThumb->width, 60) << race;
        EXPECT_GE(entry.m_txTrackThumb->height, 60) << race;
        for (const UISprite* ground : {entry.m_spStageBgOn, entry.m_spStageBgClear, entry.m_spStageBgDisable})
            EXPECT_GT(entry.m_txTrackThumb->depth, ground->depth) << race;
    }
}

// The stage's last race won in that place: the stage clear shows the peer's rank with its
// diamonds and counts the coupons the peer paid (stage 10's base 200, a step of 20 a rank).
TEST_F(MissionStageTest, WinningTheLastRaceShowsThePeersRankAndCountsItsCoupons) {
    struct Case {
        int32_t position;
        const char* rankShown;
        int32_t diamonds;
        const char* coupons;
    };
    for (const Case& c : {Case{1, "S", 5, "280"}, Case{5, "D", 1, "200"}}) {
        FreshScene();
        ASSERT_TRUE(EnterStage({1, 2, 3})) << c.position;
        ASSERT_TRUE(BackFromRace(4, c.position)) << c.position;
        ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::panelStageClear>(); }))
            << "no stage clear after the last race";
        const ScreenProbe probe = Probe();
        EXPECT_EQ(probe.Shown<&S::m_goClearRankAni_S>(), std::string(c.rankShown) == "S");
        if (std::string(c.rankShown) == "D") {
            EXPECT_TRUE(probe.Shown<&S::m_goClearRankAni_BCD>());
            EXPECT_EQ(probe.SpriteName<&S::m_spBCD>(), "ms_rank_4");
        }
        int32_t diamonds = 0;
        for (int32_t number = 1; number <= 5; ++number)
            diamonds += probe.PartShown(("Panel-StageClear/Diamond" + std::to_string(number)).c_str()) ? 1 : 0;
        EXPECT_EQ(diamonds, c.diamonds) << c.rankShown;
        // The panel's opening clip calls the count at its key frame.
        OrvexEngine::ScriptBehaviour(Stage()).gameObject().SendMessage("StartCouponRewardCounting");
        ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::m_goReawrdCoupon>() &&
                                                             !Stage()->isRewardEffect; }));
        EXPECT_EQ(Probe().Text<&S::m_lbRewardCouponCnt>(), c.coupons);
        for (int32_t row = 1; row <= 4; ++row)
            EXPECT_TRUE(ShownAt(("Panel-StageClear/TrackRank" + std::to_string(row)).c_str())) << row;
    }
    // A race whose record went missing has no rank to show: its row stays off.
    StageState& stage = *StageManager::GetState();
    auto held = brask::protocol::player_stage_current_table_info::New();
    for (const auto& [raceNo, race] : stage.m_player_stage_current_table->GetStageCurrentTable())
        if (raceNo != 3)
            held->SetStageCurrentTable(raceNo, race);
    stage.m_player_stage_current_table = held;
    Stage()->SetTrackRanking();
    EXPECT_FALSE(ShownAt("Panel-StageClear/TrackRank3"));
    EXPECT_TRUE(ShownAt("Panel-StageClear/TrackRank4"));
}

TEST_F(MissionStageTest, ClosingTheClearUnlocksTheNextStageOnTheMap) {
    ASSERT_TRUE(EnterStage({1, 2, 3}));
    ASSERT_TRUE(BackFromRace(4, 1));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::panelStageClear>(); }));
    OrvexEngine::ScriptBehaviour(Stage()).gameObject().SendMessage("StartCouponRewardCounting");
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return ShownAt(UIMissionStageScreen::kCloseButton) && Stage()->enableClick; }));
    EXPECT_EQ(StageManager::GetState()->m_NewStageNo, 11);
    EXPECT_FALSE(ShownAt(UIMissionStageScreen::kBuyCardButton)) << "no card gacha, no price: no buy button";
    ASSERT_TRUE(ClickAt(UIMissionStageScreen::kCloseButton));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Scene().Screen() != nullptr && Stage() == nullptr; }))
        << "closing the clear does not return to the map";
    // The map plays the unlocking on its new-stage object, whose clip calls its key frames.
    UIMission& map = *Scene().Screen();
    const OrvexEngine::GameObject opening = OrvexEngine::ScriptBehaviour(map.aniNewStageNormal).gameObject();
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return opening.activeInHierarchy(); })) << "no unlocking plays";
    opening.SendMessage("PlayParticle");
    opening.SendMessage("Stop");
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Scene().StageIcon(11) == "ms_map_unlock" &&
                                                         StageManager::GetState()->m_NewStageNo == 0; }))
        << "the map does not unlock stage 11: its icon " << Scene().StageIcon(11) << ", new stage "
        << StageManager::GetState()->m_NewStageNo;
}

// The back button is sized while the top bar is still hidden; a finger on it must still land.
// The world rank button reads the player's place, first in the peer's stage ranking, as "#1" and
// nothing after it. The peer ranks only a player it knows signed in.
TEST_F(MissionStageTest, TheWorldRankReadsTheRankAloneWithoutAStraySuffix) {
    Orvex::RankingAnswers::Player own;
    own.nickname = u"Player";
    Scene().Lobby().Peer().Ranking().SetSignedIn(own, 4);
    ASSERT_TRUE(EnterStage({}));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::m_lbWorldRankCnt>(); }));
    const ScreenProbe probe = Probe();
    EXPECT_EQ(probe.Text<&S::m_lbWorldRankCnt>() + probe.Text<&S::m_lbSuffix>(), "#1");
}

TEST_F(MissionStageTest, BackButtonTakesAFingerAndLeavesToTheMap) {
    ASSERT_TRUE(EnterStage({1}));
    ASSERT_TRUE(Probe().Press<&S::m_goBackButtonMain>());
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Scene().Screen() != nullptr && Stage() == nullptr; }))
        << "a finger on the back button does not return to the map";
}

// After the clear the gacha, opened for a card, hides the screen and gives it back through the
// shop's door: the buy button counts the cards the coupons now buy.
TEST_F(MissionStageTest, CardBuyButtonCountsTheCardsTheCouponsBuy) {
    Scene().Lobby().Texts({{"STAGE_RESULT_COUPONBUY", "{0} card"}});
    ASSERT_TRUE(ClearForCards());
    EXPECT_EQ(Probe().Text<&S::labelEnableCoupon>(), "56 card") << "280 coupons at 5 a card";
    struct Case {
        int32_t coupons;
        bool shown;
        const char* text;
    };
    GachaOpenerView& door = *FindGachaOpener(MissionStageGachaOpener::kScreenName);
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(Stage()).gameObject();
    ASSERT_TRUE(ClickAt(UIMissionStageScreen::kBuyCardButton)) << "no buy button to open the gacha";
    EXPECT_FALSE(Stage()->enableClick) << "the gate waits for the gacha";
    for (const Case& c : {Case{9, true, "1 card"}, Case{4, false, nullptr}}) {
        door.SuspendView();
        EXPECT_FALSE(screen.activeSelf()) << "the gacha hides the screen";
        ValueMap money;
        money.Set(320, c.coupons);
        DataManager::GetStore()->UpdatePlayerMoneyInfo(money);
        door.ResumeView();
        ASSERT_TRUE(screen.activeSelf()) << "the screen does not come back";
        EXPECT_TRUE(Stage()->enableClick);
        EXPECT_EQ(ShownAt(UIMissionStageScreen::kBuyCardButton), c.shown) << c.coupons;
        if (c.text != nullptr) {
            EXPECT_EQ(Probe().Text<&S::labelEnableCoupon>(), c.text);
        }
    }
}

// The buy button opens the gacha screen itself over the stage, which hides behind it; the back key
// on the gacha's main state closes it and gives the stage back, taps on.
TEST_F(MissionStageTest, TheCardBuyButtonOpensTheGachaAndItsBackKeyReturnsToTheStage) {
    using G = GachaUIManager;
    ASSERT_TRUE(ClearForCards());
    Scene().Lobby().Peer().Items().SetGacha(1, {320, 5, 5, {1011}});
    Scene().Lobby().AddScreenPrefab("prefabs/uigacha/gacha", &Orvex::AddGachaScreenPrefab);
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(Stage()).gameObject();
    const auto over = [this]() -> G* {
        const OrvexEngine::Transform camera = Scene().Lobby().Find(LoadMenuManager::kCameraPath).transform();
        const OrvexEngine::Transform found = camera ? camera.Find("Gacha(Clone)") : OrvexEngine::Transform();
        return found ? found.gameObject().GetComponent<G>() : nullptr;
    };
    ASSERT_TRUE(ClickAt(UIMissionStageScreen::kBuyCardButton));
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] {
        G* shown = over();
        return shown != nullptr && shown->mGachaState == G::STATE_GACHA_MAIN && shown->mIsEnableKey;
    })) << "the gacha screen stands over the stage";
    EXPECT_FALSE(screen.activeSelf()) << "the stage hides behind it";
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return over() == nullptr; }));
    EXPECT_TRUE(screen.activeSelf()) << "the stage comes back";
    EXPECT_TRUE(Stage()->enableClick);
    EXPECT_EQ(G::uiMissionStage, nullptr);
    ForgetGachaScreenStatics();
}

TEST_F(MissionStageTest, TutorialStepOneGuidesToTheTutorialRace) {
    Scene().Lobby().Texts({{"TUTODIAL_109", "Press Start."}});
    ASSERT_TRUE(EnterStage({1}));
    DataManager::GetStore()->tutorial = 3;
    ASSERT_TRUE(BackFromRace(2, 1));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Text<&S::labelTutorial>() == "Press Start."; }))
        << "the guide never shows comment 109's text";
    EXPECT_TRUE(Probe().Shown<&S::panelTutorial>());
    EXPECT_TRUE(ShownAt("Panel-Tutorial/Object1")) << "the guide points at the race start";
    EXPECT_TRUE(Stage()->mIsTutorialEnableKey) << "the guide waits for the player";
    ASSERT_TRUE(Stands());
    Stage()->OnBackButtonClicked();
    Scene().Lobby().RunFrames(30);
    EXPECT_TRUE(Stage()->enableClick) << "back is refused while the guide runs";
    ASSERT_TRUE(ClickAt("Panel-Tutorial/Object1/Button_start"));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return static_cast<bool>(Scene().Lobby().Find("DualGarage(Clone)")); }))
        << "the tutorial race does not open the garage";
    EXPECT_EQ(StageManager::GetState()->m_raceNo, 4) << "step 1 starts the list's last race";
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_MISSION);
}

// The reset pop-up's OK resets the last finished race; the peer refuses one not finished, and a
// failed reset's error leaves the screen usable once its OK is pressed.
TEST_F(MissionStageTest, RaceResetReloadsTheStageOrShowsTheRefusal) {
    Scene().Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
    ASSERT_TRUE(EnterStage({1, 2}));
    ASSERT_TRUE(Listed(4));
    ASSERT_TRUE(EntryProbe(2).Shown<&Item::m_goReset>()) << "the last finished race offers its reset";
    EXPECT_FALSE(EntryProbe(3).Shown<&Item::m_goReset>());
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(Entry(2)).gameObject(), "Button_reset"));
    const OrvexEngine::GameObject before = OrvexEngine::ScriptBehaviour(Stage()).gameObject();
    ASSERT_TRUE(Scene().Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return Stage() != nullptr && !before; })) << "no reload";
    std::shared_ptr<brask::protocol::player_stage_current_info> race;
    ASSERT_TRUE(StageManager::GetState()->m_player_stage_current_table->GetStageCurrentTable(2, race));
    EXPECT_EQ(race->GetPropTable(606), 0) << "race 2 is to race again";
    ASSERT_TRUE(Stands());

    // Race 2 is no longer finished: the peer resets only a finished race.
    StageManager::GetState()->m_curLastRankedRaceNo = 2;
    bool refused = false;
    StageManager::GetState()->RequestRaceReset([&refused](int32_t) { refused = true; });
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] {
        const auto requests = Scene().Lobby().Peer().Stage().GetRequests();
        return !requests.empty() && requests.back().kind == Orvex::StageAnswers::Kind::kStageRaceReset &&
               requests.back().answered != 0;
    }));
    EXPECT_EQ(Scene().Lobby().Peer().Stage().GetRequests().back().answered, Orvex::StageAnswers::kMismatch);

    Stage()->enableClick = false;
    Stage()->OnRaceReset(23201);
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "Error code 23201");
    ASSERT_TRUE(Scene().Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(Stage()->enableClick) << "the failed reset's OK opens the screen again";
}

// A clear that earned a clan-mission key asks for the mission on closing; a failed answer shows
// its code, and its OK leaves the panel usable to close again.
TEST_F(MissionStageTest, FailedClanMissionShowsItsCodeAndKeepsTheClear) {
    Scene().Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
    ASSERT_TRUE(EnterStage({1, 2, 3}));
    ASSERT_TRUE(BackFromRace(4, 1));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Probe().Shown<&S::panelStageClear>(); }));
    OrvexEngine::ScriptBehaviour(Stage()).gameObject().SendMessage("StartCouponRewardCounting");
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return ShownAt(UIMissionStageScreen::kCloseButton) && Stage()->enableClick; }));
    Stage()->enableClick = false;
    Stage()->OnMakeClanMission(23601);
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "Error code 23601");
    ASSERT_TRUE(Scene().Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(Stage()->enableClick);
    EXPECT_TRUE(Probe().Shown<&S::panelStageClear>()) << "the clear stays to be closed again";
}

// A stage whose race table holds no race: the screen still takes over and opens its gate.
TEST_F(MissionStageTest, StageWithoutRacesStillOpensItsGate) {
    ASSERT_TRUE(EnterStage({1}));
    ASSERT_TRUE(RunRace(2, 1));
    StageManager::GetState()->m_raceTable = brask::protocol::game_stage_race_table_info::New();
    StageManager::GetState()->m_raceNo = 2;
    GameManager::isPlayMission = true;
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(Stage()).gameObject());
    Scene().Lobby().ReloadMainScene();
    ASSERT_TRUE(Stands()) << "the gate stays closed";
    EXPECT_EQ(Stage()->m_goMissionStageItemList.transform().childCount(), 0);
}

TEST(StageFinishDecisions, TrophiesPayOnlyAFirstClearOrABetterRank) {
    const Orvex::StageFinishAnswers::TrophyTable table{30, 20, 10};
    struct Case {
        int32_t rank, oldBest;
        bool firstClear;
        int32_t trophies;
    };
    const Case cases[] = {
        {3, 0, true, 10},  {1, 3, false, 50}, {1, 0, true, 60}, {2, 2, false, 0},
        {3, 2, false, 0},  {4, 0, true, 0},   {5, 4, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orvex::StageFinishAnswers::ClearTrophies(table, c.rank, c.oldBest, c.firstClear), c.trophies)
            << c.rank << " after " << c.oldBest;
    EXPECT_EQ(Orvex::StageFinishAnswers::RankOfPosition(1), 1);
    EXPECT_EQ(Orvex::StageFinishAnswers::RankOfPosition(8), 5);
}

TEST(MissionStageClearInfo, EachRankPaysAStepMoreThanTheOneBelow) {
    struct Case {
        int32_t base;
        std::vector<int32_t> expected;
    };
    for (const Case& c : {Case{120, {160, 150, 140, 130, 120}}, Case{250, {370, 340, 310, 280, 250}}}) {
        std::vector<int32_t> listed;
        for (int32_t rank = 0; rank < 5; ++rank)
            listed.push_back(UIMissionStage::ClearInfoCoupons(c.base, rank));
        EXPECT_EQ(listed, c.expected) << c.base;
    }
}

} // namespace
} // namespace Game
