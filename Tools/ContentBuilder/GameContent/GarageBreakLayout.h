// Tools/ContentBuilder/GameContent/GarageBreakLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage prefab's dismantle and limit-break widgets: their buttons under the garage's head, the
// effect view's white flash layers and evolve card faces with the tweens that call the controller
// when they end, each array of them handed to the controller. False, with a line, when a widget
// cannot be placed.
bool PlaceGarageBreak(LobbyLayout& layout);

} // namespace Orvex
