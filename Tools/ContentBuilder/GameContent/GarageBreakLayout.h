// Tools/ContentBuilder/GameContent/GarageBreakLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage prefab's dismantle, limit-break and evolve widgets: their buttons under the head,
// the effect view's white flash layers and evolve card faces with the tweens that call the
// controller when they end, the evolve screen and its booster pop-up, each array of them handed to
// the controller. False, with a line, when a widget cannot be placed.
bool PlaceGarageBreak(LobbyLayout& layout);

} // namespace Orvex
