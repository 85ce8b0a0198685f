// Tools/ContentBuilder/GameContent/GarageRaceItemsLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage's item shop as its prefab builder places it: the four slot covers, the offered and
// chosen entry patterns of the four race items with their triggers, the greyed cheer entry's
// trigger, the start groups' buttons; covers and patterns handed to the controller's arrays. False,
// with a line, when a path or script is missing.
bool PlaceRaceItemsTopic(LobbyLayout& layout);

} // namespace Orvex
