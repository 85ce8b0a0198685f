// Assets/league_cup/Tests/UICupHistoryTests.cpp: the cup history, loaded over the cup screen the
// lobby's cup button opened (the screen's own last-result button stays hidden), against the
// loopback peer's past cups: one a class, the cup before the one it runs.
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/Tests/CupScene.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupHistory.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class CupHistoryScreen : public testing::Test {
protected:
    void SetUp() override {
        SeedPastCups();
        m_Scene.Lobby().Player().level = 10;
        m_Scene.Lobby().Player().coins = 1234;
        m_Scene.Lobby().Player().config = {{20076, 3}};
        DataManager::GetStore()->playerCarDictionary.Set(3011, brask::protocol::player_car_info::New());
        ASSERT_TRUE(m_Scene.Open());
        CupManager::get_instance()->State().mSelectCupHistoryNo = 2;
        UICupMain& cup = *m_Scene.Screen();
        LoadMenuManager* loader = LoadMenuManager::GetInstance();
        loader->Script().StartCoroutine(
            loader->LoadUI(Orvex::ManagedStringFromUTF8("UICup"), Orvex::ManagedStringFromUTF8("UIChallengeCupHistory"),
                           OrvexEngine::ScriptBehaviour(&cup).gameObject(), cup.atlasCup, nullptr, true, nullptr)
                .ToManagedObject());
        ASSERT_TRUE(m_Scene.Lobby().RunUntil([this] { return History() != nullptr && History()->enableClick; }));
        // The cup screen it replaces goes, as a player sees it go, before the history takes a tap.
        ASSERT_TRUE(m_Scene.Lobby().RunUntil([this] { return !m_Scene.Lobby().Find("UIChallengeCup(Clone)"); }));
    }
    // The peer's past cups: one a class unless a test holds fewer.
    virtual void SeedPastCups() {}
    UICupHistory* History() {
        const OrvexEngine::GameObject history = m_Scene.Lobby().Find("UIChallengeCupHistory(Clone)");
        return history ? history.GetComponent<UICupHistory>() : nullptr;
    }
    OrvexEngine::GameObject Item(int32_t historyNum) {
        const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(History()->ClassList()).transform();
        for (int32_t at = 0; at < grid.childCount(); ++at) {
            const OrvexEngine::GameObject child = grid.GetChild(at).gameObject();
            if (child.GetComponent<CupClassScrollItemTriger>()->m_historyNum == historyNum)
                return child;
        }
        return OrvexEngine::GameObject();
    }

    CupScene m_Scene;
};

TEST_F(CupHistoryScreen, ListsThePastCupsNumberedInOrderWithTheCouponsInTheTrophyBox) {
    UICupHistory& history = *History();
    EXPECT_EQ(CupManager::get_instance()->State().mSelectCupHistoryNo, -1) << "reset when it opens";
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(history.ClassList()).transform().childCount(), 2);
    ASSERT_TRUE(Item(1));
    ASSERT_TRUE(Item(2));
    CupClassScrollItemManager* first = Item(1).GetComponent<CupClassScrollItemManager>();
    EXPECT_EQ(CupWidgets::TextOf(first->m_lbRankNum), "3");
    EXPECT_TRUE(CupWidgets::TextOf(first->m_lbDate).size() == 10) << CupWidgets::TextOf(first->m_lbDate);
    EXPECT_EQ(CupWidgets::TextOf(history.m_lbTrophyCnt), "0") << "the coupons, not the trophies";
    EXPECT_EQ(CupWidgets::TextOf(history.m_lbCoinCnt), "1,234");
}

// A tap opens the past cup's rank list beside a copy of its item; back runs the exit tweens and the
// taps come back only when the copy has faded out.
TEST_F(CupHistoryScreen, ATappedPastCupOpensItsRanksAndBackClosesThem) {
    UICupHistory& history = *History();
    ASSERT_TRUE(CupScene::ClickMessage(Item(1)));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] {
        return history.enableClick && OrvexEngine::ScriptBehaviour(history.DetailList()).transform().childCount() == 1;
    }));
    ASSERT_TRUE(history.m_goDummyClassClone);
    EXPECT_TRUE(history.m_goTopBackButtonDetail.activeSelf());
    EXPECT_FALSE(history.m_goCupClassScrollView.activeSelf());
    EXPECT_EQ(CupManager::get_instance()->State().mSelectCupHistoryNo, 1);
    EXPECT_FALSE(history.m_goDummyClassClone.GetComponent<CupClassScrollItemManager>()->m_goChanceCounter.activeSelf());

    ASSERT_TRUE(CupScene::ClickMessage(history.m_goTopBackButtonDetail));
    EXPECT_FALSE(history.enableClick);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return history.enableClick; }));
    EXPECT_FALSE(history.m_goDummyClassClone);
    EXPECT_TRUE(history.m_goCupClassScrollView.activeSelf());
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(history.DetailList()).transform().childCount(), 0);
    EXPECT_EQ(CupManager::get_instance()->State().mSelectCupHistoryNo, -1);
}

class EmptyCupHistory : public CupHistoryScreen {
protected:
    void SeedPastCups() override { m_Scene.Cups().ClearPastCups(false); }
};

// No past cup to wait for: the history takes taps at once, its list empty.
TEST_F(EmptyCupHistory, TakesTapsWithNoItem) {
    UICupHistory& history = *History();
    EXPECT_TRUE(history.enableClick);
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(history.ClassList()).transform().childCount(), 0);
    EXPECT_TRUE(history.m_goCupClassScrollView.activeSelf());
}

} // namespace
} // namespace Game
