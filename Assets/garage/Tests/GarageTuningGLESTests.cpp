// Assets/garage/Tests/GarageTuningGLESTests.cpp
// The tuning view as a player sees it, drawn by the OpenGL ES 2.0 device on Mesa (headless): the
// experience bar of a level-4 car with 50 of its level's 200 filled a quarter, the bar of a level
// without a next one standing full, and the top speed a tuning would bring past the car's own.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/Tests/GarageFrameTest.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UISlider.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_gles_tests {

using brask::prop;
using C = GarageUIManager;
using OrvexEngine::GameObject;
using namespace GarageTables;

constexpr int16_t kCar = 3041;
// The bar's fill and its track, as the content builder draws them.
constexpr Orvex::GLESTestPixel kFill{51, 191, 77, 255};
constexpr Orvex::GLESTestPixel kTrack{38, 38, 46, 255};
// A statistic's fill, and the gauge of what a tuning would bring, as the content builder draws them.
constexpr Orvex::GLESTestPixel kStatFill{51, 140, 230, 255};
constexpr Orvex::GLESTestPixel kExpectFill{102, 217, 102, 255};
// An experience card's ground, as the content builder draws it.
constexpr Orvex::GLESTestPixel kExpGround{191, 217, 255, 255};

class GarageTuningGLES : public GarageFrameTest {
protected:
    // Centred on that object of the garage.
    void FrameOn(GarageUIManager& garage, OrvexEngine::Transform centre) {
        Frame(OrvexEngine::ScriptBehaviour(&garage).gameObject(), *garage.atlasGarageV2, centre.gameObject());
    }
};

// The bar is 300 wide and its fill, from the bar's left edge, the part of that the car has.
TEST_F(GarageTuningGLES, TheTuningBarFillsThePartOfTheLevelTheCarHas) {
    GarageUIManager* garage = m_Scene->OpenIdle();
    ASSERT_NE(garage, nullptr);
    DataStore& store = *DataManager::GetStore();
    TableCar(store, kCar, {}, {30});
    HoldCar(store, kCar, {{prop::car_lv, 4}, {prop::car_max_lv, 30}, {prop::car_exp, 150}});
    LevelTable(store, {0, 20, 50, 100, 300});
    garage->mSelectCarNo = kCar;
    ASSERT_TRUE(m_Scene->PressButton<&C::TuningCar>());
    ASSERT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
    FrameOn(*garage, OrvexEngine::ScriptBehaviour(garage->sliderCurExp).transform());
    DrawFrame();
    m_Frame->ExpectPixel(-140, 0, kFill, "the filled quarter at the bar's left end");
    m_Frame->ExpectPixel(-80, 0, kFill, "the fill's right part");
    m_Frame->ExpectPixel(-70, 0, kTrack, "the empty rest");
    m_Frame->ExpectPixel(0, 0, kTrack, "the bar's middle, the fill starting at its left");
    m_Frame->ExpectPixel(140, 0, kTrack, "the bar's right end");

    // No row for level 5: the car's bar stands full.
    LevelTable(store, {0, 20, 50, 100});
    garage->TuningCarInfo();
    DrawFrame();
    m_Frame->ExpectPixel(140, 0, kFill, "the full bar's right end");
    m_Frame->ExpectPixel(-140, 0, kFill, "the full bar's left end");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

// A level-1 car at half the top speed's bar, whose tuning would bring it to level 7 at the full
// bar: the gauge, 140 wide from the bar's left edge like the fill, shows past the fill's 70.
TEST_F(GarageTuningGLES, TheTopSpeedsGaugeShowsWhatTheTuningWouldBringPastTheCarsOwn) {
    GarageUIManager* garage = m_Scene->OpenIdle();
    ASSERT_NE(garage, nullptr);
    DataStore& store = *DataManager::GetStore();
    TableCar(store, kCar, {}, {30}, {{1, {{prop::speed3, 1750}}}, {7, {{prop::speed3, 3500}}}});
    HoldCar(store, kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 30}});
    garage->mGarageState = C::STATE_GARAGE_TUNING;
    garage->mExpectLevel = 7;
    garage->ShowCarInfo(kCar);
    FrameOn(*garage, OrvexEngine::ScriptBehaviour(garage->expectTuningGage->begin()[0]).transform());
    DrawFrame();
    m_Frame->ExpectPixel(-65, 0, kStatFill, "the car's own top speed at the bar's left end");
    m_Frame->ExpectPixel(-10, 0, kStatFill, "the car's own top speed up to the middle");
    m_Frame->ExpectPixel(10, 0, kExpectFill, "the gain right of the car's own");
    m_Frame->ExpectPixel(65, 0, kExpectFill, "the gain up to the bar's right end");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

// The strip's slot stands at half the card list's scale: its 120 x 130 experience ground is drawn
// 60 x 65, its middle on the slot, and nothing of it reaches where the whole card would.
TEST_F(GarageTuningGLES, TheStripDrawsItsCardAtTheSlotsHalfScale) {
    GarageUIManager* garage = m_Scene->OpenIdle();
    ASSERT_NE(garage, nullptr);
    DataStore& store = *DataManager::GetStore();
    TableCar(store, kCar, {}, {30});
    HoldCar(store, kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 30}});
    garage->mSelectCarNo = kCar;
    ASSERT_TRUE(m_Scene->PressButton<&C::TuningCar>());
    garage->mSelectCardCountDic.Get().Set(1998, 1);
    garage->ShowTuningCardList();
    FrameOn(*garage, garage->selectCardList->begin()[0].transform());
    DrawFrame();
    for (const auto& [x, y] : {std::pair{0, -20}, {26, 28}, {-26, -28}})
        m_Frame->ExpectPixel(x, y, kExpGround, "the half-sized ground");
    for (const auto& [x, y] : {std::pair{45, 0}, {-45, 0}, {0, 50}, {0, -50}}) {
        const Orvex::GLESTestPixel pixel = Orvex::ReadFramebufferPixel(x + kSize / 2, y + kSize / 2);
        EXPECT_NE(pixel, kExpGround) << "the ground reaches (" << x << ", " << y << ")";
    }
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace garage_tuning_gles_tests
} // namespace Game
