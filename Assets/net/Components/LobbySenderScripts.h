// Assets/net/Components/LobbySenderScripts.h
#pragma once
// The lobby sender's classes in the server link's assembly: the component, its five event types
// and the request pair's two script values.

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

// Into the assembly being defined, after the lobby connector's classes.
void DefineLobbySenderScripts(Orvex::ManagedImage& image);

} // namespace Game
