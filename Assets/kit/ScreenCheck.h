// Assets/kit/ScreenCheck.h
#pragma once
// A loaded screen walked against its description: every required widget at its path with its
// member holding it, every button's object there with its method registered, and the same for
// each pop-up within it. A builder's slip shows here, naming the screen and the path, rather than
// as a dead button.
#include "Assets/kit/ScreenDescription.h"

#include <string>
#include <vector>

namespace Game {

// One line a fault, "<prefab>: <what> <path>"; none when the screen holds all it must.
std::vector<std::string> CheckScreen(const ScreenDescription& screen,
                                     Orvex::ScriptBehaviourLayout& controller);
// The check as a controller runs it when it starts: one error line a fault, and the screen opens
// regardless, without what it lacks. Answers whether nothing was missing.
bool ReportScreenFaults(const ScreenDescription& screen, Orvex::ScriptBehaviourLayout& controller);

} // namespace Game
