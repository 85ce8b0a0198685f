// Assets/garage/Tests/GarageTriggersTests.cpp
// The list slots' taps as they reach the garage: the slots share one garage reference, which must
// follow the garage the player sees.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_triggers_tests {

using brask::prop;
using C = GarageUIManager;
using namespace GarageTables;

class GarageTriggersTest : public testing::Test {
protected:
    void SetUp() override {
        m_Garage = m_Scene.OpenIdle();
        ASSERT_NE(m_Garage, nullptr);
    }
    DataStore& Store() { return *DataManager::GetStore(); }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// The card grid's slots keep one garage for all of them: the garage made after the main scene
// reloads takes the taps, not the one that went with the scene.
TEST_F(GarageTriggersTest, ACardTapReachesTheGarageMadeAfterTheLastOneWent) {
    const auto openCards = [this] {
        TableCardBasis(Store(), {{2011, 1500}, {3041, 2000}});
        TableCar(Store(), 2011, {{prop::onroad_spec, 1}}, {30});
        TableCar(Store(), 3041, {{prop::onroad_spec, 1}}, {30});
        HoldCard(Store(), 2011, 1);
        HoldCard(Store(), 3041, 1);
        ASSERT_TRUE(m_Scene.PressButton<&C::InitCardList>());
        ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    };
    openCards();
    m_Garage = m_Scene.OpenAgainAfterTheMainSceneReloads();
    ASSERT_NE(m_Garage, nullptr);
    ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
    m_Scene.RunFrames(2);
    openCards();
    ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_CARD_LIST);
    const OrvexEngine::GameObject row = UIList::At(m_Garage->playerCardScrollList->mScrollList, 0);
    const OrvexEngine::GameObject second = UITools::FindChild(row, "CardItem1");
    ASSERT_TRUE(second);
    const int32_t tapped = second.GetComponent<SelectPartsItemTrigger>()->selectedPartNo;
    ASSERT_NE(tapped, m_Garage->mSelectCardNo);
    ASSERT_TRUE(LobbyScene::Click(row, "CardItem1"));
    EXPECT_EQ(m_Garage->mSelectCardNo, tapped);
}

} // namespace garage_triggers_tests
} // namespace Game
