// Assets/crew/Tests/CrewScene.h
#pragma once
// The crew screens as a player reaches them: the lobby's main scene on the loopback peer, which
// holds the crew members, their levels and the team the test seeds; the data store fetches the
// configuration (the jobs' opening levels) and the player's data as the start-up does, and the
// lobby's crew button opens the crew main screen.
//
//     CrewScene scene;
//     scene.Crew() = {{12201, 1}, {12202, 3}};
//     scene.Team() = {0, 12201, 0, 0};
//     ASSERT_TRUE(scene.Open());               // the team shows and takes presses
//     EXPECT_EQ(scene.SlotText(2, "Sprite_character_bg/Label_character_lv"), "1");
#include "Assets/crew/UICrewSystemChange.h"
#include "Assets/crew/UICrewSystemMain.h"
#include "Assets/lobby/Tests/LobbyScene.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Game {

class CrewScene {
public:
    CrewScene();
    ~CrewScene();

    LobbyScene& Lobby() { return m_Lobby; }
    // The player's crew, number to level, and the team driver to manager (0 for an empty slot).
    std::map<int16_t, int32_t>& Crew() { return m_Crew; }
    std::array<int32_t, 4>& Team() { return m_Team; }
    // The level statistics of the game's crew table: number to level to properties.
    std::map<int16_t, std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>>>& Stats() { return m_Stats; }
    // The opening levels of the mechanic, engineer and manager jobs (the driver's is 0).
    void OpenLevels(int32_t mechanic, int32_t engineer, int32_t manager);

    // The crew given to the peer, the lobby started, the player's data fetched and the crew
    // button pressed: true once the crew main screen shows the team and takes presses.
    bool Open() { return ShowLobby() && PressCrew(); }
    bool ShowLobby();
    bool PressCrew();

    // The main screen's change button of the job pressed: true once the change screen's list is
    // ready and it takes presses.
    bool OpenChange(int32_t job);
    // The change screen's list card of the crew number clicked; false when there is none.
    bool ClickCard(int32_t crewNo) const;
    OrvexEngine::GameObject Card(int32_t crewNo) const;
    bool ClickChangeScreen(const char* path) const;

    UICrewSystemMain* Main() const;
    UICrewSystemChange* Change() const;
    ScreenProbe ChangeProbe() const;
    ScreenProbe MainProbe() const;
    // A part of team slot `job` of the main screen, by its path below the slot.
    std::string SlotText(int32_t job, const char* path) const;
    std::string SlotSprite(int32_t job, const char* path) const;
    bool SlotShown(int32_t job, const char* path) const;
    // The main screen's button at the path clicked as its button hands it on; a slot's change
    // button as the message the screen gave it sends it.
    bool ClickMain(const char* path) const;
    bool ClickChange(int32_t job) const;

private:
    bool FetchData();

    LobbyScene m_Lobby;
    std::map<int16_t, int32_t> m_Crew;
    std::array<int32_t, 4> m_Team{};
    std::array<int32_t, 3> m_OpenLevels{};
    std::map<int16_t, std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>>> m_Stats;
};

} // namespace Game
