// Assets/lobby/UIMainTutorialScreen.h
#pragma once
// The lobby's paths for the tutorial comments, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainTutorialScreen{nullptr, {}};

} // namespace Game
