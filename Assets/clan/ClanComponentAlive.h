// Assets/clan/ClanComponentAlive.h
#pragma once
// Whether a screen a pop-up keeps still stands: a destroyed one compares equal to null.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

inline bool ClanComponentAlive(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

} // namespace Game
