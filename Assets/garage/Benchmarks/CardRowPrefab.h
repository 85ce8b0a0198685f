// Assets/garage/Benchmarks/CardRowPrefab.h
#pragma once
// A card grid row made in code, with the eight card items and the children the grid fills, for
// the grid's benchmark: the content builder's row without its looks.
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Kept off, as the built row is.
OrvexEngine::GameObject MakeCardRowPrefab();

} // namespace Game
