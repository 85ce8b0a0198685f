// Tools/ContentBuilder/RaceTrack/Tests/LobbyLinkRace.h
#pragma once
// A race whose finish goes over the game's own lobby link to the game server's lobby listener on
// loopback: the main scene's connection kept into the race, and frames that leave the peers'
// threads time to answer.
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace Game {

class RaceScene;

class LobbyLinkRace : public testing::Test, protected Orvex::LobbyPeers {
protected:
    LobbyLinkRace();
    ~LobbyLinkRace() override;

    // The lobby link of the main scene, kept into the race.
    void Connect();
    // Each frame yields a millisecond to the peers' threads.
    static bool RunUntil(RaceScene& scene, const std::function<bool()>& done, int frames);
    // The cars at their paces to the finish, then the result page of that name once the server's
    // answer shows it; none, with the step that never came, otherwise.
    static OrvexEngine::GameObject RaceToPage(RaceScene& scene, const char* pageName);

    OrvexEngine::GameObject m_Connection;
};

} // namespace Game
