// Assets/lobby/UIMainTimelineScreen.h
#pragma once
// The lobby's paths for the timeline panel's place, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainTimelineScreen{nullptr, {}};

} // namespace Game
