// Assets/league_cup/LeagueRankCloser.cpp
#include "Assets/league_cup/LeagueRankCloser.h"

#include "Assets/league_cup/UILeague.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

void LeagueRankCloser::OnWorldRankClose(OrvexEngine::ScriptBehaviour opener) {
    // A league screen gone meanwhile, or another behaviour, has nothing to take back.
    if (!opener)
        return;
    if (UILeague* league = opener.gameObject().GetComponent<UILeague>();
        league != nullptr && static_cast<Orvex::ScriptBehaviourLayout*>(league) == opener.GetLayout())
        league->OnWorldRankClose();
}

void LeagueRankCloser::Install() {
    static LeagueRankCloser closer;
    Orvex::InstallAreaDoor<LeagueWorldRankCloseDoor>("OrvexLeagueCup", "LeagueWorldRankCloseDoor", &closer);
}

} // namespace Game
