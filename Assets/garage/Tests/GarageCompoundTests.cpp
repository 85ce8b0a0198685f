// Assets/garage/Tests/GarageCompoundTests.cpp
// The compound screen's picking as the player presses it, from the card list's compound button:
// the picker of the base card's grade, and the confirmation that places the pick and prices the
// compound.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

namespace Game {
namespace garage_compound_tests {

using brask::prop;
using namespace GarageTables;

// The price label lies in the view of the places, and the tests read it beside mCost: 12000 shows
// as "12,000".
constexpr const char* kCost = "Panel-Compound/View0/Label-Cost";

// Each test starts from an idle garage holding two cards of grade 3, which has a price, and two of
// grade 2, for which the fixture sets none. The tests open the compound screen themselves, after
// the store is filled.
class GarageCompoundTest : public testing::Test {
protected:
    void SetUp() override {
        m_Garage = m_Scene.OpenIdle();
        ASSERT_NE(m_Garage, nullptr) << "the garage opens";
        // An existing configuration is kept and only its grade-3 price is written, so its other
        // properties stay as they were.
        if (Store().gameConfigInfo == nullptr)
            Store().gameConfigInfo = brask::protocol::game_config_info::New();
        Store().gameConfigInfo->SetPropTable(prop::compound_cost3, 12000);
        for (const int16_t cardNo : {3011, 3021, 2011, 2021}) {
            TableCar(Store(), cardNo, {{prop::onroad_spec, 1}}, {30});
            HoldCard(Store(), cardNo, 1);
        }
    }

    DataStore& Store() { return *DataManager::GetStore(); }
    // Reads the part under the given place, counted from 0. A part that is not found reads as not
    // shown, just like one that is inactive or lies under an inactive parent.
    bool PlaceShown(int32_t place, const char* path) const {
        const OrvexEngine::GameObject part = UITools::FindChild(m_Garage->compoundObj->begin()[place], path);
        return part && part.activeInHierarchy();
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// Pressing the select button of place 2 swaps the places' view for the picker and remembers that
// place in mSelectCardIndex.
TEST_F(GarageCompoundTest, ThePickerListsTheBaseGradesCards) {
    ASSERT_TRUE(m_Scene.OpenCompound(3011));
    ASSERT_TRUE(LobbyScene::Click(m_Garage->compoundObj->begin()[2], "Btn-Select"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; })) << "the grid's completion gives the lock back";
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND_DETAIL);
    EXPECT_EQ(m_Garage->mSelectCardIndex, 2);
    EXPECT_FALSE(probe.PartShown("Panel-Compound/View0"));
    EXPECT_TRUE(probe.PartShown("Panel-Compound/View1"));
    EXPECT_FALSE(probe.PartShown("Panel-Compound/View1/CardItem"));
    EXPECT_EQ(probe.PartSpriteName("Panel-Compound/View1/Sprite-Type0"), "comm_trac_m_info6");
    // The fixture holds 3011 and 3021 in grade 3; 2011 and 2021 are held too but must stay out of
    // the list.
    EXPECT_EQ(m_Garage->playerCardScrollList->scrollItemCount, 2) << "the grade-3 cards";
}

// One material beside the base card is enough for a price: base 3011 is of grade 3, so the cost is
// the 12000 set as compound_cost3.
TEST_F(GarageCompoundTest, ConfirmingAPickPlacesItAndPricesTheCompoundByTheBaseGrade) {
    ASSERT_TRUE(m_Scene.OpenCompound(3011));
    ASSERT_TRUE(m_Scene.PickCompoundCard(1, 3021));
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND);
    EXPECT_EQ(m_Garage->mCost, 12000);
    EXPECT_EQ(probe.PartText(kCost), "12,000");
    EXPECT_TRUE(PlaceShown(1, "UI-CardInfo"));
    EXPECT_FALSE(PlaceShown(1, "Btn-Select"));
    EXPECT_TRUE(PlaceShown(1, "Btn-Cancel"));
    // The pending pick is back to 0 once it has been placed, and the input lock is released.
    EXPECT_EQ(m_Garage->mSelectedCompoundCard, 0);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

TEST_F(GarageCompoundTest, ConfirmingWithNothingPickedLeavesThePlacesAndThePrice) {
    ASSERT_TRUE(m_Scene.OpenCompound(3011));
    // Card number 0 means that the picker is opened and confirmed without pressing a card.
    ASSERT_TRUE(m_Scene.PickCompoundCard(1, 0));
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND);
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_EQ(m_Scene.Probe().PartText(kCost), "0");
    EXPECT_FALSE(PlaceShown(1, "UI-CardInfo"));
    EXPECT_TRUE(PlaceShown(1, "Btn-Select"));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// A grade the configuration does not price keeps no price of an earlier pick.
TEST_F(GarageCompoundTest, AGradeWithoutACompoundPriceCostsNothing) {
    ASSERT_TRUE(m_Scene.OpenCompound(3011));
    ASSERT_TRUE(m_Scene.PickCompoundCard(1, 3021));
    // A price has to stand here first; otherwise the zero at the end would hold even if nothing
    // had cleared it.
    ASSERT_EQ(m_Garage->mCost, 12000);
    ASSERT_TRUE(m_Scene.PressButton<&GarageUIManager::CloseCompoundMenu>());
    ASSERT_TRUE(m_Scene.OpenCompound(2011));
    ASSERT_TRUE(m_Scene.PickCompoundCard(1, 2021));
    // An empty place would cost 0 as well, so the placed card shows that the zero comes from the
    // unpriced grade.
    EXPECT_TRUE(PlaceShown(1, "UI-CardInfo")) << "the pick is placed";
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_EQ(m_Scene.Probe().PartText(kCost), "0");
}

} // namespace garage_compound_tests
} // namespace Game
