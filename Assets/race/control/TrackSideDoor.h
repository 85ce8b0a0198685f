// Assets/race/control/TrackSideDoor.h
#pragma once
// What the race's finish asks of the track's behaviours, which sit above the race control: the
// track area installs this door; the default has no zones to switch off.
namespace Game {

class ITrackSide {
public:
    virtual ~ITrackSide() = default;
    // Every force-respawn zone of the scene is deactivated: a finished race sends no car back.
    virtual void DeactivateForceRespawns() {}
};

} // namespace Game
