// Tools/ContentBuilder/GameContent/GarageCompoundLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;
class ScriptBehaviour;

// The garage prefab's compound and sale widgets: the compound screen's coins, advantage text and
// buttons, its result panel with the flying cards, the white flash, the new car's information,
// the same-grade effect, the grade-up clip with its camera and the particles, the tweens and the
// clip calling the garage by name when they end; the card list's compound and sell buttons and the
// sale's count field, into the garage's controller on the screen. False, with a line, when a widget cannot be placed.
bool PlaceCompoundTopic(LobbyLayout& layout, ScriptBehaviour& screen);

} // namespace Orvex
