// Assets/lobby/UIMainPollingScreen.h
#pragma once
// The lobby's paths for what the main event polling shows, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainPollingScreen{nullptr, {}};

} // namespace Game
