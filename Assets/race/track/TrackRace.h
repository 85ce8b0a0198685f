// Assets/race/track/TrackRace.h
#pragma once
// What the track's behaviours read of the race: the car a trigger collider belongs to (the logic
// on the collider's parent) and the race's driving direction.
#include "OrvexEngine/Api/Collider.h"

namespace Game {

struct CarBaseLogic;

// The car logic on the collider's parent, or null for a collider that is not part of a car.
CarBaseLogic* CarOfCollider(OrvexEngine::Collider collider);
// The race set-up's direction; a scene without a race is a forward track.
bool IsReverseTrack();

} // namespace Game
