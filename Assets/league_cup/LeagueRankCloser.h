// Assets/league_cup/LeagueRankCloser.h
#pragma once
// The league screens' side of the ranking screens' close: a ranking screen opened over a league
// screen tells its opener through the missions area's door, and the opener takes input again.
#include "Assets/missions/LeagueWorldRankCloseDoor.h"

namespace Game {

class LeagueRankCloser final : public LeagueWorldRankCloseDoor {
public:
    void OnWorldRankClose(OrvexEngine::ScriptBehaviour opener) override;

    // Installed once with the league screens' scripts.
    static void Install();
};

} // namespace Game
