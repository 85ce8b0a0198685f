// Every tween of the menu screens and the main scene, as the game data writes them, keeps the
// straight curve: written without one, it is loaded with an empty curve, which holds it at its start.
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/MainMenuScene.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h"
#include "Tools/ContentBuilder/GameContent/SplashScene.h"
#include "Tools/ContentBuilder/Screens/Tests/WrittenTweenCurves.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(WrittenTweens, EveryTweenOfTheScreensKeepsTheStraightCurve) {
    DemoContent managers;
    ASSERT_TRUE(AddGameManagers(managers));
    DemoContent prefabs;
    auto& resources = *static_cast<ResourceManager*>(GetManagerPtrFromContext(kResourceManagerSlot));
    ASSERT_TRUE(AddMenuScreenPrefabs(prefabs, resources));
    DemoContent mainScene;
    ASSERT_TRUE(AddMainMenuScene(mainScene));
    const size_t tweens = Game::ExpectStraightTweenCurves(prefabs.GetObjects()) +
                          Game::ExpectStraightTweenCurves(mainScene.GetObjects());
    // The garage's, the gacha's, the cups', the lobby's and the missions' tweens among them.
    EXPECT_GE(tweens, 20u);
}

} // namespace
} // namespace Orvex
