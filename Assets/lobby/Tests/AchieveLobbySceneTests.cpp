// Assets/lobby/Tests/AchieveLobbySceneTests.cpp
// The achievement manager in the main scene as the game starts it: the data store that wakes
// there keeps the lobby's manager, which the lobby's scripts installed before it.
#include "Assets/data/DataManager.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(AchieveInTheMainScene, TheStoresAchievementManagerIsTheLobbys) {
    LobbyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr; })) << "the lobby never shows";
    const DataStore* store = DataManager::GetStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->achieveManager, static_cast<IAchieveDataManager*>(AchieveDataManager::get_instance()));
}

} // namespace
} // namespace Game
