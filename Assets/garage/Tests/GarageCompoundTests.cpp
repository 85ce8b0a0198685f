// Assets/garage/Tests/GarageCompoundTests.cpp
// The compound screen's picking as the player sees it: the picker of the base card's grade, the
// confirmation that places the pick and prices the compound, and the closing of the evolve panel.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace garage_compound_tests {

using brask::prop;
using namespace GarageTables;

constexpr const char* kCost = "Panel-Compound/View0/Label-Cost";

class GarageCompoundTest : public testing::Test {
protected:
    GarageCompoundTest() : m_Garage(m_Scene.OpenFromLobby()) {}
    void SetUp() override {
        ASSERT_NE(m_Garage, nullptr) << "the garage opens";
        if (Store().gameConfigInfo == nullptr)
            Store().gameConfigInfo = brask::protocol::game_config_info::New();
        Store().gameConfigInfo->SetPropTable(prop::compound_cost3, 12000);
        m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_COMPOUND_DETAIL;
        m_Garage->mIsEnableKey = true;
        OrvexEngine::ScriptBehaviour(m_Garage->panelCompound).gameObject().SetActive(true);
    }

    DataStore& Store() { return *DataManager::GetStore(); }
    bool PlaceShown(int32_t place, const char* path) const {
        const OrvexEngine::GameObject part = UITools::FindChild(m_Garage->compoundObj->begin()[place], path);
        return part && part.activeInHierarchy();
    }
    void Confirm(int32_t baseCard, int16_t pick) {
        m_Garage->compoundCardNoArray.Get()[0] = baseCard;
        m_Garage->mSelectCardIndex = 1;
        m_Garage->mSelectedCompoundCard = pick;
        m_Garage->SelectCompoundCardComplete();
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage;
};

TEST_F(GarageCompoundTest, ThePickerListsTheBaseGradesCards) {
    for (const int16_t cardNo : {3011, 3021, 2011})
        HoldCard(Store(), cardNo, 1);
    m_Garage->compoundCardNoArray.Get()[0] = 3011;
    m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_COMPOUND;
    m_Garage->SelectCompoundCardList2();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND_DETAIL);
    EXPECT_EQ(m_Garage->mSelectCardIndex, 2);
    EXPECT_FALSE(probe.PartShown("Panel-Compound/View0"));
    EXPECT_FALSE(probe.PartShown("Panel-Compound/View1/CardItem"));
    EXPECT_EQ(probe.PartSpriteName("Panel-Compound/View1/Sprite-Type0"), "comm_trac_m_info6");
    EXPECT_EQ(m_Garage->playerCardScrollList->scrollItemCount, 2) << "the grade-3 cards";
    EXPECT_TRUE(m_Garage->mIsEnableKey) << "the grid's completion gives the lock back";
}

TEST_F(GarageCompoundTest, ConfirmingAPickPlacesItAndPricesTheCompoundByTheBaseGrade) {
    Confirm(3011, 3021);
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND);
    EXPECT_EQ(m_Garage->mCost, 12000);
    EXPECT_EQ(probe.PartText(kCost), "12,000");
    EXPECT_TRUE(PlaceShown(1, "UI-CardInfo"));
    EXPECT_FALSE(PlaceShown(1, "Btn-Select"));
    EXPECT_TRUE(PlaceShown(1, "Btn-Cancel"));
    EXPECT_EQ(m_Garage->mSelectedCompoundCard, 0);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

TEST_F(GarageCompoundTest, ConfirmingWithNothingPickedLeavesThePlacesAndThePrice) {
    m_Garage->mCost = 777;
    Confirm(3011, 0);
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_COMPOUND);
    EXPECT_EQ(m_Garage->mCost, 777);
    EXPECT_FALSE(PlaceShown(1, "UI-CardInfo"));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
}

// A grade the configuration does not price keeps no price of an earlier pick.
TEST_F(GarageCompoundTest, AGradeWithoutACompoundPriceCostsNothing) {
    for (const int32_t baseCard : {6011, 2011}) {
        m_Garage->mCost = 12000;
        m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_COMPOUND_DETAIL;
        Confirm(baseCard, static_cast<int16_t>(baseCard + 10));
        EXPECT_EQ(m_Garage->mCost, 0) << baseCard;
        EXPECT_EQ(m_Scene.Probe().PartText(kCost), "0") << baseCard;
    }
}

TEST_F(GarageCompoundTest, ClosingTheResultOpensTheCardListOnTheNewCard) {
    TableCar(Store(), 3021, {{472, 1}}, {30}, {{1, {}}});
    HoldCard(Store(), 3021, 1);
    m_Garage->mCompoundResultCardNo = 3021;
    m_Garage->mSelectCardCountDic.Get().Set(3011, 2);
    m_Garage->mIsEnableKey = false;
    m_Garage->CloseCompoundEffect();
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_CARD_LIST);
    EXPECT_EQ(m_Garage->mSelectCardNo, 3021);
    EXPECT_EQ(m_Garage->mCompoundResultCardNo, 0);
    EXPECT_TRUE(m_Garage->mSelectCardCountDic.Get().Empty());
    EXPECT_FALSE(m_Scene.Probe().Shown<&GarageUIManager::panelCompoundResult>());
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    const GarageScrollList& grid = *m_Garage->playerCardScrollList;
    bool marked = false;
    for (int32_t row = 0; row < UIList::Count(grid.mScrollList); ++row)
        for (int32_t slot = 0; slot < 8; ++slot) {
            const OrvexEngine::GameObject item =
                UITools::FindChild(UIList::At(grid.mScrollList, row), ("CardItem" + std::to_string(slot)).c_str());
            const OrvexEngine::GameObject mark = UITools::FindChild(item, "UI-CardInfo/NewIcon");
            marked = marked || (item.GetComponent<SelectPartsItemTrigger>()->selectedPartNo == 3021 && mark.activeSelf());
        }
    EXPECT_TRUE(marked) << "the new card's item is marked new";
}

TEST_F(GarageCompoundTest, ClosingTheEvolvePanelWaitsForTheLock) {
    OrvexEngine::ScriptBehaviour(m_Garage->panelEvolve).gameObject().SetActive(true);
    m_Garage->mCost = 500;
    m_Garage->mIsEnableKey = false;
    m_Garage->CloseEvolve();
    EXPECT_EQ(m_Garage->mCost, 500);
    EXPECT_TRUE(m_Scene.Probe().Shown<&GarageUIManager::panelEvolve>());
    m_Garage->mIsEnableKey = true;
    m_Garage->CloseEvolve();
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&GarageUIManager::panelEvolve>());
}

} // namespace garage_compound_tests
} // namespace Game
