// Assets/garage/Tests/GarageTuningTests.cpp
// The tuning as the player goes through it against the loopback peer: the tune button's level
// check, the tuning view's bar, the start's refusals, the experience bar sliding through the levels
// the answer brought, and the tutorial's scripted tuning that asks the peer nothing.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

constexpr int16_t kCar = 3041;
constexpr int16_t kCard = 2011;
constexpr int16_t kExp = 323;
constexpr int16_t kLevel = 324;
constexpr int16_t kMaxLevel = 325;
constexpr int16_t kMaxGasoline = 722;
constexpr int16_t kGasoline = 724;

class GarageTuningTest : public testing::Test {
protected:
    ~GarageTuningTest() override { GarageDataManager::isStartTuningTutorial = false; }
    void SetUp() override {
        m_Scene.Lobby().Player().coins = 100000;
        m_Garage = m_Scene.OpenIdle();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    const PopupUIManager& Popup() { return *C::popupUIManager; }
    size_t Requests(Kind kind) {
        size_t count = 0;
        for (const auto& request : Peer().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }
    // The car picked in the list, then the bottom bar's tune button.
    void TuneCar(Properties car) {
        TableCar(kCar, {}, {30, 40, 50, 60});
        HoldCar(Peer(), kCar, car);
        m_Garage->mSelectCarNo = kCar;
        ASSERT_TRUE(m_Scene.PressButton<&C::TuningCar>());
    }
    // The card list from the tuning view, the first card tapped once, and back; the card's model is
    // on-road, which the list's filters pass.
    void PickFirstCard() {
        TableCar(kCard, {{472, 1}}, {30});
        ASSERT_TRUE(m_Scene.PressButton<&C::OpenTuningCardList>());
        ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
        const OrvexEngine::GameObject row = UIList::At(m_Garage->playerCardScrollList->mScrollList, 0);
        ASSERT_TRUE(LobbyScene::Click(row, "CardItem0"));
        ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-CardList/Button-Back"));
        m_Scene.RunFrames(2);
        ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
    }
    void BackToMain() {
        ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Tuning/Button-Back"));
        m_Scene.RunFrames(2);
        ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    }
    bool Shown(Orvex::ScriptBehaviourLayout* panel) { return GarageWidgets::IsShown(panel); }
    std::string Text(UILabel* label) { return Orvex::ManagedStringToUTF8(label->text); }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// Levels 4 and 5 begin at 100 and 300; without a row for level 5 the car's bar stands full.
TEST_F(GarageTuningTest, TheTuningViewFillsTheBarWithinTheCarsLevel) {
    const struct {
        std::initializer_list<int32_t> levels;
        float fill;
        const char* exp;
    } cases[] = {{{0, 20, 50, 100, 300}, 0.25f, "50 / 200"}, {{0, 20, 50, 100}, 1.0f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        LevelTable(c.levels);
        TuneCar({{kLevel, 4}, {kMaxLevel, 30}, {kExp, 150}});
        EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
        EXPECT_TRUE(Shown(m_Garage->panelTuning));
        EXPECT_FLOAT_EQ(m_Garage->sliderCurExp->get_value(), c.fill);
        EXPECT_EQ(m_Scene.Probe().PartSpriteName("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/Grade"),
                  "popup_c2");
        if (c.exp != nullptr) {
            EXPECT_EQ(Text(m_Garage->labelExp), c.exp);
        }
        BackToMain();
    }
}

// Caps 30 to 60: a car capped at 60 has done all three steps, one capped at 40 the first only.
TEST_F(GarageTuningTest, TheTuningViewMarksTheStepsDoneAndWhenAFullyBrokenCarCanTurnUnique) {
    const std::string info = "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/";
    const std::string marks = info + "UI-OverLimit/OverLimit";
    const struct {
        int16_t carNo;
        int32_t cap, uniqueCards;
        const char* second;
        bool uniqueEx;
    } cases[] = {{3041, 60, 1, "grge_sell_count_blue", true},
                 {3041, 60, 0, "grge_sell_count_blue", false},
                 {3042, 60, 1, "grge_sell_count_blue", false},
                 {3041, 40, 1, "grge_sell_count_orange", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carNo * 1000 + c.cap * 10 + c.uniqueCards);
        TableCar(c.carNo, {}, {30, 40, 50, 60});
        HoldCar(Peer(), c.carNo, {{kLevel, 1}, {kMaxLevel, c.cap}});
        HoldCards(Peer(), 3042, c.uniqueCards);
        m_Garage->mSelectCarNo = c.carNo;
        ASSERT_TRUE(m_Scene.PressButton<&C::TuningCar>());
        ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
        const ScreenProbe probe = m_Scene.Probe();
        EXPECT_EQ(probe.PartSpriteName((marks + "1/Checkmark").c_str()), "grge_sell_count_blue");
        EXPECT_EQ(probe.PartSpriteName((marks + "2/Checkmark").c_str()), c.second);
        EXPECT_TRUE(probe.PartShown((marks + "3").c_str()));
        EXPECT_EQ(probe.PartShown((info + "UniqueCarIconEx").c_str()), c.uniqueEx);
        BackToMain();
    }
}

// A car at its cap opens the cap's pop-up; the second text while a limit break is still to come.
TEST_F(GarageTuningTest, ACarAtItsCapIsRefusedWithWhatCanStillRaiseIt) {
    const struct {
        int32_t cap;
        const char* text;
    } cases[] = {{30, "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2"}, {60, "POPUP_TUNING_MAXLEVEL_DISABLE_DESC1"}};
    const ServedEnglishTexts english;
    for (const auto& c : cases) {
        TuneCar({{kLevel, c.cap}, {kMaxLevel, c.cap}});
        ASSERT_TRUE(m_Scene.RunUntil([this] { return PopupReading::SingleShown(Popup()); })) << c.cap;
        EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), english.Of(c.text));
        EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
        ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        EXPECT_TRUE(m_Garage->mIsEnableKey);
    }
}

// A car that reached its cap on the tuning view keeps the card list closed: the second text while
// a limit break is still to come, or for any grade-1 car.
TEST_F(GarageTuningTest, TheCardListStaysClosedForACarAtItsCap) {
    const struct {
        int16_t carNo;
        int32_t cap;
        const char* text;
    } cases[] = {{kCar, 30, "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2"},
                 {kCar, 60, "POPUP_TUNING_MAXLEVEL_DISABLE_DESC1"},
                 {1041, 60, "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2"}};
    const ServedEnglishTexts english;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carNo * 100 + c.cap);
        TableCar(c.carNo, {}, {30, 40, 50, 60});
        HoldCar(Peer(), c.carNo, {{kLevel, 1}, {kMaxLevel, c.cap}});
        m_Garage->mSelectCarNo = c.carNo;
        ASSERT_TRUE(m_Scene.PressButton<&C::TuningCar>());
        HoldCar(Peer(), c.carNo, {{kLevel, c.cap}, {kMaxLevel, c.cap}});
        ASSERT_TRUE(m_Scene.PressButton<&C::OpenTuningCardList>());
        ASSERT_TRUE(m_Scene.RunUntil([this] { return PopupReading::SingleShown(Popup()); }));
        EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), "Tuning");
        EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), english.Of(c.text));
        EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
        ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        BackToMain();
    }
}

TEST_F(GarageTuningTest, StartingWithoutCardsOrCoinsAsksNothingAndTheButtonGivesTheLockBack) {
    LevelTable({0, 100, 300});
    TableCardBasis(kCard, 40);
    HoldCards(Peer(), kCard, 1);
    TuneCar({{kLevel, 1}, {kMaxLevel, 30}});
    const ServedEnglishTexts english;
    ASSERT_TRUE(m_Scene.PressButton<&C::StartTuning>());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "Choose the cards to tune with.");
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(m_Garage->mIsEnableKey);

    PickFirstCard();
    m_Garage->mCost = 100001;
    ASSERT_TRUE(m_Scene.PressButton<&C::StartTuning>());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return PopupReading::ChooseShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseDesc), english.Of("POPUP_INSUFFICIENT_COIN_DESC"));
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_EQ(Requests(Kind::kCarTune), 0u);
}

// Levels 3, 4, 5 and 6 begin at 300, 600, 1000 and 1500: a card of 800 takes a level-3 car from
// 300 to 1100, level 5 with 100 of its 500.
TEST_F(GarageTuningTest, TheBarSlidesThroughEachLevelGainedToTheForetoldFill) {
    LevelTable({0, 100, 300, 600, 1000, 1500});
    TableCardBasis(kCard, 800);
    HoldCards(Peer(), kCard, 1);
    TuneCar({{kLevel, 3}, {kMaxLevel, 30}, {kExp, 300}});
    PickFirstCard();
    EXPECT_EQ(m_Garage->mExpectLevel, 5);
    EXPECT_FLOAT_EQ(m_Garage->mAfterTuningSlideValue, 0.2f);
    Peer().SetCar(kCar, {{kLevel, 5}, {kMaxLevel, 30}, {kExp, 1100}});
    ASSERT_TRUE(m_Scene.PressButton<&C::StartTuning>());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return Shown(m_Garage->panelSkip); }));
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    int32_t levelUps = 0;
    int32_t level = m_Garage->mBeforeLvl;
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        if (m_Garage->mBeforeLvl != level) {
            ++levelUps;
            level = m_Garage->mBeforeLvl;
            EXPECT_EQ(m_Garage->sliderCurExp->get_value(), 0.0f) << "the bar starts the next level empty";
        }
        return !Shown(m_Garage->panelSkip);
    }));
    EXPECT_EQ(levelUps, 2);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_FLOAT_EQ(m_Garage->sliderCurExp->get_value(), 0.2f);
    EXPECT_EQ(Text(m_Garage->labelTuningCurLvl), "5");
    EXPECT_EQ(Text(m_Garage->labelExp), "100 / 500");
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_TRUE(m_Garage->mSelectCardCountDic.Get().Empty());
    EXPECT_EQ(Requests(Kind::kCarTune), 1u);
}

// The fuel panel opened and closed from the tuning view keeps the picked cards' price: a tuning that
// then stated no price was refused by the peer as data it no longer matches.
TEST_F(GarageTuningTest, TheFuelPanelOpenedFromTheTuningViewKeepsThePickedCardsPrice) {
    LevelTable({0, 100, 300, 600, 1000, 1500});
    TableCardBasis(kCard, 800);
    Peer().Rules().SetCardBasis(kCard, 800);
    HoldCards(Peer(), kCard, 1);
    TuneCar({{kLevel, 3}, {kMaxLevel, 30}, {kExp, 300}, {kMaxGasoline, 100}, {kGasoline, 50}});
    PickFirstCard();
    const int32_t price = m_Garage->mCost;
    ASSERT_GT(price, 0);
    ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Bottom/UI-Default/Button-Gasoline"));
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelGasoline>());
    // The back key closes the fuel help shown on first use, then the panel.
    for (int press = 0; press < 2 && m_Scene.Probe().Shown<&C::panelGasoline>(); ++press) {
        ASSERT_TRUE(m_Scene.PressBackKey());
    }
    ASSERT_FALSE(m_Scene.Probe().Shown<&C::panelGasoline>());
    EXPECT_EQ(m_Garage->mCost, price);
    ASSERT_TRUE(m_Scene.PressButton<&C::StartTuning>());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return Requests(Kind::kCarTune) == 1; }));
    EXPECT_EQ(Peer().GetRequests().back().fault, "");
}

// A mark the bar cannot reach, as a fill that is no number, still ends the slide within its level.
TEST_F(GarageTuningTest, ASlideWhoseMarkIsOutOfReachEndsAndOpensTheLock) {
    LevelTable({0, 20, 50, 100});
    TuneCar({{kLevel, 4}, {kMaxLevel, 30}, {kExp, 150}});
    m_Garage->mIsEnableKey = false;
    m_Garage->mBeforeLvl = m_Garage->mAfterLvl = 4;
    m_Garage->mAfterTuningSlideValue = std::numeric_limits<float>::quiet_NaN();
    m_Garage->StartTuningSlideEffect();
    ASSERT_TRUE(m_Scene.RunUntil([this] { return !Shown(m_Garage->panelSkip); }));
    EXPECT_LE(m_Garage->mTuningSlideSteps, 21);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// The tutorial's card, then its start: the scripted slide from level 1 to 3 and the view at level
// 3 with 240 under the guide again, the peer asked nothing. The car's data shows its statistics at
// the scripted level, 20 for its cap, and no limit-break marks.
TEST_F(GarageTuningTest, TheTutorialTuningEndsAtLevelThreeWithoutARequest) {
    constexpr int16_t kNitro = 450;
    const auto nitroShown = [this] { return m_Scene.Probe().PartText("UI-GarageCarInfo/Label-Info4"); };
    const char* const mark = "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1";
    LevelTable({0, 100, 300, 600});
    TableCardBasis(1111, 150);
    TableCar(1021, {}, {20}, {{1, {{kNitro, 10}}}, {3, {{kNitro, 30}}}});
    GarageDataManager::isStartTuningTutorial = true;
    m_Garage->mSelectCarNo = 1021;
    // As the tuning view of a car with a limit break leaves it.
    const OrvexEngine::GameObject limitBreak = UITools::FindChild(OrvexEngine::ScriptBehaviour(m_Garage).gameObject(), mark);
    ASSERT_TRUE(limitBreak);
    limitBreak.SetActive(true);
    m_Garage->OpenDummyTuning();
    EXPECT_FALSE(m_Scene.Probe().PartShown(mark));
    EXPECT_EQ(m_Scene.Probe().PartText("UI-GarageCarInfo/Label-Info2"), "20");
    EXPECT_EQ(nitroShown(), "10");
    m_Garage->SelectDummyCard();
    // Under the guide's layer the start is pressed through its highlight, as step 218 shows it.
    GarageWidgets::Show(GarageWidgets::At(m_Garage->tutorialObject, 6), true);
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-Tutorial/Object6"));
    m_Scene.RunFrames(2);
    EXPECT_FALSE(Shown(m_Garage->panelTutorial));
    int32_t levelUps = 0;
    int32_t level = m_Garage->mBeforeLvl;
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        levelUps += m_Garage->mBeforeLvl != level ? 1 : 0;
        level = m_Garage->mBeforeLvl;
        return !Shown(m_Garage->panelSkip);
    }));
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(m_Garage->dummyLevel, 3);
    EXPECT_EQ(m_Garage->dummyExp, 240);
    EXPECT_EQ(Text(m_Garage->labelTuningCurLvl), "3");
    EXPECT_EQ(Text(m_Garage->labelTuningCost), "0");
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(probe.PartSpriteName("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/Grade"), "popup_c0");
    EXPECT_EQ(probe.PartSpriteName("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UniqueIcon"), "grge_sell_count_wing_nm");
    EXPECT_EQ(nitroShown(), "30") << "the statistics of level 3";
    EXPECT_TRUE(Shown(m_Garage->panelTutorial)) << "the guide comes back over the view";
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_EQ(Requests(Kind::kCarTune), 0u);
}

} // namespace garage_tuning_tests
} // namespace Game
