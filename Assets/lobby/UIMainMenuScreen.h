// Assets/lobby/UIMainMenuScreen.h
#pragma once
// The lobby's paths for the menu buttons and the screens they open, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainMenuScreen{nullptr, {}};

} // namespace Game
