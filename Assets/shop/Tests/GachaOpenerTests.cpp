// Assets/shop/Tests/GachaOpenerTests.cpp
// The gacha screen opened from the garage: the garage hides behind it through the shop's door,
// and the back key on the main state hands it back.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/Tests/GachaScreenStatics.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/Transform.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace gacha_opener_tests {

using C = GachaUIManager;

// Looks the screen up afresh on each call and gives null when the camera or the screen under it is
// absent. The test uses that for both directions: a result means the screen is open, null that it
// is gone.
C* GachaOver() {
    const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::Transform gacha =
        camera ? camera.transform().Find("Gacha(Clone)") : OrvexEngine::Transform();
    return gacha ? gacha.gameObject().GetComponent<C>() : nullptr;
}

TEST(GachaOpener, TheBackKeyOnTheMainStateReturnsToTheGarageThatOpenedIt) {
    GarageScene scene;
    scene.Lobby().Peer().Items().SetGacha(1, {320, 10, 5, {1011}});
    GarageUIManager* garage = scene.OpenFromLobby(
        [&] { scene.Lobby().AddScreenPrefab("prefabs/uigacha/gacha", &Orvex::AddGachaScreenPrefab); });
    ASSERT_NE(garage, nullptr);
    // Set by hand, without waiting for the garage to open its key gate itself.
    garage->mIsEnableKey = true;
    garage->OpenGachaView();
    // Both conditions are needed: the back key sent next is meant for the main state with the gate
    // open.
    ASSERT_TRUE(scene.RunUntil([&] {
        C* gacha = GachaOver();
        return gacha != nullptr && gacha->mGachaState == C::STATE_GACHA_MAIN && gacha->mIsEnableKey;
    })) << "the gacha screen stands over the garage";
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(garage).gameObject().activeSelf())
        << "the garage hides behind it";
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    ASSERT_TRUE(scene.RunUntil([&] { return GachaOver() == nullptr; }));
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(garage).gameObject().activeSelf()) << "the garage comes back";
    // The static link to the opener must be cleared on the way back, or it would still point to
    // this garage later.
    EXPECT_EQ(C::garageUIManager, nullptr);
    // Statics outlive the scene, so they are reset for the tests that follow.
    ForgetGachaScreenStatics();
}

} // namespace gacha_opener_tests
} // namespace Game
