// Assets/lobby/Tests/AchieveLobbySceneTests.cpp
// The achievements in the main scene as the game starts it: the data store that wakes there keeps
// the lobby's manager, and the screen the content builder makes, opened over the lobby, lists the
// loopback peer's table with its badges and scrolls only past five entries.
#include "Assets/data/DataManager.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/AchieveUIManager.h"
#include "Assets/lobby/AchieveUIScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/AchievementPrefabs.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_scene_tests {

using C = AchieveUIManager;
using Table = std::vector<Orvex::PeerProperties>;

TEST(AchieveInTheMainScene, TheStoresAchievementManagerIsTheLobbys) {
    LobbyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr; })) << "the lobby never shows";
    const DataStore* store = DataManager::GetStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->achieveManager, static_cast<IAchieveDataManager*>(AchieveDataManager::get_instance()));
}

Table InProgress(int32_t count, int32_t firstNo) {
    Table entries;
    for (int32_t at = 0; at < count; ++at)
        entries.push_back({{504, firstNo + at}, {512, 314}, {513, 5}, {560, 10}, {561, 1}, {564, 1}});
    return entries;
}

class AchieveSceneTest : public testing::Test {
protected:
    ~AchieveSceneTest() override {
        if (m_Copy)
            OrvexEngine::Object::DestroyImmediate(m_Copy);
        m_Prefabs.reset();
        AchieveTrigger::achieveUIManager = nullptr;
        C::achieveMgrInstance = nullptr;
        C::playerDataManager = nullptr;
        C::popupUIManager = nullptr;
        C::shopUIManager = nullptr;
    }

    // The lobby shown, then the screen's prefab as built, its copy placed under the UI camera as the
    // achievement button's load places it.
    void Open() {
        Table common = InProgress(4, 1);
        common.push_back({{504, 9}, {512, 315}, {513, 500}, {560, 2}, {561, 2}, {564, 2}});
        ASSERT_TRUE(m_Scene.Peer().Achieve().SetTable({common, InProgress(6, 21), {}, {}, {}}));
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; }));
        m_Prefabs = std::make_unique<Orvex::DemoContent>();
        Orvex::GameObject* holder = m_Prefabs->AddGameObject("Prefabs");
        Orvex::GameObject* prefab = Orvex::AddAchievementScreenPrefab(*m_Prefabs);
        ASSERT_NE(prefab, nullptr) << "the achievement screen's prefab is not built";
        prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
        const OrvexEngine::GameObject asset(
            reinterpret_cast<Orvex::GameObjectLayout*>(Orvex::GetOrCreateScriptingObject(prefab)));
        m_Copy = UITools::AddChild(m_Scene.Find("Camera"), asset);
        ASSERT_TRUE(m_Copy);
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Screen() != nullptr && Screen()->mIsEnableKey; }))
            << "the first list never completes";
        // The category bar and the entries came up with the list: their triggers start in the next
        // frame, before a player's tap.
        m_Scene.RunFrames(1);
    }

    C* Screen() const {
        const OrvexEngine::GameObject screen = m_Scene.Find("Achievement(Clone)");
        return screen ? screen.GetComponent<C>() : nullptr;
    }
    ScreenProbe Probe() const { return ScreenProbe(kAchieveUIScreen, *Screen()); }
    int32_t Entries() const { return UIList::Count(Screen()->achieveScrollList->mScrollList); }
    bool Scrolls() const {
        return OrvexEngine::ScriptBehaviour(UITools::FindChildComponent<UIScrollView>(
                                                OrvexEngine::ScriptBehaviour(Screen()).gameObject(),
                                                "Panel-Achieve/ScrollView"))
            .enabled();
    }

    LobbyScene m_Scene;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    OrvexEngine::GameObject m_Copy;
};

TEST_F(AchieveSceneTest, FiveEntriesLeaveScrollingOffAndASixthTurnsItOn) {
    Open();
    EXPECT_TRUE(Probe().Shown<&C::uiCategory>());
    EXPECT_EQ(Entries(), 5);
    EXPECT_FALSE(Scrolls());
    EXPECT_TRUE(Probe().Shown<&C::m_spCategory_1_badge>());
    EXPECT_EQ(Probe().Text<&C::m_lbCategory_1_badgeCnt>(), "1");
    EXPECT_FALSE(Probe().Shown<&C::m_spCategory_2_badge>());
    UITools::FindChildComponent<AchieveTrigger>(OrvexEngine::ScriptBehaviour(Screen()).gameObject(),
                                                "Panel-Achieve/Category/Toggle_2")
        ->SelectCategory();
    EXPECT_EQ(Entries(), 6);
    EXPECT_TRUE(Scrolls());
}

} // namespace achieve_scene_tests
} // namespace Game
