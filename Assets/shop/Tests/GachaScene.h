// Assets/shop/Tests/GachaScene.h
#pragma once
// The gacha screen as the game opens it, for the screen's tests: the lobby's main scene on the
// loopback game-server peer (LobbyScene) with the "UIGacha"/"Gacha" prefab the content builder
// makes among the menu loader's resources. The peer's draws are the test's to seed before the
// screen opens from the lobby's button:
//
//     GachaScene scene;
//     scene.SetGacha(1, {.costKey = 320, .costCount = 10});
//     scene.Money({{320, 25}});
//     ASSERT_NE(scene.OpenFromLobby(), nullptr);
//     EXPECT_EQ(scene.Probe().Text<&GachaUIManager::labelGachaPoint>(), "25");
//
// Frames never wait on time: the waits run frames until their condition holds.
#include "Assets/kit/Tests/LegacyAnimationFrames.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Tools/GameServer/ItemAnswers.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace Game {

class GachaScene {
public:
    GachaScene();
    ~GachaScene();
    GachaScene(const GachaScene&) = delete;
    GachaScene& operator=(const GachaScene&) = delete;

    LobbyScene& Lobby() { return m_Lobby; }
    // A draw of the peer's gacha table, by its tab number.
    void SetGacha(int32_t gachaNo, Orvex::ItemAnswers::Gacha gacha);
    // The client's money as the screen reads it, by money key, once the lobby stands.
    void Money(std::initializer_list<std::pair<int16_t, int32_t>> money);

    // The lobby shown, then its gacha button pressed: the screen once its main state stands; null,
    // with the failure, when it does not. `prepare` runs just before the press.
    GachaUIManager* OpenFromLobby(const std::function<void()>& prepare = {});
    // The same without the wait for the main state: false, with the failure, when the lobby never
    // stands or its button is not there.
    bool PressGachaInLobby(const std::function<void()>& prepare = {});
    // The screen under the UI camera, shown or hidden; null before and after.
    GachaUIManager* Screen() const;
    ScreenProbe Probe() const;
    // Whether the menu loader put a copy of that prefab under the UI camera.
    bool Loaded(const char* prefab) const;
    // The device's back key, as the screen assets raise it.
    void BackKey();
    // Frames of the scene with the legacy animations moved on in each, so that the reveal's clips
    // reach their end events.
    void RunFrames(int count);
    bool RunUntil(const std::function<bool()>& condition);

private:
    LobbyScene m_Lobby;
    std::vector<std::pair<int16_t, int32_t>> m_Money;
    // After the lobby, whose frames leave the legacy animations to the player loop it does not run.
    Orvex::LegacyAnimationFrames m_Animations;
};

} // namespace Game
