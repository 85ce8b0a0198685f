// Assets/lobby/Tests/AchieveEntryPrefab.h
#pragma once
// The achievement list's entry prefab as the tests make it: the trigger on its root and the named
// children the list fills, each a widget of its kind; kept off, as the content builder keeps it.
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

OrvexEngine::GameObject MakeAchieveEntryPrefab();

} // namespace Game
