// Assets/missions/OnListReady.h
#pragma once
// The event a list raises once every row it builds stands: the ranking, special-mission and cup lists'.
// The missions' assembly defines it.
#include "Assets/kit/Delegate.h"

namespace Game {

struct OnListReady : Delegate<void()> {};

} // namespace Game
