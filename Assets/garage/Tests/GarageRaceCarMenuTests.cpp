// Assets/garage/Tests/GarageRaceCarMenuTests.cpp
// The race garage's car menu as its button opens it over the race view: the limit-break markers
// by the steps done and the card the next one takes, the grade and wings, the tracks the car
// suits, the tuning mark; the menu again after a charge, unless the item shop forced the charge.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RankData.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIPanel.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_race_car_menu_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;

constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarMaxLevel = 325;
constexpr int16_t kCarGasoline = 724;
constexpr int16_t kCarMaxGasoline = 722;
constexpr const char* kCard = "UI-GarageCarInfo/UI-CarInfo/";

class GarageRaceCarMenuTest : public testing::Test {
protected:
    void Open() {
        m_Scene.Lobby().Player().coins = 1000;
        m_Garage = m_Scene.OpenInRace(GameManager::RACE_PRACTICE);
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    void Select(int16_t carNo, std::vector<int32_t> tracks) {
        m_Garage->mSelectCarNo = carNo;
        m_Garage->mTrackTypeList.Get() = std::move(tracks);
        m_Garage->mIsEnableKey = true;
    }
    void PressMenu() {
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OpenGarageMenuInRace>());
        m_Scene.RunFrames(1);
    }
    std::string Sprite(const std::string& part) { return m_Scene.Probe().PartSpriteName((kCard + part).c_str()); }
    bool Shown(const std::string& part) { return m_Scene.Probe().PartShown((kCard + part).c_str()); }
    std::string Mark(int32_t step) { return Sprite("UI-OverLimit/OverLimit" + std::to_string(step) + "/Checkmark"); }
    bool MarkerShown(int32_t step) { return Shown("UI-OverLimit/OverLimit" + std::to_string(step)); }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageRaceCarMenuTest, TheMarkersShowTheStepsDoneAndTheCardTheNextStepTakes) {
    Open();
    // Caps 20, 30, 40, 50: three steps; at 30 one is done and two are open.
    TableCar(3011, {{473, 1}}, {20, 30, 40, 50});
    TableCar(3021, {}, {20, 30, 40});
    TableCar(3031, {}, {20, 30, 40, 50});
    HoldCar(Peer(), 3011, {{kCarLevel, 30}, {kCarMaxLevel, 30}, {kCarGasoline, 30}, {kCarMaxGasoline, 120}});
    HoldCar(Peer(), 3021, {{kCarLevel, 10}, {kCarMaxLevel, 20}, {kCarGasoline, 1}, {kCarMaxGasoline, 1}});
    HoldCar(Peer(), 3031, {{kCarLevel, 10}, {kCarMaxLevel, 50}, {kCarGasoline, 1}, {kCarMaxGasoline, 1}});
    const struct {
        const char* what;
        int16_t car;
        int32_t normal, unique;
        std::vector<std::string> marks;
        std::vector<bool> shown;
        bool uniqueEx;
    } cases[] = {
        {"normal cards", 3011, 2, 0, {"grge_sell_count_blue", "grge_sell_count_blue", ""}, {true, true, true}, false},
        {"a unique card first", 3011, 2, 1, {"grge_sell_count_blue", "grge_sell_count_orange", ""}, {true, true, true}, false},
        {"no card of the car", 3011, 0, 0, {"grge_sell_count_blue", "", ""}, {true, true, true}, false},
        {"two steps allowed", 3021, 1, 0, {"grge_sell_count_blue", ""}, {true, true, false}, false},
        {"fully broken with a unique card", 3031, 0, 1, {"grge_sell_count_blue", "grge_sell_count_blue",
                                                         "grge_sell_count_blue"}, {true, true, true}, true},
        {"fully broken without one", 3031, 0, 0, {"grge_sell_count_blue", "grge_sell_count_blue",
                                                  "grge_sell_count_blue"}, {true, true, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HoldCards(Peer(), c.car / 10 * 10 + 1, c.normal);
        HoldCards(Peer(), c.car / 10 * 10 + 2, c.unique);
        Select(c.car, {1});
        PressMenu();
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
        for (int32_t step = 1; step <= 3; ++step) {
            EXPECT_EQ(MarkerShown(step), c.shown[step - 1]) << "marker " << step;
            if (c.shown[step - 1]) {
                EXPECT_EQ(Mark(step), c.marks[step - 1]) << "marker " << step;
            }
        }
        EXPECT_EQ(Shown("UniqueCarIconEx"), c.uniqueEx);
        EXPECT_EQ(Sprite("Grade"), "popup_c2");
        EXPECT_EQ(Sprite("UniqueIcon"), "grge_sell_count_wing_nm");
        EXPECT_EQ(m_Garage->mIsEnableKey, true) << "the menu keeps the key";
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseGarageMenuInRace>());
        m_Scene.RunFrames(1);
    }
}

TEST_F(GarageRaceCarMenuTest, TheCardReadsTheCarsLevelGasolineTracksAndTuning) {
    Open();
    TableCar(2011, {{472, 1}, {473, 1}}, {20, 30});
    TableCar(2012, {}, {20, 30});
    HoldCar(Peer(), 2011, {{kCarLevel, 7}, {kCarMaxLevel, 20}, {kCarGasoline, 30}, {kCarMaxGasoline, 120}});
    HoldCar(Peer(), 2012, {{kCarLevel, 20}, {kCarMaxLevel, 20}, {kCarGasoline, 5}, {kCarMaxGasoline, 0}});
    HoldCards(Peer(), 1998, 1);
    const struct {
        int16_t car;
        std::vector<int32_t> tracks;
        const char *deco, *wing, *level;
        float gas;
        bool tuning;
    } cases[] = {
        // Types {0, 2}: rain on-road suits neither, off-road does.
        {2011, {1}, "grge_sell_deco", "grge_sell_count_wing_nm", "7", 0.25f, true},
        {2011, {1, 2}, "grge_sell_ok", "grge_sell_count_wing_nm", "7", 0.25f, true},
        // At its cap the car cannot be tuned; without a tank its bar is empty.
        {2012, {0}, "grge_sell_deco", "grge_sell_count_wing_sp", "20", 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.car);
        Select(c.car, c.tracks);
        PressMenu();
        EXPECT_EQ(Sprite("CarDecoIcon"), c.deco);
        EXPECT_EQ(Sprite("UniqueIcon"), c.wing);
        EXPECT_EQ(Sprite("Grade"), "popup_c1");
        EXPECT_EQ(m_Scene.Probe().PartText((std::string(kCard) + "Label-Level").c_str()), c.level);
        const OrvexEngine::GameObject bar = m_Scene.Probe().PartAt((std::string(kCard) + "Gas-Bar").c_str());
        EXPECT_EQ(bar.GetComponent<UISlider>()->get_value(), c.gas);
        const OrvexEngine::GameObject mark = OrvexEngine::ScriptBehaviour(m_Garage->enableTuningIcon->begin()[2]).gameObject();
        EXPECT_EQ(mark.activeSelf(), c.tuning);
    }
    // Without a card held the car cannot be tuned either.
    HoldCards(Peer(), 1998, 0);
    DataManager::GetStore()->playerCardDictionary.Clear();
    Select(2011, {1});
    PressMenu();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Garage->enableTuningIcon->begin()[2]).gameObject().activeSelf());
    // No car selected: nothing opens, whatever the key.
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseGarageMenuInRace>());
    m_Scene.RunFrames(1);
    Select(0, {1});
    PressMenu();
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
}

// The menu draws over the car list and over the car data's panel, whose card it stands beside:
// each button's panel comes after both in the draw order.
TEST_F(GarageRaceCarMenuTest, TheMenusButtonsDrawOverTheCarListAndTheCarsCard) {
    Open();
    Select(0, {1});
    PressMenu();
    const auto depth = [](const OrvexEngine::GameObject& object) { return UIPanel::Of(object.transform())->depth; };
    const int32_t list = depth(OrvexEngine::ScriptBehaviour(m_Garage->panelGarageScrollView).gameObject());
    const int32_t card = depth(m_Scene.Probe().PartAt("UI-GarageCarInfo/UI-CarInfo"));
    for (const char* button : {"Panel-GarageInRace/Button-Tuning", "Panel-GarageInRace/Button-OverLimit",
                               "Panel-GarageInRace/Button-Break", "Panel-GarageInRace/Button-Evolve",
                               "Panel-GarageInRace/Button-Gasoline", "Panel-GarageInRace/Button-Close"}) {
        const OrvexEngine::GameObject part = m_Scene.Probe().PartAt(button);
        ASSERT_TRUE(part) << button;
        EXPECT_GT(depth(part), list) << button;
        EXPECT_GT(depth(part), card) << button;
    }
}

TEST_F(GarageRaceCarMenuTest, AChargeFromTheMenuReopensItUnlessTheItemShopForcedIt) {
    Open();
    // The charge's first-use help read already, so that nothing stands over the charge's buttons.
    RankData::get_instance()->SetToolTipShow(TIP::CHARGE_GAS);
    // An on-road car for an on-road race, which the rebuilt list keeps selected.
    TableCar(2011, {{472, 1}}, {20, 30});
    DataManager::GetStore()->allCarList.push_back(2011);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced by the item shop" : "from the menu");
        HoldCar(Peer(), 2011, {{kCarLevel, 7}, {kCarMaxLevel, 20}, {kCarGasoline, 90}, {kCarMaxGasoline, 100}});
        DataManager::GetStore()->playerGasolineTank(100);
        SameBalances(Peer());
        Select(2011, {0});
        PressMenu();
        m_Garage->isForceOpenGas = forced;
        ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-GarageInRace/Button-Gasoline"));
        m_Scene.RunFrames(1);
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelGasoline>());
        // The fuel pop-up is modal: the menu under it keeps its close until the pop-up goes. The
        // menu is taken away by hand, as the item shop's forced opening has none under it, so
        // that the charge's end shows whether it reopens it.
        EXPECT_FALSE(m_Scene.Probe().PressButton<&C::CloseGarageMenuInRace>());
        m_Garage->CloseGarageMenuInRace();
        m_Scene.RunFrames(1);
        ASSERT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartChargeGasoline>());
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mCurGas > 90; }));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return !m_Scene.Probe().Shown<&C::panelGasoline>(); }));
        EXPECT_EQ(m_Scene.Probe().Shown<&C::panelGarageInRace>(), !forced);
        if (!forced) {
            ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseGarageMenuInRace>());
            m_Scene.RunFrames(1);
        }
    }
}

// Each of the menu's buttons as the player presses it: closing takes the card away with the menu,
// dismantling and the limit break ask first, tuning leaves the race view for the tuning view.
TEST_F(GarageRaceCarMenuTest, TheMenusButtonsLeadToTheCarsOperationsAndClosingTakesTheCardAway) {
    Open();
    TableCar(2011, {}, {20, 30});
    TableCardBasis(2011, 100);
    HoldCar(Peer(), 2011, {{kCarLevel, 10}, {kCarMaxLevel, 20}});
    const PopupUIManager& popup = *C::popupUIManager;
    const auto cardShown = [this] { return m_Scene.Probe().PartShown("UI-GarageCarInfo/UI-CarInfo"); };
    const struct {
        const char* button;
        int32_t popupType;
        const char* text;
    } asks[] = {{"Button-Break", Common::PopupType::POPUP_BREAK_CAR, "POPUP_BREAK_DESC"},
                {"Button-OverLimit", Common::PopupType::POPUP_ERROR, "POPUP_OVERLIMIT_DISABLE_DESC"}};
    Select(2011, {0});
    PressMenu();
    ASSERT_TRUE(cardShown());
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-GarageInRace/Button-Close"));
    m_Scene.RunFrames(1);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
    EXPECT_FALSE(cardShown()) << "the card goes with the menu";
    for (const auto& c : asks) {
        SCOPED_TRACE(c.button);
        PressMenu();
        ASSERT_TRUE(m_Scene.Probe().PressPart((std::string("Panel-GarageInRace/") + c.button).c_str()));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(popup) || PopupReading::SingleShown(popup); }));
        const bool choose = PopupReading::ChooseShown(popup);
        EXPECT_EQ(popup.mCurPopupType, c.popupType);
        EXPECT_EQ(PopupReading::Text(popup, choose ? PopupUIScreen::kChooseDesc : PopupUIScreen::kSingleDesc), c.text);
        ASSERT_TRUE(m_Scene.Lobby().PressPopup(choose ? PopupUIScreen::kLeftButton : PopupUIScreen::kNormalButton));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseGarageMenuInRace>());
        m_Scene.RunFrames(1);
    }
    PressMenu();
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-GarageInRace/Button-Tuning"));
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
    EXPECT_FALSE(cardShown());
}

// The menu's evolve button, the car data's second, leaves the race view for the evolve screen.
TEST_F(GarageRaceCarMenuTest, TheMenusEvolveButtonOpensTheEvolveScreen) {
    Open();
    TableCar(2011, {}, {20, 30});
    HoldCar(Peer(), 2011, {{kCarLevel, 10}, {kCarMaxLevel, 20}});
    Select(2011, {0});
    PressMenu();
    EXPECT_EQ(m_Scene.Probe().PartText("Panel-GarageInRace/Button-Evolve/Label"), "Evolve");
    ASSERT_TRUE(m_Scene.Probe().PartShown("Panel-GarageInRace/Button-Evolve"));
    ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-GarageInRace/Button-Evolve"));
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_EVOLVE);
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelEvolve>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>());
}

TEST_F(GarageRaceCarMenuTest, TheTuningTutorialsMenuShowsItsFixedCardOnlyAtItsStep) {
    Open();
    TableCar(3011, {}, {20, 30, 40, 50});
    HoldCar(Peer(), 3011, {{kCarLevel, 30}, {kCarMaxLevel, 30}, {kCarGasoline, 3}, {kCarMaxGasoline, 120}});
    m_Garage->mSelectCarNo = 3011;
    for (const bool atItsStep : {false, true}) {
        SCOPED_TRACE(atItsStep ? "at its step" : "before it");
        GarageDataManager::isStartTuningTutorial = true;
        m_Garage->mIsTutorialEnableKey = atItsStep;
        m_Garage->OpenDummyGarageMenuInRace();
        m_Scene.RunFrames(1);
        GarageDataManager::isStartTuningTutorial = false;
        EXPECT_EQ(m_Scene.Probe().Shown<&C::panelGarageInRace>(), atItsStep);
        if (!atItsStep)
            continue;
        EXPECT_FALSE(m_Garage->mIsTutorialEnableKey);
        EXPECT_EQ(m_Scene.Probe().PartText((std::string(kCard) + "Label-Level").c_str()), "1");
        EXPECT_EQ(Sprite("Grade"), "popup_c0");
        EXPECT_EQ(Sprite("UniqueIcon"), "grge_sell_count_wing_nm");
        const OrvexEngine::GameObject bar = m_Scene.Probe().PartAt((std::string(kCard) + "Gas-Bar").c_str());
        EXPECT_EQ(bar.GetComponent<UISlider>()->get_value(), 1.0f);
        for (int32_t step = 1; step <= 3; ++step)
            EXPECT_FALSE(MarkerShown(step)) << "marker " << step;
    }
}

} // namespace garage_race_car_menu_tests
} // namespace Game
