// Assets/missions/Tests/MissionScene.h
#pragma once
// The mission map as a player reaches it: the lobby's main scene on the loopback peer, which holds
// the standalone peer's stages and the player's progress the test seeds; the data store fetches
// the tables from the peer as the start-up does, and the lobby's mission button opens the map.
//
//     MissionScene scene;
//     scene.Progress().currentStage = 10;
//     scene.Progress().records[10] = {1, 3};
//     ASSERT_TRUE(scene.Open());              // the map stands, its area drawn
//     EXPECT_EQ(scene.StageIcon(11), "ms_map_unlock");
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/missions/UIMission.h"
#include "Tools/GameServer/StageAnswers.h"

#include <map>
#include <string>
#include <vector>

namespace Game {

class MissionScene {
public:
    struct PlayerProgress {
        int32_t currentStage = 1;
        std::map<int16_t, Orvex::StageAnswers::PlayerStage> records;
        std::vector<int16_t> finishedRaces;
    };

    MissionScene();
    ~MissionScene();

    LobbyScene& Lobby() { return m_Lobby; }
    PlayerProgress& Progress() { return m_Progress; }
    // The progress given to the peer, the lobby started, the tables fetched and the mission button
    // pressed: true once the map has drawn its area and opened its gate.
    bool Open() { return ShowLobby() && PressMission(); }
    // The two halves, for a test that changes the data store in between.
    bool ShowLobby();
    bool PressMission();

    UIMission* Screen() const;
    ScreenProbe Probe() const;
    // A stage's button on the map; none when it is not drawn.
    OrvexEngine::GameObject StageButton(int32_t stageNo) const;
    std::string StageIcon(int32_t stageNo) const;
    // The stage button's click as its button message sends it.
    bool ClickStage(int32_t stageNo);

private:
    bool FetchTables();

    LobbyScene m_Lobby;
    PlayerProgress m_Progress;
};

} // namespace Game
