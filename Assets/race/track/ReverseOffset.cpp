/*
 * Awake tests the track direction and the override separately and adds yOffset to the local y
 * angle for each, so 30 becomes 60 when both hold.
 */
#include "Assets/race/track/ReverseOffset.h"

#include "Assets/race/track/TrackRace.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void ReverseOffset::Awake() {
    const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(this).transform();
    OrvexEngine::Vector3 angles = transform.localEulerAngles();
    if (IsReverseTrack())
        angles.y += yOffset;
    if (testOverride)
        angles.y += yOffset;
    transform.localEulerAngles(angles);
}

} // namespace Game
