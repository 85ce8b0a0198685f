// Assets/garage/Tests/GarageCardPicksTests.cpp
// Picks in the garage's lists as the player reads them: the race garage's notice when no car suits
// the tracks, the track-type icons and acceleration type of the car panel, the tabs while their row
// is pressed, and the card list's remembered card when the list completes.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_card_picks_tests {

using brask::prop;
using C = GarageUIManager;
using namespace GarageTables;

constexpr int16_t kCar = 3041;

std::string Text(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

// The player's only car runs on-road in rain: none of these tracks suits it.
TEST(GarageCardPicksInRace, TheNoCarNoticeNamesTheRacesTracks) {
    GarageScene scene;
    scene.Lobby().Texts({{"NO_CARS", "No car for {0}"}});
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_MISSION, [] {
        DataStore& store = *DataManager::GetStore();
        store.allCarList.push_back(1011);
        TableCar(store, 1011, {{prop::onroadrain_spec, 1}}, {10, 20});
        HoldCar(store, 1011, {{prop::car_lv, 1}, {prop::car_max_lv, 10}, {722, 120}, {724, 120}});
    });
    ASSERT_NE(garage, nullptr);
    const struct {
        std::vector<int32_t> tracks;
        const char* notice;
    } cases[] = {{{0, 2}, "No car for ON_OFF_ROAD"},
                 {{2, 3}, "No car for ON_OFF_ROAD_RAIN"},
                 {{3}, "No car for OFFROAD_RAIN"}};
    for (const auto& c : cases) {
        garage->mTrackTypeList.Get() = c.tracks;
        ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey; }));
        garage->mIsEnableKey = false;
        garage->panelNoMatchCar.SetActive(false);
        garage->ResetList();
        ASSERT_TRUE(scene.RunUntil([&] {
            return garage->mIsEnableKey && garage->panelNoMatchCar.activeSelf();
        })) << c.notice;
        EXPECT_EQ(Text(garage->labelNoMatchCar), c.notice);
    }
}

class GarageCardPicksTest : public testing::Test {
protected:
    void SetUp() override {
        m_Garage = m_Scene.OpenIdle();
        ASSERT_NE(m_Garage, nullptr);
    }
    DataStore& Store() { return *DataManager::GetStore(); }
    std::string Info(int32_t entry) const {
        return m_Scene.Probe().PartText(("UI-GarageCarInfo/Label-Info" + std::to_string(entry)).c_str());
    }
    bool Tab(int32_t at) const { return m_Garage->toggleGarage->begin()[at]->get_value(); }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// Ties go to the second acceleration, then the first.
TEST_F(GarageCardPicksTest, TheLargestAccelerationNamesTheType) {
    const struct {
        int32_t accel1, accel2, accel3;
        const char* type;
    } cases[] = {
        {10, 10, 5, "ACCELTYPE_INFO2"}, {10, 5, 10, "ACCELTYPE_INFO1"}, {5, 6, 7, "ACCELTYPE_INFO3"}};
    for (const auto& c : cases) {
        TableCar(Store(), kCar, {}, {30},
                 {{1, {{prop::accel1, c.accel1}, {prop::accel2, c.accel2}, {prop::accel3, c.accel3}}}});
        m_Garage->ShowCarInfo(kCar);
        EXPECT_EQ(Info(8), c.type) << c.accel1 << " " << c.accel2 << " " << c.accel3;
    }
}

TEST_F(GarageCardPicksTest, AnOnRoadCarAlsoForRainShowsBothIconsAndTheRainText) {
    const ServedEnglishTexts english;
    TableCar(Store(), kCar, {{prop::onroad_spec, 1}, {prop::onroadrain_spec, 1}}, {30});
    m_Garage->ShowCarInfo(kCar);
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(probe.PartSpriteName("Panel-Bottom/UI-CarType/Sprite-Type0"), "comm_trac_m_info3");
    EXPECT_EQ(probe.PartSpriteName("Panel-Bottom/UI-CarType/Sprite-Type1"), "comm_trac_m_info1");
    EXPECT_EQ(Info(1), english.Of("ON_OFF_ROAD_RAIN"));
}

TEST_F(GarageCardPicksTest, PressingAndReleasingTheTabRowHighlightsTheOtherTab) {
    ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
    m_Garage->PressGarageTabList();
    EXPECT_FALSE(Tab(0));
    m_Garage->ReleaseGarageTabList();
    EXPECT_TRUE(Tab(1));
    EXPECT_FALSE(Tab(0));
}

// A finger down on the card-list tab, then lifted, as the player presses it.
TEST_F(GarageCardPicksTest, AFingerOnTheTabRowMovesTheHighlightToTheOtherTab) {
    ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
    ASSERT_TRUE(Tab(0));
    const ScreenProbe probe = m_Scene.Probe();
    ASSERT_TRUE(probe.TouchPart("Panel-Garage/Toggle-Garage1", OrvexEngine::TouchPhase::Began));
    EXPECT_FALSE(Tab(0)) << "held, no tab is lit";
    EXPECT_FALSE(Tab(1));
    ASSERT_TRUE(probe.TouchPart("Panel-Garage/Toggle-Garage1", OrvexEngine::TouchPhase::Ended));
    m_Scene.RunFrames(1);
    EXPECT_TRUE(Tab(1));
    EXPECT_FALSE(Tab(0));
}

// The list opens on its first card, priced at its basis; a remembered card the player no longer
// holds is forgotten when the list completes.
TEST_F(GarageCardPicksTest, TheCardListSelectsAndPricesTheRememberedCardWhileItIsHeld) {
    TableCardBasis(Store(), {{2011, 1500}});
    TableCar(Store(), 2011, {{prop::onroad_spec, 1}}, {30});
    HoldCard(Store(), 2011, 2);
    ASSERT_TRUE(m_Scene.PressButton<&C::InitCardList>());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_CARD_LIST);
    EXPECT_EQ(m_Garage->mSelectCardNo, 2011);
    EXPECT_EQ(m_Garage->mCost, 1500);
    EXPECT_EQ(Text(m_Garage->labelSellCardCost), "1,500");

    HoldCard(Store(), 2011, 0);
    m_Garage->mIsEnableKey = false;
    m_Garage->SubscribeCardGrid(m_Garage->m_onCardScrollListComplete, &C::CardScrollListComplete);
    m_Garage->playerCardScrollList->ShowCardScrollList({}, m_Garage->mSelectCardCountDic.Get());
    ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    EXPECT_EQ(m_Garage->mSelectCardNo, 0);
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_EQ(Text(m_Garage->labelSellCardCost), "0");
    EXPECT_EQ(Info(0), "") << "the empty panel";
}

} // namespace garage_card_picks_tests
} // namespace Game
