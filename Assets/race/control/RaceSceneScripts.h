// Assets/race/control/RaceSceneScripts.h
#pragma once
// The race scene's controllers in the race area's assembly: the race controller, the pause switch
// and the lap counting, with the assemblies of the display, the cars and the spawning they use.

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

// The display's, the cars' and the drivers' assemblies, opened so that their classes exist before
// the controller's fields name them; and the cars' progress door.
void RegisterRaceSceneAssemblies();
void DefineRaceSceneScripts(Orvex::ManagedImage& image);

} // namespace Game
