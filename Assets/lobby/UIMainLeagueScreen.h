// Assets/lobby/UIMainLeagueScreen.h
#pragma once
// The lobby's paths for the league summary: car markers, rank plates and the operator's bubble, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainLeagueScreen{nullptr, {}};

} // namespace Game
