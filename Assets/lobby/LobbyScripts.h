// Assets/lobby/LobbyScripts.h
#pragma once
// The lobby's assembly, "Assembly-Lobby.dll": the main screen.

namespace Game {

constexpr const char* kLobbyAssemblyName = "Assembly-Lobby.dll";

// Registers the assemblies the lobby's classes refer to and this one with the domain, once.
void RegisterLobbyScripts();

} // namespace Game
