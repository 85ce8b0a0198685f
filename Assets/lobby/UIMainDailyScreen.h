// Assets/lobby/UIMainDailyScreen.h
#pragma once
// The lobby's paths for the daily reward board and the daily quest panel, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainDailyScreen{nullptr, {}};

} // namespace Game
