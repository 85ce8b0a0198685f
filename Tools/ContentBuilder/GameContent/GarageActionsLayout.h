// Tools/ContentBuilder/GameContent/GarageActionsLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage prefab's card-action and tutorial widgets: the break result and sale pop-up's close
// buttons, the effect view's four cards with their parts, and the tutorial's shade, guides, touch
// and highlights, each array of them handed to the controller, the tweens calling it by name when
// they end. False, with a line, when a widget cannot be placed.
bool PlaceGarageActions(LobbyLayout& layout);

} // namespace Orvex
