// Assets/garage/Tests/GarageCompoundShowTests.cpp
// Compounding as the player sees it against the loopback peer: the compound screen opened on the
// card list's card, the odds, highlights and shared track type as the places fill, the checks of
// the start, and the result's show of the card the peer drew, played through or skipped.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageAnimatedFrames.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweener.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_compound_show_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;

constexpr int32_t kCost = 12000;
constexpr int32_t kCoins = 20000;
constexpr int16_t kOnRoad = 472;
constexpr int16_t kOffRoad = 473;
constexpr const char* kTwoCards = "Panel-CompoundResult/Types/TwoCards";
constexpr const char* kCarInfo = "Panel-CompoundResult/Types/CarInfo";
constexpr const char* kSameGrade = "Panel-CompoundResult/Types/SameGrade";
constexpr const char* kGradeUp = "Panel-CompoundResult/Types/GradeUp";

class GarageCompoundShowTest : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Lobby().Player().coins = kCoins;
        m_Garage = m_Scene.OpenIdle();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
        DataStore& store = *DataManager::GetStore();
        if (store.gameConfigInfo == nullptr)
            store.gameConfigInfo = brask::protocol::game_config_info::New();
        store.gameConfigInfo->SetPropTable(brask::prop::compound_cost3, kCost);
        Peer().Rules().SetCompoundCost(3, kCost);
        // 3011 and 3021 on-road, 3031 on- and off-road; the draws of grades 3 and 4.
        for (const int16_t carNo : {3011, 3021, 4031})
            TableCar(carNo, {{kOnRoad, 1}}, {10});
        TableCar(3031, {{kOnRoad, 1}, {kOffRoad, 1}}, {10});
        HoldCards(Peer(), 3011, 3);
        HoldCards(Peer(), 3021, 1);
        HoldCards(Peer(), 3031, 1);
        ASSERT_TRUE(m_Scene.OpenCompound(3011));
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    // The compound screen closed by its Back, back to the card list, and opened again on the card.
    void Reopen(int32_t cardNo) {
        ASSERT_TRUE(m_Scene.PressButton<&C::CloseCompoundMenu>());
        ASSERT_TRUE(m_Scene.OpenCompound(cardNo));
    }
    void Place(int32_t place, int16_t cardNo) { ASSERT_TRUE(m_Scene.PickCompoundCard(place, cardNo)); }
    bool PressPlace(int32_t place, const char* button) {
        return LobbyScene::Click(m_Garage->compoundObj->begin()[place], button);
    }
    bool PlaceShows(int32_t place, const char* path) {
        const OrvexEngine::GameObject part = UITools::FindChild(m_Garage->compoundObj->begin()[place], path);
        return part && part.activeInHierarchy();
    }
    bool Checked(int32_t place) {
        const OrvexEngine::GameObject mark = UITools::FindChild(m_Garage->compoundCardTypeObj->begin()[place], "Checkmark");
        return mark && mark.activeInHierarchy();
    }
    std::string Text(const char* path) { return m_Scene.Probe().PartText(path); }
    bool Shown(const char* path) { return m_Scene.Probe().PartShown(path); }
    size_t Compounds() {
        size_t sent = 0;
        for (const auto& request : Peer().GetRequests())
            sent += request.kind == Kind::kCardCompound && request.fault.empty() ? 1 : 0;
        return sent;
    }
    // The compound of the places started with the screen's button; the result panel once it shows.
    void Start() {
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartCompound>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::panelCompoundResult>(); }));
    }
    // A tween of the result that runs once (a card's flight, the flash) still playing.
    bool ResultTweenPlays() {
        const OrvexEngine::GameObject result = m_Scene.Probe().PartAt("Panel-CompoundResult");
        for (UITweener* tween : *static_cast<ArrayOf<UITweener*>*>(result.GetComponentsInChildren<UITweener>(true)))
            if (tween->style == static_cast<int32_t>(UITweenStyle::Once) &&
                OrvexEngine::ScriptBehaviour(tween).isActiveAndEnabled())
                return true;
        return false;
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageCompoundShowTest, TheBaseCardAloneShowsNoOddsAndNoHighlight) {
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_COMPOUND);
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelCompound>());
    EXPECT_EQ(Text("Panel-Compound/UI-Default/UI-Gold/Label-Gold"), "20,000");
    EXPECT_EQ(Text("Panel-Compound/Percent/Label-0"), "COMPOSE_DESC_3G [FFCE00]0%[-]");
    EXPECT_EQ(Text("Panel-Compound/Percent/Label-1"), "COMPOSE_DESC_4G [FFCE00]0%[-]");
    EXPECT_EQ(Text("Panel-Compound/Percent/Label-Adventage"), "");
    for (int32_t place = 0; place < 3; ++place) {
        EXPECT_FALSE(PlaceShows(place, "BlinkBG")) << place;
        EXPECT_FALSE(Checked(place)) << place;
    }
    EXPECT_TRUE(PlaceShows(0, "TypeBadge/Icon0")) << "the base card's on-road badge";
    EXPECT_FALSE(PlaceShows(0, "TypeBadge/Icon2"));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// Their compound button is off: a press on it opens nothing.
TEST_F(GarageCompoundShowTest, ExperienceAndTopGradeCardsCannotBeCompounded) {
    TableCar(6011, {{kOnRoad, 1}}, {10});
    HoldCards(Peer(), 3998, 1);
    HoldCards(Peer(), 6011, 1);
    ASSERT_TRUE(m_Scene.PressButton<&C::CloseCompoundMenu>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
    for (const int32_t cardNo : {3998, 6011}) {
        ASSERT_TRUE(m_Scene.PressCard(cardNo)) << cardNo;
        EXPECT_FALSE(m_Scene.Probe().PressPart("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard")) << cardNo;
        m_Scene.RunFrames(1);
        EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_CARD_LIST) << cardNo;
        EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelCompound>()) << cardNo;
        EXPECT_FALSE(C::popupUIManager->isOpenPopup) << cardNo;
    }
}

// Three copies of one car blink; cards of the base card's one track type are checked and named;
// a car of two track types leaves neither.
TEST_F(GarageCompoundShowTest, HighlightsAndTheAdvantageFollowThePlaces) {
    const struct {
        int16_t first, second;
        bool blink, checked;
        const char* advantage;
    } cases[] = {
        {3021, 0, false, true, "COMPOSE_DESC_ON"},
        {3031, 0, false, false, ""},
        {3011, 3011, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Reopen(3011);
        Place(1, c.first);
        if (c.second != 0)
            Place(2, c.second);
        EXPECT_EQ(PlaceShows(0, "BlinkBG"), c.blink);
        EXPECT_EQ(PlaceShows(1, "BlinkBG"), c.blink);
        EXPECT_EQ(Checked(0), c.checked);
        EXPECT_EQ(Checked(1), c.checked);
        EXPECT_FALSE(Checked(2)) << "an empty place is never checked";
        EXPECT_EQ(Text("Panel-Compound/Percent/Label-Adventage"), c.advantage);
        EXPECT_EQ(m_Garage->mCost, kCost);
        EXPECT_TRUE(m_Garage->mIsEnableKey);
    }
}

TEST_F(GarageCompoundShowTest, APickTakesTheOneBeforeItBackAndAPlaceEmptiesAgain) {
    ASSERT_TRUE(PressPlace(1, "Btn-Select"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; })) << "the picker's grid fills";
    for (const int16_t pick : {3011, 3011, 3021})
        ASSERT_TRUE(m_Scene.PressCard(pick)) << pick;
    const CardCountDic& placed = m_Garage->mCompoundCardDic.Get();
    ASSERT_NE(placed.Find(3011), nullptr);
    EXPECT_EQ(*placed.Find(3011), 1) << "the base card and no pick";
    ASSERT_NE(placed.Find(3021), nullptr);
    EXPECT_EQ(*placed.Find(3021), 1);
    EXPECT_TRUE(Shown("Panel-Compound/View1/CardItem"));
    ASSERT_TRUE(m_Scene.PressButton<&C::SelectCompoundCardComplete>());
    EXPECT_TRUE(PlaceShows(1, "UI-CardInfo"));
    ASSERT_TRUE(PressPlace(1, "Btn-Cancel"));
    m_Scene.RunFrames(1);
    EXPECT_EQ(placed.Find(3021), nullptr);
    EXPECT_FALSE(PlaceShows(1, "UI-CardInfo"));
    EXPECT_TRUE(PlaceShows(1, "Btn-Select"));
    EXPECT_EQ(Text("Panel-Compound/Percent/Label-0"), "COMPOSE_DESC_3G [FFCE00]0%[-]");
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// A refused start sends nothing: the start that follows, once the coins are there, is the peer's
// only compound.
TEST_F(GarageCompoundShowTest, TheStartNeedsAMaterialAndTheCoinsOfThePrice) {
    const ServedEnglishTexts english;
    PopupUIManager& popup = *C::popupUIManager;
    ASSERT_TRUE(m_Scene.PressButton<&C::StartCompound>());
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), english.Of("DESC_COMPOSE_NE_TITLE"));
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    Place(1, 3021);
    DataManager::GetStore()->playerCoin(kCost - 1);
    ASSERT_TRUE(m_Scene.PressButton<&C::StartCompound>());
    EXPECT_TRUE(PopupReading::ChooseShown(popup)) << "the coins fall one short";
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    // The coins the peer holds, which its money check compares.
    DataManager::GetStore()->playerCoin(kCoins);
    Peer().Rules().SetCompoundDraw(3021);
    Start();
    EXPECT_EQ(Compounds(), 1u);
}

// A grade the configuration does not price has nothing to send: the priced compound after it is
// the peer's only one.
TEST_F(GarageCompoundShowTest, AGradeWithoutAPriceStartsNoCompound) {
    TableCar(2011, {{kOnRoad, 1}}, {10});
    HoldCards(Peer(), 2011, 2);
    Reopen(2011);
    Place(1, 2011);
    EXPECT_EQ(m_Garage->mCost, 0);
    ASSERT_TRUE(m_Scene.PressButton<&C::StartCompound>());
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelCompoundResult>());
    Reopen(3011);
    Place(1, 3021);
    Peer().Rules().SetCompoundDraw(3021);
    Start();
    EXPECT_EQ(Compounds(), 1u);
}

// The material of place 2 alone flies on the two-card layout; the drawn card of the base grade
// ends in star dust, and the car's information follows a second and a half later.
TEST_F(GarageCompoundShowTest, ASameGradeDrawEndsInStarDustThenTheCar) {
    Peer().Rules().SetCompoundDraw(3021);
    Place(2, 3031);
    Start();
    EXPECT_EQ(Compounds(), 1u);
    EXPECT_EQ(m_Scene.Probe().PartSpriteName("Panel-CompoundResult/Types/TwoCards/CardItem0/Grade"),
              m_Scene.Probe().PartSpriteName("Panel-CompoundResult/Base-CardItem/Grade"));
    EXPECT_EQ(m_Garage->mSelectCardNo, 0);
    EXPECT_TRUE(m_Garage->mCompoundCardDic.Get().Empty());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown(kSameGrade); }));
    EXPECT_FALSE(Shown(kTwoCards)) << "the cards have landed";
    EXPECT_FALSE(Shown(kCarInfo));
    EXPECT_FLOAT_EQ(m_Garage->compoundEffectCamera.depth(), -1.0f);
    const double landed = m_Scene.Lobby().Clock().GetSeconds();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown(kCarInfo); }));
    EXPECT_NEAR(m_Scene.Lobby().Clock().GetSeconds() - landed, 1.5, 0.05);
    EXPECT_TRUE(Shown("Panel-CompoundResult/Particle"));
    EXPECT_EQ(Peer().GetCardCount(3021), 2) << "the peer holds the card it drew";
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseCompoundEffect>());
    EXPECT_EQ(m_Garage->mSelectCardNo, 3021);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// The built clip's last event reaches its handler, which ends the show.
TEST_F(GarageCompoundShowTest, AGradeUpRaisesTheEffectCameraUntilItsClipEnds) {
    GarageAnimatedFrames animated(m_Scene);
    Peer().Rules().SetCompoundDraw(4031);
    Place(1, 3021);
    Start();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown(kGradeUp); }));
    const int32_t clip = GarageAnimatedFrames::ClipFrames(m_Garage->compoundAnimation, "CompoundGradeUp");
    ASSERT_GT(clip, 2) << "the grade-up has its clip";
    bool raised = true;
    const int32_t frames = animated.Until([&] {
        if (Shown(kCarInfo))
            return true;
        raised = raised && m_Garage->compoundEffectCamera.depth() == 1.0f;
        return false;
    });
    EXPECT_TRUE(raised) << "the camera came down while the clip played";
    EXPECT_GE(frames, clip) << "not before the clip's end";
    EXPECT_LE(frames, clip + 1) << "the car as the clip ends";
    EXPECT_TRUE(Shown(kCarInfo));
    EXPECT_FLOAT_EQ(m_Garage->compoundEffectCamera.depth(), -1.0f);
    EXPECT_FALSE(Shown(kGradeUp));
    EXPECT_FALSE(Shown(kSameGrade));
    EXPECT_TRUE(Shown("Panel-CompoundResult/Particle"));
}

TEST_F(GarageCompoundShowTest, ASkipLandsTheDrawnCardAtOnceAndStillEndsTheShow) {
    Peer().Rules().SetCompoundDraw(3021);
    Place(1, 3031);
    Start();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SkipCompoundEffect>());
    EXPECT_TRUE(Shown(kCarInfo)) << "the car at once";
    EXPECT_FALSE(Shown(kTwoCards));
    EXPECT_FALSE(Shown("Panel-CompoundResult/Base-CardItem/White-Effect"));
    const OrvexEngine::Vector3 at = m_Scene.Probe().PartAt("Panel-CompoundResult/Base-CardItem").transform().localPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_TRUE(Shown(kSameGrade)) << "the grades' ending still plays";
    // Shown or not after the first, a second press on the skip; then the flights the skip cut short
    // end on their own.
    m_Scene.Probe().PressButton<&C::SkipCompoundEffect>();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !ResultTweenPlays(); }));
    EXPECT_FALSE(Shown(kTwoCards)) << "a second skip, or the tweens' ends, change nothing";
    EXPECT_FALSE(Shown("Panel-CompoundResult/Base-CardItem/White-Effect"));
}

TEST_F(GarageCompoundShowTest, ClosingTheResultOpensTheCardListOnTheNewCard) {
    Peer().Rules().SetCompoundDraw(3021);
    Place(1, 3031);
    Start();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SkipCompoundEffect>());
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseCompoundEffect>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; })) << "the card list completes";
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_CARD_LIST);
    EXPECT_EQ(m_Garage->mSelectCardNo, 3021);
    EXPECT_EQ(m_Garage->mCompoundResultCardNo, 0);
    EXPECT_TRUE(m_Garage->mSelectCardCountDic.Get().Empty());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelCompoundResult>());
    const OrvexEngine::GameObject item = m_Scene.CardItem(3021);
    ASSERT_TRUE(item);
    EXPECT_TRUE(UITools::FindChild(item, "UI-CardInfo/NewIcon").activeSelf()) << "the new card's item is marked new";
    EXPECT_TRUE(UITools::FindChildComponent<UIToggle>(item, "Toggle-Select")->get_value()) << "and selected";
}

} // namespace garage_compound_show_tests
} // namespace Game
