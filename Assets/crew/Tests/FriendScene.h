// Assets/crew/Tests/FriendScene.h
#pragma once
// The friend screen as a player reaches it: the lobby's main scene on the loopback peer, whose
// reward rules, channels and invited players the test seeds; the lobby comes up with its friend
// button, the start-up's invitation-reward step fetches the rules, and that button opens the friend
// screen. The hub's bridge is signed in at the hub service on loopback and the game's hub listener
// hands its answers to the lobby and the friend data.
//
//     FriendScene scene;
//     scene.Rules({{390, 1500}, {891, 1}}, {{1, {{315, 100}}}});
//     ASSERT_TRUE(scene.Open());               // the screen shows and takes presses
//     EXPECT_EQ(scene.Probe().Text<&FriendUIManager::labelRewardPerInvite>(), "1,500");
#include "Assets/crew/FriendUIManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Game {

struct PopupUIManager;

class FriendScene {
public:
    FriendScene();
    ~FriendScene();

    LobbyScene& Lobby() { return m_Lobby; }
    // The peer's reward rules (item_count 390 and the channels 891 to 897) and rewards by count.
    void Rules(std::vector<std::pair<int16_t, int32_t>> info,
               std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>> rewards = {});
    // The players the invitations brought, handed to the friend data as the hub listener would once
    // the lobby takes presses (none unless set).
    void Inflow(nlohmann::ordered_json players) { m_Inflow = std::move(players); }

    // The lobby up with its friend button, the rules fetched and that button pressed: true once the
    // friend screen stands in the lobby's place and, unless told otherwise, takes presses.
    bool Open(bool untilUnlocked = true);

    FriendUIManager* Screen() const;
    ScreenProbe Probe() const;
    PopupUIManager& Popup() const;
    // The screen's button at the path clicked as its button hands it on.
    bool Click(const char* path) const;
    // Frames run until the screen takes presses again.
    bool Unlocked();
    // The rows the screen made under the object at the path, in order.
    std::vector<OrvexEngine::GameObject> Rows(const char* path) const;
    static std::string TextAt(const OrvexEngine::GameObject& row, const char* path);
    static std::string SpriteAt(const OrvexEngine::GameObject& row, const char* path);
    static bool ShownAt(const OrvexEngine::GameObject& row, const char* path);

private:
    LobbyScene m_Lobby;
    nlohmann::ordered_json m_Inflow = nlohmann::ordered_json::array();
};

} // namespace Game
