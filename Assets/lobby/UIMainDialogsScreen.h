// Assets/lobby/UIMainDialogsScreen.h
#pragma once
// The lobby's paths for the review prompt, the event-code window and the account buttons, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

inline constexpr ScreenDescription kUIMainDialogsScreen{nullptr, {}};

} // namespace Game
