// Assets/garage/Tests/GarageCarInfoTests.cpp
// The car data panel of the garage as the player reads it: the statistics of the shown level in
// the player's unit, the cards held, the caps, the card list's buttons, the track types, and what
// it shows for a model whose tables lack the level or the caps.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace garage_car_info_tests {

using brask::prop;
using namespace GarageTables;

// Tables a model, optionally gives the player the car or its cards, calls ShowCarInfo and reads
// the labels and bars back. The fixture opens the garage, and the tests write straight into the
// local store, so no peer is involved in what they set up. ShowCarInfo reads the store, the unit
// and the garage state when called, so a test has to change those first and call it again after a
// change.
constexpr int16_t kCar = 3041;
constexpr float kMph = 0.62137f;

class GarageCarInfoTest : public testing::Test {
protected:
    // The garage is opened in the constructor, where a fatal assertion cannot be used. Checked
    // here, a null garage skips the test body instead of being dereferenced by it.
    void SetUp() override { ASSERT_NE(m_Garage, nullptr) << "the garage opens"; }
    GarageCarInfoTest() : m_Garage(m_Scene.OpenFromLobby()) {}

    DataStore& Store() { return *DataManager::GetStore(); }
    std::string Info(int32_t entry) const {
        return m_Scene.Probe().PartText(("UI-GarageCarInfo/Label-Info" + std::to_string(entry)).c_str());
    }
    float InfoBar(int32_t entry) const { return m_Garage->sliderCarInfo->begin()[entry]->get_value(); }
    // The model at level 1 and 7 with the given statistics, capped at 30 then 40.
    void TableTestCar(Properties level1, Properties carProperties = {}) {
        // Level 7 is fixed at speed3 3000, which shows as 250, so tests vary level 1 alone. Levels
        // other than 1 and 7 have no statistics.
        TableCar(Store(), kCar, carProperties, {30, 40}, {{1, level1}, {7, {{prop::speed3, 3000}}}});
    }

    // Must stay declared before m_Garage, whose initialiser opens the garage from it.
    GarageScene m_Scene;
    GarageUIManager* m_Garage;
};

TEST_F(GarageCarInfoTest, TopSpeedIsTruncatedInThePlayersUnitWhileItsBarIsNot) {
    TableTestCar({{prop::speed3, 3000}});
    const struct {
        float unit;
        const char* shown;
    } cases[] = {{1.0f, "250"}, {kMph, "155"}};
    // The label is speed3 / 12 times the unit: 3000 / 12 = 250, and 250 * 0.62137 = 155.34, shown
    // as 155. The bar leaves the unit out and stays at 250 / 291.66666, about 0.857, in both
    // cases.
    for (const auto& c : cases) {
        m_Garage->kpm_to_mph = c.unit;
        m_Garage->ShowCarInfo(kCar);
        EXPECT_EQ(Info(3), c.shown) << c.unit;
        EXPECT_NEAR(InfoBar(1), 3000.0f / 12.0f / 291.66666f, 1e-6f) << c.unit;
    }
}

TEST_F(GarageCarInfoTest, CorneringAndAccelerationShowTheIntegerAverageAboveTheBase) {
    const ServedEnglishTexts english;
    // Grip: 140 + 150 + 161 = 451, divided by 3 gives 150 in integers, less the base of 100 gives
    // 50. Acceleration: 495 / 3 = 165, less 100 gives 65. The highest of the three acceleration
    // values is accel1, which goes with the text ACCELTYPE_INFO1.
    TableTestCar({{prop::grip1, 140}, {prop::grip2, 150}, {prop::grip3, 161},
                  {prop::accel1, 175}, {prop::accel2, 160}, {prop::accel3, 160}});
    m_Garage->ShowCarInfo(kCar);
    EXPECT_EQ(Info(6), "50");
    EXPECT_NEAR(m_Garage->sliderCarCornering->get_value(), 50.0f / 120.0f, 1e-6f);
    EXPECT_EQ(Info(7), "65");
    EXPECT_NEAR(m_Garage->sliderCarAccel->get_value(), 65.0f / 150.0f, 1e-6f);
    EXPECT_EQ(Info(8), english.Of("ACCELTYPE_INFO1"));
}

TEST_F(GarageCarInfoTest, TheCardCountPrefersTheSpecialCard) {
    TableTestCar({});
    const struct {
        int32_t special, normal;
        const char* shown;
    } cases[] = {{2, 5, "x2"}, {0, 5, "x5"}, {0, 0, "x0"}};
    for (const auto& c : cases) {
        // Both counts are written in each case, zeros included, so nothing carries over. With 2
        // and 5 the label reads x2, so the counts are not added up; the normal card shows once the
        // special one is at 0.
        HoldCard(Store(), kCar + 1, c.special);
        HoldCard(Store(), kCar, c.normal);
        m_Garage->ShowCarInfo(kCar);
        EXPECT_EQ(Info(5), c.shown);
    }
}

TEST_F(GarageCarInfoTest, AnOwnedCarShowsItsLevelAndCapAndAnotherTheFirstCapAtLevelOne) {
    TableTestCar({{prop::speed3, 1200}});
    m_Garage->ShowCarInfo(kCar);
    // Without the car, the first tabled cap and level 1 apply: 1200 / 12 = 100.
    EXPECT_EQ(Info(2), "30") << "the cap before any over-limit";
    EXPECT_EQ(Info(3), "100");
    HoldCar(Store(), kCar, {{prop::car_lv, 7}, {prop::car_max_lv, 40}});
    m_Garage->ShowCarInfo(kCar);
    // With the car, its own cap and level 7 apply: 3000 / 12 = 250. The bar compares cap 40 with
    // the model's last cap, also 40, and is full.
    EXPECT_EQ(Info(2), "40");
    EXPECT_EQ(Info(3), "250");
    EXPECT_NEAR(InfoBar(0), 1.0f, 1e-6f) << "the cap against the full maximum level";
}

TEST_F(GarageCarInfoTest, ALevelTheStatisticsLackShowsNoStatistics) {
    TableTestCar({{prop::speed3, 3000}});
    // Level 9 lies beyond both tabled levels, and the panel does not fall back to the nearest one.
    HoldCar(Store(), kCar, {{prop::car_lv, 9}, {prop::car_max_lv, 40}});
    m_Garage->ShowCarInfo(kCar);
    for (const int32_t entry : {3, 4, 6, 7, 8})
        EXPECT_EQ(Info(entry), "") << entry;
    EXPECT_EQ(InfoBar(1), 0.0f);
    EXPECT_EQ(m_Garage->sliderCarCornering->get_value(), 0.0f);
    EXPECT_EQ(Info(2), "40") << "what the level does not decide still shows";
}

TEST_F(GarageCarInfoTest, ACapBarOverAModelWithoutCapsIsEmpty) {
    TableCar(Store(), kCar, {}, {}, {{1, {{prop::speed3, 1200}}}});
    m_Garage->ShowCarInfo(kCar);
    EXPECT_EQ(Info(2), "20") << "a model without caps shows 20";
    // The bar's divisor is 0 here, so an unguarded division would not give the 0 expected.
    EXPECT_EQ(InfoBar(0), 0.0f) << "its full maximum level is 0";
}

TEST_F(GarageCarInfoTest, TheCardListsButtonsFollowWhatTheCardCanMake) {
    TableCar(Store(), 6011, {}, {30}, {{1, {}}});
    TableTestCar({});
    // Holding 3041 is what separates the last two cases: card 3042 of the same model can be
    // compounded but not built, while 3051, whose car is not held, allows both.
    HoldCar(Store(), kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 30}});
    // Set before ShowCarInfo, because the buttons under test belong to the card list's state.
    m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_CARD_LIST;
    const auto enabled = [this](const char* button) {
        const OrvexEngine::GameObject object =
            m_Scene.Probe().PartAt((std::string("UI-GarageCarInfo/UI-HaveCard/") + button).c_str());
        return object.GetComponent<UIButton>()->get_isEnabled();
    };
    const struct {
        int16_t cardNo;
        bool compound, build;
    } cases[] = {{0, false, false}, {1998, false, false}, {6011, false, true}, {3042, true, false}, {3051, true, true}};
    for (const auto& c : cases) {
        m_Garage->ShowCarInfo(c.cardNo);
        EXPECT_EQ(enabled("Button-CompoundCard"), c.compound) << c.cardNo;
        EXPECT_EQ(enabled("Button-MakeCar"), c.build) << c.cardNo;
    }
}

TEST_F(GarageCarInfoTest, AnOnRoadAndOffRoadRainCarShowsBothIconsAndTheRainText) {
    const ServedEnglishTexts english;
    TableTestCar({}, {{472, 1}, {475, 1}});
    m_Garage->ShowCarInfo(kCar);
    const ScreenProbe probe = m_Scene.Probe();
    // The order matters as well: the first sprite takes comm_trac_m_info3 and the second
    // comm_trac_m_info0, while the label holds one text for the combination.
    EXPECT_EQ(probe.PartSpriteName("Panel-Bottom/UI-CarType/Sprite-Type0"), "comm_trac_m_info3");
    EXPECT_EQ(probe.PartSpriteName("Panel-Bottom/UI-CarType/Sprite-Type1"), "comm_trac_m_info0");
    EXPECT_EQ(Info(1), english.Of("ON_OFF_ROAD_RAIN"));
    EXPECT_FALSE(probe.PartShown("Panel-Bottom/UI-CarType/Checkmark1")) << "no match marks outside a race";
}

TEST_F(GarageCarInfoTest, TheTuningViewShowsTheGainsUpToTheExpectedLevel) {
    TableTestCar({{prop::speed3, 2400}, {prop::nitro, 40}});
    HoldCar(Store(), kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 30}});
    m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_TUNING;
    // The expected level has to be a tabled one, so 7 is compared with the held car's level 1.
    m_Garage->mExpectLevel = 7;
    m_Garage->ShowCarInfo(kCar);
    const ScreenProbe probe = m_Scene.Probe();
    // Level 1 gives 2400 / 12 = 200 and level 7 gives 250, so the label shows the difference of
    // 50. The gauge below shows the expected total, 250 / 291.66666, not the gain.
    EXPECT_EQ(probe.PartText("UI-GarageCarInfo/UpIcon0/Label"), "50") << "250 against 200";
    EXPECT_FALSE(probe.PartShown("UI-GarageCarInfo/UpIcon1")) << "level 7 holds no nitro";
    EXPECT_NEAR(m_Garage->expectTuningGage->begin()[0]->get_value(), 250.0f / 291.66666f, 1e-6f);
    // Nitro falls from 40 to nothing at level 7; the icon is hidden and the gauge stays at 0
    // rather than showing a loss.
    EXPECT_EQ(m_Garage->expectTuningGage->begin()[1]->get_value(), 0.0f);
}

} // namespace garage_car_info_tests
} // namespace Game
