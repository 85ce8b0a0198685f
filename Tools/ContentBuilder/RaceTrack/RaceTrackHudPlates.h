// Tools/ContentBuilder/RaceTrack/RaceTrackHudPlates.h
#pragma once
// The display's plates, start lamps and nitro gauge, drawn in the controls' flat style: the dark
// plate the read-outs stand on ("back"), the orange one of the player's own row and the rank
// panel's button ("nitro"), the lamps and the gauge's back, fill and flashes. The plates and the
// gauge are nine-sliced, so that their rounded corners keep their size on any widget.
#include "Tools/ContentBuilder/VectorPicture.h"

#include <span>

namespace Game::RaceTrackHudPlates {

std::span<const Orvex::PictureCell> Pictures();

} // namespace Game::RaceTrackHudPlates
