// Assets/garage/Tests/GarageScene.h
#pragma once
// The garage as the game opens it, for the garage's tests: the lobby's main scene on the loopback
// game-server peer (LobbyScene), with the "UIDualGarage"/"DualGarage" prefab the content builder
// makes among the menu loader's resources. The garage opens from the lobby's garage button in
// garage mode, or, as a stage screen opens it, in race mode over the lobby:
//
//     GarageScene scene;
//     scene.Lobby().Player().coins = 1234567;
//     ASSERT_NE(scene.OpenFromLobby(), nullptr);
//     EXPECT_EQ(scene.Probe().Text<&GarageUIManager::labelPlayerCoin>(), "1,234,567");
//
//     scene.OpenInRace(GameManager::RACE_PRACTICE);   // a practice manager in the scene first
//
// Frames never wait on time: the waits run frames until their condition holds.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/Tests/UITouchScreen.h"

#include <functional>
#include <memory>

namespace Orvex {
class DemoContent;
class GameObject;
} // namespace Orvex

namespace Game {

class GarageScene {
public:
    GarageScene();
    ~GarageScene();
    GarageScene(const GarageScene&) = delete;
    GarageScene& operator=(const GarageScene&) = delete;

    // The lobby's scene, whose player and peer a test seeds before opening.
    LobbyScene& Lobby() { return m_Lobby; }

    // The lobby shown, then its garage button pressed: the garage in garage mode once it stands;
    // null, with the failure, when it does not.
    GarageUIManager* OpenFromLobby();
    // The lobby shown, then the garage loaded over it in race mode, as a stage screen loads it:
    // the mission's stage manager, or a practice manager in the scene, then the mode and the load.
    // `prepare` runs just before the load, for what the test's mode needs beyond that.
    GarageUIManager* OpenInRace(GameManager::RaceMode mode, const std::function<void()>& prepare = {});

    // The garage under the UI camera, shown or hidden; null before and after.
    GarageUIManager* Screen() const;
    ScreenProbe Probe() const;
    void RunFrames(int count) { m_Lobby.RunFrames(count); }
    bool RunUntil(const std::function<bool()>& condition) { return m_Lobby.RunUntil(condition); }

private:
    void ShowLobby();
    GarageUIManager* WaitForGarage();

    // Physics for the buttons' colliders, which take the probes' presses.
    UITests::UITouchScreen m_Touch;
    LobbyScene m_Lobby;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
};

} // namespace Game
