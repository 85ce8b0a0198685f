// Assets/lobby/Tests/PolledLobbyTest.h
#pragma once
// The lobby with its main event polling answered, for the polling's and the daily topics' tests:
// the game's English texts, the device's clock standing still, the peer's clock at noon of a server
// day, and the screen's first polling (the set-up's own, or one sent as the retry sends it once the
// set-up has settled without one) run to its opening sequence.
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Tools/GameServer/LobbyEventAnswers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace Game {

class PolledLobbyTest : public testing::Test {
public:
    // The peer's clock: noon of a server day, and the device's, 5,000 seconds behind it.
    static constexpr int32_t kServerNoon = 1800000000 - 1800000000 % 86400 + 43200;
    static constexpr int64_t kDeviceNow = kServerNoon - 5000;

protected:
    PolledLobbyTest();
    ~PolledLobbyTest() override;

    Orvex::LobbyEventAnswers& Events() { return m_Scene.Peer().Events(); }
    UIMain& Screen() const { return *m_Scene.Screen(); }
    // The lobby shown and its first polling answered.
    void Show();
    // Another polling, sent as the retry pop-up's button sends it, and answered.
    void Poll();
    // The polling answered: the gate opened or the retry pop-up up, and no request on its way.
    bool Answered(size_t pollings);
    // No request on its way or waiting.
    bool Idle();
    // The screen destroyed while its request is on its way, then that request (the peer's requests-th
    // of the lobby's events) answered and a frame or two run after.
    void DestroyScreenAndSettle(size_t requests);
    // The click of the screen's button at the path, as its button component hands it on; false when
    // no button is there. The scene has no physics for the probes' fingers to touch colliders with.
    bool Click(const char* path);

    LobbyScene m_Scene;
};

} // namespace Game
