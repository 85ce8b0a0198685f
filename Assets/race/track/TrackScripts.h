// Assets/race/track/TrackScripts.h
#pragma once
// The track-side behaviours' assembly, "Assembly-RaceTrack.dll": the zones acting on cars and the
// race, the animated scenery, the clip-event receivers and the editor markers.

namespace Game {

constexpr const char* kRaceTrackAssemblyName = "Assembly-RaceTrack.dll";

// Registers the assembly once, after the race control's, and installs the race finish's door to
// the force-respawn zones.
void RegisterRaceTrackScripts();

} // namespace Game
