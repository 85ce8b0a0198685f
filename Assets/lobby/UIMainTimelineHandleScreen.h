// Assets/lobby/UIMainTimelineHandleScreen.h
#pragma once
// The lobby's paths for the timeline panel's handle and place, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainTimelineHandleScreen{nullptr, {}};

} // namespace Game
