// Assets/lobby/UIMainPacksScreen.h
#pragma once
// The lobby's paths for the pack banner and the shop buttons, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainPacksScreen{nullptr, {}};

} // namespace Game
