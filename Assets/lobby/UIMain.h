// Assets/lobby/UIMain.h
#pragma once
// The lobby main screen.
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIMain : Orvex::ScriptBehaviourLayout {};

} // namespace Game
