// Assets/missions/LeagueWorldRankCloseDoor.h
#pragma once
// The league screens that open the season and world ranking screens sit above this area: a ranking
// screen keeps its opener in `uiLeague` or `uiLeagueAmateur` and, as it closes, tells that opener
// through this door, which the league screens install. The default does nothing, so a ranking
// screen opened without a league screen above it closes on its own.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

class LeagueWorldRankCloseDoor {
public:
    virtual ~LeagueWorldRankCloseDoor() = default;

    // The league screen (`UILeague` or `UILeagueAmateur`) that opened a ranking screen takes input
    // again and forgets that a ranking screen is shown.
    virtual void OnWorldRankClose(OrvexEngine::ScriptBehaviour /*opener*/) {}
};

// The door as start-up reports it while it holds its default.
inline const Orvex::ModuleAreaDoors& GetLeagueWorldRankCloseDoors() {
    static const Orvex::ModuleDoor doors[] = {
        {"LeagueWorldRankCloseDoor", &Orvex::IsModuleInterfaceInstalled<LeagueWorldRankCloseDoor>},
    };
    static const Orvex::ModuleAreaDoors area{"the league screens' close of a ranking", doors, "OrvexLeagueCup"};
    return area;
}

} // namespace Game
