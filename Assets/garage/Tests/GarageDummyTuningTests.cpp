// Assets/garage/Tests/GarageDummyTuningTests.cpp
// The tuning tutorial's dummy tuning, its highlights pressed as the guide asks: the tutorial card's
// experience preview from the level and card tables, the return to the tuning view, and the parts
// icons it loads.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Texture.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_dummy_tuning_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;

constexpr const char* kCardHighlight = "Panel-Tutorial/Object14";

class GarageDummyTuningTest : public testing::Test {
protected:
    ~GarageDummyTuningTest() override {
        GarageDataManager::isStartTuningTutorial = false;
        GameManager::tutorialIndex = 0;
    }
    // The tuning tutorial walked by taps from the race view to step 214's highlight on the tutorial
    // card, which the case presses once its tables stand.
    void SetUp() override {
        m_Garage = m_Scene.OpenInRace(GameManager::RACE_PRACTICE, [] {
            LevelTable({0, 100, 300, 600});
            TableCardBasis(1111, 150);
            // The tables give the car no statistics of any level.
            TableCar(1021, {}, {20});
            GarageDataManager::isStartTuningTutorial = true;
        });
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(m_Scene.Lobby().Peer().Garage());
        for (const auto& [step, highlight] : {std::pair{205, 3}, {208, 16}, {212, 4}})
            ASSERT_TRUE(m_Scene.PressTutorialHighlight(step, highlight)) << step;
        ASSERT_TRUE(m_Scene.TapTutorialTo(214));
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().PartShown(kCardHighlight); }));
    }
    void PressTheTutorialCard() {
        ASSERT_TRUE(m_Scene.Probe().PressPart(kCardHighlight));
        m_Scene.RunFrames(2);
    }
    template <auto Member>
    float Bar() {
        const OrvexEngine::GameObject object = m_Scene.Probe().Find<Member>();
        UISlider* slider = object ? object.GetComponent<UISlider>() : nullptr;
        return slider != nullptr ? slider->get_value() : -1.0f;
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageDummyTuningTest, TheTutorialCardPreviewsItsLevelFromTheTables) {
    LevelTable({0, 100, 300});
    PressTheTutorialCard();
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelExp>(), "50/200[0099FF](+150)[-]");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelDetailExp>(), "+150");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelExpLvl>(), "2");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelDetailExpLvl>(), "2");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelTuningCost>(), "0");
    EXPECT_FLOAT_EQ(Bar<&C::sliderCurExp>(), 0.0f);
    EXPECT_FLOAT_EQ(Bar<&C::sliderDetailCurExp>(), 0.0f);
    EXPECT_FLOAT_EQ(Bar<&C::sliderNewExp>(), 0.25f);
    EXPECT_FLOAT_EQ(Bar<&C::sliderDetailNewExp>(), 0.25f);
    EXPECT_EQ(m_Garage->mExpectLevel, 2);
    EXPECT_FALSE(GarageWidgets::IsShown(GarageWidgets::At(m_Garage->tutorialObject, 14)));
    EXPECT_FALSE(m_Garage->mIsTutorialEnableKey);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Text<&C::labelTutorial>() == "TUTODIAL_215"; }))
        << "the next comment opens";
}

// The last level has no level above it: the bars over its empty span stay empty.
TEST_F(GarageDummyTuningTest, ALastLevelWithoutANextOneLeavesTheBarsEmpty) {
    LevelTable({0});
    PressTheTutorialCard();
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelExpLvl>(), "1");
    EXPECT_FLOAT_EQ(Bar<&C::sliderCurExp>(), 0.0f);
    EXPECT_FLOAT_EQ(Bar<&C::sliderNewExp>(), 0.0f);
}

// A car the tables lack previews empty statistics instead of failing the step.
TEST_F(GarageDummyTuningTest, ConfirmingTheCardReturnsToTheTuningViewEvenForACarTheTablesLack) {
    PressTheTutorialCard();
    ASSERT_TRUE(m_Scene.PressTutorialHighlight(216, 5));
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelCardList>());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelTuning>());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelBottom>());
    EXPECT_TRUE(m_Scene.TapTutorialTo(217)) << "the next comment opens";
}

TEST_F(GarageDummyTuningTest, PartsIconsComeFromThePartsCarResources) {
    const UITests::UITestShader shader;
    m_Scene.Lobby().AddObject("Bundles", {"AssetBundleManager"}, kStartupAssemblyName);
    UITexture* icon = m_Garage->effectCarTexture;
    ASSERT_NE(icon, nullptr);
    GarageWidgets::Show(m_Garage->panelEffect, true);
    const struct {
        const char* file;
        bool shown;
    } cases[] = {{"parts_car_9", false}, {"parts_car_1111", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GarageWidgets::Show(icon, false);
        OrvexEngine::ScriptBehaviour(m_Garage).StartCoroutine(
            m_Garage->LoadPartsIcon(icon, Orvex::ManagedStringFromUTF8(c.file)).ToManagedObject());
        m_Scene.RunFrames(3);
        EXPECT_EQ(GarageWidgets::IsShown(icon), c.shown);
    }
    ASSERT_TRUE(icon->material);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(icon->material.mainTexture().name()), "parts_car_1111");
}

} // namespace garage_dummy_tuning_tests
} // namespace Game
