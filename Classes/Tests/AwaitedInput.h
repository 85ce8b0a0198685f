// Classes/Tests/AwaitedInput.h
#pragma once
// For players planted into test builds that play in a window: what the game must have seen of the
// window's input, sent through the X server, before the player goes on.
#include <string>

namespace Game {

enum class AwaitedInput { Nothing, FingerDown, FingerUp, BackDown, BackUp, Typed };

// Whether the game sees it now: a touch down or none, the back key down or up, or the field that has
// the keyboard holding the typed text.
bool SeenInTheGame(AwaitedInput awaited, const std::string& typed);

} // namespace Game
